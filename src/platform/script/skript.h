// Der Skripttreiber für Tests: virtuelle Zeit, Tasten, Maus und Umschalttasten
// aus einer Schrittliste. Fragt das Programm ab und ist das Skript verbraucht,
// wirft der Treiber Angehalten; PC::Beenden wirft Beendet.
//
// Takt: Jede Abfrage (PC::TasteVorhanden, TasteHolen, Umschaltstatus,
// MausLesen) wendet zu Beginn den nächsten Schritt an, wenn der vorige
// wahrgenommen ist: eine Taste, wenn sie aus dem Puffer genommen ist; ein
// Mausschritt, wenn MausLesen danach gelesen hat; AltTippen, wenn eine
// Umschaltabfrage es gesehen hat; Alt, ShiftLinks, Zeit und StrgC sofort.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Skript {

struct Angehalten {};
struct Beendet {
  int code;
  std::string nachricht;  // UTF-8
};

// Frischer Zustand: Bildspeicher 0, Cursor (1,1) Form 6/7, Modus 3, Uhr 0,
// Puffer und Skript leer, Maus da bei (1,1), Heap-Budget Standard.
void Zuruecksetzen();

// --- Schritte, in Reihenfolge ---------------------------------------------
void Taste(uint16_t code);        // Zeichen 1-255 oder Scancode*256
void Tippen(std::string_view utf8);  // je Zeichen (CP437) ein Tastenschritt
void Maus(int spalte, int zeile);    // Zeiger auf die Zelle (1-basiert)
void Druecken();                     // linker Knopf
void Loslassen();
void Klick(int spalte, int zeile);   // Maus, Druecken, Loslassen
void Alt(bool gehalten);
void AltTippen();                    // Alt für genau eine Umschaltabfrage
void ShiftLinks(bool gehalten);
void Zeit(unsigned ms);              // virtuelle Uhr vorstellen
void StrgC();                        // Break-Flag und Wort 0 in den Puffer

// --- Einstellungen, sofort wirksam ---------------------------------------------
void KeineMaus();
void VideoModusSetzen(uint8_t modus);
void DatumSetzen(int tag, int monat, int jahr);  // Standard 21.12.2026

// --- Lesen --------------------------------------------------------------------
unsigned long long ZeitMs();
std::string ZeileText(int y);                  // 80 Zellen als UTF-8, 0x00 als Blank
std::string Bereich(int x, int y, int breite);  // Teil einer Zeile
uint8_t Zeichen(int x, int y);
uint8_t Attribut(int x, int y);
int Piepser();                                   // Zahl der PC::Piepen-Aufrufe
int OffeneSchritte();                            // noch nicht angewandte Schritte
long Abfragen();                                 // Zahl der Abfragen seit Zuruecksetzen

// --- Laufen -------------------------------------------------------------------
enum class Halt { Angehalten, Beendet };
struct Ergebnis {
  Halt halt;
  int code;             // Exitcode bei Beendet; 0 bei Angehalten, -1 bei Rückkehr
  std::string nachricht;
};

template <class F>
Ergebnis Lauf(F&& f) {
  try {
    f();
  } catch (const Angehalten&) {
    return {Halt::Angehalten, 0, {}};
  } catch (const Beendet& b) {
    return {Halt::Beendet, b.code, b.nachricht};
  }
  return {Halt::Angehalten, -1, {}};
}

}  // namespace Skript
