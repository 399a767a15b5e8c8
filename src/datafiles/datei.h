// Modul Datei, Dateiseite: Laden, Speichern, Einstellungsdatei, dazu die
// Befehle der Programmschale (Information, Programmende, Warnungen).
#pragma once

#include "../platform/text.h"

namespace Datei {

void Laden(const KurzText& name);
bool Speichern(const KurzText& name);
void SpeichernUnter();
void AutomatischLaden();
// Beim Start nach dem automatischen Laden: eine Rettungsdatei, die neuer ist
// als die Datendatei, zum Laden anbieten.
void RettungAnbieten();

// Programmschale
void ProgrammEnde();
void SpeicherWarnung();
void InfoAnzeigen(const KurzText& versionsdatum);
void NochNichtVerfuegbar();

// Rettungsdatei bei SIGHUP/SIGTERM/Strg+C mit ungesicherten Änderungen; nie die
// Datendatei oder ihre Sicherung. Beim Start als Notsicherung der PC-Schicht
// eingetragen; der Terminaltreiber ruft sie.
void NotSichern();

}  // namespace Datei
