// Bildschirmbytes in UTF-8, ISO-8859-1 und -15; getippte Latin-Bytes zurück.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/terminal/zeichensatz.h"

namespace {

using Zeichensatz::Art;

std::string Aus(Art a, uint8_t b) {
  std::string s;
  Zeichensatz::Anhaengen(a, s, b);
  return s;
}

TEST(Zeichensatz, CodesetNamen) {
  const struct {
    const char* name;
    Art art;
  } faelle[] = {{"UTF-8", Art::Utf8},        {"utf8", Art::Utf8},          {"ISO-8859-1", Art::Latin1},
                {"ISO8859-1", Art::Latin1},  {"ISO-8859-15", Art::Latin9}, {"iso885915", Art::Latin9},
                {"ANSI_X3.4-1968", Art::Utf8}, {"", Art::Utf8},            {"KOI8-R", Art::Ascii},
                {"ISO-8859-2", Art::Ascii}};
  for (const auto& f : faelle) EXPECT_EQ(Zeichensatz::AusCodeset(f.name), f.art) << f.name;
}

TEST(Zeichensatz, AusgabeJeZeichensatz) {
  const struct {
    uint8_t b;
    const char *utf8, *latin1, *latin9, *ascii;
  } faelle[] = {
      {'A', "A", "A", "A", "A"},
      {0x84, "ä", "\xE4", "\xE4", "?"},
      {0x94, "ö", "\xF6", "\xF6", "?"},
      {0x81, "ü", "\xFC", "\xFC", "?"},
      {0x8E, "Ä", "\xC4", "\xC4", "?"},
      {0xE1, "ß", "\xDF", "\xDF", "?"},
      {0xAB, "½", "\xBD", "?", "?"},   // in -15 steht dort œ
      {0xAC, "¼", "\xBC", "?", "?"},
      {0xF8, "°", "\xB0", "\xB0", "?"},
      {0xC4, "─", "-", "-", "-"},
      {0xCD, "═", "=", "=", "="},
      {0xB3, "│", "|", "|", "|"},
      {0xBA, "║", "|", "|", "|"},
      {0xC9, "╔", "+", "+", "+"},
      {0xD9, "┘", "+", "+", "+"},
      {0xC5, "┼", "+", "+", "+"},
      {0x1F, "▼", "v", "v", "v"},
      {0x1E, "▲", "^", "^", "^"},
      {0x11, "◄", "<", "<", "<"},
      {0xDB, "█", "#", "#", "#"},
      {0xB0, "░", "#", "#", "#"},
      {0x1B, "←", "<", "<", "<"},   // ein ESC im Bild ist nie ein Steuerzeichen
      {0x15, "§", "\xA7", "\xA7", "?"},
      {0x7F, "⌂", "?", "?", "?"},
      {0xE3, "π", "?", "?", "?"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(int(f.b));
    EXPECT_EQ(Aus(Art::Utf8, f.b), f.utf8);
    EXPECT_EQ(Aus(Art::Latin1, f.b), f.latin1);
    EXPECT_EQ(Aus(Art::Latin9, f.b), f.latin9);
    EXPECT_EQ(Aus(Art::Ascii, f.b), f.ascii);
  }
}

// Kein Bildschirmbyte wird in einem 8-Bit-Satz ein Steuerzeichen (C0, DEL, C1).
TEST(Zeichensatz, NieEinSteuerzeichen) {
  for (Art a : {Art::Latin1, Art::Latin9, Art::Ascii})
    for (int b = 1; b < 255; ++b) {
      const std::string s = Aus(a, uint8_t(b));
      ASSERT_EQ(s.size(), 1u);
      EXPECT_EQ(Zeichensatz::Laenge(a, uint8_t(b)), 1);
      const uint8_t c = uint8_t(s[0]);
      EXPECT_FALSE(c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) << int(a) << " " << b;
    }
  for (int b = 1; b < 255; ++b) {
    std::string s;
    Cp437::GlypheAnhaengen(s, uint8_t(b));
    EXPECT_EQ(Zeichensatz::Laenge(Art::Utf8, uint8_t(b)), int(s.size()));
  }
}

TEST(Zeichensatz, TextBehaeltZeilenenden) {
  EXPECT_EQ(Zeichensatz::Text(Art::Latin1, "Gr\x94\xE1" "e\r\n"), "Gr\xF6\xDF" "e\r\n");
  EXPECT_EQ(Zeichensatz::Text(Art::Utf8, "\x84"), "ä");
}

TEST(Zeichensatz, GetippteLatinBytes) {
  // Latin-1: ä ö ü ß Ä Ö Ü é als Bytes, dazwischen ASCII und eine Folge.
  const std::string getippt = "\xE4\xF6\xFC\xDF\xC4\xD6\xDC\xE9x\x1B[A";
  const std::string utf8 = Zeichensatz::EingabeNachUtf8(Art::Latin1, getippt);
  EXPECT_EQ(utf8, "äöüßÄÖÜéx\x1B[A");
  EXPECT_EQ(Cp437::AusUtf8(utf8), "\x84\x94\x81\xE1\x8E\x99\x9A\x82x\x1B[A");
  // C1-Bytes (0x9B wäre ein 8-Bit-CSI) fallen weg.
  EXPECT_EQ(Zeichensatz::EingabeNachUtf8(Art::Latin1, "a\x9B" "b\x85"), "ab");
  // -15: das Euro-Zeichen kommt als Zeichen an (CP437 hat es nicht), ½ gibt es dort nicht.
  EXPECT_EQ(Zeichensatz::EingabeNachUtf8(Art::Latin9, "\xA4\xBD"), "€œ");
  EXPECT_EQ(Zeichensatz::EingabeNachUtf8(Art::Latin1, "\xA4\xBD"), "¤½");
  // UTF-8 bleibt, wie es ist.
  EXPECT_EQ(Zeichensatz::EingabeNachUtf8(Art::Utf8, "\xC3\xA4\xFF"), "\xC3\xA4\xFF");
}

// Jedes Zeichen, das Latin-1 und CP437 beide haben, kommt auf dem Hin- und
// Rückweg als dasselbe Byte heraus.
TEST(Zeichensatz, HinUndZurueck) {
  for (Art a : {Art::Latin1, Art::Latin9})
    for (int b = 0x20; b < 0xFF; ++b) {
      if (b == 0x7F) continue;
      const std::string aus = Aus(a, uint8_t(b));
      const uint8_t l = uint8_t(aus[0]);
      if (Zeichensatz::ByteNachUnicode(a, l) != Cp437::Glyphe[b]) continue;  // Ersatzzeichen
      EXPECT_EQ(Cp437::AusUtf8(Zeichensatz::EingabeNachUtf8(a, aus)), std::string(1, char(b))) << b;
    }
}

}  // namespace
