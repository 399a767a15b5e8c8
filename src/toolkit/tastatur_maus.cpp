// Tastatur über den BIOS-Puffer, Umschaltstatus, Uhr und Maustreiber.
#include "../platform/pc.h"
#include "inout.h"
#include "intern.h"

namespace Inout {

bool MausVorhanden = false;

namespace {
// Zweite Hälfte einer erweiterten Taste (der Scancode), die noch abzuholen ist.
bool scanFolgt = false;
uint8_t scanCode = 0;
}  // namespace

void Intern::TastaturZuruecksetzen() { scanFolgt = false; }

// A pending scancode counts as a waiting key, otherwise the second half would stay behind until
// the next key press.
bool TasteWartet() { return scanFolgt || PC::TasteVorhanden(); }

uint8_t ZeichenLesen() {
  Intern::BreakPruefen();
  if (scanFolgt) {
    scanFolgt = false;
    return scanCode;
  }
  uint16_t wort = PC::TasteHolen();
  // Checked again because Ctrl+Break may be reported while TasteHolen is running.
  Intern::BreakPruefen();
  uint8_t zeichen = uint8_t(wort & 0xFF);
  // The low byte is the character and the high byte the scancode. The left arrow, 0x4B00, gives 0
  // now and 0x4B on the next call.
  if (zeichen == 0) {
    scanFolgt = true;
    scanCode = uint8_t(wort >> 8);
  }
  return zeichen;
}

// Returns 0 without a key, 0x0041 for 'A' and 0x4B00 for the left arrow. The second read takes the
// stored scancode, not a new key.
uint16_t TasteLesen() {
  if (!TasteWartet()) return 0;
  uint8_t c = ZeichenLesen();
  if (c != 0) return c;
  return uint16_t(ZeichenLesen()) << 8;
}

void Warten(uint16_t ms) { PC::WartenMs(ms); }

bool AltGedrueckt() { return (PC::Umschaltstatus() & PC::AltBit) != 0; }
bool ShiftLinksGedrueckt() { return (PC::Umschaltstatus() & PC::ShiftLinksBit) != 0; }

void MausInitialisieren() { MausVorhanden = PC::MausReset(); }

void MausAn() {
  if (MausVorhanden) PC::MausZeigen();
}

void MausAus() {
  if (MausVorhanden) PC::MausVerbergen();
}

void MausStatus(uint8_t& spalte, uint8_t& zeile, bool& links) {
  links = false;
  // Without a mouse spalte and zeile are left untouched, so callers initialise them.
  if (!MausVorhanden) return;
  uint16_t x = 0, y = 0, knoepfe = 0;
  PC::MausLesen(x, y, knoepfe);
  // The driver reports eight units per cell, counted from 0: x = 632 is column 80 and y = 192 is
  // row 25.
  spalte = uint8_t(x / 8 + 1);
  zeile = uint8_t(y / 8 + 1);
  links = (knoepfe & 1) != 0;
}

bool MausGedrueckt() {
  uint8_t s = 0, z = 0;
  bool links = false;
  MausStatus(s, z, links);
  return links;
}

}  // namespace Inout
