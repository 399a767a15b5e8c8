// Fenster: verdeckte Zellen sichern und zurückschreiben, Rahmen mit Titel,
// Schatten, Kopf- und Fußzeile, Färben in Fensterkoordinaten.
#include <new>

#include "../platform/pc.h"
#include "inout.h"
#include "intern.h"

namespace Inout {

// Opens windows over the text screen and removes them again without a trace. FensterOeffnen saves
// the covered cells, clears the rectangle and draws frame and shadow; FensterAktivieren then
// directs output into the inside, and FensterSchliessen writes the saved cells back and frees the
// memory. Region fixes the saved rectangle for both opening and closing, so both walk the buffer
// in the same order. Output area and Textfarbe are shared by the whole module, therefore each
// function here that changes them sets a defined state before it returns or leaves them ready for
// writing into the window.
const uint8_t RahmenZeichen[2][8] = {
    {0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC4, 0xC0, 0xB3},
    {0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xCD, 0xC8, 0xBA},
};

namespace {

bool Gerahmt(const FensterDaten& f) { return f.Stil == RahmenEinfach || f.Stil == RahmenDoppelt; }

// Gesicherter Bereich: mit Rahmen zwei Spalten und eine Zeile mehr (Schatten).
void Region(const FensterDaten& f, int& x1, int& y1, int& x2, int& y2) {
  x1 = f.Spalte;
  y1 = f.Zeile;
  x2 = f.Spalte + f.Breite - 1;
  y2 = f.Zeile + f.Hoehe - 1;
  if (Gerahmt(f)) {
    x2 += 2;
    y2 += 1;
  }
}

// Reicht das Budget nicht, kommt der Block von außerhalb; das Fenster
// funktioniert trotzdem und nichts geht verloren.
void* Holen(size_t groesse, bool& ausserhalb) {
  void* p = PC::HeapHolen(groesse);
  // The flag must be kept with the block, because Freigeben uses it to choose the matching way to
  // release it.
  ausserhalb = (p == nullptr);
  if (ausserhalb) p = ::operator new(groesse);
  return p;
}

void Freigeben(void* p, size_t groesse, bool ausserhalb) {
  if (ausserhalb) ::operator delete(p);
  else PC::HeapFreigeben(p, groesse);
}

// Draws a corner, a horizontal or a vertical line, depending on the range. If an end lies before
// its start, nothing is drawn.
void StrichZeichnen(int x1, int y1, int x2, int y2, uint8_t c) {
  KurzText t = KurzText::Zeichen(c);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) SchreibeXY(uint8_t(x), uint8_t(y), t);
}

// Die Fußzeile lässt den ganzen Schirm als Ausgabebereich stehen; wer danach
// ins Fenster schreibt, aktiviert es wieder.
void ZeileMitStrich(Fenster f, int x, int y, const KurzText& text, int n, bool zurArbeitsflaeche) {
  MausAus();
  uint8_t gemerkt = Textfarbe;
  Textfarbe = f->Farbe;
  AusgabebereichSetzen(1, 1, PC::Spalten, PC::Zeilen);
  SchreibeXY(uint8_t(x), uint8_t(y), text);
  // The line characters continue where the text ended and cover the rest of a longer earlier text.
  if (n >= 1 && Gerahmt(*f)) {
    KurzText strich;
    for (int i = 0; i < n; ++i) strich += RahmenZeichen[f->Stil][1];
    Schreibe(strich);
  }
  Textfarbe = gemerkt;
  if (zurArbeitsflaeche) Intern::ArbeitsflaecheSetzen();
  MausAn();
}

}  // namespace

// Leaves the work area active, so call FensterAktivieren before writing into the window. The
// rectangle must lie on the screen: AusgabebereichSetzen ignores an invalid one, and the clearing
// below would then hit the whole screen.
Fenster FensterOeffnen(uint8_t x, uint8_t y, uint8_t breite, uint8_t hoehe, const KurzText& titel,
                       int8_t stil, uint8_t farbe) {
  bool satzAusserhalb = false;
  void* speicher = Holen(sizeof(FensterDaten), satzAusserhalb);
  // The record lies in raw memory, so it is constructed in place and FensterSchliessen must call
  // the destructor itself.
  Fenster f = new (speicher) FensterDaten{};
  f->SatzAusserhalb = satzAusserhalb;
  f->Spalte = x;
  f->Zeile = y;
  f->Breite = breite;
  f->Hoehe = hoehe;
  f->Titel = titel;
  f->Farbe = farbe;
  f->Stil = stil;
  f->InnenSpalte = 1;
  f->InnenZeile = 1;
  // Read before the area changes, because setting an area puts the cursor back to 1, 1.
  f->AltSpalte = CursorSpalte();
  f->AltZeile = CursorZeile();

  AusgabebereichSetzen(1, 1, PC::Spalten, PC::Zeilen);
  MausAus();

  int x1, y1, x2, y2;
  Region(*f, x1, y1, x2, y2);
  // Two bytes per cell: a framed window of 72 by 22 saves 74 by 23 cells, which is 3404 bytes.
  f->PufferGroesse = uint16_t((x2 - x1 + 1) * (y2 - y1 + 1) * 2);
  f->Puffer = static_cast<uint8_t*>(Holen(f->PufferGroesse, f->PufferAusserhalb));
  uint8_t* p = f->Puffer;
  for (int sx = x1; sx <= x2; ++sx)
    for (int sy = y1; sy <= y2; ++sy, p += 2) {
      if (Intern::AufSchirm(sx, sy)) {
        p[0] = PC::ZeichenAn(sx, sy);
        p[1] = PC::AttributAn(sx, sy);
      } else {
        // Cells beyond the edge still take up buffer space, so the position stays in step when
        // closing skips them.
        p[0] = ' ';
        p[1] = 0;
      }
    }

  AusgabebereichSetzen(x, y, uint8_t(x + breite - 1), uint8_t(y + hoehe - 1));
  f->AltFarbe = Textfarbe;
  Textfarbe = farbe;
  AusgabebereichLoeschen();
  Intern::ArbeitsflaecheSetzen();

  if (Gerahmt(*f)) {
    // Der Rahmen geht durch die Arbeitsfläche; ihre erste Zeile ist ArbeitOben.
    int oben = y - (ArbeitOben - 1);
    RahmenZeichnen(x, uint8_t(oben), uint8_t(x + breite - 1), uint8_t(oben + hoehe - 1), stil, titel);
    SchattenZeichnen(f);
  }

  Textfarbe = f->AltFarbe;
  MausAn();
  return f;
}

void RahmenZeichnen(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, int8_t stil, const KurzText& titel) {
  if (stil != RahmenEinfach && stil != RahmenDoppelt) return;
  const uint8_t* z = RahmenZeichen[stil];
  StrichZeichnen(x1, y1, x1, y1, z[0]);
  StrichZeichnen(x1 + 1, y1, x2 - 1, y1, z[1]);
  StrichZeichnen(x2, y1, x2, y1, z[2]);
  StrichZeichnen(x2, y1 + 1, x2, y2 - 1, z[3]);
  StrichZeichnen(x2, y2, x2, y2, z[4]);
  StrichZeichnen(x1 + 1, y2, x2 - 1, y2, z[5]);
  StrichZeichnen(x1, y2, x1, y2, z[6]);
  StrichZeichnen(x1, y1 + 1, x1, y2 - 1, z[7]);
  // Leaves room for both corners and at least one line character beside the title. A frame 20 wide
  // allows 16 characters.
  int platz = (x2 - x1) - 3;
  if (titel.Leer() || platz < 1) return;
  KurzText t = titel;
  t.Kuerzen(platz);
  // Centres the title: from column 1 to 20 with 6 characters it starts at 8, with seven cells on
  // either side.
  int spalte = x1 + ((x2 - x1) - t.n + 1) / 2;
  SchreibeXY(uint8_t(spalte), y1, t);
}

void SchattenZeichnen(Fenster f) {
  int x = f->Spalte, y = f->Zeile, b = f->Breite, h = f->Hoehe;
  // The shadow is set off by two columns and one line, which is exactly the strip that Region adds
  // to the saved cells.
  for (int sx = x + 2; sx <= x + b + 1; ++sx) ZelleSetzen(uint8_t(sx), uint8_t(y + h), -1, FarbeSchatten);
  for (int sy = y + 1; sy <= y + h - 1; ++sy) {
    ZelleSetzen(uint8_t(x + b), uint8_t(sy), -1, FarbeSchatten);
    ZelleSetzen(uint8_t(x + b + 1), uint8_t(sy), -1, FarbeSchatten);
  }
}

void FensterAktivieren(Fenster f) {
  Textfarbe = f->Farbe;
  if (Gerahmt(*f))
    AusgabebereichSetzen(uint8_t(f->Spalte + 1), uint8_t(f->Zeile + 1), uint8_t(f->Spalte + f->Breite - 2),
                         uint8_t(f->Zeile + f->Hoehe - 2));
  else
    AusgabebereichSetzen(f->Spalte, f->Zeile, uint8_t(f->Spalte + f->Breite - 1),
                         uint8_t(f->Zeile + f->Hoehe - 1));
  // Must come after the area is set, since the position counts from its upper left corner.
  CursorSetzen(f->InnenSpalte, f->InnenZeile);
}

void FensterSchliessen(Fenster f) {
  if (f == nullptr) return;
  MausAus();
  AusgabebereichSetzen(1, 1, PC::Spalten, PC::Zeilen);
  int x1, y1, x2, y2;
  Region(*f, x1, y1, x2, y2);
  const uint8_t* p = f->Puffer;
  for (int sx = x1; sx <= x2; ++sx)
    for (int sy = y1; sy <= y2; ++sy, p += 2)
      if (Intern::AufSchirm(sx, sy)) {
        PC::ZeichenAn(sx, sy) = p[0];
        PC::AttributAn(sx, sy) = p[1];
      }
  Freigeben(f->Puffer, f->PufferGroesse, f->PufferAusserhalb);
  Textfarbe = f->AltFarbe;
  Intern::ArbeitsflaecheSetzen();
  CursorSetzen(f->AltSpalte, f->AltZeile);
  // Copied first, because the record may not be read after its destructor has run.
  bool satzAusserhalb = f->SatzAusserhalb;
  f->~FensterDaten();
  Freigeben(f, sizeof(FensterDaten), satzAusserhalb);
  MausAn();
}

void KopfZeileSchreiben(Fenster f, const KurzText& text) {
  // The line ends just before the right corner: 2 + text.n + n equals Breite - 1.
  ZeileMitStrich(f, f->Spalte + 2, f->Zeile, text, f->Breite - 3 - text.n, true);
}

void FussZeileSchreiben(Fenster f, const KurzText& text, uint8_t versatz) {
  ZeileMitStrich(f, f->Spalte + 1 + versatz, f->Zeile + f->Hoehe - 1, text, f->Breite - 2 - versatz - text.n,
                 false);
}

void FensterRechteckFaerben(Fenster f, uint8_t x, uint8_t y, uint8_t breite, uint8_t hoehe, uint8_t farbe) {
  // With a frame, 1, 1 is the first inner cell and 0 would be the frame itself.
  RechteckFaerben(uint8_t(f->Spalte + x), uint8_t(f->Zeile + y), breite, hoehe, farbe);
}

}  // namespace Inout
