// Menüs und Meldungen des ganzen Programms im Pseudoterminal: F10, Alt über
// das Kitty-Protokoll, Mausklicks im SGR-Format.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/vt.h"
#include "common/ordner.h"

namespace {

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }

#define PROGRAMM_NOETIG() \
  if (!ProgrammDa()) GTEST_SKIP() << "Programm " TAVO_PROGRAMM " noch nicht gebaut"

std::string Ordner(bool mitDaten) {
  char vorlage[] = "/tmp/tavo_e2e_inout_XXXXXX";
  const char* d = mkdtemp(vorlage);
  std::string ordner = d ? d : "/tmp";
  if (mitDaten) {
    if (!Hilfe::DateiKopieren(TAVO_QUELLEN "/demo/TAVO.INI", ordner) ||
        !Hilfe::DateiKopieren(TAVO_QUELLEN "/demo/9798.TVO", ordner))
      return "";
  }
  return ordner;
}

struct Zelle {
  std::string zeichen;
  uint8_t farbe;
  bool operator==(const Zelle&) const = default;
};
std::vector<Zelle> Bild(const Vt::Sitzung& s) {
  std::vector<Zelle> b;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) b.push_back({s.Zelle(x, y), s.PcAttribut(x, y)});
  return b;
}
std::string Unterschied(const std::vector<Zelle>& a, const std::vector<Zelle>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i]))
      return "Zelle (" + std::to_string(i % 80 + 1) + "," + std::to_string(i / 80 + 1) + "): " + a[i].zeichen + "/" +
             std::to_string(a[i].farbe) + " statt " + b[i].zeichen + "/" + std::to_string(b[i].farbe);
  return "";
}

// Ein Klick wie von Hand: losgelassen erst, wenn das Programm den Druck
// verarbeitet hat; danach, bis es wieder ruht.
void Klick(Vt::Sitzung& s, int x, int y) {
  s.Senden(Vt::MausDruck(x, y));
  s.WarteAufWarten();
  s.Senden(Vt::MausLos(x, y));
  s.WarteAufRuhe();
}

// Programm mit Vorführdaten, bis die Liste steht.
class Menue : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgrammDa()) GTEST_SKIP() << "Programm " TAVO_PROGRAMM " noch nicht gebaut";
    o_.verzeichnis = Ordner(true);
    ASSERT_FALSE(o_.verzeichnis.empty());
    s_ = std::make_unique<Vt::Sitzung>(o_);
    ASSERT_TRUE(s_->WarteAufZeile(1, "Datei", 3000)) << s_->Zeile(1);
    ASSERT_TRUE(s_->WarteAufRuhe());
    vorher_ = Bild(*s_);
  }
  void TearDown() override {
    if (!o_.verzeichnis.empty()) {
      if (!Hilfe::OrdnerLoeschen(o_.verzeichnis)) {}
    }
  }
  // Datei offen, erster Punkt markiert, Titel markiert.
  void DateiOffen(const char* wie) {
    ASSERT_TRUE(s_->WarteAufZeile(3, "Programmende", 2000)) << wie << ": " << s_->Zeile(3);
    ASSERT_TRUE(s_->WarteAufRuhe()) << wie;
    EXPECT_EQ(s_->Zelle(2, 2), "┌") << wie;
    EXPECT_EQ(s_->Zelle(20, 12), "┘") << wie;
    for (int x = 3; x <= 19; ++x) EXPECT_EQ(s_->PcAttribut(x, 3), 0x5E) << wie << " " << x;
    EXPECT_EQ(s_->PcAttribut(3, 5), 0x30) << wie;
    for (int x = 2; x <= 8; ++x) EXPECT_EQ(s_->PcAttribut(x, 1), 0x5E) << wie << " " << x;
  }
  void EscStelltHer(const char* wie) {
    s_->Senden("\x1B");
    // Esc allein gilt erst nach der Wartezeit auf eine Folge; dann ruht das Programm.
    ASSERT_TRUE(s_->WarteAufRuhe()) << wie;
    EXPECT_EQ(Unterschied(Bild(*s_), vorher_), "") << wie;
  }
  Vt::Optionen o_;
  std::unique_ptr<Vt::Sitzung> s_;
  std::vector<Zelle> vorher_;
};

TEST_F(Menue, F10OeffnetDateiEscStelltHer) {
  s_->Senden("\x1B[21~");
  DateiOffen("F10");
  EscStelltHer("F10");
}

TEST_F(Menue, KittyAltDrueckenUndLoslassen) {
  s_->Senden(Vt::KittyTaste(Vt::KittyLinksAlt, 3, 1));
  s_->WarteAufWarten();
  s_->Senden(Vt::KittyTaste(Vt::KittyLinksAlt, 1, 3));
  DateiOffen("Kitty-Alt");
  EscStelltHer("Kitty-Alt");
}

TEST_F(Menue, KlickAufSchuelerOeffnetDiesesMenue) {
  Klick(*s_, 13, 1);
  ASSERT_TRUE(s_->WarteAufZeile(3, "Nachname suchen", 2000)) << s_->Zeile(3);
  ASSERT_TRUE(s_->WarteAufRuhe());
  EXPECT_EQ(s_->Zelle(10, 2), "┌");
  EXPECT_EQ(s_->Zelle(39, 11), "┘");
  for (int x = 10; x <= 18; ++x) EXPECT_EQ(s_->PcAttribut(x, 1), 0x5E) << x;
  EscStelltHer("Klick");
}

TEST_F(Menue, KlickAufPunktWaehltIhn) {
  // "Information" (19) zeigt den Informationsschirm; Esc oder Enter schließen ihn.
  Klick(*s_, 4, 1);
  ASSERT_TRUE(s_->WarteAufZeile(3, "Programmende", 2000));
  Klick(*s_, 6, 11);
  ASSERT_TRUE(s_->WarteAufRuhe());
  EXPECT_NE(Unterschied(Bild(*s_), vorher_), "");
  EXPECT_EQ(s_->Zeile(3).find("Programmende"), std::string::npos);
}

TEST(MeldungImTerminal, KlickAufDenKnopfBeantwortetSie) {
  PROGRAMM_NOETIG();
  Vt::Optionen o;
  o.verzeichnis = Ordner(false);
  Vt::Sitzung s(o);
  ASSERT_TRUE(s.WarteAufZeile(12, "Laden der Daten", 3000));
  ASSERT_TRUE(s.WarteAufRuhe());
  // B = 56, X = 10: "Weiter" mit Blanks in den Spalten 56-63 der Zeile 14.
  EXPECT_EQ(s.Zelle(10, 11), "╔");
  EXPECT_EQ(s.PcAttribut(56, 14), 0x5E);
  EXPECT_EQ(s.PcAttribut(63, 14), 0x5E);
  // Neben den Knopf (nicht in die linke Zone X+2, X+3, die auch ohne
  // Beschriftung Esc ist), und auf den Knopf gedrückt, aber weggezogen:
  // keine Antwort.
  Klick(s, 15, 14);
  s.Senden(Vt::MausDruck(58, 14));
  s.WarteBis([&] { return s.PcAttribut(58, 14) == 0x70; });
  EXPECT_EQ(s.PcAttribut(58, 14), 0x70);  // gedrückt
  s.Senden(Vt::MausZiehen(58, 13));
  s.WarteBis([&] { return s.PcAttribut(58, 14) == 0x5E; });
  EXPECT_EQ(s.PcAttribut(58, 14), 0x5E);  // weggezogen: wieder normal
  s.Senden(Vt::MausLos(58, 13));
  ASSERT_TRUE(s.WarteAufRuhe());
  EXPECT_NE(s.Zeile(12).find("Laden der Daten"), std::string::npos);
  EXPECT_EQ(s.PcAttribut(58, 14), 0x5E);
  Klick(s, 60, 14);
  s.WarteBis([&] { return s.Zeile(12).find("Laden der Daten") == std::string::npos; });
  EXPECT_EQ(s.Zeile(12).find("Laden der Daten"), std::string::npos);
  EXPECT_EQ(s.PcAttribut(40, 12), 0x70);
  EXPECT_EQ(s.PcAttribut(40, 16), 0x70);  // Schatten weg
  if (!Hilfe::OrdnerLoeschen(o.verzeichnis)) {}
}

}  // namespace
