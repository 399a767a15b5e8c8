/*
 * Checks the register without any dialog: splitting records into fields, sort keys, saving,
 * replacing and removing. A record is one text with tabs between its 18 fields, kept as a heap
 * block that starts with a length byte. SatzZerlegen takes the text apart and SatzSpeichern joins
 * it again and sorts it in by SatzKleiner. The table holds the blocks in slots 1 to SatzAnzahl.
 * Many tests compare the free heap before and after, so that a lost or doubled block is noticed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "hilfe.h"

using namespace Bank;
using Hilfe::Zeile;

namespace {

class Register : public ::testing::Test {
 protected:
  void SetUp() override {
    Skript::Zuruecksetzen();
    RegisterInitialisieren();
  }
  // Empties the register again, so that records and settings do not carry over into the next test.
  void TearDown() override { RegisterInitialisieren(); }
};

TEST_F(Register, StartZustand) {
  Hilfe::Fuellen({"a", "b"});
  // Measured with both records loaded. Clearing must give back two bytes for each: one character
  // and the length byte.
  long frei = PC::HeapFrei();
  DateiName = "X"_t;
  Geaendert = true;
  EinfuegeModus = false;
  RegisterInitialisieren();
  EXPECT_EQ(SatzAnzahl, 0);
  EXPECT_EQ(AktSatz, 1);
  EXPECT_EQ(ListenAnfang, 1);
  EXPECT_EQ(BalkenZeile, 0);
  EXPECT_TRUE(DateiName.Leer());
  EXPECT_EQ(DateiZeit, 0u);
  EXPECT_FALSE(Geaendert);
  EXPECT_TRUE(EinfuegeModus);
  EXPECT_TRUE(Hilfe::InvarianteHaelt());
  EXPECT_EQ(PC::HeapFrei(), frei + 2 + 2);
}

TEST_F(Register, FeldTabelle) {
  EXPECT_EQ(FeldName[1].Roh(), "Gruppe     : ");
  EXPECT_EQ(Hilfe::Klar(FeldName[18]), "Abschluß   : ");
  for (int i = 1; i <= FeldAnzahl; ++i) EXPECT_EQ(FeldName[i].Laenge(), 13) << i;
  // Entry 0 is unused, because the fields count from 1 to 18.
  const int laenge[] = {0, 3, 20, 20, 1, 14, 8, 20, 3, 3, 20, 20, 20, 20, 8, 20, 8, 8, 3};
  for (int i = 1; i <= FeldAnzahl; ++i) EXPECT_EQ(FeldLaenge[i], laenge[i]) << i;
  EXPECT_EQ(Hilfe::Klar(FeldHinweis[1]), " max. 3 Zeichen, z.B. ^ 7c^  ^10a^ ");
  EXPECT_EQ(Hilfe::Klar(FeldHinweis[8]), " ^deu^tsch   ^tür^kisch   ^ita^li.  ^spa^nisch   ^son^stige");
  EXPECT_EQ(Hilfe::Klar(FeldHinweis[9]), " ^kat^holisch  ^eva^ngelisch   ^isl^misch   ^son^stige   ^ohn^e ");
  EXPECT_EQ(Hilfe::Klar(FeldHinweis[14]), " Datum im Format TT.MM.JJ oder JJ, z.B. ^13.05.80^  ^90^");
  EXPECT_EQ(Hilfe::Klar(FeldHinweis[16]), " Datum im Format TT.MM.JJ, z.B. ^13.05.80^ ");
  // Positions count from the corner of the form's frame at column 3, row 3. Field 10 at 38 and 1
  // therefore stands at column 41, row 4. Fields 1 to 9 fill the left half, and the right half
  // starts with 10.
  EXPECT_EQ(FeldLage[9].Spalte, 2);
  EXPECT_EQ(FeldLage[9].Zeile, 17);
  EXPECT_EQ(FeldLage[10].Spalte, 38);
  EXPECT_EQ(FeldLage[10].Zeile, 1);
  for (int i = 1; i <= FeldAnzahl; ++i) EXPECT_TRUE(LeerSatz.Feld[i].Leer());
}

TEST_F(Register, SatzZerlegen) {
  struct Fall {
    std::string zeile;
    std::vector<std::pair<int, std::string>> belegt;  // alle übrigen Felder leer
  };
  std::string siebzehn = "g";
  std::vector<std::pair<int, std::string>> alle = {{1, "g"}};
  // Builds a complete record with 17 tabs, "g", "f2" up to "f18".
  for (int k = 2; k <= 18; ++k) {
    siebzehn += "\tf" + std::to_string(k);
    alle.push_back({k, "f" + std::to_string(k)});
  }
  auto mehr = alle;
  mehr.back().second = "f18\tmehr\tnoch";
  // The text after the last tab goes to field 18, however few tabs there are: "10a\tMeier\tAnna"
  // puts Anna there and not in field 3. From the 17th tab on the rest stays together, tabs
  // included. A field is cut at 20 characters.
  const Fall faelle[] = {
      {"ohne Tab und laenger als zwanzig", {{18, "ohne Tab und laenger"}}},
      {"10a\tMeier\tAnna", {{1, "10a"}, {2, "Meier"}, {18, "Anna"}}},
      {siebzehn, alle},
      {siebzehn + "\tmehr\tnoch", mehr},
      {"123456789012345678901234\tx", {{1, "12345678901234567890"}, {18, "x"}}},
  };
  for (const Fall& f : faelle) {
    Hilfe::Fuellen({f.zeile});
    SatzFelder s;
    // Old contents in the target show whether fields missing from the record are really emptied.
    for (auto& t : s.Feld) t = "alt"_t;
    SatzZerlegen(1, s);
    std::vector<std::string> soll(19);
    for (const auto& [k, w] : f.belegt) soll[size_t(k)] = w;
    for (int k = 1; k <= 18; ++k) EXPECT_EQ(Hilfe::Klar(s.Feld[k]), soll[size_t(k)]) << f.zeile << " Feld " << k;
  }
}

TEST_F(Register, KopfFelder) {
  struct Fall {
    std::string zeile, gruppe, nach, vor;
  };
  // The group is cut to three characters and loses one leading blank: "  5" becomes " 5". Without
  // a further tab the rest of the line serves again, so "NurName" is both last and first name.
  const Fall faelle[] = {
      {" 7c\tMüller\tAnna\tw", "7c", "Müller", "Anna"},
      {"  5\tA\tB", " 5", "A", "B"},
      {"10ab\tA\tB", "10a", "A", "B"},
      {"ohne Tab ist alles dasselbe Feld", "ohn", "ohne Tab ist alles d", "ohne Tab ist alles d"},
      {"10a\tNurName", "10a", "NurName", "NurName"},
      {"\t\t", "", "", ""},
  };
  for (const Fall& f : faelle) {
    Text<3> g;
    FeldText n, v;
    KopfFelder(Zeile(f.zeile), g, n, v);
    EXPECT_EQ(Hilfe::Klar(g), f.gruppe) << f.zeile;
    EXPECT_EQ(Hilfe::Klar(n), f.nach) << f.zeile;
    EXPECT_EQ(Hilfe::Klar(v), f.vor) << f.zeile;
  }
}

TEST_F(Register, VergleichsSchluessel) {
  struct Fall {
    std::string ein, aus;
  };
  // An umlaut becomes two letters and ß becomes SS, while é stays as it is. Twenty ä give 40
  // characters, so the result needs twice the length of a field.
  const Fall faelle[] = {
      {"Müller", "MUELLER"}, {"MÜNCH", "MUENCH"},    {"Straße", "STRASSE"},
      {"Ärger öde", "AERGER OEDE"}, {"Öz-Ür 7c", "OEZ-UER 7C"}, {"René", "RENé"},
      {"ääääääääääääääääääää", "AEAEAEAEAEAEAEAEAEAEAEAEAEAEAEAEAEAEAEAE"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(VergleichsSchluessel(AusUtf8(f.ein)).Utf8(), f.aus) << f.ein;
}

TEST_F(Register, SatzKleiner) {
  struct Fall {
    std::string a, b;
    bool kleiner, groesser;  // a<b, b<a
  };
  // Group and last name are compared by their keys: MUELLER is before MULDER, since E comes before
  // L. A group of two characters gets a blank in front. First names go by their bytes, so Zoe is
  // before Änne and Anna before anna. The 21st letter of a name does not count, nor do the fields
  // after the first name.
  const Fall faelle[] = {
      {"10a\tMüller\tX", "10a\tMueller\tX", false, false},
      {"10a\tMueller\tX", "10a\tMULDER\tX", true, false},
      {"10a\tMüller\tX", "10a\tMULDER\tX", true, false},
      {" 7c\tZ\tZ", "10a\tA\tA", true, false},
      {"  5\tZ\tZ", " 7c\tA\tA", true, false},
      {" 7C\tA\tA", " 7c\tA\tA", false, false},
      {"7c\tA\tA", " 7c\tA\tA", false, false},   // zwei Zeichen: Blank davor
      {"  5\tA\tA", "5\tA\tA", true, false},     // ein Zeichen: kein Ausgleich
      {"10a\tMeier\tAnna", "10a\tMeier\tanna", true, false},
      {"10a\tMeier\tZoe", "10a\tMeier\tÄnne", true, false},
      {"10a\tOberhof\tA", "10a\tÖzdemir\tA", true, false},
      {"10a\tÖzdemir\tA", "10a\tPohl\tA", true, false},
      {"10a\tMeier\tAnn", "10a\tMeier\tAnna", true, false},
      {"10a\tAAAAAAAAAAAAAAAAAAAAX\tB", "10a\tAAAAAAAAAAAAAAAAAAAAY\tA", false, true},
      {"10a\tAb\tZ", "10a\tAb c\tA", true, false},  // Name mit Blanks aufgefüllt
      {"10a\tA\tB\tx", "10a\tA\tB\ty", false, false},
  };
  for (const Fall& f : faelle) {
    // Compared both ways round, because false in both directions is what marks two records as
    // equal in the sort order.
    EXPECT_EQ(SatzKleiner(Zeile(f.a), Zeile(f.b)), f.kleiner) << f.a << " < " << f.b;
    EXPECT_EQ(SatzKleiner(Zeile(f.b), Zeile(f.a)), f.groesser) << f.b << " < " << f.a;
  }
}

std::vector<std::string> Inhalt() {
  std::vector<std::string> v;
  for (int i = 1; i <= SatzAnzahl; ++i) v.push_back(Hilfe::Klar(Satz(i)));
  return v;
}

TEST_F(Register, SpeichernSortiertHinterGleicheSchluessel) {
  SatzSpeichern(Hilfe::Felder("7c", "Meier", "Anna"), 0);
  ASSERT_EQ(SatzAnzahl, 1);
  std::string rest(15, '\t');  // Felder 4 bis 18 leer
  EXPECT_EQ(Hilfe::Klar(Satz(1)), "7c\tMeier\tAnna" + rest);
  SatzFelder f = Hilfe::Felder("10a", "Meier", "Anna");
  f.Feld[18] = "1"_t;
  // Position 0 adds a record; another number replaces the record in that slot.
  SatzSpeichern(f, 0);
  f.Feld[18] = "2"_t;
  SatzSpeichern(f, 0);
  SatzSpeichern(Hilfe::Felder("  5", "Zorn", "Z"), 0);
  f.Feld[2] = "Mayer"_t;
  f.Feld[18] = "3"_t;
  SatzSpeichern(f, 0);
  std::vector<std::string> soll = {"  5\tZorn\tZ" + rest, "7c\tMeier\tAnna" + rest,
                                   "10a\tMayer\tAnna" + rest + "3", "10a\tMeier\tAnna" + rest + "1",
                                   "10a\tMeier\tAnna" + rest + "2"};
  EXPECT_EQ(Inhalt(), soll);
  // Unverändert ersetzt wandert hinter die gleichen Schlüssel.
  SatzFelder alt;
  SatzZerlegen(4, alt);
  SatzSpeichern(alt, 4);
  // Record 4 was taken out and sorted in behind its equal, so the last two change places.
  std::swap(soll[3], soll[4]);
  EXPECT_EQ(Inhalt(), soll);
  EXPECT_TRUE(Hilfe::InvarianteHaelt());
}

TEST_F(Register, SpeichernWieObereSchrankeUndImHeapGezaehlt) {
  // A fixed seed gives the same sequence of numbers on each run.
  std::mt19937 zufall(7);
  std::vector<std::string> modell;
  const char* gruppen[] = {"5a", "  5", "10a", " 7c", "7C"};
  const char* namen[] = {"Müller", "Mueller", "MULDER", "Öz", "Oberhof", "a", ""};
  long frei = PC::HeapFrei();
  long belegt = 0;
  for (int k = 0; k < 300; ++k) {
    SatzFelder f = Hilfe::Felder(gruppen[zufall() % 5], namen[zufall() % 7], namen[zufall() % 7]);
    // The running number makes each record distinct, so the order among equal names and groups can
    // be checked.
    f.Feld[18] = ZahlText(k);
    SatzZeile z = f.Feld[1];
    for (int i = 2; i <= 18; ++i) z += uint8_t(9), z += f.Feld[i];
    belegt += z.Laenge() + 1;
    // upper_bound finds the place behind all records with an equal key, which is where
    // SatzSpeichern has to insert.
    auto stelle = std::upper_bound(modell.begin(), modell.end(), z.Roh(), [](const std::string& a, const std::string& b) {
      return SatzKleiner(SatzZeile::Aus(a), SatzZeile::Aus(b));
    });
    modell.insert(stelle, z.Roh());
    SatzSpeichern(f, 0);
  }
  ASSERT_EQ(SatzAnzahl, 300);
  for (int i = 1; i <= 300; ++i) ASSERT_EQ(Satz(i).Roh(), modell[size_t(i - 1)]) << i;
  EXPECT_EQ(PC::HeapFrei(), frei - belegt);
}

TEST_F(Register, Platz2000BleibtLeer) {
  Hilfe::Nummeriert(HoechstZahl);
  SatzZeile letzte = Satz(HoechstZahl);
  long frei = PC::HeapFrei();
  // Adding to a full register does nothing: the count, the first record and the free heap stay as
  // they were.
  SatzSpeichern(Hilfe::Felder("  1", "A", "A"), 0);
  EXPECT_EQ(SatzAnzahl, HoechstZahl);
  EXPECT_EQ(SatzTabelle[TabellenPlaetze], nullptr);
  EXPECT_EQ(Hilfe::Klar(Satz(1)).substr(0, 9), "10a\tN0001");
  EXPECT_EQ(PC::HeapFrei(), frei);
  // Ersetzen geht auch im vollen Register.
  SatzSpeichern(Hilfe::Felder("  1", "A", "A"), 5);
  EXPECT_EQ(SatzAnzahl, HoechstZahl);
  EXPECT_EQ(Hilfe::Klar(Satz(1)).substr(0, 6), "  1\tA\t");
  // Record 5 goes out and the new one comes in at slot 1, so only slots 1 to 5 change and the last
  // record keeps its place.
  EXPECT_EQ(Satz(HoechstZahl), letzte);
  EXPECT_EQ(SatzTabelle[TabellenPlaetze], nullptr);
}

TEST_F(Register, SchneidetAnDenHoechstlaengen) {
  SatzFelder f;
  for (int k = 1; k <= 18; ++k) f.Feld[k] = AusUtf8(std::string(25, char('a' + k)));
  EXPECT_EQ(f.Feld[2].Laenge(), 20);
  SatzSpeichern(f, 0);
  // Eighteen fields of 20 characters and 17 tabs would make 377. The record is cut at 255, the
  // most its length byte can hold.
  EXPECT_EQ(Satz(1).Laenge(), 255);
  EXPECT_EQ(SatzTabelle[1][0], 255);
  SatzFelder z;
  SatzZerlegen(1, z);
  EXPECT_EQ(z.Feld[12].Laenge(), 20);
  // 12 * 21 = 252 Zeichen, dann 3 Zeichen ohne folgenden Tab: sie landen in Feld 18.
  EXPECT_TRUE(z.Feld[13].Leer());
  // Field 13 was filled with 'a' + 13, which is n.
  EXPECT_EQ(Hilfe::Klar(z.Feld[18]), std::string(3, 'n'));
}

TEST_F(Register, EntfernenAusMitteUndEnde) {
  Hilfe::Fuellen({"a", "bb", "ccc", "dddd"});
  long frei = PC::HeapFrei();
  SatzEntfernen(2);
  EXPECT_EQ(Inhalt(), (std::vector<std::string>{"a", "ccc", "dddd"}));
  EXPECT_EQ(SatzTabelle[4], nullptr);
  // "bb" frees two characters and its length byte. After that "dddd" has moved to slot 3, so the
  // next call frees five.
  EXPECT_EQ(PC::HeapFrei(), frei + 3);
  SatzEntfernen(3);
  EXPECT_EQ(Inhalt(), (std::vector<std::string>{"a", "ccc"}));
  EXPECT_EQ(PC::HeapFrei(), frei + 3 + 5);
  EXPECT_TRUE(Hilfe::InvarianteHaelt());
}

TEST_F(Register, FeldUebernehmen) {
  struct Fall {
    int nr;
    std::string ein, aus;
  };
  // A group is trimmed and filled with blanks on the left to three places: "5" becomes "  5". One
  // of blanks alone becomes empty, and "10ab" is not shortened here. Other fields are trimmed
  // before they are cut to 20; the other way round, two leading blanks would leave only 18 of the
  // 22 x.
  const Fall faelle[] = {
      {1, "  7c ", " 7c"}, {1, "5", "  5"}, {1, "10a", "10a"}, {1, "   ", ""},
      {1, "10ab", "10ab"}, {2, "  Meier ", "Meier"}, {2, "5", "5"}, {3, " a b ", "a b"},
      {2, "  " + std::string(22, 'x') + " ", std::string(20, 'x')},
  };
  for (const Fall& f : faelle) {
    SatzFelder s = LeerSatz;
    // A neighbouring field is filled to show that only field nr is written.
    s.Feld[f.nr == 1 ? 2 : 1] = "bleibt"_t;
    FeldUebernehmen(s, f.nr, AusUtf8(f.ein));
    EXPECT_EQ(Hilfe::Klar(s.Feld[f.nr]), f.aus) << f.nr << " '" << f.ein << "'";
    EXPECT_EQ(Hilfe::Klar(s.Feld[f.nr == 1 ? 2 : 1]), "bleibt");
  }
}

}  // namespace
