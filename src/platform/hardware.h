// Der gemeinsame Zustand der virtuellen Hardware, den beide Treiber füllen:
// Tastaturpuffer, Umschaltbyte, Maustreiber. Nur für die Treiber und pc.cpp.
#pragma once

#include <cstdint>

namespace Hardware {

// Tastaturpuffer (Wörter wie vom BIOS). Größer als der des BIOS, damit ein
// eingefügter Text nicht piept; der Terminaltreiber liest nur so viel nach,
// wie hineinpasst.
inline constexpr int PufferPlaetze = 256;
int PufferAnzahl();
inline int PufferFrei() { return PufferPlaetze - PufferAnzahl(); }
bool TasteEinlegen(uint16_t wort);  // false, wenn voll
uint16_t TasteNehmen();             // nur bei nicht leerem Puffer
// Zahl aller je entnommenen oder beim Leeren verworfenen Wörter.
unsigned long long TastenEntnommen();

// Umschaltbyte 0040h:0017h (nur AltBit und ShiftLinksBit werden gepflegt).
extern uint8_t Umschalt;

struct MausZustand {
  bool vorhanden;
  int spalte, zeile;  // 1-basiert
  bool links;
  int zaehler;        // 0 sichtbar, negativ verborgen
};
extern MausZustand Maus;

// Alles wie nach dem Einschalten (Bildspeicher leer, Cursor 1,1 Form 6/7,
// Puffer leer, Maus da und verborgen, Heap-Budget Standard).
void Zuruecksetzen();

}  // namespace Hardware
