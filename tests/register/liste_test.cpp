/*
 * Checks the pupil list: how a record becomes a row of 79 characters, how bar and status line are
 * drawn, and how keys and mouse move the selection. ListenZeile builds a row from the record,
 * while Listenzeile reads what stands on the screen, so comparing the two tests the drawing. List
 * row i is screen row i + 1. ListenAnfang, BalkenZeile and AktSatz are shared state and belong
 * together: the selected record is the first one shown plus the bar, which counts from 0. Tests
 * that set them by hand must keep that sum.
 */
#include "bildschirm.h"

using namespace Bank;

namespace {

using Liste = Bildschirm;

TEST_F(Liste, ListenZeileSpalten) {
  struct Fall {
    std::string zeile, soll;
  };
  const std::string lang = std::string(25, 'L');
  // A field appears only if a tab follows it, so Ben, the 6 and a row without tabs stay blank. The
  // name column is 22 wide: 25 L are cut to 22 and touch "Vor". Twenty D are cut to nine, because
  // the row ends at 79.
  const Fall faelle[] = {
      {" 7c\tMüller\tAnna\tw\t0441 12345\t13.05.80\tOrt",
       "  7c  Müller                Anna                  w  0441 12345       13.05.80 "},
      {"10a\tMeier\tBen", " 10a  Meier" + std::string(68, ' ')},
      {"ohne jeden Tab", std::string(79, ' ')},
      {"10a\t" + lang + "\tVor\t", " 10a  " + lang.substr(0, 22) + "Vor" + std::string(48, ' ')},
      {"1\t2\t3\t4\t5\t6", " 1    2                     3                     4  5                         "},
      {"1\t2\t3\t4\t5\t" + std::string(20, 'D') + "\tx",
       " 1    2                     3                     4  5                DDDDDDDDD"},
  };
  for (const Fall& f : faelle) {
    Hilfe::Fuellen({f.zeile});
    KurzText z = ListenZeile(1);
    EXPECT_EQ(z.Laenge(), 79);
    EXPECT_EQ(z.Utf8(), f.soll) << f.zeile;
  }
}

TEST_F(Liste, ZeichnenMitBalkenUndStatus) {
  Hilfe::Fuellen({" 7c\tMüller\tAnna\tw\t", "10a\tMeier\tBen\tm\t", "10b\tZorn\tZoe\tw\t"});
  DateiName = "C:\\SCHULE\\9798.TVO"_t;
  // Bar 1 with the list starting at 1 means record 2, hence AktSatz 2 and screen row 3.
  BalkenZeile = 1;
  AktSatz = 2;
  ListeZeichnen();
  EXPECT_EQ(Listenzeile(1), ListenZeile(1).Utf8());
  EXPECT_EQ(Listenzeile(2), ListenZeile(2).Utf8());
  EXPECT_EQ(Listenzeile(3), ListenZeile(3).Utf8());
  for (int i = 4; i <= 23; ++i) EXPECT_EQ(Listenzeile(i), std::string(79, ' ')) << i;
  EXPECT_EQ(BalkenAufSchirm(), 3);
  for (int y = 2; y <= 24; ++y) EXPECT_EQ(Skript::Attribut(1, y), 0x70) << y;
  for (int y = 2; y <= 24; ++y) {
    if (y != 3) {
      EXPECT_TRUE(ZeileFarbe(y, 0x70)) << y;
    }
  }
  // The year is the file name without its path and extension.
  EXPECT_EQ(Skript::Bereich(35, 1, 23), "Jahr: 9798   2(3)      ");
  for (int x = 35; x < 58; ++x) EXPECT_EQ(Skript::Attribut(x, 1), 0x30);

  // Only three records exist, so while this count is set nothing but the status may be drawn; a
  // redraw of the list would reach for records that are not there.
  SatzAnzahl = 312;  // nur der Status
  AktSatz = 3;
  StatusZeigen();
  EXPECT_EQ(Skript::Bereich(35, 1, 23), "Jahr: 9798   3(312)    ");
  SatzAnzahl = 3;
  DateiName.Leeren();
  AktSatz = 1999;
  SatzAnzahl = 1999;
  StatusZeigen();
  EXPECT_EQ(Skript::Bereich(35, 1, 24), "Jahr:    1999(1999)     ");
  SatzAnzahl = 3;
}

TEST_F(Liste, LeeresRegisterBewegtNichts) {
  // A drive letter without a backslash also has to be cut off, so the year is again 9798.
  DateiName = "A:9798.TVO"_t;
  ListeZeichnen();
  auto vorher = Hilfe::Bild();
  for (int i = 1; i <= 23; ++i) EXPECT_EQ(Listenzeile(i), std::string(79, ' '));
  EXPECT_EQ(BalkenAufSchirm(), 2);
  EXPECT_EQ(Skript::Bereich(35, 1, 23), "Jahr: 9798   1(0)      ");
  BalkenAb();
  BalkenAuf();
  SeiteAb();
  SeiteAuf();
  EXPECT_EQ(Hilfe::Bild(), vorher);
  // Loading leaves the selection at 1 even with no records, so the status shows 1(0) and the bar
  // is still drawn in the first row.
  EXPECT_EQ(AktSatz, 1);
  EXPECT_EQ(ListenAnfang, 1);
  EXPECT_EQ(BalkenZeile, 0);
}

TEST_F(Liste, BlaetternUndBalken) {
  enum Aktion { Ab, Auf, BildAb, BildAuf };
  struct Fall {
    int anzahl, anfang, zeile;
    Aktion aktion;
    int sollAnfang, sollZeile, sollAkt;
  };
  // A page moves the list by 20 and keeps the bar in its row: 1 becomes 21. The start is held
  // between 1 and the count minus 22, so with 100 records 75 goes to 78 and not to 95. With 22 or
  // 23 records everything fits and nothing moves. The bar scrolls the list only when it is at an
  // edge, rows 0 and 22.
  const Fall faelle[] = {
      {100, 75, 10, BildAb, 78, 10, 88},  {100, 1, 5, BildAb, 21, 5, 26},
      {100, 15, 3, BildAuf, 1, 3, 4},     {100, 40, 3, BildAuf, 20, 3, 23},
      {22, 1, 4, BildAb, 1, 4, 5},        {23, 1, 4, BildAb, 1, 4, 5},
      {100, 1, 22, Ab, 2, 22, 24},        {100, 78, 22, Ab, 78, 22, 100},
      {5, 1, 4, Ab, 1, 4, 5},             {5, 1, 3, Ab, 1, 4, 5},
      {100, 5, 0, Auf, 4, 0, 4},          {100, 1, 0, Auf, 1, 0, 1},
      {100, 5, 7, Auf, 5, 6, 11},         {1, 1, 0, BildAuf, 1, 0, 1},
  };
  for (const Fall& f : faelle) {
    Hilfe::Nummeriert(f.anzahl);
    ListenAnfang = int16_t(f.anfang);
    BalkenZeile = int16_t(f.zeile);
    AktSatz = int16_t(f.anfang + f.zeile);
    ListeZeichnen();
    switch (f.aktion) {
      case Ab: BalkenAb(); break;
      case Auf: BalkenAuf(); break;
      case BildAb: SeiteAb(); break;
      case BildAuf: SeiteAuf(); break;
    }
    std::string fall = std::to_string(f.anzahl) + "/" + std::to_string(f.anfang) + "/" + std::to_string(f.zeile) +
                       " Aktion " + std::to_string(f.aktion);
    EXPECT_EQ(ListenAnfang, f.sollAnfang) << fall;
    EXPECT_EQ(BalkenZeile, f.sollZeile) << fall;
    EXPECT_EQ(AktSatz, f.sollAkt) << fall;
    // Was gerollt oder umgefärbt wurde, gleicht einem frischen Zeichnen.
    auto bild = Hilfe::Bild();
    // Moving may scroll or recolour the old picture; drawing the list anew must give the same
    // cells.
    ListeZeichnen();
    EXPECT_EQ(bild, Hilfe::Bild()) << fall;
    EXPECT_EQ(BalkenAufSchirm(), f.sollZeile + 2) << fall;
  }
}

TEST_F(Liste, ZeichnenZiehtDenAnfangZurueck) {
  Hilfe::Nummeriert(29);
  ListenAnfang = 8;  // 8 + 22 > 29
  ListeZeichnen();
  // 7 + 22 = 29 puts the last record on the last row. The second call checks that a start which
  // already fits is left alone.
  EXPECT_EQ(ListenAnfang, 7);
  ListeZeichnen();
  EXPECT_EQ(ListenAnfang, 7);
}

TEST_F(Liste, MausWaehltZeileUndMeldetDenBalken) {
  Hilfe::Nummeriert(10);
  ListeZeichnen();
  struct Fall {
    int zeile;  // Bildschirmzeile
    int sollBalken;
    int sollTreffer;
  };
  // The clicks build on each other. Row 5 first moves the bar to 3, and the second click on it
  // counts as a hit. Row 15 would be record 14 of 10, and rows 1 and 25 lie outside the list, so
  // the bar stays at 3.
  const Fall faelle[] = {{5, 3, 0}, {5, 3, 1}, {15, 3, 0}, {1, 3, 0}, {25, 3, 0}, {2, 0, 0}, {11, 9, 0}};
  for (const Fall& f : faelle) {
    Skript::Klick(40, f.zeile);
    int treffer = 0;
    Hilfe::Lauf([&] {
      // Nothing in the loop ends it; Lauf breaks it off from outside.
      for (;;)
        if (MausInListe()) ++treffer;
    });
    EXPECT_EQ(BalkenZeile, f.sollBalken) << f.zeile;
    EXPECT_EQ(AktSatz, ListenAnfang + BalkenZeile) << f.zeile;
    EXPECT_EQ(treffer, f.sollTreffer) << f.zeile;
    EXPECT_EQ(BalkenAufSchirm(), f.sollBalken + 2) << f.zeile;
  }
}

TEST_F(Liste, OhneMausNichts) {
  Skript::Zuruecksetzen();
  // Set before InoutInitialisieren, so that the input starts up without a mouse. The reset also
  // makes it necessary to build the screen again.
  Skript::KeineMaus();
  Inout::InoutInitialisieren();
  Tavo::OberflaecheAufbauen();
  Hilfe::Nummeriert(10);
  ListeZeichnen();
  Skript::Klick(40, 6);
  int treffer = 0;
  Hilfe::Lauf([&] {
    for (int i = 0; i < 20; ++i)
      if (MausInListe()) ++treffer;
  });
  EXPECT_EQ(treffer, 0);
  EXPECT_EQ(BalkenZeile, 0);
}

}  // namespace
