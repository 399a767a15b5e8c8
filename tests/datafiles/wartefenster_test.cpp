// Wartefenster erreichen den Schirm, während die Arbeit läuft: die Dienste,
// die warten können, lassen den Treiber vorher darstellen.
#include <set>

#include "hilfe.h"
#include "register/befehle.h"

using namespace Hilfe;

namespace {

// Was der Treiber bei jedem Darstellen auf den Schirm brächte.
std::set<std::string>* gezeigt = nullptr;
void Merken() {
  for (int y = 1; y <= 25; ++y) gezeigt->insert(Skript::ZeileText(y));
}
bool Gezeigt(const std::string& utf8) {
  for (const std::string& z : *gezeigt)
    if (z.find(utf8) != std::string::npos) return true;
  return false;
}

class Wartefenster : public DateiTest {
 protected:
  void SetUp() override {
    DateiTest::SetUp();
    gezeigt = &zeilen;
    PC::DarstellerSetzen(Merken);
  }
  void TearDown() override {
    PC::DarstellerSetzen(nullptr);
    gezeigt = nullptr;
    DateiTest::TearDown();
  }
  std::set<std::string> zeilen;
};

TEST_F(Wartefenster, SpeichernZeigtDenFortschritt) {
  std::vector<std::string> z;
  for (int i = 0; i < 600; ++i) z.push_back(" 7c\tName" + std::to_string(i) + "\tVorname\tm\t\t01.01.86");
  RegisterFuellen(z);
  bool gut = false;
  Lauf([&] { gut = Datei::Speichern("L.TVO"_t); });
  ASSERT_TRUE(gut) << Hilfe::SchirmText();
  EXPECT_TRUE(Gezeigt("Bereits gespeichert: ")) << Hilfe::SchirmText();
}

TEST_F(Wartefenster, SortierenZeigtSeinFenster) {
  std::vector<std::string> z;
  for (int i = 0; i < 50; ++i) z.push_back(" 7c\tName" + std::to_string(99 - i));
  RegisterFuellen(z);
  Lauf([] { Bank::SchuelerSortieren(); });
  EXPECT_TRUE(Gezeigt("Bitte Geduld, die Daten werden sortiert.")) << Hilfe::SchirmText();
}

}  // namespace
