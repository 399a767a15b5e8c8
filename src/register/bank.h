// Modul Bank: die Schülersatzzeile, ihre achtzehn Felder und das Register im
// Speicher mit Auswahl und Listenstand, dazu der Zustand der aktuellen Datei.
#pragma once

#include <cstdint>

#include "../platform/text.h"

namespace Bank {

using SatzZeile = Text<255>;
using FeldText = Text<20>;

inline constexpr int FeldAnzahl = 18;
inline constexpr int TabellenPlaetze = 2000;  // Platz 2000 bleibt immer leer
inline constexpr int HoechstZahl = 1999;

// Die achtzehn Feldwerte eines Satzes, Index 1 bis 18 (0 unbenutzt).
struct SatzFelder {
  FeldText Feld[FeldAnzahl + 1];
};
extern const SatzFelder LeerSatz;

// Feldtabelle: Beschriftung (13 Zeichen), Länge im Formular, Hinweis mit
// ^Markierung^, Lage der Beschriftung im Formularfenster.
extern const Text<13> FeldName[FeldAnzahl + 1];
extern const uint8_t FeldLaenge[FeldAnzahl + 1];
extern const Text<70> FeldHinweis[FeldAnzahl + 1];
struct Lage {
  uint8_t Spalte, Zeile;
};
extern const Lage FeldLage[FeldAnzahl + 1];

// Ein Platz zeigt auf einen Heap-Block von Länge + 1 Bytes: Längenbyte, dann
// die Zeichen. nullptr = leer.
extern uint8_t* SatzTabelle[TabellenPlaetze + 1];
extern int16_t SatzAnzahl;
extern int16_t AktSatz;
extern int16_t ListenAnfang;
extern int16_t BalkenZeile;
extern KurzText DateiName;
extern uint32_t DateiZeit;
extern bool Geaendert;
extern bool EinfuegeModus;

// Zeile des Platzes n (leer, wenn der Platz leer ist).
SatzZeile Satz(int n);
// Legt eine Zeile als eigenen Heap-Block an (Länge + 1 Bytes, im Budget gezählt).
uint8_t* BlockAnlegen(const SatzZeile& zeile);
// Gibt den Block eines Platzes zurück und leert den Platz.
void PlatzLeeren(int n);

void RegisterInitialisieren();
void SatzZerlegen(int n, SatzFelder& felder);
void KopfFelder(const SatzZeile& zeile, Text<3>& gruppe, FeldText& nachname, FeldText& vorname);
Text<40> VergleichsSchluessel(const FeldText& text);
bool SatzKleiner(const SatzZeile& a, const SatzZeile& b);
// SatzKleiner auf den Zeilen zweier Tabellenblöcke (ohne Kopie, ohne Heap).
bool BlockKleiner(const uint8_t* a, const uint8_t* b);
void SatzSpeichern(const SatzFelder& felder, int n);
void SatzEntfernen(int n);
void FeldUebernehmen(SatzFelder& felder, int nr, const KurzText& text);

// Nächster Satz ab Nummer ab, dessen gefalteter Nachname (sonst Vorname) mit
// dem gefalteten Suchtext beginnt; 0, wenn keiner mehr kommt.
int NaechsterTreffer(const Text<40>& schluessel, bool nachname, int ab);

}  // namespace Bank
