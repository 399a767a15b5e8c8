// Ein Fehler an jeder Stelle des Speicherns, danach was ein Abbruch durch
// SIGHUP/SIGTERM tut (Notsicherung): die Datendatei oder die Sicherung hält
// immer eine ganze Fassung, die Rettungsdatei die ungesicherte.
#include <signal.h>
#include <sys/resource.h>

#include "datafiles/hilfe.h"

using namespace Hilfe;

namespace {

struct Fall {
  const char* name;
  Dos::Operation op;  // einmal eingeplant
  long grenze;        // sonst: Dateigröße, ab der write() scheitert (-1 keine)
  uint16_t antwort;   // Antwort auf die erste Rückfrage
  bool gelingt;       // Speichern meldet Erfolg
};

// 60 Sätze zu je gut 100 Bytes: der Puffer wird während des Schreibens und
// beim Schließen geleert, so trifft die Größengrenze beide Stellen.
std::vector<std::string> Neu() {
  std::vector<std::string> v;
  for (int i = 0; i < 60; ++i)
    v.push_back(" 7c\tNeu" + std::to_string(100 + i) + "\tVorname\tm\t0412-" + std::string(80, 'x'));
  return v;
}

std::string AlsDatei(const std::vector<std::string>& zeilen) {
  std::string s;
  for (const std::string& z : zeilen) s += z + "\r\n";
  return s;
}

const Fall Faelle[] = {
    {"LoeschenAbbruch", Dos::Operation::Loeschen, -1, Inout::TasteEsc, true},  // nicht gebraucht
    {"LoeschenNochmal", Dos::Operation::Loeschen, -1, Inout::TasteEnter, true},
    {"Umbenennen", Dos::Operation::Umbenennen, -1, Inout::TasteEsc, false},
    {"Sync", Dos::Operation::Sync, -1, Inout::TasteEsc, false},
    {"ErzeugenAbbruch", Dos::Operation::Erzeugen, -1, Inout::TasteEsc, false},
    {"ErzeugenNochmal", Dos::Operation::Erzeugen, -1, Inout::TasteEnter, true},
    {"ErsteZeile", Dos::Operation::Schreiben, -1, Inout::TasteEnter, false},
    {"Schliessen", Dos::Operation::Schliessen, -1, Inout::TasteEnter, false},
    {"PlatzBei0", Dos::Operation::EndeTest, 0, Inout::TasteEnter, false},
    {"PlatzBei1", Dos::Operation::EndeTest, 1, Inout::TasteEnter, false},
    {"PlatzBei4095", Dos::Operation::EndeTest, 4095, Inout::TasteEnter, false},
    {"PlatzBei4097", Dos::Operation::EndeTest, 4097, Inout::TasteEnter, false},
    {"PlatzVorEnde", Dos::Operation::EndeTest, 6000, Inout::TasteEnter, false},
};

class Stoerung : public DateiTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(Stoerung, EineGanzeFassungBleibtUndDieRettungHaeltDieNeue) {
  const Fall& f = GetParam();
  const std::string alt = AlsDatei({" 5a\tAlt\tA", " 6b\tAlt\tB"});
  const std::string uralt = "uralt\r\n";
  Schreiben("D.TVO", alt);
  Schreiben("D.BAK", uralt);
  const std::vector<std::string> neu = Neu();
  const std::string neuDatei = AlsDatei(neu);
  ASSERT_GT(neuDatei.size(), 6001u);
  RegisterFuellen(neu);
  AlsGeladen("C:\\D.TVO");
  Bank::Geaendert = true;

  if (f.grenze < 0) Dos::FehlerEinplanen(f.op, Dos::Schreibfehler);
  Skript::Taste(f.antwort);
  Skript::Taste(Inout::TasteEnter);  // eine zweite Meldung schließt Enter
  Nachlauf();
  bool gut = false;
  rlimit vorher{};
  getrlimit(RLIMIT_FSIZE, &vorher);
  signal(SIGXFSZ, SIG_IGN);
  if (f.grenze >= 0) {
    rlimit r = vorher;
    r.rlim_cur = rlim_t(f.grenze);
    setrlimit(RLIMIT_FSIZE, &r);
  }
  Lauf([&] { gut = Datei::Speichern(Bank::DateiName); });
  setrlimit(RLIMIT_FSIZE, &vorher);
  Dos::FehlerplanLeeren();

  // Jetzt käme das Signal.
  ASSERT_EQ(Lauf([] { Datei::NotSichern(); }).code, -1);

  EXPECT_EQ(gut, f.gelingt);
  const std::string tvo = Lesen("D.TVO"), bak = Lesen("D.BAK");
  if (gut) {
    EXPECT_EQ(tvo, neuDatei);
    EXPECT_EQ(bak, alt);
    EXPECT_FALSE(Bank::Geaendert);
    EXPECT_FALSE(Da("D.SAV"));
  } else {
    EXPECT_TRUE(Bank::Geaendert);
    EXPECT_TRUE(tvo == alt || bak == alt) << "alte Fassung verloren";
    if (tvo != alt) {
      EXPECT_EQ(neuDatei.rfind(tvo, 0), 0u) << "Datendatei weder alt noch Anfang der neuen";
    }
    EXPECT_EQ(Lesen("D.SAV"), neuDatei);
  }
  EXPECT_TRUE(InvarianteHaelt());
  EXPECT_EQ(Register(), neu);
}

INSTANTIATE_TEST_SUITE_P(JedeStelle, Stoerung, ::testing::ValuesIn(Faelle),
                         [](const auto& fall) { return std::string(fall.param.name); });

// Einmal eingeplante Fehler sind die harmlosen; ein voller Datenträger beim
// Schreiben der Rettungsdatei selbst lässt Daten- und Sicherungsdatei stehen.
TEST_F(DateiTest, RettungScheitertOhneSchaden) {
  Schreiben("D.TVO", "alt\r\n");
  Schreiben("D.BAK", "uralt\r\n");
  RegisterFuellen({"neu"});
  Bank::DateiName = "C:\\D.TVO"_t;
  Bank::Geaendert = true;
  rlimit vorher{};
  getrlimit(RLIMIT_FSIZE, &vorher);
  signal(SIGXFSZ, SIG_IGN);
  rlimit r = vorher;
  r.rlim_cur = 0;
  setrlimit(RLIMIT_FSIZE, &r);
  auto e = Lauf([] { Datei::NotSichern(); });
  setrlimit(RLIMIT_FSIZE, &vorher);
  EXPECT_EQ(e.code, -1);
  EXPECT_EQ(Lesen("D.TVO"), "alt\r\n");
  EXPECT_EQ(Lesen("D.BAK"), "uralt\r\n");
}

}  // namespace
