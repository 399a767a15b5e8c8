// Der Terminaltreiber im Pseudoterminal: Differenzausgabe gegen libvterm,
// Start, Break, Signale, zu kleines Terminal, Rückgabe des Terminals.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <random>

#include "e2e/vt.h"
#include "platform/terminal/bildausgabe.h"
#include "platform/cp437.h"

namespace {

// Jede Zelle des Terminals muss Glyphe und Farbe des Bildes zeigen.
void Vergleichen(const Vt::Schirm& s, const uint8_t* bild, const char* wo) {
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      // The image has two bytes per cell, character then attribute, in rows of 80, while the
      // screen counts from 1. Cell 80,25 gives (24 * 80 + 79) * 2 = 3998, with its attribute in
      // 3999, the last byte.
      int i = ((y - 1) * 80 + (x - 1)) * 2;
      uint8_t c = bild[i];
      std::string g;
      // Codes 0 and 0xFF are expected as a plain blank, so random images may contain them.
      Cp437::GlypheAnhaengen(g, (c == 0 || c == 0xFF) ? uint8_t(' ') : c);
      uint8_t a = bild[i + 1];
      bool blank = g == " ";
      ASSERT_EQ(s.Zelle(x, y), g) << wo << " Zelle " << x << "," << y;
      // Blinken auf Blanks ist unsichtbar und wird nicht verlangt.
      ASSERT_EQ(s.PcAttribut(x, y) & (blank ? 0x7F : 0xFF), a & (blank ? 0x7F : 0xFF))
          << wo << " Zelle " << x << "," << y;
    }
}

TEST(Bildausgabe, ZufallsbilderKommenGenauAn) {
  for (bool farbe24 : {false, true}) {
    Vt::Schirm schirm(80, 25);
    // The state and the screen both live through all 60 rounds. Each round draws on top of what
    // the last one left, so a cell wrongly taken as unchanged shows up in the comparison.
    Bildausgabe::Zustand z;
    Bildausgabe::Zuruecksetzen(z, 80, 25);
    z.farbe24 = farbe24;
    // Fixed seeds make a failing round repeatable.
    std::mt19937 zufall(farbe24 ? 7 : 3);
    uint8_t bild[4000] = {};
    std::string aus;
    for (int runde = 0; runde < 60; ++runde) {
      // The kinds take turns: 0 fills everything at random, 1 scrolls, 2 scatters single bytes,
      // and 3 scatters bytes and then recolours a stretch of one row.
      int art = runde % 4;
      if (art == 0) {
        for (auto& b : bild) b = uint8_t(zufall());
      } else if (art == 1) {
        // Arbeitsbereich eine Zeile hoch oder runter, neue Zeile dazu.
        if (runde % 8 == 1) std::memmove(bild + 160, bild + 320, 22 * 160);
        else std::memmove(bild + 320, bild + 160, 22 * 160);
        // Fills the row the scroll left free. In round 1 rows 3 to 24 move up and row 24 is new;
        // in round 5 rows 2 to 23 move down and row 2 is new. Rows 1 and 25 stay put.
        for (int i = 0; i < 160; ++i) bild[(runde % 8 == 1 ? 23 : 1) * 160 + i] = uint8_t(zufall());
      } else {
        // A hit changes either the character or the attribute of a cell, so cells differing in
        // just one of the two occur as well.
        for (int k = 0; k < 40; ++k) bild[zufall() % 4000] = uint8_t(zufall());
      }
      if (art == 3) {
        // Ein Zeilenstück wechselt die Farbe, die Zeichen bleiben meist, wie
        // beim Balken: Löschen und Überschreiben gegen reines Schreiben.
        const int y = int(zufall() % 25), von = int(zufall() % 40), bis = zufall() % 2 ? 80 : von + 1 + int(zufall() % (80 - von));
        const uint8_t a = uint8_t(zufall() % 2 ? zufall() & 0x7F : zufall());
        for (int x = von; x < bis; ++x) {
          uint8_t* c = &bild[(y * 80 + x) * 2];
          // About half the cells keep their character; two thirds of the replacements are blanks,
          // which gives runs that could be erased instead of written.
          if (zufall() % 2 == 0) c[0] = zufall() % 3 ? ' ' : uint8_t('A' + zufall() % 26);
          c[1] = a;
        }
      }
      aus.clear();
      Bildausgabe::Zeichnen(z, bild, 1 + int(zufall() % 80), 1 + int(zufall() % 25), runde % 3 ? 6 : 0x20, 7, aus);
      // Image bytes such as 7 must never reach the terminal as control codes. The unsigned type
      // matters: as negative chars, UTF-8 bytes would fail the test against 0x20.
      for (unsigned char c : aus) ASSERT_TRUE(c >= 0x20 || c == 0x1B || c == '\r' || c == '\n') << int(c);
      schirm.Eingeben(aus);
      Vergleichen(schirm, bild, farbe24 ? "24 Bit" : "16 Farben");
    }
  }
}

TEST(Bildausgabe, EscBytesImBildSindGlyphen) {
  Vt::Schirm schirm(80, 25);
  Bildausgabe::Zustand z;
  Bildausgabe::Zuruecksetzen(z, 80, 25);
  uint8_t bild[4000];
  for (int i = 0; i < 2000; ++i) {
    // Column x of row 1 gets code x - 1, so column 28 holds 27 (Esc) and column 8 holds 7 (Bel).
    bild[2 * i] = uint8_t(i % 32);
    bild[2 * i + 1] = 0x1F;
  }
  std::string aus;
  Bildausgabe::Zeichnen(z, bild, 1, 1, 0x20, 0, aus);
  schirm.Eingeben(aus);
  EXPECT_EQ(schirm.Zelle(28, 1), "←");
  EXPECT_EQ(schirm.Zelle(8, 1), "•");
  EXPECT_EQ(schirm.PcAttribut(8, 1), 0x1F);
}

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would run on.
#define PROGRAMM_NOETIG() \
  if (!ProgrammDa()) GTEST_SKIP() << "Programm " TAVO_PROGRAMM " noch nicht gebaut"

// Ein frischer leerer Ordner je Sitzung; alle gehen am Ende des Testprogramms
// wieder weg.
std::string LeererOrdner() {
  static std::vector<std::string> angelegt;
  // Registered once, on the first call, and after the vector is constructed. Exit handlers and
  // static destructors run in reverse order, so the list still exists when the handler walks it.
  static const bool aufraeumen = std::atexit([] {
    for (const std::string& d : angelegt) {
      std::error_code f;
      // The error code overload keeps a failed removal from throwing out of the exit handler.
      std::filesystem::remove_all(d, f);
    }
  }) == 0;
  (void)aufraeumen;
  // mkdtemp replaces the X characters in place, so this has to be a writable array.
  char vorlage[] = "/tmp/tavo_e2e_XXXXXX";
  const char* d = mkdtemp(vorlage);
  // The fallback is returned without being recorded, so the cleanup does not delete /tmp itself.
  if (!d) return "/tmp";
  angelegt.push_back(d);
  return d;
}

TEST(Terminal, StartbildFarbenUndZweitschirm) {
  PROGRAMM_NOETIG();
  for (const char* farbe : {"", "truecolor"}) {
    Vt::Optionen o;
    o.verzeichnis = LeererOrdner();
    o.colorterm = farbe;
    Vt::Sitzung s(o);
    ASSERT_TRUE(s.WarteAufZeile(1, "Datei", 3000)) << s.Zeile(1);
    ASSERT_TRUE(s.WarteAufRuhe());
    EXPECT_TRUE(s.Zweitschirm());
    EXPECT_EQ(s.MausModus(), 2);  // Ziehen gemeldet (1002)
    // Attributes hold the background in the high digit and the foreground in the low one: 0x30 is
    // black on cyan, 0x70 black on light grey, 0x08 dark grey on black.
    EXPECT_EQ(s.PcAttribut(1, 1), 0x30) << farbe;
    EXPECT_EQ(s.PcAttribut(40, 3), 0x70) << farbe;
    EXPECT_EQ(s.Zelle(10, 11), "╔");
    EXPECT_EQ(s.PcAttribut(40, 12), 0x30) << farbe;  // Meldung: Laden misslungen
    EXPECT_EQ(s.PcAttribut(40, 16), 0x08) << farbe;  // ihr Schatten
    // Bracketed paste and the extended key reports leave no trace in the cells, so the raw output
    // is searched.
    EXPECT_NE(s.Rohausgabe().find("\x1B[?2004h"), std::string::npos);
    EXPECT_NE(s.Rohausgabe().find("\x1B[>4;2m"), std::string::npos);
  }
}

TEST(Terminal, StrgCEndetMit255UndZeigtCaretC) {
  PROGRAMM_NOETIG();
  Vt::Optionen o;
  o.verzeichnis = LeererOrdner();
  Vt::Sitzung s(o);
  ASSERT_TRUE(s.WarteAufZeile(1, "Datei", 3000));
  s.Senden("\x03");
  EXPECT_EQ(s.WarteAufEnde(3000), 255);
  EXPECT_FALSE(s.Zweitschirm());
  EXPECT_EQ(s.MausModus(), 0);
  EXPECT_TRUE(s.CursorSichtbar());
  EXPECT_TRUE(s.WarteAufText("^C", 100));
  // Left switched on, paste mode would put its markers into whatever is pasted at the shell
  // afterwards.
  EXPECT_NE(s.Rohausgabe().find("\x1B[?2004l"), std::string::npos);
}

TEST(Terminal, SigtermGibtDasTerminalZurueck) {
  PROGRAMM_NOETIG();
  Vt::Optionen o;
  o.verzeichnis = LeererOrdner();
  Vt::Sitzung s(o);
  ASSERT_TRUE(s.WarteAufZeile(1, "Datei", 3000));
  s.Signal(SIGTERM);
  EXPECT_EQ(s.WarteAufEnde(3000), 255);
  EXPECT_FALSE(s.Zweitschirm());
  EXPECT_EQ(s.MausModus(), 0);
}

// Das Terminal geht fort, ohne dass SIGHUP ankommt: das Programm endet
// trotzdem, statt leer weiterzulaufen.
TEST(Terminal, AufgelegtOhneSighupEndet) {
  PROGRAMM_NOETIG();
  Vt::Optionen o;
  o.verzeichnis = LeererOrdner();
  o.sighupGesperrt = true;
  Vt::Sitzung s(o);
  ASSERT_TRUE(s.WarteAufZeile(1, "Datei", 3000));
  s.Auflegen();
  EXPECT_EQ(s.WarteAufEnde(3000), 255);
}

// Zu schmal: erst der Hinweis; Esc beendet mit der Meldung der Bildschirmprüfung.
TEST(Terminal, ZuKleinesTerminal) {
  PROGRAMM_NOETIG();
  Vt::Optionen o;
  o.verzeichnis = LeererOrdner();
  o.spalten = 79;
  Vt::Sitzung s(o);
  ASSERT_TRUE(s.WarteAufText("Esc beendet", 3000)) << s.Zeile(12);
  s.Senden("\x1B");
  // Leaving by Esc is a regular end with code 0, unlike the 255 after Ctrl+C or SIGTERM.
  EXPECT_EQ(s.WarteAufEnde(3000), 0);
  EXPECT_TRUE(s.WarteAufText("Textmodus 80x25 und CGA/VGA erforderlich", 200)) << s.Zeile(1);
  EXPECT_FALSE(s.Zweitschirm());
}

TEST(Terminal, GroessenaenderungZeichntNeu) {
  PROGRAMM_NOETIG();
  Vt::Optionen o;
  o.verzeichnis = LeererOrdner();
  Vt::Sitzung s(o);
  ASSERT_TRUE(s.WarteAufZeile(1, "Datei", 3000));
  s.Groesse(60, 20);
  ASSERT_TRUE(s.WarteAufRuhe());
  EXPECT_TRUE(s.WarteAufText("Fenster auf 80x25", 1000)) << s.Zeile(10);  // zu klein: der Hinweis
  // Larger than the image on purpose: the key line must stay in row 25, not move to row 30, and
  // column 85 lies outside the 80 drawn columns.
  s.Groesse(90, 30);
  ASSERT_TRUE(s.WarteAufRuhe());
  EXPECT_NE(s.Zeile(1).find("Datei"), std::string::npos);
  EXPECT_NE(s.Zeile(25).find("Suchen F1"), std::string::npos);
  EXPECT_EQ(s.PcAttribut(40, 3), 0x70);
  EXPECT_EQ(s.PcAttribut(85, 3), 0x07);  // außerhalb des Bildes bleibt nichts stehen
}

// Eine Taste und ein Mausklick erreichen das Programm: die Meldung geht zu.
TEST(Terminal, TasteUndKlickErreichenDasProgramm) {
  PROGRAMM_NOETIG();
  for (bool maus : {false, true}) {
    Vt::Optionen o;
    o.verzeichnis = LeererOrdner();
    Vt::Sitzung s(o);
    ASSERT_TRUE(s.WarteAufZeile(12, "Laden der Daten", 3000));
    ASSERT_TRUE(s.WarteAufRuhe());
    if (maus) s.Senden(Vt::MausDruck(58, 14) + Vt::MausLos(58, 14));
    else s.Senden("\r");
    ASSERT_TRUE(s.WarteAufRuhe());
    EXPECT_EQ(s.Zeile(12).find("Laden der Daten"), std::string::npos) << (maus ? "Klick" : "Enter");
    // The same cell is 0x30 while the message is open, so 0x70 shows that the background was
    // restored and not just the text removed.
    EXPECT_EQ(s.PcAttribut(40, 12), 0x70);
  }
}

}  // namespace
