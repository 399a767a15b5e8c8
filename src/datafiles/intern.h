// Gemeinsames der Dateiseite von Modul Datei (nur für src/datafiles und die
// Befehle der Programmschale).
#pragma once

#include <string>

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
const Dos::Ziel& EigeneDatei();
// Ist z die Datei des Registers oder ihre Sicherung (.BAK)? Eine Kopie in
// einem anderen Format darf keine von beiden ersetzen.
bool GehoertZumRegister(const Dos::Ziel& z);

// Groß-/Kleinschreibung wie bei DOS-Namen nicht unterschieden (nur a-z).
bool GleicherName(const KurzText& a, const KurzText& b);

// Rettungsdateien: Endung k (0 = ".SAV", 1 bis 9 = ".SA1" bis ".SA9").
inline constexpr int RettungsEndungen = 10;
Text<4> RettungsEndung(int k);
bool IstRettungsEndung(const KurzText& endung);
// Der Grundname (Host) der Rettungen des Registers, an allen Orten derselbe.
std::string RettungsGrund();
// Die beim Start angebotene und mit "Nein" behaltene Rettung (Host-Pfad,
// leer = keine): kein Platzmachen nimmt ihr den Namen.
const std::string& BehalteneRettung();
// Nach dem Speichern von name: die Rettungsdateien, die der Start (oder ein
// Laden einer Rettung von Hand) fand, sind überholt. Was dieser Lauf nie
// gesucht hat, bleibt: es kann die Arbeit eines anderen Tavo sein.
void RettungenEntfernen(const KurzText& name);
// Die Rettungen des Registers an allen Orten suchen und merken (nach dem
// Laden einer Rettung von Hand).
void RettungenVormerken();
// Die gemerkten Suchen vergessen (und die gefundenen Dateien loslassen).
void RettungenVergessen();

}  // namespace Datei
