// Eingabe: liest die Eingabesätze der Konsole, gibt sie durch Satzdekoder und
// Eingabepolitik in die virtuelle Hardware und wartet, wenn das Programm nur
// noch leer fragt, in einem einzigen WaitForMultipleObjects auf die Eingabe,
// die Steuerereignisse und die nächste fällige Frist. Kein Abfragetakt.
#include <vector>

#include "../hardware.h"
#include "../monoton.h"
#include "../pc.h"
#include "../terminal/eingabepolitik.h"
#include "../terminal/mindestgroesse.h"
#include "konsole.h"
#include "satzdekoder.h"

namespace Konsole::Eingabe {

namespace {

Satzdekoder::Zustand dekoder;
Eingabepolitik::Zustand politik;
std::vector<Tastendekoder::Ereignis> ereignisse;

Eingabepolitik::Leerlauf leerlauf;
bool tickGefragt = false;
bool groesseGeaendert = false;
// Jedes Aufwachen aus dem Warten, und die ohne Anlass: keine Eingabe, kein
// Steuerereignis, keine fällige Frist. Im Leerlauf bleiben beide stehen.
unsigned long long wecker = 0, leerwecker = 0;

unsigned long long JetztMs() { return Monoton::JetztMs(); }

Satzdekoder::Satz Umsetzen(const INPUT_RECORD& r) {
  Satzdekoder::Satz s;
  if (r.EventType == KEY_EVENT) {
    const KEY_EVENT_RECORD& k = r.Event.KeyEvent;
    s.art = Satzdekoder::Art::Taste;
    s.unten = k.bKeyDown;
    s.wiederholung = k.wRepeatCount;
    s.vk = k.wVirtualKeyCode;
    s.scan = k.wVirtualScanCode;
    s.zeichen = char16_t(k.uChar.UnicodeChar);
    s.steuer = k.dwControlKeyState;
  } else if (r.EventType == MOUSE_EVENT) {
    const MOUSE_EVENT_RECORD& m = r.Event.MouseEvent;
    s.art = Satzdekoder::Art::Maus;
    s.x = m.dwMousePosition.X;
    s.y = m.dwMousePosition.Y;
    s.knoepfe = m.dwButtonState;
    s.mausArt = m.dwEventFlags;
    s.steuer = m.dwControlKeyState;
  } else if (r.EventType == WINDOW_BUFFER_SIZE_EVENT) {
    s.art = Satzdekoder::Art::Groesse;
  } else if (r.EventType == FOCUS_EVENT) {
    s.art = Satzdekoder::Art::Fokus;
  }
  return s;
}

// Liest, was in der Konsole wartet; true wenn etwas kam.
bool Lesen() {
  bool etwas = false;
  while (Eingabepolitik::Aufnahmebereit(politik)) {
    DWORD n = 0;
    if (!GetNumberOfConsoleInputEvents(Sitzung::Ein(), &n) || n == 0) break;
    INPUT_RECORD r[128];
    if (!ReadConsoleInputW(Sitzung::Ein(), r, n < 128 ? n : 128, &n) || n == 0) break;
    for (DWORD i = 0; i < n; ++i) {
      const Satzdekoder::Satz s = Umsetzen(r[i]);
      if (s.art == Satzdekoder::Art::Groesse) groesseGeaendert = true;
      Satzdekoder::Eingeben(dekoder, s, ereignisse);
    }
    etwas = true;
  }
  Eingabepolitik::Aufnehmen(politik, ereignisse);
  ereignisse.clear();
  Eingabepolitik::Einlegen(politik, JetztMs());
  return etwas;
}

void Behandeln() {
  if (Steuer::auflegen && Sitzung::Aktiv()) Aufgeben();
  if (!Sitzung::Aktiv()) return;
  if (InterlockedExchange(&Steuer::unterbrechung, 0)) {
    politik.wartend.push_back({0, false});
    ++politik.stand;
  }
  if (groesseGeaendert) {
    groesseGeaendert = false;
    Bild::Schirm();
  }
}

unsigned long long Frist(unsigned long long bisMs, unsigned long long jetzt) {
  unsigned long long frist = bisMs;
  auto frueher = [&frist](unsigned long long t) {
    if (t != 0 && (frist == 0 || t < frist)) frist = t;
  };
  frueher(Eingabepolitik::Frist(politik));
  if (tickGefragt) frueher(Eingabepolitik::NaechsterTick(jetzt));
  return frist;
}

// Das eine Warten: Eingabe und Weckereignis, höchstens bis zur Frist.
void Warten(unsigned long long bisMs) {
  Bild::Ausgeben();
  const unsigned long long jetzt = JetztMs();
  const unsigned long long frist = Frist(bisMs, jetzt);
  DWORD ms = INFINITE;
  if (frist != 0) ms = frist > jetzt ? DWORD(frist - jetzt > 60000 ? 60000 : frist - jetzt) : 0;
  HANDLE h[2] = {Steuer::WeckEreignis(), Sitzung::Ein()};
  const DWORD n = Eingabepolitik::Aufnahmebereit(politik) ? 2 : 1;
  const DWORD r = WaitForMultipleObjects(n, h, FALSE, ms);
  ++wecker;
  DWORD da = 0;
  const bool anlass = (r == WAIT_TIMEOUT && frist != 0) || r == WAIT_OBJECT_0 ||
                      (r == WAIT_OBJECT_0 + 1 && GetNumberOfConsoleInputEvents(Sitzung::Ein(), &da) && da > 0);
  if (!anlass) ++leerwecker;
}

}  // namespace

void Einrichten() {
  dekoder = Satzdekoder::Zustand{};
  Eingabepolitik::Zuruecksetzen(politik);
  // Die Konsole meldet Umschalttasten einzeln (linkes Shift genau, Scancode
  // 42): Alt+Enter und Alt-Klick bleiben Alt, nichts wird als Shift nachgebildet.
  politik.genau = true;
  politik.shiftBekannt = true;
  politik.mausDa = true;
  Hardware::Maus.vorhanden = true;
  leerlauf.leer = 0;
  tickGefragt = false;
}

void Abfrage() {
  Behandeln();
  if (!Sitzung::Aktiv()) return;
  if (Eingabepolitik::Ruhen(leerlauf)) {
    // Das Programm ist mit dem, was es hat, fertig: erst die nächste
    // Mausmeldung, die darauf wartet; nur wenn keine da ist, ruhen.
    if (!Eingabepolitik::Ruhepunkt(politik, JetztMs())) {
      if (!Bild::Ausgeben()) Warten(0);
      tickGefragt = false;
      Behandeln();
      if (!Sitzung::Aktiv()) return;
    }
  }
  const bool etwas = Lesen();
  const bool gemalt = !Eingabepolitik::TastenDa(politik) && Bild::Ausgeben();
  Eingabepolitik::Abgefragt(leerlauf, politik, etwas || gemalt);
}

void WartenBis(unsigned long long bisMs) {
  // Wer wartet, geht mit der Zeit voran: kein Tick weckt ihn vorher, und was
  // er danach sieht, ist die nächste Mausmeldung.
  leerlauf.leer = 0;
  tickGefragt = false;
  Eingabepolitik::Ruhepunkt(politik, JetztMs());
  Bild::Ausgeben();
  for (;;) {
    Behandeln();
    const unsigned long long jetzt = JetztMs();
    if (jetzt >= bisMs) return;
    if (!Sitzung::Aktiv()) {
      Sleep(DWORD(bisMs - jetzt));
      return;
    }
    Warten(bisMs);
    Lesen();
  }
}

bool GroesseAbwarten() {
  for (;;) {
    int s = 0, z = 0;
    if (!Sitzung::Groesse(s, z)) return false;
    if (Mindestgroesse::Reicht(s, z)) {
      Bild::Schirm();
      return true;
    }
    Bild::Hinweis(s, z);
    HANDLE h[2] = {Steuer::WeckEreignis(), Sitzung::Ein()};
    WaitForMultipleObjects(2, h, FALSE, INFINITE);
    if (Steuer::auflegen) Aufgeben();
    if (InterlockedExchange(&Steuer::unterbrechung, 0)) Aufgeben();
    DWORD n = 0;
    INPUT_RECORD r[64];
    while (GetNumberOfConsoleInputEvents(Sitzung::Ein(), &n) && n > 0 &&
           ReadConsoleInputW(Sitzung::Ein(), r, n < 64 ? n : 64, &n)) {
      for (DWORD i = 0; i < n; ++i) {
        const Satzdekoder::Satz satz = Umsetzen(r[i]);
        Satzdekoder::Eingeben(dekoder, satz, ereignisse);
      }
    }
    for (const Tastendekoder::Ereignis& e : ereignisse) {
      if (e.art == Tastendekoder::Art::Break) {
        ereignisse.clear();
        Aufgeben();
      }
      if (e.art == Tastendekoder::Art::Taste && e.taste == 27) {
        ereignisse.clear();
        return false;
      }
    }
    ereignisse.clear();
  }
}

void TickGefragt() { tickGefragt = true; }
uint8_t Umschaltstatus() { return Eingabepolitik::Umschaltstatus(politik, -1); }
unsigned long long Wecker() { return wecker; }
unsigned long long Leerwecker() { return leerwecker; }

}  // namespace Konsole::Eingabe

namespace PC {

using namespace Konsole;

bool TasteVorhanden() {
  Eingabe::Abfrage();
  return Hardware::PufferAnzahl() > 0;
}

uint16_t TasteHolen() {
  for (;;) {
    if (Hardware::PufferAnzahl() > 0) return Hardware::TasteNehmen();
    if (!Sitzung::Aktiv()) return 27;
    Eingabe::Abfrage();
  }
}

uint8_t Umschaltstatus() {
  Eingabe::Abfrage();
  return Eingabe::Umschaltstatus();
}

bool MausReset() {
  if (!Sitzung::Aktiv()) return false;
  Hardware::Maus.zaehler = -1;
  return true;
}

void MausLesen(uint16_t& x, uint16_t& y, uint16_t& knoepfe) {
  Eingabe::Abfrage();
  if (!Sitzung::Aktiv()) {
    x = y = knoepfe = 0;
    return;
  }
  x = uint16_t((Hardware::Maus.spalte - 1) * 8);
  y = uint16_t((Hardware::Maus.zeile - 1) * 8);
  knoepfe = Hardware::Maus.links ? 1 : 0;
}

void WartenMs(unsigned ms) { Eingabe::WartenBis(Monoton::JetztMs() + ms); }

uint32_t Ticks() {
  Eingabe::TickGefragt();
  return uint32_t(Monoton::JetztMs() * 182065ULL / 10000000ULL);
}

Datum Heute() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wDay, t.wMonth, t.wYear};
}

}  // namespace PC
