// Der Briefkopf aus SCHULE.INI: Fassungen der Datei gegen die genauen Bytes
// von Bescheinigung, Gruppenliste und Kopf der Infoliste; schlechte Zeilen
// gegen die Meldung und die Vorgabe, die dann bleibt.
#include <sys/stat.h>

#include "hilfe.h"

using namespace Hilfe;

namespace {

// Puts a SCHULE.INI into a temporary folder, lets Datei::BriefkopfLesen read it, and compares
// either the bytes sent to the printer or the message on the screen. The values read live in the
// global Datei::Schule; Frisch renews screen and printer but keeps them, so a test reads first,
// calls Frisch and then prints. Expected texts are written in UTF-8 and turned into printer bytes
// by B. Two tables drive most of it: one with versions of the file and their prints, one with bad
// lines and their messages.
const std::string GruppenReset =
    "\x1B" "E\x1B(10U\x1B(s2Q\x1B&l26A\x1B(s6T\x1B&a8L\x1B(s5H\x1B(s16V\x1B&l3D";
// Differs from the group list in the left margin, 5 instead of 8, and in the line spacing, 4 lines
// per inch instead of 3. The literal is split after \x1B because the following E is a hex digit.
const std::string InfoReset =
    "\x1B" "E\x1B(10U\x1B(s2Q\x1B&l26A\x1B(s6T\x1B&a5L\x1B(s5H\x1B(s16V\x1B&l4D";

// Was gedruckt werden soll (UTF-8); die Vorgaben sind der Briefkopf ohne Datei.
struct Soll {
  // The left text is filled up to 46 characters, where the right block begins: 24 + 22 here, 15 +
  // 31 in the next line.
  std::string z3 = "Integrierte Gesamtschule" + Blanks(22) + "Am Grünen Stiege 17b";
  std::string z4 = "Feldmark-Westen" + Blanks(31) + "49876 Feldmark";
  // The telephone line has no left text, so all 46 places are blank.
  std::string z5 = Blanks(46) + "Tel. 0412-377 80915";
  std::string jahr = "10";
  std::string schulart = "Gesamtschule";
  std::string datumsort = "Feldmark";
  // Names of up to 19 characters are padded to 19 and followed by six blanks. Longer ones push
  // "Schuljahr" to the right until name and gap take 27 places; then the gap shrinks: 20 + 6, 22 +
  // 5, 26 + 1.
  std::string kopf = Blanks(7) + "IGS Feldmark-Westen" + Blanks(6);  // bis vor "Schuljahr"
};

// The complete stream of one certificate, from the printer reset to the form feed. B is applied to
// the whole text, so umlauts from Soll and from the fixed wording are converted alike.
std::string Bescheinigung(const Soll& s) {
  return B("\x1B" "E\x1B(10U\x1B(s2Q\x1B&l26A\x1B(s6T\x1B&a8L\x1B(s10H\x1B(s12V\x1B&l3D\r\n" +
           s.z3 + "\r\n" + s.z4 + "\r\n" + s.z5 + "\r\n"
           "\x1B(s5H\x1B(s24V\x1B&l1D\r\n"
           "       Schulbescheinigung\r\n"
           "\x1B(s10H\x1B(s12V\x1B&l3D\r\n"
           "\x1B(s3BAnna Abel\x1B(s0B, geboren am 01.02.90 ist voraussichtlich\r\n"
           "bis zum Ende des " + s.jahr + ". Schuljahrs Schülerin der Gruppe  7a\r\n"
           "der hiesigen " + s.schulart + ".\r\n"
           "\n\n" + s.datumsort + ", den 24.12.03\r\n\f");
}

// Shared by both lists, which differ only in the reset before it. It ends with the line feeds
// after the head, so the first entry can be appended directly.
std::string ListenKopf(const std::string& reset, const Soll& s) {
  return B(reset + "Gruppe 7a\x1B(s10H\x1B(s12V\x1B&l4D\x1B(s3B" + s.kopf + "Schuljahr 97/98\x1B(s0B\n\r\n");
}

// Gives a test its own folder as drive C:. The folder has to exist before Frisch, which mounts it
// and can be called again in the middle of a test.
class Briefkopf : public DruckTest {
 protected:
  void SetUp() override {
    ordner = OrdnerAnlegen("tavo-briefkopf");
    ASSERT_FALSE(ordner.empty());
    Frisch();
  }
  // Frischer Schirm und Drucker, C: ist der Ordner; der Briefkopf bleibt.
  void Frisch() {
    DruckTest::SetUp();
    // Drives count from 0 for A:, so 2 is C:.
    Dos::LaufwerkSetzen(2, ordner.c_str());
    ASSERT_EQ(Dos::VerzeichnisWechseln("C:\\"_t), Dos::Ok);
  }
  void TearDown() override {
    // The letterhead is global and would otherwise show up in the prints of later tests.
    Datei::Schule = Datei::Briefkopf();
    OrdnerLoeschen(ordner);
    DruckTest::TearDown();
  }
  // Liest die Datei beim Start ein; true, wenn eine Meldung kam (sie bleibt
  // auf dem Schirm, der Lauf hält in ihr an).
  bool Einlesen() {
    // No key is waiting, so a message halts the run at its prompt with code 0. A run that gets
    // through does not count as halted, and the result is false.
    Skript::Ergebnis e = Lauf([] { Datei::BriefkopfLesen(); });
    return e.code == 0 && e.halt == Skript::Halt::Angehalten;
  }
  std::string ordner;
};

struct Fall {
  const char* name;
  const char* datei;   // nullptr: keine SCHULE.INI
  std::string inhalt;  // roh
  // Starts with the defaults, so a case only states what its file changes.
  Soll soll;
  // True when the file also contains a line that must be reported; the prints are compared all the
  // same.
  bool meldung = false;
};

// Bei einem Fehler nennt gtest den Fall beim Namen.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

// Takes a plain function pointer, so the lambdas in the table must not capture anything.
Soll Mit(void (*aendern)(Soll&)) {
  Soll s;
  aendern(s);
  return s;
}

// Alle Schlüssel, mit Umlauten; als UTF-8 und als CP437 geschrieben.
const std::string AlleUtf8 =
    "; Briefkopf der KGS\n"
    "Schulform=Kooperative Gesamtschule\n"
    "Schulname=Mühlenberg\n"
    "Strasse=Am Mühlenberg 5\n"
    "Ort=30457 Hannover\n"
    "Telefon=0511-168 49 30\n"
    "Datumsort=Hannover\n"
    "Kurzname=KGS Mühlenberg\n"
    "Schulart=Kooperativen Gesamtschule\n"
    "Letztes Schuljahr=13\n";
// Blanks are counted by characters, not UTF-8 bytes: "Mühlenberg" is 10 wide and takes 36 to reach
// 46. The short name has 14 characters, so 5 blanks fill it up to 19 before the usual 6.
Soll AlleSoll() {
  Soll s;
  s.z3 = "Kooperative Gesamtschule" + Blanks(22) + "Am Mühlenberg 5";
  s.z4 = "Mühlenberg" + Blanks(36) + "30457 Hannover";
  s.z5 = Blanks(46) + "Tel. 0511-168 49 30";
  s.jahr = "13";
  s.schulart = "Kooperativen Gesamtschule";
  s.datumsort = "Hannover";
  s.kopf = Blanks(7) + "KGS Mühlenberg" + Blanks(5 + 6);
  return s;
}
// Expects bare line feeds; a text that already has CR LF would get a second CR. It works bytewise,
// so it serves the UTF-8 and the CP437 form alike.
std::string CrLf(std::string s) {
  std::string t;
  for (char c : s) t += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return t;
}

class BriefkopfFassung : public Briefkopf, public ::testing::WithParamInterface<Fall> {};

TEST_P(BriefkopfFassung, DruckeByteFuerByte) {
  const Fall& f = GetParam();
  // Without a name the folder stays empty, which is the case of a missing file.
  if (f.datei) DateiSchreiben(ordner + "/" + f.datei, f.inhalt);
  // Checks both directions: an unexpected message fails as well, and the screen text then shows
  // what it said.
  EXPECT_EQ(Einlesen(), f.meldung) << SchirmText();

  // A message may still stand on the old screen. The letterhead just read survives this call and
  // is what the prints below must show.
  Frisch();
  // One record whose name and date of birth return in the certificate; AktSatz selects it.
  Fuellen({" 7a\tAbel\tAnna\tw\t\t01.02.90"});
  Bank::AktSatz = 1;
  // The heads expect "Schuljahr 97/98", matching the 9798 in this name.
  Bank::DateiName = "C:\\SCHULE\\9798.TVO"_t;
  // Fixes the day, since the certificate prints it as 24.12.03.
  Skript::DatumSetzen(24, 12, 2003);
  // Has to be queued before the run, which would otherwise stop at the prompt.
  Skript::Taste(Inout::TasteEnter);  // OK
  Lauf([] { Datei::SchulbescheinigungDrucken(); });
  EXPECT_EQ(Gesendet(), Bescheinigung(f.soll));

  // Called before each list, so that the bytes compared next belong to that list alone.
  Lpt::Test::Ein();
  EXPECT_EQ(Datei::GruppenlisteDrucken("7a"_t, 1), 0);
  EXPECT_EQ(Gesendet(), ListenKopf(GruppenReset, f.soll) + B(" 1.  Abel, Anna\r\n\f"));

  Lpt::Test::Ein();
  EXPECT_EQ(Datei::InfolisteDrucken("7a"_t, 1), 0);
  const std::string kopf = ListenKopf(InfoReset, f.soll);
  // Only the head of this list depends on the letterhead, so the rest is not compared. A stream
  // that is too short makes substr return less and fails the comparison without an exception.
  EXPECT_EQ(Gesendet().substr(0, kopf.size()), kopf);
}

// The longest values sit right at their limits: 45 characters on the left leave one blank before
// the right block, while a street of 23 and "Tel. " with 18 more end in the same column. The files
// also vary in encoding, byte order mark, line ends and the case of the file name, and must give
// the same print.
const Fall Fassungen[] = {
    {"OhneDatei", nullptr, "", Soll()},
    {"LeereDatei", "SCHULE.INI", "", Soll()},
    {"NurKommentareUndLeereZeilen", "SCHULE.INI", "; Briefkopf\r\n\r\n   \r\n  ;Strasse=Weg 1\r\n", Soll()},
    {"SchulformKuerzer", "SCHULE.INI", "Schulform=Gesamtschule\r\n",
     Mit([](Soll& s) { s.z3 = "Gesamtschule" + Blanks(34) + "Am Grünen Stiege 17b"; })},
    {"SchulformLaengste", "SCHULE.INI", "Schulform=Oberschule mit gymnasialem Zweig am Lindenhof\r\n",
     Mit([](Soll& s) { s.z3 = "Oberschule mit gymnasialem Zweig am Lindenhof" + Blanks(1) + "Am Grünen Stiege 17b"; })},
    {"Schulname", "SCHULE.INI", "Schulname=Am Lindenhof\r\n",
     Mit([](Soll& s) { s.z4 = "Am Lindenhof" + Blanks(34) + "49876 Feldmark"; })},
    {"StrasseLaengste", "SCHULE.INI", "Strasse=Hildesheimer Str. 123 a\r\n",
     Mit([](Soll& s) { s.z3 = "Integrierte Gesamtschule" + Blanks(22) + "Hildesheimer Str. 123 a"; })},
    {"Ort", "SCHULE.INI", "Ort=30159 Hannover\r\n",
     Mit([](Soll& s) { s.z4 = "Feldmark-Westen" + Blanks(31) + "30159 Hannover"; })},
    {"TelefonLaengste", "SCHULE.INI", "Telefon=0511-12345-678 901\r\n",
     Mit([](Soll& s) { s.z5 = Blanks(46) + "Tel. 0511-12345-678 901"; })},
    {"Datumsort", "SCHULE.INI", "Datumsort=Hannover-Linden\r\n",
     Mit([](Soll& s) { s.datumsort = "Hannover-Linden"; })},
    {"KurznameKuerzer", "SCHULE.INI", "Kurzname=KGS Linden\r\n",
     Mit([](Soll& s) { s.kopf = Blanks(7) + "KGS Linden" + Blanks(9 + 6); })},
    {"Kurzname20SchiebtSchuljahr", "SCHULE.INI", "Kurzname=Integrierte GS Linde\r\n",
     Mit([](Soll& s) { s.kopf = Blanks(7) + "Integrierte GS Linde" + Blanks(6); })},
    {"Kurzname22LueckeWirdKleiner", "SCHULE.INI", "Kurzname=Gesamtschule Am Wasser\r\n",
     Mit([](Soll& s) { s.kopf = Blanks(7) + "Gesamtschule Am Wasser" + Blanks(5); })},
    {"Kurzname26EinBlank", "SCHULE.INI", "Kurzname=Gesamtschule Hannover-Nord\r\n",
     Mit([](Soll& s) { s.kopf = Blanks(7) + "Gesamtschule Hannover-Nord" + Blanks(1); })},
    {"Schulart", "SCHULE.INI", "Schulart=Kooperativen Gesamtschule\r\n",
     Mit([](Soll& s) { s.schulart = "Kooperativen Gesamtschule"; })},
    {"LetztesSchuljahrEinstellig", "SCHULE.INI", "Letztes Schuljahr=9\r\n",
     Mit([](Soll& s) { s.jahr = "9"; })},
    {"AlleUtf8MitBomUndLf", "SCHULE.INI", "\xEF\xBB\xBF" + AlleUtf8, AlleSoll()},
    {"AlleCp437MitCrLf", "SCHULE.INI", CrLf(B(AlleUtf8)), AlleSoll()},
    {"AlleUtf8OhneBomMitCrLf", "SCHULE.INI", CrLf(AlleUtf8), AlleSoll()},
    {"KleinGeschriebeneDatei", "schule.ini", "Ort=30159 Hannover\n",
     Mit([](Soll& s) { s.z4 = "Feldmark-Westen" + Blanks(31) + "30159 Hannover"; })},
    {"SchluesselOhneGrossKleinUndBlanks", "SCHULE.INI",
     "  STRASSE  =  Lindenallee 4  \r\nletztes schuljahr = 12\r\nSchulName\t=\tAm Lindenhof\r\n",
     Mit([](Soll& s) {
       // Keys are found regardless of case, and blanks or tabs around key and value do not count.
       s.z3 = "Integrierte Gesamtschule" + Blanks(22) + "Lindenallee 4";
       s.z4 = "Am Lindenhof" + Blanks(34) + "49876 Feldmark";
       s.jahr = "12";
     })},
    {"StrasseMitEszett", "SCHULE.INI", "Straße=Lindenallee 4\n",
     Mit([](Soll& s) { s.z3 = "Integrierte Gesamtschule" + Blanks(22) + "Lindenallee 4"; })},
    {"SchlechteZeileDerRestGilt", "SCHULE.INI", "Strasse=Lindenallee 4\r\nFax=0511 99\r\nOrt=30159 Hannover\r\n",
     Mit([](Soll& s) {
       // Both the line before and the line after the unknown key take effect; one bad line does
       // not discard the file.
       s.z3 = "Integrierte Gesamtschule" + Blanks(22) + "Lindenallee 4";
       s.z4 = "Feldmark-Westen" + Blanks(31) + "30159 Hannover";
     }),
     true},
    {"ZuLangerWertBehaeltVorgabe", "SCHULE.INI", "Ort=30159 Hannover-Linden-Mitte\r\nTelefon=0511-1\r\n",
     Mit([](Soll& s) { s.z5 = Blanks(46) + "Tel. 0511-1"; }), true},
    {"EscImWertBehaeltVorgabe", "SCHULE.INI", "Schulart=\x1B" "E\x1B(s3BGesamtschule\r\n", Soll(), true},
};

// The row name becomes part of the test name, so it may hold only letters, digits and underscores
// and must be unique.
INSTANTIATE_TEST_SUITE_P(SchuleIni, BriefkopfFassung, ::testing::ValuesIn(Fassungen),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// Schlechte Zeilen: was die Meldung sagt (UTF-8, je eine Zeile im Kasten).
struct Schlecht {
  const char* name;
  std::string inhalt;  // leer: SCHULE.INI ist ein Ordner
  // Lines that must appear, not the whole message; further lines in the box do not fail the test.
  std::vector<std::string> zeilen;
};

void PrintTo(const Schlecht& f, std::ostream* os) { *os << f.name; }

class BriefkopfSchlecht : public Briefkopf, public ::testing::WithParamInterface<Schlecht> {
 protected:
  void Anlegen(const Schlecht& f) {
    // A folder in place of the file has the right name but cannot be read. An empty file therefore
    // cannot be a case here; it stands in the other table as "LeereDatei".
    if (f.inhalt.empty())
      mkdir((ordner + "/SCHULE.INI").c_str(), 0700);
    else
      DateiSchreiben(ordner + "/SCHULE.INI", f.inhalt);
  }
};

TEST_P(BriefkopfSchlecht, EineMeldungNenntDieZeile) {
  const Schlecht& f = GetParam();
  Anlegen(f);
  ASSERT_TRUE(Einlesen()) << SchirmText();
  // The leading blank is part of the search, so the text must stand apart from whatever is left of
  // it.
  for (const std::string& z : f.zeilen) EXPECT_TRUE(AufSchirm(" " + z)) << z << "\n" << SchirmText();
  EXPECT_TRUE(AufSchirm(" Weiter "));
  // There is nothing to choose: the message offers only "Weiter".
  EXPECT_FALSE(AufSchirm("Abbruch"));
  // Enter schließt sie, der Schirm ist wie vorher.
  Frisch();
  // Taken after Frisch and before the run, so the comparison at the end covers exactly what the
  // message drew and had to put back.
  const Zellen vorher = Bild();
  Tasten({Inout::TasteEnter});
  // With Enter queued the message closes and the run reaches its end, which is reported as -1.
  EXPECT_EQ(Lauf([] { Datei::BriefkopfLesen(); }).code, -1);
  EXPECT_EQ(Unterschied(vorher, Bild()), "");
}

const std::string Bleibt = "Dort bleibt im Briefkopf der bisherige Text.";

const Schlecht SchlechteZeilen[] = {
    {"OhneGleichheitszeichen", "; Schule\r\nSchulform Gesamtschule\r\n",
     {"SCHULE.INI, Zeile 2: kein \"=\" (so: Schlüssel=Wert)", Bleibt}},
    {"UnbekannterSchluessel", "\r\nFax = 0511\r\n", {"SCHULE.INI, Zeile 2: unbekannter Schlüssel \"Fax\""}},
    {"LinkerTextZuLang", "Schulname=Oberschule mit gymnasialem Zweig am Lindenhof!\r\n",
     {"SCHULE.INI, Zeile 1: Schulname zu lang (höchstens 45 Zeichen)"}},
    {"KurznameZuLang", "Kurzname=Gesamtschule Hannover-Nord 2\r\n",
     {"SCHULE.INI, Zeile 1: Kurzname zu lang (höchstens 26 Zeichen)"}},
    {"LeererWert", "Telefon=  \r\n", {"SCHULE.INI, Zeile 1: Telefon ohne Wert"}},
    {"Steuerzeichen", "Ort=30159\tHannover\r\n", {"SCHULE.INI, Zeile 1: Steuerzeichen in Ort"}},
    {"SchuljahrDreistellig", "Letztes Schuljahr=100\r\n",
     {"SCHULE.INI, Zeile 1: Letztes Schuljahr ist keine Zahl von 1 bis 99"}},
    {"SchuljahrNull", "Letztes Schuljahr=0\r\n",
     {"SCHULE.INI, Zeile 1: Letztes Schuljahr ist keine Zahl von 1 bis 99"}},
    {"SchuljahrKeineZahl", "Letztes Schuljahr=zehn\r\n",
     {"SCHULE.INI, Zeile 1: Letztes Schuljahr ist keine Zahl von 1 bis 99"}},
    {"SchluesselZweimal", "Ort=30159 Hannover\nStraße=Weg 1\nOrt=30457 Hannover\nStrasse=Weg 2\n",
     {"SCHULE.INI, Zeile 3: Ort steht schon in Zeile 1", "SCHULE.INI, Zeile 4: Strasse steht schon in Zeile 2"}},
    {"ZeichenOhneGegenstueck", "Schulname=Łódź-Schule\n",
     {"SCHULE.INI: 2 Zeichen fehlen dem Drucker, sie stehen als \"?\"."}},
    {"Ordner", "", {"SCHULE.INI lässt sich nicht lesen.", "Die Drucke tragen den bisherigen Briefkopf."}},
};

INSTANTIATE_TEST_SUITE_P(SchuleIni, BriefkopfSchlecht, ::testing::ValuesIn(SchlechteZeilen),
                         [](const ::testing::TestParamInfo<Schlecht>& i) { return std::string(i.param.name); });

TEST_F(Briefkopf, SchlechteWerteBehaltenDieVorgabe) {
  DateiSchreiben(ordner + "/SCHULE.INI",
                 "Ort=30159 Hannover\nOrt=30457 Hannover\nTelefon=\nLetztes Schuljahr=0\n"
                 "Schulname=Łódź-Schule\nKurzname=\x1B" "E\n");
  // The result is not needed here; only the values left in Datei::Schule count.
  Einlesen();
  EXPECT_EQ(Datei::Schule.Ort.Utf8(), "30159 Hannover");  // die erste Angabe
  EXPECT_EQ(Datei::Schule.Telefon.Utf8(), "0412-377 80915");
  EXPECT_EQ(Datei::Schule.LetztesSchuljahr.Utf8(), "10");
  // Characters without a counterpart do not reject the value: they become "?" and the rest is
  // kept.
  EXPECT_EQ(Datei::Schule.Schulname.Utf8(), "?ód?-Schule");
  // A control character, by contrast, rejects the whole value, so the default stays.
  EXPECT_EQ(Datei::Schule.Kurzname.Utf8(), "IGS Feldmark-Westen");
}

TEST_F(Briefkopf, VieleSchlechteZeilenInEinemKasten) {
  std::string inhalt;
  // None of the twelve lines has an equals sign, so each is an error of its own.
  for (int i = 1; i <= 12; ++i) inhalt += "Zeile" + std::to_string(i) + "\r\n";
  DateiSchreiben(ordner + "/SCHULE.INI", inhalt);
  ASSERT_TRUE(Einlesen());
  EXPECT_TRUE(AufSchirm("SCHULE.INI, Zeile 1: kein"));
  EXPECT_TRUE(AufSchirm("SCHULE.INI, Zeile 10: kein"));
  // Ten lines are listed and the other 12 - 10 = 2 only counted, which keeps the box on the
  // screen.
  EXPECT_FALSE(AufSchirm("SCHULE.INI, Zeile 11:"));
  EXPECT_TRUE(AufSchirm(" und 2 weitere schlechte Zeilen"));
  EXPECT_TRUE(AufSchirm(Bleibt));
}

TEST_F(Briefkopf, EinNeuerStartVergisstDenAltenBriefkopf) {
  DateiSchreiben(ordner + "/SCHULE.INI", "Ort=30159 Hannover\n");
  EXPECT_FALSE(Einlesen());
  EXPECT_EQ(Datei::Schule.Ort.Utf8(), "30159 Hannover");
  ASSERT_EQ(unlink((ordner + "/SCHULE.INI").c_str()), 0);
  // With the file gone, reading must go back to the defaults and not keep the values of the first
  // run. A missing file is no error, so no message appears either.
  EXPECT_FALSE(Einlesen());
  EXPECT_EQ(Datei::Schule.Ort.Utf8(), "49876 Feldmark");
}

}  // namespace
