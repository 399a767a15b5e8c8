// Rettungsdatei bei Auflegen/SIGTERM: nur bei Änderungen, nie über die
// Datendatei oder ihre Sicherung, ohne Dialog.
#include <sys/time.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "hilfe.h"

using namespace Hilfe;

namespace {

class Notsicherung : public DateiTest {
 protected:
  void SetUp() override {
    DateiTest::SetUp();
    mkdir(Pfad("DATEN").c_str(), 0755);
    Schreiben("DATEN/D.TVO", "v1\r\n");
    Schreiben("DATEN/D.BAK", "v0\r\n");
    RegisterFuellen({" 7c\tA", "10a\tB"});
    AlsGeladen("C:\\DATEN\\D.TVO");
    Bank::Geaendert = true;
  }
  // Ohne Schritte im Skript: jeder Dialog hielte an.
  void Retten() { ASSERT_EQ(Lauf([] { PC::Notsicherung(); }).code, -1) << SchirmText(); }
};

TEST_F(Notsicherung, OhneAenderungNichts) {
  Bank::Geaendert = false;
  Retten();
  EXPECT_FALSE(Da("DATEN/D.SAV"));
  EXPECT_FALSE(Da("TAVO.SAV"));
}

TEST_F(Notsicherung, NaechsteFreieEndungDatendateiUnberuehrt) {
  const std::string inhalt = " 7c\tA\r\n10a\tB\r\n";
  Retten();
  EXPECT_EQ(Lesen("DATEN/D.SAV"), inhalt);
  Retten();
  EXPECT_EQ(Lesen("DATEN/D.SA1"), inhalt);
  for (int k = 2; k <= 9; ++k) Schreiben("DATEN/D.SA" + std::to_string(k), "x");
  // Alle belegt: die älteste wird ersetzt.
  struct timeval alt[2] = {{315619200 + 86400 * 30, 0}, {315619200 + 86400 * 30, 0}};
  ASSERT_EQ(utimes(Pfad("DATEN/D.SA4").c_str(), alt), 0);
  RegisterFuellen({"drei"});
  Retten();
  EXPECT_EQ(Lesen("DATEN/D.SA4"), "drei\r\n");
  EXPECT_EQ(Lesen("DATEN/D.SAV"), inhalt);
  EXPECT_EQ(Lesen("DATEN/D.TVO"), "v1\r\n");
  EXPECT_EQ(Lesen("DATEN/D.BAK"), "v0\r\n");
  EXPECT_TRUE(Bank::Geaendert);
}

TEST_F(Notsicherung, OhneDateinamenTavoSav) {
  Datei::DateiVergessen();
  Bank::DateiName.Leeren();
  Retten();
  EXPECT_EQ(Lesen("TAVO.SAV"), " 7c\tA\r\n10a\tB\r\n");
}

TEST_F(Notsicherung, DatendateiMitEndungSavBleibt) {
  Schreiben("X.SAV", "daten\r\n");
  AlsGeladen("X.SAV");
  Retten();
  EXPECT_EQ(Lesen("X.SAV"), "daten\r\n");
  EXPECT_EQ(Lesen("X.SA1"), " 7c\tA\r\n10a\tB\r\n");
}

// Ein Ordner namens D.SAV nimmt keine Rettung an: sie geht in die nächste Endung.
TEST_F(Notsicherung, UnbrauchbareEndungWirdUebergangen) {
  mkdir(Pfad("DATEN/D.SAV").c_str(), 0755);
  Retten();
  EXPECT_EQ(Lesen("DATEN/D.SA1"), " 7c\tA\r\n10a\tB\r\n");
  EXPECT_EQ(Lesen("DATEN/D.TVO"), "v1\r\n");
}

TEST_F(Notsicherung, SchreibfehlerOhneDialog) {
  Dos::FehlerEinplanen(Dos::Operation::Schreiben, Dos::DiskVoll);
  Retten();
  EXPECT_EQ(Lesen("DATEN/D.TVO"), "v1\r\n");
  EXPECT_EQ(Lesen("DATEN/D.BAK"), "v0\r\n");
}

}  // namespace
