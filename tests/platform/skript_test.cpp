// Der Skripttreiber: Takt der Schritte, Anhalten, Uhr, Heap, Bildschirm lesen.
#include <gtest/gtest.h>

#include "platform/hardware.h"
#include "platform/pc.h"
#include "platform/script/skript.h"

namespace {

// Script, clock, screen and heap budget live outside the fixture and outlast a test. Resetting
// them first keeps the tests independent of their order.
struct SkriptTest : ::testing::Test {
  void SetUp() override { Skript::Zuruecksetzen(); }
};

TEST_F(SkriptTest, FrischerZustand) {
  EXPECT_EQ(PC::CursorX(), 1);
  EXPECT_EQ(PC::CursorY(), 1);
  EXPECT_EQ(PC::CursorStart(), 6);
  EXPECT_EQ(PC::CursorEnde(), 7);
  EXPECT_EQ(PC::VideoModus(), 3);
  EXPECT_EQ(PC::Ticks(), 0u);
  EXPECT_EQ(PC::HeapFrei(), PC::HeapBudgetStandard);
  EXPECT_TRUE(PC::MausReset());
  EXPECT_EQ(PC::MausZaehler(), -1);
  PC::Datum d = PC::Heute();
  // Packs day, month and two-digit year into one number, so one comparison covers the whole date.
  EXPECT_EQ(d.Tag * 10000 + d.Monat * 100 + d.Jahr % 100, 211226);
}

TEST_F(SkriptTest, TastenKommenEinzelnUndDannHaeltDerLauf) {
  Skript::Taste(0x3B00);
  Skript::Tippen("äß\r");
  std::vector<uint16_t> gelesen;
  // The endless loop is intended: once the script is used up, the next request for a key ends the
  // program and Lauf returns. gelesen is captured by reference and keeps what was read until then.
  auto e = Skript::Lauf([&] {
    for (;;) gelesen.push_back(PC::TasteHolen());
  });
  EXPECT_EQ(e.halt, Skript::Halt::Angehalten);
  EXPECT_EQ(gelesen, (std::vector<uint16_t>{0x3B00, 0x84, 0xE1, 13}));
}

TEST_F(SkriptTest, NaechsteTasteErstNachDemNehmen) {
  Skript::Tippen("ab");
  auto e = Skript::Lauf([&] {
    // Ohne Nehmen kommt keine zweite Taste in den Puffer.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(PC::TasteVorhanden());
    // Ten queries have passed and "b" is still held back; it follows only after "a" is taken.
    EXPECT_EQ(Hardware::PufferAnzahl(), 1);
    EXPECT_EQ(PC::TasteHolen(), 'a');
    EXPECT_EQ(PC::TasteHolen(), 'b');
    // Danach findet das Programm nichts mehr vor und der Lauf hält.
    for (;;) PC::TasteVorhanden();
  });
  EXPECT_EQ(e.halt, Skript::Halt::Angehalten);
}

// Umschaltstatus never takes the key, so the script cannot finish. The limit on queries stops the
// run instead, hence at least a million of them.
TEST_F(SkriptTest, OhneNehmenHaeltDieGrenze) {
  Skript::Taste('x');
  auto e = Skript::Lauf([] {
    for (;;) PC::Umschaltstatus();
  });
  EXPECT_EQ(e.halt, Skript::Halt::Angehalten);
  EXPECT_GE(Skript::Abfragen(), 1000000);
}

TEST_F(SkriptTest, KlickWirdVonMausLesenWahrgenommen) {
  Skript::Klick(12, 5);
  std::vector<int> knopf;
  uint16_t x = 0, y = 0, k = 0;
  auto e = Skript::Lauf([&] {
    for (;;) {
      PC::MausLesen(x, y, k);
      knopf.push_back(k);
    }
  });
  EXPECT_EQ(e.halt, Skript::Halt::Angehalten);
  // Script columns and rows count from 1, mouse coordinates in steps of 8 from 0: (12 - 1) * 8 =
  // 88 and (5 - 1) * 8 = 32.
  EXPECT_EQ(x, 88);
  EXPECT_EQ(y, 32);
  // Nach dem Klick bleibt der Knopf oben, bis der Lauf hält.
  ASSERT_GE(knopf.size(), 3u);
  EXPECT_EQ(std::vector<int>(knopf.begin(), knopf.begin() + 3), (std::vector<int>{0, 1, 0}));
  for (size_t i = 3; i < knopf.size(); ++i) EXPECT_EQ(knopf[i], 0);
}

TEST_F(SkriptTest, AltTippenGiltFuerGenauEineUmschaltabfrage) {
  Skript::AltTippen();
  Skript::ShiftLinks(true);
  std::vector<int> status;
  Skript::Lauf([&] {
    for (;;) status.push_back(PC::Umschaltstatus());
  });
  ASSERT_GE(status.size(), 2u);
  // The Alt press comes first and alone; the held Shift shows up from the second query on.
  EXPECT_EQ(status[0], PC::AltBit);
  for (size_t i = 1; i < status.size(); ++i) EXPECT_EQ(status[i], PC::ShiftLinksBit);
}

TEST_F(SkriptTest, StrgCSetztBreakUndLegtNullEin) {
  Skript::StrgC();
  // Starts at 1 so that the 0 below can only come from the key buffer.
  uint16_t w = 1;
  Skript::Lauf([&] { w = PC::TasteHolen(); PC::TasteVorhanden(); });
  EXPECT_TRUE(PC::BreakGedrueckt);
  EXPECT_EQ(w, 0);
}

TEST_F(SkriptTest, VirtuelleZeit) {
  PC::WartenMs(1000);
  Skript::Zeit(9000);
  Skript::Lauf([] { for (;;) PC::TasteVorhanden(); });
  EXPECT_EQ(Skript::ZeitMs(), 10000u);
  // 1000 ms waited plus 9000 ms from the script are 10 s, at about 18.2 ticks per second.
  EXPECT_EQ(PC::Ticks(), 182u);
}

TEST_F(SkriptTest, BeendenKommtZumTest) {
  auto e = Skript::Lauf([] { PC::Beenden(255, "^C"_t); });
  EXPECT_EQ(e.halt, Skript::Halt::Beendet);
  EXPECT_EQ(e.code, 255);
  EXPECT_EQ(e.nachricht, "^C");
}

TEST_F(SkriptTest, HeapBudget) {
  PC::HeapBudgetSetzen(1000);
  void* a = PC::HeapHolen(600);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(PC::HeapFrei(), 400);
  EXPECT_EQ(PC::HeapHolen(401), nullptr);
  PC::HeapFreigeben(a, 600);
  // A full budget again shows that the refused request for 401 was not charged.
  EXPECT_EQ(PC::HeapFrei(), 1000);
}

TEST_F(SkriptTest, MausZaehlerUndKeineMaus) {
  ASSERT_TRUE(PC::MausReset());
  PC::MausZeigen();
  PC::MausZeigen();  // über 0 hinaus zählt der Treiber nicht
  EXPECT_EQ(PC::MausZaehler(), 0);
  PC::MausVerbergen();
  PC::MausVerbergen();
  // -1, 0, 0, -1, -2: had the second MausZeigen counted, this would be -1.
  EXPECT_EQ(PC::MausZaehler(), -2);
  Skript::KeineMaus();
  EXPECT_FALSE(PC::MausReset());
}

TEST_F(SkriptTest, BildschirmLesen) {
  PC::ZeichenAn(1, 3) = 0xC4;
  PC::ZeichenAn(2, 3) = 0x81;
  PC::ZeichenAn(3, 3) = 0x1B;
  PC::AttributAn(2, 3) = 0x5E;
  EXPECT_EQ(Skript::Bereich(1, 3, 4), "─ü← ");
  // substr counts UTF-8 bytes: 3 for the line, 2 for ü, 3 for the arrow and 1 for the blank cell
  // make 9.
  EXPECT_EQ(Skript::ZeileText(3).substr(0, 9), "─ü← ");
  EXPECT_EQ(Skript::Attribut(2, 3), 0x5E);
  PC::Piepen();
  EXPECT_EQ(Skript::Piepser(), 1);
}

}  // namespace
