// Zerlegt die Bytes eines Terminals in PC-Tasten, Umschaltereignisse und
// Mausmeldungen. Rein: keine Uhr, kein Terminal; die Zeit kommt als Zahl
// herein, damit ein einzelnes ESC nach kurzer Ruhe als Esc-Taste gilt.
// Kaputte oder unbekannte Folgen werden ganz verschluckt.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Tastendekoder {

enum class Art : uint8_t {
  Taste,        // taste = Tastenwort; shift: Shift war dabei; alt: Alt+Enter
  Break,        // Strg+C
  AltDruck,     // Alt-Akkord oder F10: Alt gilt für die nächste Abfrage als gedrückt
  Modifikator,  // Kitty, Windows Terminal: taste = 57441 LEFT_SHIFT, 57443 LEFT_ALT, 57449 RIGHT_ALT ...
  Maus,         // spalte/zeile 1-basiert; links 1 gedrückt, 0 los, -1 unverändert; shift/alt beim Drücken
  KittyDa,      // Antwort auf die Kitty-Abfrage
  GeraeteAttribute,  // Antwort auf DA1
};

struct Ereignis {
  Art art;
  uint16_t taste = 0;
  bool shift = false;
  bool alt = false;
  bool gedrueckt = false;
  int8_t links = -1;
  int16_t spalte = 0, zeile = 0;
};

// Wartezeit, nach der ein einzelnes ESC die Esc-Taste ist und eine
// abgebrochene Folge verworfen wird.
inline constexpr unsigned EscWarteMs = 30;
// Ein Einfügen ohne Endmarke gilt nach dieser Ruhe als beendet.
inline constexpr unsigned EinfuegenWarteMs = 1000;

enum class Lage : uint8_t { Grund, Esc, Csi, Ss3, Zeichenkette, LinuxF, X10Maus, Utf8 };

struct Zustand {
  Lage lage = Lage::Grund;
  bool einfuegen = false;    // innerhalb eines Bracketed Paste
  bool zuLang = false;       // Folge länger als der Puffer: wird verworfen
  bool escImString = false;  // ESC in einer Zeichenkette gesehen (ST folgt)
  bool altVorsatz = false;   // ESC vor einer Folge: die Folge ist ein Alt-Akkord
  uint8_t n = 0;             // gesammelte Bytes der Folge
  uint8_t folge[48];
  uint32_t cp = 0;           // UTF-8 im Aufbau
  uint8_t utf8Rest = 0, utf8Laenge = 0;
  uint8_t x10n = 0;
  uint8_t x10[3];
  unsigned long long letztesMs = 0;
  unsigned long long einfuegenMs = 0;
};

// Bytes verarbeiten, die zur Zeit jetztMs gelesen wurden.
void Eingeben(Zustand& z, std::string_view bytes, unsigned long long jetztMs, std::vector<Ereignis>& aus);
// Keine Bytes da: nach genug Ruhe offene Folgen abschließen.
void Ruhe(Zustand& z, unsigned long long jetztMs, std::vector<Ereignis>& aus);
// true, wenn eine Folge offen ist (der Treiber wartet dann kurz nach).
bool Offen(const Zustand& z);

}  // namespace Tastendekoder
