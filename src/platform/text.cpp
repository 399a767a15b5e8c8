#include "text.h"

namespace Basis {

KurzText ZahlText(long long wert) { return ZahlText0(wert, 1); }

KurzText ZahlText0(long long wert, int breite) {
  char puffer[24];
  int i = 0;
  bool minus = wert < 0;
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

void GlypheAnhaengen(std::string& s, uint8_t b) {
  char32_t cp = Glyphe[b];
  if (cp < 0x80) {
    s += char(cp);
  } else if (cp < 0x800) {
    s += char(0xC0 | (cp >> 6));
    s += char(0x80 | (cp & 0x3F));
  } else {
    s += char(0xE0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  }
}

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
    unsigned char c = static_cast<unsigned char>(u[i]);
    uint32_t cp;
    int folge;
    if (c < 0x80) { cp = c; folge = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; folge = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; folge = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; folge = 3; }
    else { ++i; continue; }
    ++i;
    bool gut = true;
    for (int k = 0; k < folge; ++k) {
      if (i >= u.size() || (static_cast<unsigned char>(u[i]) & 0xC0) != 0x80) { gut = false; break; }
      cp = (cp << 6) | (static_cast<unsigned char>(u[i]) & 0x3F);
      ++i;
    }
    if (!gut) continue;
    int b = AusUnicode(cp);
    if (b >= 0) s += char(b);
  }
  return s;
}

}  // namespace Cp437
