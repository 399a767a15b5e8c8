// Start der Programmschale gegen den Bildspeicher des Skripttreibers.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/script/skript.h"
#include "register/bank.h"
#include "shell/tavo.h"
#include "toolkit/inout.h"

namespace {

// Jeder Test startet in einem leeren Ordner (ohne TAVO.INI, ohne LPT1).
class Start : public ::testing::Test {
 protected:
  void SetUp() override {
    char muster[] = "/tmp/tavo-start-XXXXXX";
    ordner_ = mkdtemp(muster);
    ASSERT_EQ(chdir(ordner_.c_str()), 0);
    Skript::Zuruecksetzen();
  }
  void TearDown() override {
    if (chdir("/") != 0) {}
    std::string befehl = "rm -rf '" + ordner_ + "'";
    if (system(befehl.c_str()) != 0) {}
  }
  // Startet bis zur Hauptschleife; die Meldung des fehlgeschlagenen
  // automatischen Ladens wird mit Enter bestätigt.
  void StartenUndBestaetigen() {
    Skript::Taste(Inout::TasteEnter);
    auto e = Skript::Lauf([] { Tavo::Starten(); });
    ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  }
  std::string ordner_;
};

TEST_F(Start, OhneEinstellungsdateiMeldetDasAutomatischeLaden) {
  auto e = Skript::Lauf([] { Tavo::Starten(); });
  ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  bool gefunden = false;
  for (int y = 2; y <= 24; ++y)
    if (Skript::ZeileText(y).find("Das automatische Laden der Daten hat nicht geklappt!") != std::string::npos)
      gefunden = true;
  EXPECT_TRUE(gefunden);
}

TEST_F(Start, MenuleisteKnopfleisteUndArbeitsbereich) {
  StartenUndBestaetigen();
  EXPECT_EQ(Skript::Bereich(1, 1, 30), "  Datei   Schüler   Drucken   ");
  EXPECT_EQ(Skript::Bereich(65, 1, 13), "Tavo 0.8 -kw-");
  for (int x = 1; x <= 80; ++x) EXPECT_EQ(Skript::Attribut(x, 1), 0x30) << x;

  EXPECT_EQ(Skript::ZeileText(25),
            "     ▲        ▼      Bild ▲    Bild ▼    Suchen F1    Besch. F5    Infos <─┘    ");
  struct Knopf {
    int von, bis;
  };
  const Knopf knoepfe[] = {{3, 9}, {12, 18}, {21, 28}, {31, 38}, {41, 51}, {54, 64}, {67, 77}};
  for (int x = 1; x <= 80; ++x) {
    bool aufKnopf = false;
    for (const Knopf& k : knoepfe) aufKnopf |= (x >= k.von && x <= k.bis);
    EXPECT_EQ(Skript::Attribut(x, 25), aufKnopf ? 0x5E : 0x30) << x;
  }
  for (int y = 2; y <= 24; ++y)
    for (int x = 1; x <= 80; ++x) {
      EXPECT_EQ(Skript::Zeichen(x, y), ' ');
      EXPECT_EQ(Skript::Attribut(x, y), 0x70);
    }
  EXPECT_GE(PC::CursorStart(), 0x10);  // Cursor verborgen
}

TEST_F(Start, EinstellungenDerSchale) {
  StartenUndBestaetigen();
  EXPECT_EQ(Inout::FarbeArbeit, 0x70);
  EXPECT_EQ(Inout::FarbeLeiste, 0x30);
  EXPECT_EQ(Inout::FarbeMarkiert, 0x5E);
  EXPECT_EQ(Inout::FarbeSchatten, 0x08);
  EXPECT_EQ(Inout::ArbeitOben, 2);
  EXPECT_EQ(Inout::ArbeitUnten, 24);
  EXPECT_EQ(Inout::CursorStandard, 3);
  EXPECT_EQ(Inout::MenuAnzahl, 3);
}

// Befehle ohne Funktion zeigen den Hinweis mit "Weiter"; Esc und fremde Tasten
// in der Hauptschleife bleiben ohne Wirkung.
TEST_F(Start, NochNichtVerfuegbarUndStilleTasten) {
  StartenUndBestaetigen();
  std::string vorher;
  for (int y = 1; y <= 25; ++y) vorher += Skript::ZeileText(y);

  Skript::Taste(Inout::TasteEsc);
  Skript::Taste('x');
  Skript::Taste(0x4400);  // F10 als Taste kommt in der Hauptschleife nicht an
  auto e = Skript::Lauf([] { for (;;) Tavo::HauptschleifenDurchlauf(); });
  ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  std::string nachher;
  for (int y = 1; y <= 25; ++y) nachher += Skript::ZeileText(y);
  EXPECT_EQ(nachher, vorher);

  // "Jahreswechsel": Datei-Menü, sieben Punkte abwärts (Trenner werden übersprungen).
  Skript::AltTippen();
  for (int i = 0; i < 4; ++i) Skript::Taste(Inout::TasteAb);
  Skript::Taste(Inout::TasteEnter);
  e = Skript::Lauf([] { for (;;) Tavo::HauptschleifenDurchlauf(); });
  ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  bool hinweis = false, weiter = false;
  for (int y = 2; y <= 24; ++y) {
    std::string z = Skript::ZeileText(y);
    hinweis |= z.find("Diese Funktion ist in der Vorversion noch nicht verfügbar!") != std::string::npos;
    weiter |= z.find(" Weiter ") != std::string::npos;
  }
  EXPECT_TRUE(hinweis);
  EXPECT_TRUE(weiter);
}

}  // namespace
