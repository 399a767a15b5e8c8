// Der treiberunabhängige Teil der PC-Dienste: Bildspeicher, Cursor,
// Tastaturpuffer, Mauszähler, Heap-Budget.
#include "pc.h"

#ifndef _WIN32
#include <poll.h>
#endif

#include <cstdlib>
#include <cstring>

#include "hardware.h"

namespace {
int cursorX = 1, cursorY = 1;
uint8_t cursorStart = 6, cursorEnde = 7;
long heapBudget = PC::HeapBudgetStandard;
long heapBelegt = 0;
}  // namespace

namespace PC {

uint8_t Bildspeicher[Spalten * Zeilen * 2];
volatile bool BreakGedrueckt = false;

void CursorPosition(int x, int y) {
  // A position outside 80x25 is dropped whole, so the cursor keeps its last valid place.
  if (x < 1 || x > Spalten || y < 1 || y > Zeilen) return;
  cursorX = x;
  cursorY = y;
}
void CursorScanzeilen(uint8_t start, uint8_t ende) {
  cursorStart = start;
  cursorEnde = ende;
}
int CursorX() { return cursorX; }
int CursorY() { return cursorY; }
uint8_t CursorStart() { return cursorStart; }
uint8_t CursorEnde() { return cursorEnde; }

void TastaturpufferLeeren() {
  while (Hardware::PufferAnzahl() > 0) Hardware::TasteNehmen();
}

void MausZeigen() {
  // Showing stops at 0, so surplus calls do not add up, whereas hiding nests: two hides from 0
  // give -2, and only the second show makes the pointer visible again.
  if (Hardware::Maus.vorhanden && Hardware::Maus.zaehler < 0) ++Hardware::Maus.zaehler;
}
void MausVerbergen() {
  if (Hardware::Maus.vorhanden) --Hardware::Maus.zaehler;
}
int MausZaehler() { return Hardware::Maus.zaehler; }

void* HeapHolen(size_t groesse) {
  // Null means the budget is used up or malloc failed; with 655000 of 655360 bytes taken, 360
  // still fit and 361 do not.
  if (long(groesse) > heapBudget - heapBelegt) return nullptr;
  // malloc(0) may return null, which callers would take for exhausted memory; the one byte
  // requested instead is not counted.
  void* p = std::malloc(groesse == 0 ? 1 : groesse);
  if (p != nullptr) heapBelegt += long(groesse);
  return p;
}
// groesse must equal the size given to HeapHolen, because the block does not record it and
// HeapFrei would drift.
void HeapFreigeben(void* p, size_t groesse) {
  if (p == nullptr) return;
  std::free(p);
  heapBelegt -= long(groesse);
}
long HeapFrei() { return heapBudget - heapBelegt; }
void HeapBudgetSetzen(long budget) { heapBudget = budget; }

namespace {
void (*darstellerEintrag)() = nullptr;
}
void DarstellerSetzen(void (*darsteller)()) { darstellerEintrag = darsteller; }
void Darstellen() {
  if (darstellerEintrag) darstellerEintrag();
}

namespace {
void (*rettungEintrag)() = nullptr;
}
void NotsicherungSetzen(void (*rettung)()) { rettungEintrag = rettung; }
void Notsicherung() {
  if (rettungEintrag) rettungEintrag();
}

#ifndef _WIN32
namespace {
short (*warterEintrag)(int, short, int) = nullptr;
}
void GeraetWarterSetzen(short (*warter)(int fd, short ereignisse, int ms)) { warterEintrag = warter; }
short GeraetAbwarten(int fd, short ereignisse, int ms) {
  // A registered driver replaces the poll entirely; without one, a timeout and a poll error both
  // give 0.
  if (warterEintrag) return warterEintrag(fd, ereignisse, ms);
  pollfd p{fd, ereignisse, 0};
  return poll(&p, 1, ms) > 0 ? p.revents : 0;
}
#endif

}  // namespace PC

namespace Hardware {

uint8_t Umschalt = 0;
MausZustand Maus = {true, 1, 1, false, -1};

namespace {
uint16_t puffer[PufferPlaetze];
int kopf = 0, anzahl = 0;
// Counts words actually taken, including those discarded by TastaturpufferLeeren, and runs on
// across Zuruecksetzen.
unsigned long long entnommen = 0;
}  // namespace

int PufferAnzahl() { return anzahl; }

bool TasteEinlegen(uint16_t wort) {
  if (anzahl == PufferPlaetze) return false;
  // The ring wraps: with kopf on the last slot and anzahl 1, the new word lands in slot 0.
  puffer[(kopf + anzahl) % PufferPlaetze] = wort;
  ++anzahl;
  return true;
}

uint16_t TasteNehmen() {
  // 0 stands for an empty buffer and leaves the count of taken keys unchanged.
  if (anzahl == 0) return 0;
  uint16_t w = puffer[kopf];
  kopf = (kopf + 1) % PufferPlaetze;
  --anzahl;
  ++entnommen;
  return w;
}

unsigned long long TastenEntnommen() { return entnommen; }

// Registered callbacks for display, rescue and device waiting survive the reset.
void Zuruecksetzen() {
  std::memset(PC::Bildspeicher, 0, sizeof PC::Bildspeicher);
  PC::BreakGedrueckt = false;
  cursorX = 1;
  cursorY = 1;
  cursorStart = 6;
  cursorEnde = 7;
  heapBudget = PC::HeapBudgetStandard;
  heapBelegt = 0;
  Umschalt = 0;
  Maus = {true, 1, 1, false, -1};
  kopf = 0;
  anzahl = 0;
}

}  // namespace Hardware
