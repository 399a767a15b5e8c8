// Der Drucker hinter "LPT1", wenn kein Laserdrucker da ist: liest die
// PCL-Befehle, die das Programm sendet, und setzt die Seiten Zelle für Zelle.
// Rein: Bytes hinein, Seiten mit gesetzten Zeichen heraus.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Pcl {

// Maße in Punkt (1/72 Zoll), vom linken oberen Papierrand gemessen.
struct Zeichen {
  double x = 0;        // linke Kante der Zelle
  double y = 0;        // Grundlinie
  double breite = 0;   // Zellenbreite (Zeichenabstand)
  double groesse = 0;  // Schriftgröße in Punkt
  uint8_t code = 0;    // Byte in Codepage 437
  bool fett = false;
};

struct Seite {
  double breite = 0;  // Papier
  double hoehe = 0;
  std::vector<Zeichen> zeichen;
};

// A4 hochkant
inline constexpr double A4Breite = 210.0 / 25.4 * 72.0;
inline constexpr double A4Hoehe = 297.0 / 25.4 * 72.0;

// Alle Seiten des Auftrags; eine angefangene Seite am Ende zählt mit, damit ein
// abgebrochener Auftrag die Seiten behält, die er gemacht hat.
std::vector<Seite> Seiten(std::string_view bytes);

}  // namespace Pcl
