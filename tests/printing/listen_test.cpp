// Gruppen- und Infolisten Byte für Byte, dazu Gruppenschlüssel und Schuljahr.
#include "hilfe.h"

using namespace Hilfe;

namespace {

// These tests call the print functions directly with a group key and the number of its first
// record, so no keys are needed. The return value is the number of the first record after the
// printed run, or 0 if the run reaches the end of the register.
class Listen : public DruckTest {};

std::string Kopf(const std::string& anfang, const std::string& gruppe, const std::string& jahr) {
  // The group name is followed directly by an escape sequence. Koepfe relies on this, as it reads
  // from "Gruppe " up to the next escape character.
  return B(anfang + "Gruppe " + gruppe + "\x1B(s10H\x1B(s12V\x1B&l4D\x1B(s3B" +
           "       IGS Feldmark-Westen      Schuljahr " + jahr + "\x1B(s0B\n\r\n");
}
const std::string GruppenReset =
    "\x1B" "E\x1B(10U\x1B(s2Q\x1B&l26A\x1B(s6T\x1B&a8L\x1B(s5H\x1B(s16V\x1B&l3D";
// Compared with the group list, the left margin is 5 instead of 8 and the line spacing 4 instead
// of 3 lines per inch.
const std::string InfoReset =
    "\x1B" "E\x1B(10U\x1B(s2Q\x1B&l26A\x1B(s6T\x1B&a5L\x1B(s5H\x1B(s16V\x1B&l4D";

TEST_F(Listen, GruppenlisteMitZwoelfSchuelern) {
  // The neighbours show that the list keeps to its group: 6b is record 1, 7a fills records 2 to 13
  // and 7b is record 14. Printing therefore starts at 2 and returns 14.
  std::vector<std::string> z = {" 6b\tVorher\tVera"};
  const char* namen[12][2] = {{"Abel", "Anna"},   {"Bäcker", "Ömer"}, {"Cohn", "Carl"},
                              {"Dorn", "Dana"},   {"Ernst", "Emil"},  {"Fuchs", "Frida"},
                              {"Groß", "Gül"},    {"Hahn", "Hugo"},   {"Imhof", "Ida"},
                              {"Jung", "Jan"},    {"Krause-Oberhausen", "Konstantin-Alexander-Maria"},
                              {"Lang", "Lea"}};
  for (auto& n : namen) z.push_back(std::string(" 7a\t") + n[0] + "\t" + n[1] + "\tw");
  z.push_back(" 7b\tNachher\tNina");
  Fuellen(z);
  Bank::DateiName = "C:\\SCHULE\\9798.TVO"_t;

  EXPECT_EQ(Datei::GruppenlisteDrucken("7a"_t, 2), 14);

  // The rule follows every fifth name. It brings the line end of that name with it, after the
  // change of line spacing, which is why names 5 and 10 below have none of their own.
  std::string regel = B("\x1B&l6D\r\n") + Striche(65) + B("\r\n\x1B&l4D");
  std::string soll = Kopf(GruppenReset, "7a", "97/98") +
                     B(" 1.  Abel, Anna\r\n"
                       " 2.  Bäcker, Ömer\r\n"
                       " 3.  Cohn, Carl\r\n"
                       " 4.  Dorn, Dana\r\n"
                       " 5.  Ernst, Emil") + regel +
                     B(" 6.  Fuchs, Frida\r\n"
                       " 7.  Groß, Gül\r\n"
                       " 8.  Hahn, Hugo\r\n"
                       " 9.  Imhof, Ida\r\n"
                       "10.  Jung, Jan") + regel +
                     B("11.  Krause-Oberhausen, Konstantin-Alexander\r\n"
                       "12.  Lang, Lea\r\n"
                       "\f");
  // Of the eleventh name the first name is cut to 20 characters, "Konstantin-Alexander", while the
  // last name with 17 stays whole.
  EXPECT_EQ(Gesendet(), soll);
}

TEST_F(Listen, GruppenlisteBisRegisterendeUndEinstelligeGruppe) {
  // "  5" hat den Schlüssel 5; der Lauf umfasst alle drei Sätze.
  Fuellen({"  5\tA\ta", "  5\tB\tb", "  5\tC\tc"});
  // No other group follows, so the result is 0. Without a file name the school year consists of
  // the slash alone.
  EXPECT_EQ(Datei::GruppenlisteDrucken("5"_t, 1), 0);
  EXPECT_EQ(Gesendet(), Kopf(GruppenReset, "5", "/") +
                            B(" 1.  A, a\r\n 2.  B, b\r\n 3.  C, c\r\n\f"));
}

// Ein Eintrag der Infoliste, nach der Zeilentabelle; f[1..18] sind die Felder.
std::string Eintrag(int nr, const std::vector<std::string>& f) {
  // Numbers below 10 get a blank in front, so that the entries line up. f[0] is unused, which lets
  // the indexes match the field numbers.
  std::string n = (nr < 10 ? " " : "") + std::to_string(nr);
  return B(n + ". " + "\x1B(s3B" + f[2] + ", " + f[3] + ", " + "\x1B(s0B" + f[4] + ", " + f[6] +
           ", " + f[7] + ", " + f[8] + ", " + f[9] + "\r\n" +
           "    " + f[10] + ", " + f[11] + ", " + f[12] + ", " + f[13] + "\r\n" +
           "    " + f[5] + ", " + f[14] + ", " + f[15] + ", " + f[16] + "\r\n" +
           "    " + f[17] + "  " + f[18] + "\r\n") +
         Striche(69) + B("\r\n");
}

TEST_F(Listen, InfolisteMitSiebzehnSchuelernDreiSeiten) {
  // Record 1 is the neighbour, 9b fills records 2 to 18 and 10a is record 19, the expected return
  // value.
  std::vector<std::string> z = {" 8a\tVorher\tVera"};
  std::vector<std::vector<std::string>> felder;
  for (int k = 1; k <= 17; ++k) {
    std::string s = std::to_string(k);
    std::vector<std::string> f = {"",       " 9b",    "Name" + s, "Vor" + s, "w",     "Tel" + s,
                                  "Geb" + s, "Ort" + s, "deu",      "eva",     "EN" + s, "EV" + s,
                                  "Str" + s, "Plz" + s, "ES" + s,   "AS" + s,  "EI" + s, "AB" + s,
                                  "A" + s};
    if (k == 1) f[12] = "";                         // leeres Feld behält sein ", "
    if (k == 1) f[15] = "Grundschule am Stadtpark";  // wird auf 20 gekürzt
    std::string zeile = f[1];
    for (int i = 2; i <= 18; ++i) zeile += "\t" + f[i];
    z.push_back(zeile);
    // The register line has been built with the long text by now; from here on f holds what should
    // appear on paper.
    if (k == 1) f[15] = "Grundschule am Stadt";
    felder.push_back(f);
  }
  z.push_back("10a\tNachher\tNina");
  Fuellen(z);
  Bank::DateiName = "9798.TVO"_t;

  EXPECT_EQ(Datei::InfolisteDrucken("9b"_t, 2), 19);

  // Der erste Eintrag ganz ausgeschrieben.
  std::string erster = B(" 1. \x1B(s3BName1, Vor1, \x1B(s0Bw, Geb1, Ort1, deu, eva\r\n"
                         "    EN1, EV1, , Plz1\r\n"
                         "    Tel1, ES1, Grundschule am Stadt, EI1\r\n"
                         "    AB1  A1\r\n") + Striche(69) + B("\r\n");
  // The helper Eintrag is itself checked against the text written out by hand before it supplies
  // the other entries.
  ASSERT_EQ(Eintrag(1, felder[0]), erster);

  std::string soll;
  for (int k = 1; k <= 17; ++k) {
    // A page holds eight entries: heads come before 1, 9 and 17, form feeds after 8, 16 and 17.
    // The last page has a single entry.
    if (k % 8 == 1) soll += Kopf(InfoReset, "9b", "97/98");
    soll += Eintrag(k, felder[size_t(k - 1)]);
    if (k % 8 == 0 || k == 17) soll += "\f";
  }
  EXPECT_EQ(Gesendet(), soll);
  EXPECT_EQ(Koepfe(Gesendet()), (std::vector<std::string>{"9b", "9b", "9b"}));
}

TEST_F(Listen, GrenzenFuenfSchuelerUndAchtEintraege) {
  // Fünf Schüler: genau ein Strich, danach gleich der Seitenvorschub.
  Fuellen({" 6a\tA\ta", " 6a\tB\tb", " 6a\tC\tc", " 6a\tD\td", " 6a\tE\te", " 6b\tF\tf"});
  // The run covers records 1 to 5, so 6 is returned. The rule already ends the fifth line, and the
  // form feed follows it directly.
  EXPECT_EQ(Datei::GruppenlisteDrucken("6a"_t, 1), 6);
  EXPECT_EQ(Gesendet(), Kopf(GruppenReset, "6a", "/") +
                            B(" 1.  A, a\r\n 2.  B, b\r\n 3.  C, c\r\n 4.  D, d\r\n 5.  E, e") +
                            B("\x1B&l6D\r\n") + Striche(65) + B("\r\n\x1B&l4D") + "\f");

  // Acht Einträge füllen genau eine Seite: kein leerer Folgekopf.
  Lpt::Test::Ein();
  std::vector<std::string> z;
  // The fields after the name are empty or absent, yet the expected entry keeps all its
  // separators.
  for (int k = 1; k <= 8; ++k) z.push_back("10c\tN" + std::to_string(k) + "\t");
  Fuellen(z);
  EXPECT_EQ(Datei::InfolisteDrucken("10c"_t, 1), 0);
  std::string soll = Kopf(InfoReset, "10c", "/");
  for (int k = 1; k <= 8; ++k) {
    std::vector<std::string> f(19);
    f[2] = "N" + std::to_string(k);
    soll += Eintrag(k, f);
  }
  // There is one form feed in all: the full page and the end of the list coincide at entry 8 and
  // must not both produce one.
  EXPECT_EQ(Gesendet(), soll + "\f");
}

TEST_F(Listen, GruppeVonSatz) {
  // The key comes from the first field, without blanks and with at most three characters: "7 c"
  // becomes 7c and 10ab becomes 10a. An empty first field gives an empty key, and a line without a
  // tab works as well.
  struct Fall {
    const char* zeile;
    const char* schluessel;
  } faelle[] = {{" 7c\tX", "7c"}, {"10a\tX", "10a"}, {"  5\tX", "5"}, {"7 c\tX", "7c"},
                {"\tX", ""},      {"abcd", "abc"},  {"10ab\tX", "10a"}};
  for (const Fall& f : faelle)
    EXPECT_EQ(Datei::GruppeVonSatz(Basis::AusUtf8(f.zeile)).Roh(), f.schluessel) << f.zeile;
}

TEST_F(Listen, SchuljahrAusDemGrundnamen) {
  // Drive, folder and extension are dropped, then the first two characters and the next two are
  // joined by a slash. 200001 gives 20/00 and the rest is ignored; a short name such as X leaves
  // the second half empty. The dot in the folder A.B must not be taken for the extension.
  struct Fall {
    const char* name;
    const char* jahr;
  } faelle[] = {{"C:\\SCHULE\\9798.TVO", "97/98"}, {"", "/"},
                {"A:X.TVO", "X/"},                {"C:\\A.B\\200001.TVO", "20/00"},
                {"0304", "03/04"}};
  for (const Fall& f : faelle) {
    Bank::DateiName = Basis::AusUtf8(f.name);
    EXPECT_EQ(Datei::SchuljahrText().Roh(), f.jahr) << f.name;
  }
}

}  // namespace
