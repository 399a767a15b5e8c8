/*
 * Tells UTF-8 text from other input and turns it into CP437 lines. Both steps trim the input
 * through the same helper, so the check covers the very bytes converted later; the conversion
 * ignores the decoder's result and relies on that check having passed.
 */
#include "umwandeln.h"

#include "../platform/cp437.h"

namespace Datei::Umwandeln {

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Bis vor ein Ctrl-Z, ohne BOM.
std::string_view Inhalt(std::string_view roh, bool& bom) {
  bom = roh.substr(0, 3) == Bom;
  if (bom) roh.remove_prefix(3);
  const size_t z = roh.find('\x1A');
  return z == std::string_view::npos ? roh : roh.substr(0, z);
}

}  // namespace

bool IstUtf8Text(std::string_view roh) {
  bool bom = false;
  const std::string_view s = Inhalt(roh, bom);
  bool merkmal = bom;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // "a\r\nb" leaves merkmal unset, "a\nb" sets it.
    if (c == '\n' && (i == 0 || s[i - 1] != '\r')) merkmal = true;
    if (c >= 0x80) merkmal = true;
    uint32_t cp = 0;
    // Utf8Lesen must move i on, as the loop has no other step. One bad sequence rejects the whole
    // text, even after a BOM.
    if (!Cp437::Utf8Lesen(s, i, cp) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  }
  return merkmal;
}

std::vector<KurzText> Utf8Zeilen(std::string_view roh, size_t maxZeilen, long& ersetzt) {
  bool bom = false;
  const std::string_view s = Inhalt(roh, bom);
  std::vector<KurzText> zeilen;
  KurzText zeile;
  bool offen = false;  // eine begonnene Zeile ohne Zeilenende
  for (size_t i = 0; i < s.size() && zeilen.size() < maxZeilen;) {
    if (s[i] == '\r' || s[i] == '\n') {
      // CR LF counts as one end: "a\r\n\r\nb" gives "a", "" and "b".
      i += (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
      zeilen.push_back(zeile);
      zeile.Leeren();
      offen = false;
      continue;
    }
    uint32_t cp = 0;
    Cp437::Utf8Lesen(s, i, cp);  // schon als gültig geprüft
    int b = Cp437::AusUnicode(cp);
    // Ein Sonderzeichen, das CP437 nur als Steuerbyte hat (•, ♪ ...), gehört
    // nicht in eine Datenzeile.
    if (b < 0 || (cp >= 0x80 && b < 0x20)) {
      b = '?';
      // Adds to the caller's count, which is not reset here.
      ++ersetzt;
    }
    zeile += uint8_t(b);
    offen = true;
  }
  // Keeps a last line without a line end; "a\r\n" still gives just one line.
  if (offen && zeilen.size() < maxZeilen) zeilen.push_back(zeile);
  return zeilen;
}

}  // namespace Datei::Umwandeln
