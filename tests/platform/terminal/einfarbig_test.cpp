// Einfarbige Abbildung über die Attribute, die das Programm wirklich setzt.
#include <gtest/gtest.h>

#include "platform/terminal/einfarbig.h"

namespace {

struct Fall {
  uint8_t attr;
  const char* wofuer;
  bool invers, hell, unterstrichen, blinkt;
};

const Fall Faelle[] = {
    {0x70, "Arbeitsfläche, gedrückter Knopf", false, false, false, false},
    {0x30, "Menü- und Knopfleiste, Meldungen", false, false, false, false},
    {0x5E, "Auswahlbalken, Knopfbeschriftung, Eingabefeld", true, true, false, false},
    {0x08, "Schatten", true, false, false, false},
    {0x07, "Ende des Programms", true, false, false, false},
    {0x0E, "Markierung (Vorgabe des Werkzeugkastens)", true, true, false, false},
    {0x1F, "Arbeitsfläche (Vorgabe)", true, true, false, false},
    {0x01, "blau auf schwarz: Unterstrich wie beim MDA", false, false, true, false},
    {0x09, "hellblau auf schwarz", false, true, true, false},
    {0xF0, "blinkend schwarz auf grau", false, false, false, true},
    {0x00, "schwarz auf schwarz", false, false, false, false},
};

TEST(Einfarbig, AttributeDesProgramms) {
  for (const Fall& f : Faelle) {
    SCOPED_TRACE(f.wofuer);
    const auto m = Einfarbig::Abbilden(f.attr);
    EXPECT_EQ(m.invers, f.invers);
    EXPECT_EQ(m.hell, f.hell);
    EXPECT_EQ(m.unterstrichen, f.unterstrichen);
    EXPECT_EQ(m.blinkt, f.blinkt);
  }
}

// Was nebeneinander steht, sieht verschieden aus: Balken auf der Liste,
// Markierung und Knöpfe auf den Leisten und in Meldungen, Knopf gedrückt.
TEST(Einfarbig, NachbarnBleibenUnterscheidbar) {
  const uint8_t paare[][2] = {{0x5E, 0x70}, {0x5E, 0x30}, {0x70, 0x5E}, {0x08, 0x70}};
  for (const auto& p : paare)
    EXPECT_FALSE(Einfarbig::Abbilden(p[0]) == Einfarbig::Abbilden(p[1])) << int(p[0]) << " " << int(p[1]);
}

}  // namespace
