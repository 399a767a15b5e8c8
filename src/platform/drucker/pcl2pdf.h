// Der PDF-Drucker als eigenes Programm: tavo-pcl2pdf [EIN.PCL|-] AUS.PDF.
// Liest einen PCL-5-Auftrag (Datei oder Standardeingabe), setzt seine Seiten
// wie der Laserdrucker und schreibt eine PDF-Datei (oder "-": Standardausgabe).
#pragma once

#include <string_view>

namespace Pcl2Pdf {

// Exitcodes des Programms; tavo liest sie.
inline constexpr int Gut = 0;
inline constexpr int Fehler = 1;     // Lesen, Setzen oder Schreiben gescheitert
inline constexpr int Aufruf = 2;     // falsche Argumente
inline constexpr int KeineSeite = 3; // der Auftrag hat keine Seite: keine Datei

// Der Kern des Programms: die Bytes eines Auftrags als PDF nach fd.
int Umwandeln(std::string_view pcl, int fd);

// Das ganze Programm (Argumente, Hilfe, Ein- und Ausgabe); Ergebnis: Exitcode.
int Hauptprogramm(int argc, char** argv);

extern const char* const Hilfetext;

}  // namespace Pcl2Pdf
