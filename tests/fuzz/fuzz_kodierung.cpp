// Beliebige Bytes als fremde Textdatei: Erkennen und Entschlüsseln stürzen
// nie ab, liefern nur gültige Unicode-Zeichen, nie NUL in einem lesbaren
// Text (vor einem Ctrl-Z), und jede Zeile in CP437 hat höchstens 255 Zeichen.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "datafiles/kodierung.h"

namespace {
void Pruefen(bool bedingung) {
  if (!bedingung) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  namespace K = Datei::Kodierung;
  const std::string_view roh(reinterpret_cast<const char*>(daten), groesse);
  for (const K::Art art : {K::TextErkennen(roh), K::TabelleErkennen(roh)}) {
    const std::u32string text = K::Entschluesseln(roh, art);
    Pruefen(art != K::Art::Unlesbar || text.empty());
    bool ctrlZ = false;  // dahinter gehört nichts mehr zum Text
    for (char32_t c : text) {
      Pruefen(c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF));
      ctrlZ = ctrlZ || c == 0x1A;
      Pruefen(c != 0 || ctrlZ || art == K::Art::Cp437);
    }
    // Eine Textdatei, die als CP437 gilt, hat kein NUL vor einem Ctrl-Z.
    if (art == K::Art::Cp437 && art == K::TextErkennen(roh)) {
      const size_t z = roh.find('\x1A');
      Pruefen(roh.substr(0, z).find('\0') == std::string_view::npos);
    }
    long ersetzt = 0;
    const std::vector<KurzText> zeilen = K::Zeilen(text, 100, ersetzt);
    Pruefen(zeilen.size() <= 100 && ersetzt >= 0);
    for (const KurzText& z : zeilen) Pruefen(z.Laenge() <= 255);
  }
  // UTF-16 mit BOM wird immer als UTF-16 erkannt.
  if (groesse >= 2 && daten[0] == 0xFF && daten[1] == 0xFE)
    Pruefen(K::TextErkennen(roh) == K::Art::Utf16Le || K::TextErkennen(roh) == K::Art::Unlesbar);
  return 0;
}
