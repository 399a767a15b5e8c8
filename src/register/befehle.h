// Die Befehle des Registers auf dem Bildschirm: Liste, Formular, Suche,
// Sortieren, Löschen.
#pragma once

#include "../platform/text.h"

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

// Suche, Sortieren, Löschen
void SchuelerSuchen(const KurzText& feldname);
void SchuelerSortieren();
void TeilSortieren(int von, int bis);
void SchuelerLoeschen();

}  // namespace Bank
