// Gemeinsames der Dateiseite von Modul Datei (nur für src/datafiles und die
// Befehle der Programmschale).
#pragma once

#include "../platform/dos.h"
#include "../platform/dos_ersetzen.h"
#include "../platform/text.h"

namespace Datei {

// Unter diesem Freispeicher wird keine Zeile mehr geladen.
inline constexpr long SpeicherReserve = 5000;

// Gibt die Zeilen des Registers von Platz 1 bis zum ersten leeren Platz zurück.
void RegisterLeeren();

// Schreibt Satz 1 bis SatzAnzahl in die offene Datei, jeweils mit CR LF;
// hört beim ersten Fehler auf. mitFortschritt: Text im Wartefenster.
bool SaetzeSchreiben(Dos::Datei& d, bool mitFortschritt);

// Die Datei des Registers: nach dem Laden gemerkt (mit ihrer Kennung, so
// fällt eine Änderung von außen auf); vergessen, wenn keine mehr dazugehört.
void DateiMerken(const Dos::Ziel& z);
void DateiVergessen();

// Groß-/Kleinschreibung wie bei DOS-Namen nicht unterschieden (nur a-z).
bool GleicherName(const KurzText& a, const KurzText& b);

}  // namespace Datei
