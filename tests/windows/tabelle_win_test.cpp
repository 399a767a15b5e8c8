// Tabellen in der Windows-Fassung: sie bindet keinen Schreiber für
// Arbeitsmappen. "speichern unter" mit .XLSX sagt, dass .CSV geht, und legt
// nichts an; .CSV schreibt wie unter Linux.
#include <gtest/gtest.h>

#include <filesystem>

#include "dateitest.h"
#include "datafiles/datei.h"
#include "platform/script/skript.h"
#include "programm.h"
#include "register.h"
#include "schirm.h"
#include "toolkit/inout.h"

namespace {

using namespace Hilfe;

class TabelleWin : public DateiTest {
 protected:
  Skript::Ergebnis Unter(const std::string& name) {
    for (int k = 0; k < 80; ++k) Skript::Taste(Inout::TasteRueck);
    Skript::Tippen(name);
    Skript::Taste(Inout::TasteEnter);
    Nachlauf();
    return Lauf([] { Datei::SpeichernUnter(); });
  }
};

TEST_F(TabelleWin, ArbeitsmappeNurMitHinweisAufCsv) {
  RegisterFuellen({"Satz 1"});
  Unter("C:\\KLASSE.XLSX");
  EXPECT_GT(ZeileVon("Arbeitsmappen (.XLSX) schreibt diese Fassung nicht; bitte .CSV wählen."), 0) << SchirmText();
  EXPECT_FALSE(Da("KLASSE.XLSX"));
  for (const auto& e : std::filesystem::directory_iterator(ordner))
    EXPECT_NE(e.path().filename().string().rfind(".tavo-", 0), 0u) << e.path();
}

TEST_F(TabelleWin, CsvWieUnterLinux) {
  RegisterFuellen({"Satz 1"});
  ASSERT_EQ(Unter("C:\\KLASSE.CSV").code, -1) << SchirmText();
  const std::string csv = Lesen("KLASSE.CSV");
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBFGruppe;Nachname;", 0), 0u) << csv;
  EXPECT_NE(csv.find("\r\n"), std::string::npos);
}

}  // namespace
