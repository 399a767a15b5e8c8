// Was aus dekodierten Terminalereignissen im PC wird: Tastaturpuffer,
// Umschaltstatus, Maustreiber. Alt- und Shift-Nachbildung, wo das Terminal
// einzelne Umschalttasten nicht meldet, Verfall eines ungelesenen Alt-Drucks
// und die eine Warteschlange vor BIOS-Puffer und Maustreiber, in der Tasten
// und Mausmeldungen in der Reihenfolge bleiben, in der sie getippt wurden.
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
// Eine Mausmeldung (Drücken, Loslassen, Ziehen) ist ein Ereignis: sie geht
// erst in den Maustreiber, wenn das Programm mit allem davor fertig ist (es
// ruht), und bleibt dort, bis das Programm mit ihr ruht. So sieht jede
// Stelle, die nach der Maus fragt, jeden Klick genau einmal, gleich wie das
// Terminal die Bytes auf Lesevorgänge verteilt; Tasten dahinter warten.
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
  bool maus = false;      // Mausmeldung: Stelle und linker Knopf danach
  bool links = false;
  int16_t spalte = 0, zeile = 0;
};

struct Zustand {
  bool genau = false;         // Umschalttasten kommen als eigene Ereignisse (Kitty, Windows Terminal)
  bool shiftBekannt = false;  // das Terminal sagt, welches Shift gehalten ist
  bool mausDa = false;
  std::deque<Wartend> wartend;
  bool altLinks = false, altRechts = false, shiftLinks = false;  // Kitty
  bool altEinmal = false, shiftMitTaste = false;
  unsigned long long altEinmalSeit = 0;
  // Das Programm ruht seit der letzten übergebenen Taste oder Mausmeldung.
  bool ruhig = false;
  // Eine Mausmeldung ist übergeben, das Programm hat mit ihr noch nicht geruht.
  bool mausFrisch = false;
  // Knopf und Stelle nach der letzten Mausmeldung in der Warteschlange.
  bool linksHinten = false;
  int16_t spalteHinten = 0, zeileHinten = 0;
  // Zählt jede Änderung; der Treiber erkennt daran einen Leerlauf.
  unsigned long long stand = 0;
};

// Alles wie beim Start; die Fähigkeiten des Terminals setzt der Treiber danach.
void Zuruecksetzen(Zustand& z);

// Ereignisse des Dekoders in die Warteschlange übernehmen.
void Aufnehmen(Zustand& z, const std::vector<Tastendekoder::Ereignis>& ereignisse);

// Verfall und Warteschlange: legt Tasten in den BIOS-Puffer, soweit er sie
// nimmt und kein ungelesener Alt-Druck und keine Mausmeldung davorsteht, mit
// der das Programm noch nicht geruht hat; eine Mausmeldung in den
// Maustreiber, wenn das Programm ruht.
void Einlegen(Zustand& z, unsigned long long jetztMs);

// true, solange die Warteschlange weitere Tasten aufnimmt.
inline bool Aufnahmebereit(const Zustand& z) { return z.wartend.size() < HoechstWartend; }

// Umschaltbits, wie das Programm sie jetzt liest; ein Alt-Druck ist damit
// gesehen. linuxBits: Umschaltzustand der Linux-Konsole (TIOCLINUX 6), -1 ohne.
uint8_t Umschaltstatus(Zustand& z, int linuxBits);

// Das Programm ruht: es hat so oft ohne Neues gefragt, dass es mit dem, was
// es hat, fertig ist, oder es wartet eine Zeit ab. Gibt die nächste Meldung
// der Warteschlange frei; true, wenn sich damit etwas geändert hat (dann
// wartet der Treiber nicht).
bool Ruhepunkt(Zustand& z, unsigned long long jetztMs);

// Nach einer Pause, in der die Eingabe nicht ankam (Fenster zu klein): ein
// Loslassen von Knopf und Umschalttasten ging mit ihr verloren. Umschalttasten
// gelten als los, ein gehaltener Knopf wird an seiner Stelle losgelassen.
void NachPause(Zustand& z);

// Nächster Zeitpunkt, zu dem sich ohne Eingabe etwas ändert (Alt-Verfall);
// 0, wenn keiner ansteht.
unsigned long long Frist(const Zustand& z);

// Der nächste Tick der PC-Uhr (18,2 je Sekunde) nach jetztMs.
unsigned long long NaechsterTick(unsigned long long jetztMs);

// Das Programm fragt in Schleifen, ohne je zu warten (Hauptschleife,
// Dialoge). Erst wenn so viele Abfragen hintereinander nichts Neues bringen
// (keine Eingabe, kein geändertes Bild, keine genommene Taste), ruht der
// Treiber bis zum nächsten Ereignis.
inline constexpr int LeerlaufAbfragen = 8;
struct Leerlauf {
  int leer = 0;
  unsigned long long stand = 0, entnahmen = 0;
};

// true, wenn das Programm so oft leer gefragt hat, dass der Treiber ruhen
// soll; der Leerlauf zählt dann neu.
bool Ruhen(Leerlauf& l);

// Warten Tasten vor dem Programm, im BIOS-Puffer oder in der Warteschlange?
bool TastenDa(const Zustand& z);

// Eine Abfrage ist durch: Neues (Eingabe, Bild), ein geänderter Stand oder
// eine genommene Taste beginnt den Leerlauf neu, sonst zählt sie mit.
void Abgefragt(Leerlauf& l, const Zustand& z, bool neues);

}  // namespace Eingabepolitik
