// Dateiauswahl: Verzeichnisliste in fünf Spalten mit Laufwerksleiste.
#pragma once

#include "../platform/text.h"

namespace Inout {
bool DateiAuswahl(KurzText& pfad);
void VerzeichnisLesen();
}  // namespace Inout
