// Eingabedialog: eine Zeile mit Eingabeaufforderung, Abbruch und OK.
#include "../platform/pc.h"
#include "inout.h"
#include "intern.h"

namespace Inout {

namespace {
// Runs a modal one-line input dialog with the buttons Abbruch and OK. Eingabe sizes and draws the
// window, then loops: it places the cursor, polls keys and mouse until one gives a code, and
// applies that code to text and to the write position p, counted from 1. A text that fits is
// redrawn from p on by Rest; a longer one is shown through a sliding section by Ausschnitt, with
// anfang counting the characters hidden on the left. At the end blanks are trimmed, and a
// cancelled input gets its old text back.
void Rest(const KurzText& text, int p, bool blank) {
  MausAus();
  KurzText t = text.Kopie(p, 255);
  if (blank) t += ' ';
  Schreibe(t);
  MausAn();
}

// Rollendes Feld: der sichtbare Teil so, dass die Schreibstelle p in einer
// der sicht Zellen steht.
void Ausschnitt(const KurzText& text, int p, int sicht, int feld, int& anfang) {
  // Shifts just far enough: with sicht 30 and p 31, anfang becomes 1 and characters 2 to 31 are
  // shown. The cursor is then in the last cell.
  if (p - 1 < anfang) anfang = p - 1;
  if (p - 1 > anfang + sicht - 1) anfang = p - sicht;
  KurzText teil = text.Kopie(anfang + 1, sicht);
  while (teil.n < sicht) teil += ' ';
  MausAus();
  CursorSetzen(uint8_t(feld), 1);
  Schreibe(teil);
  MausAn();
}

// Breitester Dialog, dessen Schatten noch auf den Schirm passt.
constexpr int BreiteHoechst = 77;
}  // namespace

bool Eingabe(const KurzText& titel, const KurzText& prompt, uint8_t maxlen, KurzText& text) {
  const KurzText alt = text;
  int maxl = maxlen;
  // An existing text longer than maxlen raises the limit, so it is not cut by opening the dialog.
  if (text.n > maxl) maxl = text.n;
  // Ein zu langer Text (etwa ein tiefer Pfad) bekommt ein Feld, das auf den
  // Schirm passt, und rollt darin; sonst liefe das Fenster über den Rand.
  int sicht = maxl;
  if (prompt.n + 7 + sicht > BreiteHoechst) sicht = BreiteHoechst - 7 - prompt.n;
  if (sicht < 1) sicht = 1;
  const bool rollen = sicht < maxl;
  int anfang = 0;  // Zeichen vor dem sichtbaren Teil (nur beim Rollen)

  // Centres the window: at the greatest width of 77 it starts in column 2 and ends in 78, leaving
  // two columns for the shadow.
  const int b = prompt.n + 7 + sicht, x = (80 - b) / 2 + 1;
  Fenster f = FensterOeffnen(uint8_t(x), 11, uint8_t(b), 5, KurzText::Zeichen(' ') + titel + uint8_t(' '),
                             RahmenDoppelt, FarbeLeiste);
  FensterAktivieren(f);
  MausAus();
  Textfarbe = FarbeMarkiert;
  CursorSetzen(2, 3);
  Schreibe(" Abbruch "_t);
  CursorSetzen(uint8_t(b - 10), 3);
  Schreibe("   OK   "_t);
  Textfarbe = f->Farbe;
  CursorSetzen(1, 1);
  Schreibe(KurzText::Zeichen(' ') + prompt + uint8_t(' '));
  // The field begins one cell after the prompt, which leaves a coloured margin cell on its left.
  const int feld = CursorSpalte() + 1;
  Textfarbe = FarbeMarkiert;
  Schreibe(Leerzeichen(sicht + 2));
  int p = text.n + 1;
  CursorSetzen(uint8_t(feld), 1);
  if (rollen)
    Ausschnitt(text, p, sicht, feld, anfang);
  else
    Schreibe(text);

  bool einfuegen = true, ok = false;
  CursorForm(2);
  MausAn();

  for (;;) {
    CursorSetzen(uint8_t(feld + p - 1 - anfang), 1);
    int taste = -1;
    while (taste < 0) {
      if (TasteWartet()) taste = ZeichenLesen();
      // Buttons are tested in screen coordinates: inner column 2, row 3 is column x + 2, row 14. A
      // click becomes the matching key.
      if (KnopfGedrueckt(uint8_t(x + 2), 14, 9, 1)) taste = TasteEsc;
      if (KnopfGedrueckt(uint8_t(x + b - 10), 14, 8, 1)) taste = TasteEnter;
      uint8_t s = 0, z = 0;
      bool links = false;
      MausStatus(s, z, links);
      const int zelle = s - (x + feld);
      // Clicks up to the cell just after the text count, so the cursor can be put at its end.
      if (taste < 0 && links && z == 12 && zelle >= 0 && zelle <= sicht && anfang + zelle <= text.n) {
        p = anfang + zelle + 1;
        taste = 0x100;  // erledigt: nur die Schreibstelle ist gewandert
      }
    }

    if (taste == TasteEnter) {
      ok = true;
      break;
    }
    if (taste == TasteEsc) {
      text = alt;
      break;
    }
    if (taste >= 32 && taste <= 255) {
      // Overwriting is a deletion followed by the same insertion as in insert mode.
      if (!einfuegen) text.Loeschen(p, 1);
      KurzText neu = text;
      neu.Einfuegen(uint8_t(taste), p);
      // Inserting into a full text pushes its last character out.
      neu.Kuerzen(maxl);
      text = neu;
      if (!rollen) Rest(text, p, false);
      if (p < maxl) ++p;
    } else if (taste == TasteRueck) {
      if (p > 1) {
        text.Loeschen(p - 1, 1);
        --p;
        CursorSetzen(uint8_t(feld + p - 1 - anfang), 1);
        if (!rollen) Rest(text, p, true);
      }
    } else if (taste == 0) {
      uint8_t scan = ZeichenLesen();
      switch (scan) {
        case 0x4B:
          if (p > 1) --p;
          break;
        case 0x4D:
          if (p < text.n + 1) ++p;
          break;
        case 0x47:
          p = 1;
          break;
        case 0x4F:
          p = text.n + 1;
          break;
        case 0x53:
          text.Loeschen(p, 1);
          if (!rollen) Rest(text, p, true);
          break;
        case 0x52:
          einfuegen = !einfuegen;
          CursorForm(einfuegen ? 2 : 0);
          break;
        default:
          break;
      }
    }
    // Must follow every change, since the cursor position at the top of the loop depends on
    // anfang.
    if (rollen) Ausschnitt(text, p, sicht, feld, anfang);
  }

  while (text.n > 0 && text.An(1) == ' ') text.Loeschen(1, 1);
  while (text.n > 0 && text.An(text.n) == ' ') text.Kuerzen(text.n - 1);
  if (!ok) text = alt;
  FensterSchliessen(f);
  CursorForm(CursorStandard);
  return ok;
}

}  // namespace Inout
