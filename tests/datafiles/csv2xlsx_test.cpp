// tavo-csv2xlsx für sich: der strenge CSV-Leser (genau die Umkehrung der
// Ausfuhr), der Blattname und das Programm mit seinen Aufrufen.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "csv2xlsx/csv2xlsx.h"
#include "datafiles/tabelle.h"
#include "hilfe.h"
#include "platform/kindprozess.h"

namespace fs = std::filesystem;

namespace {

using Zeilen = std::vector<Csv2Xlsx::Zeile>;

// Each case pairs a CSV text with its expected cells. A leading BOM is dropped, a bare \n also
// ends a row, and the last row may lack its line end. One leading apostrophe goes when a formula
// character or another apostrophe follows: '+49 gives +49 and '' gives ', but 'a stays 'a.
TEST(Csv2XlsxLesen, FormenDerAusfuhrUndAndererCsv) {
  struct Fall {
    std::string csv;
    Zeilen zeilen;
  } faelle[] = {
      {"\xEF\xBB\xBF" "a;b\r\n1;2\r\n", {{"a", "b"}, {"1", "2"}}},
      {"a;b\n;x", {{"a", "b"}, {"", "x"}}},
      {"\"\"\"Ann\"\"; Lena\";\"zwei\r\nZeilen\"\r\n", {{"\"Ann\"; Lena", "zwei\r\nZeilen"}}},
      {"'=1+1;'+49;'-;'@x;'''=;'a;''\r\n", {{"=1+1", "+49", "-", "@x", "''=", "'a", "'"}}},
      {"\"'=1\";M\xC3\xBCller\r\n", {{"=1", "M\xC3\xBCller"}}},
  };
  for (const Fall& f : faelle) {
    Zeilen z;
    std::string fehler;
    ASSERT_TRUE(Csv2Xlsx::Lesen(f.csv, z, fehler)) << f.csv << ": " << fehler;
    EXPECT_EQ(z, f.zeilen) << f.csv;
  }
}

// Rejected are input without any row, an unclosed quote, a quote inside a bare field, text after a
// closing quote, a lone \r, and invalid UTF-8, including an encoded surrogate. Each refusal must
// also set a message.
TEST(Csv2XlsxLesen, AllesAndereIstKeineTabelle) {
  for (const std::string csv : {"", "\xEF\xBB\xBF", "a;\"offen\r\n", "a;b\"c\r\n", "\"a\"b;c\r\n", "a\rb\r\n",
                                "M\xFCller;x\r\n", "\xC3\x28;x\r\n", "\xED\xA0\x80\r\n"}) {
    Zeilen z;
    std::string fehler;
    EXPECT_FALSE(Csv2Xlsx::Lesen(csv, z, fehler)) << csv;
    EXPECT_FALSE(fehler.empty());
  }
}

// Was die Ausfuhr als CSV schreibt, liest das Programm Zelle für Zelle so
// zurück, wie das Register die Felder hält (auch Formelanfänge, Anführungen,
// alle Zeichen von CP437): die Mappe hat dieselben Zellen wie zuvor.
TEST(Csv2XlsxLesen, CsvDerAusfuhrGibtGenauDieFelder) {
  // The fixed seed yields the same records on every run, so a failure can be repeated.
  std::mt19937 zufall(11);
  // The set mixes the tab that separates fields in a record with the characters CSV has to quote
  // or protect, plus bytes outside ASCII.
  const std::string zeichen = "\t;\"'=+-@ aZ09\x81\x94\xE1\x9B\xFE\x01";
  Bank::RegisterInitialisieren();
  for (int n = 1; n <= 300; ++n) {
    std::string zeile;
    const int laenge = int(zufall() % 120);
    for (int k = 0; k < laenge; ++k) zeile += zeichen[zufall() % zeichen.size()];
    Bank::SatzTabelle[n] = Bank::BlockAnlegen(KurzText::Aus(zeile));
  }
  // Slots count from 1, and the count must match the filled slots 1 to 300 before the export reads
  // the register.
  Bank::SatzAnzahl = 300;
  Zeilen z;
  std::string fehler;
  ASSERT_TRUE(Csv2Xlsx::Lesen(Datei::Tabelle::CsvText(), z, fehler)) << fehler;
  // One header row plus 300 records: a record of length 0 must keep its row too, or all later
  // comparisons would shift.
  ASSERT_EQ(z.size(), 301u);
  const Datei::Tabelle::Zeile kopf = Datei::Tabelle::Kopf();
  EXPECT_EQ(z[0], Csv2Xlsx::Zeile(kopf.begin(), kopf.end()));
  const std::vector<Datei::Tabelle::Zeile> saetze = Datei::Tabelle::Saetze();
  for (size_t i = 0; i < saetze.size(); ++i)
    ASSERT_EQ(z[i + 1], Csv2Xlsx::Zeile(saetze[i].begin(), saetze[i].end())) << "Satz " << i + 1;
  Bank::RegisterInitialisieren();
}

TEST(Csv2XlsxBlatt, NameWieEineMappeIhnErlaubt) {
  const std::string ae = "\xC3\xA4";
  // Two bytes but one character: 40 of them must be cut to 31 characters (62 bytes), which shows
  // that the limit does not count bytes and no character is split.
  std::string lang;
  for (int k = 0; k < 40; ++k) lang += ae;
  std::string kurz;
  for (int k = 0; k < 31; ++k) kurz += ae;
  // Each forbidden character becomes its own underscore, so the five after c give five, and an
  // empty name falls back to Register.
  const std::pair<std::string, std::string> faelle[] = {
      {"9798", "9798"}, {"", "Register"}, {"a[b]:c*?/\\'", "a_b__c_____"}, {lang, kurz}};
  for (const auto& [ein, aus] : faelle) EXPECT_EQ(Csv2Xlsx::BlattName(ein), aus) << ein;
}

class Csv2XlsxProgramm : public ::testing::Test {
 protected:
  void SetUp() override {
    char vorlage[] = "/tmp/tavo-csv2xlsx-XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    ordner = vorlage;
  }
  void TearDown() override { fs::remove_all(ordner); }
  // Das Programm aus diesem Bau mit argv; ein auf die Standardeingabe.
  int Lauf(std::vector<std::string> argv, const std::string& ein = "") {
    // TAVO_CSV2XLSX must hold the path of the program before the tests start, because a
    // std::string cannot be built from a null pointer.
    argv.insert(argv.begin(), std::getenv("TAVO_CSV2XLSX"));
    // Cleared before each run, so aus holds only the output of the latest call.
    aus.clear();
    const auto e = Kindprozess::Filtern(argv, ein, [&](const char* b, size_t n) {
      aus.append(b, n);
      return true;
    }, 30000, nullptr);
    return e.code;
  }
  std::string Pfad(const std::string& name) const { return ordner + "/" + name; }
  std::vector<std::string> Dateien() const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(ordner)) v.push_back(e.path().filename());
    // The directory iterator gives no fixed order; sorting makes the list comparable with a
    // literal one.
    std::sort(v.begin(), v.end());
    return v;
  }
  static std::string Inhalt(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  std::string ordner, aus;
};

const std::string Csv = "\xEF\xBB\xBFName;PLZ\r\nM\xC3\xBCller;'-0123\r\n";

TEST_F(Csv2XlsxProgramm, HilfeUndFalscheAufrufe) {
  EXPECT_EQ(Lauf({"--help"}), Csv2Xlsx::Gut);
  EXPECT_EQ(aus, Csv2Xlsx::Hilfetext);
  const std::vector<std::string> falsch[] = {
      {}, {"-x", "a.xlsx"}, {"a.csv", "b.csv", "c.xlsx"}, {"--blatt"}, {"--breiten", "4,x", "a.xlsx"},
      {"--breiten", "4,,5", "a.xlsx"}, {"--breiten", "256", "a.xlsx"}, {""}};
  for (const auto& argv : falsch) {
    EXPECT_EQ(Lauf(argv), Csv2Xlsx::Aufruf) << ::testing::PrintToString(argv);
    // Standard output can carry the workbook, so a refused call must not put any text there.
    EXPECT_EQ(aus, "");
  }
}

TEST_F(Csv2XlsxProgramm, DateiZuDateiErsetztErstWennGanz) {
  std::ofstream(Pfad("k.csv"), std::ios::binary) << Csv;
  std::ofstream(Pfad("k.xlsx")) << "alt";
  // Eine kaputte CSV oder eine fehlende Eingabe lässt das Ziel, wie es war.
  std::ofstream(Pfad("kaputt.csv"), std::ios::binary) << "a;\"offen\r\n";
  // Unreadable content and a missing input or target folder return different codes, and the old
  // content "alt" must survive all three calls.
  EXPECT_EQ(Lauf({Pfad("kaputt.csv"), Pfad("k.xlsx")}), Csv2Xlsx::KeineTabelle);
  EXPECT_EQ(Lauf({Pfad("fehlt.csv"), Pfad("k.xlsx")}), Csv2Xlsx::Fehler);
  EXPECT_EQ(Lauf({Pfad("k.csv"), Pfad("fehlt/k.xlsx")}), Csv2Xlsx::Fehler);
  EXPECT_EQ(Inhalt(Pfad("k.xlsx")), "alt");
  // The exact listing would also reveal a partial or temporary file left next to the target.
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"k.csv", "k.xlsx", "kaputt.csv"}));

  ASSERT_EQ(Lauf({"--blatt", "Klasse 7c", "--breiten", "20,5", Pfad("k.csv"), Pfad("k.xlsx")}), Csv2Xlsx::Gut);
  const std::string mappe = Inhalt(Pfad("k.xlsx"));
  // An xlsx workbook is a ZIP archive, and these four bytes open its first entry.
  EXPECT_EQ(mappe.substr(0, 4), "PK\x03\x04");
  EXPECT_GT(mappe.size(), 1000u);
  EXPECT_EQ(Dateien(), (std::vector<std::string>{"k.csv", "k.xlsx", "kaputt.csv"}));
  struct stat st {};
  ASSERT_EQ(stat(Pfad("k.xlsx").c_str(), &st), 0);
  // umask can only be read by setting it, so the old value is put back at once.
  const mode_t maske = umask(0);
  umask(maske);
  // The replaced file must have the rights of a normally created one: with umask 022 that is 0644,
  // not the 0600 typical of temporary files.
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~maske);
}

// Wie tavo es ruft: die CSV auf der Standardeingabe, die Mappe auf der
// Standardausgabe; kein Rest im Ordner für Temporäres.
TEST_F(Csv2XlsxProgramm, StandardeingabeZuStandardausgabe) {
  // Points temporary files at the otherwise empty test folder, where the final listing would show
  // any that remain.
  setenv("TMPDIR", ordner.c_str(), 1);
  EXPECT_EQ(Lauf({"--blatt", "9798", "-", "-"}, Csv), Csv2Xlsx::Gut);
  EXPECT_EQ(aus.substr(0, 4), "PK\x03\x04");
  // Here the target argument is omitted, and broken input must still leave the output empty.
  EXPECT_EQ(Lauf({"-"}, "\"offen"), Csv2Xlsx::KeineTabelle);
  EXPECT_EQ(aus, "");
  unsetenv("TMPDIR");
  EXPECT_EQ(Dateien(), std::vector<std::string>{});
}

}  // namespace
