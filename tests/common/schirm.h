// Bildspeicher des Skripttreibers lesen: Abbild und Vergleich, ein Muster, das
// jedes Sichern und Zurückschreiben verrät, Texte und ihre Lage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Hilfe {

// Zeichen und Attribut aller Zellen, wie PC::Bildspeicher.
using Zellen = std::vector<uint8_t>;
Zellen Bild();
// Erste abweichende Zelle als Text, leer wenn beide gleich sind.
std::string Unterschied(const Zellen& a, const Zellen& b);
// Jede Zelle der Zeilen y1..y2 anders in Zeichen und Farbe.
void Muster(int y1 = 1, int y2 = 25);

// Alle 25 Zeilen als UTF-8, je mit Zeilenende (für Fehlermeldungen).
std::string SchirmText();
// Steht der Text (UTF-8) irgendwo auf dem Schirm?
bool AufSchirm(const std::string& utf8);
// Spalte (1-basiert), in der der Text in Zeile y beginnt; 0 wenn nicht da.
int SpalteVon(int y, const std::string& utf8);
// Erste Zeile, die den Text enthält; 0 wenn keine.
int ZeileVon(const std::string& utf8);

}  // namespace Hilfe
