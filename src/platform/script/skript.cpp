// Skripttreiber: die treiberabhängigen PC-Dienste gegen eine Schrittliste.
#include "skript.h"

#include <deque>

#include "../cp437.h"
#include "../hardware.h"
#include "../pc.h"

namespace {

// Plays a list of steps against the program under test. The Skript functions append steps, and a
// query from the program applies at most one of them before it answers. Each step notes what has
// to notice it, and the next one stays in the list until that has happened. When the list is used
// up and the program keeps asking, or a step goes unnoticed for too long, a thrown Angehalten
// unwinds the program back to the test. All state is global, so a test begins with
// Skript::Zuruecksetzen.
enum class Art { Taste, Maus, Druecken, Loslassen, Alt, AltTippen, ShiftLinks, Zeit, StrgC };

// wert is the key word, the held flag or the milliseconds, depending on art; x and y count only
// for Maus.
struct Schritt {
  Art art;
  unsigned wert;
  int x, y;
};

enum class Warte { Nichts, Taste, Maus, Umschalt };

constexpr long GrenzeOhneFortschritt = 1000000;
constexpr long GrenzeLeerlauf = 1000;

std::deque<Schritt> schritte;
Warte warte = Warte::Nichts;          // was den letzten Schritt wahrnimmt
unsigned long long tasteBis = 0;      // Entnahmen, ab denen die Taste genommen ist
bool altEinmal = false;
unsigned long long zeitMs = 0;
uint8_t videoModus = 3;
PC::Datum datum = {21, 12, 2026};
int piepser = 0;
long abfragen = 0;
long ohneFortschritt = 0;
long leerlauf = 0;

bool Wahrgenommen() {
  switch (warte) {
    case Warte::Nichts: return true;
    case Warte::Taste: return Hardware::TastenEntnommen() >= tasteBis;
    // Mouse and shift steps cannot be checked from here; MausLesen and Umschaltstatus lift the
    // wait themselves once they have read the state.
    case Warte::Maus: return false;
    case Warte::Umschalt: return false;
  }
  return true;
}

void Anwenden(const Schritt& s) {
  warte = Warte::Nichts;
  switch (s.art) {
    case Art::Taste:
      // Ein voller Puffer verschluckt die Taste wie beim BIOS.
      if (Hardware::TasteEinlegen(uint16_t(s.wert))) {
        warte = Warte::Taste;
        // The key is last in the buffer, so earlier words must go first: with 40 removals so far
        // and 2 words waiting, it is taken at 42.
        tasteBis = Hardware::TastenEntnommen() + unsigned(Hardware::PufferAnzahl());
      } else {
        // warte stays Nichts here, so a swallowed key does not hold up the next step.
        ++piepser;
      }
      break;
    case Art::Maus:
      Hardware::Maus.spalte = s.x;
      Hardware::Maus.zeile = s.y;
      warte = Warte::Maus;
      break;
    case Art::Druecken:
      Hardware::Maus.links = true;
      warte = Warte::Maus;
      break;
    case Art::Loslassen:
      Hardware::Maus.links = false;
      warte = Warte::Maus;
      break;
    case Art::Alt:
      if (s.wert) Hardware::Umschalt |= PC::AltBit;
      else Hardware::Umschalt &= uint8_t(~PC::AltBit);
      break;
    case Art::AltTippen:
      Hardware::Umschalt |= PC::AltBit;
      // The Alt bit stays set until Umschaltstatus has reported it once and clears it.
      altEinmal = true;
      warte = Warte::Umschalt;
      break;
    case Art::ShiftLinks:
      if (s.wert) Hardware::Umschalt |= PC::ShiftLinksBit;
      else Hardware::Umschalt &= uint8_t(~PC::ShiftLinksBit);
      break;
    case Art::Zeit:
      zeitMs += s.wert;
      break;
    case Art::StrgC:
      PC::BreakGedrueckt = true;
      // The word 0 lets a waiting TasteHolen return, so that the program gets to look at the break
      // flag.
      Hardware::TasteEinlegen(0);
      break;
  }
}

// Beginn jeder Abfrage: nächsten Schritt anwenden oder zum Test zurückkehren.
void Abfrage() {
  ++abfragen;
  if (Wahrgenommen()) {
    if (!schritte.empty()) {
      Schritt s = schritte.front();
      schritte.pop_front();
      Anwenden(s);
      ohneFortschritt = 0;
      leerlauf = 0;
      // One step per query lets the program see the states in between, such as the button down
      // before it is up again.
      return;
    }
    // Das Programm wartet erst, wenn es eine Weile nichts mehr vorfindet: so
    // kann es auf die letzte Taste noch ganz reagieren (etwa die Maus im
    // selben Durchlauf abfragen), bevor der Test die Kontrolle bekommt.
    if (Hardware::PufferAnzahl() == 0 && ++leerlauf > GrenzeLeerlauf) throw Skript::Angehalten{};
    return;
  }
  // Reached only while a step is unnoticed; this ends a program that polls the keyboard forever
  // while a mouse step waits.
  if (++ohneFortschritt > GrenzeOhneFortschritt) throw Skript::Angehalten{};
}

void Anhaengen(Art art, unsigned wert = 0, int x = 0, int y = 0) { schritte.push_back({art, wert, x, y}); }

}  // namespace

namespace Skript {

void Zuruecksetzen() {
  Hardware::Zuruecksetzen();
  schritte.clear();
  warte = Warte::Nichts;
  tasteBis = 0;
  altEinmal = false;
  zeitMs = 0;
  videoModus = 3;
  datum = {21, 12, 2026};
  piepser = 0;
  abfragen = 0;
  ohneFortschritt = 0;
  leerlauf = 0;
}

void Taste(uint16_t code) { Anhaengen(Art::Taste, code); }
// Each CP437 byte becomes a key word with scan code 0. Zero bytes are skipped, since the word 0 is
// what StrgC queues.
void Tippen(std::string_view utf8) {
  for (unsigned char c : Cp437::AusUtf8(utf8))
    if (c != 0) Anhaengen(Art::Taste, c);
}
void Maus(int spalte, int zeile) { Anhaengen(Art::Maus, 0, spalte, zeile); }
void Druecken() { Anhaengen(Art::Druecken); }
void Loslassen() { Anhaengen(Art::Loslassen); }
// The program must call MausLesen three times to get through a click: for the position, the press
// and the release.
void Klick(int spalte, int zeile) {
  Maus(spalte, zeile);
  Druecken();
  Loslassen();
}
void Alt(bool gehalten) { Anhaengen(Art::Alt, gehalten); }
void AltTippen() { Anhaengen(Art::AltTippen); }
void ShiftLinks(bool gehalten) { Anhaengen(Art::ShiftLinks, gehalten); }
void Zeit(unsigned ms) { Anhaengen(Art::Zeit, ms); }
void StrgC() { Anhaengen(Art::StrgC); }

void KeineMaus() { Hardware::Maus.vorhanden = false; }
void VideoModusSetzen(uint8_t modus) { videoModus = modus; }
void DatumSetzen(int tag, int monat, int jahr) { datum = {tag, monat, jahr}; }

unsigned long long ZeitMs() { return zeitMs; }

std::string Bereich(int x, int y, int breite) {
  std::string s;
  if (y < 1 || y > PC::Zeilen) return s;
  for (int i = x; i < x + breite && i <= PC::Spalten; ++i) {
    // Columns left of the screen still use up breite: x = -1 with breite 5 returns columns 1 to 3.
    if (i < 1) continue;
    uint8_t c = PC::ZeichenAn(i, y);
    Cp437::GlypheAnhaengen(s, c == 0 ? uint8_t(' ') : c);
  }
  return s;
}
std::string ZeileText(int y) { return Bereich(1, y, PC::Spalten); }
uint8_t Zeichen(int x, int y) { return PC::ZeichenAn(x, y); }
uint8_t Attribut(int x, int y) { return PC::AttributAn(x, y); }
int Piepser() { return piepser; }
int OffeneSchritte() { return int(schritte.size()); }
long Abfragen() { return abfragen; }

}  // namespace Skript

namespace PC {

uint8_t VideoModus() { return videoModus; }
void TextmodusSetzen() { videoModus = 3; }
void Piepen() { ++piepser; }

bool TasteVorhanden() {
  Abfrage();
  return Hardware::PufferAnzahl() > 0;
}

// The loop cannot hang: with an empty buffer Abfrage either applies a step or counts towards one
// of its limits and throws.
uint16_t TasteHolen() {
  for (;;) {
    Abfrage();
    if (Hardware::PufferAnzahl() > 0) return Hardware::TasteNehmen();
  }
}

uint8_t Umschaltstatus() {
  Abfrage();
  // The status is copied before the tapped Alt is cleared, so this one query still reports it.
  uint8_t u = Hardware::Umschalt;
  if (altEinmal) {
    altEinmal = false;
    Hardware::Umschalt &= uint8_t(~AltBit);
    if (warte == Warte::Umschalt) warte = Warte::Nichts;
  }
  return u;
}

bool MausReset() {
  if (!Hardware::Maus.vorhanden) return false;
  // Starting from -1, a single MausZeigen makes the pointer visible.
  Hardware::Maus.zaehler = -1;
  Hardware::Maus.links = false;
  return true;
}

void MausLesen(uint16_t& x, uint16_t& y, uint16_t& knoepfe) {
  Abfrage();
  // This path leaves the wait for a mouse step standing, so scripts with mouse steps need the
  // mouse present.
  if (!Hardware::Maus.vorhanden) {
    x = y = knoepfe = 0;
    return;
  }
  // Cells become units of 8 counted from 0: column 10 gives 72.
  x = uint16_t((Hardware::Maus.spalte - 1) * 8);
  y = uint16_t((Hardware::Maus.zeile - 1) * 8);
  knoepfe = Hardware::Maus.links ? 1 : 0;
  if (warte == Warte::Maus) warte = Warte::Nichts;
}

// Only the virtual clock moves, so tests do not really wait.
void WartenMs(unsigned ms) { zeitMs += ms; }
// Multiplying before dividing keeps the fraction of 18.2065 ticks per second: 10000 ms give 182
// ticks, not 180.
uint32_t Ticks() { return uint32_t(zeitMs * 182065ULL / 10000000ULL); }
Datum Heute() { return datum; }

// Throwing keeps the promise not to return and carries code and message to Skript::Lauf.
void Beenden(int code, const KurzText& nachricht) { throw Skript::Beendet{code, nachricht.Utf8()}; }

}  // namespace PC

namespace PC {
// Die Tests setzen den Zustand selbst mit Skript::Zuruecksetzen.
void Initialisieren() {}
}  // namespace PC
