// Laden über die Dateiauswahl: Rückfragen und volle Pfade.
#include "hilfe.h"

using namespace Hilfe;

namespace {

// Starts from a register with unsaved changes, the situation in which loading has to ask first.
// Alt sets the state and Unveraendert checks the same values, so the two must be changed together.
class Interaktiv : public DateiTest {
 protected:
  void SetUp() override {
    DateiTest::SetUp();
    Alt();
  }
  void Alt() {
    RegisterFuellen({"alt"});
    Bank::DateiName = "ALT.TVO"_t;
    Bank::DateiZeit = 99;
    Bank::Geaendert = true;
  }
  void Unveraendert() {
    EXPECT_EQ(Register(), std::vector<std::string>{"alt"});
    EXPECT_EQ(Bank::DateiName.Roh(), "ALT.TVO");
    EXPECT_EQ(Bank::DateiZeit, 99u);
    EXPECT_TRUE(Bank::Geaendert);
  }
  static Skript::Ergebnis Laden() {
    // The empty name makes Laden offer the file selection instead of taking a given file.
    return Lauf([] { Datei::Laden(KurzText()); });
  }
};

TEST_F(Interaktiv, AuswahlAbgebrochen) {
  Schreiben("L.TVO", "a\r\n");
  Tasten({Inout::TasteEsc});
  ASSERT_EQ(Laden().code, -1) << SchirmText();
  Unveraendert();
}

TEST_F(Interaktiv, UeberschreibenFrageEndeUndWeiter) {
  Schreiben("L.TVO", "a\r\nb\r\n");
  // Enter picks the file, and with no further steps the run halts at the question, where its
  // buttons can be checked.
  Skript::Taste(Inout::TasteEnter);
  ASSERT_EQ(Laden().halt, Skript::Halt::Angehalten);
  const char* const frage = "Die aktuellen Daten werden beim Laden überschrieben!";
  const int y = ZeileVon(frage);
  ASSERT_GT(y, 0) << SchirmText();
  EXPECT_EQ(Skript::Attribut(SpalteVon(y + 2, " Ende ") + 1, y + 2), 0x5E);
  EXPECT_EQ(Skript::Attribut(SpalteVon(y + 2, " Weiter ") + 1, y + 2), 0x5E);

  Neustart();
  // The halted run never returned, so the state is built again after the restart.
  Alt();
  const int dateien = OffeneDateien();
  // Enter picks the file and Esc declines the question; the register, its name and the open
  // descriptors must be as before.
  Tasten({Inout::TasteEnter, Inout::TasteEsc});
  ASSERT_EQ(Laden().code, -1) << SchirmText();
  Unveraendert();
  EXPECT_EQ(OffeneDateien(), dateien);

  // No new setup is needed, because the declined run has just been shown to change nothing.
  Tasten({Inout::TasteEnter, Inout::TasteEnter});
  ASSERT_EQ(Laden().code, -1) << SchirmText();
  EXPECT_EQ(Register(), (std::vector<std::string>{"a", "b"}));
  // The selection supplies a full path, unlike a load by plain name.
  EXPECT_EQ(Bank::DateiName.Roh(), "C:\\L.TVO");
  EXPECT_FALSE(Bank::Geaendert);
  EXPECT_EQ(ZeileVon("Bereits geladen"), 0);  // Wartefenster wieder zu
}

TEST_F(Interaktiv, NichtAngenommenNochmalOderEnde) {
  Schreiben("L.DOC", "a\r\n");
  Skript::Taste(Inout::TasteEnter);
  ASSERT_EQ(Laden().halt, Skript::Halt::Angehalten);
  const int y = ZeileVon("Datei kann nicht geladen werden!");
  ASSERT_GT(y, 0) << SchirmText();
  // SpalteVon yields 0 for a missing text, so a dialog without " Nochmal " fails here too.
  EXPECT_GT(SpalteVon(y + 2, " Nochmal "), SpalteVon(y + 2, " Ende "));

  // Nochmal: die Auswahl kommt wieder; dort Esc.
  Neustart();
  Alt();
  Tasten({Inout::TasteEnter, Inout::TasteEnter, Inout::TasteEsc});
  ASSERT_EQ(Laden().code, -1) << SchirmText();
  Unveraendert();

  // Here Esc answers the message itself, so the selection does not come back.
  Tasten({Inout::TasteEnter, Inout::TasteEsc});
  ASSERT_EQ(Laden().code, -1) << SchirmText();
  Unveraendert();
}

}  // namespace
