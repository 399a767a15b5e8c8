// Bildausgabe für Terminals mit weniger Fähigkeiten: einfarbig, acht Farben,
// ohne ECH, ohne Cursorform, im Latin-1-Zeichensatz.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/terminal/bildausgabe.h"

namespace {

// Ein Bild wie das des Programms: Menüleiste, Liste mit Balken, Knopfleiste.
struct Bild {
  // 25 rows of 80 cells, two bytes per cell: the character, then its attribute. The array has no
  // initialiser; the constructor's first loop fills all 2000 cells.
  uint8_t b[4000];
  Bild() {
    // Must run before the other Setzen calls, since it writes every cell and would wipe out title,
    // bar and frame.
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x) Setzen(x, y, ' ', y == 1 || y == 25 ? 0x30 : 0x70);
    const char* titel = "Datei";
    for (int i = 0; titel[i]; ++i) Setzen(3 + i, 1, uint8_t(titel[i]), 0x30);
    for (int x = 2; x <= 79; ++x) Setzen(x, 3, ' ', 0x5E);  // Auswahlbalken
    Setzen(3, 3, 0x84, 0x5E);                                // ä
    Setzen(1, 24, 0xC9, 0x70);                               // ╔
    Setzen(2, 24, 0xCD, 0x70);                               // ═
  }
  void Setzen(int x, int y, uint8_t c, uint8_t a) {
    // x and y count from 1. Setzen(3, 3, ...) gives ((3 - 1) * 80 + 2) * 2 = 324 for the character
    // and 325 for the attribute.
    b[((y - 1) * 80 + (x - 1)) * 2] = c;
    b[((y - 1) * 80 + (x - 1)) * 2 + 1] = a;
  }
};

std::string Zeichnen(Bildausgabe::Zustand& z, const Bild& bild, uint8_t cursorStart = 0x20) {
  std::string s;
  Bildausgabe::Zeichnen(z, bild.b, 1, 1, cursorStart, 7, s);
  return s;
}

Bildausgabe::Zustand Frisch() {
  Bildausgabe::Zustand z;
  Bildausgabe::Zuruecksetzen(z, 80, 25);
  return z;
}

TEST(BildausgabeArten, EinfarbigeFolgen) {
  auto z = Frisch();
  z.einfarbig = true;
  const struct {
    int von, nach;
    // von = -1 stands for "no previous colour", so a full sequence is expected even for plain
    // 0x70. From 0x70 to 0x30 nothing is sent: both look the same in monochrome.
    const char* folge;
  } faelle[] = {
      {-1, 0x5E, "\x1B[0;1;7m"}, {-1, 0x70, "\x1B[0m"},   {0x70, 0x30, ""},          {0x30, 0x5E, "\x1B[0;1;7m"},
      {0x5E, 0x70, "\x1B[0m"},   {-1, 0x08, "\x1B[0;7m"}, {0x70, 0x01, "\x1B[0;4m"}, {0x70, 0xF0, "\x1B[0;5m"},
  };
  for (const auto& f : faelle) {
    std::string s;
    Bildausgabe::Farbe(z, f.von, f.nach, s);
    EXPECT_EQ(s, f.folge) << f.von << " -> " << f.nach;
  }
}

// Inverse Blanks lassen sich nicht löschen (ECH färbt nur den Hintergrund):
// der Balken wird geschrieben, die Fläche darf gelöscht werden.
TEST(BildausgabeArten, EinfarbigLoeschtKeineInversenLaeufe) {
  auto z = Frisch();
  z.einfarbig = true;
  const std::string s = Zeichnen(z, Bild());
  const size_t balken = s.find("\x1B[0;1;7m");
  ASSERT_NE(balken, std::string::npos);
  // The run reaches from the bar's colour to the next reset. If none follows, npos - balken is so
  // large that substr takes the rest of the string.
  const size_t danach = s.find("\x1B[0m", balken);
  const std::string lauf = s.substr(balken, danach - balken);
  EXPECT_EQ(lauf.find('X'), std::string::npos) << lauf;
  EXPECT_EQ(lauf.find("\x1B[K"), std::string::npos) << lauf;
  // The bar covers columns 2 to 79 with ä in column 3, which leaves 76 blanks in a row from column
  // 4. 70 of them are enough proof that they were written out.
  EXPECT_NE(lauf.find(std::string(70, ' ')), std::string::npos);
  EXPECT_TRUE(s.find("X") != std::string::npos || s.find("\x1B[K") != std::string::npos);  // die Fläche schon
  EXPECT_EQ(s.find("[3"), std::string::npos);  // keine Farbe
  EXPECT_EQ(s.find("[4"), std::string::npos);
}

TEST(BildausgabeArten, OhneEchKeinLoeschen) {
  auto z = Frisch();
  z.ech = false;
  // The picture holds no capital X, so an X in the output could only be the final byte of ECH.
  EXPECT_EQ(Zeichnen(z, Bild()).find('X'), std::string::npos);
}

TEST(BildausgabeArten, AchtFarbenMitFettschrift) {
  auto z = Frisch();
  z.farben16 = false;
  std::string s;
  // 0x5E is foreground 14 on background 5. 14 is PC colour 6 plus brightness: 6 becomes ANSI 3
  // (33) and the brightness becomes bold (1). Background 5 is 5 in both orders (45).
  Bildausgabe::Farbe(z, -1, 0x5E, s);
  EXPECT_EQ(s, "\x1B[0;1;33;45m");
  s.clear();
  Bildausgabe::Farbe(z, 0x5E, 0x70, s);
  EXPECT_EQ(s, "\x1B[0;30;47m");
  s.clear();
  Bildausgabe::Farbe(z, 0x70, 0x8F, s);
  EXPECT_EQ(s, "\x1B[0;1;5;37;40m");
  EXPECT_EQ(Zeichnen(z, Bild()).find("\x1B[9"), std::string::npos);
}

TEST(BildausgabeArten, CursorNurWoEsGeht) {
  for (auto art : {Faehigkeiten::Cursor::Keiner, Faehigkeiten::Cursor::Sichtbarkeit, Faehigkeiten::Cursor::Decscusr}) {
    auto z = Frisch();
    z.cursor = art;
    std::string s = Zeichnen(z, Bild(), 0x20);  // verborgen
    Bild b;
    // Drawn into the same string as the hidden cursor before, so that both hiding and showing can
    // be looked for in s.
    Bildausgabe::Zeichnen(z, b.b, 5, 5, 6, 7, s);  // Unterstrich
    EXPECT_EQ(s.find("?25l") != std::string::npos, art != Faehigkeiten::Cursor::Keiner);
    EXPECT_EQ(s.find("?25h") != std::string::npos, art != Faehigkeiten::Cursor::Keiner);
    EXPECT_EQ(s.find(" q") != std::string::npos, art == Faehigkeiten::Cursor::Decscusr);
  }
}

TEST(BildausgabeArten, Latin1Bytes) {
  auto z = Frisch();
  z.zeichensatz = Zeichensatz::Art::Latin1;
  const std::string s = Zeichnen(z, Bild());
  EXPECT_NE(s.find("\xE4"), std::string::npos);
  // ╔ and ═ do not exist in Latin-1 and become + and =. They are neighbours with the same
  // attribute, so no sequence may come between them.
  EXPECT_NE(s.find("+="), std::string::npos);
  // Kein UTF-8: kein Byte zwischen 0x80 und 0x9F und keine Leitbytes von ä, ═.
  for (char c : s) {
    // char may be signed; 0xE4 would then be negative and the range check below would never apply.
    const uint8_t b = uint8_t(c);
    EXPECT_FALSE(b >= 0x80 && b < 0xA0) << int(b);
    EXPECT_NE(b, 0xC3);
    EXPECT_NE(b, 0xE2);
  }
}

}  // namespace
