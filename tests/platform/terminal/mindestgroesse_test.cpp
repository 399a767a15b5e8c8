// Hinweis für ein zu kleines Fenster: passt in jede Größe, sagt, was zu tun ist.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/terminal/mindestgroesse.h"

namespace {

// Checks the notice for a terminal below 80x25: the size test, the resize request, the notice
// lines for a given number of columns and rows, and the finished byte string in a character set.
// Alles joins the lines of a notice as UTF-8 with "|" after each, so one comparison covers wording
// and line breaks; positions are left out and checked separately. The text of a line is CP437 with
// one byte per cell, so its size is its width on the screen, and the fit checks rely on that for
// sizes from 1x1 to 90x30.
std::string Alles(const std::vector<Mindestgroesse::Zeile>& z) {
  std::string s;
  for (const auto& l : z) s += Cp437::NachUtf8(l.text) + "|";
  return s;
}

TEST(Mindestgroesse, Reicht) {
  // Both limits count on their own: 80x25 is the smallest size that passes, and one row or one
  // column less fails.
  EXPECT_TRUE(Mindestgroesse::Reicht(80, 25));
  EXPECT_TRUE(Mindestgroesse::Reicht(200, 60));
  EXPECT_FALSE(Mindestgroesse::Reicht(80, 24));
  EXPECT_FALSE(Mindestgroesse::Reicht(79, 25));
}

TEST(Mindestgroesse, AnfrageBehaeltGroessereMasse) {
  // The sequence names rows before columns. A dimension below the minimum is raised and a larger
  // one is kept, so 60x40 asks for 40 rows and 80 columns.
  EXPECT_EQ(Mindestgroesse::Anfrage(80, 24), "\x1B[8;25;80t");
  EXPECT_EQ(Mindestgroesse::Anfrage(132, 24), "\x1B[8;25;132t");
  EXPECT_EQ(Mindestgroesse::Anfrage(60, 40), "\x1B[8;40;80t");
}

TEST(Mindestgroesse, HinweisPasstInJedesFenster) {
  for (int s = 1; s <= 90; ++s)
    for (int z = 1; z <= 30; ++z) {
      const auto h = Mindestgroesse::Hinweis(s, z);
      ASSERT_FALSE(h.empty()) << s << "x" << z;
      // Rows must strictly increase, so no two lines share one; starting at 0 lets the first line
      // sit in row 1.
      int voriges = 0;
      for (const auto& l : h) {
        EXPECT_GE(l.x, 1);
        // The last column used is x + length - 1: five characters from column 1 end in column 5.
        EXPECT_LE(l.x + int(l.text.size()) - 1, s) << s << "x" << z << ": " << Alles(h);
        EXPECT_GE(l.y, 1);
        EXPECT_LE(l.y, z);
        EXPECT_GT(l.y, voriges);
        voriges = l.y;
      }
      // Wo Platz ist, steht auch, wie man hinauskommt.
      if (s >= 22) {
        // The shortest wording with Esc, "80x25 nötig, Esc: Ende", is exactly 22 characters long.
        EXPECT_NE(Alles(h).find("Esc"), std::string::npos) << s << "x" << z << ": " << Alles(h);
      }
    }
}

TEST(Mindestgroesse, HinweisTexte) {
  EXPECT_EQ(Alles(Mindestgroesse::Hinweis(80, 24)),
            "Bitte das Fenster auf 80x25 Zeichen vergrößern - Esc beendet|(jetzt 80x24)|");
  EXPECT_EQ(Alles(Mindestgroesse::Hinweis(40, 10)),
            "Bitte das Fenster auf 80x25 Zeichen|vergrößern - Esc beendet|(jetzt 40x10)|");
  // A single row leaves no room to wrap, so a shorter wording is chosen by width: this one has 42
  // characters and fits into 44.
  EXPECT_EQ(Alles(Mindestgroesse::Hinweis(44, 1)), "Fenster auf 80x25 vergrößern - Esc beendet|");
  EXPECT_EQ(Alles(Mindestgroesse::Hinweis(30, 1)), "80x25 nötig, Esc: Ende|");
  EXPECT_EQ(Alles(Mindestgroesse::Hinweis(22, 1)), "80x25 nötig, Esc: Ende|");
  EXPECT_EQ(Alles(Mindestgroesse::Hinweis(5, 1)), "80x25|");
  // Below five columns even the bare size is cut to the width.
  EXPECT_EQ(Alles(Mindestgroesse::Hinweis(3, 1)), "80x|");
  // Mittig: 60 Zeichen in 80 Spalten beginnen in Spalte 11.
  const auto h = Mindestgroesse::Hinweis(80, 24);
  EXPECT_EQ(h[0].x, 11);
  EXPECT_EQ(h[0].y, 11);
  // Row 12 stays empty between the notice and the current size.
  EXPECT_EQ(h[1].y, 13);
}

TEST(Mindestgroesse, InTmuxDieStatusleiste) {
  EXPECT_EQ(Alles(Mindestgroesse::Hinweis(80, 24, true)),
            "Bitte das Fenster auf 80x25 Zeichen vergrößern - Esc beendet|(jetzt 80x24)|"
            "tmux: Statusleiste aus mit \"tmux set status off\"|");
  // Kein Platz: nur der Hinweis.
  EXPECT_EQ(Alles(Mindestgroesse::Hinweis(40, 3, true)),
            "Bitte das Fenster auf 80x25 Zeichen|vergrößern - Esc beendet|");
  for (int s = 1; s <= 90; ++s)
    for (int z = 1; z <= 30; ++z)
      for (const auto& l : Mindestgroesse::Hinweis(s, z, true)) {
        ASSERT_LE(l.x + int(l.text.size()) - 1, s);
        ASSERT_LE(l.y, z);
        ASSERT_GE(l.y, 1);
      }
}

// Mitten im Lauf: derselbe Hinweis ohne Esc (es beendet dort nichts), in tmux mit der Statusleiste.
TEST(Mindestgroesse, MittenImLaufOhneEsc) {
  EXPECT_EQ(Alles(Mindestgroesse::Hinweis(79, 25, false, false)),
            "Bitte das Fenster auf 80x25 Zeichen vergrößern|(jetzt 79x25)|");
  EXPECT_EQ(Alles(Mindestgroesse::Hinweis(60, 20, true, false)),
            "Bitte das Fenster auf 80x25 Zeichen vergrößern|(jetzt 60x20)|"
            "tmux: Statusleiste aus mit \"tmux set status off\"|");
  EXPECT_EQ(Alles(Mindestgroesse::Hinweis(30, 1, false, false)), "Fenster auf 80x25 vergrößern|");
  // The tmux flag changes with the column count, so both variants run through the loop.
  for (int s = 1; s <= 90; ++s)
    for (int z = 1; z <= 30; ++z)
      for (const auto& l : Mindestgroesse::Hinweis(s, z, s % 2 == 0, false)) {
        ASSERT_EQ(l.text.find("Esc"), std::string::npos) << s << "x" << z;
        ASSERT_LE(l.x + int(l.text.size()) - 1, s);
        ASSERT_LE(l.y, z);
      }
}

TEST(Mindestgroesse, BildImZeichensatz) {
  const std::string u = Mindestgroesse::Bild(80, 24, Zeichensatz::Art::Utf8);
  // rfind with position 0 can only match at the very start, so this tests a prefix.
  EXPECT_EQ(u.rfind("\x1B[0m\x1B[H\x1B[2J", 0), 0u);
  EXPECT_NE(u.find("\x1B[11;11HBitte das Fenster auf 80x25 Zeichen vergrößern - Esc beendet"), std::string::npos);
  const std::string l = Mindestgroesse::Bild(80, 24, Zeichensatz::Art::Latin1);
  // The literal is split because the "e" after \xDF would otherwise be read as another hex digit.
  EXPECT_NE(l.find("vergr\xF6\xDF" "ern"), std::string::npos);
}

}  // namespace
