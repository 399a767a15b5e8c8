/*
 * Formats integers as decimal text and converts strings between CP437 and UTF-8, one character at
 * a time.
 */
#include "text.h"

namespace Basis {

KurzText ZahlText(long long wert) { return ZahlText0(wert, 1); }

// Zeros pad the digits up to 20 at most, sign not counted: (-7, 3) gives -007.
KurzText ZahlText0(long long wert, int breite) {
  char puffer[24];
  int i = 0;
  bool minus = wert < 0;
  // Negating as unsigned also covers the smallest long long, where -wert would overflow.
  unsigned long long u = minus ? 0ULL - static_cast<unsigned long long>(wert) : static_cast<unsigned long long>(wert);
  do {
    puffer[i++] = char('0' + u % 10);
    u /= 10;
  } while (u != 0);
  while (i < breite && i < 20) puffer[i++] = '0';
  KurzText t;
  if (minus) t += '-';
  while (i > 0) t += puffer[--i];
  return t;
}

}  // namespace Basis

namespace Cp437 {

void GlypheAnhaengen(std::string& s, uint8_t b) { Utf8Anhaengen(s, Glyphe[b]); }

std::string NachUtf8(std::string_view cp437) {
  std::string s;
  s.reserve(cp437.size() * 2);
  for (unsigned char b : cp437) GlypheAnhaengen(s, b);
  return s;
}

std::string AusUtf8(std::string_view u) {
  std::string s;
  size_t i = 0;
  while (i < u.size()) {
    uint32_t cp = 0;
    // Utf8Lesen must advance i even on failure, or this loop never ends.
    if (!Utf8Lesen(u, i, cp)) continue;
    int b = AusUnicode(cp);
    if (b >= 0) s += char(b);
  }
  return s;
}

}  // namespace Cp437
