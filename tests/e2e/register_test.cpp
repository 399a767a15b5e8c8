// Das Register im echten Programm: Balken, Blättern, Suche mit Umlauten,
// Formular und Rückweg der Änderung in die Liste.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "e2e/vt.h"
#include "common/ordner.h"

namespace {

const char* const Ab = "\x1B[B";
const char* const Auf = "\x1B[A";
const char* const BildAb = "\x1B[6~";
const char* const F1 = "\x1BOP";

class Register : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT in here leaves out the test body but not TearDown, which must
  // therefore cope with an empty ordner and no session.
  void SetUp() override {
    if (access(TAVO_PROGRAMM, X_OK) != 0) GTEST_SKIP() << "Programm " TAVO_PROGRAMM " noch nicht gebaut";
    char vorlage[] = "/tmp/tavo_e2e_register_XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    ordner = vorlage;
    // 30 Schüler, sortiert; Mueller ist Nummer 15.
    std::string daten;
    for (int i = 1; i <= 30; ++i) {
      // Gives B11 to B24, Mueller, then Z26 to Z40. The names are in alphabetical order, so a
      // pupil's number is also the place in the list.
      std::string name = i < 15 ? "B" + std::to_string(10 + i) : i == 15 ? "Mueller" : "Z" + std::to_string(10 + i);
      daten += "10a\t" + name + "\tVor" + std::to_string(i) + "\tm\t0441\t01.01.80\t\t\t\t\t\t\t\t\t\t\t\t\r\n";
    }
    // The stream is a temporary and closes at the end of the statement, so both files are complete
    // before the program starts.
    std::ofstream(ordner + "/REG.TVO", std::ios::binary) << daten;
    std::ofstream(ordner + "/TAVO.INI", std::ios::binary) << "REG.TVO\r\n";
    Vt::Optionen o;
    o.verzeichnis = ordner;
    s = std::make_unique<Vt::Sitzung>(o);
    ASSERT_TRUE(s->WarteAufZeile(1, "Jahr: REG   1(30)", 5000)) << s->Zeile(1);
  }
  void TearDown() override {
    s.reset();
    if (ordner.empty()) return;
    if (!Hilfe::OrdnerLoeschen(ordner)) ADD_FAILURE();
  }
  bool BalkenAuf(int y) const {
    // Columns 2 to 79 must all carry the bar colour while column 1 keeps its own; a bar that also
    // covers column 1 does not count.
    for (int x = 2; x <= 79; ++x)
      if (s->PcAttribut(x, y) != 0x5E) return false;
    return s->PcAttribut(1, y) == 0x70;
  }
  bool WarteAufBalken(int y, int ms = 3000) {
    return s->WarteBis([&] { return BalkenAuf(y); }, ms);
  }
  std::string ordner;
  std::unique_ptr<Vt::Sitzung> s;
};

TEST_F(Register, BalkenUndBlaettern) {
  EXPECT_TRUE(WarteAufBalken(2));
  s->Senden(Ab);
  EXPECT_TRUE(WarteAufBalken(3));
  EXPECT_FALSE(BalkenAuf(2));
  EXPECT_TRUE(s->WarteAufZeile(1, "Jahr: REG   2(30)", 2000));
  s->Senden(Auf);
  EXPECT_TRUE(WarteAufBalken(2));
  s->Senden(BildAb);  // 1 + 20 liefe über das Ende: Anfang 30 - 22 = 8
  EXPECT_TRUE(s->WarteAufZeile(1, "Jahr: REG   8(30)", 2000)) << s->Zeile(1);
  EXPECT_TRUE(WarteAufBalken(2));
  EXPECT_NE(s->Zeile(2).find("B18"), std::string::npos) << s->Zeile(2);
}

TEST_F(Register, SucheMitUmlautUndFormular) {
  s->Senden(F1);
  ASSERT_TRUE(s->WarteAufText("Nachname:", 3000));
  // The data is written with ue and the search with ü; the two must match.
  s->Senden("mü\r");
  ASSERT_TRUE(s->WarteAufText("Gefunden:   Mueller, Vor15, 10a", 3000));
  s->Senden("\r");
  // Treffer 15 von 30: Liste ab 5, Balken auf der elften Listenzeile.
  ASSERT_TRUE(s->WarteAufZeile(1, "Jahr: REG   15(30)", 3000)) << s->Zeile(1);
  EXPECT_TRUE(WarteAufBalken(12));
  EXPECT_NE(s->Zeile(12).find("Mueller"), std::string::npos) << s->Zeile(12);

  s->Senden("\r");
  ASSERT_TRUE(s->WarteAufText("Information und Bearbeitung", 3000));
  // One field down leads to the name. The x lands at its end, and Enter takes the change into the
  // list and closes the form, as the checks below show.
  s->Senden(Ab);
  ASSERT_TRUE(s->WarteAufRuhe());
  s->Senden("x\r");
  ASSERT_TRUE(s->WarteAufZeile(12, "Muellerx", 3000)) << s->Zeile(12);
  EXPECT_TRUE(WarteAufBalken(12));
  EXPECT_EQ(s->Zeile(3).find("Information"), std::string::npos);
}

}  // namespace
