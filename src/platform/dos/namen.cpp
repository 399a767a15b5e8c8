// Namen: Großbuchstaben in CP437, erlaubte Zeichen, 8.3-Prüfung, FCB-Muster,
// Teile eines Kurznamens, Zerlegen eines Namens.
#include <algorithm>
#include <cstring>

#include "dos_intern.h"

namespace Dos::Intern {

// Works on single CP437 bytes, so a name keeps its length. Bytes without a case here come back
// unchanged, which makes a second pass harmless; the name tables are keyed by names in this form.
uint8_t Gross(uint8_t c) {
  if (c >= 'a' && c <= 'z') return uint8_t(c - 32);
  switch (c) {
    case 0x87: return 0x80;  // ç
    case 0x81: return 0x9A;  // ü
    case 0x82: return 0x90;  // é
    case 0x84: return 0x8E;  // ä
    case 0x86: return 0x8F;  // å
    case 0x91: return 0x92;  // æ
    case 0x94: return 0x99;  // ö
    case 0xA4: return 0xA5;  // ñ
    default: return c;
  }
}

std::string Gross(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = char(Gross(uint8_t(c)));
  return r;
}

bool NamensZeichen(uint8_t c) {
  if (c <= 0x20 || c == 0x7F) return false;
  // The dot is refused too, so callers that allow one must split the name or test for it first.
  return std::strchr("\"*+,./:;<=>?[\\]|", c) == nullptr;
}

// After false, cp still holds the characters converted up to the bad one; use it only after true.
bool HostNachCp437(const std::string& u, std::string& cp) {
  cp.clear();
  size_t i = 0;
  while (i < u.size()) {
    uint32_t z = 0;
    if (!Cp437::Utf8Lesen(u, i, z) || z == 0) return false;
    int b = Cp437::AusUnicode(z);
    if (b < 0) return false;
    cp += char(b);
  }
  return true;
}

// Case is not checked, so callers pass the name through Gross first. "README." fails for its empty
// extension, ".ABC" for its empty base name, and "A.B.C" because the second dot falls into the
// extension.
bool Gueltig83(std::string_view n) {
  size_t punkt = n.find('.');
  std::string_view grund = n.substr(0, punkt);
  std::string_view erw = punkt == std::string_view::npos ? std::string_view() : n.substr(punkt + 1);
  if (grund.empty() || grund.size() > 8) return false;
  if (punkt != std::string_view::npos && (erw.empty() || erw.size() > 3)) return false;
  for (char c : grund)
    if (!NamensZeichen(uint8_t(c))) return false;
  for (char c : erw)
    if (!NamensZeichen(uint8_t(c))) return false;
  return true;
}

// "a b+c" becomes "AB_C": blanks and dots vanish, other unusable characters turn into '_'. The
// result can be empty.
std::string Brauchbar(std::string_view teil) {
  std::string r;
  size_t i = 0;
  while (i < teil.size()) {
    // ein UTF-8-Zeichen (oder eine ungültige Folge) wird ein Zeichen
    uint32_t z = 0;
    int b = Cp437::Utf8Lesen(teil, i, z) && z != 0 ? Cp437::AusUnicode(z) : -1;
    if (b < 0) {
      // The loop ends only if Utf8Lesen moves i forward on a bad sequence as well.
      r += '_';
      continue;
    }
    uint8_t c = Gross(uint8_t(b));
    if (c == ' ' || c == '.') continue;
    r += NamensZeichen(c) ? char(c) : '_';
  }
  return r;
}

std::string Elf(const std::string& n) {
  std::string grund = n, erw;
  // Splitting these two at the dot would leave an empty base name.
  if (n != "." && n != "..") {
    size_t p = n.find('.');
    if (p != std::string::npos) {
      grund = n.substr(0, p);
      erw = n.substr(p + 1);
    }
  }
  auto feld = [](const std::string& s, size_t breite) {
    std::string r;
    for (char c : s) {
      if (r.size() >= breite) break;
      if (c == '*') {
        r.append(breite - r.size(), '?');
        break;
      }
      r += c;
    }
    r.resize(breite, ' ');
    return r;
  };
  return feld(grund, 8) + feld(erw, 3);
}

bool Passt(const std::string& muster11, const std::string& name) {
  // wie Elf(name), aber ohne Zwischentexte (die Suche vergleicht jeden Namen)
  char n[11];
  std::memset(n, ' ', sizeof n);
  if (name == "." || name == "..") {
    std::memcpy(n, name.data(), name.size());
  } else {
    size_t p = name.find('.');
    size_t g = std::min<size_t>(p == std::string::npos ? name.size() : p, 8);
    std::memcpy(n, name.data(), g);
    if (p != std::string::npos) std::memcpy(n + 8, name.data() + p + 1, std::min<size_t>(name.size() - p - 1, 3));
  }
  for (size_t i = 0; i < 11; ++i)
    if (muster11[i] != '?' && muster11[i] != n[i]) return false;
  return true;
}

// The split must agree with LangerGrund, because KurznameBilden compares both results.
// "schuljahr_2024.tvo" gives "schuljahr_2024", "SCHULJ" and "TVO"; ".bashrc" has no extension and
// gives "BASHRC".
KurzTeile KurzZerlegen(const std::string& host) {
  KurzTeile k;
  std::string_view h(host);
  size_t anfang = h.find_first_not_of('.');
  if (anfang == std::string_view::npos) anfang = h.size();
  size_t punkt = h.rfind('.');
  if (punkt == std::string_view::npos || punkt < anfang) punkt = h.size();
  k.langerGrund = host.substr(0, punkt);
  k.vorn = Brauchbar(h.substr(anfang, punkt - anfang));
  if (k.vorn.empty()) k.vorn.assign(1, '_');
  // Six characters leave room for "~1" within eight; KurznameBilden shortens further for longer
  // numbers.
  if (k.vorn.size() > 6) k.vorn.resize(6);
  if (punkt < h.size()) k.erweiterung = Brauchbar(h.substr(punkt + 1));
  if (k.erweiterung.size() > 3) k.erweiterung.resize(3);
  return k;
}

}  // namespace Dos::Intern

namespace Dos {

// Separator and dot stay with their parts: "C:\A\B.TXT" gives "C:\A\", "B" and ".TXT". The first
// dot after the directory decides, so "A.B.C" has the extension ".B.C".
NamensTeile NameZerlegen(const KurzText& name) {
  NamensTeile t;
  int schnitt = 0;
  for (int i = 1; i <= name.Laenge(); ++i)
    if (name.An(i) == '\\' || name.An(i) == ':') schnitt = i;
  t.Verzeichnis = name.Kopie(1, schnitt);
  KurzText rest = name.Kopie(schnitt + 1, 255);
  int punkt = rest.Pos(uint8_t('.'));
  if (punkt == 0) {
    t.Grundname = rest;
  } else {
    t.Grundname = rest.Kopie(1, punkt - 1);
    t.Erweiterung = rest.Kopie(punkt, 255);
  }
  return t;
}

}  // namespace Dos
