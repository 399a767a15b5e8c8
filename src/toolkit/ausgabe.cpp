// Der Ausgabebereich: Rechteck, Cursor, Textfarbe, Textausgabe mit Umbruch
// und Rollen, Zeilen einfügen und löschen.
#include "../platform/pc.h"
#include "inout.h"
#include "intern.h"

namespace Inout {

// Keeps a rectangular output area with its own cursor and writes characters and attributes
// straight into the screen cells. cx and cy count from 1 inside the area, while bx1 to by2 are
// screen coordinates. The public functions first make sure, directly or through Schreibe, that
// Bereitstellen has set up this state. Text then passes one break check and goes character by
// character through ZeichenAusgeben, which handles control codes, wrapping and scrolling; the
// hardware cursor follows once at the end.
uint8_t Textfarbe = 0x07;

namespace {
bool gestartet = false;
int bx1 = 1, by1 = 1, bx2 = PC::Spalten, by2 = PC::Zeilen;  // Bildschirmkoordinaten
int cx = 1, cy = 1;                                          // relativ zum Bereich

int Breite() { return bx2 - bx1 + 1; }
int Hoehe() { return by2 - by1 + 1; }

// Blank cells take the current Textfarbe, so the colour must be set before clearing or scrolling.
void ZeileLeeren(int y) {
  for (int x = bx1; x <= bx2; ++x) {
    PC::ZeichenAn(x, y) = ' ';
    PC::AttributAn(x, y) = Textfarbe;
  }
}

void ZeileKopieren(int von, int nach) {
  for (int x = bx1; x <= bx2; ++x) {
    PC::ZeichenAn(x, nach) = PC::ZeichenAn(x, von);
    PC::AttributAn(x, nach) = PC::AttributAn(x, von);
  }
}

// Copies from top to bottom, so each line is read before it is overwritten.
void Hochrollen() {
  for (int y = by1; y < by2; ++y) ZeileKopieren(y + 1, y);
  ZeileLeeren(by2);
}

void NaechsteZeile() {
  if (cy < Hoehe()) {
    ++cy;
  } else {
    Hochrollen();
  }
}
}  // namespace

namespace Intern {

// Takes over the cursor and colour found on the screen. Without neu a repeated call does nothing,
// so every entry point can call it.
void Bereitstellen(bool neu) {
  if (gestartet && !neu) return;
  gestartet = true;
  bx1 = 1;
  by1 = 1;
  bx2 = PC::Spalten;
  by2 = PC::Zeilen;
  int x = PC::CursorX(), y = PC::CursorY();
  if (x < 1 || x > PC::Spalten) x = 1;
  if (y < 1 || y > PC::Zeilen) y = 1;
  cx = x;
  cy = y;
  // The mask drops the top attribute bit: 0x87 becomes 0x07.
  Textfarbe = PC::AttributAn(x, y) & 0x7F;
}

void HardwareCursorNachfuehren() { PC::CursorPosition(bx1 + cx - 1, by1 + cy - 1); }

void ZeichenAusgeben(uint8_t c) {
  switch (c) {
    case 7:
      PC::Piepen();
      break;
    case 8:
      if (cx > 1) --cx;
      break;
    // A line feed keeps the column; a new line at the left edge needs 13 as well.
    case 10:
      NaechsteZeile();
      break;
    case 13:
      cx = 1;
      break;
    default:
      PC::ZeichenAn(bx1 + cx - 1, by1 + cy - 1) = c;
      PC::AttributAn(bx1 + cx - 1, by1 + cy - 1) = Textfarbe;
      // Wraps as soon as the last column is filled, so writing the bottom right cell scrolls the
      // area.
      if (++cx > Breite()) {
        cx = 1;
        NaechsteZeile();
      }
  }
}

void BreakPruefen() {
  if (!PC::BreakGedrueckt) return;
  Bereitstellen();
  PC::BreakGedrueckt = false;
  PC::TastaturpufferLeeren();
  // ZeichenAusgeben makes no break check itself, so this output cannot lead back here.
  for (uint8_t c : {uint8_t('^'), uint8_t('C'), uint8_t(13), uint8_t(10)}) ZeichenAusgeben(c);
  HardwareCursorNachfuehren();
  // Ungesicherte Änderungen gehen nicht verloren: erst die Rettungsdatei.
  PC::Notsicherung();
  PC::Beenden(255, "^C\r\n"_t);
}

void ArbeitsflaecheSetzen() { AusgabebereichSetzen(1, ArbeitOben, PC::Spalten, ArbeitUnten); }

bool AufSchirm(int x, int y) { return x >= 1 && x <= PC::Spalten && y >= 1 && y <= PC::Zeilen; }

}  // namespace Intern

void AusgabebereichSetzen(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
  Intern::Bereitstellen();
  // An invalid rectangle is ignored as a whole: the old area and cursor stay.
  if (x1 < 1 || x1 > x2 || x2 > PC::Spalten || y1 < 1 || y1 > y2 || y2 > PC::Zeilen) return;
  bx1 = x1;
  by1 = y1;
  bx2 = x2;
  by2 = y2;
  cx = 1;
  cy = 1;
  Intern::HardwareCursorNachfuehren();
}

Bereich AktBereich() {
  Intern::Bereitstellen();
  return {uint8_t(bx1), uint8_t(by1), uint8_t(bx2), uint8_t(by2)};
}

void AusgabebereichLoeschen() {
  Intern::Bereitstellen();
  for (int y = by1; y <= by2; ++y) ZeileLeeren(y);
  cx = 1;
  cy = 1;
  Intern::HardwareCursorNachfuehren();
}

void ZeileEinfuegen() {
  Intern::Bereitstellen();
  int zeile = by1 + cy - 1;
  // Runs from bottom to top; the other way round, the cursor line would be copied into all lines
  // below.
  for (int y = by2; y > zeile; --y) ZeileKopieren(y - 1, y);
  ZeileLeeren(zeile);
}

void ZeileLoeschen() {
  Intern::Bereitstellen();
  for (int y = by1 + cy - 1; y < by2; ++y) ZeileKopieren(y + 1, y);
  ZeileLeeren(by2);
}

void CursorSetzen(uint8_t x, uint8_t y) {
  Intern::Bereitstellen();
  if (x < 1 || x > Breite() || y < 1 || y > Hoehe()) return;
  cx = x;
  cy = y;
  Intern::HardwareCursorNachfuehren();
}

uint8_t CursorSpalte() {
  Intern::Bereitstellen();
  return uint8_t(cx);
}

uint8_t CursorZeile() {
  Intern::Bereitstellen();
  return uint8_t(cy);
}

void Schreibe(const KurzText& text) {
  Intern::Bereitstellen();
  Intern::BreakPruefen();
  for (int i = 0; i < text.n; ++i) Intern::ZeichenAusgeben(text.z[i]);
  Intern::HardwareCursorNachfuehren();
}

void SchreibeZeichen(uint8_t c) {
  Intern::Bereitstellen();
  Intern::BreakPruefen();
  Intern::ZeichenAusgeben(c);
  Intern::HardwareCursorNachfuehren();
}

void SchreibeZeile(const KurzText& text) {
  Schreibe(text);
  Intern::ZeichenAusgeben(13);
  Intern::ZeichenAusgeben(10);
  Intern::HardwareCursorNachfuehren();
}

}  // namespace Inout
