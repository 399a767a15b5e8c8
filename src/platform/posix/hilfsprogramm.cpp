/*
 * Reports errors on descriptor 2, reads input whole and publishes a finished temporary file by
 * renaming it, so the target name never shows a half-written file.
 */
#include "hilfsprogramm.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Hilfsprogramm {

void Melden(const char* programm, const std::string& text) {
  std::string zeile = std::string(programm) + ": " + text + "\n";
  if (write(2, zeile.data(), zeile.size()) < 0) {
  }
}

std::string Fehlertext() { return std::strerror(errno); }

bool AllesLesen(int fd, std::string& aus) {
  char puf[65536];
  for (;;) {
    ssize_t n = read(fd, puf, sizeof puf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    aus.append(puf, size_t(n));
  }
}

// For "a/b.pdf" and "x" this gives "a/.x-XXXXXX"; sharing the folder keeps the rename within one
// file system.
std::string HilfsnameNeben(const std::string& ziel, const char* programm) {
  const size_t schnitt = ziel.rfind('/');
  return (schnitt == std::string::npos ? "" : ziel.substr(0, schnitt + 1)) + "." + programm + "-XXXXXX";
}

bool Ablegen(const char* programm, int fd, const std::string& hilf, const std::string& ziel, bool gut) {
  // umask can only be read by setting it, hence the immediate restore; a mask of 022 yields mode
  // 0644.
  mode_t maske = umask(0);
  umask(maske);
  if (gut && (fchmod(fd, 0666 & ~maske) != 0 || fsync(fd) != 0)) gut = false;
  // Closes fd even after an earlier failure, and a close error also prevents the rename.
  if (close(fd) != 0) gut = false;
  if (gut && rename(hilf.c_str(), ziel.c_str()) != 0) {
    Melden(programm, ziel + ": " + Fehlertext());
    gut = false;
  } else if (!gut) {
    Melden(programm, ziel + ": nicht geschrieben");
  }
  if (!gut) unlink(hilf.c_str());
  return gut;
}

}  // namespace Hilfsprogramm
