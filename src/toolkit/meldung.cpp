// Knöpfe mit Druckanzeige, Meldungsfenster und Wartefenster.
#include "../platform/pc.h"
#include "inout.h"
#include "intern.h"

namespace Inout {

namespace {
// At most one wait window exists. Null means none is open, which WarteFensterZu relies on when it
// is called without a preceding WarteFensterAuf.
Fenster warteFenster = nullptr;

// The zone is half open: x = 10 with breite = 4 covers columns 10 to 13. The sums are computed as
// int, so a zone near 255 does not wrap around.
bool Drin(uint8_t s, uint8_t z, uint8_t x, uint8_t y, uint8_t breite, uint8_t hoehe) {
  return s >= x && s < x + breite && z >= y && z < y + hoehe;
}

// One blank on each side makes a button n + 2 cells wide. MeldungsFenster passes the same width to
// KnopfGedrueckt, so the painted button and its click zone must change together.
KurzText Knopf(const KurzText& text) { return KurzText::Zeichen(' ') + text + uint8_t(' '); }
}  // namespace

void Intern::MeldungZuruecksetzen() { warteFenster = nullptr; }

bool KnopfGedrueckt(uint8_t x, uint8_t y, uint8_t breite, uint8_t hoehe) {
  uint8_t s = 0, z = 0;
  bool links = false;
  MausStatus(s, z, links);
  if (!links || !Drin(s, z, x, y, breite, hoehe)) return false;
  RechteckFaerben(x, y, breite, hoehe, FarbeArbeit);
  // Stay here while the button is held inside the zone. Releasing inside leaves s and z in the
  // zone and counts as a press; dragging out ends the loop with a position outside and returns
  // false.
  do {
    MausStatus(s, z, links);
  } while (links && Drin(s, z, x, y, breite, hoehe));
  RechteckFaerben(x, y, breite, hoehe, FarbeMarkiert);
  return Drin(s, z, x, y, breite, hoehe);
}

bool MeldungsFenster(const MeldungsZeilen& zeilen, const KurzText& links, const KurzText& rechts) {
  CursorForm(3);
  int n = 0, m = 0;
  // The first empty line ends the message, so text after a gap is not shown.
  while (n < int(zeilen.size()) && !zeilen[n].Leer()) {
    if (zeilen[n].n > m) m = zeilen[n].n;
    ++n;
  }
  // Two lines with at most 20 characters give b = 24, x = 26, h = 6 and y = 10. Of the four inner
  // rows the text takes the first two, and the buttons go into the last one, h - 2.
  const int b = m + 4, x = 38 - b / 2, h = n + 4, y = 13 - h / 2;
  Fenster f = FensterOeffnen(uint8_t(x), uint8_t(y), uint8_t(b), uint8_t(h), KurzText(), RahmenDoppelt, FarbeLeiste);
  FensterAktivieren(f);
  MausAus();
  for (int i = 0; i < n; ++i) SchreibeZeile(KurzText::Zeichen(' ') + zeilen[i]);
  Textfarbe = FarbeMarkiert;
  if (!links.Leer()) {
    CursorSetzen(2, uint8_t(h - 2));
    Schreibe(Knopf(links));
  }
  if (!rechts.Leer()) {
    CursorSetzen(uint8_t(b - rechts.n - 4), uint8_t(h - 2));
    Schreibe(Knopf(rechts));
  }
  Textfarbe = f->Farbe;
  MausAn();

  uint8_t taste = 0;
  do {
    // 0xFF stands for "nothing happened in this round" and keeps the loop running.
    taste = 0xFF;
    if (TasteWartet()) {
      taste = ZeichenLesen();
      // Zweite Hälfte einer erweiterten Taste gleich mit abholen: ein
      // Scancode darf nicht als Enter oder Esc gelten.
      if (taste == 0) {
        ZeichenLesen();
        taste = 0xFF;
      }
    }
    // Auch ohne Beschriftung bleibt die Zone (zwei Zellen) ein Knopf.
    if (KnopfGedrueckt(uint8_t(x + 2), uint8_t(y + h - 2), uint8_t(links.n + 2), 1)) taste = TasteEsc;
    // This is the screen position of the right button: x plus the inner column used for writing
    // it. With x = 26, b = 24 and a label of two characters it covers columns 44 to 47. The mouse
    // is checked after the keyboard, so a click overrides a key from the same round.
    if (KnopfGedrueckt(uint8_t(x + b - rechts.n - 4), uint8_t(y + h - 2), uint8_t(rechts.n + 2), 1))
      taste = TasteEnter;
  } while (taste != TasteEnter && taste != TasteEsc);

  FensterSchliessen(f);
  CursorForm(CursorStandard);
  return taste == TasteEnter;
}

bool Meldung(const KurzText& text, const KurzText& links, const KurzText& rechts) {
  MeldungsZeilen zeilen{};
  zeilen[0] = text;
  return MeldungsFenster(zeilen, links, rechts);
}

void WarteFensterAuf(uint8_t breite) {
  // Close the old window before its handle is overwritten, otherwise it could no longer be closed.
  if (warteFenster != nullptr) FensterSchliessen(warteFenster);
  CursorForm(3);
  warteFenster = FensterOeffnen(uint8_t(38 - breite / 2), 11, breite, 3, KurzText(), RahmenDoppelt, FarbeLeiste);
  FensterAktivieren(warteFenster);
}

void WarteFensterZu() {
  if (warteFenster != nullptr) FensterSchliessen(warteFenster);
  warteFenster = nullptr;
  CursorForm(CursorStandard);
}

}  // namespace Inout
