// Terminals verschiedener Art: zu kleines Fenster (Hinweis, Bitte um 80x25,
// Esc), vt100 und Linux-Konsole ohne fremde Folgen, NO_COLOR einfarbig,
// Latin-1-Locale; dazu Zufallsbilder der einfarbigen und schmalen Ausgabe
// gegen libvterm.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "e2e/ablauf.h"
#include "e2e/vt.h"
#include "platform/terminal/bildausgabe.h"
#include "platform/cp437.h"
#include "platform/terminal/einfarbig.h"

namespace {

using Ablauf::Ordner;
using Ablauf::Zeile;

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }
// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper
// function it would leave only the helper and the test would run on.
#define PROGRAMM_NOETIG() \
  if (!ProgrammDa()) GTEST_SKIP() << "Programm fehlt"

const std::string Daten =
    Zeile({" 7c", "Müller", "Jörg", "m", ""}) + "\r\n" + Zeile({" 8a", "Zander", "Zoe", "w", ""}) + "\r\n";

// Width comes before height here, while the window request in the terminal's own sequence names
// height first.
Vt::Optionen Mit(const Ordner& o, int spalten, int zeilen, const std::string& term = "xterm-256color") {
  Vt::Optionen opt;
  opt.verzeichnis = o.pfad;
  opt.spalten = spalten;
  opt.zeilen = zeilen;
  opt.term = term;
  return opt;
}

// For failure messages. The number of rows comes from the terminal, so the picture stays complete
// after a resize.
std::string Bild(const Vt::Sitzung& s) {
  std::string b;
  for (int y = 1; y <= s.schirm.zeilen; ++y) b += s.Zeile(y) + "\n";
  return b;
}

// 60 characters on one line. In a narrower window it is wrapped, so tests with such a window must
// look for pieces of it.
const char* const Hinweis = "Bitte das Fenster auf 80x25 Zeichen vergrößern - Esc beendet";

TEST(Terminalarten, ZuKleinDannVergroessertStartetNormal) {
  PROGRAMM_NOETIG();
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Daten}});
  Vt::Sitzung s(Mit(o, 80, 24));
  ASSERT_TRUE(s.WarteAufText(Hinweis, 3000)) << s.Zeile(11);
  EXPECT_TRUE(s.WarteAufText("(jetzt 80x24)", 100));
  EXPECT_FALSE(s.CursorSichtbar());
  // Rows come before columns in this sequence: 25, then 80.
  EXPECT_NE(s.Rohausgabe().find("\x1B[8;25;80t"), std::string::npos);  // die Bitte an xterm
  s.Groesse(80, 25);
  ASSERT_TRUE(s.WarteAufZeile(1, "Datei", 3000)) << s.Zeile(1);
  ASSERT_TRUE(s.WarteAufZeile(2, "Müller", 3000)) << Bild(s);
  EXPECT_TRUE(s.WarteAufZeile(25, "Suchen F1", 3000));
  EXPECT_TRUE(s.Zweitschirm());
  EXPECT_EQ(s.PcAttribut(1, 1), 0x30);
  EXPECT_EQ(s.PcAttribut(40, 10), 0x70);
  EXPECT_FALSE(s.WarteAufText("Bitte das Fenster", 0));
}

TEST(Terminalarten, EscImZuKleinenFensterEndetMitMeldungUndNull) {
  PROGRAMM_NOETIG();
  // Each pass violates one dimension only: 80x24 lacks a row, 79x25 lacks a column. A check that
  // looked at just one of them would fail here.
  for (int spalten : {80, 79}) {
    Ordner o;
    Vt::Sitzung s(Mit(o, spalten, spalten == 80 ? 24 : 25));
    ASSERT_TRUE(s.WarteAufText("Esc beendet", 3000)) << spalten;
    s.Senden("\x1B");
    // The end comes first, then the look at the screen: the message has to be on the main screen
    // once the alternate screen is gone. Leaving with Esc gives 0, whereas Ctrl+C further down
    // gives 255.
    EXPECT_EQ(s.WarteAufEnde(3000), 0);
    EXPECT_TRUE(s.WarteAufText("Textmodus 80x25 und CGA/VGA erforderlich", 200)) << s.Zeile(1);
    EXPECT_FALSE(s.Zweitschirm());
    EXPECT_TRUE(s.CursorSichtbar());
    EXPECT_FALSE(s.WarteAufText("Bitte das Fenster", 0));  // der Hinweis war auf dem Zweitschirm
  }
}

// In tmux (80x24 mit Statusleiste): keine Bitte an das Fenster, der Hinweis
// sagt, wie die Zeile frei wird.
TEST(Terminalarten, TmuxHinweisOhneBitte) {
  PROGRAMM_NOETIG();
  Ordner o;
  Vt::Optionen opt = Mit(o, 80, 24, "tmux-256color");
  opt.umgebung = {"TMUX=/tmp/tmux-0/default,1,0"};
  Vt::Sitzung s(opt);
  ASSERT_TRUE(s.WarteAufText("tmux set status off", 3000)) << Bild(s);
  // Only the beginning of the request is searched, so a request for any size would be noticed.
  EXPECT_EQ(s.Rohausgabe().find("\x1B[8;"), std::string::npos);
  s.Groesse(80, 25);
  ASSERT_TRUE(s.WarteAufZeile(1, "Datei", 3000)) << Bild(s);
}

// Ein Terminal, das der Bitte folgt, zeigt gleich das Programm.
TEST(Terminalarten, TerminalFolgtDerBitte) {
  PROGRAMM_NOETIG();
  Ordner o;
  Vt::Optionen opt = Mit(o, 80, 24);
  // The test never calls Groesse here; the terminal itself goes from 24 to 25 rows because the
  // program asked for it.
  opt.groesseBefolgen = true;
  Vt::Sitzung s(opt);
  ASSERT_TRUE(s.WarteAufZeile(1, "Datei", 3000)) << s.Zeile(1);
  EXPECT_EQ(s.schirm.zeilen, 25);
  EXPECT_TRUE(s.WarteAufZeile(25, "Suchen F1", 3000));
}

// Ein schmales Fenster bekommt den Hinweis umbrochen; wird es größer als
// 80x25, steht das Bild oben links.
TEST(Terminalarten, SchmalesFensterUmbrochenDannGross) {
  PROGRAMM_NOETIG();
  Ordner o;
  Vt::Sitzung s(Mit(o, 40, 10));
  // At 40 columns the first 35 characters, up to "Zeichen", fit on one line; with "vergrößern" it
  // would be 46. The text is therefore checked in two pieces, split at that point.
  ASSERT_TRUE(s.WarteAufText("vergrößern - Esc beendet", 3000));
  EXPECT_TRUE(s.WarteAufText("Bitte das Fenster auf 80x25 Zeichen", 100));
  s.Groesse(60, 20);
  ASSERT_TRUE(s.WarteAufText("(jetzt 60x20)", 3000));
  s.Groesse(100, 30);
  ASSERT_TRUE(s.WarteAufZeile(1, "Datei", 3000));
  EXPECT_TRUE(s.WarteAufZeile(25, "Suchen F1", 3000));
  // Column 90 lies right of the 80 columns of the picture. It must keep the terminal's plain 0x07
  // and not take on the 0x70 of the list area.
  EXPECT_EQ(s.PcAttribut(90, 5), 0x07);
}

// vt100 und die Linux-Konsole bekommen, was ihr terminfo-Eintrag anbietet:
// keine Kitty-Abfrage, kein modifyOtherKeys, kein Zweitschirm ohne smcup.
// Schickt r eine SGR-Folge mit einer Farbe (30-37, 40-47, 90-97, 38, 48)?
bool SgrMitFarbe(const std::string& r) {
  // Written as i + 1 < size() because size() - 1 would wrap around to a huge number for an empty
  // string.
  for (size_t i = 0; i + 1 < r.size(); ++i) {
    if (r[i] != '\x1B' || r[i + 1] != '[') continue;
    size_t k = i + 2;
    while (k < r.size() && (r[k] < 0x40 || r[k] > 0x7E)) ++k;
    // A CSI sequence ends at its first byte from 0x40 to 0x7E. One cut off at the end of the
    // output has no such byte and is skipped, as is one that does not end in "m".
    if (k >= r.size() || r[k] != 'm') continue;
    int n = 0;
    // The loop includes k, so the closing "m" completes the last number just as ";" does. In
    // "\x1B[1;31m" the ";" checks 1 and the "m" checks 31, which gives true; stopping before k
    // would miss the 31.
    for (size_t j = i + 2; j <= k; ++j) {
      if (r[j] >= '0' && r[j] <= '9') {
        n = n * 10 + (r[j] - '0');
        continue;
      }
      // The numbers between the colour groups count too, such as 39 for the default foreground. A
      // result of false therefore also rules those out.
      if ((n >= 30 && n <= 48) || (n >= 90 && n <= 97)) return true;
      n = 0;
    }
  }
  return false;
}

TEST(Terminalarten, Vt100UndLinuxOhneFremdeFolgen) {
  PROGRAMM_NOETIG();
  for (const char* term : {"vt100", "linux"}) {
    SCOPED_TRACE(term);
    Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Daten}});
    Vt::Sitzung s(Mit(o, 80, 25, term));
    ASSERT_TRUE(s.WarteAufZeile(2, "Müller", 3000)) << Bild(s);
    s.Senden("\x1B[B");  // Runter: das Programm liest Tasten
    ASSERT_TRUE(s.WarteAufZeile(1, "2(2)", 3000)) << s.Zeile(1);
    s.Senden("\x03");
    // Waiting for the end makes the searches below cover the whole run, including what the program
    // sends while leaving.
    EXPECT_EQ(s.WarteAufEnde(3000), 255);
    const std::string& r = s.Rohausgabe();
    EXPECT_EQ(r.find("\x1B[>4"), std::string::npos);
    EXPECT_EQ(r.find("\x1B[?u"), std::string::npos);
    EXPECT_EQ(r.find("\x1B[>31u"), std::string::npos);
    EXPECT_EQ(r.find("\x1B[?1049h"), std::string::npos);
    EXPECT_EQ(r.find("\x1B[?2004h"), std::string::npos);
    EXPECT_EQ(r.find("\x1B[?1002h"), std::string::npos);
    EXPECT_EQ(r.find("\x1B[8;"), std::string::npos);
    EXPECT_EQ(r.find(" q"), std::string::npos);  // keine Cursorform von xterm
    if (std::string(term) == "vt100") {
      // The search hits drawn text as well as sequences, so neither the test data nor the visible
      // screen may contain a capital X.
      EXPECT_EQ(r.find("X"), std::string::npos);  // kein ECH
      EXPECT_FALSE(SgrMitFarbe(r));  // keine Farben
      EXPECT_EQ(r.find("?25"), std::string::npos);  // vt100 kann den Cursor nicht verbergen
    } else {
      EXPECT_NE(r.find("\x1B[?0c"), std::string::npos);  // Cursorgröße der Konsole zurück
    }
  }
}

// TERM=dumb kann den Cursor nicht setzen: kein Bild, die Meldung, Code 0.
TEST(Terminalarten, DumbBekommtDieMeldung) {
  PROGRAMM_NOETIG();
  Ordner o;
  Vt::Sitzung s(Mit(o, 80, 25, "dumb"));
  EXPECT_EQ(s.WarteAufEnde(3000), 0);
  EXPECT_TRUE(s.WarteAufText("Textmodus 80x25 und CGA/VGA erforderlich", 200)) << s.Zeile(1);
  EXPECT_EQ(s.Rohausgabe().find("\x1B["), std::string::npos);
}

// NO_COLOR: Auswahlbalken, Menümarkierung und Knöpfe invers, Fläche und
// Leisten gewöhnlich; keine Farbe.
TEST(Terminalarten, NoColorEinfarbig) {
  PROGRAMM_NOETIG();
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Daten}});
  Vt::Optionen opt = Mit(o, 80, 25);
  opt.umgebung = {"NO_COLOR=1"};
  // The terminal offers true colour at the same time, so the test shows that NO_COLOR wins over
  // it.
  opt.colorterm = "truecolor";
  Vt::Sitzung s(opt);
  ASSERT_TRUE(s.WarteAufZeile(2, "Müller", 3000)) << Bild(s);
  ASSERT_TRUE(s.WarteAufZeile(25, "Suchen F1", 3000));
  ASSERT_TRUE(s.WarteAufRuhe());
  EXPECT_TRUE(s.Invers(10, 2));    // Balken auf dem ersten Schüler
  EXPECT_TRUE(s.Fett(10, 2));
  EXPECT_FALSE(s.Invers(10, 3));   // Liste
  EXPECT_FALSE(s.Invers(40, 10));  // leere Fläche
  EXPECT_FALSE(s.Invers(1, 1));    // Menüleiste
  const std::string z25 = s.Zeile(25);
  const size_t knopf = z25.find("Suchen F1");
  ASSERT_NE(knopf, std::string::npos);
  // find returns a zero-based byte offset, columns start at 1: + 1 would be the "S", + 2 is the
  // "u" inside the button. This holds only while plain ASCII stands before the button, since a
  // UTF-8 glyph takes several bytes but one column.
  EXPECT_TRUE(s.Invers(int(knopf) + 2, 25));  // Knopf
  EXPECT_FALSE(s.Invers(1, 25));              // Leiste daneben
  // 0x07 is expected even in the inverse bar of row 2, so this loop checks colours only; inversion
  // is tested separately above.
  for (int y : {1, 2, 3, 10, 25})
    for (int x = 1; x <= 80; ++x) ASSERT_EQ(s.PcAttribut(x, y), 0x07) << x << "," << y;
  EXPECT_EQ(s.Rohausgabe().find("38;2"), std::string::npos);
  // Alt öffnet das Menü: der Titel invers.
  s.Senden("\x1B" "d");
  // Alt with a letter arrives as ESC directly followed by that letter, sent in one piece so that
  // it is not taken for a lone Esc.
  ASSERT_TRUE(s.WarteAufZeile(3, "Programmende", 3000)) << s.Zeile(3);
  EXPECT_TRUE(s.Invers(4, 1));
}

// Eine Latin-1-Locale aus den Quellen der Maschine (localedef), wenn das geht.
struct Latin1Locale {
  std::string ordner;
  // Becomes true only if localedef ran and exited with 0; otherwise the test is skipped.
  bool da = false;
  Latin1Locale() {
    char muster[] = "/tmp/tavo_locale_XXXXXX";
    // If no directory could be made, ordner stays empty and the destructor deletes nothing.
    if (!mkdtemp(muster)) return;
    ordner = muster;
    // The directory is named like the locale: LOCPATH points to its parent, and LC_ALL names this
    // entry.
    const std::string ziel = ordner + "/de_DE.ISO-8859-1";
    pid_t p = fork();
    if (p == 0) {
      const char* argv[] = {"localedef", "-i", "de_DE", "-f", "ISO-8859-1", ziel.c_str(), nullptr};
      execvp("localedef", const_cast<char* const*>(argv));
      // Reached only if execvp failed. _exit keeps the child from running the exit handlers and
      // flushing the buffers inherited from the test process; 127 leaves da false.
      _exit(127);
    }
    int st = 0;
    // The check p > 0 comes first because waitpid with the -1 of a failed fork would wait for any
    // child at all.
    if (p > 0 && waitpid(p, &st, 0) == p) da = WIFEXITED(st) && WEXITSTATUS(st) == 0;
  }
  ~Latin1Locale() {
    // With the error code, remove_all reports file system errors there and does not throw them out
    // of the destructor.
    std::error_code f;
    if (!ordner.empty()) std::filesystem::remove_all(ordner, f);
  }
};

TEST(Terminalarten, Latin1LocaleZeigtUndNimmtUmlaute) {
  PROGRAMM_NOETIG();
  // Declared before the session, hence destroyed after it: the locale files stay in place as long
  // as the session exists.
  Latin1Locale l;
  if (!l.da) GTEST_SKIP() << "keine Latin-1-Locale (localedef, de_DE)";
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Daten}});
  Vt::Optionen opt = Mit(o, 80, 25);
  opt.umgebung = {"LOCPATH=" + l.ordner, "LC_ALL=de_DE.ISO-8859-1"};
  opt.latin1 = true;
  Vt::Sitzung s(opt);
  ASSERT_TRUE(s.WarteAufZeile(2, "Müller", 3000)) << Bild(s);
  ASSERT_TRUE(s.WarteAufZeile(25, "Suchen F1", 3000));
  const std::string& r = s.Rohausgabe();
  EXPECT_NE(r.find("M\xFCller"), std::string::npos);
  EXPECT_EQ(r.find("\xC3\xBC"), std::string::npos);  // kein UTF-8-ü
  // Latin-1 has no line-drawing characters or triangles. Each is replaced by exactly one ASCII
  // character, so the columns keep their places.
  EXPECT_NE(s.Zeile(25).find("Infos <-+"), std::string::npos) << s.Zeile(25);  // <─┘
  EXPECT_NE(s.Zeile(25).find("Bild ^    Bild v"), std::string::npos) << s.Zeile(25);  // ▲ ▼
  // Getipptes ü als Latin-1-Byte.
  s.Senden("\x1BOP");  // F1
  ASSERT_TRUE(s.WarteAufText("Nachname:", 3000));
  ASSERT_TRUE(s.WarteAufRuhe());
  s.Senden("m\xFCl");
  ASSERT_TRUE(s.WarteAufText("Nachname:   mül", 3000)) << Bild(s);
  s.Senden("\r");
  // A hit proves that the single byte 0xFC was understood as "ü"; the lower-case "mül" finds
  // "Müller".
  EXPECT_TRUE(s.WarteAufText("Gefunden:   Müller, Jörg, 7c", 3000));
}

// Zufallsbilder in den schmaleren Ausgabearten: libvterm zeigt danach jede
// Zelle mit ihrem Zeichen und ihren Merkmalen.
struct Art {
  const char* name;
  // The table in the test fills these by position. Swapped flags would still compile, so a new one
  // needs its place in every row there.
  bool einfarbig, farben16, ech, rollen, bce, latin1;
};

// Ein Stück einer Zeile bekommt die Farbe a; Wörter bleiben oder kommen neu,
// dazwischen Lücken aus Blanks, bis zum Zeilenende oder davor.
void ZeileUmfaerben(std::mt19937& zufall, uint8_t* bild, uint8_t a) {
  // Bounds stay inside the picture: for von = 40 the remainder is 0 to 40, so bis lies between 40
  // and 80.
  const int y = 1 + int(zufall() % 25), von = 1 + int(zufall() % 40);
  const int bis = zufall() % 2 ? 80 : von + int(zufall() % (81 - von));
  for (int x = von; x <= bis; ++x) {
    // Each cell is two bytes, character then attribute. Column 3 of row 2 is at ((2 - 1) * 80 + 3
    // - 1) * 2 = 164.
    uint8_t* z = &bild[((y - 1) * 80 + x - 1) * 2];
    if (zufall() % 3 == 0) z[0] = zufall() % 2 ? ' ' : uint8_t('a' + zufall() % 26);
    z[1] = a;
  }
}

// Changes the picture in place, so every round builds on the one before. The values 2 and 3 of art
// both lead to the single characters.
void Mischen(std::mt19937& zufall, uint8_t* bild) {
  // The draws below use % 10, which must match the number of entries here.
  static const uint8_t farben[] = {0x70, 0x30, 0x5E, 0x08, 0x07, 0x1F, 0x0E, 0x01, 0x8F, 0x00};
  const int art = int(zufall() % 5);
  if (art == 0) {  // Rechteck einer Farbe, mit Blanks
    int x = 1 + int(zufall() % 80), y = 1 + int(zufall() % 25), b = 1 + int(zufall() % 40), h = 1 + int(zufall() % 8);
    uint8_t a = farben[zufall() % 10];
    for (int yy = y; yy < y + h && yy <= 25; ++yy)
      for (int xx = x; xx < x + b && xx <= 80; ++xx) {
        bild[((yy - 1) * 80 + xx - 1) * 2] = ' ';
        bild[((yy - 1) * 80 + xx - 1) * 2 + 1] = a;
      }
  } else if (art == 1) {  // Zeilen rollen
    int oben = 2 + int(zufall() % 10), unten = oben + 3 + int(zufall() % 10);
    if (unten > 24) unten = 24;
    // Rows oben + 1 to unten move up by one; row unten keeps its content and then appears twice.
    // With oben = 2 and unten = 5, 480 bytes go from offset 320 to 160. The ranges overlap, hence
    // memmove.
    std::memmove(&bild[(oben - 1) * 160], &bild[oben * 160], size_t(unten - oben) * 160);
  } else if (art == 4) {  // Zeilenstück mit Wörtern und Lücken umfärben wie ein Balken
    ZeileUmfaerben(zufall, bild, farben[zufall() % 10]);
  } else {  // einzelne Zeichen
    for (int k = 0; k < 30; ++k) {
      int i = int(zufall() % 2000);
      // Any byte may come up, including 0 and 0xFF, which the comparison expects as blanks.
      bild[2 * i] = uint8_t(zufall() % 256);
      bild[2 * i + 1] = farben[zufall() % 10];
    }
  }
}

TEST(Terminalarten, ZufallsbilderInSchmalerenArten) {
  const Art arten[] = {
      {"einfarbig", true, true, true, true, true, false},
      {"acht Farben", false, false, true, true, true, false},
      {"vt100", true, true, false, true, false, false},
      {"Latin-1", false, true, true, true, true, true},
  };
  for (const Art& a : arten) {
    SCOPED_TRACE(a.name);
    Vt::Schirm schirm(80, 25);
    Bildausgabe::Zustand z;
    Bildausgabe::Zuruecksetzen(z, 80, 25);
    // Set after Zuruecksetzen, so that nothing it writes can undo them.
    z.einfarbig = a.einfarbig;
    z.farben16 = a.farben16;
    z.ech = a.ech;
    z.rollen = a.rollen;
    z.bce = a.bce;
    z.zeichensatz = a.latin1 ? Zeichensatz::Art::Latin1 : Zeichensatz::Art::Utf8;
    // The fixed seed gives every kind of output the same pictures and makes a reported round
    // repeatable. mt19937 with % yields the same numbers on every platform, which the standard
    // distributions do not promise.
    std::mt19937 zufall(11);
    uint8_t bild[4000];
    for (int i = 0; i < 2000; ++i) bild[2 * i] = ' ', bild[2 * i + 1] = 0x70;
    for (int runde = 0; runde < 150; ++runde) {
      Mischen(zufall, bild);
      std::string aus = "";
      // Only the first round clears the terminal. After that z and schirm live on together, so an
      // error in one round can show up in a later one.
      if (runde == 0) aus = "\x1B[0m\x1B[2J";
      Bildausgabe::Zeichnen(z, bild, 1, 1, 0x20, 7, aus);
      // The test terminal is fed UTF-8 here, so Latin-1 bytes are converted first: 0xFC becomes
      // 0xC3 0xBC. Control sequences are ASCII and pass unchanged.
      if (a.latin1) {
        std::string u;
        for (char c : aus) {
          uint8_t b = uint8_t(c);
          if (b < 0x80) u += c;
          else u += char(0xC0 | (b >> 6)), u += char(0x80 | (b & 0x3F));
        }
        aus = u;
      }
      schirm.Eingeben(aus);
      for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) {
          const int i = ((y - 1) * 80 + (x - 1)) * 2;
          const uint8_t c = (bild[i] == 0 || bild[i] == 0xFF) ? uint8_t(' ') : bild[i], at = bild[i + 1];
          std::string g;
          if (a.latin1) {
            // Das Latin-1-Byte, wie das Terminal es zeigt: sein eigenes Zeichen.
            std::string l;
            // The expected character comes from the program's own table. What is checked is that
            // it arrives in the right cell, not whether the table is right.
            Zeichensatz::Anhaengen(Zeichensatz::Art::Latin1, l, c);
            const uint8_t b = uint8_t(l[0]);
            if (b < 0x80) g = l;
            else g = {char(0xC0 | (b >> 6)), char(0x80 | (b & 0x3F))};
          } else {
            Cp437::GlypheAnhaengen(g, c);
          }
          VTermScreenCell zelle;
          // libvterm counts from 0 and takes the row first; Zelle counts from 1 and takes the
          // column first.
          vterm_screen_get_cell(schirm.screen, VTermPos{y - 1, x - 1}, &zelle);
          ASSERT_EQ(schirm.Zelle(x, y), g) << "Runde " << runde << " Zelle " << x << "," << y;
          const bool blank = c == ' ';
          if (a.einfarbig) {
            // Auf Blanks sind Helligkeit und Blinken unsichtbar.
            const auto m = Einfarbig::Abbilden(at);
            // Inversion and underlining can be seen on a blank too, so they are compared for every
            // cell, unlike bold.
            ASSERT_EQ(bool(zelle.attrs.reverse), m.invers) << "Runde " << runde << " Zelle " << x << "," << y;
            ASSERT_EQ(zelle.attrs.underline != 0, m.unterstrichen) << "Runde " << runde << " Zelle " << x << "," << y;
            if (!blank) {
              ASSERT_EQ(bool(zelle.attrs.bold), m.hell) << "Runde " << runde << " Zelle " << x << "," << y;
            }
          } else if (!a.farben16) {
            // Helligkeit als Fettschrift, Farben 0-7.
            ASSERT_EQ(schirm.PcAttribut(x, y) & 0x77, at & 0x77) << "Runde " << runde << " Zelle " << x << "," << y;
            if (!blank) {
              ASSERT_EQ(bool(zelle.attrs.bold), (at & 8) != 0) << "Runde " << runde << " Zelle " << x << "," << y;
            }
          } else if (!blank || !(at & 0x80)) {
            // Blinking is never compared, and blanks with the blink bit are left out entirely: a
            // letter with 0x8F is checked as 0x0F, a blank with 0x8F not at all.
            ASSERT_EQ(schirm.PcAttribut(x, y) & 0x7F, at & 0x7F) << "Runde " << runde << " Zelle " << x << "," << y;
          }
        }
    }
  }
}

}  // namespace
