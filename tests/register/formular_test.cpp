/*
 * Plays keys and mouse presses into the pupil form and checks the screen, the stored records and
 * the values handed back. SetUp loads three records and draws the list behind the form. A test
 * queues its input first; then BeiStopp yields a picture of the screen with the form open, or
 * Nachlauf and Lauf run the form until it returns. Records are sorted anew on saving, so the key
 * table looks them up by first name and not by position. The chain tests use Strg+Enter to go from
 * one form straight to the next.
 */
#include <functional>

#include "bildschirm.h"
#include "schnappschuss.h"

using namespace Bank;
using Inout::TasteAb;
using Inout::TasteAuf;

namespace {

// The line character takes several bytes in UTF-8, so it is appended n times as a string; n counts
// screen cells, not bytes.
std::string Striche(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "═";
  return s;
}

const std::string Anna = " 7c\tMüller\tAnna\tw\t0441 1234\t13.05.80\tOldenburg\tdeu\tkat\tMüller\tHans\tWeg 1\t"
                         "26121 Oldenburg\t90\tGS Nord\t01.08.91\t\tHS";
const std::string Ben = "10a\tMeier\tBen\tm\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
// The last name has 20 letters, the full length of field 2, and the group has its full three. The
// overflow cases in the table below rely on that.
const std::string Zoe = "10b\tABCDEFGHIJKLMNOPQRST\tZoe\tw\t\t\t\t\t\t\t\t\t\t\t\t\t\t";

class Formular : public Bildschirm {
 protected:
  // Also called by hand for each row of the key table, to bring back the same three records and a
  // freshly drawn list.
  void SetUp() override {
    Bildschirm::SetUp();
    Hilfe::Fuellen({Anna, Ben, Zoe});
    ListeZeichnen();
  }
  // Ein Mausdruck, der einige Abfragen lang gehalten wird.
  static void Druck(int x, int y) {
    Skript::Maus(x, y);
    Skript::Druecken();
    for (int i = 0; i < 4; ++i) Skript::Zeit(1);
    Skript::Loslassen();
  }
  // Feld k des Satzes, dessen Vorname v ist (die Sätze wandern beim Speichern).
  static std::string FeldVon(const std::string& vorname, int k) {
    // Returns the field of the first record with that first name. A case that changes the first
    // name itself must search for the new one, as with "Beny". The text "<fehlt>" matches no
    // expected value, so a lost record fails the check.
    for (int i = 1; i <= SatzAnzahl; ++i) {
      SatzFelder f;
      SatzZerlegen(i, f);
      if (f.Feld[3].Utf8() == vorname) return f.Feld[k].Utf8();
    }
    return "<fehlt>";
  }
};

TEST_F(Formular, ZeigtSatzHinweisUndKnoepfe) {
  AktSatz = 1;
  Bild b = BeiStopp([] { SchuelerBearbeiten(); });
  ASSERT_TRUE(b.Gueltig());
  // The width adds up to 75 cells: two corners, twice 22 strokes and the 29 characters of the
  // title.
  EXPECT_EQ(b.Text(3, 3, 75), "╔" + Striche(22) + " Information und Bearbeitung " + Striche(22) + "╗");
  EXPECT_EQ(b.Text(5, 4, 16), "Gruppe     :  7c");
  EXPECT_EQ(b.Text(5, 6, 19), "Nachname   : Müller");
  EXPECT_EQ(b.Text(41, 4, 19), "Erz.Name   : Müller");
  EXPECT_EQ(b.Text(41, 20, 15), "Abschluß   : HS");
  EXPECT_EQ(b.Text(5, 22, 71),
            "  Abbruch  " + std::string(9, ' ') + " nächster Schüler  [Strg]+[<─┘]" + std::string(10, ' ') +
                "   Ende   ");
  // The colour spans follow from the text of the bar: 11 cells from column 5, a gap of 9 from 16,
  // 31 from 25, a gap of 10 from 56 and 10 from 66, together 71.
  EXPECT_TRUE(b.Farbe(5, 22, 11, 0x5E));
  EXPECT_TRUE(b.Farbe(16, 22, 9, 0x30));
  EXPECT_TRUE(b.Farbe(25, 22, 31, 0x5E));
  EXPECT_TRUE(b.Farbe(66, 22, 10, 0x5E));
  // Feld 1 in Bearbeitung: eine Zelle davor, drei Stellen, eine dahinter.
  EXPECT_TRUE(b.Farbe(5, 4, 12, 0x30));
  EXPECT_TRUE(b.Farbe(17, 4, 5, 0x5E));
  EXPECT_EQ(b.Attribut(22, 4), 0x30);
  EXPECT_EQ(b.cursorX, 20);  // Gruppe voll: Cursor auf der letzten Stelle
  EXPECT_EQ(b.cursorY, 4);
  EXPECT_EQ(b.cursorStart, 6);  // Einfügen: Unterstrich
  // Hinweiszeile über der Knopfleiste, Markiertes ohne Dächer.
  EXPECT_EQ(b.Zeile(25), "  max. 3 Zeichen, z.B.  7c  10a " + std::string(48, ' '));
  // The hint holds its highlighted parts between ^ signs, which take no cell on the screen. After
  // 23 plain cells come " 7c" with its leading blank in 24 to 26, two plain cells, and "10a" in 29
  // to 31.
  EXPECT_TRUE(b.Farbe(1, 25, 23, 0x30));
  EXPECT_TRUE(b.Farbe(24, 25, 3, 0x5E));
  EXPECT_TRUE(b.Farbe(27, 25, 2, 0x30));
  EXPECT_TRUE(b.Farbe(29, 25, 3, 0x5E));
  EXPECT_TRUE(b.Farbe(32, 25, 49, 0x30));
}

TEST_F(Formular, NeuerSchuelerOhneAusgewaehltenSatz) {
  // With three records, 0 and 4 lie just outside the range on either side, and both lead to an
  // empty form for a new pupil.
  for (int akt : {0, 4}) {
    AktSatz = int16_t(akt);
    Bild b = BeiStopp([] { SchuelerBearbeiten(); });
    EXPECT_EQ(b.Text(28, 3, 25), " Eingabe von neuen Daten ") << akt;
    EXPECT_EQ(b.Text(5, 6, 14), "Nachname   :  ") << akt;
  }
}

// One run of the dialog. The script is queued before the dialog starts; afterwards one field of
// one record, the number of records and two change flags are compared. The flags are checked apart
// because one comes back through an argument of FormularDialog and the other is the global
// Geaendert.
struct Fall {
  const char* name;
  int n;  // 0: neuer Schüler
  std::function<void()> skript;
  const char* vorname;  // Satz, der geprüft wird
  int feld;
  const char* soll;
  int anzahl;
  bool geaendert;  // Rückgabe des Dialogs
  bool registerGeaendert;
};

void Tippen(const char* s) { Skript::Tippen(s); }
void Taste(uint16_t t) { Skript::Taste(t); }

// Escape closes an unchanged form at once. After a change it asks first: a second Escape drops the
// change, Enter saves it. Enter in an untouched new form adds no record, so the count stays 3.
TEST_F(Formular, Tastenfolgen) {
  // In a full field the cursor stands on the last place, so typing there replaces it: "10a" with x
  // and y becomes "10x", then "10y". Further left the text is pushed out on the right: one step
  // left in "10a", b gives "1b0". X at the start of Zoe's 20 letters drops the T.
  const Fall faelle[] = {
      {"Feld 2, Ab, Enter in 3", 2, [] { Taste(TasteAb); Tippen("x"); Taste(TasteAb); Taste(13); }, "Ben", 2, "Meierx", 3, true, true},
      {"Esc ohne Änderung", 2, [] { Taste(TasteAb); Taste(27); }, "Ben", 2, "Meier", 3, false, false},
      {"Esc, Nein", 2, [] { Taste(TasteAb); Tippen("x"); Taste(27); Taste(27); }, "Ben", 2, "Meier", 3, false, false},
      {"Esc, Speichern", 2, [] { Taste(TasteAb); Tippen("x"); Taste(27); Taste(13); }, "Ben", 2, "Meierx", 3, true, true},
      {"neue Gruppe 7c", 0, [] { Tippen("7c"); Taste(TasteAb); Taste(TasteAb); Tippen("Neu"); Taste(13); }, "Neu", 1, " 7c", 4, true, true},
      {"neuer Name getrimmt", 0, [] { Taste(TasteAb); Tippen(" Neu "); Taste(TasteAb); Tippen("Eva"); Taste(13); }, "Eva", 2, "Neu", 4, true, true},
      {"neu ohne Änderung", 0, [] { Taste(13); }, "Ben", 2, "Meier", 3, false, false},
      {"volle Gruppe ersetzt die letzte Stelle", 2, [] { Tippen("xy"); Taste(13); }, "Ben", 1, "10y", 3, true, true},
      {"voller Name schiebt hinaus", 3, [] { Taste(TasteAb); Taste(Inout::TastePos1); Tippen("X"); Taste(13); }, "Zoe", 2, "XABCDEFGHIJKLMNOPQRS", 3, true, true},
      {"voller Name hinten", 3, [] { Taste(TasteAb); Tippen("XY"); Taste(13); }, "Zoe", 2, "ABCDEFGHIJKLMNOPQRSY", 3, true, true},
      {"Überschreiben", 2, [] { Taste(Inout::TasteEinf); Taste(TasteAb); Taste(Inout::TastePos1); Tippen("Z"); Taste(13); }, "Ben", 2, "Zeier", 3, true, true},
      {"Rückschritt", 2, [] { Taste(TasteAb); Taste(8); Taste(8); Taste(13); }, "Ben", 2, "Mei", 3, true, true},
      {"Entf am Anfang", 2, [] { Taste(TasteAb); Taste(Inout::TastePos1); Taste(Inout::TasteEntf); Taste(13); }, "Ben", 2, "eier", 3, true, true},
      {"Links, Links, x", 2, [] { Taste(TasteAb); Taste(Inout::TasteLinks); Taste(Inout::TasteLinks); Tippen("x"); Taste(13); }, "Ben", 2, "Meixer", 3, true, true},
      {"Pos1, Ende, x", 2, [] { Taste(TasteAb); Taste(Inout::TastePos1); Taste(Inout::TasteEnde); Tippen("x"); Taste(13); }, "Ben", 2, "Meierx", 3, true, true},
      {"Rechts am Ende", 2, [] { Taste(TasteAb); Taste(Inout::TasteRechts); Tippen("x"); Taste(13); }, "Ben", 2, "Meierx", 3, true, true},
      {"Auf in Feld 1", 2, [] { Taste(TasteAuf); Taste(Inout::TasteLinks); Tippen("b"); Taste(13); }, "Ben", 1, "1b0", 3, true, true},
      {"Klick Feld 18, Ab dort", 2, [] { Druck(60, 20); Taste(TasteAb); Tippen("Q"); Taste(13); }, "Ben", 18, "Q", 3, true, true},
      {"Klick zwischen Zeilen", 2, [] { Druck(10, 5); Taste(Inout::TasteLinks); Tippen("x"); Taste(13); }, "Ben", 1, "1x0", 3, true, true},
      {"Klick auf Beschriftung", 2, [] { Druck(6, 8); Tippen("y"); Taste(13); }, "Beny", 3, "Beny", 3, true, true},
      {"Knopf Ende", 2, [] { Taste(TasteAb); Tippen("x"); Druck(70, 22); }, "Ben", 2, "Meierx", 3, true, true},
      {"Knopf Abbruch", 2, [] { Druck(8, 22); }, "Ben", 2, "Meier", 3, false, false},
  };
  for (const Fall& f : faelle) {
    SetUp();
    int feld = 1;
    // weiter starts as true so that the check below proves that the dialog clears it; starting
    // with false would prove nothing.
    bool geaendert = false, weiter = true;
    f.skript();
    Hilfe::Nachlauf();
    auto e = Hilfe::Lauf([&] { FormularDialog(f.n, feld, geaendert, weiter); });
    EXPECT_EQ(e.code, -1) << f.name;  // der Dialog kam zurück
    EXPECT_EQ(FeldVon(f.vorname, f.feld), f.soll) << f.name;
    EXPECT_EQ(SatzAnzahl, f.anzahl) << f.name;
    EXPECT_EQ(geaendert, f.geaendert) << f.name;
    EXPECT_EQ(Geaendert, f.registerGeaendert) << f.name;
    EXPECT_FALSE(weiter) << f.name;
    EXPECT_EQ(PC::CursorStart(), 0x10) << f.name;  // CursorStandard 3
    // Saving takes a record out of the table and sorts it in again; this must leave no gap below
    // SatzAnzahl and nothing above it.
    EXPECT_TRUE(Hilfe::InvarianteHaelt()) << f.name;
  }
}

TEST_F(Formular, SchliessenStelltDenSchirmWiederHer) {
  auto vorher = Hilfe::Bild();
  int feld = 1;
  bool g, w;
  Taste(TasteAb);
  Taste(27);
  Hilfe::Nachlauf();
  Hilfe::Lauf([&] { FormularDialog(2, feld, g, w); });
  // The field last edited is handed back even when the form is left with Escape: one step down
  // from field 1 gives 2. A chained form for an existing record starts from it.
  EXPECT_EQ(feld, 2);
  EXPECT_EQ(Hilfe::Bild(), vorher);
}

TEST_F(Formular, EinfuegeModusBleibtUndFormDesCursors) {
  int feld = 1;
  bool g, w;
  Taste(Inout::TasteEinf);
  Taste(27);
  Hilfe::Nachlauf();
  Hilfe::Lauf([&] { FormularDialog(2, feld, g, w); });
  // The mode is global and outlasts the dialog. SetUp leaves it on, the one Einf key turned it
  // off, and Escape does not bring it back.
  EXPECT_FALSE(EinfuegeModus);
  Bild b = BeiStopp([] { SchuelerBearbeiten(); });
  EXPECT_EQ(b.cursorStart, 0);  // Block
  EXPECT_EQ(b.cursorEnde, 7);
  // Switches back to inserting, so the cursor shrinks from the block 0 to 7 to the underline that
  // starts at 6.
  Taste(Inout::TasteEinf);
  Bild c = BeiStopp([] { SchuelerBearbeiten(); });
  EXPECT_EQ(c.cursorStart, 6);
}

TEST_F(Formular, KetteAmLetztenSatzOeffnetDenselben) {
  AktSatz = 3;
  // The bar counts from 0 and the records from 1: with the list starting at record 1, bar 2 is
  // record 3.
  BalkenZeile = 2;
  ListeZeichnen();
  Taste(TasteAb);
  Taste(Inout::TasteStrgEnter);  // nächster Schüler: es gibt keinen
  Tippen("x");                   // zweites Formular, wieder Feld 2
  Taste(13);
  Hilfe::Nachlauf();
  auto e = Hilfe::Lauf([] { SchuelerBearbeiten(); });
  EXPECT_EQ(e.code, -1);
  // The name was full, so the x took the place of the T. This also shows that the second form
  // opened on Zoe again, in field 2.
  EXPECT_EQ(FeldVon("Zoe", 2), "ABCDEFGHIJKLMNOPQRSx");
  EXPECT_EQ(AktSatz, 3);
  EXPECT_EQ(BalkenZeile, 2);
}

TEST_F(Formular, KetteZumNaechstenUndListeNeu) {
  AktSatz = 1;
  Taste(TasteAb);
  Tippen("s");                   // Müllers in Anna
  Taste(Inout::TasteStrgEnter);
  Taste(13);                     // Ben unverändert
  Hilfe::Nachlauf();
  auto e = Hilfe::Lauf([] { SchuelerBearbeiten(); });
  EXPECT_EQ(e.code, -1);
  EXPECT_EQ(FeldVon("Anna", 2), "Müllers");
  // " 7c" still sorts before "10a" after the change, so Anna stays record 1 and the next pupil is
  // Ben at 2.
  EXPECT_EQ(AktSatz, 2);
  EXPECT_EQ(BalkenZeile, 1);
  // Die Änderung im ersten Formular erscheint in der Liste.
  EXPECT_EQ(Listenzeile(1), ListenZeile(1).Utf8());
  EXPECT_NE(Listenzeile(1).find("Müllers"), std::string::npos);
}

TEST_F(Formular, NeuKetteUndListe) {
  Tippen("5");
  Taste(TasteAb);
  Tippen("Adam");
  Taste(Inout::TasteStrgEnter);
  // A chained form for a new pupil starts in field 1, although the first one was left in field 2.
  // The 12 therefore becomes the group " 12".
  Tippen("12");
  Taste(13);
  Hilfe::Nachlauf();
  auto e = Hilfe::Lauf([] { SchuelerNeu(); });
  EXPECT_EQ(e.code, -1);
  EXPECT_EQ(SatzAnzahl, 5);
  EXPECT_EQ(Hilfe::Klar(Satz(1)).substr(0, 8), "  5\tAdam");
  EXPECT_EQ(Hilfe::Klar(Satz(2)).substr(0, 4), " 12\t");  // ' 12' vor ' 7c' und '10a'
  EXPECT_EQ(Hilfe::Klar(Satz(5)).substr(0, 4), "10b\t");
  // The selection stays at 1, which is now Adam, because "  5" sorts before the other groups.
  EXPECT_EQ(AktSatz, 1);
  EXPECT_EQ(Listenzeile(1), ListenZeile(1).Utf8());
}

// Der einzige Schüler ist gelöscht (AktSatz 0); der nächste neue wird ausgewählt.
TEST_F(Formular, NeuerSchuelerNachLeeremRegisterIstAusgewaehlt) {
  Hilfe::Fuellen({});
  AktSatz = 0;
  ListenAnfang = 1;
  BalkenZeile = 0;
  ListeZeichnen();
  Tippen("5");
  Taste(TasteAb);
  Tippen("Adam");
  Taste(13);
  Hilfe::Nachlauf();
  auto e = Hilfe::Lauf([] { SchuelerNeu(); });
  EXPECT_EQ(e.code, -1);
  ASSERT_EQ(SatzAnzahl, 1);
  EXPECT_EQ(AktSatz, 1);
  // The status shows record 1 of 1, so the selection has moved from 0 to the new pupil, and the
  // bar lies on screen row 2, the first row of the list.
  EXPECT_NE(Skript::ZeileText(1).find("1(1)"), std::string::npos) << Skript::ZeileText(1);
  for (int x = 2; x <= 79; ++x) EXPECT_EQ(Skript::Attribut(x, 2), 0x5E) << x;
}

TEST_F(Formular, SpeichermangelUndVollesRegister) {
  // The standard budget minus the free bytes is what is in use now. Adding 4999 leaves exactly
  // 4999 bytes free, and with that the form refuses to open.
  PC::HeapBudgetSetzen(PC::HeapBudgetStandard - PC::HeapFrei() + 4999);
  AktSatz = 2;
  Bild b = BeiStopp([] { SchuelerBearbeiten(); });
  EXPECT_EQ(b.Text(13, 12, 51), " Speichermangel, die Funktion ist nicht verfügbar! ");
  EXPECT_EQ(b.Text(55, 14, 8), " Weiter ");
  EXPECT_EQ(b.Text(13, 14, 10), std::string(10, ' '));
  // The normal budget must be back before the next step puts 1999 records on the heap.
  PC::HeapBudgetSetzen(PC::HeapBudgetStandard);

  Hilfe::Nummeriert(HoechstZahl);
  Bild c = BeiStopp([] { SchuelerNeu(); });
  bool gefunden = false;
  // The row of the message box is not fixed here, so the rows between the menu line and the hint
  // line are searched.
  for (int y = 2; y <= 24; ++y)
    if (c.Zeile(y).find(" Das Register ist voll (höchstens 1999 Schüler)! ") != std::string::npos) gefunden = true;
  EXPECT_TRUE(gefunden);
  Taste(13);
  Hilfe::Nachlauf();
  auto e = Hilfe::Lauf([] { SchuelerNeu(); });
  EXPECT_EQ(e.code, -1);
  EXPECT_EQ(SatzAnzahl, HoechstZahl);
  // The last slot of the table lies above HoechstZahl and has to stay empty even when the register
  // is full.
  EXPECT_EQ(SatzTabelle[TabellenPlaetze], nullptr);
}

}  // namespace
