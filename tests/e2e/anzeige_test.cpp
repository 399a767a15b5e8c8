// Was im Bildspeicher steht, steht auf dem Terminal, bevor das Programm
// wartet: das Rettungsfenster beim Start, während Antworten auf die
// Startabfragen spät oder zerteilt kommen, Tasten sich stauen, eingefügt
// wird oder das Fenster die Größe ändert. Vergleich ist derselbe Start ohne
// Störung; der Prüfbau hält außerdem an, wenn der Treiber mit ungezeigtem
// Bild warten wollte (das Programm wäre dann fort).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "e2e/ablauf.h"

namespace {

using namespace Ablauf;

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }

const std::string Daten = Zeile({" 8a", "Zander", "Zoe", ""}) + "\r\n" + Zeile({" 7c", "Abel", "Anna", ""}) + "\r\n";
const char* Frage = "Es gibt eine Rettungsdatei mit ungesicherten Änderungen:";

// Datendatei, TAVO.INI und eine neuere Rettung mit fester Zeit (der Text
// des Fensters nennt sie).
void Einrichten(const Ordner& o) {
  o.Schreiben("TAVO.INI", "9798.TVO\r\n");
  o.Schreiben("9798.TVO", Daten);
  o.Schreiben("9798.SAV", Daten);
  const struct timeval zeiten[2] = {{1893499200, 0}, {1893499200, 0}};  // 1.1.2030
  ASSERT_EQ(utimes((o.pfad + "/9798.SAV").c_str(), zeiten), 0);
}

std::string Bild(const Vt::Sitzung& s) {
  std::string b;
  for (int y = 1; y <= s.schirm.zeilen; ++y) b += s.Zeile(y) + "\n";
  return b;
}

// Gesehen wurde der Fehler in tmux; xterm fragt dasselbe.
std::unique_ptr<Vt::Sitzung> Starten(const Ordner& o, bool halten, bool tmux) {
  Vt::Optionen opt;
  opt.verzeichnis = o.pfad;
  if (tmux) {
    opt.term = "tmux-256color";
    opt.umgebung = {"TMUX=/tmp/tmux-0/default,1,0"};
  }
  opt.antwortenHalten = halten;
  return std::make_unique<Vt::Sitzung>(opt);
}

struct Fall {
  const char* name;
  std::function<void(Vt::Sitzung&)> stoeren;
};

void Zerteilt(Vt::Sitzung& s) {
  // Die Antworten in zwei Stücken, mit Ruhe dazwischen.
  std::string a;
  a.swap(s.gehalten);
  s.antwortenHalten = false;
  const size_t mitte = a.size() / 2;
  s.Senden(a.substr(0, mitte));
  ASSERT_TRUE(s.WarteAufAbholen());
  s.Pumpen(30);
  s.Senden(a.substr(mitte));
}

const Fall Faelle[] = {
    {"AntwortSpaet", [](Vt::Sitzung& s) { s.AntwortenFreigeben(); }},
    {"AntwortZerteilt", Zerteilt},
    {"AntwortNachGroesse",
     [](Vt::Sitzung& s) {
       s.Groesse(100, 30);
       ASSERT_TRUE(s.WarteAufRuhe());
       s.Groesse(80, 25);
       s.AntwortenFreigeben();
     }},
    {"TastenGestaut",
     [](Vt::Sitzung& s) {
       s.AntwortenFreigeben();
       s.Senden("\t\t\t\t\t\t");
     }},
    {"Einfuegen",
     [](Vt::Sitzung& s) {
       s.Senden("\x1B[200~" + std::string(2000, 'x') + "\x1B[201~");
       s.AntwortenFreigeben();
     }},
    {"AllesInEinemStueck",
     [](Vt::Sitzung& s) {
       std::string a;
       a.swap(s.gehalten);
       s.antwortenHalten = false;
       s.Groesse(81, 26);
       s.Senden(a + "\t\t");
       s.Groesse(80, 25);
     }},
};

void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }

class Anzeige : public ::testing::TestWithParam<std::tuple<Fall, bool>> {};

TEST_P(Anzeige, RettungsfensterStehtNachJederStoerung) {
  if (!ProgrammDa()) GTEST_SKIP();
  const auto& [fall, tmux] = GetParam();
  Ordner ruhig;
  Einrichten(ruhig);
  auto r = Starten(ruhig, false, tmux);
  ASSERT_TRUE(r->WarteAufText(Frage, 5000)) << Bild(*r);
  ASSERT_TRUE(r->WarteAufRuhe());
  const std::string erwartet = Bild(*r);

  Ordner o;
  Einrichten(o);
  auto s = Starten(o, true, tmux);
  // Auch ohne jede Antwort des Terminals steht das Fenster.
  ASSERT_TRUE(s->WarteAufText(Frage, 5000)) << Bild(*s);
  ASSERT_TRUE(s->WarteAufRuhe());
  EXPECT_EQ(Bild(*s), erwartet);

  fall.stoeren(*s);
  ASSERT_TRUE(s->WarteBis([&] { return Bild(*s) == erwartet; }, 3000)) << Bild(*s);
  ASSERT_TRUE(s->WarteAufRuhe());
  EXPECT_EQ(Bild(*s), erwartet);
  EXPECT_FALSE(s->Beendet());

  // Nein: die Rettung bleibt liegen, das Programm zeigt die Liste.
  s->Senden("\x1B");
  ASSERT_TRUE(s->WarteBis([&] { return Bild(*s).find(Frage) == std::string::npos; }, 3000)) << Bild(*s);
  EXPECT_TRUE(o.Da("9798.SAV"));
}

INSTANTIATE_TEST_SUITE_P(Faelle, Anzeige, ::testing::Combine(::testing::ValuesIn(Faelle), ::testing::Bool()),
                         [](const auto& i) {
                           return std::string(std::get<0>(i.param).name) +
                                  (std::get<1>(i.param) ? "_tmux" : "_xterm");
                         });

}  // namespace
