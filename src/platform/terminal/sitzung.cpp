// Sitzung: Rohmodus, Zweitschirm, Einfüge-, Maus- und Tastaturmodi während
// des Laufs; jeder Weg hinaus gibt das Terminal so zurück, wie es war.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "../cp437.h"
#include "../pc.h"
#include "terminal.h"

namespace Terminal {

unsigned long long JetztMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (unsigned long long)t.tv_sec * 1000ULL + (unsigned long long)t.tv_nsec / 1000000ULL;
}

namespace Sitzung {

namespace {

termios urzustand, rohzustand;
bool aktiv = false;        // Terminal umgestellt
bool angehalten = false;   // für SIGTSTP zurückgegeben, kommt mit SIGCONT wieder
bool mausDa = false, kitty = false, linuxKonsole = false;
// Die Startabfragen (Kitty, DA1) sind gestellt, die Antwort steht noch aus:
// beim Ende wird sie noch abgewartet, damit sie nicht in der Shell landet.
bool antwortOffen = false;
unsigned long long gefragtMs = 0;
constexpr unsigned long long AntwortWarteMs = 200;

// Rücksetzfolge, vorab gebaut, damit Signalbehandler sie nur schreiben. Zwei
// Fassungen (ohne und mit Kitty-Protokoll); ein Signal sieht immer eine ganze.
char zurueck[2][160];
size_t zurueckLaenge[2] = {0, 0};
volatile sig_atomic_t zurueckWahl = 0;
std::string zurueckAnfang;
// Kitty führt je Schirm einen eigenen Stapel: auf dem Zweitschirm abbauen,
// bevor er verlassen wird.
constexpr const char* Schluss = "\x1B[?25h\x1B[?1049l";

void RueckfolgeSetzen(int wahl, const std::string& folge) {
  std::memcpy(zurueck[wahl], folge.data(), folge.size());
  zurueckLaenge[wahl] = folge.size();
  zurueckWahl = wahl;
}

bool Groesstes() {
  int s, z;
  return isatty(Ein) && isatty(Aus) && Groesse(s, z) && s >= 80 && z >= 25;
}

void Modi() {
  Ausgabe::Befehl("\x1B[?1049h\x1B[?2004h\x1B[>4;2m");
  if (mausDa) Ausgabe::Befehl("\x1B[?1002h\x1B[?1006h");
  if (kitty) Ausgabe::Befehl("\x1B[>31u");
}

void BeimEnde() { Zurueckgeben(true); }

void Darsteller() { Ausgabe::Ausgeben(); }

}  // namespace

bool Aktiv() { return aktiv; }
bool Angehalten() { return angehalten; }
bool MausDa() { return mausDa; }
bool LinuxKonsole() { return linuxKonsole; }

bool Groesse(int& spalten, int& zeilen) {
  winsize ws{};
  if (ioctl(Aus, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
  spalten = ws.ws_col;
  zeilen = ws.ws_row;
  return true;
}

void Zurueckgeben(bool abfliessen) {
  if (!aktiv) return;
  aktiv = false;
  SicherSchreiben(Ausgabe::Fd(), zurueck[zurueckWahl], zurueckLaenge[zurueckWahl], 250);
  if (abfliessen) {
    // Was noch unterwegs ist (Loslassen-Meldungen, Maus, Antworten auf die
    // Startabfragen), gehört nicht in die Shell.
    char puf[256];
    unsigned long long ende = JetztMs() + 60;
    if (antwortOffen && gefragtMs + AntwortWarteMs > ende) ende = gefragtMs + AntwortWarteMs;
    for (;;) {
      unsigned long long jetzt = JetztMs();
      if (jetzt >= ende) break;
      pollfd p{Ein, POLLIN, 0};
      if (poll(&p, 1, int(ende - jetzt)) <= 0) break;
      if (read(Ein, puf, sizeof puf) <= 0) break;
    }
  }
  Ausgabe::Zurueckstellen();
  // Nicht auf das Abfließen der Ausgabe warten (ein stehendes Terminal hielte
  // sonst hier fest); ungelesene Eingabe fällt weg.
  tcsetattr(Ein, TCSANOW, &urzustand);
  tcflush(Ein, TCIFLUSH);
}

void Anhalten() {
  if (!aktiv) return;
  Zurueckgeben(false);
  angehalten = true;
}

void Wiederaufnehmen() {
  const bool ganz = angehalten;  // schon zurückgegeben (SIGTSTP)
  angehalten = false;
  if (tcsetattr(Ein, TCSANOW, &rohzustand) != 0) {
    angehalten = ganz;  // bei der nächsten Abfrage noch einmal
    Signale::fortgesetzt = 1;
    return;
  }
  aktiv = true;
  Ausgabe::Oeffnen();
  // Was vor dem Anhalten nicht mehr hinausging, gehört zum alten Bild.
  Ausgabe::Verwerfen();
  // Noch auf dem Zweitschirm: erst verlassen, damit die gemerkte Cursorstelle
  // die des Hauptschirms bleibt. Kitty führt je Schirm einen Stapel: vorher
  // abbauen, danach neu.
  if (!ganz) Ausgabe::Befehl(kitty ? "\x1B[<u\x1B[?1049l" : "\x1B[?1049l");
  Modi();
  Ausgabe::Schirm();
}

void KittyGemeldet() {
  if (kitty || !aktiv) return;
  kitty = true;
  Ausgabe::Befehl("\x1B[>31u");
  RueckfolgeSetzen(1, zurueckAnfang + "\x1B[<u" + Schluss);
  Eingabe::KittyEinschalten();
}

void AttributeGemeldet() { antwortOffen = false; }

}  // namespace Sitzung
}  // namespace Terminal

namespace PC {

using namespace Terminal;

void Initialisieren() {
  using namespace Sitzung;
  if (aktiv || !Groesstes()) return;  // die Bildschirmprüfung meldet das
  if (tcgetattr(Ein, &urzustand) != 0) return;
  const char* term = std::getenv("TERM");
  const char* farbe = std::getenv("COLORTERM");
  char c = 6;
  linuxKonsole = (term && std::strcmp(term, "linux") == 0) || ioctl(Ein, TIOCLINUX, &c) == 0;
  mausDa = !linuxKonsole && !(term && std::strcmp(term, "dumb") == 0);
  kitty = false;

  termios roh = urzustand;
  roh.c_iflag &= ~tcflag_t(BRKINT | ICRNL | INPCK | ISTRIP | IXON | INLCR | IGNCR);
  roh.c_oflag &= ~tcflag_t(OPOST);
  roh.c_cflag |= CS8;
  roh.c_lflag &= ~tcflag_t(ECHO | ICANON | IEXTEN | ISIG);
  roh.c_cc[VMIN] = 0;
  roh.c_cc[VTIME] = 0;
  // Rücksetzfolge vor dem Umschalten bauen, damit jeder Weg hinaus sie hat.
  std::string z = "\x1B[0m\x1B[r";
  if (mausDa) z += "\x1B[?1002l\x1B[?1006l";
  z += "\x1B[?2004l\x1B[>4m";
  z += linuxKonsole ? "\x1B[?0c" : "\x1B[0 q";
  zurueckAnfang = z;
  RueckfolgeSetzen(0, z + Schluss);
  if (tcsetattr(Ein, TCSAFLUSH, &roh) != 0) return;
  rohzustand = roh;
  aktiv = true;
  Ausgabe::Oeffnen();
  Signale::Einrichten();
  std::atexit(BeimEnde);

  Modi();
  // Kitty-Protokoll und Geräteattribute erfragen; die Antworten kommen mit
  // der Eingabe, das Bild wartet nicht darauf.
  if (!linuxKonsole) {
    Ausgabe::Befehl("\x1B[?u\x1B[c");
    antwortOffen = true;
    gefragtMs = JetztMs();
  }
  // GNU screen löscht und rollt ohne Hintergrundfarbe (tmux mit).
  Ausgabe::Einstellen(farbe && (std::strcmp(farbe, "truecolor") == 0 || std::strcmp(farbe, "24bit") == 0),
                      linuxKonsole,
                      !((std::getenv("STY") || (term && std::strncmp(term, "screen", 6) == 0)) && !std::getenv("TMUX")));
  Eingabe::Einrichten(mausDa, linuxKonsole);
  DarstellerSetzen(Darsteller);
  Ausgabe::Schirm();
  Ausgabe::Weiterschreiben();
}

uint8_t VideoModus() { return Sitzung::Groesstes() ? 3 : 0x13; }
void TextmodusSetzen() {}
void Piepen() { Ausgabe::Piepen(); }

void Beenden(int code, const KurzText& nachricht) {
  const bool war = Sitzung::Aktiv();
  Ausgabe::Ausgeben();
  if (war) Ausgabe::AbfliessenBis(JetztMs() + 500);
  Sitzung::Zurueckgeben(true);
  if (!nachricht.Leer()) {
    // Zeilenenden der Nachricht bleiben Zeilenenden, keine Glyphen.
    std::string s;
    for (int i = 0; i < nachricht.Laenge(); ++i) {
      uint8_t b = nachricht[i];
      if (b == '\r' || b == '\n') s += char(b);
      else Cp437::GlypheAnhaengen(s, b);
    }
    if (s.empty() || s.back() != '\n') s += "\r\n";
    const int fd = isatty(Aus) ? Ausgabe::Fd() : 2;
    SicherSchreiben(fd, s.data(), s.size(), 500);
  }
  std::exit(code);
}

}  // namespace PC
