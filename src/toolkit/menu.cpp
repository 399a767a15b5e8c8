// Menüleiste in Zeile 1 und der Klappmenü-Dialog.
#include "../platform/pc.h"
#include "inout.h"
#include "intern.h"

namespace Inout {

// Index [m][0] is the title of menu m and [m][1] to [m][9] are its items. Both indices count from
// 1, so MenuAufklappen can return a choice as two decimal digits.
Text<80> MenuText[10][10];
MenuLageEintrag MenuLage[10];
uint8_t MenuAnzahl = 0;
uint8_t MenuAktuell = 1;

namespace {

// Titel, die in der Leiste stehen (auch das Banner ohne Punkte).
uint8_t titelAnzahl = 0;

// Lies outside 1..9, so Balken and Trenner ignore it without a separate test.
constexpr uint8_t KeinPunkt = 255;
constexpr uint8_t Auswahlmarke = 17;

// An counts characters from 1, so a separator is an item whose second character is '-'. The range
// check keeps KeinPunkt from being used as an index.
bool Trenner(uint8_t m, uint8_t k) { return k >= 1 && k <= 9 && MenuText[m][k].An(2) == '-'; }

// Treffer im offenen Kasten an einer Mausposition: 255 außerhalb, 0 auf der
// oberen Rahmenlinie oder einem Trenner, sonst der Punkt.
uint8_t PunktAn(uint8_t spalte, uint8_t zeile) {
  // Columns cover the inside of the box without its side borders. Row 2 is the top border and
  // gives 0, row 3 is item 1. With four items, row 6 is the last hit and the bottom border in row
  // 7 already counts as outside.
  const MenuLageEintrag& p = MenuLage[MenuAktuell];
  uint8_t k = KeinPunkt;
  if (spalte >= p.PunktSpalte && spalte <= p.PunktSpalte + p.Breiteste + 1 && zeile >= 2 &&
      zeile <= p.PunktAnzahl + 2)
    k = uint8_t(zeile - 2);
  if (Trenner(MenuAktuell, k)) k = 0;
  return k;
}

void Balken(const MenuLageEintrag& p, uint8_t punkt, uint8_t farbe) {
  if (punkt >= 1 && punkt <= p.PunktAnzahl)
    RechteckFaerben(p.PunktSpalte, uint8_t(punkt + 2), uint8_t(p.Breiteste + 2), 1, farbe);
}

// Colours one extra cell on each side: a title of length 5 at column 3 gives columns 2 to 8, the
// same range in which TitelTrefferBei accepts a click.
void TitelFaerben(const MenuLageEintrag& p, uint8_t farbe) {
  RechteckFaerben(uint8_t(p.TitelSpalte - 1), 1, uint8_t(p.TitelLaenge + 2), 1, farbe);
}

// Treats the items of a menu as a group in which one is marked. It acts only if the chosen item
// ends in Auswahlmarke or 255, so ordinary menus stay unchanged. The new mark is kept in MenuText
// and appears the next time the box is opened.
void AuswahlMarkieren(uint8_t m, uint8_t punkt, uint8_t anzahl) {
  Text<80>& t = MenuText[m][punkt];
  int l = t.n;
  if (l == 0 || (t.An(l) != Auswahlmarke && t.An(l) != 255)) return;
  // Position l is cleared in every item long enough to have it, so in such a menu that column must
  // be reserved for the mark. The chosen item is cleared too, which is why its mark is set
  // afterwards.
  for (int k = 1; k <= anzahl; ++k)
    if (MenuText[m][k].n >= l) MenuText[m][k][l - 1] = 255;
  t[l - 1] = Auswahlmarke;
}

}  // namespace

void Intern::MenuZuruecksetzen() {
  for (auto& p : MenuLage) p = {};
  MenuAnzahl = 0;
  MenuAktuell = 1;
  titelAnzahl = 0;
}

void MenuAufbauen() {
  if (MenuText[1][1].Leer()) FatalerFehler("Es muss mindestens ein Menu-Eintrag mit Item sein!"_t);
  // Counting stops at the first empty title, so menus must be filled without gaps.
  MenuAnzahl = 0;
  while (MenuAnzahl < 9 && !MenuText[MenuAnzahl + 1][0].Leer()) ++MenuAnzahl;
  int spalte = 3;
  for (int m = 1; m <= MenuAnzahl; ++m) {
    // Titles are three cells apart: length 5 at column 3 puts the next one at column 11. The cap
    // at 255 prevents a wrap to a small column, and MenuLeisteZeichnen stops at the first title
    // beyond the screen edge.
    MenuLage[m].TitelSpalte = uint8_t(spalte > 255 ? 255 : spalte);
    MenuLage[m].TitelLaenge = MenuText[m][0].n;
    MenuLage[m].PunktSpalte = MenuLage[m].TitelSpalte;
    spalte += MenuText[m][0].n + 3;
  }
  titelAnzahl = MenuAnzahl;
  // If the last title has no items it is drawn through titelAnzahl, but it can be neither clicked
  // nor reached with the arrow keys, because those use MenuAnzahl.
  if (MenuAnzahl > 0 && MenuText[MenuAnzahl][1].Leer()) --MenuAnzahl;
  for (int m = 1; m <= MenuAnzahl; ++m) {
    MenuLageEintrag& p = MenuLage[m];
    p.Gemerkt = 1;
    p.PunktAnzahl = 0;
    p.Breiteste = 0;
    while (p.PunktAnzahl < 9 && !MenuText[m][p.PunktAnzahl + 1].Leer()) {
      ++p.PunktAnzahl;
      if (MenuText[m][p.PunktAnzahl].n > p.Breiteste) p.Breiteste = MenuText[m][p.PunktAnzahl].n;
    }
  }
  MenuAktuell = 1;
  BildschirmPruefen();
  // The mouse must be detected before drawing, since MausAus and MausAn do nothing while
  // MausVorhanden is false.
  MausInitialisieren();
  MenuLeisteZeichnen();
  MausAn();
}

void MenuLeisteZeichnen() {
  MausAus();
  Textfarbe = FarbeLeiste;
  AusgabebereichSetzen(1, 1, PC::Spalten, 1);
  AusgabebereichLoeschen();
  CursorForm(3);
  for (int m = 1; m <= titelAnzahl; ++m) {
    if (MenuLage[m].TitelSpalte > PC::Spalten) break;
    CursorSetzen(MenuLage[m].TitelSpalte, 1);
    Schreibe(MenuText[m][0]);
  }
  Intern::ArbeitsflaecheSetzen();
  Textfarbe = FarbeArbeit;
  AusgabebereichLoeschen();
  CursorForm(CursorStandard);
  MausAn();
}

void MenuZeileSchreiben(uint8_t x, const KurzText& text) {
  // Cursor positions are relative to the output area. The position is therefore read before
  // switching to row 1 and restored only after the work area is active again; the caller must be
  // writing in the work area. Textfarbe is FarbeArbeit afterwards, whatever it was before.
  uint8_t spalte = CursorSpalte(), zeile = CursorZeile();
  Textfarbe = FarbeLeiste;
  MausAus();
  CursorForm(3);
  AusgabebereichSetzen(1, 1, PC::Spalten, 1);
  CursorSetzen(x, 1);
  Schreibe(text);
  Intern::ArbeitsflaecheSetzen();
  Textfarbe = FarbeArbeit;
  CursorSetzen(spalte, zeile);
  CursorForm(CursorStandard);
  MausAn();
}

namespace {
// Wie MenuTitelTreffer, gibt aber die gelesene Position mit heraus.
bool TitelTrefferBei(uint8_t& m, uint8_t& spalte, uint8_t& zeile) {
  // Returns whether the left button is down, even when no title is hit; m is 0 then. Position and
  // button come from one reading, so the caller can test the same point against the box without
  // the pointer having moved on.
  bool links = false;
  MausStatus(spalte, zeile, links);
  m = 0;
  if (links && zeile == 1)
    for (uint8_t i = 1; i <= MenuAnzahl; ++i)
      if (spalte + 1 >= MenuLage[i].TitelSpalte && spalte <= MenuLage[i].TitelSpalte + MenuLage[i].TitelLaenge) {
        m = i;
        break;
      }
  return links;
}
}  // namespace

bool MenuTitelTreffer(uint8_t& m) {
  uint8_t spalte = 0, zeile = 0;
  return TitelTrefferBei(m, spalte, zeile);
}

// While the button is down, k is overwritten, with KeinPunkt outside the box. After release k
// keeps its old value. MenuAufklappen uses this to tell a release over the box from dragging out
// of it.
bool MenuPunktTreffer(uint8_t& k) {
  uint8_t spalte = 0, zeile = 0;
  bool links = false;
  MausStatus(spalte, zeile, links);
  if (!links) return false;
  k = PunktAn(spalte, zeile);
  return k != KeinPunkt;
}

uint8_t MenuWahl() {
  uint8_t ergebnis = 0;
  if (AltGedrueckt()) ergebnis = MenuAufklappen();
  uint8_t m = 0;
  // MenuTitelTreffer is also true for a click elsewhere, hence the extra test of m.
  if (MenuTitelTreffer(m) && m > 0) {
    MenuAktuell = m;
    ergebnis = MenuAufklappen();
  }
  return ergebnis;
}

// Opens the current menu and stays until an item is chosen or the menu is cancelled. Each pass of
// the outer loop shows one box; changing to a neighbouring menu closes it and starts the next
// pass.
uint8_t MenuAufklappen() {
  if (MenuAnzahl == 0) return 0;  // ohne Titel 1 gibt es kein Menü zu öffnen
  constexpr int KeineTaste = -1;
  bool gewaehlt = false, abbruch = false;
  uint8_t punkt = 1;
  CursorForm(3);
  while (!gewaehlt && !abbruch) {
    bool wechsel = false;
    const uint8_t menu = MenuAktuell;
    // menu and p stay fixed for this pass. MenuAktuell may already name the next menu when the old
    // title is recoloured and the old box is closed.
    const MenuLageEintrag p = MenuLage[menu];
    TitelFaerben(p, FarbeMarkiert);
    Fenster f = FensterOeffnen(uint8_t(p.PunktSpalte - 1), 2, uint8_t(p.Breiteste + 4), uint8_t(p.PunktAnzahl + 2),
                               KurzText(), RahmenEinfach, FarbeLeiste);
    FensterAktivieren(f);
    MausAus();
    for (int k = 1; k <= p.PunktAnzahl; ++k) {
      KurzText zeile = KurzText::Zeichen(' ') + MenuText[menu][k];
      // The box has exactly as many inner rows as items, so the last one is written without a line
      // break.
      if (k < p.PunktAnzahl) SchreibeZeile(zeile);
      else Schreibe(zeile);
    }
    MausAn();
    punkt = p.Gemerkt;

    while (!wechsel && !gewaehlt && !abbruch) {
      Balken(p, punkt, FarbeMarkiert);
      int taste = KeineTaste;
      for (;;) {
        taste = KeineTaste;
        if (TasteWartet()) taste = ZeichenLesen();
        uint8_t m = 0, spalte = 0, zeile = 0;
        if (TitelTrefferBei(m, spalte, zeile)) {
          if (m > 0) {
            wechsel = (m != MenuAktuell);
            MenuAktuell = m;
          } else {
            // Dem Zeiger im Kasten folgen, solange die Taste unten ist; der
            // erste Treffer gilt dort, wo der Druck gesehen wurde.
            uint8_t k = PunktAn(spalte, zeile);
            // Ends in one of two ways: on release k keeps its last hit and the marked item is
            // taken as if by Enter, or the pointer leaves the box and k becomes KeinPunkt. Over a
            // separator or the top border k is 0 and the bar stays on the previous item.
            while (k != KeinPunkt) {
              if (k > 0 && k != punkt) {
                Balken(p, punkt, FarbeLeiste);
                punkt = k;
                Balken(p, punkt, FarbeMarkiert);
              }
              if (!MenuPunktTreffer(k)) break;
            }
            if (k == KeinPunkt) {
              // Leaving the box only prepares the cancel. While the button stays down the loop
              // goes on, and moving back into the box withdraws it.
              abbruch = true;
              Balken(p, punkt, FarbeLeiste);
              punkt = KeinPunkt;
            } else {
              abbruch = false;
              taste = TasteEnter;
            }
          }
        }
        // A cancel by mouse waits for the release, so that the held button is not taken as a new
        // click after the menu closes.
        if (wechsel || (abbruch && !MausGedrueckt()) || taste == TasteEnter || taste == TasteEsc || taste == 0)
          break;
      }

      if (taste == TasteEnter) {
        if (punkt == KeinPunkt) {
          abbruch = true;  // Enter ohne markierten Punkt bricht ab
        } else {
          AuswahlMarkieren(menu, punkt, p.PunktAnzahl);
          gewaehlt = true;
        }
      } else if (taste == TasteEsc) {
        abbruch = true;
      } else if (taste == 0) {
        // Scancodes 0x4B and 0x4D are the left and right arrows and wrap around the ends of the
        // bar; 0x48 and 0x50 are up and down and stop at the first and last item.
        uint8_t scan = ZeichenLesen();
        if (scan == 0x4B) {
          wechsel = true;
          MenuAktuell = MenuAktuell == 1 ? MenuAnzahl : uint8_t(MenuAktuell - 1);
        } else if (scan == 0x4D) {
          wechsel = true;
          MenuAktuell = MenuAktuell == MenuAnzahl ? 1 : uint8_t(MenuAktuell + 1);
        } else if (scan == 0x48) {
          Balken(p, punkt, FarbeLeiste);
          if (punkt > 1 && punkt <= p.PunktAnzahl) --punkt;
          // Skips a single row: with a separator at 3, up goes from 4 to 2. A separator therefore
          // needs an item directly above and below it.
          if (Trenner(menu, punkt)) --punkt;
        } else if (scan == 0x50) {
          Balken(p, punkt, FarbeLeiste);
          if (punkt < p.PunktAnzahl) ++punkt;
          if (Trenner(menu, punkt)) ++punkt;
        }
      }
    }

    TitelFaerben(p, FarbeLeiste);
    FensterSchliessen(f);
    // Only a choice is remembered; after a cancel or a change of menu the bar starts at the
    // earlier item again.
    if (gewaehlt) MenuLage[menu].Gemerkt = punkt;
  }
  CursorForm(CursorStandard);
  if (abbruch) return 0;
  // Item 2 in menu 3 gives 32. As the menu number is at least 1, a choice cannot be confused with
  // 0 for cancel.
  return uint8_t(10 * MenuAktuell + punkt);
}

}  // namespace Inout
