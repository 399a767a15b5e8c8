// Ruhe des Programms im Pseudoterminal: alles Geschickte gelesen, und es
// schläft ohne Frist. Gelesen aus dem Eingabepuffer des Slaves und aus
// /proc (Systemaufruf und Argumente, Kontextwechsel), nicht aus der Uhr.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "prozess.h"
#include "vt.h"

namespace Vt {
namespace {

long long JetztMs() {
  using namespace std::chrono;
  return (long long)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool Sitzung::Abholen() {
  const size_t vorher = roh.size();
  Pumpen(0);
  return roh.size() != vorher;
}

bool Sitzung::EingabeGelesen() const {
  if (fd < 0) return true;
  const char* name = ptsname(fd);
  if (name == nullptr) return true;
  int slave = open(name, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave < 0) return true;
  int n = 0;
  const bool gut = ioctl(slave, FIONREAD, &n) == 0;
  close(slave);
  return gut && n == 0;
}

char Sitzung::Prozesszustand() const {
  if (pid <= 0) return 'X';
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string zeile;
  if (!std::getline(f, zeile)) return 'X';
  // "pid (name) S ...": der Zustand steht hinter der letzten Klammer.
  const size_t k = zeile.rfind(')');
  return k == std::string::npos || k + 2 >= zeile.size() ? 'X' : zeile[k + 2];
}

bool Sitzung::Beendet() const {
  const char z = Prozesszustand();
  return z == 'Z' || z == 'X';
}

int Sitzung::Wartezustand() const { return Prozess::Wartezustand(pid); }

long Sitzung::Wechsel() const { return Prozess::Kontextwechsel(pid, true); }

bool Sitzung::WarteAufAbholen(int ms) {
  const long long ende = JetztMs() + ms;
  for (;;) {
    Abholen();
    if (EingabeGelesen()) return true;
    if (JetztMs() >= ende) return false;
    Pumpen(1);
  }
}

bool Sitzung::WarteAufZustand(int mindestens, int ms) {
  const long long ende = JetztMs() + ms;
  int ruhig = 0;
  for (;;) {
    const bool neu = Abholen();
    // Ein beendetes oder angehaltenes Programm tut nichts mehr.
    const char prozess = Prozesszustand();
    if (prozess == 'Z' || prozess == 'X' || prozess == 'T' || prozess == 't') {
      Abholen();
      return true;
    }
    // Seit dem letzten Senden muss das Programm gelaufen sein; sonst liegt die
    // Eingabe womöglich noch im Kern auf dem Weg zu ihm. Zweimal hintereinander
    // so und dazwischen nichts Neues: es wartet wirklich.
    const int zustand = Wartezustand();
    if (zustand < 0) {
      // Ohne /proc-Einblick: alles gelesen und 50 ms nichts Neues gilt als Ruhe.
      ruhig = (!neu && EingabeGelesen()) ? ruhig + 1 : 0;
      if (ruhig >= 50) return true;
      if (JetztMs() >= ende) return false;
      Pumpen(1);
      continue;
    }
    const bool jetzt = !neu && EingabeGelesen() && zustand >= mindestens && Wechsel() != wechselBeimSenden;
    ruhig = jetzt ? ruhig + 1 : 0;
    if (ruhig >= 2) return true;
    if (JetztMs() >= ende) return false;
    Pumpen(1);
  }
}

bool Sitzung::WarteAufRuhe(int ms) { return WarteAufZustand(2, ms); }
bool Sitzung::WarteAufWarten(int ms) { return WarteAufZustand(1, ms); }

bool Sitzung::WarteBis(const std::function<bool()>& bedingung, int ms) {
  const long long ende = JetztMs() + ms;
  for (;;) {
    Abholen();
    if (bedingung()) return true;
    if (JetztMs() >= ende) return false;
    Pumpen(2);
  }
}

}  // namespace Vt
