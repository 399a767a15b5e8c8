// Bildschirmbytes in den Zeichensatz der Locale, getippte Bytes zurück.
#include "zeichensatz.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>

#include "../cp437.h"

namespace Zeichensatz {
namespace {

// Die acht Stellen, an denen ISO-8859-15 von ISO-8859-1 abweicht.
struct Abweichung {
  uint8_t byte;
  char16_t zeichen;
};
constexpr Abweichung Latin9Anders[8] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
                                        {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}};

// Byte des Latin-Satzes für ein Unicode-Zeichen, -1 wenn er es nicht hat.
int LatinByte(Art a, char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return int(cp);
  if (a == Art::Ascii || cp < 0xA0) return -1;
  if (a == Art::Latin9) {
    for (const auto& w : Latin9Anders) {
      if (w.zeichen == cp) return w.byte;
      if (w.byte == cp) return -1;  // diese Stelle ist dort belegt
    }
  }
  return cp <= 0xFF ? int(cp) : -1;
}

// Ähnliches ASCII-Zeichen für Glyphen, die der Satz nicht hat.
char Ersatz(uint8_t b) {
  switch (b) {
    case 0x07: return '*';   // •
    case 0x09: return 'o';   // ○
    case 0x10: case 0x1A: return '>';  // ► →
    case 0x11: case 0x1B: return '<';  // ◄ ←
    case 0x1E: case 0x18: return '^';  // ▲ ↑
    case 0x1F: case 0x19: return 'v';  // ▼ ↓
    case 0x12: return '|';   // ↕
    case 0x13: return '!';   // ‼
    case 0x16: case 0x1D: return '-';  // ▬ ↔
    case 0x9F: return 'f';   // ƒ
    case 0xA9: return '-';   // ⌐
    case 0xB3: case 0xBA: return '|';  // │ ║
    case 0xC4: return '-';   // ─
    case 0xCD: return '=';   // ═
    case 0xB0: case 0xB1: case 0xB2: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: case 0xFE:
      return '#';            // Schattierungen und Blöcke
    case 0xF0: return '=';   // ≡
    case 0xF2: return '>';   // ≥
    case 0xF3: return '<';   // ≤
    case 0xF7: return '~';   // ≈
    case 0xF9: return '.';   // ∙
    case 0xFC: return 'n';   // ⁿ
    default: break;
  }
  if (b >= 0xB4 && b <= 0xDA) return '+';  // Ecken und Abzweige
  return '?';
}

}  // namespace

Art AusCodeset(std::string_view codeset) {
  // Groß/klein und Bindestriche gleich: "UTF-8", "utf8", "ISO8859-1" ...
  std::string n;
  for (char c : codeset)
    if (c != '-' && c != '_') n += char(std::toupper(static_cast<unsigned char>(c)));
  if (n == "UTF8") return Art::Utf8;
  if (n == "ISO88591" || n == "LATIN1") return Art::Latin1;
  if (n == "ISO885915" || n == "LATIN9") return Art::Latin9;
  if (n.empty() || n == "ANSIX3.41968" || n == "ASCII" || n == "USASCII") return Art::Utf8;
  return Art::Ascii;
}

Art Ermitteln() {
  // Nur nachsehen: danach gilt wieder die C-Locale, damit keine Zeichenklasse
  // der Bibliothek CP437-Bytes als Latin-1 liest.
  const char* vorher = setlocale(LC_CTYPE, nullptr);
  const std::string alt = vorher ? vorher : "C";
  setlocale(LC_CTYPE, "");
  const char* c = nl_langinfo(CODESET);
  const Art a = AusCodeset(c ? c : "");
  setlocale(LC_CTYPE, alt.c_str());
  return a;
}

void Anhaengen(Art a, std::string& aus, uint8_t b) {
  if (a == Art::Utf8) {
    Cp437::GlypheAnhaengen(aus, b);
    return;
  }
  int l = LatinByte(a, Cp437::Glyphe[b]);
  aus += l >= 0 ? char(l) : Ersatz(b);
}

int Laenge(Art a, uint8_t b) {
  if (a != Art::Utf8) return 1;
  char32_t cp = Cp437::Glyphe[b];
  return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
}

std::string Text(Art a, std::string_view cp437) {
  std::string s;
  for (char c : cp437) {
    uint8_t b = static_cast<uint8_t>(c);
    if (b == '\r' || b == '\n') s += c;  // Zeilenenden bleiben Zeilenenden
    else Anhaengen(a, s, (b == 0x00 || b == 0xFF) ? uint8_t(' ') : b);
  }
  return s;
}

char32_t ByteNachUnicode(Art a, uint8_t b) {
  if (b < 0x80) return b;
  if (a == Art::Utf8 || a == Art::Ascii || b < 0xA0) return 0;
  if (a == Art::Latin9)
    for (const auto& w : Latin9Anders)
      if (w.byte == b) return w.zeichen;
  return b;
}

std::string EingabeNachUtf8(Art a, std::string_view bytes) {
  if (a == Art::Utf8) return std::string(bytes);
  std::string s;
  s.reserve(bytes.size());
  for (char c : bytes) {
    uint8_t b = static_cast<uint8_t>(c);
    if (b < 0x80) {
      s += c;
      continue;
    }
    char32_t cp = ByteNachUnicode(a, b);
    if (cp == 0) continue;
    Cp437::Utf8Anhaengen(s, cp);
  }
  return s;
}

}  // namespace Zeichensatz
