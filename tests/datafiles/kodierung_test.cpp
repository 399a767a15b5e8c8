// Kodierung fremder Textdateien: Erkennen und Entschlüsseln, rein.
#include <gtest/gtest.h>

#include "datafiles/kodierung.h"
#include "datafiles/utf16.h"

namespace {

using Datei::Kodierung::Art;
namespace K = Datei::Kodierung;

using Hilfe::Utf16;

struct Fall {
  const char* wozu;
  std::string roh;
  // The same bytes go through two recognisers that may disagree. Bytes that are not UTF-8 can end
  // as Cp437 for a text but as Windows1252 for a table, and plain ASCII with CR LF is Cp437 for a
  // text but Utf8 for a table.
  Art text, tabelle;
};

// Valid and stray bytes are weighed for texts: one ü beside one stray byte is still Utf8, one ü
// beside three is Unlesbar. Rows with NUL bytes pass an explicit length, or the string would end
// at the first NUL.
const Fall Faelle[] = {
    {"UTF-16LE mit BOM", Utf16(U"7c\tMüller\r\n", true, true), Art::Utf16Le, Art::Utf16Le},
    {"UTF-16BE mit BOM", Utf16(U"7c\tMüller\r\n", false, true), Art::Utf16Be, Art::Utf16Be},
    {"UTF-16LE ohne BOM", Utf16(U"7c\tMüller\r\n", true, false), Art::Utf16Le, Art::Utf16Le},
    {"UTF-16BE ohne BOM", Utf16(U"7c\tMüller\r\n", false, false), Art::Utf16Be, Art::Utf16Be},
    {"UTF-16 mit NUL-Zeichen", Utf16(std::u32string(U"7c\tA") + U'\0' + U"B\r\n", true, true), Art::Unlesbar,
     Art::Unlesbar},
    {"UTF-8 mit BOM", "\xEF\xBB\xBF" "7c\r\n", Art::Utf8, Art::Utf8},
    {"UTF-8 ohne BOM mit Umlaut", "M\xC3\xBCller\r\n", Art::Utf8, Art::Utf8},
    {"UTF-8 mit einem verirrten Byte", "M\xC3\xBCller\x81\r\n", Art::Utf8, Art::Windows1252},
    {"UTF-8 neben vielen ungültigen Bytes", "M\xC3\xBCller \x81\x84\x94\r\n", Art::Unlesbar, Art::Windows1252},
    {"ASCII mit CR LF", "7c\tA\r\n", Art::Cp437, Art::Utf8},
    {"ASCII mit LF", "7c\tA\n", Art::Utf8, Art::Utf8},
    {"CP437 mit Umlauten", "M\x81ller\tJ\x94rg\r\n", Art::Cp437, Art::Windows1252},
    {"Windows-1252", "M\xFCller;J\xF6rg\r\n", Art::Cp437, Art::Windows1252},
    {"zu lang geschriebenes UTF-8 ist kein UTF-8", "\xC0\x80" "abc\r\n", Art::Cp437, Art::Windows1252},
    {"NUL-Bytes", std::string("7c\tA\0\0B\r\n", 9), Art::Unlesbar, Art::Unlesbar},
    {"NUL hinter Ctrl-Z zählt nicht", std::string("7c\tA\r\n\x1A\0\0", 9), Art::Cp437, Art::Utf8},
    {"Binärdaten mit Steuerzeichen", "PK\x03\x04\x14\x06\x08", Art::Cp437, Art::Unlesbar},
    {"leer", "", Art::Cp437, Art::Utf8},
};

TEST(Kodierung, ErkennenTabelle) {
  for (const Fall& f : Faelle) {
    SCOPED_TRACE(f.wozu);
    EXPECT_EQ(K::TextErkennen(f.roh), f.text);
    EXPECT_EQ(K::TabelleErkennen(f.roh), f.tabelle);
  }
}

TEST(Kodierung, Utf16MitPaarenEinzelnerHaelfteUndHalbemZeichen) {
  // The emoji lies above U+FFFF and takes two UTF-16 units, which must come back as one character.
  // The byte order mark is written to the input but must not appear in the result.
  EXPECT_EQ(K::Entschluesseln(Utf16(U"a😀ß", true, true), Art::Utf16Le), U"a😀ß");
  EXPECT_EQ(K::Entschluesseln(Utf16(U"a😀ß", false, true), Art::Utf16Be), U"a😀ß");
  // Eine einzelne Ersatzhälfte und ein halbes Zeichen am Ende werden U+FFFD.
  EXPECT_EQ(K::Entschluesseln(std::string("a\0\0\xD8" "b\0x", 7), Art::Utf16Le), U"a\uFFFDb\uFFFD");
}

TEST(Kodierung, NachCp437UndZeilen) {
  // The counter is passed by reference and never reset, so the expected values add up over the
  // calls: 2 after the first text, 3 after the bullet.
  long ersetzt = 0;
  // Windows-1252: € fehlt in CP437, „ auch; ü und ß nicht.
  const std::u32string t = K::Entschluesseln("\x80 \x84\xFC\xDF\r\nb\rc\nd", Art::Windows1252);
  const std::vector<KurzText> z = K::Zeilen(t, 10, ersetzt);
  // CR LF counts as one line end, and a lone CR or a lone LF ends a line as well, which gives four
  // lines from this text.
  ASSERT_EQ(z.size(), 4u);
  EXPECT_EQ(z[0].Roh(), "? ?\x81\xE1");
  EXPECT_EQ(z[1].Roh(), "b");
  EXPECT_EQ(z[3].Roh(), "d");
  EXPECT_EQ(ersetzt, 2);
  // Ein Zeichen, das CP437 nur als Steuerbyte hat, gehört nicht in eine Zeile.
  EXPECT_EQ(K::NachCp437(U'•', ersetzt), '?');
  EXPECT_EQ(ersetzt, 3);
  // Ctrl-Z beendet, höchstens maxZeilen, jede höchstens 255 Zeichen.
  EXPECT_EQ(K::Zeilen(U"a\r\nb\x1A\r\nc", 10, ersetzt).size(), 2u);
  EXPECT_EQ(K::Zeilen(U"a\nb\nc", 2, ersetzt).size(), 2u);
  // 400 characters are cut to 255 here; the excess does not open a second line or raise an error.
  EXPECT_EQ(K::Zeilen(std::u32string(400, U'x'), 2, ersetzt)[0].Laenge(), 255);
}

}  // namespace
