// Derselbe kurze Tastenablauf in den Eingabeformen der Terminalfamilien;
// ein schmales Terminal, das zur vollen Größe aufgezogen wird.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "e2e/ablauf.h"

namespace {

using namespace Ablauf;

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }

const std::string Zander = Zeile({" 8a", "Zander", "Zoe", "w", ""});
const std::string Mueller = Zeile({" 7c", "Müller", "Jörg", "m", ""});
const std::string Abel = Zeile({" 7c", "Abel", "Anna", "w", ""});

class Terminals : public ::testing::TestWithParam<Familie> {};

TEST_P(Terminals, KurzerTastenablauf) {
  if (!ProgrammDa()) GTEST_SKIP();
  const Familie f = GetParam();
  const bool sortierbar = f != Familie::Linux;  // Strg+F10 sieht dort wie F10 aus
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Zander + "\r\n" + Mueller + "\r\n" + Abel + "\r\n"}});
  Programm p(o, f);
  ASSERT_TRUE(p.WarteZeile(1, "1(3)")) << p.Bild();

  p.Taste("Runter");
  ASSERT_TRUE(p.WarteZeile(1, "2(3)"));
  p.Taste("BildAb");
  p.Taste("Hoch");
  ASSERT_TRUE(p.WarteZeile(1, "1(3)"));

  p.Taste("F1");
  ASSERT_TRUE(p.Warte("Nachname:")) << p.Bild();
  p.Tippen("mül");
  p.Taste("Enter");
  ASSERT_TRUE(p.Warte("Gefunden:   Müller, Jörg, 7c")) << p.Bild();
  p.Taste("Enter");
  ASSERT_TRUE(p.WarteZeile(1, "2(3)"));

  p.Taste("F2");
  ASSERT_TRUE(p.Warte("Vorname:"));
  p.Tippen("an");
  p.Taste("Enter");
  ASSERT_TRUE(p.Warte("Gefunden:   Abel, Anna, 7c"));
  p.Taste("Esc");  // Weitersuchen
  ASSERT_TRUE(p.Warte("(Weiterer) Name(n) nicht gefunden!")) << p.Bild();
  p.Taste("Esc");  // Abbruch
  ASSERT_TRUE(p.WarteWeg("nicht gefunden"));
  EXPECT_NE(p.Zeile(1).find("2(3)"), std::string::npos);

  // Feldeditor: Pos1, Entf, Einfügen, Ende, Rück; ohne Änderung geschlossen.
  p.Taste("Enter");
  ASSERT_TRUE(p.Warte("Information und Bearbeitung")) << p.Bild();
  p.Taste("Runter");
  p.Taste("Pos1");
  p.Taste("Entf");
  ASSERT_TRUE(p.WarteZeile(6, "Nachname   : üller ")) << p.Bild();
  p.Tippen("M");
  p.Taste("Ende");
  p.Tippen("x");
  ASSERT_TRUE(p.WarteZeile(6, "Nachname   : Müllerx")) << p.Bild();
  p.Taste("Rueck");
  ASSERT_TRUE(p.WarteZeile(6, "Nachname   : Müller ")) << p.Bild();
  p.Taste("Enter");
  ASSERT_TRUE(p.WarteWeg("Information und Bearbeitung"));

  p.Taste("Strg+Enter");
  ASSERT_TRUE(p.Warte("Eingabe von neuen Daten")) << p.Bild();
  p.Taste("Esc");
  ASSERT_TRUE(p.WarteWeg("Eingabe von neuen Daten")) << p.Bild();

  // Alt öffnet das erste Menü; rechts das zweite; Esc schließt.
  p.Alt();
  ASSERT_TRUE(p.WarteZeile(3, "Programmende")) << p.Bild();
  EXPECT_EQ(p.Farbe(3, 1), 0x5E);
  p.Taste("Rechts");
  ASSERT_TRUE(p.WarteZeile(3, "Nachname suchen")) << p.Bild();
  p.Taste("Esc");
  ASSERT_TRUE(p.WarteWeg("Nachname suchen"));
  p.aktMenu = 2;
  EXPECT_EQ(p.Farbe(12, 4), 0x70);  // unter dem Menü wiederhergestellt
  EXPECT_NE(p.Zeile(4).find("Abel"), std::string::npos);

  if (sortierbar) {
    p.Taste("Strg+F10");
    ASSERT_TRUE(p.WarteZeile(2, "Abel")) << p.Bild();
  }
  p.Menu(1, 1);
  ASSERT_TRUE(p.Warte(sortierbar ? "verlassen und die Daten speichern?" : "verlassen?")) << p.Bild();
  p.Taste("Enter");
  EXPECT_EQ(p.Ende(), 0);
  EXPECT_FALSE(p.s->Zweitschirm());
  EXPECT_TRUE(p.s->CursorSichtbar());
  if (f == Familie::Linux) {
    // Eigene Cursorgrößen der Konsole, am Ende ihre Voreinstellung.
    EXPECT_NE(p.s->Rohausgabe().find("\x1B[?2c"), std::string::npos);
    EXPECT_NE(p.s->Rohausgabe().rfind("\x1B[?0c"), std::string::npos);
    EXPECT_EQ(p.s->Rohausgabe().find("\x1B[4 q"), std::string::npos);
  }
  if (sortierbar) {
    EXPECT_EQ(o.Lesen("9798.TVO"), Abel + "\r\n" + Mueller + "\r\n" + Zander + "\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Familien, Terminals,
                         ::testing::Values(Familie::Xterm, Familie::XtermMok, Familie::Vte, Familie::Linux,
                                           Familie::Tmux, Familie::Screen, Familie::Kitty),
                         [](const auto& fall) {
                           std::string n = FamilienName(fall.param);
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// Die Antwort auf die Kitty-Abfrage kommt nach dem ersten Bild; danach
// schaltet das Programm die Stufen ein.
bool KittyEingeschaltet(Programm& p) {
  for (int i = 0; i < 100; ++i) {
    if (p.s->Rohausgabe().find("\x1B[>31u") != std::string::npos) return true;
    p.s->Pumpen(20);
  }
  return false;
}

// Kitty sagt, welches Shift gehalten ist: rechtes Shift mit Enter auf "Ja"
// speichert wie ohne Shift.
TEST(Terminals, KittyRechtesShiftBeimJaSpeichert) {
  if (!ProgrammDa()) GTEST_SKIP();
  const std::string daten = Zander + "\r\n" + Mueller + "\r\n";
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", daten}});
  Programm p(o, Familie::Kitty);
  ASSERT_TRUE(p.WarteZeile(1, "1(2)")) << p.Bild();
  ASSERT_TRUE(KittyEingeschaltet(p));
  p.Taste("Strg+F10");  // geändert
  ASSERT_TRUE(p.WarteZeile(2, "Müller"));
  p.Menu(1, 1);
  ASSERT_TRUE(p.Warte("verlassen und die Daten speichern?")) << p.Bild();
  p.s->Senden(Vt::KittyTaste(57447, 2, 1));  // RIGHT_SHIFT gedrückt
  p.s->Senden(Vt::KittyTaste(13, 2, 1));     // Shift+Enter
  EXPECT_EQ(p.Ende(), 0) << p.Bild();
  EXPECT_EQ(o.Lesen("9798.TVO"), Mueller + "\r\n" + Zander + "\r\n");
  EXPECT_TRUE(o.Da("9798.BAK"));
}

// Kitty: ein gehaltenes Alt öffnet das Menü erst beim Drücken und hält es,
// bis es losgelassen ist; linkes Shift beim "Ja" beendet ohne zu speichern.
TEST(Terminals, KittyAltUndShiftAlsEreignisse) {
  if (!ProgrammDa()) GTEST_SKIP();
  const std::string daten = Zander + "\r\n" + Mueller + "\r\n";
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", daten}});
  Programm p(o, Familie::Kitty);
  ASSERT_TRUE(p.WarteZeile(1, "1(2)")) << p.Bild();
  EXPECT_TRUE(KittyEingeschaltet(p));
  p.Taste("Strg+F10");  // geändert
  ASSERT_TRUE(p.WarteZeile(2, "Müller"));
  p.s->Senden(Vt::KittyTaste(Vt::KittyLinksAlt, 3, 1));
  ASSERT_TRUE(p.WarteZeile(3, "Programmende")) << p.Bild();
  p.Taste("Enter");  // Programmende, Alt noch gehalten
  ASSERT_TRUE(p.Warte("verlassen und die Daten speichern?")) << p.Bild();
  p.s->Senden(Vt::KittyTaste(Vt::KittyLinksAlt, 1, 3));
  p.s->Senden(Vt::KittyTaste(Vt::KittyLinksShift, 2, 1));
  p.s->WarteAufWarten();
  p.Taste("Enter");
  EXPECT_EQ(p.Ende(), 0) << p.Bild();
  EXPECT_EQ(o.Lesen("9798.TVO"), daten);
  EXPECT_FALSE(o.Da("9798.BAK"));
  // Kitty hält je Schirm einen Stapel: abgebaut wird noch auf dem Zweitschirm.
  const std::string& roh = p.s->Rohausgabe();
  ASSERT_NE(roh.rfind("\x1B[<u"), std::string::npos);
  EXPECT_LT(roh.rfind("\x1B[<u"), roh.rfind("\x1B[?1049l"));
}

// Kitty: Pfeil mit gehaltenem Alt fällt weg wie auf dem PC, hält aber die
// nächste Taste nicht auf.
TEST(Terminals, KittyAltAkkordHaeltNichtAuf) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Zander + "\r\n"}});
  Programm p(o, Familie::Kitty);
  ASSERT_TRUE(p.WarteZeile(1, "1(1)")) << p.Bild();
  p.s->Senden(Vt::KittyTaste(Vt::KittyLinksAlt, 3, 1));
  ASSERT_TRUE(p.WarteZeile(3, "Programmende")) << p.Bild();
  p.s->WarteAufWarten();
  EXPECT_EQ(p.Farbe(3, 3), 0x5E);
  p.s->Senden("\x1B[1;3B" + Vt::KittyTaste(Vt::KittyLinksAlt, 1, 3) + "\x1B[B");
  p.s->WarteAufRuhe();
  EXPECT_EQ(p.Farbe(3, 3), 0x30) << p.Bild();
  EXPECT_EQ(p.Farbe(3, 5), 0x5E);  // "speichern", die Trennlinie übersprungen
}

// Schmal geworden, dann wieder 80x25: das ganze Bild steht wieder da, Zelle
// für Zelle wie vorher.
TEST(Terminals, SchmalUndWiederVoll) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Zander + "\r\n" + Mueller + "\r\n"}});
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(2)")) << p.Bild();
  p.Taste("Runter");
  ASSERT_TRUE(p.WarteZeile(1, "2(2)"));
  ASSERT_TRUE(p.s->WarteAufRuhe());
  std::vector<std::string> zeichen;
  std::vector<uint8_t> farben;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      zeichen.push_back(p.s->Zelle(x, y));
      farben.push_back(p.Farbe(x, y));
    }
  p.s->Groesse(60, 20);
  ASSERT_TRUE(p.s->WarteAufRuhe());
  // Zu klein: nicht abgeschnitten, sondern der Hinweis, bis es wieder reicht.
  EXPECT_TRUE(p.Zeigt("Fenster auf 80x25")) << p.Bild();
  EXPECT_FALSE(p.Zeigt("Müller"));
  p.s->Groesse(80, 25);
  ASSERT_TRUE(p.s->WarteAufRuhe());
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      size_t i = size_t((y - 1) * 80 + x - 1);
      ASSERT_EQ(p.s->Zelle(x, y), zeichen[i]) << x << "," << y << "\n" << p.Bild();
      ASSERT_EQ(p.Farbe(x, y), farben[i]) << x << "," << y;
    }
  p.Taste("Hoch");  // läuft weiter
  ASSERT_TRUE(p.WarteZeile(1, "1(2)"));
}

}  // namespace

namespace {

// Drücken und Loslassen in einem Stück (ein schneller Klick, wie ihn ein
// Touchpad oder eine langsame Leitung bringt): Liste und Knopfleiste sehen ihn.
TEST(Terminals, SchnellerKlickInListeUndKnopfleiste) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Zander + "\r\n" + Mueller + "\r\n" + Abel + "\r\n"}});
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(3)")) << p.Bild();
  ASSERT_TRUE(p.s->WarteAufRuhe());
  p.s->Senden(Vt::MausDruck(20, 4) + Vt::MausLos(20, 4));
  ASSERT_TRUE(p.WarteZeile(1, "3(3)")) << p.Bild();
  ASSERT_TRUE(p.s->WarteAufRuhe());
  p.Ruhe(100);  // Eingabe, kein Warten: zwei Klicks so dicht hintereinander schafft keine Hand
  int x = 1;
  while (x <= 80 && p.s->Zelle(x, 25) != "S") ++x;
  ASSERT_LE(x, 80) << p.Zeile(25);
  p.s->Senden(Vt::MausDruck(x, 25) + Vt::MausLos(x, 25));
  EXPECT_TRUE(p.Warte("Nachname:")) << p.Bild();
}

// Im größeren Terminal trifft ein Klick unter oder neben dem Bild keinen
// Knopf der untersten Zeile und keine Zeile am rechten Rand.
TEST(Terminals, KlickNebenDemBildTrifftNichts) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Zander + "\r\n" + Mueller + "\r\n"}});
  Programm p(o, Familie::Xterm, 100, 35);
  ASSERT_TRUE(p.WarteZeile(1, "1(2)")) << p.Bild();
  int x = 1;
  while (x <= 80 && p.s->Zelle(x, 25) != "S") ++x;
  ASSERT_LE(x, 80) << p.Zeile(25);
  p.Klick(x, 30);
  p.Klick(95, 3);
  ASSERT_TRUE(p.s->WarteAufRuhe());
  EXPECT_FALSE(p.Zeigt("Nachname:")) << p.Bild();
  EXPECT_NE(p.Zeile(1).find("1(2)"), std::string::npos) << p.Bild();
  p.Klick(20, 3);  // im Bild wirkt er
  EXPECT_TRUE(p.WarteZeile(1, "2(2)")) << p.Bild();
}

}  // namespace

namespace {

// Linkes Shift, wo das Terminal Shift+Enter und Shift+Klick nicht schickt
// (VTE, xterm): Alt+Enter (ESC CR) und Alt-Klick auf "Ja" beenden ohne zu
// speichern. Die Cursorform geht nach terminfo (Se) zurück, nicht als
// "blinkender Block" (CSI 0 SP q).
TEST(Terminals, AltStehtFuerDasLinkeShift) {
  if (!ProgrammDa()) GTEST_SKIP();
  for (const bool klick : {false, true}) {
    SCOPED_TRACE(klick ? "Alt-Klick" : "Alt+Enter");
    const std::string daten = Zander + "\r\n" + Mueller + "\r\n";
    Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", daten}});
    Programm p(o, klick ? Familie::Xterm : Familie::Vte);
    ASSERT_TRUE(p.WarteZeile(1, "1(2)")) << p.Bild();
    p.Taste("Strg+F10");  // geändert
    ASSERT_TRUE(p.WarteZeile(2, "Müller"));
    p.Menu(1, 1);
    ASSERT_TRUE(p.Warte("verlassen und die Daten speichern?")) << p.Bild();
    if (klick) {
      int x = 80;
      while (x > 1 && p.s->Zelle(x, 14) != "J") --x;
      ASSERT_EQ(p.s->Zelle(x + 1, 14), "a") << p.Bild();
      p.s->Senden("\x1B[<8;" + std::to_string(x) + ";14M\x1B[<8;" + std::to_string(x) + ";14m");
    } else {
      p.s->Senden("\x1B\r");
    }
    EXPECT_EQ(p.Ende(), 0) << p.Bild();
    EXPECT_EQ(o.Lesen("9798.TVO"), daten);
    EXPECT_FALSE(o.Da("9798.BAK"));
    const std::string& roh = p.s->Rohausgabe();
    EXPECT_NE(roh.find("\x1B[2 q"), std::string::npos);
    EXPECT_EQ(roh.find("\x1B[0 q"), std::string::npos);
  }
}

// kitty meldet Alt allein, F10 öffnet das Menü trotzdem.
TEST(Terminals, KittyF10OeffnetDasMenue) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Zander + "\r\n"}});
  Programm p(o, Familie::Kitty);
  ASSERT_TRUE(p.WarteZeile(1, "1(1)")) << p.Bild();
  ASSERT_TRUE(KittyEingeschaltet(p));
  p.Taste("F10");
  EXPECT_TRUE(p.WarteZeile(3, "Programmende")) << p.Bild();
}

// Windows Terminal (WT_SESSION): jede Taste mit Drücken und Loslassen
// (win32-input-mode). Alt allein öffnet das Menü, solange es gehalten ist;
// das linke Shift (Scancode 42) beim "Ja" beendet ohne zu speichern; das
// Ende schaltet die Form wieder ab.
std::string W(int vk, int sc, int uc, int kd, int cs = 0) {
  return "\x1B[" + std::to_string(vk) + ";" + std::to_string(sc) + ";" + std::to_string(uc) + ";" +
         std::to_string(kd) + ";" + std::to_string(cs) + ";1_";
}

TEST(Terminals, WindowsTerminalGenaueTasten) {
  if (!ProgrammDa()) GTEST_SKIP();
  const std::string daten = Zander + "\r\n" + Mueller + "\r\n";
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", daten}});
  Vt::Optionen opt;
  opt.verzeichnis = o.pfad;
  opt.umgebung.push_back("WT_SESSION=0b7a1f0e-3c2d-4e5f-8a9b-0c1d2e3f4a5b");
  Vt::Sitzung s(opt);
  ASSERT_TRUE(s.WarteAufZeile(1, "1(2)", 3000));
  EXPECT_NE(s.Rohausgabe().find("\x1B[?9001h"), std::string::npos);
  s.Senden(W(17, 29, 0, 1, 8) + W(121, 68, 0, 1, 8) + W(121, 68, 0, 0, 8) + W(17, 29, 0, 0));  // Strg+F10
  ASSERT_TRUE(s.WarteAufZeile(2, "Müller", 3000));
  s.Senden(W(18, 56, 0, 1, 2));  // Alt gedrückt und gehalten
  ASSERT_TRUE(s.WarteAufZeile(3, "Programmende", 3000));
  s.Senden(W(13, 28, 13, 1, 2) + W(13, 28, 13, 0, 2) + W(18, 56, 0, 0));
  ASSERT_TRUE(s.WarteAufText("verlassen und die Daten speichern?", 3000));
  ASSERT_TRUE(s.WarteAufRuhe());
  // Rechtes Shift (54) zählt nicht: erst loslassen, dann das linke.
  s.Senden(W(16, 54, 0, 1, 16) + W(16, 54, 0, 0) + W(16, 42, 0, 1, 16));
  ASSERT_TRUE(s.WarteAufRuhe());
  s.Senden(W(13, 28, 13, 1, 16) + W(13, 28, 13, 0, 16));
  EXPECT_EQ(s.WarteAufEnde(3000), 0);
  EXPECT_EQ(o.Lesen("9798.TVO"), daten);
  EXPECT_FALSE(o.Da("9798.BAK"));
  const std::string& roh = s.Rohausgabe();
  EXPECT_GT(roh.rfind("\x1B[?9001l"), roh.rfind("\x1B[?9001h"));
}

// Ohne WT_SESSION, in tmux oder auf der Linux-Konsole nie.
TEST(Terminals, Win32EingabeNurImWindowsTerminal) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Zander + "\r\n"}});
  for (const Familie f : {Familie::Xterm, Familie::Tmux, Familie::Linux}) {
    Programm p(o, f);
    ASSERT_TRUE(p.WarteZeile(1, "1(1)")) << p.Bild();
    EXPECT_EQ(p.s->Rohausgabe().find("9001"), std::string::npos) << FamilienName(f);
  }
}

// Anhalten (SIGTSTP), Fortsetzen und SIGTERM: jedes Mal geht das Terminal so
// zurück, wie es war (Windows-Tastenform aus, Cursorform nach Se), und kommt
// nach dem Fortsetzen wieder.
TEST(Terminals, WindowsTerminalZurueckBeiSignalen) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Zander + "\r\n"}});
  Vt::Optionen opt;
  opt.verzeichnis = o.pfad;
  opt.umgebung.push_back("WT_SESSION=1");
  Vt::Sitzung s(opt);
  ASSERT_TRUE(s.WarteAufZeile(1, "1(1)", 3000));
  // Was seit ab gesendet wurde, nimmt die Tastenform und die Cursorform zurück.
  auto zurueck = [&s](size_t ab) {
    const std::string neu = s.Rohausgabe().substr(ab);
    return neu.find("\x1B[?9001l") != std::string::npos && neu.find("\x1B[2 q") != std::string::npos;
  };
  size_t ab = s.Rohausgabe().size();
  // In der verwaisten Prozessgruppe des Prüfstands hält SIGTSTP nicht an:
  // das Programm gibt das Terminal zurück und nimmt es gleich wieder.
  s.Signal(SIGTSTP);
  s.WarteAufWarten();
  EXPECT_TRUE(zurueck(ab));
  s.Signal(SIGCONT);
  ASSERT_TRUE(s.WarteAufRuhe());
  EXPECT_GT(s.Rohausgabe().rfind("\x1B[?9001h"), s.Rohausgabe().rfind("\x1B[?9001l"));
  ab = s.Rohausgabe().size();
  s.Signal(SIGTERM);
  EXPECT_EQ(s.WarteAufEnde(3000), 255);
  EXPECT_TRUE(zurueck(ab));
  EXPECT_GT(s.Rohausgabe().rfind("\x1B[?9001l"), s.Rohausgabe().rfind("\x1B[?9001h"));
  EXPECT_FALSE(s.Zweitschirm());
}

}  // namespace
