// Modul Datei, Druckseite: Druckerkanal, Schulbescheinigung, Listen.
#pragma once

#include "../platform/text.h"

namespace Datei {

// Start: Kanal auf "LPT1" öffnen.
void DruckerOeffnen();
extern bool DruckAbbruch;
void DruckerPruefen();
void DruckText(const KurzText& text);
void DruckZeile(const KurzText& text);

void SchulbescheinigungDrucken();
void GruppenlistenBefehl();
void InfolistenBefehl();

}  // namespace Datei
