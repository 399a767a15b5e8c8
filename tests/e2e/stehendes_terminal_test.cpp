// Ein Terminal, das nichts mehr abnimmt (stehende SSH-Verbindung, gefrorenes
// Fenster): die Ausgabe staut sich, das Programm bleibt trotzdem bedienbar,
// und SIGTERM oder SIGHUP schreiben die Rettungsdatei und beenden es sofort.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "e2e/ablauf.h"
#include "e2e/vt.h"
#include "platform/monoton.h"

namespace {

long long JetztMs() { return (long long)Monoton::JetztMs(); }

// Exitcode ohne den Master zu lesen; -1 nach der Frist.
int EndeOhneLesen(Vt::Sitzung& s, int ms) {
  const long long ende = JetztMs() + ms;
  while (JetztMs() < ende) {
    int st = 0;
    if (waitpid(s.pid, &st, WNOHANG) == s.pid) {
      s.pid = -1;
      s.exitcode = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      return s.exitcode;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

class StehendesTerminal : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (access(TAVO_PROGRAMM, X_OK) != 0) GTEST_SKIP() << "Programm " TAVO_PROGRAMM " noch nicht gebaut";
    std::string daten;
    for (int i = 0; i < 300; ++i)
      daten += Ablauf::Zeile({" 7c", "Name" + std::to_string(999 - i), "Vorname" + std::to_string(i), "m", ""}) +
               "\r\n";
    ordner = std::make_unique<Ablauf::Ordner>(
        std::vector<std::pair<std::string, std::string>>{{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", daten}});
    Vt::Optionen o;
    o.verzeichnis = ordner->pfad;
    s = std::make_unique<Vt::Sitzung>(o);
    ASSERT_TRUE(s->WarteAufZeile(1, "1(300)", 5000)) << s->Zeile(1);
    s->Senden("\x1B[21;5~");  // Strg+F10: sortiert, also geändert
    ASSERT_TRUE(s->WarteAufZeile(2, "Name700", 5000)) << s->Zeile(2);
  }
  std::unique_ptr<Ablauf::Ordner> ordner;
  std::unique_ptr<Vt::Sitzung> s;
};

TEST_P(StehendesTerminal, SignalRettetUndEndetSofort) {
  // Ab jetzt liest niemand mehr: Seite um Seite blättern, weit über das
  // hinaus, was das Pseudoterminal puffert (die Eingabe selbst bleibt klein,
  // damit das Senden nie auf den Leser warten muss).
  for (int runde = 0; runde < 30; ++runde) {
    for (int i = 0; i < 10; ++i) s->Senden(runde % 2 ? "\x1B[5~" : "\x1B[6~");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(s->pid, GetParam());
  EXPECT_EQ(EndeOhneLesen(*s, 3000), 255);
  EXPECT_TRUE(ordner->Da("9798.SAV")) << "Rettungsdatei fehlt";
}

INSTANTIATE_TEST_SUITE_P(Signale, StehendesTerminal, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& i) { return std::string(i.param == SIGTERM ? "SIGTERM" : "SIGHUP"); });

}  // namespace
