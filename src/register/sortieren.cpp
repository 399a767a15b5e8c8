// Sortieren des ganzen Registers: Teilungssortieren mit dem mittleren Satz
// als Vergleichssatz, ein Punkt im Wartefenster je Tausch.
#include <cstring>

#include "../platform/pc.h"
#include "bank.h"
#include "befehle.h"
#include "kopf.h"
#include "../toolkit/inout.h"

namespace Bank {

namespace {
// Schlüssel des Vergleichssatzes einmal je Teilung; die Sätze werden je
// Vergleich neu gefaltet.
struct Schluessel {
  uint8_t z[Intern::SchluesselMax];
  int n;
};

void Bilden(const uint8_t* block, Schluessel& s) { s.n = Intern::SchluesselBilden(block + 1, block[0], s.z); }

int Vergleich(const Schluessel& a, const Schluessel& b) {
  int m = a.n < b.n ? a.n : b.n;
  int d = std::memcmp(a.z, b.z, size_t(m));
  if (d != 0) return d;
  return a.n - b.n;
}
}  // namespace

void TeilSortieren(int von, int bis) {
  // Der kleinere Teil rekursiv, der größere in der Schleife: die Tiefe
  // bleibt unter log2(1999).
  while (von < bis) {
    int i = von, j = bis;
    // Eine Kopie des mittleren Satzes als Vergleichssatz.
    uint8_t kopie[256];
    const uint8_t* mitte = SatzTabelle[(von + bis) / 2];
    std::memcpy(kopie, mitte, size_t(mitte[0]) + 1);
    Schluessel pivot, s;
    Bilden(kopie, pivot);
    do {
      for (;;) {
        Bilden(SatzTabelle[i], s);
        if (Vergleich(s, pivot) >= 0) break;
        ++i;
      }
      for (;;) {
        Bilden(SatzTabelle[j], s);
        if (Vergleich(pivot, s) >= 0) break;
        --j;
      }
      if (i <= j) {
        if (i < j) {
          Inout::SchreibeZeichen('.');
          uint8_t* t = SatzTabelle[i];
          SatzTabelle[i] = SatzTabelle[j];
          SatzTabelle[j] = t;
        }
        ++i;
        --j;
      }
    } while (i <= j);
    if (j - von < bis - i) {
      if (von < j) TeilSortieren(von, j);
      von = i;
    } else {
      if (i < bis) TeilSortieren(i, bis);
      bis = j;
    }
  }
}

void SchuelerSortieren() {
  Inout::WarteFensterAuf(45);
  Inout::Schreibe(" Bitte Geduld, die Daten werden sortiert. "_t);
  PC::Darstellen();  // das Fenster steht, bevor die Arbeit beginnt
  if (SatzAnzahl >= 2) TeilSortieren(1, SatzAnzahl);
  Inout::WarteFensterZu();
  ListeZeichnen();
  Geaendert = true;
}

}  // namespace Bank
