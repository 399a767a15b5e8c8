// Schulbescheinigung: Byte für Byte, Schülerwort, gekürzte Felder, Datum,
// leeres Register.
#include "hilfe.h"

using namespace Hilfe;

namespace {

// The fields are separated by tabs: group, last name, first name, sex, telephone, date of birth
// and so on. The last name comes before the first name here, while the page prints them the other
// way round.
const char* const Joerg =
    " 7c\tMüller\tJörg\tm\t0412-1234\t13.05.85\tKiel\tdeu\teva\tMüller\tAnke\tWeg 1\t49876 Feldmark"
    "\t90\tGS Nord\t01.08.95\t\t";

// Die Seite, von Hand nach der Tabelle der Bescheinigung.
std::string Seite(const std::string& vorname, const std::string& nachname, const std::string& geboren,
                  const std::string& wort, const std::string& gruppe, const std::string& datum) {
  // B converts the whole page to CP437, so an umlaut is one byte as on the printer line. The right
  // column starts after 46 characters in all three address lines: 24 + 22, 15 + 31 and 46 blanks.
  // The word for the pupil brings its own trailing blank, and the group goes in with its leading
  // blanks.
  return B("\x1B" "E\x1B(10U\x1B(s2Q\x1B&l26A\x1B(s6T\x1B&a8L\x1B(s10H\x1B(s12V\x1B&l3D"
           "\r\n"
           "Integrierte Gesamtschule" + Blanks(22) + "Am Grünen Stiege 17b\r\n"
           "Feldmark-Westen" + Blanks(31) + "49876 Feldmark\r\n" +
           Blanks(46) + "Tel. 0412-377 80915\r\n"
           "\x1B(s5H\x1B(s24V\x1B&l1D"
           "\r\n"
           "       Schulbescheinigung\r\n"
           "\x1B(s10H\x1B(s12V\x1B&l3D"
           "\r\n"
           "\x1B(s3B" + vorname + " " + nachname + "\x1B(s0B, geboren am " + geboren +
           " ist voraussichtlich\r\n"
           "bis zum Ende des 10. Schuljahrs " + wort + "der Gruppe " + gruppe + "\r\n"
           "der hiesigen Gesamtschule.\r\n"
           "\n\n"
           "Feldmark, den " + datum + "\r\n"
           "\f");
}

// The certificate is printed for the record that Bank::AktSatz points to, so each test fills the
// register and sets this number before it starts the command. An empty register has its own test
// below.
class Bescheinigung : public DruckTest {
 protected:
  // Druckt für den Satz 2 von drei; Enter bestätigt "OK".
  Skript::Ergebnis Drucken(const std::string& zeile) {
    // The neighbours on both sides hold other names and groups, so a page made from the wrong
    // record would not match.
    Fuellen({"10a\tA\tB", zeile, "10b\tC\tD"});
    Bank::AktSatz = 2;
    Skript::Taste(Inout::TasteEnter);
    return Skript::Lauf([] { Datei::SchulbescheinigungDrucken(); });
  }
};

TEST_F(Bescheinigung, SeiteByteFuerByte) {
  // The date is fixed before printing because the last line of the page shows the current day.
  Skript::DatumSetzen(5, 3, 1997);
  auto e = Drucken(Joerg);
  EXPECT_EQ(e.code, -1);
  EXPECT_EQ(Gesendet(), Seite("Jörg", "Müller", "13.05.85", "Schüler ", " 7c", "5.3.97"));
  // Jeder Schritt der Tabelle ist ein eigener Aufruf, die Zeilen 11 und 12 je einer.
  EXPECT_EQ(Lpt::Test::Schreibaufrufe(), 16);
  // Die festen Zeilen sind 66, 60 und 65 Zeichen lang.
  EXPECT_NE(Gesendet().find(B("Integrierte Gesamtschule                      Am Grünen Stiege 17b\r\n")),
            std::string::npos);
}

TEST_F(Bescheinigung, SchuelerwortNachGeschlecht) {
  // The first letter decides: m or M gives "Schüler ", and the other values here, the empty field
  // included, give "Schülerin ".
  struct Fall {
    const char* geschlecht;
    const char* wort;
  } faelle[] = {{"m", "Schüler "}, {"M", "Schüler "}, {"w", "Schülerin "},
                {"", "Schülerin "}, {"x", "Schülerin "}, {"männlich", "Schüler "}, {"weiblich", "Schülerin "}};
  for (const Fall& f : faelle) {
    SetUp();
    // The two tabs after the sex leave the telephone empty, so that 01.02.90 lands in the field
    // for the date of birth.
    Drucken(std::string("10a\tKurz\tKim\t") + f.geschlecht + "\t\t01.02.90");
    EXPECT_NE(Gesendet().find(B(std::string("Schuljahrs ") + f.wort + "der Gruppe 10a\r\n")),
              std::string::npos)
        << f.geschlecht;
  }
}

TEST_F(Bescheinigung, FelderGekuerztUndUnveraendert) {
  Skript::DatumSetzen(1, 1, 2000);
  // Namen über 20 Zeichen, Datum über 8; Blanks der Werte bleiben stehen.
  Drucken("  5\tSchmidt-Rottluff-Meier\t Anna-Maria-Josephine X\tw\t\t13.05.1985");
  // The cut counts characters and knows nothing of their meaning: the leading blank of the first
  // name is one of its 20, and 13.05.1985 becomes 13.05.19. The group keeps both blanks of "  5",
  // although the group key of such a record is "5".
  EXPECT_EQ(Gesendet(), Seite(" Anna-Maria-Josephin", "Schmidt-Rottluff-Mei", "13.05.19", "Schülerin ",
                              "  5", "1.1.00"));
}

TEST_F(Bescheinigung, LangeNamenImFensterAuf70GekuerztGedrucktGanz) {
  const std::string vor = "Anna-Maria-Josephine", nach = "Schmidt-Rottluff-Mei";  // je 20
  const std::string zeile = "10a\t" + nach + "\t" + vor + "\tw\t\t01.02.90";
  Fuellen({zeile});
  Bank::AktSatz = 1;
  auto e = Skript::Lauf([] { Datei::SchulbescheinigungDrucken(); });
  ASSERT_EQ(e.code, 0);
  // The fixed text has 33 characters, the first name 20 and the blank 1, which leaves 16 of the 70
  // for the last name. In full the line would have 74.
  const std::string sichtbar = "Druck der Schulbescheinigung von " + vor + " " + nach.substr(0, 16);
  ASSERT_EQ(sichtbar.size(), 70u);
  EXPECT_TRUE(AufSchirm(" " + sichtbar + " "));
  // One more letter of the last name must not appear, otherwise the cut would come too late.
  EXPECT_FALSE(AufSchirm(nach.substr(0, 17)));

  SetUp();
  Drucken(zeile);
  // The limit of 70 belongs to the window alone; on paper both names keep their 20 characters.
  EXPECT_NE(Gesendet().find("\x1B(s3B" + vor + " " + nach + "\x1B(s0B"), std::string::npos);
}

TEST_F(Bescheinigung, DatumHeute) {
  // Day and month have no leading zero, but the year always has two digits, so 2000 becomes 00.
  struct Fall {
    int t, m, j;
    const char* text;
  } faelle[] = {{5, 3, 1997, "5.3.97"}, {24, 12, 2003, "24.12.03"}, {1, 1, 2000, "1.1.00"},
                {31, 10, 1999, "31.10.99"}};
  for (const Fall& f : faelle) {
    Skript::DatumSetzen(f.t, f.m, f.j);
    EXPECT_EQ(Datei::DatumHeute().Roh(), f.text);
  }
}

TEST_F(Bescheinigung, AbbruchImBestaetigungsfensterSendetNichts) {
  Fuellen({Joerg});
  Bank::AktSatz = 1;
  auto e = Skript::Lauf([] { Datei::SchulbescheinigungDrucken(); });
  // No key was queued, so the run halts in the confirmation window and its text can be read.
  ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  ASSERT_EQ(e.code, 0);
  EXPECT_TRUE(AufSchirm("Druck der Schulbescheinigung von Jörg Müller"));
  EXPECT_TRUE(AufSchirm(" OK "));

  SetUp();
  Fuellen({Joerg});
  Bank::AktSatz = 1;
  Skript::Taste(Inout::TasteEsc);
  e = Skript::Lauf([] { Datei::SchulbescheinigungDrucken(); });
  EXPECT_EQ(e.code, -1);
  EXPECT_EQ(Gesendet(), "");
  // The one status query comes before the confirmation. Esc therefore leaves a query behind but no
  // bytes.
  EXPECT_EQ(Lpt::Test::Statusabfragen(), 1);
}

TEST_F(Bescheinigung, LeeresRegisterMeldetSofort) {
  auto e = Skript::Lauf([] { Datei::SchulbescheinigungDrucken(); });
  ASSERT_EQ(e.code, 0);  // wartet im Fenster
  EXPECT_TRUE(AufSchirm("Kein Schüler ausgewählt!"));
  EXPECT_TRUE(AufSchirm(" Weiter "));
  // There is nothing to choose here, so the window offers " Weiter " alone.
  EXPECT_FALSE(AufSchirm("Abbruch"));
  EXPECT_EQ(Lpt::Test::Statusabfragen(), 0);

  SetUp();
  Skript::Taste(Inout::TasteEnter);
  e = Skript::Lauf([] { Datei::SchulbescheinigungDrucken(); });
  EXPECT_EQ(e.code, -1);
  EXPECT_EQ(Lpt::Test::Statusabfragen(), 0);
  // The command ends before it reaches the printer: neither a status query nor a write takes
  // place.
  EXPECT_EQ(Lpt::Test::Schreibaufrufe(), 0);
}

}  // namespace
