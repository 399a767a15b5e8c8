// Seiten des PCL-Lesers als PDF (cairo, DejaVu Sans Mono): ein Auftrag, eine Datei.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pcl.h"

namespace Pdf {

// Schreibt die Seiten als PDF in die offene Datei fd; false bei einem Fehler.
bool Schreiben(const std::vector<Pcl::Seite>& seiten, int fd);

// Schreibt eine fertige PDF-Datei kleiner neu (Objektströme, stärker gepackt),
// Seiten und Inhalt unverändert; leer, wenn sie sich nicht lesen lässt.
std::string Verdichten(const std::string& pdf);

// Bytes der Codepage 437 (ohne NUL, Blank und geschütztes Blank), für die die
// Schrift keine Glyphe hat; Rahmen- und Blockzeichen zeichnet der Drucker selbst.
std::vector<uint8_t> FehlendeGlyphen();

}  // namespace Pdf
