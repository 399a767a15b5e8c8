// UTF-8 als UTF-16 (wie der Export "Unicode-Text" einer Tabellenkalkulation).
#pragma once

#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace Hilfe {

// Zeichen als UTF-16 (Paare jenseits der BMP), wahlweise mit BOM.
inline std::string Utf16(std::u32string_view s, bool le, bool bom) {
  std::string aus;
  auto einheit = [&](char32_t u) {
    const char hoch = char(u >> 8), tief = char(u & 0xFF);
    aus += le ? tief : hoch;
    aus += le ? hoch : tief;
  };
  if (bom) einheit(0xFEFF);
  for (char32_t c : s) {
    if (c >= 0x10000) {
      einheit(0xD800 + ((c - 0x10000) >> 10));
      einheit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      einheit(c);
    }
  }
  return aus;
}

inline std::string Utf16(const std::string& utf8, bool le, bool bom) {
  std::u32string zeichen;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t c = 0;
    if (Cp437::Utf8Lesen(utf8, i, c)) zeichen += char32_t(c);
  }
  return Utf16(zeichen, le, bom);
}

}  // namespace Hilfe
