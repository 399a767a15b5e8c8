// Bringt den Bildspeicher auf ein Terminal: sendet nur Zellen, die sich von
// dem unterscheiden, was das Terminal schon zeigt, mit kurzen Cursorwegen und
// Farbwechseln, und rollt Zeilenblöcke, statt sie neu zu schreiben. Rein: die
// Bytes landen in einem String, den der Treiber schreibt (oder ein Benchmark
// zählt).
#pragma once

#include <cstdint>
#include <string>

#include "faehigkeiten.h"
#include "zeichensatz.h"

namespace Bildausgabe {

struct Zustand {
  uint8_t gezeigt[80 * 25 * 2];  // was das Terminal zeigt (Zeichen normiert)
  bool bekannt[80 * 25];
  int spalten = 80, zeilen = 25;  // Größe des Terminals
  bool farbe24 = false;           // genaue VGA-Palette senden
  bool bce = true;                // Löschen und Rollen färben mit der Hintergrundfarbe
  bool linux = false;             // Linux-Konsole: eigene Cursorformen, Helligkeit als Fettschrift
  bool einfarbig = false;         // invers/hell/unterstrichen statt Farben
  bool farben16 = true;           // helle Vordergründe als 90-97, sonst fett und 30-37
  bool ech = true;                // Blankläufe mit CSI n X löschen
  bool rollen = true;             // Zeilenblöcke mit einem Rollbereich verschieben
  Faehigkeiten::Cursor cursor = Faehigkeiten::Cursor::Decscusr;
  Zeichensatz::Art zeichensatz = Zeichensatz::Art::Utf8;
  int cx = 0, cy = 0;             // Cursor des Terminals, 0 = unbekannt
  bool umbruch = false;           // letzte Spalte geschrieben, Umbruch steht an
  int attr = -1;                  // aktuelle SGR-Farbe als PC-Attribut, -1 unbekannt
  int form = -1;                  // 0 verborgen, 1 Block, 2 Unterstrich, -1 unbekannt
};

// Alles unbekannt; spalten/zeilen = Terminalgröße.
void Zuruecksetzen(Zustand& z, int spalten, int zeilen);

// Hängt die Bytes an aus, die das Terminal auf bild (4000 Bytes) bringen, und
// stellt den Cursor (Form aus den Scanzeilen).
void Zeichnen(Zustand& z, const uint8_t* bild, int cursorX, int cursorY, uint8_t start, uint8_t ende,
              std::string& aus);

// SGR-Folge von Attribut von (-1 unbekannt) nach nach; leer wenn gleich.
void Farbe(const Zustand& z, int von, int nach, std::string& aus);

}  // namespace Bildausgabe
