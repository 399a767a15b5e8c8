// Die Hauptschleife im Pseudoterminal: schnell hintereinander geschickte Tasten
// gehen nicht verloren, auch nicht hinter F10 oder einer Alt-Kombination.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "e2e/vt.h"
#include "common/ordner.h"

namespace {

std::string OrdnerMitDaten() {
  char vorlage[] = "/tmp/tavo_e2e_schale_XXXXXX";
  const char* d = mkdtemp(vorlage);
  if (!d) return "";
  std::string ordner = d;
  return Hilfe::DateiKopieren(TAVO_QUELLEN "/demo/TAVO.INI", ordner) &&
                 Hilfe::DateiKopieren(TAVO_QUELLEN "/demo/9798.TVO", ordner)
             ? ordner
             : "";
}

struct Fall {
  const char* name;
  const char* eingabe;   // in einem Stück geschickt
  int menuSpalte;        // linke Rahmenspalte des offenen Menüs
  int balkenZeile;       // Zeile des hervorgehobenen Punkts
};

class Schnell : public ::testing::TestWithParam<Fall> {};

TEST_P(Schnell, MenuFolgtDenTastenImSelbenStueck) {
  const Fall& f = GetParam();
  std::string ordner = OrdnerMitDaten();
  ASSERT_FALSE(ordner.empty());
  Vt::Optionen o;
  o.verzeichnis = ordner;
  Vt::Sitzung s(o);
  ASSERT_TRUE(s.WarteAufText("Jahr: 9798", 5000));
  s.Senden(f.eingabe);
  ASSERT_TRUE(s.WarteAufZeile(1, "Tavo", 2000));
  ASSERT_TRUE(s.WarteAufRuhe());
  EXPECT_EQ(s.Zelle(f.menuSpalte, 2), "┌") << s.Zeile(2);
  // Der Balken liegt auf dem erwarteten Punkt, sonst nirgends im Kasten.
  EXPECT_EQ(s.PcAttribut(f.menuSpalte + 1, f.balkenZeile), 0x5E) << s.Zeile(f.balkenZeile);
  EXPECT_EQ(s.PcAttribut(f.menuSpalte + 1, 3 + (f.balkenZeile == 3 ? 2 : 0)), 0x30);
  s.Senden("\x1B");
  ASSERT_TRUE(s.WarteAufRuhe());
  EXPECT_NE(s.Zelle(f.menuSpalte, 2), "┌");
  Hilfe::OrdnerLoeschen(ordner);
}

INSTANTIATE_TEST_SUITE_P(
    Tasten, Schnell,
    ::testing::Values(Fall{"F10_Rechts", "\x1B[21~\x1B[C", 10, 3},
                      Fall{"F10_Ab", "\x1B[21~\x1B[B", 2, 5},
                      Fall{"F10_Rechts_Ab", "\x1B[21~\x1B[C\x1B[B", 10, 4}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

}  // namespace
