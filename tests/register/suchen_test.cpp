/*
 * Searches the register by the beginning of a name, first directly through NaechsterTreffer, then
 * through the dialog of SchuelerSuchen. For the dialog, the keys are scripted before the command
 * runs; BeiStopp yields the picture at the point where it stops, while Hilfe::Lauf plays it
 * through. Afterwards AktSatz, ListenAnfang and BalkenZeile must agree with each other and with
 * the bar on the screen.
 */
#include "bildschirm.h"
#include "schnappschuss.h"

using namespace Bank;

namespace {

using Suchen = Bildschirm;

bool Enthaelt(const Bild& b, const std::string& text) {
  for (int y = 1; y <= 25; ++y)
    if (b.Zeile(y).find(text) != std::string::npos) return true;
  return false;
}

TEST_F(Suchen, TrefferNachGefaltetemAnfang) {
  Hilfe::Fuellen({"10a\tMüller\tÄnne", "10a\tMueller\tanna", "10a\tMÜNCH\tBen", "10a\tMustafa\tUlf",
                  "10a\tSchüller\tMuesli", "10a\tStraße\tX"});
  struct Fall {
    std::string text;
    bool nachname;
    std::vector<int> treffer;
  };
  // Umlauts and ß count as their two-letter spellings and case is ignored: "mue" finds Müller,
  // Mueller and MÜNCH, while "MU" also finds Mustafa. "ller" finds nothing, because a hit must
  // start the name.
  const Fall faelle[] = {
      {"mue", true, {1, 2, 3}},    {"mü", true, {1, 2, 3}},   {"MU", true, {1, 2, 3, 4}},
      {"ller", true, {}},          {"strass", true, {6}},     {"STRAß", true, {6}},
      {"ae", false, {1}},          {"Ann", false, {2}},       {"mü", false, {5}},
      {"müllerxxxxxxxxxxxxxxx", true, {}},
  };
  for (const Fall& f : faelle) {
    Text<40> schluessel = VergleichsSchluessel(AusUtf8(f.text));
    std::vector<int> gefunden;
    // 0 ends the search. After a hit in record 6 the next call starts at 7, past the last record,
    // and must also return 0.
    for (int i = NaechsterTreffer(schluessel, f.nachname, 1); i != 0; i = NaechsterTreffer(schluessel, f.nachname, i + 1))
      gefunden.push_back(i);
    EXPECT_EQ(gefunden, f.treffer) << f.text;
  }
}

TEST_F(Suchen, EingabeUndTrefferMeldung) {
  Hilfe::Fuellen({" 7c\tMeier\tAnna", " 7c\tMüller\tAnna"});
  ListeZeichnen();
  Bild b = BeiStopp([] { SchuelerSuchen("Nachname"_t); });
  EXPECT_TRUE(Enthaelt(b, "  Schüler suchen  "));
  EXPECT_TRUE(Enthaelt(b, " Nachname:  "));
  Skript::Tippen("MUE");
  Skript::Taste(13);
  Bild c = BeiStopp([] { SchuelerSuchen("Nachname"_t); });
  EXPECT_TRUE(Enthaelt(c, " Gefunden:   Müller, Anna, 7c   "));
  EXPECT_TRUE(Enthaelt(c, " Weitersuchen "));
  EXPECT_TRUE(Enthaelt(c, " OK "));
  Skript::Taste(13);
  Hilfe::Nachlauf();
  Hilfe::Lauf([] { SchuelerSuchen("Nachname"_t); });
  EXPECT_EQ(AktSatz, 2);
  EXPECT_EQ(BalkenZeile, 1);
  // The list begins in screen row 2, so bar row 1, counted from 0, is screen row 3.
  EXPECT_EQ(BalkenAufSchirm(), 3);
}

TEST_F(Suchen, AbbruchBewegtNichts) {
  Hilfe::Fuellen({" 7c\tMeier\tAnna", " 7c\tMüller\tAnna"});
  ListeZeichnen();
  auto vorher = Hilfe::Bild();
  for (int fall = 0; fall < 3; ++fall) {
    Skript::Zuruecksetzen();
    if (fall == 1) Skript::Taste(13);  // leerer Suchtext
    // The commas tie all four calls to this one condition.
    if (fall == 2) Skript::Tippen("Mü"), Skript::Taste(13), Skript::Taste(27), Skript::Taste(27);
    if (fall != 1) Skript::Taste(27);
    Hilfe::Nachlauf();
    // Puts the list back after the reset, so that each case starts from the picture it is compared
    // with.
    std::copy(vorher.begin(), vorher.end(), PC::Bildspeicher);
    auto e = Hilfe::Lauf([] { SchuelerSuchen("Vorname"_t); });
    EXPECT_EQ(e.code, -1) << fall;
    EXPECT_EQ(AktSatz, 1) << fall;
    EXPECT_EQ(Hilfe::Bild(), vorher) << fall;
  }
}

// The list shows 23 rows. Its start is the hit minus 10, but at most count minus 22 and at least
// 1; the bar row is the hit minus the start. Hit 150 of 300 gives 140 and 10; hit 295 would give
// 285, is held at 278 and leaves 17. With 24 records, hit 14 would give 4 and is held at 2.
TEST_F(Suchen, AngenommenerTrefferStehtInZeileElf) {
  struct Fall {
    int anzahl, treffer, anfang, zeile;
  };
  // 289 und 290: hit - 10 liefe über das Ende; die Liste steht dann wie bei 291.
  const Fall faelle[] = {{300, 5, 1, 4},      {300, 150, 140, 10}, {300, 295, 278, 17}, {15, 13, 1, 12},
                         {300, 10, 1, 9},     {300, 11, 1, 10},    {300, 288, 278, 10}, {300, 289, 278, 11},
                         {300, 290, 278, 12}, {300, 291, 278, 13}, {23, 20, 1, 19},     {24, 14, 2, 12}};
  for (const Fall& f : faelle) {
    Hilfe::Nummeriert(f.anzahl);
    // With 300 records the list begins at 50, a start that no case expects, so the command has to
    // move it.
    ListenAnfang = 50 < f.anzahl ? 50 : 1;
    ListeZeichnen();
    char name[8];
    // The leading zeros keep the beginning unique: n0015 fits one record, while n15 without them
    // would also fit n150.
    std::snprintf(name, sizeof name, "n%04d", f.treffer);
    Skript::Tippen(name);
    Skript::Taste(13);
    Skript::Taste(13);
    Hilfe::Nachlauf();
    auto e = Hilfe::Lauf([] { SchuelerSuchen("Nachname"_t); });
    EXPECT_EQ(e.code, -1) << f.treffer;
    EXPECT_EQ(ListenAnfang, f.anfang) << f.treffer;
    EXPECT_EQ(BalkenZeile, f.zeile) << f.treffer;
    EXPECT_EQ(AktSatz, f.treffer) << f.treffer;
    EXPECT_EQ(BalkenAufSchirm(), f.zeile + 2) << f.treffer;
    EXPECT_EQ(Listenzeile(f.zeile + 1), ListenZeile(f.treffer).Utf8()) << f.treffer;
    EXPECT_FALSE(Geaendert);
  }
}

TEST_F(Suchen, WeitersuchenBisNichtGefundenUndNochmal) {
  Hilfe::Fuellen({"10a\tMüller\tA", "10a\tSchmidt\tB", "10a\tMueller\tC"});
  Skript::Tippen("mü");
  Skript::Taste(13);
  Skript::Taste(27);  // Weitersuchen
  Skript::Taste(27);  // Weitersuchen
  Bild b = BeiStopp([] { SchuelerSuchen("Nachname"_t); });
  EXPECT_TRUE(Enthaelt(b, " (Weiterer) Name(n) nicht gefunden! "));
  EXPECT_TRUE(Enthaelt(b, " Abbruch "));
  EXPECT_TRUE(Enthaelt(b, " Nochmal "));

  Skript::Taste(13);  // Nochmal: der Suchtext steht noch da
  Skript::Taste(13);
  Skript::Taste(27);  // wieder ab Satz 1: Müller übergangen
  Skript::Taste(13);  // Mueller angenommen
  Hilfe::Nachlauf();
  auto e = Hilfe::Lauf([] { SchuelerSuchen("Nachname"_t); });
  EXPECT_EQ(e.code, -1);
  EXPECT_EQ(AktSatz, 3);
  EXPECT_EQ(BalkenZeile, 2);
}

TEST_F(Suchen, LeeresRegisterMeldetSofort) {
  Skript::Tippen("x");
  Skript::Taste(13);
  Bild b = BeiStopp([] { SchuelerSuchen("Nachname"_t); });
  EXPECT_TRUE(Enthaelt(b, " (Weiterer) Name(n) nicht gefunden! "));
  Skript::Taste(27);
  Hilfe::Nachlauf();
  auto e = Hilfe::Lauf([] { SchuelerSuchen("Nachname"_t); });
  EXPECT_EQ(e.code, -1);
  // Even without records the current record stays 1, not 0.
  EXPECT_EQ(AktSatz, 1);
}

}  // namespace
