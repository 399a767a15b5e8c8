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
  // The first rescue takes .SAV; the second finds it occupied and moves on to .SA1.
  Retten();
  EXPECT_EQ(Lesen("DATEN/D.SAV"), inhalt);
  Retten();
  EXPECT_EQ(Lesen("DATEN/D.SA1"), inhalt);
  // Together with .SAV and .SA1 this fills all ten endings.
  for (int k = 2; k <= 9; ++k) Schreiben("DATEN/D.SA" + std::to_string(k), "x");
  // Alle belegt: die älteste wird ersetzt.
  struct timeval alt[2] = {{315619200 + 86400 * 30, 0}, {315619200 + 86400 * 30, 0}};
  // The changed modification time makes .SA4 the oldest, so age and not the order of endings
  // decides.
  ASSERT_EQ(utimes(Pfad("DATEN/D.SA4").c_str(), alt), 0);
  // New contents tell the replaced file from the earlier rescues.
  RegisterFuellen({"drei"});
  Retten();
  EXPECT_EQ(Lesen("DATEN/D.SA4"), "drei\r\n");
  EXPECT_EQ(Lesen("DATEN/D.SAV"), inhalt);
  EXPECT_EQ(Lesen("DATEN/D.TVO"), "v1\r\n");
  EXPECT_EQ(Lesen("DATEN/D.BAK"), "v0\r\n");
  // A rescue does not count as saving, so the change flag stays set.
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
  // A folder of that name cannot be opened for writing, even though it is no rescue file.
  mkdir(Pfad("DATEN/D.SAV").c_str(), 0755);
  Retten();
  EXPECT_EQ(Lesen("DATEN/D.SA1"), " 7c\tA\r\n10a\tB\r\n");
  EXPECT_EQ(Lesen("DATEN/D.TVO"), "v1\r\n");
}

TEST_F(Notsicherung, SchreibfehlerOhneDialog) {
  // The failed write must end without a message, as Retten queues no key to answer one.
  Dos::FehlerEinplanen(Dos::Operation::Schreiben, Dos::DiskVoll);
  Retten();
  EXPECT_EQ(Lesen("DATEN/D.TVO"), "v1\r\n");
  EXPECT_EQ(Lesen("DATEN/D.BAK"), "v0\r\n");
}

}  // namespace

namespace {

// Fremde Dateien außerhalb des Datenordners, auf die Verweise zeigen.
class NotsicherungFremd : public Notsicherung {
 protected:
  void SetUp() override {
    Notsicherung::SetUp();
    mkdir(Pfad("AUSSEN").c_str(), 0755);
  }
  // Setzt die Änderungszeit eines Eintrags (ohne einem Verweis zu folgen).
  void Zeit(const std::string& name, long sekunden) {
    const struct timeval t[2] = {{sekunden, 0}, {sekunden, 0}};
    ASSERT_EQ(lutimes(Pfad(name).c_str(), t), 0);
  }
};

// Alle zehn Namen sind Verweise (symbolisch und hart) auf fremde Dateien: keine
// von ihnen ändert sich; nur der Name des ältesten geht an die neue Rettung.
TEST_F(NotsicherungFremd, VerweiseWerdenNieBeschrieben) {
  for (int k = 0; k < 10; ++k) {
    const std::string fremd = "AUSSEN/f" + std::to_string(k);
    const std::string name = k == 0 ? "DATEN/D.SAV" : "DATEN/D.SA" + std::to_string(k);
    Schreiben(fremd, "fremd " + std::to_string(k));
    if (k % 2)
      ASSERT_EQ(symlink(Pfad(fremd).c_str(), Pfad(name).c_str()), 0);
    else
      ASSERT_EQ(link(Pfad(fremd).c_str(), Pfad(name).c_str()), 0);
    Zeit(name, 946728000 + 86400 * (k == 7 ? 1 : 10 + k));  // D.SA7 ist der älteste Name
  }
  Retten();
  for (int k = 0; k < 10; ++k) EXPECT_EQ(Lesen("AUSSEN/f" + std::to_string(k)), "fremd " + std::to_string(k));
  struct stat st;
  ASSERT_EQ(lstat(Pfad("DATEN/D.SA7").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_nlink, 1u);
  EXPECT_EQ(Lesen("DATEN/D.SA7"), " 7c\tA\r\n10a\tB\r\n");
  ASSERT_EQ(lstat(Pfad("DATEN/D.SA5").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Lesen("DATEN/D.TVO"), "v1\r\n");
}

// Die Platte ist voll: die liegenden Rettungen bleiben, wie sie sind, die
// neue geht an den nächsten Ort.
TEST_F(NotsicherungFremd, VollePlatteLaesstLiegendeRettungenStehen) {
  for (int k = 0; k < 10; ++k)
    Schreiben(k == 0 ? "DATEN/D.SAV" : "DATEN/D.SA" + std::to_string(k), "alt " + std::to_string(k) + "\r\n");
  Dos::FehlerEinplanen(Dos::Operation::Schreiben, Dos::DiskVoll);
  Retten();
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ(Lesen(k == 0 ? "DATEN/D.SAV" : "DATEN/D.SA" + std::to_string(k)), "alt " + std::to_string(k) + "\r\n");
  EXPECT_EQ(Lesen("D.SAV"), " 7c\tA\r\n10a\tB\r\n");
}

// Der Datenordner wird umbenannt: die Rettung findet ihn doch. Wird er
// entfernt, geht sie in den Arbeitsordner, nie an die Wurzel von C:.
TEST_F(NotsicherungFremd, UmbenannterOrdnerBekommtSieEntfernterNicht) {
  ASSERT_EQ(rename(Pfad("DATEN").c_str(), Pfad("ANDERS").c_str()), 0);
  Retten();
  EXPECT_EQ(Lesen("ANDERS/D.SAV"), " 7c\tA\r\n10a\tB\r\n");

  mkdir(Pfad("ARBEIT").c_str(), 0755);
  mkdir(Pfad("HEIM").c_str(), 0755);
  setenv("HOME", Pfad("HEIM").c_str(), 1);
  ASSERT_EQ(chdir(Pfad("ARBEIT").c_str()), 0);
  ASSERT_EQ(Dos::VerzeichnisWechseln("C:\\ARBEIT"_t), Dos::Ok);
  Schreiben("ARBEIT/D.TVO", "v1\r\n");
  AlsGeladen("D.TVO");
  ASSERT_EQ(unlink(Pfad("ARBEIT/D.TVO").c_str()), 0);
  ASSERT_EQ(rmdir(Pfad("ARBEIT").c_str()), 0);
  Retten();
  EXPECT_EQ(Lesen("HEIM/D.SAV"), " 7c\tA\r\n10a\tB\r\n");
  EXPECT_FALSE(Da("D.SAV"));
  EXPECT_EQ(access("/D.SAV", F_OK), -1);
}

// Nimmt kein anderer Ort sie an (jeder Name ein Ordner), geht sie in den
// Zustandsordner, und der nächste Start bietet sie von dort an.
TEST_F(NotsicherungFremd, ZuletztDerZustandsordner) {
  Datei::DateiVergessen();
  Bank::DateiName.Leeren();
  for (int k = 0; k < 10; ++k) mkdir(Pfad(k == 0 ? "TAVO.SAV" : "TAVO.SA" + std::to_string(k)).c_str(), 0755);
  unsetenv("XDG_STATE_HOME");
  Retten();
  EXPECT_EQ(Lesen(".local/state/tavo/TAVO.SAV"), " 7c\tA\r\n10a\tB\r\n");

  Skript::Zuruecksetzen();
  Skript::Taste(Inout::TasteEnter);  // ohne TAVO.INI: "Weiter"
  auto e = Lauf([] { Tavo::Starten(); });
  ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  EXPECT_GT(ZeileVon("Es gibt eine Rettungsdatei mit ungesicherten Änderungen:"), 0) << SchirmText();
  EXPECT_TRUE(AufSchirm("TAVO.SAV")) << SchirmText();
}

}  // namespace
