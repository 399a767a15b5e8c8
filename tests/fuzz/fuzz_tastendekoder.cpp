// Beliebige Terminalbytes in beliebigen Stücken: der Dekoder stürzt nicht ab,
// hängt nicht, und kaputte Folgen hinterlassen keine Zeichen.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal/tastendekoder.h"

namespace {

void Pruefen(bool b) {
  if (!b) std::abort();
}

// zeit: zwischen den Stücken vergeht Zeit (dann darf eine Folge zerfallen).
std::vector<Tastendekoder::Ereignis> Dekodieren(const std::string& s, const uint8_t* teile, size_t nt, bool zeit) {
  Tastendekoder::Zustand z;
  std::vector<Tastendekoder::Ereignis> aus;
  unsigned long long t = 0;
  size_t i = 0, k = 0;
  while (i < s.size()) {
    size_t n = nt ? 1 + teile[k % nt] % 16 : s.size();
    if (n > s.size() - i) n = s.size() - i;
    Tastendekoder::Eingeben(z, std::string_view(s).substr(i, n), t, aus);
    i += n;
    if (zeit) t += nt ? teile[(k + 1) % nt] % 40 : 0;
    Tastendekoder::Ruhe(z, t, aus);
    ++k;
  }
  Tastendekoder::Ruhe(z, t + 2000, aus);
  Pruefen(!Tastendekoder::Offen(z));
  return aus;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  if (n < 2) return 0;
  // d[0] bleibt ungenutzt, damit gesammelte Eingaben ihre Form behalten.
  size_t nt = d[1] % 8;
  if (n < 2 + nt) return 0;
  const uint8_t* teile = d + 2;
  std::string s(reinterpret_cast<const char*>(d + 2 + nt), n - 2 - nt);

  for (const auto& e : Dekodieren(s, teile, nt, true)) {
    if (e.art == Tastendekoder::Art::Taste) Pruefen(e.taste != 0 && ((e.taste & 0xFF) == 0 || e.taste < 0x100));
  }

  // Eine abgebrochene Folge hinterlässt nichts.
  std::string folge = "\x1B[";
  for (unsigned char c : s)
    if (c >= 0x30 && c <= 0x3F) folge += char(c);
  folge += '\x18';
  for (const auto& e : Dekodieren(folge, teile, nt, false)) Pruefen(e.art != Tastendekoder::Art::Taste);

  // Nur Bytes ab 0x80: gültiges UTF-8 wird zu CP437-Zeichen ab 0x80, der Rest fällt weg.
  std::string hoch;
  for (unsigned char c : s)
    if (c >= 0x80) hoch += char(c);
  for (const auto& e : Dekodieren(hoch, teile, nt, false))
    Pruefen(e.art == Tastendekoder::Art::Taste && e.taste >= 0x80 && e.taste <= 0xFF);

  // Eingefügter Text drückt keine Steuertaste.
  std::string paste = "\x1B[200~";
  for (unsigned char c : s)
    if (c != 0x1B) paste += char(c);
  paste += "\x1B[201~";
  for (const auto& e : Dekodieren(paste, teile, nt, false))
    Pruefen(e.art == Tastendekoder::Art::Taste && e.taste >= 0x20 && e.taste <= 0xFF && e.taste != 0x7F);
  return 0;
}
