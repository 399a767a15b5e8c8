// Eigene Kurznamen, wo der Datenträger keine 8.3-Namen führt: nummeriert in
// der sortierten Folge der Namen beim ersten Blick, danach fest bei ihrem
// Eintrag, über sie zu öffnen; eine neue Endung bekommt den langen Grundnamen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

#include "laufwerk.h"
#include "ordner.h"
#include "platform/dos.h"
#include "platform/dos_win/win_intern.h"

namespace {

class EigeneKurznamen : public Hilfe::LaufwerkTest {
 protected:
  void SetUp() override {
    Hilfe::LaufwerkTest::SetUp();
    Dos::Win::DatentraegerKurznamen(false);
  }
  void TearDown() override {
    Dos::Win::DatentraegerKurznamen(true);
    Hilfe::LaufwerkTest::TearDown();
  }
  std::vector<std::string> Namen() {
    std::vector<std::string> n;
    Dos::Suche s;
    Dos::Eintrag e;
    for (int f = Dos::SucheErste(s, KurzText::Aus("C:\\*.*"), 0x31, e); f == Dos::Ok; f = Dos::SucheNaechste(s, e))
      n.push_back(std::string(e.Name.Bytes()));
    return n;
  }
};

TEST_F(EigeneKurznamen, NummeriertFestUndZuOeffnen) {
  Hilfe::DateiSchreiben(H("schuljahr_2025.tvo"), "25\r\n");
  Hilfe::DateiSchreiben(H("schuljahr_2024.tvo"), "24\r\n");
  Hilfe::DateiSchreiben(H("a+b.txt"), "ab\r\n");
  EXPECT_EQ(Namen(), (std::vector<std::string>{"A_B~1.TXT", "SCHULJ~1.TVO", "SCHULJ~2.TVO"}));
  // Ein neuer Name davor in der Sortierung nimmt keinem seinen Kurznamen.
  Hilfe::DateiSchreiben(H("schuljahr_2000.tvo"), "00\r\n");
  EXPECT_EQ(Namen(), (std::vector<std::string>{"A_B~1.TXT", "SCHULJ~1.TVO", "SCHULJ~2.TVO", "SCHULJ~3.TVO"}));
  Dos::Datei d;
  KurzText z;
  ASSERT_EQ(Dos::Oeffnen(d, KurzText::Aus("schulj~1.tvo")), Dos::Ok);
  ASSERT_EQ(Dos::ZeileLesen(d, z), Dos::Ok);
  EXPECT_EQ(std::string(z.Bytes()), "24");
  Dos::Schliessen(d);
  // Über den Kurznamen mit neuer Endung: der lange Grundname.
  ASSERT_EQ(Dos::Erzeugen(d, KurzText::Aus("SCHULJ~2.BAK")), Dos::Ok);
  ASSERT_EQ(Dos::Schliessen(d), Dos::Ok);
  EXPECT_TRUE(Hilfe::DateiDa(H("schuljahr_2025.BAK")));
  // Fort ist fort: der Name findet nichts und geht an keinen anderen.
  ASSERT_TRUE(DeleteFileA(H("schuljahr_2024.tvo").c_str()));
  EXPECT_NE(Dos::Oeffnen(d, KurzText::Aus("SCHULJ~1.TVO")), Dos::Ok);
  Hilfe::DateiSchreiben(H("schuljahr_2099.tvo"), "99\r\n");
  const std::vector<std::string> n = Namen();
  EXPECT_EQ(std::count(n.begin(), n.end(), "SCHULJ~1.TVO"), 0) << n.size();
}

}  // namespace
