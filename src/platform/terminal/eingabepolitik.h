// Was aus dekodierten Terminalereignissen im PC wird: Tastaturpuffer,
// Umschaltstatus, Maustreiber. Alt- und Shift-Nachbildung, wo das Terminal
// einzelne Umschalttasten nicht meldet, Verfall eines ungelesenen Alt-Drucks,
// das Festhalten schneller Klicks und die Warteschlange vor dem BIOS-Puffer.
// Rein: keine Uhr, kein Terminal; Ereignisse und Zeiten kommen herein, der
// Zustand der virtuellen Hardware geht hinaus.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "tastendekoder.h"

namespace Eingabepolitik {

// Tasten hinter einem Alt-Druck warten, bis die Menüleiste ihn gesehen hat
// (sonst nähme die Hauptschleife eine schnell nachgetippte Taste vorher weg);
// ungelesen verfällt der Druck nach dieser Zeit, etwa in einem Dialog.
inline constexpr unsigned long long AltVerfallMs = 250;
// Ein schneller Klick (Drücken und Loslassen in einem Lesen) bleibt gedrückt,
// bis MausGelesen ihn so oft gesehen hat, wie die Hauptschleife je Durchlauf
// fragt (Menüleiste, Knopfleiste, Liste): jede dieser Stellen sieht ihn.
inline constexpr int DruckBlicke = 3;
// Der Treiber liest nach, solange weniger dekodierte Tasten vor dem
// BIOS-Puffer warten (ein Einfügen wird so in großen Stücken gelesen, nicht
// mit einem Systemaufruf je Taste).
inline constexpr size_t HoechstWartend = 512;

// Kitty-Codes der Umschalttasten.
inline constexpr uint16_t KittyShiftLinks = 57441, KittyAltLinks = 57443, KittyAltRechts = 57449;

struct Wartend {
  uint16_t wort;
  bool shift;
  bool altDruck = false;  // F10 oder Alt-Akkord: Alt gilt als einmal gedrückt
};

struct Zustand {
  bool kitty = false;         // Umschalttasten kommen als eigene Ereignisse
  bool shiftBekannt = false;  // das Terminal sagt, welches Shift gehalten ist
  bool mausDa = false;
  std::deque<Wartend> wartend;
  bool altLinks = false, altRechts = false, shiftLinks = false;  // Kitty
  bool altEinmal = false, shiftMitTaste = false;
  unsigned long long altEinmalSeit = 0;
  int druckBlicke = DruckBlicke;
  bool losOffen = false;
  // Zählt jede Änderung; der Treiber erkennt daran einen Leerlauf.
  unsigned long long stand = 0;
};

// Alles wie beim Start; die Fähigkeiten des Terminals setzt der Treiber danach.
void Zuruecksetzen(Zustand& z);

// Ereignisse des Dekoders übernehmen (Maus gleich in den Maustreiber, Tasten
// in die Warteschlange).
void Aufnehmen(Zustand& z, const std::vector<Tastendekoder::Ereignis>& ereignisse);

// Verfall und Warteschlange: legt Tasten in den BIOS-Puffer, soweit er sie
// nimmt und kein ungelesener Alt-Druck davorsteht.
void Einlegen(Zustand& z, unsigned long long jetztMs);

// true, solange die Warteschlange weitere Tasten aufnimmt.
inline bool Aufnahmebereit(const Zustand& z) { return z.wartend.size() < HoechstWartend; }

// Umschaltbits, wie das Programm sie jetzt liest; ein Alt-Druck ist damit
// gesehen. linuxBits: Umschaltzustand der Linux-Konsole (TIOCLINUX 6), -1 ohne.
uint8_t Umschaltstatus(Zustand& z, int linuxBits);

// Das Programm liest die Maus: ein festgehaltener Klick wird gezählt und nach
// genug Blicken losgelassen. Gibt an, ob der linke Knopf jetzt gedrückt ist.
bool MausGelesen(Zustand& z);

// Nächster Zeitpunkt, zu dem sich ohne Eingabe etwas ändert (Alt-Verfall);
// 0, wenn keiner ansteht.
unsigned long long Frist(const Zustand& z);

}  // namespace Eingabepolitik
