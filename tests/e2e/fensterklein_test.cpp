// Das Fenster wird mitten im Lauf kleiner als 80x25: ein Hinweis ohne Esc,
// Eingabe fällt weg, Strg+C endet mit der Rettung; wieder groß steht das Bild
// wie vorher (offenes Menü, Dialog, Formular) und die Arbeit geht weiter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/ablauf.h"

namespace {

using namespace Ablauf;

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }

const std::string Daten = Zeile({" 8a", "Zander", "Zoe", ""}) + "\r\n" + Zeile({" 7c", "Abel", "Anna", ""}) + "\r\n";
const std::string Sortiert = Zeile({" 7c", "Abel", "Anna", ""}) + "\r\n" + Zeile({" 8a", "Zander", "Zoe", ""}) + "\r\n";
const char* Hinweis = "Fenster auf 80x25";  // in schmalen Fenstern umbrochen

// Zeichen und PC-Farbe jeder Zelle, dazu der Cursor, wenn er zu sehen ist.
std::string Abbild(const Programm& p) {
  std::string b;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) b += p.s->Zelle(x, y) + char('A' + p.Farbe(x, y) % 26);
  if (!p.s->CursorSichtbar()) return b + "@-";
  return b + "@" + std::to_string(p.s->CursorX()) + "," + std::to_string(p.s->CursorY()) + "/" +
         std::to_string(p.s->CursorForm());
}

struct Fall {
  const char* name;
  Familie familie;
  int spalten, zeilen;
  // Was vor dem Verkleinern offen ist: 0 Liste, 1 Menü, 2 Formular, 3 Eingabedialog.
  int offen;
};

const Fall Faelle[] = {
    {"ListeEineSpalteZuSchmal", Familie::Xterm, 79, 25, 0},
    {"MenueEineZeileZuKurz", Familie::Vte, 80, 24, 1},
    {"FormularKlein", Familie::Xterm, 40, 12, 2},
    {"EingabedialogInTmux", Familie::Tmux, 80, 24, 3},
};

class FensterKlein : public ::testing::TestWithParam<Fall> {};

TEST_P(FensterKlein, HinweisDannBildWieVorher) {
  if (!ProgrammDa()) GTEST_SKIP();
  const Fall& f = GetParam();
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Daten}});
  Programm p(o, f.familie);
  ASSERT_TRUE(p.WarteZeile(1, "1(2)")) << p.Bild();
  switch (f.offen) {
    case 1: p.Taste("F10"); ASSERT_TRUE(p.Warte("laden")) << p.Bild(); break;
    case 2: p.Taste("Enter"); ASSERT_TRUE(p.Warte("Abbruch")) << p.Bild(); break;
    case 3: p.Taste("F1"); ASSERT_TRUE(p.Warte("Schüler suchen")) << p.Bild(); break;
    default: p.Taste("Runter"); break;
  }
  ASSERT_TRUE(p.s->WarteAufRuhe());
  const std::string vorher = Abbild(p);

  p.s->Groesse(f.spalten, f.zeilen);
  ASSERT_TRUE(p.Warte(Hinweis)) << p.Bild();
  EXPECT_FALSE(p.Zeigt("Esc"));
  EXPECT_EQ(p.Zeigt("tmux set status off"), f.familie == Familie::Tmux);
  // Was jetzt getippt oder geklickt wird, sähe man nicht: es fällt weg.
  p.Taste("Hoch");
  p.Taste("Enter");
  p.Tippen("xy");
  p.s->Senden(Vt::MausDruck(5, 5));
  ASSERT_TRUE(p.s->WarteAufRuhe());
  EXPECT_TRUE(p.Zeigt(Hinweis));

  p.s->Groesse(80, 25);
  EXPECT_TRUE(p.s->WarteBis([&] { return Abbild(p) == vorher; })) << p.Bild();
  // Die Arbeit geht weiter, wo sie stand; der Knopf ist wieder oben.
  p.Taste("Esc");
  if (f.offen == 0) {
    p.Taste("Hoch");
    EXPECT_TRUE(p.s->WarteAufRuhe());
  }
  EXPECT_TRUE(p.WarteZeile(1, "1(2)")) << p.Bild();
  EXPECT_FALSE(p.Zeigt("Abbruch"));
  p.Taste("F10");
  EXPECT_TRUE(p.Warte("laden")) << p.Bild();
}

INSTANTIATE_TEST_SUITE_P(Faelle, FensterKlein, ::testing::ValuesIn(Faelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// Strg+C im zu kleinen Fenster endet wie sonst: Rettung, Exitcode 255,
// Terminal zurück; die Datendatei bleibt, wie sie war.
TEST(FensterKleinAbbruch, StrgCRettet) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Daten}});
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(2)")) << p.Bild();
  p.Taste("Strg+F10");
  ASSERT_TRUE(p.WarteZeile(2, "Abel"));
  p.s->Groesse(60, 20);
  ASSERT_TRUE(p.Warte(Hinweis)) << p.Bild();
  p.s->Senden("\x03");
  EXPECT_EQ(p.Ende(), 255);
  EXPECT_FALSE(p.s->Zweitschirm());
  EXPECT_EQ(o.Lesen("9798.TVO"), Daten);
  EXPECT_EQ(o.Lesen("9798.SAV"), Sortiert);
}

}  // namespace
