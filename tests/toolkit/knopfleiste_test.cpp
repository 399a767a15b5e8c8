// Knopfleiste: Lage, Treffer, Wiederholung gehaltener Knöpfe auf der
// virtuellen Uhr.
#include "hilfe.h"

using namespace Inout;

namespace {

class Knopftest : public Oberflaeche {
 protected:
  void SetUp() override {
    Oberflaeche::SetUp();
    Hilfe::Oberflaeche();
  }
};

TEST_F(Knopftest, Lage) {
  const int spalte[] = {0, 3, 12, 21, 31, 41, 54, 67};
  const int laenge[] = {0, 7, 7, 8, 8, 11, 11, 11};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(KnopfLage[i].Spalte, spalte[i]);
    EXPECT_EQ(KnopfLage[i].Laenge, laenge[i]);
  }
  EXPECT_EQ(Skript::ZeileText(25),
            "     ▲        ▼      Bild ▲    Bild ▼    Suchen F1    Besch. F5    Infos <─┘    ");
  for (int x = 1; x <= 80; ++x) {
    bool knopf = false;
    for (int i = 1; i <= 7; ++i) knopf = knopf || (x >= spalte[i] && x < spalte[i] + laenge[i]);
    EXPECT_EQ(Skript::Attribut(x, 25), knopf ? 0x5E : 0x30) << x;
  }
  EXPECT_EQ(AktBereich().y1, 2);
  EXPECT_EQ(AktBereich().y2, 24);
  EXPECT_EQ(Textfarbe, 0x70);
}

TEST_F(Knopftest, Treffer) {
  struct Fall {
    int x, y, knopf;
  } faelle[] = {{3, 25, 1}, {9, 25, 1}, {10, 25, 0}, {11, 25, 0}, {12, 25, 2}, {38, 25, 4},
                {77, 25, 7}, {78, 25, 0}, {1, 25, 0}, {5, 24, 0}};
  for (auto& f : faelle) {
    Skript::Maus(f.x, f.y);
    Skript::Druecken();
    uint8_t k = 99;
    Skript::Lauf([&] {
      KnopfLeisteWahl();  // Maus
      k = KnopfLeisteWahl();  // Druecken
    });
    EXPECT_EQ(k, f.knopf) << f.x << "," << f.y;
    Skript::Loslassen();
    Skript::Lauf([] { KnopfLeisteWahl(); });
  }
  Skript::Maus(13, 25);
  uint8_t k = 99;
  Skript::Lauf([&] { k = KnopfLeisteWahl(); });
  EXPECT_EQ(k, 0);  // nicht gedrückt
  MausVorhanden = false;
  Skript::Druecken();
  Skript::Lauf([&] { k = KnopfLeisteWahl(); });
  EXPECT_EQ(k, 0);
}

// Hauptschleife im Kleinen: Knopf abfragen, Befehl zählen, Wiederholung.
// losgelassen: Zeit des ersten Durchlaufs ohne Knopf nach dem ersten Befehl.
std::vector<unsigned long long> Befehle(unsigned long long* losgelassen = nullptr) {
  std::vector<unsigned long long> zeiten;
  Skript::Lauf([&] {
    for (;;) {
      uint8_t k = KnopfLeisteWahl();
      if (k == 2) zeiten.push_back(Skript::ZeitMs());
      if (k == 0 && !zeiten.empty() && losgelassen && *losgelassen == 0) *losgelassen = Skript::ZeitMs();
      KnopfWiederholung(k);
    }
  });
  return zeiten;
}

TEST_F(Knopftest, GehaltenerKnopfWiederholt) {
  Skript::Maus(13, 25);
  Skript::Druecken();
  for (int i = 0; i < 100; ++i) Skript::Zeit(10);  // eine Sekunde gehalten
  Skript::Loslassen();
  for (int i = 0; i < 20; ++i) Skript::Zeit(10);
  unsigned long long los = 0;
  auto t = Befehle(&los);
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t[0], 0u);
  // Zweiter Befehl nach 10 Ticks (549 ms), dann alle 20 ms plus Abfrage.
  EXPECT_GE(t[1], 549u);
  EXPECT_LE(t[1], 570u);
  for (size_t i = 2; i < t.size(); ++i) {
    EXPECT_GE(t[i] - t[i - 1], 20u) << i;
    EXPECT_LE(t[i] - t[i - 1], 40u) << i;
  }
  // Bis zum Loslassen lief der Befehl in jedem Durchlauf, danach nicht mehr.
  ASSERT_GT(los, 0u);
  EXPECT_LT(t.back(), los);
  EXPECT_LE(los - t.back(), 40u);
}

TEST_F(Knopftest, KurzerKlickEinmal) {
  Skript::Maus(13, 25);
  Skript::Druecken();
  for (int i = 0; i < 20; ++i) Skript::Zeit(10);
  Skript::Loslassen();
  for (int i = 0; i < 100; ++i) Skript::Zeit(10);
  EXPECT_EQ(Befehle().size(), 1u);
}

// Der Druck kommt schon im ersten Durchlauf nach dem Start.
TEST_F(Knopftest, KlickImErstenDurchlaufEinmal) {
  Skript::Maus(13, 25);
  uint8_t spalte = 0, zeile = 0;
  bool links = false;
  Skript::Lauf([&] { MausStatus(spalte, zeile, links); });
  Skript::Druecken();
  for (int i = 0; i < 10; ++i) Skript::Zeit(10);
  Skript::Loslassen();
  for (int i = 0; i < 50; ++i) Skript::Zeit(10);
  EXPECT_EQ(Befehle().size(), 1u);
}

TEST_F(Knopftest, NeuerDruckWartetWiederZehnTicks) {
  Skript::Maus(13, 25);
  Skript::Druecken();
  for (int i = 0; i < 70; ++i) Skript::Zeit(10);
  Skript::Loslassen();
  for (int i = 0; i < 10; ++i) Skript::Zeit(10);
  Skript::Druecken();
  for (int i = 0; i < 30; ++i) Skript::Zeit(10);
  Skript::Loslassen();
  Skript::Zeit(10);
  auto t = Befehle();
  // erster Druck: 0, ~550, ~580, ...; zweiter Druck nach dem Loslassen nur einmal
  ASSERT_GE(t.size(), 3u);
  EXPECT_GE(t.back() - t[t.size() - 2], 100u);
}

}  // namespace
