// Die Teile des Konsolentreibers untereinander: Sitzung (eigener
// Bildschirmpuffer, Eingabemodus, Rückgabe), Steuerereignisse (Strg+C,
// Strg+Untbr, Schließen, Abmelden), Bild (Bildspeicher auf die Zellen) und
// Eingabe (Sätze lesen, warten).
#pragma once

#include <windows.h>

#include <cstdint>

namespace Konsole {

namespace Sitzung {
// Eigener Puffer, Eingabemodus, Steuerbehandler; false ohne Konsole oder
// wenn der Benutzer ein zu kleines Fenster mit Esc verlässt.
bool Einrichten();
bool Aktiv();
HANDLE Ein();
HANDLE Schirm();
// Fenstergröße des eigenen Puffers in Zellen.
bool Groesse(int& spalten, int& zeilen);
// Konsole zurückgeben: der alte Bildschirmpuffer wird wieder sichtbar,
// Eingabemodus und Cursor wie vorher.
void Zurueckgeben();
}  // namespace Sitzung

namespace Steuer {
// Vom Steuerthread gesetzt, im Hauptthread abgearbeitet.
extern volatile LONG unterbrechung, auflegen;
void Einrichten();
HANDLE WeckEreignis();
}  // namespace Steuer

namespace Bild {
void Einrichten(HANDLE schirm);
// Schreibt geänderte Zellen und den Cursor; true, wenn sich etwas änderte.
bool Ausgeben();
// Alles neu (Größe geändert).
void Schirm();
// Hinweis für ein zu kleines Fenster.
void Hinweis(int spalten, int zeilen);
}  // namespace Bild

namespace Eingabe {
void Einrichten();
void Abfrage();
void WartenBis(unsigned long long bisMs);
void TickGefragt();
// Das Fenster ist kleiner als 80x25: Hinweis, warten ohne Leerlauf, bis es
// groß genug ist (true) oder Esc kommt (false). Strg+C endet mit 255.
bool GroesseAbwarten();
uint8_t Umschaltstatus();
// Wie oft das Warten endete, und wie oft davon ohne Eingabe, Steuerereignis
// oder fällige Frist (für Messungen: mit TAVO_WECKER meldet das Programmende
// beide Zahlen auf der Fehlerausgabe).
unsigned long long Wecker();
unsigned long long Leerwecker();
}  // namespace Eingabe

// Nach Strg+C beim Größenwarten, Schließen des Fensters, Abmelden: retten,
// zurückgeben, mit 255 enden.
[[noreturn]] void Aufgeben();

}  // namespace Konsole
