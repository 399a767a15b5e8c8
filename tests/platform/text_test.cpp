/*
 * Checks length-limited text held in CP437 and the conversion between that code page and UTF-8.
 * Literals with _t turn the UTF-8 of this source into CP437 bytes, which Roh() exposes for
 * comparison. Cutting, searching and ordering then work on those bytes, one per character. The
 * Cp437 tests run on plain strings and need no text object.
 */
#include <gtest/gtest.h>

#include "platform/text.h"

namespace {

TEST(Text, LiteraleSindCp437) {
  struct Fall {
    KurzText text;
    std::string bytes;
  };
  const Fall faelle[] = {
      {"Schüler"_t, "Sch\x81ler"},
      {"ä ö ü Ä Ö Ü ß"_t, "\x84 \x94 \x81 \x8E \x99 \x9A \xE1"},
      {"<─┘"_t, "<\xC4\xD9"},
      {"╔═╗║╝╚"_t, "\xC9\xCD\xBB\xBA\xBC\xC8"},
      {"\x1E▲▼◄"_t, "\x1E\x1E\x1F\x11"},
      {"é"_t, "\x82"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(f.text.Roh(), f.bytes) << f.bytes;
}

TEST(Text, SchneidetBeiZuweisungUndAnhaengen) {
  Text<3> gruppe = "10ab"_t;
  EXPECT_EQ(gruppe.Roh(), "10a");
  gruppe = "7"_t;
  gruppe += "cde"_t;
  EXPECT_EQ(gruppe.Roh(), "7cd");
  KurzText lang;
  for (int i = 0; i < 300; ++i) lang += 'x';
  // Appending to a full text drops the surplus silently; 255 is the capacity of KurzText.
  EXPECT_EQ(lang.size(), 255);
  KurzText summe = lang + "abc"_t;
  EXPECT_EQ(summe.size(), 255);
}

TEST(Text, TeiltexteEinsBasiert) {
  KurzText t = "Hallo Welt"_t;
  EXPECT_EQ(t.Kopie(7, 4).Roh(), "Welt");
  EXPECT_EQ(t.Kopie(7, 100).Roh(), "Welt");
  EXPECT_EQ(t.Kopie(20, 3).Roh(), "");
  EXPECT_EQ(t.Pos(" "_t), 6);
  EXPECT_EQ(t.Pos("xy"_t), 0);
  t.Loeschen(1, 6);
  EXPECT_EQ(t.Roh(), "Welt");
  t.Einfuegen(" "_t, 1);
  EXPECT_EQ(t.Roh(), " Welt");
  Text<5> kurz = "abcde"_t;
  // The text is already full, so the insertion pushes the last character out.
  kurz.Einfuegen('X', 1);
  EXPECT_EQ(kurz.Roh(), "Xabcd");
}

TEST(Text, VergleichByteweise) {
  EXPECT_TRUE("Anna"_t < "anna"_t);
  // Byte order, not alphabetical order: Z is 0x5A and Ä is 0x8E.
  EXPECT_TRUE("Zoe"_t < "Änne"_t);
  EXPECT_TRUE("ab"_t < "abc"_t);
  EXPECT_FALSE("abc"_t < "abc"_t);
  EXPECT_TRUE(Text<3>("abc"_t) == "abc"_t);
}

TEST(Text, Zahlen) {
  EXPECT_EQ(Basis::ZahlText(0).Roh(), "0");
  EXPECT_EQ(Basis::ZahlText(-42).Roh(), "-42");
  EXPECT_EQ(Basis::ZahlText0(5, 2).Roh(), "05");
}

TEST(Cp437, HinUndZurueckFuerAlle256Glyphen) {
  for (int b = 1; b < 256; ++b) {
    std::string ein(1, char(b));
    std::string utf8 = Cp437::NachUtf8(ein);
    EXPECT_EQ(Cp437::AusUtf8(utf8), ein) << b;
  }
  EXPECT_EQ(Cp437::NachUtf8("\x01\x7F\xFF"), "☺⌂\u00A0");
}

TEST(Cp437, FehlendesUndKaputtesFaelltWeg) {
  EXPECT_EQ(Cp437::AusUtf8("a€b"), "ab");
  EXPECT_EQ(Cp437::AusUtf8("a\xC3"), "a");
  EXPECT_EQ(Cp437::AusUtf8("\xFF\xFEx"), "x");
  // Only the broken lead byte is dropped; the 0x28 after it is read afresh as "(".
  EXPECT_EQ(Cp437::AusUtf8("\xC3\x28"), "(");
}

}  // namespace
