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

#include "mindestgroesse.h"
#include "../monoton.h"
#include "../pc.h"
#include "terminal.h"

namespace Terminal {

unsigned long long JetztMs() { return Monoton::JetztMs(); }

namespace Sitzung {

namespace {

termios urzustand, rohzustand;
bool aktiv = false;        // Terminal umgestellt
bool angehalten = false;   // für SIGTSTP zurückgegeben, kommt mit SIGCONT wieder
bool mausDa = false, kitty = false, linuxKonsole = false;
// Was das Terminal verträgt (terminfo, Umgebung) und sein Zeichensatz.
Faehigkeiten::Terminal art;
Zeichensatz::Art zeichen = Zeichensatz::Art::Utf8;
bool zeichenBekannt = false;
// Kein 80x25-Bild möglich: das Terminal kann den Cursor nicht setzen (dumb),
// oder das Fenster war zu klein und der Benutzer hat mit Esc verzichtet.
bool untauglich = false, verzichtet = false;
// Die Startabfragen (Kitty, DA1) sind gestellt, die Antwort steht noch aus:
// beim Ende wird sie noch abgewartet, damit sie nicht in der Shell landet.
bool antwortOffen = false;
unsigned long long gefragtMs = 0;
constexpr unsigned long long AntwortWarteMs = 200;

// Rücksetzfolge, vorab gebaut, damit Signalbehandler sie nur schreiben. Zwei
// Fassungen (ohne und mit Kitty-Protokoll); ein Signal sieht immer eine ganze.
char zurueck[2][200];
size_t zurueckLaenge[2] = {0, 0};
volatile sig_atomic_t zurueckWahl = 0;
std::string zurueckAnfang;
// Cursor zeigen und Zweitschirm verlassen, soweit das Terminal beides kennt.
// Kitty führt je Schirm einen eigenen Stapel: auf dem Zweitschirm abbauen,
// bevor er verlassen wird.
std::string schluss;

void RueckfolgeSetzen(int wahl, const std::string& folge) {
  if (folge.size() > sizeof zurueck[wahl]) return;  // Zweitschirmfolgen sind vorher begrenzt
  std::memcpy(zurueck[wahl], folge.data(), folge.size());
  zurueckLaenge[wahl] = folge.size();
  zurueckWahl = wahl;
}

bool Groesstes() {
  int s, z;
  return isatty(Ein) && isatty(Aus) && Groesse(s, z) && s >= 80 && z >= 25;
}

// Nur was das Terminal verträgt: Zweitschirm, Einfügen, modifyOtherKeys,
// Windows Terminals genaue Tasten, Maus, Kitty.
void Modi(bool zweitschirm) {
  std::string m;
  if (zweitschirm) m += art.zweitschirmAn;
  if (art.einfuegen) m += "\x1B[?2004h";
  if (art.andereTasten) m += "\x1B[>4;2m";
  if (art.win32Eingabe) m += "\x1B[?9001h";
  if (mausDa) m += "\x1B[?1002h\x1B[?1006h";
  if (kitty) m += "\x1B[>31u";
  Ausgabe::Befehl(m);
}

void BeimEnde() { Zurueckgeben(true); }

void Darsteller() { Ausgabe::Ausgeben(); }

}  // namespace

bool Aktiv() { return aktiv; }
bool Angehalten() { return angehalten; }
bool MausDa() { return mausDa; }
bool LinuxKonsole() { return linuxKonsole; }

Zeichensatz::Art Zeichen() {
  if (!zeichenBekannt) {
    zeichen = Zeichensatz::Ermitteln();
    zeichenBekannt = true;
  }
  return zeichen;
}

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
  if (!ganz) Ausgabe::Befehl(kitty ? "\x1B[<u" + art.zweitschirmAus : art.zweitschirmAus);
  Modi(true);
  Ausgabe::Schirm();
}

bool GroessePruefen() {
  int s = 0, z = 0;
  const bool klein = aktiv && Groesse(s, z) && !Mindestgroesse::Reicht(s, z);
  if (klein) {
    Ausgabe::Verdecken(true);
    Groessenwarten::ImLaufAbwarten(art, zeichen);
    Ausgabe::Verdecken(false);
  }
  Ausgabe::Schirm();
  return klein;
}

void KittyGemeldet() {
  if (kitty || !aktiv) return;
  kitty = true;
  Ausgabe::Befehl("\x1B[>31u");
  RueckfolgeSetzen(1, zurueckAnfang + "\x1B[<u" + schluss);
  Eingabe::UmschalttastenGenau();
}

void AttributeGemeldet() { antwortOffen = false; }

}  // namespace Sitzung
}  // namespace Terminal

namespace PC {

using namespace Terminal;

void Initialisieren() {
  using namespace Sitzung;
  if (aktiv || untauglich || verzichtet) return;
  // Ohne Terminal: die Bildschirmprüfung meldet das.
  int spalten = 0, zeilen = 0;
  if (!isatty(Ein) || !isatty(Aus) || !Groesse(spalten, zeilen)) return;
  if (tcgetattr(Ein, &urzustand) != 0) return;
  Faehigkeiten::Umgebung u = Faehigkeiten::AusUmgebung();
  char c = 6;
  u.linuxKonsole = ioctl(Ein, TIOCLINUX, &c) == 0;
  art = Faehigkeiten::Bestimmen(Faehigkeiten::Lesen(u.term), u);
  Zeichen();
  if (!art.vollbild) {
    untauglich = true;
    return;
  }
  // Ungewöhnlich lange Zweitschirmfolgen passen nicht in die Rücksetzfolge.
  if (art.zweitschirmAn.size() > 64 || art.zweitschirmAus.size() > 64) {
    art.zweitschirmAn.clear();
    art.zweitschirmAus.clear();
  }
  linuxKonsole = art.linux;
  mausDa = art.maus;
  kitty = false;

  termios roh = urzustand;
  roh.c_iflag &= ~tcflag_t(BRKINT | ICRNL | INPCK | ISTRIP | IXON | INLCR | IGNCR);
  roh.c_oflag &= ~tcflag_t(OPOST);
  roh.c_cflag |= CS8;
  roh.c_lflag &= ~tcflag_t(ECHO | ICANON | IEXTEN | ISIG);
  roh.c_cc[VMIN] = 0;
  roh.c_cc[VTIME] = 0;
  // Rücksetzfolge vor dem Umschalten bauen, damit jeder Weg hinaus sie hat;
  // sie nimmt nur zurück, was eingeschaltet wird.
  std::string z = "\x1B[0m";
  if (art.rollen) z += "\x1B[r";
  if (mausDa) z += "\x1B[?1002l\x1B[?1006l";
  if (art.einfuegen) z += "\x1B[?2004l";
  if (art.andereTasten) z += "\x1B[>4m";
  if (art.win32Eingabe) z += "\x1B[?9001l";
  if (art.cursor == Faehigkeiten::Cursor::Linux) z += "\x1B[?0c";
  if (art.cursor == Faehigkeiten::Cursor::Decscusr && art.cursorZurueck.size() <= 16) z += art.cursorZurueck;
  zurueckAnfang = z;
  schluss = (art.cursor != Faehigkeiten::Cursor::Keiner ? "\x1B[?25h" : "") + art.zweitschirmAus;
  RueckfolgeSetzen(0, z + schluss);
  if (tcsetattr(Ein, TCSAFLUSH, &roh) != 0) return;
  rohzustand = roh;
  aktiv = true;
  Ausgabe::Oeffnen();
  Signale::Einrichten();
  std::atexit(BeimEnde);
  Ausgabe::Einstellen(art, zeichen);

  bool zweitschirm = true;
  if (!Mindestgroesse::Reicht(spalten, zeilen)) {
    // Zu klein: um 80x25 bitten, bis dahin ein Hinweis auf dem Zweitschirm.
    Ausgabe::Befehl(art.zweitschirmAn);
    zweitschirm = false;
    if (!Groessenwarten::Abwarten(art, zeichen)) {
      verzichtet = true;
      Zurueckgeben(true);
      return;
    }
  }
  Modi(zweitschirm);
  // Kitty-Protokoll und Geräteattribute erfragen; die Antworten kommen mit
  // der Eingabe, das Bild wartet nicht darauf.
  if (art.kittyAbfragen) {
    Ausgabe::Befehl("\x1B[?u\x1B[c");
    antwortOffen = true;
    gefragtMs = JetztMs();
  }
  Eingabe::Einrichten(mausDa, linuxKonsole, zeichen);
  if (art.win32Eingabe) Eingabe::UmschalttastenGenau();
  DarstellerSetzen(Darsteller);
  Ausgabe::Schirm();
  Ausgabe::Weiterschreiben();
}

// Läuft die Sitzung, ist das Fenster beim Start groß genug gewesen; sonst
// gilt, was jetzt ist.
uint8_t VideoModus() {
  if (Sitzung::Aktiv() || Sitzung::Angehalten()) return 3;
  return !Sitzung::untauglich && !Sitzung::verzichtet && Sitzung::Groesstes() ? 3 : 0x13;
}
void TextmodusSetzen() {}
void Piepen() { Ausgabe::Piepen(); }

void Beenden(int code, const KurzText& nachricht) {
  const bool war = Sitzung::Aktiv();
  Ausgabe::Ausgeben();
  if (war) Ausgabe::AbfliessenBis(JetztMs() + 500);
  Sitzung::Zurueckgeben(true);
  if (!nachricht.Leer()) {
    // Zeilenenden der Nachricht bleiben Zeilenenden, keine Glyphen.
    std::string s = Zeichensatz::Text(Sitzung::Zeichen(), nachricht.Bytes());
    if (s.empty() || s.back() != '\n') s += "\r\n";
    const int fd = isatty(Aus) ? Ausgabe::Fd() : 2;
    SicherSchreiben(fd, s.data(), s.size(), 500);
  }
  std::exit(code);
}

}  // namespace PC
