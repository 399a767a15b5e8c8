// Das ganze Programm im Skripttreiber mit der echten Schnittstelle: F5 hängt
// die Bescheinigung an eine Sammeldatei LPT1 im Arbeitsverzeichnis an.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "hilfe.h"
#include "shell/tavo.h"

using namespace Hilfe;

namespace {

// Each test runs in its own temporary directory, which is also the working directory, so files
// named without a path land there.
class Programm : public ::testing::Test {
 protected:
  void SetUp() override {
    Lpt::Test::Aus();
    char muster[] = "/tmp/tavo-druck-XXXXXX";
    ASSERT_NE(mkdtemp(muster), nullptr);
    ordner = muster;
    // Must come before the files are written: Schreiben takes names relative to the working
    // directory, while Lesen prepends ordner.
    ASSERT_EQ(chdir(ordner.c_str()), 0);
    Schreiben("TAVO.INI", "9798.TVO\r\n");
    Schreiben("9798.TVO", B(" 7c\tMüller\tJörg\tm\t\t13.05.85\r\n 8a\tZander\tZoe\tw\t\t01.01.86\r\n"));
    Schreiben("LPT1", "alt");
    Skript::Zuruecksetzen();
    Skript::DatumSetzen(24, 12, 2003);
  }
  void TearDown() override {
    // Step out first, so that the process does not stand in a directory that is being deleted.
    if (chdir("/") != 0) ADD_FAILURE();
    std::error_code f;
    // remove_all returns the number of removed entries; 0 means the directory was already gone and
    // counts as a failure too.
    if (std::filesystem::remove_all(ordner, f) == 0 || f) ADD_FAILURE();
  }
  void Schreiben(const std::string& name, const std::string& inhalt) {
    std::ofstream(name, std::ios::binary) << inhalt;
  }
  std::string Lesen(const std::string& name) {
    std::ifstream f(ordner + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  std::string ordner;
};

TEST_F(Programm, F5HaengtDieBescheinigungAn) {
  Skript::Taste(Inout::TasteF5);
  Skript::Taste(Inout::TasteEnter);  // OK
  auto e = Skript::Lauf([] { Tavo::Programm(); });
  ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  std::string lpt = Lesen("LPT1");
  // Three old bytes plus ESC E make five, so the job was appended. The literal is split because
  // \x1BE would read as one hex escape.
  ASSERT_EQ(lpt.substr(0, 5), "alt\x1B" "E");
  // The first record, stored surname first, is printed as first name and surname, with bold ending
  // before the comma.
  EXPECT_NE(lpt.find(B("\x1B(s3BJörg Müller\x1B(s0B, geboren am 13.05.85 ist voraussichtlich\r\n")),
            std::string::npos);
  // 22 characters of text plus CR, LF and FF give 25; the date comes from DatumSetzen.
  EXPECT_EQ(lpt.substr(lpt.size() - 25), "Feldmark, den 24.12.03\r\n\f");
}

// Ohne Drucker: F5 legt die Bescheinigung als PDF in DRUCK ab; "LPT1" war
// schon beim Start gewählt, der Ordner entsteht beim ersten Auftrag.
TEST_F(Programm, OhneDruckerWirdEsEinePdfInDruck) {
  std::filesystem::remove("LPT1");
  unsetenv("TAVO_LPT1");
  Lpt::Test::Geraete({});
  Skript::Taste(Inout::TasteF5);
  Skript::Taste(Inout::TasteEnter);  // OK
  auto e = Skript::Lauf([] { Tavo::Programm(); });
  Lpt::Test::Geraete({"/dev/usb/lp0", "/dev/lp0"});
  ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  ASSERT_TRUE(std::filesystem::is_directory("DRUCK"));
  int pdfs = 0;
  for (const auto& d : std::filesystem::directory_iterator("DRUCK")) {
    EXPECT_EQ(d.path().extension(), ".pdf");
    EXPECT_EQ(Lesen("DRUCK/" + d.path().filename().string()).substr(0, 5), "%PDF-");
    ++pdfs;
  }
  EXPECT_EQ(pdfs, 1);
  // Der Benutzer erfährt, wo sie liegt.
  EXPECT_GT(Hilfe::ZeileVon("Kein Drucker gefunden: gedruckt als PDF in DRUCK"), 0) << Hilfe::SchirmText();
}

}  // namespace
