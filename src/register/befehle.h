// Die Befehle des Registers auf dem Bildschirm: Liste, Formular, Suche,
// Sortieren, Löschen.
#pragma once

#include <cstdint>

#include "../platform/text.h"
#include "bank.h"

namespace Bank {

// Listenansicht
KurzText ListenZeile(int n);
void ListeZeichnen();
void StatusZeigen();
void BalkenAb();
void BalkenAuf();
void RollenAb();
void RollenAuf();
void SeiteAb();
void SeiteAuf();
bool MausInListe();

// Formular
void SchuelerBearbeiten();
void SchuelerNeu();

// Tastencode für einen Klick auf ein Formularfeld; kommt nie von der Tastatur.
inline constexpr uint16_t FeldKlick = 0xFE01;
// Ein Formular vom Öffnen bis zum Schließen; n = 0: neuer Schüler.
void FormularDialog(int n, int& feld, bool& geaendert, bool& weiter);
// Öffnet Hinweiszeile und Formularfenster und zeichnet die Felder.
void FormularZeichnen(int n, const SatzFelder& felder);
// Ein Schritt des Feldeditors; taste = 0, wenn keine Taste wartete.
void FeldEditor(FeldText& text, int max, int& position, uint16_t& taste);
// Maus im Formular: Feldklick (taste = FeldKlick) und die drei Knöpfe.
void FormularMaus(uint16_t& taste, int& geklickt);

// Suche, Sortieren, Löschen
void SchuelerSuchen(const KurzText& feldname);
void SchuelerSortieren();
void TeilSortieren(int von, int bis);
void SchuelerLoeschen();

}  // namespace Bank
