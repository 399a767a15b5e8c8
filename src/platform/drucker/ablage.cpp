// Hilfsdatei, fsync, Umbenennen ohne Ersetzen, fsync des Ordners.
#include "ablage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace Ablage {

namespace {

// Unter dem ersten freien Namen des Zeitstempels; leer, wenn das scheitert.
std::string Umbenennen(const std::string& basis, const std::string& hilf) {
  std::time_t t = std::time(nullptr);
  std::tm lt{};
  localtime_r(&t, &lt);
  char stempel[32];
  std::strftime(stempel, sizeof stempel, "%Y-%m-%d_%H-%M-%S", &lt);
  for (int n = 1; n < 10000; ++n) {
    std::string name = basis + stempel + "_" + std::to_string(n) + ".pdf";
    // Nie eine vorhandene Datei ersetzen.
    bool da = renameat2(AT_FDCWD, hilf.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0;
    if (!da && errno == EEXIST) continue;
    if (!da && (errno == EINVAL || errno == ENOSYS)) {
      // Dateisystem ohne RENAME_NOREPLACE (ältere FAT-Treiber)
      struct stat st;
      if (lstat(name.c_str(), &st) == 0) continue;
      da = rename(hilf.c_str(), name.c_str()) == 0;
    }
    if (!da) break;
    // Auch der neue Name soll einen Absturz überstehen.
    int ordnerFd = open(basis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordnerFd >= 0) {
      fsync(ordnerFd);
      close(ordnerFd);
    }
    return name;
  }
  return {};
}

}  // namespace

Ergebnis Ablegen(const std::string& ordner, const std::function<Inhalt(int fd)>& fuellen) {
  Ergebnis e;
  std::string basis = ordner;
  if (basis.empty() || basis.back() != '/') basis += '/';
  std::string hilf = basis + ".druck-XXXXXX";
  int fd = mkostemp(hilf.data(), O_CLOEXEC);
  if (fd < 0) return e;
  mode_t maske = umask(0);
  umask(maske);
  e.inhalt = fchmod(fd, 0666 & ~maske) == 0 ? fuellen(fd) : Inhalt::Schreibfehler;
  if (e.inhalt == Inhalt::Fertig && fsync(fd) != 0) e.inhalt = Inhalt::Schreibfehler;
  if (close(fd) != 0 && e.inhalt == Inhalt::Fertig) e.inhalt = Inhalt::Schreibfehler;
  if (e.inhalt == Inhalt::Fertig) {
    e.pfad = Umbenennen(basis, hilf);
    if (!e.pfad.empty()) return e;
    e.inhalt = Inhalt::Schreibfehler;
  }
  unlink(hilf.c_str());
  return e;
}

}  // namespace Ablage
