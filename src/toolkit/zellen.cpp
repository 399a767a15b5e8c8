// Zellen direkt: Markierungstext, Rechteck färben, einzelne Zelle, Blanks,
// Cursorform.
#include "../platform/pc.h"
#include "inout.h"
#include "intern.h"

namespace Inout {

// '^' switches FarbeMarkiert on and off and is not printed: "^D^atei" highlights only the D. An
// unpaired '^' colours the rest of the text, but Textfarbe is restored at the end.
void SchreibeXY(uint8_t x, uint8_t y, const KurzText& text) {
  Intern::Bereitstellen();
  uint8_t gemerkt = Textfarbe;
  bool markiert = false;
  CursorSetzen(x, y);
  MausAus();
  // ZeichenAusgeben neither checks for a break nor moves the hardware cursor, so both are done
  // once around the loop.
  Intern::BreakPruefen();
  for (int i = 0; i < text.n; ++i) {
    uint8_t c = text.z[i];
    if (c == '^') {
      markiert = !markiert;
      Textfarbe = markiert ? FarbeMarkiert : gemerkt;
    } else {
      Intern::ZeichenAusgeben(c);
    }
  }
  Intern::HardwareCursorNachfuehren();
  Textfarbe = gemerkt;
  MausAn();
}

// Zero or negative n gives an empty text; larger values are cut to KurzText::Max.
KurzText Leerzeichen(int n) {
  KurzText t;
  if (n > KurzText::Max) n = KurzText::Max;
  for (int i = 0; i < n; ++i) t += ' ';
  return t;
}

void RechteckFaerben(uint8_t x, uint8_t y, uint8_t breite, uint8_t hoehe, uint8_t farbe) {
  MausAus();
  // int counters keep x + breite from wrapping at 255. Cells off the screen are skipped, so a
  // rectangle may stick out over the edge.
  for (int sx = x; sx < x + breite; ++sx)
    for (int sy = y; sy < y + hoehe; ++sy)
      if (Intern::AufSchirm(sx, sy)) PC::AttributAn(sx, sy) = farbe;
  MausAn();
}

// A negative zeichen or farbe leaves that half of the cell as it is, so -1 as zeichen changes only
// the colour.
void ZelleSetzen(uint8_t x, uint8_t y, int zeichen, int farbe) {
  if (!Intern::AufSchirm(x, y)) return;
  if (zeichen >= 0) PC::ZeichenAn(x, y) = uint8_t(zeichen);
  if (farbe >= 0) PC::AttributAn(x, y) = uint8_t(farbe);
}

void CursorForm(uint8_t typ) {
  static constexpr uint8_t Form[4][2] = {{0, 7}, {3, 7}, {6, 7}, {0x10, 0}};
  // Keeps the index inside the table; an unknown typ leaves the cursor shape unchanged.
  if (typ > 3) return;
  PC::CursorScanzeilen(Form[typ][0], Form[typ][1]);
}

}  // namespace Inout
