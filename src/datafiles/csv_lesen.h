// Eine Tabelle im CSV-Format (aus der Tabellenkalkulation, der
// Schulverwaltung) als Satzzeilen des Registers. Rein, ohne Dateizugriff.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "../platform/text.h"

namespace Datei::CsvLesen {

struct Ergebnis {
  bool tabelle = false;           // false: keine Tabelle (leer, eine Spalte, Binärdaten)
  std::vector<KurzText> zeilen;   // Satzzeilen in CP437, in der Reihenfolge der Datei
  long ersetzt = 0;               // Zeichen ohne Gegenstück in CP437, zu "?" geworden
  long gekuerzt = 0;              // Felder, die länger waren als im Formular erlaubt
  std::vector<KurzText> ausgelassen;  // Spalten ohne Feld, mit ihrem Namen (CP437)
};

// Kodierung (UTF-8, UTF-16, sonst Windows-1252) und Trennzeichen (";", ","
// oder Tabulator) erkennt es selbst; Anführungszeichen nach RFC 4180, ein
// Zeilenende in einem Feld wird ein Blank. Benennt die erste Zeile Spalten,
// gehören sie nach ihrem Namen zu den Feldern, sonst die achtzehn Felder der
// Reihe nach. Höchstens maxSaetze Sätze.
Ergebnis Einlesen(std::string_view roh, size_t maxSaetze);

// Die Form eines Spaltennamens zum Vergleichen: klein, ohne Punkte, Blanks
// und Striche, Umlaute ausgeschrieben ("Geb.-Datum" wird "gebdatum").
std::u32string NamensForm(std::u32string_view name);

}  // namespace Datei::CsvLesen
