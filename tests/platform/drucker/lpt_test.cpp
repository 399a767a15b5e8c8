// Die echte Schnittstelle "LPT1" in einem eigenen Arbeitsverzeichnis: Sammeldatei,
// benannte Pipe mit und ohne Leser, Verweis auf ein später erscheinendes Ziel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/lpt.h"

namespace {

class EchteSchnittstelle : public ::testing::Test {
 protected:
  void SetUp() override {
    Lpt::Test::Aus();
    char vorlage[] = "/tmp/tavo-lpt-XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    ordner = vorlage;
    char wd[4096];
    ASSERT_NE(getcwd(wd, sizeof wd), nullptr);
    alt = wd;
    ASSERT_EQ(chdir(ordner.c_str()), 0);
  }
  void TearDown() override {
    Lpt::Oeffnen();  // altes Ziel loslassen, bevor der Ordner verschwindet
    if (chdir(alt.c_str()) != 0) ADD_FAILURE();
    std::error_code f;
    if (std::filesystem::remove_all(ordner, f) == 0 || f) ADD_FAILURE();
  }
  static bool Schreiben(const std::string& s) {
    return Lpt::Schreiben(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  }
  std::string Inhalt(const std::string& name) {
    std::ifstream f(ordner + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  std::string ordner, alt;
};

TEST_F(EchteSchnittstelle, SammeldateiWirdErgaenztNieGekuerzt) {
  { std::ofstream("LPT1", std::ios::binary) << "alt"; }
  Lpt::Oeffnen();
  EXPECT_EQ(Lpt::Status() & 0x80, 0x80);
  const std::string roh("\x1B" "E\x81\xC4\r\n\x1A\f", 8);
  EXPECT_TRUE(Schreiben(roh));
  Lpt::Oeffnen();  // neuer Programmstart
  EXPECT_EQ(Lpt::Status() & 0x80, 0x80);
  EXPECT_TRUE(Schreiben("x"));
  EXPECT_EQ(Inhalt("LPT1"), "alt" + roh + "x");
}

TEST_F(EchteSchnittstelle, PipeOhneLeserNichtBereitMitLeserBereit) {
  ASSERT_EQ(mkfifo("LPT1", 0600), 0);
  Lpt::Oeffnen();
  EXPECT_EQ(Lpt::Status() & 0x80, 0);
  EXPECT_FALSE(Schreiben("weg"));

  int leser = open("LPT1", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(leser, 0);
  EXPECT_EQ(Lpt::Status() & 0x80, 0x80);
  EXPECT_TRUE(Schreiben("Seite\f"));
  char puffer[64];
  ssize_t n = read(leser, puffer, sizeof puffer);
  EXPECT_EQ(std::string(puffer, n > 0 ? size_t(n) : 0), "Seite\f");

  // Leser weg: Schreiben scheitert (kein SIGPIPE-Tod), dann nicht bereit.
  close(leser);
  EXPECT_FALSE(Schreiben("x"));
  EXPECT_EQ(Lpt::Status() & 0x80, 0);
}

// Ein Leser, der nichts abnimmt: das Schreiben scheitert nach der Frist oder
// sobald ein Signal (Auflegen, Beenden) es abbricht, statt ewig zu hängen.
TEST_F(EchteSchnittstelle, VollePipeHaeltNichtFest) {
  ASSERT_EQ(mkfifo("LPT1", 0600), 0);
  int leser = open("LPT1", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(leser, 0);
  int voll = open("LPT1", O_WRONLY | O_NONBLOCK);
  ASSERT_GE(voll, 0);
  const std::string block(4096, 'x');
  while (write(voll, block.data(), block.size()) > 0) {
  }
  Lpt::Oeffnen();
  Lpt::PipeFrist(300);
  EXPECT_FALSE(Schreiben("Seite\f"));

  // Abbruch aus einem Signalbehandler, während das Schreiben wartet
  Lpt::PipeFrist(60000);
  std::thread abbruch([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Lpt::Abbrechen();
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Schreiben("Seite\f"));
  abbruch.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

  // Leser nimmt wieder ab: nach neuem Start geht es ganz hindurch
  char puffer[4096];
  while (read(leser, puffer, sizeof puffer) > 0) {
  }
  Lpt::Oeffnen();
  Lpt::PipeFrist(30000);
  EXPECT_TRUE(Schreiben("Seite\f"));
  ssize_t n = read(leser, puffer, sizeof puffer);
  EXPECT_EQ(std::string(puffer, n > 0 ? size_t(n) : 0), "Seite\f");
  close(voll);
  close(leser);
}

TEST_F(EchteSchnittstelle, ZielDasSpaeterErscheintWirdGefunden) {
  ASSERT_EQ(symlink((ordner + "/drucker").c_str(), "LPT1"), 0);
  Lpt::Oeffnen();
  EXPECT_EQ(Lpt::Status() & 0x80, 0);
  EXPECT_FALSE(Schreiben("x"));
  { std::ofstream(ordner + "/drucker", std::ios::binary) << ""; }
  EXPECT_EQ(Lpt::Status() & 0x80, 0x80);
  EXPECT_TRUE(Schreiben("da"));
  EXPECT_EQ(Inhalt("drucker"), "da");
}

TEST_F(EchteSchnittstelle, GeraetOhneDruckerstatusZaehltAlsBereit) {
  // /dev/null antwortet nicht auf die Statusabfrage des lp-Treibers.
  ASSERT_EQ(symlink("/dev/null", "LPT1"), 0);
  Lpt::Oeffnen();
  EXPECT_EQ(Lpt::Status() & 0x80, 0x80);
  EXPECT_TRUE(Schreiben("x"));
}

TEST_F(EchteSchnittstelle, EintragGiltAusDemStartverzeichnis) {
  { std::ofstream("LPT1", std::ios::binary) << ""; }
  Lpt::Oeffnen();
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_EQ(Lpt::Status() & 0x80, 0x80);
  EXPECT_TRUE(Schreiben("ok"));
  ASSERT_EQ(chdir(ordner.c_str()), 0);
  EXPECT_EQ(Inhalt("LPT1"), "ok");
}

}  // namespace
