// Namen: Großbuchstaben in CP437, erlaubte Zeichen, 8.3-Prüfung, Zerlegen
// eines Namens.
#include <cstring>

#include "dos_intern.h"

namespace Dos::Intern {

// Bytes not listed here come back unchanged, and no result is itself a listed input, so applying
// it twice gives the same as once. Name comparisons elsewhere rely on that.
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
  // The test above has already turned away 0, which strchr would otherwise find as the terminator
  // of the list.
  return std::strchr("\"*+,./:;<=>?[\\]|", c) == nullptr;
}

// On false, cp still holds the characters converted before the failure, so use it only after true.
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

// Splits at the first dot; a second one lands in the extension and fails as a forbidden character,
// so "A.B.C" is invalid. "README." fails on its empty extension.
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

// Spaces and dots vanish, other unusable characters become '_': "my file+1" gives "MYFILE_1". The
// result is not shortened and may be empty; KurzZerlegen handles both.
std::string Brauchbar(std::string_view teil) {
  std::string r;
  size_t i = 0;
  while (i < teil.size()) {
    // ein UTF-8-Zeichen (oder eine ungültige Folge) wird ein Zeichen
    uint32_t z = 0;
    // Utf8Lesen must move i forward even on an invalid sequence, or the loop would not end.
    int b = Cp437::Utf8Lesen(teil, i, z) && z != 0 ? Cp437::AusUnicode(z) : -1;
    if (b < 0) {
      r += '_';
      continue;
    }
    uint8_t c = Gross(uint8_t(b));
    if (c == ' ' || c == '.') continue;
    r += NamensZeichen(c) ? char(c) : '_';
  }
  return r;
}

}  // namespace Dos::Intern

namespace Dos {

// Positions count from 1. "C:\A\B.TXT" has its last separator at 5, giving "C:\A\", "B" and
// ".TXT"; the parts joined again yield the input.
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
