#include "kodierung.h"

#include "../platform/cp437.h"

namespace Datei::Kodierung {

namespace {

constexpr std::string_view BomUtf8 = "\xEF\xBB\xBF";
constexpr std::string_view BomLe = "\xFF\xFE";
constexpr std::string_view BomBe = "\xFE\xFF";
constexpr char32_t Ersatz = 0xFFFD;

// Ein UTF-8-Zeichen ab i; false bei einer ungültigen Folge (auch zu lang
// geschriebenen Zeichen und Ersatzhälften), i steht dann hinter dem Startbyte.
bool Utf8Zeichen(std::string_view s, size_t& i, char32_t& cp) {
  const size_t start = i;
  uint32_t c = 0;
  if (!Cp437::Utf8Lesen(s, i, c)) return false;
  const size_t n = i - start;
  const uint32_t mindestens = n == 1 ? 0 : n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
  if (c < mindestens || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    i = start + 1;
    return false;
  }
  cp = c;
  return true;
}

struct Utf8Befund {
  long mehrbyte = 0;   // gültige Zeichen aus mehreren Bytes
  long ungueltig = 0;  // ungültige Folgen
  bool lfOhneCr = false;
};

Utf8Befund Utf8Pruefen(std::string_view s) {
  Utf8Befund b;
  for (size_t i = 0; i < s.size();) {
    const size_t start = i;
    char32_t cp = 0;
    if (!Utf8Zeichen(s, i, cp)) {
      ++b.ungueltig;
      continue;
    }
    if (i - start > 1) ++b.mehrbyte;
    if (cp == '\n' && (start == 0 || s[start - 1] != '\r')) b.lfOhneCr = true;
  }
  return b;
}

// UTF-16 ohne BOM: in der ersten Zeile (höchstens 256 Zeichen) ist jedes
// zweite Byte null, das andere nicht; mindestens zwei Zeichen.
bool SiehtAusWieUtf16(std::string_view s, bool le) {
  size_t zeichen = 0;
  for (size_t k = 0; k + 1 < s.size() && zeichen < 256; k += 2) {
    const unsigned char hoch = static_cast<unsigned char>(s[le ? k + 1 : k]);
    const unsigned char tief = static_cast<unsigned char>(s[le ? k : k + 1]);
    if (hoch != 0 || tief == 0) return false;
    if (tief == '\r' || tief == '\n') break;
    ++zeichen;
  }
  return zeichen >= 2;
}

// Gemeinsam für beide Arten: BOM und UTF-16 zuerst; sonst 0 (nicht entschieden).
bool VorabErkennen(std::string_view roh, Art& art) {
  if (roh.substr(0, 3) == BomUtf8) {
    art = Art::Utf8;
  } else if (roh.substr(0, 2) == BomLe || SiehtAusWieUtf16(roh, true)) {
    art = Art::Utf16Le;
  } else if (roh.substr(0, 2) == BomBe || SiehtAusWieUtf16(roh, false)) {
    art = Art::Utf16Be;
  } else {
    return false;
  }
  // Auch in UTF-16 und UTF-8 sind NUL-Zeichen kein Text.
  for (char32_t c : Entschluesseln(roh, art))
    if (c == 0) {
      art = Art::Unlesbar;
      break;
    }
  return true;
}

// Bis vor ein Ctrl-Z.
std::string_view BisCtrlZ(std::string_view s) {
  const size_t z = s.find('\x1A');
  return z == std::string_view::npos ? s : s.substr(0, z);
}

constexpr char16_t Win1252[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

}  // namespace

Art TextErkennen(std::string_view roh) {
  Art art = Art::Cp437;
  if (VorabErkennen(roh, art)) return art;
  const std::string_view s = BisCtrlZ(roh);
  if (s.find('\0') != std::string_view::npos) return Art::Unlesbar;
  const Utf8Befund b = Utf8Pruefen(s);
  if (b.mehrbyte > 0) return b.ungueltig <= 1 ? Art::Utf8 : Art::Unlesbar;
  if (b.ungueltig == 0 && b.lfOhneCr) return Art::Utf8;
  return Art::Cp437;
}

Art TabelleErkennen(std::string_view roh) {
  Art art = Art::Utf8;
  if (!VorabErkennen(roh, art)) {
    const std::string_view s = BisCtrlZ(roh);
    const Utf8Befund b = Utf8Pruefen(s);
    art = b.ungueltig == 0 ? Art::Utf8 : Art::Windows1252;
  }
  if (art == Art::Unlesbar) return art;
  for (char32_t c : Entschluesseln(roh, art))
    if (c == 0x1A) break;
    else if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f') return Art::Unlesbar;
  return art;
}

std::u32string Entschluesseln(std::string_view roh, Art art) {
  std::u32string t;
  t.reserve(roh.size());
  switch (art) {
    case Art::Utf8: {
      if (roh.substr(0, 3) == BomUtf8) roh.remove_prefix(3);
      for (size_t i = 0; i < roh.size();) {
        char32_t cp = 0;
        t += Utf8Zeichen(roh, i, cp) ? cp : Ersatz;
      }
      break;
    }
    case Art::Utf16Le:
    case Art::Utf16Be: {
      const bool le = art == Art::Utf16Le;
      if (roh.substr(0, 2) == (le ? BomLe : BomBe)) roh.remove_prefix(2);
      auto einheit = [&](size_t k) {
        const unsigned a = static_cast<unsigned char>(roh[k]), b = static_cast<unsigned char>(roh[k + 1]);
        return char32_t(le ? a | (b << 8) : (a << 8) | b);
      };
      size_t k = 0;
      for (; k + 1 < roh.size(); k += 2) {
        const char32_t u = einheit(k);
        if (u >= 0xD800 && u <= 0xDBFF && k + 3 < roh.size()) {
          const char32_t v = einheit(k + 2);
          if (v >= 0xDC00 && v <= 0xDFFF) {
            t += 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
            k += 2;
            continue;
          }
        }
        t += (u >= 0xD800 && u <= 0xDFFF) ? Ersatz : u;
      }
      if (k < roh.size()) t += Ersatz;  // ein halbes Zeichen am Ende
      break;
    }
    case Art::Windows1252:
      for (char c : roh) {
        const unsigned char b = static_cast<unsigned char>(c);
        t += (b >= 0x80 && b < 0xA0) ? char32_t(Win1252[b - 0x80]) : char32_t(b);
      }
      break;
    case Art::Cp437:
      for (char c : roh) {
        const unsigned char b = static_cast<unsigned char>(c);
        t += b < 0x80 ? char32_t(b) : char32_t(Cp437::Glyphe[b]);
      }
      break;
    case Art::Unlesbar:
      break;
  }
  return t;
}

uint8_t NachCp437(char32_t cp, long& ersetzt) {
  if (cp < 0x80) return uint8_t(cp);
  const int b = Cp437::AusUnicode(cp);
  if (b < 0x20) {
    ++ersetzt;
    return '?';
  }
  return uint8_t(b);
}

std::vector<KurzText> Zeilen(std::u32string_view s, size_t maxZeilen, long& ersetzt) {
  std::vector<KurzText> zeilen;
  KurzText zeile;
  bool offen = false;  // eine begonnene Zeile ohne Zeilenende
  for (size_t i = 0; i < s.size() && s[i] != 0x1A && zeilen.size() < maxZeilen; ++i) {
    if (s[i] == '\r' || s[i] == '\n') {
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      zeilen.push_back(zeile);
      zeile.Leeren();
      offen = false;
      continue;
    }
    // Über 255 Zeichen hinaus wird nichts mehr umgesetzt (und nichts gezählt).
    if (zeile.Laenge() < 255) zeile += NachCp437(s[i], ersetzt);
    offen = true;
  }
  if (offen && zeilen.size() < maxZeilen) zeilen.push_back(zeile);
  return zeilen;
}

}  // namespace Datei::Kodierung
