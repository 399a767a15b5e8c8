// Intern: Kopffelder und Sortierschlüssel direkt auf den Bytes einer Zeile,
// ohne Kopien und ohne Heap (der Vergleich läuft beim Sortieren tausendfach).
#pragma once

#include <cstdint>

namespace Bank::Intern {

struct Stueck {
  const uint8_t* p;
  int n;
};

// Gruppe (ohne ihr erstes Blank), Nachname und Vorname einer Zeile.
void KopfTeile(const uint8_t* z, int n, Stueck& gruppe, Stueck& nachname, Stueck& vorname);

// Faltet ein Stück (Großbuchstaben, Umlaute und ß aufgelöst) hinter ziel;
// gibt die neue Länge zurück.
int Falten(const Stueck& s, uint8_t* ziel, int laenge);

inline constexpr int SchluesselMax = 60;
// Sortierschlüssel einer Zeile; gibt seine Länge zurück.
int SchluesselBilden(const uint8_t* z, int n, uint8_t (&ziel)[SchluesselMax]);

bool ZeileKleiner(const uint8_t* a, int na, const uint8_t* b, int nb);

}  // namespace Bank::Intern
