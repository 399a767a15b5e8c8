/*
 * Checks deleting the selected pupil: the two questions, what is selected afterwards, and that
 * memory and table stay consistent. Keys are queued first, then SchuelerLoeschen runs either up to
 * an open question, as a picture from BeiStopp, or to its end under Lauf. Deleting needs Enter
 * twice; Escape at either question must leave register and screen as they were.
 */
#include "bildschirm.h"
#include "schnappschuss.h"

using namespace Bank;

namespace {

using Loeschen = Bildschirm;

// Searches row by row, so the text must stand within one row; where the box lies does not matter.
bool Enthaelt(const Bild& b, const std::string& text) {
  for (int y = 1; y <= 25; ++y)
    if (b.Zeile(y).find(text) != std::string::npos) return true;
  return false;
}

TEST_F(Loeschen, AuswahlDanach) {
  struct Fall {
    int anzahl, anfang, zeile;
    int sollAnzahl, sollAnfang, sollZeile, sollAkt;
  };
  // The selection moves to the record before the deleted one: of 100, number 18 goes and 17 is
  // selected, with the bar at 9. With 30 records, 29 remain, so the start drops from 8 to 7 and
  // record 16 is selected. Deleting the first record keeps 1, and deleting the only one gives 0.
  const Fall faelle[] = {
      {100, 8, 10, 99, 8, 9, 17}, {30, 8, 10, 29, 7, 9, 16}, {5, 1, 0, 4, 1, 0, 1},
      {5, 1, 4, 4, 1, 3, 4},      {1, 1, 0, 0, 1, 0, 0},
  };
  for (const Fall& f : faelle) {
    Hilfe::Nummeriert(f.anzahl);
    DateiName = "9798.TVO"_t;
    ListenAnfang = int16_t(f.anfang);
    BalkenZeile = int16_t(f.zeile);
    AktSatz = int16_t(f.anfang + f.zeile);
    ListeZeichnen();
    std::string geloescht = Hilfe::Klar(Satz(AktSatz));
    long frei = PC::HeapFrei();
    Skript::Taste(13);
    Skript::Taste(13);
    Hilfe::Nachlauf();
    auto e = Hilfe::Lauf([] { SchuelerLoeschen(); });
    std::string fall = std::to_string(f.anzahl) + "/" + std::to_string(f.anfang) + "/" + std::to_string(f.zeile);
    EXPECT_EQ(e.code, -1) << fall;
    EXPECT_EQ(SatzAnzahl, f.sollAnzahl) << fall;
    EXPECT_EQ(ListenAnfang, f.sollAnfang) << fall;
    EXPECT_EQ(BalkenZeile, f.sollZeile) << fall;
    EXPECT_EQ(AktSatz, f.sollAkt) << fall;
    EXPECT_TRUE(Geaendert) << fall;
    // A record takes its length plus one byte. The size of the UTF-8 text can be used here because
    // the numbered records are plain ASCII; an umlaut would count twice.
    EXPECT_EQ(PC::HeapFrei(), frei + long(geloescht.size()) + 1) << fall;
    EXPECT_TRUE(Hilfe::InvarianteHaelt()) << fall;
    for (int i = 1; i <= SatzAnzahl; ++i) EXPECT_NE(Hilfe::Klar(Satz(i)), geloescht) << fall;
    EXPECT_EQ(BalkenAufSchirm(), f.sollZeile + 2) << fall;
  }
  EXPECT_EQ(Skript::Bereich(35, 1, 23), "Jahr: 9798   0(0)      ");
}

TEST_F(Loeschen, ErsterSatzBleibtAusgewaehlt) {
  Hilfe::Fuellen({"10a\tA\tA", "10a\tB\tB", "10a\tC\tC"});
  ListeZeichnen();
  Skript::Taste(13);
  Skript::Taste(13);
  Hilfe::Nachlauf();
  Hilfe::Lauf([] { SchuelerLoeschen(); });
  EXPECT_EQ(AktSatz, 1);
  // The records behind the deleted one move up, so the same number 1 now means B.
  EXPECT_EQ(Hilfe::Klar(Satz(1)), "10a\tB\tB");
}

TEST_F(Loeschen, FragenUndAbbruch) {
  Hilfe::Fuellen({" 7c\tMüller\tAnna\tw", "10a\tMeier\tBen"});
  ListeZeichnen();
  Bild b = BeiStopp([] { SchuelerLoeschen(); });
  EXPECT_TRUE(Enthaelt(b, " Schüler löschen: Müller, Anna, 7c   "));
  EXPECT_TRUE(Enthaelt(b, " Abbruch "));
  EXPECT_TRUE(Enthaelt(b, " OK "));
  // Answers only the first question, so that the next picture shows the second one.
  Skript::Taste(13);
  Bild c = BeiStopp([] { SchuelerLoeschen(); });
  EXPECT_TRUE(Enthaelt(c, " Sind Sie sicher? "));
  EXPECT_TRUE(Enthaelt(c, " Ja "));
  // Das Skript steht noch auf "OK": jetzt die zweite Frage abbrechen.
  auto vorher = Hilfe::Bild();
  Skript::Taste(27);
  Hilfe::Nachlauf();
  Hilfe::Lauf([] { SchuelerLoeschen(); });
  EXPECT_EQ(SatzAnzahl, 2);
  EXPECT_FALSE(Geaendert);
  EXPECT_EQ(Hilfe::Bild(), vorher);
  // Und die erste.
  Skript::Zuruecksetzen();
  // The saved picture goes back into the screen memory after the reset, because the last check
  // compares with it.
  std::copy(vorher.begin(), vorher.end(), PC::Bildspeicher);
  Skript::Taste(27);
  Hilfe::Nachlauf();
  Hilfe::Lauf([] { SchuelerLoeschen(); });
  EXPECT_EQ(SatzAnzahl, 2);
  EXPECT_FALSE(Geaendert);
  EXPECT_EQ(Hilfe::Bild(), vorher);
}

TEST_F(Loeschen, OhneAuswahlNurEineMeldung) {
  Hilfe::Fuellen({"10a\tA\tA"});
  // With one record, 0 and 2 are both outside the range. The message must not correct the
  // selection, which the last check confirms.
  for (int akt : {0, 2}) {
    AktSatz = int16_t(akt);
    Bild b = BeiStopp([] { SchuelerLoeschen(); });
    EXPECT_TRUE(Enthaelt(b, " Kein Schüler ausgewählt! "));
    EXPECT_TRUE(Enthaelt(b, " Weiter "));
    EXPECT_FALSE(Enthaelt(b, "Abbruch"));
    Skript::Taste(13);
    Hilfe::Nachlauf();
    Hilfe::Lauf([] { SchuelerLoeschen(); });
    EXPECT_EQ(SatzAnzahl, 1);
    EXPECT_FALSE(Geaendert);
    EXPECT_EQ(AktSatz, akt);
  }
}

}  // namespace
