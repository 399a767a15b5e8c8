// tavo-pcl2pdf als Kindprozess: der Auftrag über eine Pipe hinein, das PDF
// über eine zweite heraus. Jeder Fortschritt (angenommene oder gelieferte
// Bytes) setzt die Frist neu; derweil bedient der Treiber das Terminal.
#include "umwandler.h"

#include <unistd.h>

#include <cerrno>

#include "../kindprozess.h"

namespace Umwandler {

namespace {
volatile sig_atomic_t abbrechen = 0;
}  // namespace

std::string Pfad() { return Kindprozess::Finden("tavo-pcl2pdf", "TAVO_PCL2PDF"); }

bool Vorhanden() { return Kindprozess::Ausfuehrbar(Pfad()); }

void Abbrechen() { abbrechen = 1; }
void Zuruecksetzen() { abbrechen = 0; }

Ablage::Inhalt Umwandeln(std::string_view pcl, int fd, int fristMs) {
  const auto nachFd = [fd](const char* q, size_t n) {
    while (n > 0) {
      ssize_t w = write(fd, q, n);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      q += w;
      n -= size_t(w);
    }
    return true;
  };
  const Kindprozess::Ergebnis e = Kindprozess::Filtern({Pfad(), "-", "-"}, pcl, nachFd, fristMs, &abbrechen);
  if (e.ende == Kindprozess::Ende::Schreibfehler) return Ablage::Inhalt::Schreibfehler;
  if (e.ende != Kindprozess::Ende::Fertig) return Ablage::Inhalt::Fehlgeschlagen;
  if (e.code == 0 && e.bytes > 0) return Ablage::Inhalt::Fertig;
  if (e.code == 3 && e.bytes == 0) return Ablage::Inhalt::Leer;
  return Ablage::Inhalt::Fehlgeschlagen;
}

}  // namespace Umwandler
