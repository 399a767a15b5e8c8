// Ablage eines Auftrags: erst unter einem Hilfsnamen ganz geschrieben und auf
// die Platte gebracht, dann unter Datum, Uhrzeit und Nummer umbenannt.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "pdf.h"

namespace Pdf {

std::string Ablegen(const std::string& ordner, const std::vector<Pcl::Seite>& seiten) {
  std::string basis = ordner;
  if (basis.empty() || basis.back() != '/') basis += '/';
  std::string hilf = basis + ".druck-XXXXXX";
  int fd = mkostemp(hilf.data(), O_CLOEXEC);
  if (fd < 0) return {};
  mode_t maske = umask(0);
  umask(maske);
  bool gut = fchmod(fd, 0666 & ~maske) == 0 && Schreiben(seiten, fd) && fsync(fd) == 0;
  gut = close(fd) == 0 && gut;
  if (!gut) {
    unlink(hilf.c_str());
    return {};
  }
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
  unlink(hilf.c_str());
  return {};
}

}  // namespace Pdf
