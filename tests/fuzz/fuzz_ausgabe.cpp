// Beliebige Bytes durch die Textausgabe des Toolkits: Ausgabebereich, Cursor,
// Farbe und Text kommen aus den Daten. Nichts wird außerhalb des Bereichs
// geschrieben, der Cursor bleibt darin, SchreibeXY lässt die Farbe wie sie war.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/pc.h"
#include "platform/script/skript.h"
#include "toolkit/inout.h"

namespace {

void Pruefen(bool b) {
  if (!b) std::abort();
}

uint8_t Byte(const uint8_t*& d, size_t& n) {
  if (n == 0) return 0;
  --n;
  return *d++;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
  Skript::Zuruecksetzen();
  Skript::KeineMaus();
  uint8_t x1 = Byte(d, n), y1 = Byte(d, n), x2 = Byte(d, n), y2 = Byte(d, n);
  Inout::AusgabebereichSetzen(uint8_t(1 + x1 % 80), uint8_t(1 + y1 % 25), uint8_t(1 + x2 % 80),
                              uint8_t(1 + y2 % 25));
  const Inout::Bereich b = Inout::AktBereich();
  Pruefen(b.x1 >= 1 && b.x1 <= b.x2 && b.x2 <= 80 && b.y1 >= 1 && b.y1 <= b.y2 && b.y2 <= 25);
  // Markierung außerhalb des Bereichs: muss stehen bleiben.
  uint8_t vorher[4000];
  for (int i = 0; i < 4000; ++i) PC::Bildspeicher[i] = uint8_t(0xA5 ^ i);
  std::memcpy(vorher, PC::Bildspeicher, sizeof vorher);

  while (n > 0) {
    uint8_t art = Byte(d, n);
    uint8_t laenge = Byte(d, n);
    KurzText t;
    for (int k = 0; k < laenge && n > 0; ++k) t += Byte(d, n);
    Inout::Textfarbe = uint8_t(art ^ 0x5A);
    try {
      switch (art % 4) {
        case 0: Inout::Schreibe(t); break;
        case 1: Inout::SchreibeZeile(t); break;
        case 2: {
          const uint8_t farbe = Inout::Textfarbe;
          Inout::SchreibeXY(uint8_t(laenge % 82), uint8_t(art % 27), t);
          Pruefen(Inout::Textfarbe == farbe);
          break;
        }
        case 3: Inout::CursorSetzen(uint8_t(laenge % 82), uint8_t(art % 27)); break;
      }
    } catch (const Skript::Angehalten&) {
      return 0;  // Break gesehen: hier ist nichts weiter zu prüfen
    }
    const int cx = Inout::CursorSpalte(), cy = Inout::CursorZeile();
    Pruefen(cx >= 1 && cx <= b.x2 - b.x1 + 1 && cy >= 1 && cy <= b.y2 - b.y1 + 1);
  }
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      if (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) continue;
      const int i = ((y - 1) * 80 + (x - 1)) * 2;
      Pruefen(PC::Bildspeicher[i] == vorher[i] && PC::Bildspeicher[i + 1] == vorher[i + 1]);
    }
  return 0;
}
