// Ausgabe: der Bildspeicher als Differenz auf das Terminal, über einen
// eigenen, nicht blockierenden Zugang. Was das Terminal gerade nicht nimmt,
// wartet hier und geht im gemeinsamen Warten der Eingabe weiter hinaus; ein
// stehendes Terminal hält so weder das Programm noch ein Signal auf.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "bildausgabe.h"
#include "../pc.h"
#include "terminal.h"

namespace Terminal {

bool SicherSchreiben(int fd, const char* p, size_t n, unsigned fristMs) {
  const unsigned long long ende = JetztMs() + fristMs;
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w > 0) {
      p += w;
      n -= size_t(w);
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno != EAGAIN) return false;
    const unsigned long long jetzt = JetztMs();
    if (jetzt >= ende) return false;
    pollfd pf{fd, POLLOUT, 0};
    poll(&pf, 1, int(ende - jetzt));
  }
  return true;
}

namespace Ausgabe {

namespace {

int fd = Aus;
bool eigenerFd = false;
int altFlags = -1;  // fd 1 selbst nicht blockierend gestellt: die Flags davor

Bildausgabe::Zustand bild;
Faehigkeiten::Terminal art;
Zeichensatz::Art zeichen = Zeichensatz::Art::Utf8;
std::string offen;      // offen[geschrieben..] wartet auf das Terminal
size_t geschrieben = 0;
// Solange mehr als das wartet, wird nicht weiter gezeichnet: ein langsames
// Terminal bekommt den neuesten Stand statt jeder Zwischenstufe.
constexpr size_t ZeichnenBis = 64 * 1024;

// Zuletzt gesehener Stand des Bildspeichers; ohne Änderung kostet eine
// Abfrage nur einen Vergleich.
uint8_t gesehen[sizeof PC::Bildspeicher];
int gesehenX = 0, gesehenY = 0, gesehenForm = -1;
bool neuZeichnen = true;
bool ungezeichnet = false;
bool stumm = false;
bool verdeckt = false;

size_t Wartend() { return offen.size() - geschrieben; }

void Schreiben() {
  while (geschrieben < offen.size()) {
    ssize_t w = write(fd, offen.data() + geschrieben, offen.size() - geschrieben);
    if (w > 0) {
      geschrieben += size_t(w);
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno == EAGAIN) return;
    break;  // Terminal fort: nichts mehr aufheben
  }
  offen.clear();
  geschrieben = 0;
}

void Zeichnen() {
  if (!ungezeichnet || verdeckt || Wartend() > ZeichnenBis) return;
  ungezeichnet = false;
  Bildausgabe::Zeichnen(bild, gesehen, gesehenX, gesehenY, uint8_t(gesehenForm >> 8), uint8_t(gesehenForm & 0xFF),
                        offen);
}

}  // namespace

void Oeffnen() {
  stumm = false;
  if (!eigenerFd && fd == Aus) {
    // Ein eigener Zugang: nicht blockierend, ohne die Shell zu berühren, die
    // denselben Zugang wie fd 0 und 1 hält.
    const char* name = ttyname(Aus);
    int f = name ? open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK) : -1;
    if (f >= 0 && isatty(f)) {
      fd = f;
      eigenerFd = true;
      return;
    }
    if (f >= 0) close(f);
  }
  if (eigenerFd) return;
  int fl = fcntl(Aus, F_GETFL);
  if (fl >= 0 && !(fl & O_NONBLOCK) && fcntl(Aus, F_SETFL, fl | O_NONBLOCK) == 0) altFlags = fl;
}

int Fd() { return fd; }

void Zurueckstellen() {
  if (altFlags >= 0) fcntl(Aus, F_SETFL, altFlags);
  altFlags = -1;
}

void Einstellen(const Faehigkeiten::Terminal& a, Zeichensatz::Art z) {
  art = a;
  zeichen = z;
  bild.farbe24 = a.farbe24;
  bild.linux = a.linux;
  bild.bce = a.bce;
  bild.einfarbig = a.einfarbig;
  bild.farben16 = a.farben16;
  bild.ech = a.ech;
  bild.rollen = a.rollen;
  bild.cursor = a.cursor;
  bild.zeichensatz = z;
}

void Befehl(std::string_view folge) { offen.append(folge); }

bool Ausgeben() {
  if (!Sitzung::Aktiv() || stumm) return false;
  const int form = PC::CursorStart() * 256 + PC::CursorEnde();
  const bool geaendert = neuZeichnen || gesehenX != PC::CursorX() || gesehenY != PC::CursorY() ||
                         gesehenForm != form || std::memcmp(gesehen, PC::Bildspeicher, sizeof gesehen) != 0;
  if (geaendert) {
    neuZeichnen = false;
    std::memcpy(gesehen, PC::Bildspeicher, sizeof gesehen);
    gesehenX = PC::CursorX();
    gesehenY = PC::CursorY();
    gesehenForm = form;
    ungezeichnet = true;
  }
  Weiterschreiben();
  return geaendert;
}

bool Offen() { return Wartend() > 0; }

bool Aktuell() {
  if (!Sitzung::Aktiv() || stumm) return true;
  const int form = PC::CursorStart() * 256 + PC::CursorEnde();
  const bool gleich = !neuZeichnen && gesehenX == PC::CursorX() && gesehenY == PC::CursorY() && gesehenForm == form &&
                      std::memcmp(gesehen, PC::Bildspeicher, sizeof gesehen) == 0;
  // Zurückgestelltes Zeichnen holt das Schreiben nach, sobald das Terminal nimmt.
  return gleich && (!ungezeichnet || Offen());
}

void Weiterschreiben() {
  if (stumm) return;
  Schreiben();
  if (!ungezeichnet) return;
  Zeichnen();
  Schreiben();
}

void Schirm() {
  int s = 80, z = 25;
  Sitzung::Groesse(s, z);
  Bildausgabe::Zuruecksetzen(bild, s, z);
  Einstellen(art, zeichen);
  offen += "\x1B[0m\x1B[2J";
  neuZeichnen = true;
}

void Piepen() {
  if (Sitzung::Aktiv()) offen += '\a';
}

void AbfliessenBis(unsigned long long bisMs) {
  Weiterschreiben();
  while (Offen() && !stumm) {
    const unsigned long long jetzt = JetztMs();
    if (jetzt >= bisMs) return;
    pollfd pf{fd, POLLOUT, 0};
    poll(&pf, 1, int(bisMs - jetzt));
    Weiterschreiben();
  }
}

void Verstummen() { stumm = true; }

void Verdecken(bool v) { verdeckt = v; }

void Verwerfen() {
  offen.clear();
  geschrieben = 0;
}

}  // namespace Ausgabe
}  // namespace Terminal
