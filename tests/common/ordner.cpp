/*
 * Creates and deletes temporary folders for tests, and looks up files and descriptors directly
 * through POSIX calls.
 */
#include "ordner.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace Hilfe {

std::string OrdnerAnlegen(const std::string& vorsilbe) {
  std::string muster = "/tmp/" + vorsilbe + "-XXXXXX";
  // mkdtemp writes the final name over the X characters, so it needs a writable copy that ends in
  // a null byte.
  std::vector<char> puffer(muster.begin(), muster.end());
  puffer.push_back('\0');
  if (mkdtemp(puffer.data()) == nullptr) return "";
  return puffer.data();
}

bool OrdnerLoeschen(const std::string& pfad) {
  // Nur, was unter /tmp angelegt wurde; nie "/tmp" selbst.
  if (pfad.rfind("/tmp/", 0) != 0 || pfad.size() <= 5 || pfad.find("/..") != std::string::npos) return false;
  std::error_code fehler;
  // A folder that is already gone sets no error and counts as deleted.
  std::filesystem::remove_all(pfad, fehler);
  return !fehler;
}

bool DateiDa(const std::string& pfad) { return access(pfad.c_str(), F_OK) == 0; }

int OffeneDateien() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d) != nullptr) ++n;
    closedir(d);
  }
  return n;
}

}  // namespace Hilfe
