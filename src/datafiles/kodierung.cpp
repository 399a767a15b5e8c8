/*
 * Works out the encoding of a byte buffer and turns it into CP437 lines by way of Unicode
 * characters. Both detectors share one check for byte order marks and UTF-16; without a match,
 * plain text falls back to CP437 and tables to Windows-1252. The resulting Art goes with the same
 * bytes into Zeichenstrom, which marks invalid input as U+FFFD; Entschluesseln collects its
 * characters, and Zeilen cuts them into lines, where unmapped characters become a counted "?". The
 * bytes are only viewed, so the caller's buffer must outlive every stream and view.
 */
#include "kodierung.h"

#include <cstring>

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
  // The smallest value that needs n bytes. If C0 AF were read as two bytes giving 0x2F, that is
  // below 0x80 and refused. Going back to start + 1 has the bytes after the start byte examined
  // again, so a valid character among them is not lost.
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
    // LF is kept out of the shortcut because the check for a missing CR sits at the end of the
    // loop.
    if (static_cast<unsigned char>(s[i]) < 0x80 && s[i] != '\n') {
      ++i;  // ASCII: der häufige Fall
      continue;
    }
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
  // Counts the characters before the first line end. In little endian, 41 00 3B 00 0D 00 gives two
  // and passes; plain ASCII 41 42 fails at once because its high byte is 0x42.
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
  // On false, art keeps the value the caller gave it, and TabelleErkennen relies on that further
  // down.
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
  bool nul = false;
  if (art == Art::Utf8) {
    nul = roh.find('\0') != std::string_view::npos;
  } else {
    // Goes in steps of two, so only a whole zero unit counts: 41 00 00 42 holds two zero bytes in
    // a row but no NUL character.
    for (size_t k = 0; k + 1 < roh.size() && !nul; k += 2) nul = roh[k] == 0 && roh[k + 1] == 0;
  }
  if (nul) art = Art::Unlesbar;
  return true;
}

// Bis vor ein Ctrl-Z.
std::string_view BisCtrlZ(std::string_view s) {
  const size_t z = s.find('\x1A');
  return z == std::string_view::npos ? s : s.substr(0, z);
}

// Indexed by byte minus 0x80, so 0x9F takes the last entry, 31. Entries of 0xFFFD come out like
// any other invalid input.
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
  // Multibyte characters are strong evidence, so one stray byte is tolerated. CP437 "Müller" has a
  // lone 0x81 for the ü: one invalid sequence, no multibyte character, hence CP437.
  if (b.mehrbyte > 0) return b.ungueltig <= 1 ? Art::Utf8 : Art::Unlesbar;
  if (b.ungueltig == 0 && b.lfOhneCr) return Art::Utf8;
  return Art::Cp437;
}

Art TabelleErkennen(std::string_view roh) {
  auto binaer = [](char32_t c) { return c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f'; };
  Art art = Art::Utf8;
  if (VorabErkennen(roh, art)) {
    if (art == Art::Utf16Le || art == Art::Utf16Be) {
      for (Zeichenstrom z(roh, art); !z.Ende();) {
        const char32_t c = z.Naechstes();
        // Must come before binaer, which would take 0x1A for a control character of binary data.
        if (c == 0x1A) break;
        if (binaer(c)) return Art::Unlesbar;
      }
      return art;
    }
    // UTF-8 with a BOM does not return here: its control characters are still checked below.
    if (art == Art::Unlesbar) return art;
  }
  // In UTF-8 und Windows-1252 sind Steuerzeichen ihre Bytes: ein Durchgang
  // prüft sie und ob das UTF-8 gültig ist.
  const std::string_view s = BisCtrlZ(roh);
  bool gueltig = true;
  // Je Byte: 0 ASCII-Text, 1 Steuerzeichen von Binärdaten, 2 kein ASCII.
  static const struct Klassen {
    uint8_t k[256];
    Klassen() : k() {
      for (int b = 0; b < 256; ++b) k[b] = b >= 0x80 ? 2 : (b < 0x20 && b != '\t' && b != '\r' && b != '\n' && b != '\f');
    }
  } klassen;
  for (size_t i = 0; i < s.size();) {
    // Acht Bytes auf einmal, solange keines unter 0x20 oder über 0x7F liegt.
    while (i + 8 <= s.size()) {
      uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      constexpr uint64_t eins = 0x0101010101010101ull, hoch = 0x8080808080808080ull;
      // Subtracting 0x20 sets the top bit of a byte below 0x20: "A" gives 0x41 - 0x20 = 0x21, a
      // tab 0x09 - 0x20 = 0xE9. Or-ing w adds the bytes from 0x80 up. A borrow can mark a
      // neighbour too, but only where a low byte has already stopped the block. The single-byte
      // path then decides, and lets the tab through.
      if (((w - eins * 0x20) | w) & hoch) break;
      i += 8;
    }
    // The block loop may have ended exactly at the end of the text, and s[i] would then read past
    // it.
    if (i >= s.size()) break;
    const uint8_t k = klassen.k[static_cast<unsigned char>(s[i])];
    if (k == 1) return Art::Unlesbar;
    if (k == 0) {
      ++i;
      continue;
    }
    char32_t cp = 0;
    // No early exit: a control byte further on must still make the file Unlesbar instead of
    // Windows1252.
    if (!Utf8Zeichen(s, i, cp)) gueltig = false;
  }
  if (art == Art::Utf8 && roh.substr(0, 3) == BomUtf8) return Art::Utf8;  // der BOM entscheidet
  return gueltig ? Art::Utf8 : Art::Windows1252;
}

Zeichenstrom::Zeichenstrom(std::string_view daten, Art a) : roh(daten), art(a) {
  // A BOM is skipped only if it fits art; otherwise its bytes are read as characters.
  if (art == Art::Utf8 && roh.substr(0, 3) == BomUtf8) pos = 3;
  if (art == Art::Utf16Le && roh.substr(0, 2) == BomLe) pos = 2;
  if (art == Art::Utf16Be && roh.substr(0, 2) == BomBe) pos = 2;
}

char32_t Zeichenstrom::NaechstesSonst() {
  const unsigned char b = static_cast<unsigned char>(roh[pos]);
  switch (art) {
    case Art::Utf8: {
      if (b < 0x80) {
        ++pos;
        return b;
      }
      char32_t cp = 0;
      return Utf8Zeichen(roh, pos, cp) ? cp : Ersatz;
    }
    case Art::Utf16Le:
    case Art::Utf16Be: {
      const bool le = art == Art::Utf16Le;
      auto einheit = [&](size_t k) {
        const unsigned x = static_cast<unsigned char>(roh[k]), y = static_cast<unsigned char>(roh[k + 1]);
        return char32_t(le ? x | (y << 8) : (x << 8) | y);
      };
      // einheit reads two bytes, so an odd last byte has to be caught first.
      if (pos + 1 >= roh.size()) {  // ein halbes Zeichen am Ende
        pos = roh.size();
        return Ersatz;
      }
      const char32_t u = einheit(pos);
      pos += 2;
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. If no low half follows, only the
      // first unit is consumed and the next call reads the second by itself.
      if (u >= 0xD800 && u <= 0xDBFF && pos + 1 < roh.size()) {
        const char32_t v = einheit(pos);
        if (v >= 0xDC00 && v <= 0xDFFF) {
          pos += 2;
          return 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
        }
      }
      return (u >= 0xD800 && u <= 0xDFFF) ? Ersatz : u;
    }
    case Art::Windows1252:
      ++pos;
      return (b >= 0x80 && b < 0xA0) ? char32_t(Win1252[b - 0x80]) : char32_t(b);
    case Art::Cp437:
      ++pos;
      return b < 0x80 ? char32_t(b) : char32_t(Cp437::Glyphe[b]);
    case Art::Unlesbar:
      break;
  }
  pos = roh.size();
  return Ersatz;
}

std::string_view BisCtrlZ(std::string_view roh, Art art) {
  if (art != Art::Utf16Le && art != Art::Utf16Be) return BisCtrlZ(roh);
  const size_t tief = art == Art::Utf16Le ? 0 : 1;
  // Compares whole units, because 0x1A may be half of another character: 1A 01 in little endian is
  // U+011A and does not end the text.
  for (size_t k = 0; k + 1 < roh.size(); k += 2)
    if (roh[k + tief] == '\x1A' && roh[k + 1 - tief] == 0) return roh.substr(0, k);
  return roh;
}

std::u32string Entschluesseln(std::string_view roh, Art art) {
  std::u32string t;
  // An upper bound, since each character uses up at least one byte.
  t.reserve(roh.size());
  for (Zeichenstrom z(roh, art); !z.Ende();) t += z.Naechstes();
  return t;
}

namespace {
// Byte zu jedem Zeichen bis U+27FF (darüber hat CP437 keine Glyphe), 0 = keins.
struct Rueckwaerts {
  uint8_t byte[0x2800] = {};
  Rueckwaerts() {
    // Starts at 0x20 so that glyphs of control bytes get no entry. If two bytes share a glyph, the
    // lower one stays.
    for (int b = 0x20; b < 256; ++b)
      if (Cp437::Glyphe[b] < 0x2800 && byte[Cp437::Glyphe[b]] == 0) byte[Cp437::Glyphe[b]] = uint8_t(b);
  }
};
}  // namespace

// ersetzt is only ever increased, so the caller sets it to zero. U+20AC lies within the table but
// has no byte; U+1F600 lies beyond it. Both give "?".
uint8_t NachCp437Sonst(char32_t cp, long& ersetzt) {
  static const Rueckwaerts tabelle;
  const uint8_t b = cp < 0x2800 ? tabelle.byte[cp] : 0;
  if (b == 0) {
    ++ersetzt;
    return '?';
  }
  return b;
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
  // Adds a last line that has no line end. Text ending in CR LF gets no extra empty line, as offen
  // is false by then.
  if (offen && zeilen.size() < maxZeilen) zeilen.push_back(zeile);
  return zeilen;
}

}  // namespace Datei::Kodierung
