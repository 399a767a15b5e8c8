// Fenster: Sichern und Zurückschreiben samt Schatten, Rahmen, Titel,
// Kopf- und Fußzeile, Heap-Zählung.
#include "hilfe.h"

using namespace Inout;

namespace {

// Sets the pattern, the work area of rows 2 to 24 and text colour 0x70 as the known state that
// closing a window has to bring back.
class Fenstertest : public Oberflaeche {
 protected:
  void SetUp() override {
    Oberflaeche::SetUp();
    Hilfe::ProgrammFarben();
    Hilfe::Muster();
    AusgabebereichSetzen(1, 2, 80, 24);
    Textfarbe = 0x70;
  }
};

TEST_F(Fenstertest, OeffnenUndSchliessenStelltJedeZelleWiederHer) {
  CursorSetzen(7, 9);
  const Hilfe::Zellen vorher = Hilfe::Bild();
  const long frei = PC::HeapFrei();
  Fenster f = FensterOeffnen(20, 5, 30, 8, "Titel"_t, RahmenEinfach, 0x30);
  // The saved area includes the shadow, two columns to the right and one row below: 32 by 9 cells
  // of two bytes, 576 bytes in all.
  EXPECT_EQ(f->PufferGroesse, 32 * 9 * 2);
  EXPECT_EQ(PC::HeapFrei(), frei - long(sizeof(FensterDaten)) - 32 * 9 * 2);
  // Rahmen, Innenfläche, Schatten (nur Farbe), Rest unberührt.
  EXPECT_EQ(Skript::Bereich(20, 5, 2), "┌─");
  EXPECT_EQ(Skript::Bereich(48, 5, 2), "─┐");
  EXPECT_EQ(Skript::Bereich(20, 12, 30), "└" + std::string() + [] {
    std::string s;
    for (int i = 0; i < 28; ++i) s += "─";
    return s;
  }() + "┘");
  EXPECT_EQ(Skript::Bereich(49, 8, 1), "│");
  EXPECT_EQ(Skript::Bereich(21, 6, 28), std::string(28, ' '));
  for (int y = 5; y <= 12; ++y)
    for (int x = 20; x <= 49; ++x) ASSERT_EQ(Skript::Attribut(x, y), 0x30) << x << "," << y;
  for (int y = 6; y <= 12; ++y)
    for (int x : {50, 51}) {
      EXPECT_EQ(Skript::Attribut(x, y), 0x08) << x << "," << y;
      // A screen row takes 160 bytes, character first and attribute second in each cell, hence
      // this index for the character and + 1 for the colour further down.
      EXPECT_EQ(Skript::Zeichen(x, y), vorher[size_t((y - 1) * 160 + (x - 1) * 2)]);
    }
  for (int x = 22; x <= 51; ++x) EXPECT_EQ(Skript::Attribut(x, 13), 0x08) << x;
  // The shadow is shifted by two columns and one row, so (21,13) and (50,5) belong to the saved
  // rectangle but must keep their colour.
  EXPECT_EQ(Skript::Attribut(21, 13), vorher[size_t(12 * 160 + 20 * 2 + 1)]);
  EXPECT_EQ(Skript::Attribut(50, 5), vorher[size_t(4 * 160 + 49 * 2 + 1)]);
  // Nach dem Öffnen: Arbeitsbereich, alte Textfarbe.
  EXPECT_EQ(AktBereich().y1, 2);
  EXPECT_EQ(AktBereich().y2, 24);
  EXPECT_EQ(Textfarbe, 0x70);

  // Opening alone does not direct output into the window. Activating it sets the window's colour
  // and limits the area to the part inside the frame, columns 21 to 48 and rows 6 to 11.
  FensterAktivieren(f);
  EXPECT_EQ(Textfarbe, 0x30);
  EXPECT_EQ(AktBereich().x1, 21);
  EXPECT_EQ(AktBereich().y1, 6);
  EXPECT_EQ(AktBereich().x2, 48);
  EXPECT_EQ(AktBereich().y2, 11);
  SchreibeZeile("Inhalt"_t);
  // A different colour is set on purpose: closing must return to the 0x70 from before opening, not
  // to the colour in use last.
  Textfarbe = 0x4E;
  FensterSchliessen(f);
  EXPECT_EQ(Hilfe::Unterschied(Hilfe::Bild(), vorher), "");
  EXPECT_EQ(PC::HeapFrei(), frei);
  EXPECT_EQ(Textfarbe, 0x70);
  EXPECT_EQ(CursorSpalte(), 7);
  EXPECT_EQ(CursorZeile(), 9);
  EXPECT_EQ(AktBereich().y1, 2);
  EXPECT_EQ(PC::MausZaehler(), -1);  // ohne Reset verborgen, Paare ausgeglichen
}

TEST_F(Fenstertest, UeberlappendeFensterInUmgekehrterFolgeGeschlossen) {
  const Hilfe::Zellen vorher = Hilfe::Bild();
  Fenster a = FensterOeffnen(10, 4, 40, 12, " A "_t, RahmenDoppelt, 0x1F);
  FensterAktivieren(a);
  Schreibe("Text in A"_t);
  const Hilfe::Zellen mitA = Hilfe::Bild();
  Fenster b = FensterOeffnen(30, 10, 45, 14, " B "_t, RahmenEinfach, 0x30);
  // The buffer of b holds cells of a, including its frame. Closing a first would let b put those
  // cells back on the screen afterwards, so the window opened last has to go first.
  FensterSchliessen(b);
  EXPECT_EQ(Hilfe::Unterschied(Hilfe::Bild(), mitA), "");
  FensterSchliessen(a);
  EXPECT_EQ(Hilfe::Unterschied(Hilfe::Bild(), vorher), "");
}

TEST_F(Fenstertest, OhneRahmenKeinSchattenUndNurDasRechteck) {
  const Hilfe::Zellen vorher = Hilfe::Bild();
  Fenster f = FensterOeffnen(1, 2, 80, 23, KurzText(), OhneRahmen, 0x1F);
  // Without a frame there is no shadow to save, so the buffer is exactly the rectangle, and the
  // inner area below equals the outer one.
  EXPECT_EQ(f->PufferGroesse, 80 * 23 * 2);
  EXPECT_EQ(Skript::Bereich(1, 2, 3), "   ");
  EXPECT_EQ(Skript::Attribut(80, 24), 0x1F);
  EXPECT_EQ(Skript::Zeichen(1, 25), vorher[24 * 160]);
  FensterAktivieren(f);
  EXPECT_EQ(AktBereich().x1, 1);
  EXPECT_EQ(AktBereich().y2, 24);
  FensterSchliessen(f);
  EXPECT_EQ(Hilfe::Unterschied(Hilfe::Bild(), vorher), "");
}

TEST_F(Fenstertest, TitelMittigUndGeschnitten) {
  // The title is cut to width - 4 = 26 characters and starts at 20 + (30 - length) / 2. Ten
  // characters start at column 30. "^Ha^llo" counts as 7, and 23 / 2 rounds down to 11, which
  // gives column 31.
  struct Fall {
    const char* titel;
    int spalte;
    const char* sichtbar;
  } faelle[] = {
      {"0123456789", 30, "0123456789"},
      {"abcdefghijklmnopqrstuvwxyz", 22, "abcdefghijklmnopqrstuvwxyz"},
      {"abcdefghijklmnopqrstuvwxyz0123", 22, "abcdefghijklmnopqrstuvwxyz"},
      {"^Ha^llo", 31, "Hallo"},  // Zirkumflexe zählen mit, stehen aber nicht
  };
  for (auto& fall : faelle) {
    Fenster f = FensterOeffnen(20, 5, 30, 8, Basis::AusUtf8(fall.titel), RahmenDoppelt, 0x30);
    std::string s = fall.sichtbar;
    EXPECT_EQ(Skript::Bereich(fall.spalte, 5, int(s.size())), s) << fall.titel;
    EXPECT_EQ(Skript::Bereich(fall.spalte - 1, 5, 1), "═") << fall.titel;
    EXPECT_EQ(Skript::Bereich(fall.spalte + int(s.size()), 5, 1), "═") << fall.titel;
    FensterSchliessen(f);
  }
  // Markierter Titel: markierte Zeichen in FarbeMarkiert.
  Fenster f = FensterOeffnen(20, 5, 30, 8, "^Ha^llo"_t, RahmenDoppelt, 0x30);
  // The carets switch the marking on and off, so "Ha" at columns 31 and 32 is marked and the "l"
  // at 33 is not.
  EXPECT_EQ(Skript::Attribut(32, 5), 0x5E);
  EXPECT_EQ(Skript::Attribut(33, 5), 0x30);
  FensterSchliessen(f);
}

TEST_F(Fenstertest, KopfUndFusszeile) {
  Fenster f = FensterOeffnen(10, 5, 20, 6, "Alter langer Titel"_t, RahmenEinfach, 0x30);
  // The new text is shorter than the old title, so the rest of the line must be drawn over with
  // dashes.
  KopfZeileSchreiben(f, " neu "_t);
  EXPECT_EQ(Skript::Bereich(10, 5, 20), "┌─ neu ────────────┐");
  KopfZeileSchreiben(f, "12345678901234567"_t);  // B-3 Zeichen: kein Strich danach
  EXPECT_EQ(Skript::Bereich(10, 5, 20), "┌─12345678901234567┐");
  FussZeileSchreiben(f, "^F^uss"_t, 3);
  EXPECT_EQ(Skript::Bereich(10, 10, 20), "└───Fuss───────────┘");
  EXPECT_EQ(Skript::Attribut(14, 10), 0x5E);
  EXPECT_EQ(Skript::Attribut(15, 10), 0x30);
  // Die Fußzeile lässt den ganzen Schirm als Bereich, Cursor hinter den Strichen.
  EXPECT_EQ(AktBereich().y1, 1);
  EXPECT_EQ(AktBereich().y2, 25);
  // The visible text ends at column 17 and nine dashes follow up to 26. Nine is the inner width 18
  // minus 3 leading dashes and 6 characters, the two carets included.
  EXPECT_EQ(CursorSpalte(), 27);
  EXPECT_EQ(CursorZeile(), 10);
  EXPECT_EQ(PC::CursorX(), 27);
  EXPECT_EQ(PC::CursorY(), 10);
  KopfZeileSchreiben(f, " neu "_t);
  EXPECT_EQ(AktBereich().y1, 2);
  EXPECT_EQ(AktBereich().y2, 24);
  // The coordinates count from the inside of the frame: 1,1 is screen cell (11,6), and the
  // rectangle covers columns 11 to 13 in rows 6 and 7.
  FensterRechteckFaerben(f, 1, 1, 3, 2, 0x5E);
  EXPECT_EQ(Skript::Attribut(11, 6), 0x5E);
  EXPECT_EQ(Skript::Attribut(13, 7), 0x5E);
  EXPECT_EQ(Skript::Attribut(14, 6), 0x30);
  EXPECT_EQ(Skript::Attribut(10, 6), 0x30);
  FensterSchliessen(f);
}

TEST_F(Fenstertest, ErschoepftesBudgetVerliertKeinFenster) {
  const Hilfe::Zellen vorher = Hilfe::Bild();
  // 100 bytes are less than the 576 this window needs for its cells. It must still open, restore
  // the screen on closing and leave the free count at 100.
  PC::HeapBudgetSetzen(100);
  Fenster f = FensterOeffnen(20, 5, 30, 8, KurzText(), RahmenEinfach, 0x30);
  EXPECT_EQ(Skript::Bereich(20, 5, 1), "┌");
  FensterSchliessen(f);
  EXPECT_EQ(Hilfe::Unterschied(Hilfe::Bild(), vorher), "");
  EXPECT_EQ(PC::HeapFrei(), 100);
}

}  // namespace
