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
// Ist z die Datei des Registers oder ihre Sicherung (.BAK)? Eine Kopie in
// einem anderen Format darf keine von beiden ersetzen.
bool GehoertZumRegister(const Dos::Ziel& z);

// Groß-/Kleinschreibung wie bei DOS-Namen nicht unterschieden (nur a-z).
bool GleicherName(const KurzText& a, const KurzText& b);

// Rettungsdateien: Endung k (0 = ".SAV", 1 bis 9 = ".SA1" bis ".SA9").
inline constexpr int RettungsEndungen = 10;
Text<4> RettungsEndung(int k);
bool IstRettungsEndung(const KurzText& endung);
// Ordner und Grundname, unter denen die Rettung von dateiName liegen darf, in
// der Reihenfolge der Versuche: Ordner der Datendatei, Arbeitsordner,
// Heimatordner ($HOME). Ohne Dateinamen heißt sie TAVO. Gibt die Anzahl.
inline constexpr int RettungsOrte = 3;
int RettungsStaemme(const KurzText& dateiName, KurzText staemme[RettungsOrte]);
// Der Name mit Laufwerk und Verzeichnis (relativ Geschriebenes vom aktuellen
// Verzeichnis aus), zum Vergleichen mit den Rettungsnamen.
KurzText VollerName(const KurzText& name);
// Gleich geschrieben oder mit Laufwerk und Verzeichnis gleich.
bool DieselbeDatei(const KurzText& a, const KurzText& b);
// Nach dem Speichern von name: seine Rettungsdateien sind überholt.
void RettungenEntfernen(const KurzText& name);

}  // namespace Datei
