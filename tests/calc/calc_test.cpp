// Rundreisen durch eine echte Tabellenkalkulation (LibreOffice Calc ohne
// Oberfläche): was Tavo als .XLSX und .CSV schreibt, liest Calc Feld für Feld
// wie im Register; was Calc als CSV (Windows-1252, UTF-8) und als
// Unicode-Text speichert, lädt Tavo mit den erwarteten Sätzen.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "datafiles/tabelle.h"
#include "hilfe.h"
#include "prozess.h"

using namespace Hilfe;

namespace {

// Round trips between Tavo and a real LibreOffice: files written by Tavo are converted by soffice
// and compared with the register, and files exported by soffice are loaded by Tavo. Starten forks
// one headless process per conversion and returns at once, so several run side by side; Warten
// must succeed for each before its output file is read. Zellen splits the exported text into cells
// for the comparison. The fixture skips the tests when this search along PATH finds no executable
// soffice.
std::string Soffice() {
  const char* pfad = getenv("PATH");
  std::string rest = pfad != nullptr ? pfad : "/usr/bin:/bin";
  // With "/usr/bin:/bin" the first entry ends at 8 and the next starts at 9. The last entry sets b
  // to size(), so a becomes size() + 1 and the loop ends.
  for (size_t a = 0; a <= rest.size();) {
    size_t b = rest.find(':', a);
    if (b == std::string::npos) b = rest.size();
    const std::string kandidat = rest.substr(a, b - a) + "/soffice";
    if (access(kandidat.c_str(), X_OK) == 0) return kandidat;
    a = b + 1;
  }
  return std::string();
}

// Eine Umwandlung mit eigenem Profil (parallele Läufe stören sich nicht).
struct Umwandlung {
  // Stays -1 when fork fails, which Warten reports as a failed conversion.
  pid_t pid = -1;
};

Umwandlung Starten(const std::string& profil, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {Soffice(), "--headless", "--norestore", "-env:UserInstallation=file://" + profil};
  argv.insert(argv.end(), args.begin(), args.end());
  Umwandlung u;
  u.pid = fork();
  if (u.pid == 0) {
    // The child leads a process group whose number equals its pid; that is what lets Warten reach
    // soffice and its helpers with one signal.
    setpgid(0, 0);  // samt Kindern abzuräumen
    const int null = open("/dev/null", O_RDWR);
    // Input and both outputs go to /dev/null, so soffice neither reads the test's terminal nor
    // mixes its messages into the test output.
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    Prozess::Ausfuehren(argv);
  }
  return u;
}

// Wartet höchstens 120 s; true bei Exitcode 0.
bool Warten(Umwandlung u) {
  // waitpid would take -1 as "any child" and could collect the wrong conversion.
  if (u.pid <= 0) return false;
  // The steady clock keeps the limit right even if the system time is changed meanwhile.
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int status = 0;
  // With WNOHANG, 0 means the child is still running; the loop sleeps 20 ms between checks.
  while (waitpid(u.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > frist) {
      // The negative number addresses the whole group. The blocking waitpid afterwards collects
      // the killed child, so no zombie is left behind.
      kill(-u.pid, SIGKILL);
      waitpid(u.pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A child ended by a signal has no exit code and therefore counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// CSV nach RFC 4180 in Zellen (Zeilenende LF oder CR LF).
std::vector<std::vector<std::string>> Zellen(const std::string& s, char trenner) {
  // Starts with one row holding one empty cell, and each new row gets one too, so back().back() is
  // valid at every character.
  std::vector<std::vector<std::string>> reihen(1, std::vector<std::string>(1));
  bool angefuehrt = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    // Taken anew for each character, because the emplace_back calls below can move the cells and
    // invalidate the reference.
    std::string& z = reihen.back().back();
    if (angefuehrt) {
      // Inside quotes a doubled quote stands for one: "a""b" in quotes becomes a"b. The extra ++i
      // skips the second quote, which would otherwise close the cell.
      if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') {
        z += '"';
        ++i;
      } else if (c == '"') {
        angefuehrt = false;
      } else {
        z += c;
      }
    } else if (c == '"') {
      angefuehrt = true;
    } else if (c == trenner) {
      reihen.back().emplace_back();
    } else if (c == '\n') {
      // Reached only outside quotes; a line break within a quoted cell is kept as text by the
      // branch above.
      reihen.emplace_back(1);
    } else if (c != '\r') {
      z += c;
    }
  }
  // A final line break has already opened another row; its single empty cell is not data. Empty
  // input thus yields no rows at all.
  if (reihen.back().size() == 1 && reihen.back()[0].empty()) reihen.pop_back();
  return reihen;
}

// Builds the column part of Calc's CSV import options as pairs of column number and format, where
// 2 means text: AlleText(3) gives "1/2/2/2/3/2". Without it Calc would read 01067 as a number and
// drop the leading zero.
std::string AlleText(int spalten) {
  std::string s;
  for (int k = 1; k <= spalten; ++k) s += (k > 1 ? "/" : "") + std::to_string(k) + "/2";
  return s;
}

class Calc : public DateiTest {
 protected:
  void SetUp() override {
    DateiTest::SetUp();
    // GTEST_SKIP in SetUp also keeps the test body from running, so the tests may rely on
    // Soffice() returning a path.
    if (Soffice().empty()) GTEST_SKIP() << "LibreOffice Calc (soffice) fehlt: make test installiert es";
  }
  std::string Profil(const std::string& name) { return Pfad("profil-" + name); }
};

// Three records of 18 tab-separated fields that a spreadsheet tends to damage: leading blanks and
// zeros, texts that look like formulas (=1+1, -5, @x), a semicolon, quotes, dates and empty
// fields.
const std::vector<std::string> Register3 = {
    " 7c\tMüller\tJörg\tm\t05131 4711\t05.06.84\tHannover\tdeu\teva\tMüller\tOtto\tAm Markt 3\t01067 Dresden\t90\t"
    "GS Mitte\t01.08.96\t\tHS",
    "10a\t=1+1\tAnn; Lena\tw\t0049 511\t\t\"Ort\"\t\t\t\t\t\t\t\t\t\t\t",
    "  5\tStraße\t-5\t\t007\t1.2.85\t\t\t\t\t\t\t\t\t\t\t\t@x",
};

TEST_F(Calc, XlsxUndCsvLiestCalcFeldFuerFeld) {
  Neustart();
  Fuellen(Register3);
  AlsGeladen("D.TVO");
  for (const char* name : {"KLASSE.XLSX", "KLASSE.CSV"}) {
    // The keys are queued before the dialog runs; the backspaces clear up to 80 characters of a
    // name already standing in the input, so that only the typed name remains.
    for (int k = 0; k < 80; ++k) Skript::Taste(Inout::TasteRueck);
    Skript::Tippen(name);
    Skript::Taste(Inout::TasteEnter);
    Nachlauf();
    ASSERT_EQ(Lauf([] { Datei::SpeichernUnter(); }).code, -1) << SchirmText();
  }
  // Beide Umwandlungen gleichzeitig: jede mit eigenem Profil und Ordner.
  const Umwandlung x = Starten(Profil("x"), {"--convert-to", "csv:Text - txt - csv (StarCalc):9,34,76", "--outdir",
                                             Pfad("aus-x"), Pfad("KLASSE.XLSX")});
  // The options are separator, quote, character set, first line and column formats: 59 is the
  // semicolon, 34 the double quote, 76 UTF-8. The output uses 9, the tab, which Zellen is given
  // below.
  const Umwandlung c = Starten(Profil("c"), {"--infilter=Text - txt - csv (StarCalc):59,34,76,1," + AlleText(18),
                                             "--convert-to", "csv:Text - txt - csv (StarCalc):9,34,76", "--outdir",
                                             Pfad("aus-c"), Pfad("KLASSE.CSV")});
  // Flat XML keeps sheet name and formatting as searchable text, which a CSV export would lose.
  const Umwandlung f = Starten(Profil("f"), {"--convert-to", "fods", "--outdir", Pfad("aus-f"), Pfad("KLASSE.XLSX")});
  ASSERT_TRUE(Warten(x));
  ASSERT_TRUE(Warten(c));
  ASSERT_TRUE(Warten(f));

  const Datei::Tabelle::Zeile kopf = Datei::Tabelle::Kopf();
  const std::vector<Datei::Tabelle::Zeile> saetze = Datei::Tabelle::Saetze();
  for (const char* aus : {"aus-x/KLASSE.csv", "aus-c/KLASSE.csv"}) {
    SCOPED_TRACE(aus);
    const bool ausCsv = std::string(aus).find("aus-c") == 0;
    const auto zellen = Zellen(Lesen(aus), '\t');
    // One row more than records because of the header. It must be an ASSERT, since the loop below
    // indexes zellen[z + 1].
    ASSERT_EQ(zellen.size(), saetze.size() + 1) << Lesen(aus);
    EXPECT_EQ(zellen[0], std::vector<std::string>(kopf.begin(), kopf.end()));
    for (size_t z = 0; z < saetze.size(); ++z) {
      // The field "-5" is expected as -5 from the XLSX, but as '-5 from the CSV, where the
      // protecting apostrophe is part of the text.
      std::vector<std::string> erwartet(saetze[z].begin(), saetze[z].end());
      // Aus der CSV sieht Calc die Formel-Sperre als Text.
      if (ausCsv)
        for (std::string& e : erwartet)
          if (!e.empty() && std::string("=+-@").find(e[0]) != std::string::npos) e.insert(0, 1, '\'');
      EXPECT_EQ(zellen[z + 1], erwartet) << "Zeile " << z + 1;
    }
  }
  // Das Blatt heißt wie die Datei des Registers, der Kopf ist fett, der Filter steht.
  const std::string fods = Lesen("aus-f/KLASSE.fods");
  // The sheet name D comes from AlsGeladen("D.TVO"), not from the exported KLASSE.XLSX.
  EXPECT_NE(fods.find("table:name=\"D\""), std::string::npos);
  EXPECT_NE(fods.find("fo:font-weight=\"bold\""), std::string::npos);
  EXPECT_NE(fods.find("table:display-filter-buttons=\"true\""), std::string::npos);
  // Die fixierte Kopfzeile steht nur in der Mappe selbst (Calc schreibt ohne
  // Oberfläche keine Ansicht): mit unzip nachsehen, wo es da ist.
  if (system("command -v unzip >/dev/null 2>&1") == 0) {
    const std::string blatt = Pfad("blatt.xml");
    ASSERT_EQ(system(("unzip -p " + Pfad("KLASSE.XLSX") + " xl/worksheets/sheet1.xml > " + blatt).c_str()), 0);
    EXPECT_NE(Lesen("blatt.xml").find("state=\"frozen\""), std::string::npos);
    // R is the 18th column, and 4 rows are the header plus the three records.
    EXPECT_NE(Lesen("blatt.xml").find("<autoFilter ref=\"A1:R4\"/>"), std::string::npos);
  }
}

TEST_F(Calc, CalcCsvUndUnicodeTextLadenInsRegister) {
  Neustart();
  // Ein Blatt, wie die Schulverwaltung es liefert (Spalten mit eigenen Namen
  // und Reihenfolge), und eines im Aufbau des Registers (ohne Kopf).
  Schreiben("schueler.csv",
            "Name\tVorname\tKlasse\tGeb.-Datum\tTelefon\tPLZ\tOrt\tE-Mail\n"
            "Müller\tJörg\t7c\t05.06.1984\t05131 4711\t01067\tDresden\tj@m.de\n"
            "Öztürk\tAyşe\t10a\t1985-02-01\t0511\t30823\tGarbsen\t\n"
            "Weiß\tÉmile\t5b\t\t\t\t\t\n");
  // No header line here, so the first line must already arrive as a record. The groups 7c, 10a, 5b
  // are deliberately unsorted: the expected register below keeps the file's order.
  Schreiben("register.csv",
            "7c\tMüller\tJörg\tm\t05131\t05.06.84\tHannover\tdeu\teva\t\t\t\t\t\t\t\t\tHS\n"
            "10a\tŁódź\tAnna\tw\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n"
            "5b\tStraße\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n");
  const std::string ein = "--infilter=Text - txt - csv (StarCalc):9,34,76,1," + AlleText(18);
  // This conversion and the next read the same file and would both write schueler.csv, hence
  // separate output folders. They differ only in the character set, 1 for Windows-1252 and 76 for
  // UTF-8.
  const Umwandlung w = Starten(Profil("w"), {ein, "--convert-to", "csv:Text - txt - csv (StarCalc):59,34,1",
                                             "--outdir", Pfad("w"), Pfad("schueler.csv")});
  const Umwandlung u = Starten(Profil("u"), {ein, "--convert-to", "csv:Text - txt - csv (StarCalc):59,34,76",
                                             "--outdir", Pfad("u"), Pfad("schueler.csv")});
  const Umwandlung t = Starten(Profil("t"), {ein, "--convert-to", "txt:Text - txt - csv (StarCalc):9,34,65535",
                                             "--outdir", Pfad("t"), Pfad("register.csv")});
  ASSERT_TRUE(Warten(w));
  ASSERT_TRUE(Warten(u));
  ASSERT_TRUE(Warten(t));
  // Unter DOS-Namen ins Register.
  Schreiben("WIN.CSV", Lesen("w/schueler.csv"));
  Schreiben("UTF8.CSV", Lesen("u/schueler.csv"));
  Schreiben("UNICODE.TXT", Lesen("t/register.txt"));
  // Checks what Calc wrote before Tavo loads it, so a wrong encoding shows up here and not as a
  // puzzling register difference.
  ASSERT_NE(Lesen("WIN.CSV").find("\nM\xFCller;J\xF6rg;7c"), std::string::npos) << "Windows-1252 erwartet";
  // The literal is split because \xFE would otherwise swallow the 7 as a hex digit, and the length
  // 4 is given because the text contains a zero byte. The 7 is the first character of "7c".
  ASSERT_EQ(Lesen("UNICODE.TXT").substr(0, 4), std::string("\xFF\xFE" "7\0", 4)) << "UTF-16LE mit BOM erwartet";

  // Seven tabs lead from field 6, the birth date, to field 13, where postcode and town are joined;
  // fields 7 to 12 stay empty.
  const std::string rest(7, '\t');
  // Expected in the DOS character set, where \x81 is ü and \xE1 is ß. Groups are padded to three
  // characters, 05.06.1984 and 1985-02-01 both become dates with two-digit years, and ş, which
  // that set lacks, turns into a question mark.
  const std::vector<std::string> ausSchueler = {
      " 7c\tM\x81ller\tJ\x94rg\t\t05131 4711\t05.06.84" + rest + "01067 Dresden" + std::string(5, '\t'),
      "10a\t\x99zt\x81rk\tAy?e\t\t0511\t01.02.85" + rest + "30823 Garbsen" + std::string(5, '\t'),
      " 5b\tWei\xE1\t\x90mile" + std::string(15, '\t'),
  };
  for (const char* name : {"WIN.CSV", "UTF8.CSV"}) {
    SCOPED_TRACE(name);
    Neustart();
    // Die Hinweise: ersetzte Zeichen (nur UTF-8 hat das ş noch), ausgelassene Spalte.
    Tasten({Inout::TasteEnter, Inout::TasteEnter});
    ASSERT_EQ(Lauf([&] { Datei::Laden(KurzText::Aus(name)); }).code, -1) << SchirmText();
    EXPECT_EQ(Register(), ausSchueler);
    // Loading alone must not mark the register as changed, even though characters were replaced
    // and a column was left out.
    EXPECT_FALSE(Bank::Geaendert);
  }
  Neustart();
  Tasten({Inout::TasteEnter});  // ersetzte Zeichen
  ASSERT_EQ(Lauf([] { Datei::Laden("UNICODE.TXT"_t); }).code, -1) << SchirmText();
  // Łódź keeps only ó (\xA2) and d; Ł and ź become question marks. The literals are split after
  // \xA2 and \xE1 because the following d and e are hex digits too.
  EXPECT_EQ(Register(), (std::vector<std::string>{
                            " 7c\tM\x81ller\tJ\x94rg\tm\t05131\t05.06.84\tHannover\tdeu\teva\t\t\t\t\t\t\t\t\tHS",
                            "10a\t?\xA2" "d?\tAnna\tw\t\t\t\t\t\t\t\t\t\t\t\t\t\t",
                            " 5b\tStra\xE1" "e\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"}));
  // After a text import the register carries the .TVO name, and that is the name the menu's save
  // command passes on.
  EXPECT_EQ(Bank::DateiName.Roh(), "UNICODE.TVO");
}

}  // namespace
