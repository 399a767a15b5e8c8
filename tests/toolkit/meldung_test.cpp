// Meldungsfenster, Knöpfe mit Druckanzeige, Eingabedialog, Wartefenster.
#include <functional>

#include "hilfe.h"

using namespace Inout;

namespace {

// Checks message box, input dialog and waiting window with scripted input and reads the screen
// afterwards. Input for a dialog is queued through Skript first, then the dialog runs inside
// Skript::Lauf. If the input contains an answer, the dialog closes and its result is compared; if
// it runs out earlier, Lauf comes back with the dialog still drawn, so that cells and colours can
// be measured. Anfang takes the picture vorher_ before a dialog opens, and Unveraendert compares
// with it after closing.
class Dialogtest : public Oberflaeche {
 protected:
  void SetUp() override {
    Oberflaeche::SetUp();
    Anfang();
  }
  // Programmoberfläche, Cursor im Arbeitsbereich, Bild gemerkt.
  void Anfang() {
    Hilfe::Oberflaeche();
    AusgabebereichSetzen(1, 2, 80, 24);
    CursorSetzen(6, 4);
    vorher_ = Hilfe::Bild();
  }
  // Starts over between the cases of a loop. It has to come before the input of a case is queued.
  void Frisch() {
    Skript::Zuruecksetzen();
    InoutInitialisieren();
    Anfang();
  }
  // Holds only after the dialog has closed. It also covers what the picture does not show: cursor
  // position, working area, text colour and cursor shape.
  void Unveraendert() {
    EXPECT_EQ(Hilfe::Unterschied(Hilfe::Bild(), vorher_), "");
    EXPECT_EQ(CursorSpalte(), 6);
    EXPECT_EQ(CursorZeile(), 4);
    EXPECT_EQ(AktBereich().y1, 2);
    EXPECT_EQ(Textfarbe, 0x70);
    EXPECT_EQ(PC::CursorStart(), 0x10);
  }
  Hilfe::Zellen vorher_;
};

void Verweilen() {
  for (int i = 0; i < 3; ++i) Skript::Zeit(1);
}
void K(int x, int y) {
  Skript::Maus(x, y);
  Verweilen();
  Skript::Druecken();
  Verweilen();
  Skript::Loslassen();
  Verweilen();
}

struct Antwort {
  int wert = -1;  // -1: kein Ergebnis, 0 false, 1 true
};
Antwort Drucker() {
  Antwort a;
  // If the script runs out inside Meldung, the assignment does not take place and wert keeps its
  // -1.
  Skript::Lauf([&] { a.wert = Meldung("Der Drucker reagiert nicht!"_t, "Abbruch"_t, "Nochmal"_t); });
  return a;
}

// The text has 27 characters, so the box is 27 + 4 = 31 wide and starts at 38 - 31 / 2 = 23.
TEST_F(Dialogtest, MeldungLage) {
  Drucker();  // bleibt offen
  EXPECT_EQ(Skript::Bereich(23, 11, 31), "╔═════════════════════════════╗");
  EXPECT_EQ(Skript::Bereich(23, 12, 31), "║ Der Drucker reagiert nicht! ║");
  EXPECT_EQ(Skript::Bereich(23, 13, 31), "║                             ║");
  EXPECT_EQ(Skript::Bereich(23, 14, 31), "║  Abbruch           Nochmal  ║");
  EXPECT_EQ(Skript::Bereich(23, 15, 1), "╚");
  EXPECT_EQ(Skript::Bereich(53, 15, 1), "╝");
  for (int x = 23; x <= 53; ++x)
    for (int y = 11; y <= 15; ++y) {
      // A button is its label plus one blank on each side: Abbruch takes 7 + 2 = 9 cells, 25 to
      // 33. One more cell separates it from the frame.
      bool knopf = y == 14 && ((x >= 25 && x <= 33) || (x >= 43 && x <= 51));
      ASSERT_EQ(Skript::Attribut(x, y), knopf ? 0x5E : 0x30) << x << "," << y;
    }
  // The shadow is the box moved two columns right and one row down, hence row 12 here and column
  // 25 below.
  for (int y = 12; y <= 15; ++y)
    for (int x : {54, 55}) EXPECT_EQ(Skript::Attribut(x, y), 0x08) << x << "," << y;
  for (int x = 25; x <= 55; ++x) EXPECT_EQ(Skript::Attribut(x, 16), 0x08) << x;
  // Two bytes per cell, 160 per row, attribute second: column 24, row 16 is byte 15 * 160 + 23 * 2
  // + 1 = 2447. These cells touch the shadow and must keep their colour.
  EXPECT_EQ(Skript::Attribut(24, 16), vorher_[size_t(15 * 160 + 23 * 2 + 1)]);
  EXPECT_EQ(Skript::Attribut(54, 11), vorher_[size_t(10 * 160 + 53 * 2 + 1)]);
  EXPECT_EQ(Skript::Attribut(56, 12), vorher_[size_t(11 * 160 + 55 * 2 + 1)]);
}

TEST_F(Dialogtest, MeldungAntworten) {
  struct Fall {
    const char* was;
    std::function<void()> schritte;
    int wert;
  } faelle[] = {
      {"Enter", [] { Hilfe::Tasten({TasteEnter}); }, 1},
      {"Esc", [] { Hilfe::Tasten({TasteEsc}); }, 0},
      {"andere Tasten zählen nicht", [] { Hilfe::Tasten({'x', ' ', TasteF1, 0x1C00, TasteEsc}); }, 0},
      {"Klick rechts", [] { K(43, 14); }, 1},
      {"Klick links", [] { K(33, 14); }, 0},
      {"Klick neben die Knöpfe", [] { K(34, 14); K(42, 14); K(40, 12); }, -1},
      {"weggezogen", [] {
         Skript::Maus(45, 14);
         Verweilen();
         Skript::Druecken();
         Verweilen();
         // The pointer leaves the button by one row before the release, so no answer may result.
         Skript::Maus(45, 13);
         Verweilen();
         Skript::Loslassen();
         Verweilen();
       }, -1},
  };
  for (auto& f : faelle) {
    Frisch();
    f.schritte();
    Antwort a = Drucker();
    EXPECT_EQ(a.wert, f.wert) << f.was;
    // An open box still covers the screen, so the comparison fits only cases with an answer.
    if (a.wert >= 0) Unveraendert();
    else EXPECT_EQ(Skript::Attribut(45, 14), 0x5E) << f.was;  // Knopf wieder normal
  }
}

TEST_F(Dialogtest, KnopfZeigtDenDruckNurSolangeDerZeigerDraufIst) {
  Skript::Maus(45, 14);
  Verweilen();
  // No release follows, so the script ends with the button held down and its pressed colour
  // visible.
  Skript::Druecken();
  Drucker();
  for (int x = 43; x <= 51; ++x) EXPECT_EQ(Skript::Attribut(x, 14), 0x70) << x;
  EXPECT_EQ(Skript::Attribut(33, 14), 0x5E);
}

TEST_F(Dialogtest, EinKnopfOhneLinkeZone) {
  Antwort a;
  K(25, 14);  // wo links ein Knopf stünde: nichts
  Skript::Lauf([&] { a.wert = Meldung("Diese Funktion fehlt."_t, KurzText(), "Weiter"_t); });
  EXPECT_EQ(a.wert, -1);
  int x = 38 - 25 / 2;
  EXPECT_EQ(Skript::Bereich(x, 14, 25), "║               Weiter  ║");
  EXPECT_EQ(Skript::Attribut(x + 2, 14), 0x30);
  EXPECT_EQ(Skript::Attribut(x + 3, 14), 0x30);
}

// Ohne linke Beschriftung bleibt die linke Zone (X+2, zwei Zellen) ein
// Knopf für Esc, mit Druckfarbe.
TEST_F(Dialogtest, LeereLinkeBeschriftungLaesstZweiZellenFuerEsc) {
  const int x = 38 - 25 / 2;
  // An empty label still gets its two blanks, 0 + 2 cells. With x = 26, columns 28 and 29 answer
  // like Esc, while 27 and 30 mark the edges.
  struct Fall {
    int spalte;
    int wert;
  } faelle[] = {{x + 1, -1}, {x + 2, 0}, {x + 3, 0}, {x + 4, -1}};
  for (const Fall& f : faelle) {
    Frisch();
    Antwort a;
    K(f.spalte, 14);
    Skript::Lauf([&] { a.wert = Meldung("Diese Funktion fehlt."_t, KurzText(), "Weiter"_t); });
    EXPECT_EQ(a.wert, f.wert) << f.spalte;
  }
  Frisch();
  Skript::Maus(x + 2, 14);
  Verweilen();
  Skript::Druecken();
  Skript::Lauf([] { Meldung("Diese Funktion fehlt."_t, KurzText(), "Weiter"_t); });
  EXPECT_EQ(Skript::Attribut(x + 2, 14), 0x70);
  EXPECT_EQ(Skript::Attribut(x + 3, 14), 0x70);
  EXPECT_EQ(Skript::Attribut(x + 4, 14), 0x30);
  EXPECT_EQ(Skript::Bereich(x + 2, 14, 2), "  ");
}

TEST_F(Dialogtest, MeldungSchneidetNach70Zeichen) {
  std::string lang;
  for (int i = 0; i < 8; ++i) lang += "0123456789";
  Skript::Lauf([&] { Meldung(Basis::AusUtf8(lang), KurzText(), "OK"_t); });
  // B = 74, X = 1
  EXPECT_EQ(Skript::Bereich(1, 12, 74), "║ " + lang.substr(0, 70) + " ║");
}

TEST_F(Dialogtest, MehrzeiligeMeldung) {
  // Counting stops at the empty z[2], so z[3] affects neither height nor width.
  MeldungsZeilen z{};
  z[0] = "Erste Zeile"_t;
  z[1] = "Zweite, längere Zeile"_t;
  z[3] = "nicht gezählt"_t;
  Hilfe::Tasten({TasteEnter});
  bool r = false;
  Skript::Lauf([&] { r = MeldungsFenster(z, "Nein"_t, "Ja"_t); });
  EXPECT_TRUE(r);
  Unveraendert();
  // Enter was used up by the first run, so this box stays open. With two lines it starts at row 10
  // instead of 11 and still ends at row 15.
  Skript::Lauf([&] { MeldungsFenster(z, "Nein"_t, "Ja"_t); });
  // n = 2, m = 21: B = 25, X = 26, H = 6, Y = 10
  EXPECT_EQ(Skript::Bereich(26, 10, 1), "╔");
  EXPECT_EQ(Skript::Bereich(26, 12, 25), "║ Zweite, längere Zeile ║");
  EXPECT_EQ(Skript::Bereich(26, 14, 25), "║  Nein             Ja  ║");
  EXPECT_EQ(Skript::Bereich(50, 15, 1), "╝");
}

// --- Eingabe -------------------------------------------------------------------

struct EingabeLauf {
  int wert = -1;
  KurzText text;
};
EingabeLauf Name(const KurzText& anfang, uint8_t maxlen = 60) {
  EingabeLauf e;
  e.text = anfang;
  Skript::Lauf([&] { e.wert = Eingabe("Speichern unter"_t, "Name: "_t, maxlen, e.text); });
  return e;
}

// Width is prompt 6 + field 60 + 7 = 73, left edge 40 - 73 / 2 = 4. The start value in Meldung is
// 38, not 40.
TEST_F(Dialogtest, EingabeLage) {
  Name("A:\\KLASSE.TVO"_t);
  EXPECT_EQ(Skript::Bereich(4, 11, 1), "╔");
  EXPECT_EQ(Skript::Bereich(76, 15, 1), "╝");
  EXPECT_EQ(Skript::Bereich(31, 11, 19), "═ Speichern unter ═");
  EXPECT_EQ(Skript::Bereich(4, 12, 23), "║ Name:   A:\\KLASSE.TVO");
  for (int x = 5; x <= 12; ++x) EXPECT_EQ(Skript::Attribut(x, 12), 0x30) << x;
  // The coloured field has one extra cell on each side of the text, which occupies 14 to 73.
  for (int x = 13; x <= 74; ++x) EXPECT_EQ(Skript::Attribut(x, 12), 0x5E) << x;
  EXPECT_EQ(Skript::Attribut(75, 12), 0x30);
  EXPECT_EQ(Skript::Bereich(6, 14, 9), " Abbruch ");
  EXPECT_EQ(Skript::Bereich(67, 14, 8), "   OK   ");
  for (int x : {6, 14, 67, 74}) EXPECT_EQ(Skript::Attribut(x, 14), 0x5E) << x;
  for (int x : {5, 15, 66, 75}) EXPECT_EQ(Skript::Attribut(x, 14), 0x30) << x;
  EXPECT_EQ(Skript::Attribut(77, 12), 0x08);  // Schatten
  EXPECT_EQ(PC::CursorX(), 27);  // hinter dem Text
  EXPECT_EQ(PC::CursorY(), 12);
  EXPECT_EQ(PC::CursorStart(), 6);
}

// Enter trims blanks at both ends, Esc gives back the start text untouched. With abcd and maxlen
// 5, X fills the fifth cell and the position stays there, so Y replaces it: abcdY. With abcde the
// position starts behind the full field and X is dropped.
TEST_F(Dialogtest, EingabeBearbeiten) {
  struct Fall {
    const char* anfang;
    // A longer start text raises the limit to its own length: at 22 characters ! is dropped, the
    // backspace frees one cell and ? fills it.
    int maxlen;
    std::vector<uint16_t> tasten;
    const char* ergebnis;
    int wert;
  } faelle[] = {
      {"  Wort  ", 10, {TasteEnter}, "Wort", 1},
      {"  Wort  ", 10, {TasteEsc}, "  Wort  ", 0},
      {"abc", 10, {'X', TasteEsc}, "abc", 0},
      {"", 10, {'M', 0x81, 'l', TasteEnter}, "Mül", 1},
      {"abc", 10, {TastePos1, 'X', TasteEnter}, "Xabc", 1},
      {"abc", 10, {TasteLinks, TasteRueck, TasteEnter}, "ac", 1},
      {"abc", 10, {TastePos1, TasteRueck, TasteEntf, TasteEnter}, "bc", 1},
      {"abc", 10, {TasteEntf, TasteEnde, TasteRechts, 'd', TasteEnter}, "abcd", 1},
      {"abc", 10, {TastePos1, TasteEinf, 'X', 'Y', TasteEnter}, "XYc", 1},
      {"abc", 10, {TastePos1, TasteEinf, TasteEinf, 'X', TasteEnter}, "Xabc", 1},
      {"abc", 10, {9, 10, 1, 31, TasteEnter}, "abc", 1},  // Steuerzeichen zählen nicht
      {"abcde", 5, {TastePos1, 'X', TasteEnter}, "Xabcd", 1},  // volles Feld: letztes fällt weg
      {"abcde", 5, {'X', TasteEnter}, "abcde", 1},             // hinter vollem Feld: nichts
      {"abcd", 5, {'X', 'Y', TasteEnter}, "abcdY", 1},         // Stelle bleibt bei maxlen
      {"abcd", 5, {TastePos1, TasteEinf, 'V', 'W', 'X', 'Y', 'Z', 'Q', TasteEnter}, "VWXYQ", 1},
      {"Ein langer Anfangstext", 5, {'!', TasteRueck, '?', TasteEnter}, "Ein langer Anfangstex?", 1},
  };
  for (auto& f : faelle) {
    Frisch();
    for (uint16_t t : f.tasten) Skript::Taste(t);
    Skript::Zeit(1);
    EingabeLauf e = Name(Basis::AusUtf8(f.anfang), uint8_t(f.maxlen));
    EXPECT_EQ(e.wert, f.wert) << f.anfang;
    EXPECT_EQ(e.text.Utf8(), f.ergebnis) << f.anfang;
    Unveraendert();
  }
}

TEST_F(Dialogtest, EingabeUeberschreibModusMitBlockcursor) {
  Hilfe::Tasten({TasteEinf});
  Name("abc"_t, 10);
  EXPECT_EQ(PC::CursorStart(), 0);
  EXPECT_EQ(PC::CursorEnde(), 7);
}

TEST_F(Dialogtest, EingabeZeigtFeldNachDemEditieren) {
  Hilfe::Tasten({TastePos1, TasteEntf});
  Name("abc"_t, 10);
  // B = 23, X = 29; Feld ab X+F = 39
  EXPECT_EQ(Skript::Bereich(38, 12, 5), " bc  ");
  EXPECT_EQ(PC::CursorX(), 39);
}

TEST_F(Dialogtest, EingabeLangerAnfangstextVerbreitertDasFeld) {
  Name("Ein langer Anfangstext"_t, 5);
  // B = 6 + 7 + 22 = 35, X = 23; Feld 32..55, Zeichen ab 33
  EXPECT_EQ(Skript::Bereich(23, 11, 1), "╔");
  EXPECT_EQ(Skript::Bereich(57, 11, 1), "╗");
  EXPECT_EQ(Skript::Bereich(33, 12, 22), "Ein langer Anfangstext");
  EXPECT_EQ(Skript::Attribut(32, 12), 0x5E);
  EXPECT_EQ(Skript::Attribut(55, 12), 0x5E);
  EXPECT_EQ(Skript::Attribut(56, 12), 0x30);
}

// The text abcdef occupies columns 39 to 44. Column 41 puts the position on c, 45 directly behind
// f. Column 46 is ignored, so X lands at the front, where Pos1 left the position.
TEST_F(Dialogtest, EingabeMitDerMaus) {
  // Maxlen 10, Prompt 6: B = 23, X = 29, Zeichen ab Spalte 39.
  struct Fall {
    const char* was;
    std::function<void()> schritte;
    const char* ergebnis;
    int wert;
  } faelle[] = {
      {"Klick auf drittes Zeichen", [] { K(41, 12); Hilfe::Tasten({'X', TasteEnter}); }, "abXcdef", 1},
      {"Klick direkt hinter den Text", [] { Hilfe::Tasten({TastePos1}); K(45, 12); Hilfe::Tasten({'X', TasteEnter}); },
       "abcdefX", 1},
      {"Klick weiter hinten tut nichts", [] { Hilfe::Tasten({TastePos1}); K(46, 12); Hilfe::Tasten({'X', TasteEnter}); },
       "Xabcdef", 1},
      {"OK geklickt", [] { Hilfe::Tasten({' '}); K(45, 14); }, "abcdef", 1},
      {"Abbruch geklickt", [] { Hilfe::Tasten({'Z'}); K(33, 14); }, "abcdef", 0},
  };
  for (auto& f : faelle) {
    Skript::Zuruecksetzen();
    InoutInitialisieren();
    Hilfe::Oberflaeche();
    f.schritte();
    EingabeLauf e = Name("abcdef"_t, 10);
    EXPECT_EQ(e.wert, f.wert) << f.was;
    EXPECT_EQ(e.text.Utf8(), f.ergebnis) << f.was;
  }
}

TEST_F(Dialogtest, Wartefenster) {
  // The width 26 includes the frame. Output is confined to the inner row, columns 26 to 49, until
  // WarteFensterZu brings the old area back.
  WarteFensterAuf(26);
  EXPECT_EQ(Skript::Bereich(25, 11, 1), "╔");
  EXPECT_EQ(Skript::Bereich(50, 13, 1), "╝");
  EXPECT_EQ(AktBereich().x1, 26);
  EXPECT_EQ(AktBereich().y1, 12);
  EXPECT_EQ(AktBereich().x2, 49);
  EXPECT_EQ(AktBereich().y2, 12);
  EXPECT_EQ(PC::CursorX(), 26);
  EXPECT_EQ(PC::CursorY(), 12);
  Schreibe("Lade ... 100"_t);
  EXPECT_EQ(Skript::Bereich(26, 12, 12), "Lade ... 100");
  WarteFensterZu();
  Unveraendert();
}

TEST_F(Dialogtest, EingabeZuLangerTextRolltImFeld) {
  // 74 Zeichen: das Feld wird 64 Zellen breit (B = 77, X = 2) und rollt.
  const KurzText pfad = "C:\\TMP\\B4\\VERZEICH\\UNTERVER\\NOCHEINS\\WEITERER\\TIEFERES\\LETZTES1\\KLASSE.TVO"_t;
  ASSERT_EQ(pfad.Laenge(), 74);
  auto frisch = [this] { Frisch(); };
  Name(pfad);
  EXPECT_EQ(Skript::Bereich(2, 11, 1), "╔");
  EXPECT_EQ(Skript::Bereich(78, 15, 1), "╝");
  EXPECT_EQ(Skript::Attribut(79, 12), 0x08);  // Schatten
  EXPECT_EQ(Skript::Attribut(1, 12), vorher_[(11 * 80) * 2 + 1]);  // Spalte 1 bleibt
  EXPECT_EQ(Skript::Attribut(11, 12), 0x5E);
  EXPECT_EQ(Skript::Attribut(76, 12), 0x5E);
  EXPECT_EQ(Skript::Attribut(77, 12), 0x30);
  // One of the 64 cells stays free for the cursor: characters 12 to 74 are 63, and the cursor
  // stands at 12 + 63 = 75.
  EXPECT_EQ(Skript::Bereich(12, 12, 64), pfad.Kopie(12, 63).Utf8() + " ");
  EXPECT_EQ(PC::CursorX(), 75);
  EXPECT_EQ(PC::CursorY(), 12);

  frisch();
  Hilfe::Tasten({TastePos1, TasteEntf});
  Name(pfad);
  EXPECT_EQ(Skript::Bereich(12, 12, 64), pfad.Kopie(2, 64).Utf8());
  EXPECT_EQ(PC::CursorX(), 12);

  frisch();
  // The limit is the start length of 74, so deleting one character makes room for exactly one X.
  Hilfe::Tasten({TastePos1, TasteEntf, TasteEnde, 'X', TasteEnter});
  EingabeLauf e = Name(pfad);
  EXPECT_EQ(e.wert, 1);
  EXPECT_EQ(e.text.Utf8(), pfad.Kopie(2, 73).Utf8() + "X");
  Unveraendert();

  frisch();
  Hilfe::Tasten({'X', TasteEsc});
  e = Name(pfad);
  EXPECT_EQ(e.wert, 0);
  EXPECT_EQ(e.text.Utf8(), pfad.Utf8());
  Unveraendert();
}

}  // namespace
