// Vorführdaten: erfundene Schüler einer Integrierten Gesamtschule bei
// Hannover im Schuljahr 1997/98, Jahrgänge 5 bis 10 mit je vier Klassen.
// Fester Startwert: jeder Aufruf gibt dieselben Zeilen.
#pragma once

#include <string>
#include <vector>

namespace Vorfuehrdaten {

struct Ergebnis {
  std::vector<std::string> zeilen;  // Codepage 437, ohne Zeilenende, sortiert wie das Register
  std::string fehler;               // leer, wenn jedes Feld in Zeichensatz und Länge passt
};

Ergebnis Erzeugen();
// Der Inhalt der Datendatei: jede Zeile mit CR LF.
std::string DateiInhalt(const std::vector<std::string>& zeilen);

inline constexpr const char* DateiName = "9798.TVO";
inline constexpr const char* Einstellungen = "9798.TVO\r\n";  // TAVO.INI

}  // namespace Vorfuehrdaten
