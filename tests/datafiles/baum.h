// Helfer der Eigenschaftstests über ganze Ordnerbäume: der Baum als Abbild
// der Platte, Namensteile relativer Pfade, Zeilen einer Datendatei.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/ordner.h"

namespace Baumhilfe {

// Relativer Pfad -> Inhalt; Ordner enden auf "/", Verweise sind "@" und ihr
// Ziel (relativ zu ihrem Ordner).
using Baum = std::map<std::string, std::string>;

inline void BaumLesen(const std::string& wurzel, const std::string& rel, Baum& b) {
  DIR* d = opendir((wurzel + "/" + rel).c_str());
  if (!d) return;
  std::vector<std::string> namen;
  while (dirent* e = readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) namen.push_back(e->d_name);
  closedir(d);
  for (const std::string& n : namen) {
    const std::string r = rel.empty() ? n : rel + "/" + n;
    struct stat st;
    if (lstat((wurzel + "/" + r).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      b[r + "/"] = "";
      BaumLesen(wurzel, r, b);
    } else if (S_ISLNK(st.st_mode)) {
      char ziel[512];
      const ssize_t laenge = readlink((wurzel + "/" + r).c_str(), ziel, sizeof ziel);
      b[r] = "@" + std::string(ziel, size_t(laenge > 0 ? laenge : 0));  // ein Verweis bleibt ein Verweis
    } else {
      b[r] = Hilfe::DateiLesen(wurzel + "/" + r);
    }
  }
}

inline std::string Gross(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

inline std::string Ordner(const std::string& rel) {
  const size_t s = rel.rfind('/');
  return s == std::string::npos ? "" : rel.substr(0, s);
}
inline std::string Name(const std::string& rel) { return rel.substr(rel.rfind('/') + 1); }

inline std::string AlsDatei(const std::vector<std::string>& zeilen) {
  std::string s;
  for (const std::string& z : zeilen) s += z + "\r\n";
  return s;
}
inline std::vector<std::string> Zeilen(const std::string& inhalt) {
  std::vector<std::string> v;
  for (size_t i = 0; i < inhalt.size();) {
    const size_t j = inhalt.find("\r\n", i);
    v.push_back(inhalt.substr(i, j - i));
    i = j + 2;
  }
  return v;
}

}  // namespace Baumhilfe
