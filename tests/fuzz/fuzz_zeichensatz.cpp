// Beliebige Bytes durch die Zeichensätze: getippte Latin-Bytes werden gültiges
// UTF-8 ohne C1-Steuerzeichen und erreichen den Dekoder heil; Bildschirmtexte
// werden in Latin-1/-15 ein Byte je Zeichen, nie ein Steuerzeichen.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/tastendekoder.h"
#include "platform/terminal/zeichensatz.h"

namespace {

void Pruefen(bool b) {
  if (!b) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  if (n < 1) return 0;
  const Zeichensatz::Art a = Zeichensatz::Art(d[0] % 4);
  const std::string bytes(reinterpret_cast<const char*>(d + 1), n - 1);

  // Eingabe: ASCII bleibt in seiner Reihenfolge, jedes andere Byte wird
  // höchstens ein Zeichen, und keines liegt im C1-Bereich.
  const std::string utf8 = Zeichensatz::EingabeNachUtf8(a, bytes);
  if (a != Zeichensatz::Art::Utf8) {
    std::string ascii, zurueck;
    for (char c : bytes)
      if (uint8_t(c) < 0x80) ascii += c;
    size_t i = 0, zeichen = 0;
    while (i < utf8.size()) {
      uint32_t cp = 0;
      Pruefen(Cp437::Utf8Lesen(utf8, i, cp));
      Pruefen(cp < 0x80 || cp >= 0xA0);
      if (cp < 0x80) zurueck += char(cp);
      ++zeichen;
    }
    Pruefen(zurueck == ascii);
    Pruefen(zeichen <= bytes.size());
  } else {
    Pruefen(utf8 == bytes);
  }
  Tastendekoder::Zustand z;
  std::vector<Tastendekoder::Ereignis> aus;
  Tastendekoder::Eingeben(z, utf8, 0, aus);
  Tastendekoder::Ruhe(z, 5000, aus);
  Pruefen(!Tastendekoder::Offen(z));

  // Ausgabe: ein Bildschirmtext bleibt Byte für Byte ein Zeichen je Zelle.
  const std::string text = Zeichensatz::Text(a, bytes);
  if (a != Zeichensatz::Art::Utf8) {
    Pruefen(text.size() == bytes.size());
    for (size_t k = 0; k < text.size(); ++k) {
      const uint8_t b = uint8_t(text[k]), vorher = uint8_t(bytes[k]);
      if (vorher == '\r' || vorher == '\n') {
        Pruefen(b == vorher);
        continue;
      }
      Pruefen(b >= 0x20 && b != 0x7F && !(b >= 0x80 && b < 0xA0));
    }
  } else {
    size_t i = 0;
    while (i < text.size()) {
      uint32_t cp = 0;
      Pruefen(Cp437::Utf8Lesen(text, i, cp));
      Pruefen(cp >= 0x20 || cp == '\r' || cp == '\n');
    }
  }
  return 0;
}
