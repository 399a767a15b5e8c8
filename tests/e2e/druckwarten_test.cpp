// Während der Drucker wartet (eine Pipe, deren Leser nichts abnimmt), bleibt
// das Programm bedienbar: Strg+C beendet es, eine Größenänderung zeichnet
// neu, SIGTERM rettet und endet.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "e2e/ablauf.h"
#include "e2e/vt.h"

namespace {

class DruckWarten : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(TAVO_PROGRAMM, X_OK) != 0) GTEST_SKIP() << "Programm " TAVO_PROGRAMM " noch nicht gebaut";
    ordner = std::make_unique<Ablauf::Ordner>(std::vector<std::pair<std::string, std::string>>{
        {"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Ablauf::Zeile({" 7c", "Müller", "Jörg", "m", "", "13.05.85"}) + "\r\n"}});
    const std::string lpt = ordner->pfad + "/LPT1";
    ASSERT_EQ(mkfifo(lpt.c_str(), 0600), 0);
    // Ein Leser, der nie liest, und eine Pipe, die schon voll ist.
    leser = open(lpt.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(leser, 0);
    int voll = open(lpt.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(voll, 0);
    const std::string block(4096, 'x');
    while (write(voll, block.data(), block.size()) > 0) {
    }
    close(voll);

    Vt::Optionen o;
    o.verzeichnis = ordner->pfad;
    s = std::make_unique<Vt::Sitzung>(o);
    ASSERT_TRUE(s->WarteAufText("Müller", 5000)) << s->Zeile(2);
    s->Senden("\x1B[15~");  // F5
    ASSERT_TRUE(s->WarteAufText("Druck der Schulbescheinigung", 3000)) << s->Zeile(12);
    s->Senden("\r");
    ASSERT_TRUE(s->WarteAufText("Müller", 3000));
    s->WarteAufWarten();  // das Schreiben wartet jetzt auf Platz
  }
  void TearDown() override {
    s.reset();
    if (leser >= 0) close(leser);
  }
  std::unique_ptr<Ablauf::Ordner> ordner;
  std::unique_ptr<Vt::Sitzung> s;
  int leser = -1;
};

TEST_F(DruckWarten, StrgCBeendetSofort) {
  s->Senden("\x03");
  EXPECT_EQ(s->WarteAufEnde(2000), 255);
  EXPECT_FALSE(s->Zweitschirm());
}

TEST_F(DruckWarten, GroessenaenderungZeichntNeu) {
  s->Groesse(60, 20);
  s->WarteAufWarten();
  s->Groesse(90, 30);
  ASSERT_TRUE(s->WarteAufZeile(25, "Suchen F1", 2000)) << s->Zeile(25);
  EXPECT_NE(s->Zeile(1).find("Datei"), std::string::npos);
  EXPECT_EQ(s->PcAttribut(85, 3), 0x07);
  EXPECT_EQ(s->WarteAufEnde(100), -1);  // läuft noch
}

TEST_F(DruckWarten, SigtermEndet) {
  s->Signal(SIGTERM);
  EXPECT_EQ(s->WarteAufEnde(2000), 255);
}

}  // namespace
