// Terminaltreiber: die PC-Dienste auf einem Linux-Terminal. Rohmodus und
// Zweitschirm während des Laufs, Differenzausgabe des Bildspeichers bei jeder
// Eingabeabfrage, Tasten und Maus aus dem Tastendekoder. Jeder Weg hinaus
// gibt das Terminal so zurück, wie es war.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "../bildausgabe.h"
#include "../hardware.h"
#include "../lpt.h"
#include "../pc.h"
#include "../tastendekoder.h"

namespace {

constexpr int Ein = 0, Aus = 1;
constexpr int RuheMs = 5;              // Wartezeit einer leeren Abfrage
constexpr size_t HoechstWartend = 8192;  // dekodierte Tasten vor dem BIOS-Puffer

termios urzustand, rohzustand;
bool aktiv = false;        // Terminal umgestellt
bool angehalten = false;   // für SIGTSTP zurückgegeben, kommt mit SIGCONT wieder
bool mausDa = false, kitty = false, linuxKonsole = false;
Bildausgabe::Zustand bild;
std::string ausgabe;
Tastendekoder::Zustand dekoder;
std::vector<Tastendekoder::Ereignis> ereignisse;
struct Wartend {
  uint16_t wort;
  bool shift;
  bool altDruck = false;  // F10 oder Alt-Kombination: Alt gilt als einmal gedrückt
};
std::deque<Wartend> wartend;
bool altLinks = false, altRechts = false, shiftLinks = false;  // Kitty
bool altEinmal = false, shiftMitTaste = false;
unsigned long long altEinmalSeit = 0;
// Tasten hinter einem Alt-Druck warten, bis die Menüleiste ihn gesehen hat
// (sonst nähme die Hauptschleife eine schnell nachgetippte Taste vorher weg);
// ungelesen verfällt der Druck nach dieser Zeit, etwa in einem Dialog.
constexpr unsigned long long AltVerfallMs = 250;
// Ein schneller Klick (Drücken und Loslassen in einem Lesen) bleibt gedrückt,
// bis MausLesen ihn so oft gesehen hat, wie die Hauptschleife je Durchlauf
// fragt (Menüleiste, Knopfleiste, Liste): jede dieser Stellen sieht ihn.
constexpr int DruckBlicke = 3;
int druckBlicke = DruckBlicke;
bool losOffen = false;

volatile sig_atomic_t groesseGeaendert = 0, auflegen = 0, unterbrechung = 0, fortgesetzt = 0;

// Rücksetzfolge, vorab gebaut, damit Signalbehandler sie nur schreiben. Zwei
// Fassungen (ohne und mit Kitty-Protokoll); ein Signal sieht immer eine ganze.
char zurueck[2][160];
size_t zurueckLaenge[2] = {0, 0};
volatile sig_atomic_t zurueckWahl = 0;

void RueckfolgeSetzen(int wahl, const std::string& folge) {
  std::memcpy(zurueck[wahl], folge.data(), folge.size());
  zurueckLaenge[wahl] = folge.size();
  zurueckWahl = wahl;
}

unsigned long long JetztMs() {
  using namespace std::chrono;
  return (unsigned long long)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void AllesSchreiben(const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = write(Aus, p, n);
    if (w < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    p += w;
    n -= size_t(w);
  }
}

bool Groesse(int& spalten, int& zeilen) {
  winsize ws{};
  if (ioctl(Aus, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
  spalten = ws.ws_col;
  zeilen = ws.ws_row;
  return true;
}

// Terminal zurückgeben; darf aus Signalbehandlern laufen.
void Zurueckgeben(bool abfliessen) {
  if (!aktiv) return;
  aktiv = false;
  AllesSchreiben(zurueck[zurueckWahl], zurueckLaenge[zurueckWahl]);
  if (abfliessen) {
    // Was noch unterwegs ist (Loslassen-Meldungen, Maus), gehört nicht in die Shell.
    char puf[256];
    unsigned long long ende = JetztMs() + 60;
    for (;;) {
      unsigned long long jetzt = JetztMs();
      if (jetzt >= ende) break;
      pollfd p{Ein, POLLIN, 0};
      if (poll(&p, 1, int(ende - jetzt)) <= 0) break;
      if (read(Ein, puf, sizeof puf) <= 0) break;
    }
  }
  tcsetattr(Ein, TCSAFLUSH, &urzustand);
}

void Absturz(int sig) {
  Zurueckgeben(false);
  signal(sig, SIG_DFL);
  raise(sig);
}

// Beide lassen auch ein Schreiben aufgeben, das auf den Drucker wartet.
void Unterbrechung(int) {
  PC::BreakGedrueckt = true;
  unterbrechung = 1;
  Lpt::Abbrechen();
}
void Auflegen(int) {
  auflegen = 1;
  Lpt::Abbrechen();
}
void Fenstergroesse(int) { groesseGeaendert = 1; }

// Angehalten (kill -TSTP): das Terminal zurückgeben, dann wirklich anhalten.
// Nach SIGSTOP und SIGCONT hat die Shell das Terminal umgestellt und auf den
// Schirm geschrieben: die nächste Abfrage stellt beides wieder her.
void Anhalten(int sig) {
  int e = errno;
  if (aktiv) {
    Zurueckgeben(false);
    angehalten = true;
  }
  signal(sig, SIG_DFL);
  sigset_t m;
  sigemptyset(&m);
  sigaddset(&m, sig);
  sigprocmask(SIG_UNBLOCK, &m, nullptr);
  raise(sig);
  // weiter nach SIGCONT
  struct sigaction sa {};
  sa.sa_handler = Anhalten;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
  fortgesetzt = 1;
  errno = e;
}
void Fortsetzen(int) { fortgesetzt = 1; }

void BeimEnde() { Zurueckgeben(true); }

void Signal(int sig, void (*f)(int)) {
  struct sigaction sa {};
  sa.sa_handler = f;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  sigaction(sig, &sa, nullptr);
}

void Ereignisse() {
  for (const auto& e : ereignisse) {
    switch (e.art) {
      case Tastendekoder::Art::Taste: wartend.push_back({e.taste, e.shift}); break;
      case Tastendekoder::Art::Break:
        PC::BreakGedrueckt = true;
        wartend.push_back({0, false});
        break;
      case Tastendekoder::Art::AltDruck:
        // Mit Kitty ist ein gehaltenes Alt schon bekannt: der Akkord fällt nur
        // weg und hält keine folgenden Tasten auf.
        if (dekoder.kitty && (altLinks || altRechts)) break;
        wartend.push_back({0, false, true});
        break;
      case Tastendekoder::Art::Modifikator:
        if (e.taste == 57443) altLinks = e.gedrueckt;
        if (e.taste == 57449) altRechts = e.gedrueckt;
        if (e.taste == 57441) shiftLinks = e.gedrueckt;
        break;
      case Tastendekoder::Art::Maus:
        if (!mausDa) break;
        // Ein Druck neben dem Bild (größeres Terminal) trifft nichts darin; nur
        // ein schon gehaltener Knopf folgt an den Rand.
        if (e.links == 1 && !Hardware::Maus.links && (e.spalte > PC::Spalten || e.zeile > PC::Zeilen)) break;
        Hardware::Maus.spalte = e.spalte > PC::Spalten ? PC::Spalten : e.spalte;
        Hardware::Maus.zeile = e.zeile > PC::Zeilen ? PC::Zeilen : e.zeile;
        if (e.links == 1) {
          if (!Hardware::Maus.links) {
            shiftMitTaste = e.shift;
            druckBlicke = 0;
          }
          Hardware::Maus.links = true;
          losOffen = false;
        } else if (e.links == 0) {
          if (druckBlicke >= DruckBlicke) Hardware::Maus.links = false;
          else losOffen = true;
        }
        break;
      case Tastendekoder::Art::KittyDa: kitty = true; break;
      case Tastendekoder::Art::GeraeteAttribute: break;
    }
  }
  ereignisse.clear();
}

// Liest, was das Terminal geschickt hat; true wenn etwas kam.
unsigned long long letzteEingabeMs = 0;

void Wiederaufnehmen();

bool Lesen() {
  if (fortgesetzt && (aktiv || angehalten)) {
    fortgesetzt = 0;
    Wiederaufnehmen();
  }
  bool etwas = false;
  char puf[4096];
  while (wartend.size() < HoechstWartend) {
    // Nur lesen, was da ist: nach SIGSTOP kann die Shell das Terminal auf
    // zeilenweise gestellt haben, dann bliebe read bis zum Zeilenende stehen.
    pollfd da{Ein, POLLIN, 0};
    if (poll(&da, 1, 0) <= 0 || !(da.revents & POLLIN)) break;
    ssize_t n = read(Ein, puf, sizeof puf);
    if (n <= 0) break;
    Tastendekoder::Eingeben(dekoder, std::string_view(puf, size_t(n)), JetztMs(), ereignisse);
    etwas = true;
    letzteEingabeMs = JetztMs();
    if (size_t(n) < sizeof puf) break;
  }
  Tastendekoder::Ruhe(dekoder, JetztMs(), ereignisse);
  Ereignisse();
  if (altEinmal && JetztMs() - altEinmalSeit > AltVerfallMs) altEinmal = false;
  while (!wartend.empty()) {
    const Wartend& w = wartend.front();
    if (w.altDruck) {
      if (altEinmal) break;
      altEinmal = true;
      altEinmalSeit = JetztMs();
      wartend.pop_front();
      continue;
    }
    if (altEinmal || !Hardware::TasteEinlegen(w.wort)) break;
    shiftMitTaste = w.shift;
    wartend.pop_front();
  }
  return etwas;
}

// Zuletzt gezeichneter Stand: ohne Änderung kostet eine Abfrage nur einen Vergleich.
uint8_t gezeichnet[sizeof PC::Bildspeicher];
int gezeichnetX = 0, gezeichnetY = 0, gezeichnetForm = -1;
bool neuZeichnen = true;

void Ausgeben() {
  if (!aktiv) return;
  int form = PC::CursorStart() * 256 + PC::CursorEnde();
  if (!neuZeichnen && ausgabe.empty() && gezeichnetX == PC::CursorX() && gezeichnetY == PC::CursorY() &&
      gezeichnetForm == form && std::memcmp(gezeichnet, PC::Bildspeicher, sizeof gezeichnet) == 0)
    return;
  neuZeichnen = false;
  std::memcpy(gezeichnet, PC::Bildspeicher, sizeof gezeichnet);
  gezeichnetX = PC::CursorX();
  gezeichnetY = PC::CursorY();
  gezeichnetForm = form;
  Bildausgabe::Zeichnen(bild, PC::Bildspeicher, PC::CursorX(), PC::CursorY(), PC::CursorStart(),
                        PC::CursorEnde(), ausgabe);
  if (!ausgabe.empty()) {
    AllesSchreiben(ausgabe.data(), ausgabe.size());
    ausgabe.clear();
  }
}

void Schirm();
bool Befehl(const char* s);

// Nach dem Fortsetzen: Rohmodus, Zweitschirm, Einfügemodus, Maus und Kitty
// wieder einschalten und das ganze Bild neu senden.
void Wiederaufnehmen() {
  const bool ganz = angehalten;  // schon zurückgegeben (SIGTSTP)
  angehalten = false;
  if (tcsetattr(Ein, TCSANOW, &rohzustand) != 0) {
    angehalten = ganz;  // bei der nächsten Abfrage noch einmal
    fortgesetzt = 1;
    return;
  }
  aktiv = true;
  // Noch auf dem Zweitschirm: erst verlassen, damit die gemerkte Cursorstelle
  // die des Hauptschirms bleibt.
  // Kitty führt je Schirm einen Stapel: vorher abbauen, danach neu.
  if (!ganz) Befehl(kitty ? "\x1B[<u\x1B[?1049l" : "\x1B[?1049l");
  Befehl("\x1B[?1049h\x1B[?2004h\x1B[>4;2m");
  if (mausDa) Befehl("\x1B[?1002h\x1B[?1006h");
  if (kitty) Befehl("\x1B[>31u");
  Schirm();
}

void Schirm() {
  Bildausgabe::Zustand neu = bild;
  int s = 80, z = 25;
  Groesse(s, z);
  Bildausgabe::Zuruecksetzen(bild, s, z);
  bild.farbe24 = neu.farbe24;
  bild.linux = neu.linux;
  bild.bce = neu.bce;
  ausgabe += "\x1B[0m\x1B[2J";
  neuZeichnen = true;
}

// Beginn jeder Abfrage. warten: bei nichts Neuem kurz auf Eingabe ruhen.
void Abfrage(bool warten) {
  if (fortgesetzt && angehalten) Lesen();
  if (auflegen && angehalten) {
    // während des Anhaltens aufgelegt: das Terminal ist schon zurückgegeben
    PC::Notsicherung();
    std::_Exit(255);
  }
  if (!aktiv) return;
  if (auflegen) {
    PC::Notsicherung();
    Zurueckgeben(false);
    std::_Exit(255);
  }
  if (unterbrechung) {
    unterbrechung = 0;
    wartend.push_back({0, false});
  }
  if (groesseGeaendert) {
    groesseGeaendert = 0;
    Schirm();
  }
  bool etwas = Lesen();
  Ausgeben();
  if (etwas || !warten) return;
  // Eine eben gekommene Taste wartet im Puffer: gleich weiter, damit sie
  // ohne Ruhepause auf den Schirm wirkt.
  if (Hardware::PufferAnzahl() > 0 && JetztMs() - letzteEingabeMs < 50) return;
  int ms = RuheMs;
  if (Tastendekoder::Offen(dekoder)) ms = 2;
  // Ein gehaltener Mausknopf wiederholt seinen Befehl in jedem Durchlauf
  // (alle 20 ms): dann nur kurz ruhen, sonst summieren sich die Pausen der
  // Abfragen eines Durchlaufs.
  else if (Hardware::Maus.links) ms = 1;
  pollfd p{Ein, POLLIN, 0};
  poll(&p, 1, ms);
  // Aufgelegt ohne SIGHUP (das Signal gesperrt, das Terminal nicht das
  // steuernde): sonst meldete poll ewig sofort und die Schleife liefe leer.
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) auflegen = 1;
  Lesen();  // auch Zeitablauf offener Folgen
}

bool Befehl(const char* s) {
  AllesSchreiben(s, std::strlen(s));
  return true;
}

// Antworten auf die Kitty-Abfrage und DA1 abwarten (ein stummes Terminal
// hält den Start höchstens so lange auf).
void AufAntwortWarten() {
  Befehl("\x1B[?u\x1B[c");
  unsigned long long ende = JetztMs() + 150;
  char puf[512];
  for (;;) {
    unsigned long long jetzt = JetztMs();
    if (jetzt >= ende) break;
    pollfd p{Ein, POLLIN, 0};
    if (poll(&p, 1, int(ende - jetzt)) <= 0) break;
    ssize_t n = read(Ein, puf, sizeof puf);
    if (n <= 0) break;
    Tastendekoder::Eingeben(dekoder, std::string_view(puf, size_t(n)), JetztMs(), ereignisse);
    bool da = false;
    for (const auto& e : ereignisse) da = da || e.art == Tastendekoder::Art::GeraeteAttribute;
    Ereignisse();
    if (da) break;
  }
}

bool Groesstes() {
  int s, z;
  return isatty(Ein) && isatty(Aus) && Groesse(s, z) && s >= 80 && z >= 25;
}

}  // namespace

namespace PC {

void Initialisieren() {
  if (aktiv || !Groesstes()) return;  // die Bildschirmprüfung meldet das
  if (tcgetattr(Ein, &urzustand) != 0) return;
  const char* term = std::getenv("TERM");
  const char* farbe = std::getenv("COLORTERM");
  char c = 6;
  linuxKonsole = (term && std::strcmp(term, "linux") == 0) || ioctl(Ein, TIOCLINUX, &c) == 0;
  mausDa = !linuxKonsole && !(term && std::strcmp(term, "dumb") == 0);
  Hardware::Maus.vorhanden = mausDa;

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
  // Kitty führt je Schirm einen eigenen Stapel: auf dem Zweitschirm abbauen,
  // bevor er verlassen wird.
  const std::string schluss = "\x1B[?25h\x1B[?1049l";
  RueckfolgeSetzen(0, z + schluss);
  if (tcsetattr(Ein, TCSAFLUSH, &roh) != 0) return;
  rohzustand = roh;
  aktiv = true;

  Signal(SIGINT, Unterbrechung);
  Signal(SIGHUP, Auflegen);
  Signal(SIGTERM, Auflegen);
  Signal(SIGWINCH, Fenstergroesse);
  Signal(SIGTSTP, Anhalten);
  Signal(SIGCONT, Fortsetzen);
  // Was sonst das Programm beendet, gibt vorher das Terminal zurück.
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU, SIGUSR1, SIGUSR2,
                  SIGALRM, SIGVTALRM, SIGPROF})
    Signal(sig, Absturz);
  // Über die Dateigrößengrenze hinaus scheitert das Schreiben (EFBIG) und
  // wird als Fehler gemeldet, statt das Programm zu beenden.
  Signal(SIGXFSZ, SIG_IGN);
  std::atexit(BeimEnde);

  Befehl("\x1B[?1049h\x1B[?2004h\x1B[>4;2m");
  if (mausDa) Befehl("\x1B[?1002h\x1B[?1006h");
  if (!linuxKonsole) AufAntwortWarten();
  if (kitty) {
    Befehl("\x1B[>31u");
    dekoder.kitty = true;
    RueckfolgeSetzen(1, z + "\x1B[<u" + schluss);
  }
  bild.farbe24 = farbe && (std::strcmp(farbe, "truecolor") == 0 || std::strcmp(farbe, "24bit") == 0);
  bild.linux = linuxKonsole;
  // GNU screen löscht und rollt ohne Hintergrundfarbe (tmux mit).
  bild.bce = !((std::getenv("STY") || (term && std::strncmp(term, "screen", 6) == 0)) && !std::getenv("TMUX"));
  DarstellerSetzen(Ausgeben);
  Schirm();
}

uint8_t VideoModus() { return Groesstes() ? 3 : 0x13; }
void TextmodusSetzen() {}
void Piepen() {
  if (aktiv) ausgabe += '\a';
}

bool TasteVorhanden() {
  Abfrage(Hardware::PufferAnzahl() == 0);
  return Hardware::PufferAnzahl() > 0;
}

uint16_t TasteHolen() {
  for (;;) {
    if (Hardware::PufferAnzahl() > 0) return Hardware::TasteNehmen();
    if (!aktiv) return 27;  // ohne Terminal kommt nie eine Taste: Esc
    Abfrage(true);
  }
}

uint8_t Umschaltstatus() {
  Abfrage(true);
  uint8_t u = 0;
  if (altLinks || altRechts || altEinmal) u |= AltBit;
  if (shiftLinks || shiftMitTaste) u |= ShiftLinksBit;
  altEinmal = false;
  if (linuxKonsole) {
    char c = 6;
    if (ioctl(Ein, TIOCLINUX, &c) == 0) {
      if (c & (1 << 3)) u |= AltBit;
      if (c & ((1 << 0) | (1 << 4))) u |= ShiftLinksBit;
    }
  }
  return u;
}

bool MausReset() {
  if (!mausDa) return false;
  Hardware::Maus.zaehler = -1;
  return true;
}

void MausLesen(uint16_t& x, uint16_t& y, uint16_t& knoepfe) {
  Abfrage(true);
  if (!mausDa) {
    x = y = knoepfe = 0;
    return;
  }
  if (losOffen && druckBlicke >= DruckBlicke) {
    Hardware::Maus.links = false;
    losOffen = false;
  }
  x = uint16_t((Hardware::Maus.spalte - 1) * 8);
  y = uint16_t((Hardware::Maus.zeile - 1) * 8);
  knoepfe = Hardware::Maus.links ? 1 : 0;
  if (Hardware::Maus.links && druckBlicke < DruckBlicke) ++druckBlicke;
}

void WartenMs(unsigned ms) {
  Ausgeben();
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

uint32_t Ticks() { return uint32_t(JetztMs() * 182065ULL / 10000000ULL); }

Datum Heute() {
  time_t t = time(nullptr);
  tm l{};
  localtime_r(&t, &l);
  return {l.tm_mday, l.tm_mon + 1, l.tm_year + 1900};
}

void Beenden(int code, const KurzText& nachricht) {
  Ausgeben();
  Zurueckgeben(true);
  if (!nachricht.Leer()) {
    // Zeilenenden der Nachricht bleiben Zeilenenden, keine Glyphen.
    std::string s;
    for (int i = 0; i < nachricht.Laenge(); ++i) {
      uint8_t b = nachricht[i];
      if (b == '\r' || b == '\n') s += char(b);
      else Cp437::GlypheAnhaengen(s, b);
    }
    if (s.empty() || s.back() != '\n') s += "\r\n";
    int fd = isatty(Aus) ? Aus : 2;
    while (!s.empty()) {
      ssize_t w = write(fd, s.data(), s.size());
      if (w <= 0) break;
      s.erase(0, size_t(w));
    }
  }
  std::exit(code);
}

}  // namespace PC
