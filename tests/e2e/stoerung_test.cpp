// Störungen am echten Programm: SIGHUP und SIGTERM mit und ohne ungesicherte
// Änderungen; eine Datendatei voller Steuerbytes verändert das Terminal nicht.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <vterm.h>

#include "e2e/ablauf.h"

namespace {

using namespace Ablauf;

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }

const std::string Daten = Zeile({" 8a", "Zander", "Zoe", ""}) + "\r\n" + Zeile({" 7c", "Abel", "Anna", ""}) + "\r\n";
const std::string Sortiert = Zeile({" 7c", "Abel", "Anna", ""}) + "\r\n" + Zeile({" 8a", "Zander", "Zoe", ""}) + "\r\n";

struct Fall {
  int signal;
  bool geaendert;
};

class Signale : public ::testing::TestWithParam<Fall> {};

TEST_P(Signale, RettungsdateiNurBeiAenderungen) {
  if (!ProgrammDa()) GTEST_SKIP();
  const Fall f = GetParam();
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Daten}, {"9798.BAK", "alt\r\n"}});
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(2)")) << p.Bild();
  if (f.geaendert) {
    p.Taste("Strg+F10");
    ASSERT_TRUE(p.WarteZeile(2, "Abel"));
  }
  ASSERT_TRUE(p.s->WarteAufRuhe());
  p.s->Signal(f.signal);
  EXPECT_EQ(p.Ende(), 255);
  EXPECT_FALSE(p.s->Zweitschirm());
  EXPECT_EQ(o.Lesen("9798.TVO"), Daten);
  EXPECT_EQ(o.Lesen("9798.BAK"), "alt\r\n");
  if (f.geaendert) EXPECT_EQ(o.Lesen("9798.SAV"), Sortiert);
  else EXPECT_FALSE(o.Da("9798.SAV"));
}

INSTANTIATE_TEST_SUITE_P(Faelle, Signale,
                         ::testing::Values(Fall{SIGHUP, true}, Fall{SIGHUP, false}, Fall{SIGTERM, true},
                                           Fall{SIGTERM, false}),
                         [](const auto& fall) {
                           return std::string(fall.param.signal == SIGHUP ? "Sighup" : "Sigterm") +
                                  (fall.param.geaendert ? "Geaendert" : "Unveraendert");
                         });

// Ein zweites Terminal nur für Titel und Symbolname: die ganze Ausgabe des
// Programms hinein, danach darf keiner gesetzt sein.
struct TitelWaechter {
  int titel = 0;
  static int Eigenschaft(VTermProp prop, VTermValue*, void* user) {
    if (prop == VTERM_PROP_TITLE || prop == VTERM_PROP_ICONNAME) ++static_cast<TitelWaechter*>(user)->titel;
    return 1;
  }
};

TEST(Steuerbytes, DatenMitEscUndCsiZeigenGlyphen) {
  if (!ProgrammDa()) GTEST_SKIP();
  // ESC-Folgen für Titel, Zweitschirm aus, Farbe, Cursor, Rücksetzen; SO/SI,
  // CSI als C1-Byte 0x9B. (BEL, BS, LF und CR wirken bei der Textausgabe wie
  // beim BIOS: Piepen, Schritt zurück, Zeile tiefer; hier nicht.)
  const std::string boese = std::string("\x1B[H\t\x1B]0;PWNED\x1B\\\t\x1B[?1049l\x9B") + "2J\t\x0E\x0F\x01\t" +
                            "\x1B[31m\x1B[?25h\t\x1B" "c\t\r\n" + Zeile({" 7c", "Abel", "Anna", ""}) + "\r\n";
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", boese}});
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(2)")) << p.Bild();
  ASSERT_TRUE(p.s->WarteAufRuhe());

  // Zeile 2: jedes Steuerbyte als seine Glyphe an seiner Stelle.
  EXPECT_EQ(p.s->Zelle(2, 2), "←");
  EXPECT_EQ(p.s->Zelle(3, 2), "[");
  EXPECT_EQ(p.s->Zelle(4, 2), "H");
  EXPECT_EQ(p.s->Zelle(7, 2), "←");
  EXPECT_EQ(p.s->Zelle(8, 2), "]");
  EXPECT_EQ(p.s->Zelle(16, 2), "←");
  EXPECT_EQ(p.s->Zelle(17, 2), "\\");
  EXPECT_EQ(p.s->Zelle(29, 2), "←");
  EXPECT_EQ(p.s->Zelle(37, 2), "¢");  // 0x9B
  EXPECT_EQ(p.s->Zelle(51, 2), "♫");  // SO
  EXPECT_EQ(p.s->Zelle(52, 2), "☼");  // SI
  EXPECT_EQ(p.s->Zelle(53, 2), "☺");
  EXPECT_EQ(p.s->Zelle(54, 2), "←");
  EXPECT_EQ(p.s->Zelle(55, 2), "[");
  EXPECT_EQ(p.s->Zelle(71, 2), "←");
  EXPECT_EQ(p.s->Zelle(72, 2), "c");
  for (int x = 2; x <= 79; ++x) EXPECT_EQ(p.Farbe(x, 2), 0x5E) << x;
  // Die Zeile darunter steht ungestört.
  EXPECT_EQ(p.s->Zelle(7, 3), "A");
  EXPECT_EQ(p.Farbe(7, 3), 0x70);
  EXPECT_NE(p.Zeile(25).find("Suchen F1"), std::string::npos);

  // Terminalzustand: Zweitschirm, Cursor verborgen, Maus an, kein Titel.
  EXPECT_TRUE(p.s->Zweitschirm());
  EXPECT_FALSE(p.s->CursorSichtbar());
  EXPECT_EQ(p.s->MausModus(), 2);
  EXPECT_EQ(p.s->schirm.glocke, 0);
  const std::string& roh = p.s->Rohausgabe();
  EXPECT_EQ(roh.find("\x1B]"), std::string::npos);
  EXPECT_EQ(roh.find('\x07'), std::string::npos);
  EXPECT_EQ(roh.find('\x0E'), std::string::npos);
  EXPECT_EQ(roh.find('\x0F'), std::string::npos);
  EXPECT_EQ(roh.find("\x1B" "c"), std::string::npos);
  TitelWaechter w;
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 1);
  VTermScreen* schirm = vterm_obtain_screen(vt);
  VTermScreenCallbacks rueck{};
  rueck.settermprop = TitelWaechter::Eigenschaft;
  vterm_screen_set_callbacks(schirm, &rueck, &w);
  vterm_screen_reset(schirm, 1);
  vterm_input_write(vt, roh.data(), roh.size());
  EXPECT_EQ(w.titel, 0);
  vterm_free(vt);

  // Bedienbar wie immer.
  p.Taste("Runter");
  ASSERT_TRUE(p.WarteZeile(1, "2(2)"));
  EXPECT_EQ(p.Farbe(7, 3), 0x5E);
  EXPECT_EQ(p.Farbe(7, 2), 0x70);
}

}  // namespace
