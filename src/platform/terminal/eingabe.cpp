// Eingabe: liest, was das Terminal schickt, gibt es durch Dekoder und
// Eingabepolitik in die virtuelle Hardware und wartet, wenn das Programm nur
// noch leer fragt, in einem einzigen poll auf Terminal, Signale, wartende
// Ausgabe und die nächste fällige Frist.
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "eingabepolitik.h"
#include "../hardware.h"
#include "../pc.h"
#include "tastendekoder.h"
#include "terminal.h"

namespace Terminal::Eingabe {

namespace {

Tastendekoder::Zustand dekoder;
Eingabepolitik::Zustand politik;
std::vector<Tastendekoder::Ereignis> ereignisse;
bool linuxKonsole = false;
Zeichensatz::Art zeichen = Zeichensatz::Art::Utf8;

Eingabepolitik::Leerlauf leerlauf;
// Das Programm hat seit dem letzten Warten die Uhr gelesen (es wartet auf
// einen Tick, etwa die erste Wiederholung eines gehaltenen Knopfes).
bool tickGefragt = false;
unsigned long long zuletzt = 0;  // letzte gelesene Uhrzeit
// Die Linux-Konsole meldet Umschalttasten allein nicht als Eingabe: solange
// das Programm nach ihnen fragt, liest der Treiber sie in diesem Takt nach.
constexpr unsigned long long LinuxUmschaltMs = 50;
bool umschaltGefragt = false;
int linuxBitsZuletzt = 0;

void Uebernehmen() {
  for (const auto& e : ereignisse) {
    if (e.art == Tastendekoder::Art::KittyDa) Sitzung::KittyGemeldet();
    if (e.art == Tastendekoder::Art::GeraeteAttribute) Sitzung::AttributeGemeldet();
  }
  Eingabepolitik::Aufnehmen(politik, ereignisse);
  ereignisse.clear();
}

// Liest, was das Terminal geschickt hat; true wenn etwas kam.
bool Lesen() {
  bool etwas = false;
  char puf[4096];
  while (Eingabepolitik::Aufnahmebereit(politik)) {
    // Nur lesen, was da ist: nach SIGSTOP kann die Shell das Terminal auf
    // zeilenweise gestellt haben, dann bliebe read bis zum Zeilenende stehen.
    pollfd da{Ein, POLLIN, 0};
    if (poll(&da, 1, 0) <= 0 || !(da.revents & POLLIN)) break;
    ssize_t n = read(Ein, puf, sizeof puf);
    if (n <= 0) break;
    zuletzt = JetztMs();
    if (zeichen == Zeichensatz::Art::Utf8) {
      Tastendekoder::Eingeben(dekoder, std::string_view(puf, size_t(n)), zuletzt, ereignisse);
    } else {
      // Getippte Latin-Bytes kommen als ihre Zeichen beim Dekoder an.
      const std::string utf8 = Zeichensatz::EingabeNachUtf8(zeichen, std::string_view(puf, size_t(n)));
      Tastendekoder::Eingeben(dekoder, utf8, zuletzt, ereignisse);
    }
    etwas = true;
    if (size_t(n) < sizeof puf) break;
  }
  // Die Uhr nur, wo eine Zeit zählt: eine offene Folge, deren Wartezeit
  // ablaufen kann, sobald nichts mehr vor ihr wartet, und ein Alt-Druck.
  const bool leerGelaufen = politik.wartend.empty();
  if (etwas || politik.altEinmal || (leerGelaufen ? Tastendekoder::Offen(dekoder) : politik.wartend.front().altDruck))
    zuletzt = JetztMs();
  if (leerGelaufen) Tastendekoder::Ruhe(dekoder, zuletzt, ereignisse);
  Uebernehmen();
  Eingabepolitik::Einlegen(politik, zuletzt);
  return etwas;
}

// Das Fenster ist kleiner geworden, während auf ein Gerät gewartet wurde:
// der Hinweis kommt bei der nächsten Abfrage.
bool groesseOffen = false;

// Nach einer Größenänderung; wartet, solange das Fenster zu klein ist. Was
// dabei getippt wurde, ist weg: der Dekoder beginnt neu, die Politik gibt
// gehaltene Knöpfe und Umschalttasten frei.
void GroesseBehandeln() {
  if (!Sitzung::GroessePruefen()) return;
  dekoder = Tastendekoder::Zustand{};
  Eingabepolitik::NachPause(politik);
}

// Signale und Fortsetzen, am Anfang jeder Abfrage und jedes Wartens.
// kleinWarten: ein zu kleines Fenster hält hier an (nicht beim Warten auf
// ein Gerät, das derweil weiterlaufen soll).
void Behandeln(bool kleinWarten = true) {
  if (Signale::auflegen && (Sitzung::Aktiv() || Sitzung::Angehalten())) {
    Ausgabe::Verstummen();
    PC::Notsicherung();
    Sitzung::Zurueckgeben(false);
    std::_Exit(255);
  }
  if (Signale::fortgesetzt && (Sitzung::Aktiv() || Sitzung::Angehalten())) {
    Signale::fortgesetzt = 0;
    Sitzung::Wiederaufnehmen();
  }
  if (!Sitzung::Aktiv()) return;
  if (Signale::unterbrechung) {
    Signale::unterbrechung = 0;
    politik.wartend.push_back({0, false});
    ++politik.stand;
  }
  if (Signale::groesseGeaendert) {
    Signale::groesseGeaendert = 0;
    if (kleinWarten) {
      GroesseBehandeln();
    } else {
      Ausgabe::Schirm();
      groesseOffen = true;
    }
  } else if (groesseOffen && kleinWarten) {
    groesseOffen = false;
    GroesseBehandeln();
  }
}

// Fristen, die ohne Eingabe etwas ändern; 0 = keine.
unsigned long long Frist(unsigned long long bisMs, unsigned long long jetzt) {
  unsigned long long frist = bisMs;
  auto frueher = [&frist](unsigned long long t) {
    if (t != 0 && (frist == 0 || t < frist)) frist = t;
  };
  // Offene Folgen laufen erst ab, wenn nichts mehr vor ihnen wartet (wie in Lesen).
  if (politik.wartend.empty()) {
    if (dekoder.lage != Tastendekoder::Lage::Grund) frueher(dekoder.letztesMs + Tastendekoder::EscWarteMs);
    if (dekoder.einfuegen) frueher(dekoder.letztesMs + Tastendekoder::EinfuegenWarteMs);
  }
  frueher(Eingabepolitik::Frist(politik));
  if (tickGefragt) frueher(Eingabepolitik::NaechsterTick(jetzt));
  if (umschaltGefragt) frueher(jetzt + LinuxUmschaltMs);
  return frist;
}

// Prüfbauten halten an, wenn der Treiber warten will, obwohl der
// Bildspeicher nicht auf dem Weg zum Terminal ist: das Bild stünde sonst
// falsch, bis irgendeine Eingabe kommt.
void BildPruefen() {
#ifndef NDEBUG
  if (Ausgabe::Aktuell()) return;
  static const char meldung[] = "Bildspeicher vor dem Warten nicht ausgegeben\r\n";
  [[maybe_unused]] ssize_t w = write(2, meldung, sizeof meldung - 1);
  std::abort();
#endif
}

// Das eine Warten: Terminal, Weckleitung der Signale, wartende Ausgabe,
// dazu ein Gerät des Programms (fd >= 0). Gibt die Ereignisse des Geräts.
short Warten(unsigned long long bisMs, int geraet = -1, short geraetWas = 0) {
  // Vor jedem Warten ist alles aus dem Bildspeicher draußen, gleich auf
  // welchem Weg das Warten kommt (ein neues Bild nach der Größenänderung
  // etwa wartete sonst bis nach dem Warten).
  Ausgabe::Ausgeben();
  BildPruefen();
  const unsigned long long jetzt = JetztMs();
  const unsigned long long frist = Frist(bisMs, jetzt);
  int ms = -1;
  if (frist != 0) ms = frist > jetzt ? int(frist - jetzt > 60000 ? 60000 : frist - jetzt) : 0;
  pollfd p[4];
  int n = 0, ein = -1, weck = -1, aus = -1, ger = -1;
  if (Eingabepolitik::Aufnahmebereit(politik)) {
    ein = n;
    p[n++] = {Ein, POLLIN, 0};
  }
  if (Signale::WeckFd() >= 0) {
    weck = n;
    p[n++] = {Signale::WeckFd(), POLLIN, 0};
  }
  if (Ausgabe::Offen()) {
    aus = n;
    p[n++] = {Ausgabe::Fd(), POLLOUT, 0};
  }
  if (geraet >= 0) {
    ger = n;
    p[n++] = {geraet, geraetWas, 0};
  }
  if (poll(p, nfds_t(n), ms) <= 0) return 0;
  // Aufgelegt ohne SIGHUP (das Signal gesperrt, das Terminal nicht das
  // steuernde): sonst meldete poll ewig sofort und die Schleife liefe leer.
  if (ein >= 0 && (p[ein].revents & (POLLHUP | POLLERR | POLLNVAL))) Signale::auflegen = 1;
  if (weck >= 0 && p[weck].revents) Signale::Entleeren();
  if (aus >= 0 && p[aus].revents) Ausgabe::Weiterschreiben();
  return ger >= 0 ? p[ger].revents : 0;
}

short GeraetAbwarten(int fd, short was, int ms) {
  if (!Sitzung::Aktiv()) {
    pollfd pf{fd, was, 0};
    return poll(&pf, 1, ms) > 0 ? pf.revents : 0;
  }
  const unsigned long long bis = JetztMs() + (ms > 0 ? unsigned(ms) : 0U);
  for (;;) {
    Behandeln(false);
    Lesen();
    Ausgabe::Ausgeben();
    if (PC::BreakGedrueckt || !Sitzung::Aktiv()) return 0;
    if (JetztMs() >= bis) return 0;
    short r = Warten(bis, fd, was);
    if (r != 0) return r;
  }
}

}  // namespace

void Einrichten(bool mausDa, bool linux, Zeichensatz::Art z) {
  zeichen = z;
  dekoder = Tastendekoder::Zustand{};
  Eingabepolitik::Zuruecksetzen(politik);
  politik.mausDa = mausDa;
  politik.shiftBekannt = linux;
  linuxKonsole = linux;
  Hardware::Maus.vorhanden = mausDa;
  leerlauf.leer = 0;
  tickGefragt = umschaltGefragt = false;
  linuxBitsZuletzt = 0;
  groesseOffen = false;
  PC::GeraetWarterSetzen(GeraetAbwarten);
}

void UmschalttastenGenau() {
  politik.genau = true;
  politik.shiftBekannt = true;
  politik.shiftMitTaste = false;
}

void Abfrage() {
  Behandeln();
  if (!Sitzung::Aktiv()) return;
  if (Eingabepolitik::Ruhen(leerlauf)) {
    // Das Programm ist mit dem, was es hat, fertig: erst die nächste
    // Mausmeldung, die darauf wartet; nur wenn keine da ist, ruhen.
    if (!Eingabepolitik::Ruhepunkt(politik, JetztMs())) {
      if (!Ausgabe::Ausgeben()) Warten(0);
      tickGefragt = umschaltGefragt = false;
      Behandeln();
      if (!Sitzung::Aktiv()) return;
    }
  }
  const bool etwas = Lesen();
  // Solange Tasten anstehen, zeichnet erst die letzte Abfrage davor (ein
  // Einfügen schreibt nicht für jede Taste); vor jedem Warten ist alles draußen.
  const bool gemalt = !Eingabepolitik::TastenDa(politik) && Ausgabe::Ausgeben();
  Eingabepolitik::Abgefragt(leerlauf, politik, etwas || gemalt);
}

void WartenBis(unsigned long long bisMs) {
  // Wer wartet, geht mit der Zeit voran und läuft nicht leer. Er fragt
  // derweil nach nichts: kein Tick weckt ihn vor der Zeit (ein gehaltener
  // Knopf wiederholt sonst mit mehr Weckrufen als nötig), und was er danach
  // sieht, ist die nächste Mausmeldung.
  leerlauf.leer = 0;
  tickGefragt = false;
  Eingabepolitik::Ruhepunkt(politik, JetztMs());
  Ausgabe::Ausgeben();
  for (;;) {
    Behandeln();
    const unsigned long long jetzt = JetztMs();
    if (jetzt >= bisMs) return;
    if (!Sitzung::Aktiv()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(bisMs - jetzt));
      return;
    }
    Warten(bisMs);
    Lesen();
  }
}

void TickGefragt() { tickGefragt = true; }

uint8_t Umschaltstatus() {
  int linux = -1;
  char c = 6;
  if (linuxKonsole && ioctl(Ein, TIOCLINUX, &c) == 0) {
    linux = uint8_t(c);
    umschaltGefragt = true;
    if (linux != linuxBitsZuletzt) {
      linuxBitsZuletzt = linux;
      ++politik.stand;  // eine Umschalttaste ist eine Änderung wie eine Taste
    }
  }
  return Eingabepolitik::Umschaltstatus(politik, linux);
}

}  // namespace Terminal::Eingabe

namespace PC {

using namespace Terminal;

bool TasteVorhanden() {
  Eingabe::Abfrage();
  return Hardware::PufferAnzahl() > 0;
}

uint16_t TasteHolen() {
  for (;;) {
    if (Hardware::PufferAnzahl() > 0) return Hardware::TasteNehmen();
    if (!Sitzung::Aktiv()) return 27;  // ohne Terminal kommt nie eine Taste: Esc
    Eingabe::Abfrage();
  }
}

uint8_t Umschaltstatus() {
  Eingabe::Abfrage();
  return Eingabe::Umschaltstatus();
}

bool MausReset() {
  if (!Sitzung::MausDa()) return false;
  Hardware::Maus.zaehler = -1;
  return true;
}

void MausLesen(uint16_t& x, uint16_t& y, uint16_t& knoepfe) {
  Eingabe::Abfrage();
  if (!Sitzung::MausDa()) {
    x = y = knoepfe = 0;
    return;
  }
  x = uint16_t((Hardware::Maus.spalte - 1) * 8);
  y = uint16_t((Hardware::Maus.zeile - 1) * 8);
  knoepfe = Hardware::Maus.links ? 1 : 0;
}

void WartenMs(unsigned ms) { Eingabe::WartenBis(JetztMs() + ms); }

uint32_t Ticks() {
  Eingabe::TickGefragt();
  return uint32_t(JetztMs() * 182065ULL / 10000000ULL);
}

Datum Heute() {
  time_t t = time(nullptr);
  tm l{};
  localtime_r(&t, &l);
  return {l.tm_mday, l.tm_mon + 1, l.tm_year + 1900};
}

}  // namespace PC
