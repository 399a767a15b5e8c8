// Die PC-Dienste, gegen die das Programm geschrieben ist: Bildspeicher, Cursor,
// Videomodus, Tastaturpuffer mit Umschalt- und Break-Status, Maustreiber, Uhr,
// Heap-Budget, Programmende. Ein Treiber (Terminal oder Skript) steht dahinter,
// gewählt beim Binden. Oberhalb dieser Schicht gibt es keine Escape-Folgen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text.h"

namespace PC {

// Bringt den Treiber hoch (Terminal: Rohmodus, Zweitschirm, Maus, Tastatur-
// protokoll). Einmal am Programmstart, vor allen anderen Diensten.
void Initialisieren();

// --- Bildschirm -------------------------------------------------------------
// 80x25 Zellen, Zeile für Zeile: Zeichen, dann Attribut.
inline constexpr int Spalten = 80;
inline constexpr int Zeilen = 25;
extern uint8_t Bildspeicher[Spalten * Zeilen * 2];

inline uint8_t& ZeichenAn(int x, int y) { return Bildspeicher[(y - 1) * 160 + (x - 1) * 2]; }
inline uint8_t& AttributAn(int x, int y) { return Bildspeicher[(y - 1) * 160 + (x - 1) * 2 + 1]; }

// Hardware-Cursor (Bildschirmkoordinaten, 1-basiert) und seine Form als
// Start- und Endzeile der Zeichenzelle (Start 0x10 und mehr: unsichtbar).
void CursorPosition(int x, int y);
void CursorScanzeilen(uint8_t start, uint8_t ende);
int CursorX();
int CursorY();
uint8_t CursorStart();
uint8_t CursorEnde();

// Videomodus wie ihn das BIOS meldet: 3 bei einem Textschirm von mindestens
// 80x25, sonst ein Grafikmodus (0x13).
uint8_t VideoModus();
// Schaltet in den Farbtextmodus 3 (auf dem Terminal: nichts zu tun).
void TextmodusSetzen();

// Piepton (Zeichen 7 der Textausgabe).
void Piepen();

// --- Tastatur ---------------------------------------------------------------
// BIOS-Tastaturpuffer: Wort = Scancode * 256 + Zeichen; erweiterte Tasten mit
// Zeichen 0. Abfragen warten nicht auf eine Taste; fragt das Programm nur
// noch leer, ruht der Terminaltreiber bis zur nächsten Eingabe, einem Signal
// oder einer fälligen Frist, damit eine Leerlaufschleife keinen Kern belegt.
bool TasteVorhanden();
uint16_t TasteHolen();  // wartet, bis eine Taste da ist
void TastaturpufferLeeren();

// Umschaltstatus wie Byte 0040h:0017h; nur diese Bits werden gepflegt.
inline constexpr uint8_t ShiftLinksBit = 0x02;
inline constexpr uint8_t AltBit = 0x08;
uint8_t Umschaltstatus();

// Strg+Untbr: gesetzt vom Treiber (Strg+C, SIGINT), gelöscht von der
// Bildschirmschicht, wenn sie den Abbruch ausführt.
extern volatile bool BreakGedrueckt;

// --- Maus (Treiber-Interrupt 33h) ---------------------------------------------
// Reset: true wenn ein Treiber antwortet; danach ist der Zeiger verborgen.
bool MausReset();
void MausZeigen();
void MausVerbergen();
// Position in 8er-Einheiten des virtuellen 640x200-Schirms, Knöpfe Bit 0 = links.
void MausLesen(uint16_t& x, uint16_t& y, uint16_t& knoepfe);
int MausZaehler();  // 0 = sichtbar, negativ = verborgen (Tests)

// --- Uhr -------------------------------------------------------------------
void WartenMs(unsigned ms);
uint32_t Ticks();  // 18,2 je Sekunde, monoton
struct Datum {
  int Tag, Monat, Jahr;
};
Datum Heute();

// --- Heap ------------------------------------------------------------------
// Budget von 640 KiB für das, was das Programm zählt (Satzzeilen, Fenster).
inline constexpr long HeapBudgetStandard = 655360;
void* HeapHolen(size_t groesse);
void HeapFreigeben(void* p, size_t groesse);
long HeapFrei();
void HeapBudgetSetzen(long budget);  // Tests

// --- Darstellen --------------------------------------------------------------
// Bringt alles, was im Bildspeicher steht, sofort auf den Schirm. Jeder Dienst,
// der warten kann (Datei, Drucker, Uhr), ruft es vorher, damit Wartefenster und
// Fortschrittspunkte zu sehen sind, während die Arbeit läuft. Der Treiber trägt
// seine Ausgabe beim Start ein; ohne Eintrag geschieht nichts.
void Darstellen();
void DarstellerSetzen(void (*darsteller)());

// --- Rettung ----------------------------------------------------------------
// Was bei Auflegen oder SIGTERM ungesicherte Änderungen in eine Rettungsdatei
// schreibt, trägt das Programm beim Start ein; diese Schicht kennt es nicht.
// Der Terminaltreiber ruft Notsicherung(), bevor er das Terminal zurückgibt und
// mit 255 endet. Ohne Eintrag geschieht nichts.
void NotsicherungSetzen(void (*rettung)());
void Notsicherung();

#ifndef _WIN32
// --- Warten auf ein Gerät -----------------------------------------------------
// Wartet höchstens ms, bis fd eines der Ereignisse (wie bei poll) meldet; der
// Treiber bedient derweil das Terminal (Eingabe, Strg+Untbr, Signale,
// Größenänderung, Ausgabe). Gibt die gemeldeten Ereignisse, 0 nach der Frist
// oder sobald Strg+Untbr gedrückt ist. Ohne eingetragenen Treiber ein
// schlichtes poll.
short GeraetAbwarten(int fd, short ereignisse, int ms);
void GeraetWarterSetzen(short (*warter)(int fd, short ereignisse, int ms));
#endif  // Windows wartet in seinen Treibern selbst auf Geräte

// --- Ende ------------------------------------------------------------------
// Beendet das Programm mit dem Exitcode. nachricht wird nach dem Wiederherstellen
// des Terminals zusätzlich auf dem Hauptschirm gezeigt (fataler Start, "^C").
[[noreturn]] void Beenden(int code, const KurzText& nachricht = KurzText());

}  // namespace PC
