// PC-Attribut nach einfarbigen Merkmalen.
#include "einfarbig.h"

namespace Einfarbig {
namespace {

// Helligkeit der 16 VGA-Farben (0,299 R + 0,587 G + 0,114 B).
constexpr int Helligkeit[16] = {0, 19, 100, 119, 51, 70, 101, 170, 85, 104, 185, 204, 136, 155, 236, 255};

}  // namespace

Merkmale Abbilden(uint8_t attribut) {
  const int vorn = attribut & 15, hinten = (attribut >> 4) & 7;
  Merkmale m;
  m.unterstrichen = (vorn & 7) == 1 && hinten == 0;
  m.invers = !m.unterstrichen && Helligkeit[vorn] > Helligkeit[hinten];
  m.hell = vorn >= 9;  // Dunkelgrau (8) ist kein helles Zeichen: Schatten
  m.blinkt = (attribut & 0x80) != 0;
  return m;
}

}  // namespace Einfarbig
