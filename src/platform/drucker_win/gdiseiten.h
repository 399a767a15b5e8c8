// Setzt die Seiten des PCL-Lesers mit GDI auf einen Gerätekontext: jedes
// Zeichen an seine Stelle (Grundlinie, linke Zellkante), in einer
// Festbreitenschrift des Systems. Für den Drucker und für Tests, die in eine
// erweiterte Metadatei zeichnen.
#pragma once

#include <windows.h>

#include <vector>

#include "../drucker/pcl.h"

namespace GdiSeiten {

// Zeichnet eine Seite; dc ist ein Druckergerät oder eine Metadatei. Maße
// in Geräteeinheiten aus dpiX/dpiY, vom Papierrand gemessen; versatz: der
// nicht bedruckbare Rand (PHYSICALOFFSETX/Y) in Geräteeinheiten.
void Zeichnen(HDC dc, const Pcl::Seite& seite, int dpiX, int dpiY, int versatzX, int versatzY);

// Geräteeinheiten aus Punkt (1/72 Zoll).
inline int Einheiten(double punkt, int dpi) { return int(punkt * dpi / 72.0 + 0.5); }

}  // namespace GdiSeiten
