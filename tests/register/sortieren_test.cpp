/*
 * Sorts the record table in place with TeilSortieren and checks the order, the progress dots, the
 * heap and the screen. Hilfe::Fuellen loads the records, the sort runs over 1 to SatzAnzahl while
 * the wait window is open, and Inhalt or SatzKleiner then judges the result. The table and the
 * list position are global, so a test has to refill the table before it sorts again. The last test
 * runs the whole command SchuelerSortieren instead.
 */
#include <algorithm>
#include <random>
#include <set>

#include "bildschirm.h"

using namespace Bank;

namespace {

using Sortieren = Bildschirm;

// Punkte im leeren Wartefenster (höchstens 43 passen ohne Rollen).
int PunkteBeimSortieren() {
  Inout::WarteFensterAuf(45);
  TeilSortieren(1, SatzAnzahl);
  int punkte = 0;
  for (int x = 17; x <= 59; ++x) punkte += Skript::Zeichen(x, 12) == '.';
  Inout::WarteFensterZu();
  return punkte;
}

std::vector<std::string> Inhalt() {
  std::vector<std::string> v;
  for (int i = 1; i <= SatzAnzahl; ++i) v.push_back(Hilfe::Klar(Satz(i)));
  return v;
}

TEST_F(Sortieren, ErgebnisUndPunkte) {
  struct Fall {
    std::vector<std::string> vorher, nachher;
    int punkte;
  };
  // Sorted input expects no dot; five reversed records expect two, as many as the exchanges that
  // reverse them. In the third case two records alike in group and names change places, so equals
  // do not keep their order. With -1 the dot count is not checked.
  const Fall faelle[] = {
      {{"  5\tA\tA", " 7c\tA\tA", "10a\tA\tA"}, {"  5\tA\tA", " 7c\tA\tA", "10a\tA\tA"}, 0},
      {{"10a\tB\tB", "10a\tA\tA"}, {"10a\tA\tA", "10a\tB\tB"}, 1},
      {{"10a\tA\tA\t1", "10a\tA\tA\t2"}, {"10a\tA\tA\t2", "10a\tA\tA\t1"}, 1},
      {{"10a\tE", "10a\tD", "10a\tC", "10a\tB", "10a\tA"}, {"10a\tA", "10a\tB", "10a\tC", "10a\tD", "10a\tE"}, 2},
      {{"10b\tX\tX", " 5a\tX\tX", "10a\tX\tX", " 7c\tX\tX"}, {" 5a\tX\tX", " 7c\tX\tX", "10a\tX\tX", "10b\tX\tX"}, -1},
      {{"10a\tPohl\tA", "10a\tÖzdemir\tA", "10a\tOberhof\tA"}, {"10a\tOberhof\tA", "10a\tÖzdemir\tA", "10a\tPohl\tA"}, 1},
      {{"10a\tMeier\tanna", "10a\tMeier\tAnna"}, {"10a\tMeier\tAnna", "10a\tMeier\tanna"}, 1},
  };
  for (const Fall& f : faelle) {
    Hilfe::Fuellen(f.vorher);
    int punkte = PunkteBeimSortieren();
    EXPECT_EQ(Inhalt(), f.nachher) << f.vorher[0];
    if (f.punkte >= 0) {
      EXPECT_EQ(punkte, f.punkte) << f.vorher[0];
    }
  }
}

TEST_F(Sortieren, VieleSaetzeOhneSpeicherUndOhneVerlust) {
  std::mt19937 zufall(42);
  const char* gruppen[] = {"  5", " 7c", "10a", "10b", " 5a"};
  const char* namen[] = {"Müller", "Mueller", "MULDER", "Öz", "Oberhof", "anna", "Anna", "Zoe", "Änne"};
  auto zufallsZeile = [&] {
    return std::string(gruppen[zufall() % 5]) + "\t" + namen[zufall() % 9] + "\t" + namen[zufall() % 9] + "\t" +
           std::to_string(zufall() % 1000);
  };
  std::vector<std::vector<std::string>> muster(4);
  for (int i = 0; i < HoechstZahl; ++i) muster[0].push_back(zufallsZeile());
  muster[1] = muster[0];
  std::sort(muster[1].begin(), muster[1].end(),
            [](const std::string& a, const std::string& b) { return SatzKleiner(Hilfe::Zeile(a), Hilfe::Zeile(b)); });
  muster[2] = muster[1];
  std::reverse(muster[2].begin(), muster[2].end());
  muster[3] = std::vector<std::string>(HoechstZahl, "10a\tGleich\tGleich");
  for (const auto& m : muster) {
    Hilfe::Fuellen(m);
    // Sets ignore the order, but a lost or doubled pointer would change them. Index 0 stays out
    // because records count from 1.
    std::set<uint8_t*> bloecke(SatzTabelle + 1, SatzTabelle + SatzAnzahl + 1);
    // Taken before the window opens and compared after it closes, so the window's own memory must
    // be back as well.
    long frei = PC::HeapFrei();
    Inout::WarteFensterAuf(45);
    TeilSortieren(1, SatzAnzahl);
    Inout::WarteFensterZu();
    EXPECT_EQ(PC::HeapFrei(), frei);
    EXPECT_EQ(std::set<uint8_t*>(SatzTabelle + 1, SatzTabelle + SatzAnzahl + 1), bloecke);
    // Equal neighbours pass this check, which the pattern of identical records needs.
    for (int i = 1; i < SatzAnzahl; ++i) ASSERT_FALSE(SatzKleiner(Satz(i + 1), Satz(i))) << i;
  }
}

TEST_F(Sortieren, PunkteRollenImWartefenster) {
  std::vector<std::string> v;
  for (int i = 12; i >= 1; --i) v.push_back("10a\tN" + std::to_string(100 + i));
  Hilfe::Fuellen(v);
  int punkte = PunkteBeimSortieren();
  // With a single dot the new line would stay empty. With 6 dots the check below expects 5 dots
  // and 38 blanks, together 43.
  ASSERT_GE(punkte, 2);
  Hilfe::Fuellen(v);
  Inout::WarteFensterAuf(45);
  Inout::Schreibe(" Bitte Geduld, die Daten werden sortiert. "_t);
  TeilSortieren(1, SatzAnzahl);
  // Text (42) und ein Punkt füllen die Zeile; der Rest steht in der neuen Zeile.
  EXPECT_EQ(Skript::Bereich(17, 12, 43), std::string(size_t(punkte - 1), '.') + std::string(size_t(44 - punkte), ' '));
  Inout::WarteFensterZu();
}

TEST_F(Sortieren, BefehlSetztGeaendertUndZeichnetNeu) {
  for (int anzahl : {0, 1, 30}) {
    std::vector<std::string> v;
    for (int i = anzahl; i >= 1; --i) v.push_back("10a\tN" + std::to_string(100 + i) + "\tV\tm\t");
    Hilfe::Fuellen(v);
    ListenAnfang = anzahl == 30 ? 5 : 1;
    BalkenZeile = anzahl == 30 ? 3 : 0;
    AktSatz = int16_t(ListenAnfang + BalkenZeile);
    ListeZeichnen();
    Hilfe::Nachlauf();
    auto e = Hilfe::Lauf([] { SchuelerSortieren(); });
    EXPECT_EQ(e.code, -1);
    EXPECT_TRUE(Geaendert) << anzahl;
    EXPECT_EQ(AktSatz, ListenAnfang + BalkenZeile);
    auto bild = Hilfe::Bild();
    // A fresh drawing must not alter a cell, so the command has already left the list up to date.
    ListeZeichnen();
    EXPECT_EQ(Hilfe::Bild(), bild) << anzahl;
    if (anzahl == 30) {
      EXPECT_EQ(ListenAnfang, 5);
      // The names run from N130 down to N101 before the sort, so record 5 is N105 afterwards.
      EXPECT_EQ(Listenzeile(1), ListenZeile(5).Utf8());
      EXPECT_NE(Listenzeile(1).find("N105"), std::string::npos);
    }
  }
}

}  // namespace
