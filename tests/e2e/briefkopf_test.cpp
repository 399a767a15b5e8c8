// Der Briefkopf aus SCHULE.INI im echten Programm: eine schlechte Zeile meldet
// sich beim Start vor dem Register, danach steht das Register, und F5 druckt
// die Bescheinigung mit dem Briefkopf der Datei (die schlechte Zeile außen vor).
#include <gtest/gtest.h>
#include <unistd.h>

#include "e2e/ablauf.h"

namespace {

using Ablauf::Cp;

TEST(Briefkopf, SchlechteZeileMeldetSichDannStehtDasRegisterUndDerDruckTraegtDenBriefkopf) {
  if (access(TAVO_PROGRAMM, X_OK) != 0) GTEST_SKIP() << "Programm " TAVO_PROGRAMM " noch nicht gebaut";
  Ablauf::Ordner o({{"TAVO.INI", "9798.TVO\r\n"},
                    {"9798.TVO", Cp(" 7c\tMüller\tJörg\tm\t\t13.05.85\r\n")},
                    {"LPT1", ""},
                    // UTF-8 mit LF, wie ein Linux-Editor sie schreibt.
                    {"schule.ini", "; Briefkopf\nStraße = Lindenallee 4\nFax=0511 99\nOrt=30159 Hannover\n"
                                   "Datumsort=Hannover\n"}});
  Ablauf::Programm p(o);
  ASSERT_TRUE(p.Warte("SCHULE.INI, Zeile 3: unbekannter Schlüssel \"Fax\"", 5000)) << p.Bild();
  EXPECT_TRUE(p.Zeigt("Dort bleibt im Briefkopf der bisherige Text."));
  EXPECT_TRUE(p.Zeigt(" Weiter "));
  // Geladen wird erst nach der Meldung.
  EXPECT_FALSE(p.Zeigt("Müller")) << p.Bild();

  p.Taste("Enter");
  ASSERT_TRUE(p.Warte("Müller")) << p.Bild();
  EXPECT_FALSE(p.Zeigt("SCHULE.INI"));

  p.Taste("F5");
  ASSERT_TRUE(p.Warte("Druck der Schulbescheinigung von Jörg Müller")) << p.Bild();
  p.Taste("Enter");
  const std::string seite = Ablauf::BescheinigungJoerg("Lindenallee 4", "30159 Hannover", "Hannover");
  EXPECT_TRUE(p.WarteDatei(o, "LPT1", seite)) << o.Lesen("LPT1");
}

}  // namespace
