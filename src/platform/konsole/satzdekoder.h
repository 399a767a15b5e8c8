// Zerlegt die Eingabesätze der Windows-Konsole in PC-Tasten, Umschaltereignisse
// und Mausmeldungen, in derselben Form wie der Terminaldekoder. Die Konsole
// meldet jede Taste mit Scancode, Drücken und Loslassen: linkes Shift (Scancode
// 42) und Alt allein sind genau bekannt, wie im Kitty-Protokoll. Rein: die
// Sätze kommen als eigene Struktur herein, ohne windows.h.
#pragma once

#include <cstdint>
#include <vector>

#include "../terminal/tastendekoder.h"

namespace Satzdekoder {

// Bits des Steuerzustands (dwControlKeyState), wie die Konsole sie setzt.
inline constexpr uint32_t AltRechts = 0x0001, AltLinks = 0x0002, StrgRechts = 0x0004, StrgLinks = 0x0008,
                          Shift = 0x0010, Erweitert = 0x0100;
// Knopf- und Ereignisbits der Mausmeldung.
inline constexpr uint32_t KnopfLinks = 0x0001;
inline constexpr uint32_t MausRad = 0x0004;

inline constexpr uint8_t ScanShiftLinks = 42, ScanShiftRechts = 54;

// Fokus: das Fenster gewinnt oder verliert den Fokus (Alt+Tab); das Loslassen
// der Umschalttasten kommt dann bei einem anderen Fenster an.
enum class Art : uint8_t { Taste, Maus, Groesse, Fokus, Sonst };

struct Satz {
  Art art = Art::Sonst;
  // Taste
  bool unten = false;
  uint16_t wiederholung = 1;
  uint16_t vk = 0;     // virtueller Tastencode
  uint16_t scan = 0;   // Scancode der Taste
  char16_t zeichen = 0;
  uint32_t steuer = 0;
  // Maus: Zelle 0-basiert, Knöpfe, Ereignisart
  int16_t x = 0, y = 0;
  uint32_t knoepfe = 0, mausArt = 0;
};

struct Zustand {
  char16_t hoch = 0;  // erste Hälfte eines Surrogatpaars
};

// Virtuelle Tastencodes, die zählen.
namespace Vk {
inline constexpr uint16_t Rueck = 0x08, Tab = 0x09, Enter = 0x0D, Shift = 0x10, Strg = 0x11, Alt = 0x12,
                          Esc = 0x1B, BildAuf = 0x21, BildAb = 0x22, Ende = 0x23, Pos1 = 0x24, Links = 0x25,
                          Auf = 0x26, Rechts = 0x27, Ab = 0x28, Einf = 0x2D, Entf = 0x2E, F1 = 0x70, F12 = 0x7B,
                          ShiftLinks = 0xA0, ShiftRechts = 0xA1, AltLinks = 0xA4, AltRechts = 0xA5;
}

// Einen Satz verarbeiten; die Ereignisse kommen hinten an aus.
void Eingeben(Zustand& z, const Satz& s, std::vector<Tastendekoder::Ereignis>& aus);

}  // namespace Satzdekoder
