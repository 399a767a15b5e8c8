// Modul Datei, Dateiseite: Laden, Speichern, Einstellungsdatei, dazu die
// Befehle der Programmschale (Information, Programmende, Warnungen).
#pragma once

#include "../platform/text.h"

namespace Datei {

void Laden(const KurzText& name);
bool Speichern(const KurzText& name);
void SpeichernUnter();
void AutomatischLaden();

// Programmschale
void ProgrammEnde();
void SpeicherWarnung();
void InfoAnzeigen(const KurzText& versionsdatum);
void NochNichtVerfuegbar();

// Rettungsdatei bei SIGHUP/SIGTERM mit ungesicherten Änderungen; nie die
// Datendatei oder ihre Sicherung. Beim Start als Notsicherung der PC-Schicht
// eingetragen; der Terminaltreiber ruft sie.
void NotSichern();

}  // namespace Datei
