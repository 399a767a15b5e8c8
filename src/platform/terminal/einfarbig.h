// Einfarbige Darstellung der PC-Attribute (NO_COLOR, Terminals ohne Farben),
// wie ein Monochromschirm sie zeigt: invers, hell, unterstrichen, blinkend.
// Die Arbeitsfläche (dunkel auf hell) ist das gewöhnliche Bild des Terminals;
// was heller auf dunklerem Grund steht, erscheint invers. So bleiben
// Auswahlbalken, Menümarkierung und Knöpfe (gelb auf violett) von Fläche und
// Leisten (schwarz auf grau und türkis) zu unterscheiden.
#pragma once

#include <cstdint>

namespace Einfarbig {

struct Merkmale {
  bool invers = false;
  bool hell = false;            // SGR 1
  bool unterstrichen = false;   // SGR 4: blaue Schrift auf Schwarz, wie beim MDA
  bool blinkt = false;          // SGR 5
  bool operator==(const Merkmale&) const = default;
};

Merkmale Abbilden(uint8_t attribut);

}  // namespace Einfarbig
