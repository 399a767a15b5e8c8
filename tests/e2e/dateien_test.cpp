// Dateien im echten Programm: Start mit TAVO.INI und den Vorführdaten,
// "speichern" mit Sicherung, Programmende, Rettungsdatei beim Auflegen.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "e2e/vt.h"
#include "common/ordner.h"

namespace {

// Runs the real program in a terminal session over a temporary folder and compares the files left
// there with the bytes it started from. SetUp copies the demo files into that folder and keeps the
// data file's content in daten, the reference for later comparisons. Starten has to run before
// keys or signals are sent, because it creates the session that DateiMenu and the tests share.
bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }

std::string Lesen(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}
void Schreiben(const std::string& pfad, const std::string& inhalt) {
  std::ofstream(pfad, std::ios::binary) << inhalt;
}
bool Da(const std::string& pfad) { return access(pfad.c_str(), F_OK) == 0; }

// Splits at CR LF and sorts, so two files compare equal when they hold the same records in a
// different order. A trailing CR LF adds no empty entry: "a\r\nb\r\n" has size 6, a moves 0, 3, 6
// and the loop ends with two lines. A last line without CR LF runs to the end of the content.
std::vector<std::string> SortierteZeilen(const std::string& inhalt) {
  std::vector<std::string> v;
  size_t a = 0;
  while (a < inhalt.size()) {
    size_t e = inhalt.find("\r\n", a);
    if (e == std::string::npos) e = inhalt.size();
    v.push_back(inhalt.substr(a, e - a));
    a = e + 2;
  }
  std::sort(v.begin(), v.end());
  return v;
}

const char* const F10 = "\x1B[21~";
const char* const StrgF10 = "\x1B[21;5~";
const char* const Ab = "\x1B[B";
const char* const Auf = "\x1B[A";

class Dateien : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgrammDa()) GTEST_SKIP() << "Programm " TAVO_PROGRAMM " noch nicht gebaut";
    char vorlage[] = "/tmp/tavo_e2e_dateien_XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    ordner = vorlage;
    daten = Lesen(std::string(TAVO_QUELLEN) + "/demo/9798.TVO");
    ASSERT_FALSE(daten.empty());
    Schreiben(ordner + "/TAVO.INI", Lesen(std::string(TAVO_QUELLEN) + "/demo/TAVO.INI"));
    Schreiben(ordner + "/9798.TVO", daten);
    // Counts line feeds, so each record has to end in one for Starten to find the right total in
    // the status line.
    anzahl = std::count(daten.begin(), daten.end(), '\n');
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp; ordner is still empty then and there is nothing to
    // delete.
    if (ordner.empty()) return;
    if (!Hilfe::OrdnerLoeschen(ordner)) ADD_FAILURE();
  }
  void Starten() {
    Vt::Optionen o;
    o.verzeichnis = ordner;
    s = std::make_unique<Vt::Sitzung>(o);
    const std::string status = "Jahr: 9798   1(" + std::to_string(anzahl) + ")";
    ASSERT_TRUE(s->WarteAufZeile(1, status, 5000)) << s->Zeile(1);
  }
  // Menü "Datei" über F10 (gilt als Alt), Punkt mit den Pfeiltasten.
  void DateiMenu(const char* pfeil, int wie_oft) {
    // Arrows go out only once the menu is visible, and Enter only after the screen is quiet, so
    // the key meets the intended item.
    s->Senden(F10);
    ASSERT_TRUE(s->WarteAufText("speichern unter", 3000));
    for (int k = 0; k < wie_oft; ++k) s->Senden(pfeil);
    ASSERT_TRUE(s->WarteAufRuhe());
    s->Senden("\r");
  }
  std::string ordner, daten;
  long anzahl = 0;
  std::unique_ptr<Vt::Sitzung> s;
};

TEST_F(Dateien, StartSpeichernUndEnde) {
  Starten();
  EXPECT_GE(anzahl, 600);
  EXPECT_TRUE(s->WarteAufText("Böhm", 1000));  // 5a, auf der ersten Seite der Liste

  DateiMenu(Ab, 1);  // Programmende -> speichern
  // The data file equals daten even before saving, so it is the backup that shows the save has
  // happened. The result is ignored because the two comparisons below report which file differs.
  s->WarteBis([&] { return Lesen(ordner + "/9798.BAK") == daten && Lesen(ordner + "/9798.TVO") == daten; });
  EXPECT_EQ(Lesen(ordner + "/9798.BAK"), daten);
  EXPECT_EQ(Lesen(ordner + "/9798.TVO"), daten);

  // The menu opens on the item used last, hence one step up this time.
  DateiMenu(Auf, 1);  // speichern -> Programmende
  ASSERT_TRUE(s->WarteAufText("Wollen Sie wirklich das Programm verlassen?", 3000));
  s->Senden("\r");
  EXPECT_EQ(s->WarteAufEnde(5000), 0);
}

TEST_F(Dateien, AuflegenMitAenderungHinterlaesstRettungsdatei) {
  Starten();
  s->Senden(StrgF10);  // sortieren: das Register gilt als geändert
  ASSERT_TRUE(s->WarteAufRuhe());
  s->Signal(SIGHUP);
  EXPECT_EQ(s->WarteAufEnde(5000), 255);
  ASSERT_TRUE(Da(ordner + "/9798.SAV"));
  // Sorting changed the order of the records, so only their set can be compared with the original.
  EXPECT_EQ(SortierteZeilen(Lesen(ordner + "/9798.SAV")), SortierteZeilen(daten));
  EXPECT_EQ(Lesen(ordner + "/9798.TVO"), daten);
  EXPECT_FALSE(Da(ordner + "/9798.BAK"));
}

TEST_F(Dateien, AuflegenOhneAenderungSchreibtNichts) {
  Starten();
  s->Signal(SIGHUP);
  EXPECT_EQ(s->WarteAufEnde(5000), 255);
  EXPECT_FALSE(Da(ordner + "/9798.SAV"));
}

}  // namespace
