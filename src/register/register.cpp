// Das Register im Speicher: Tabelle der Satzzeilen (je ein Heap-Block),
// Einsortieren und Entfernen.
#include <cstring>

#include "bank.h"
#include "kopf.h"
#include "../platform/pc.h"

namespace Bank {

uint8_t* SatzTabelle[TabellenPlaetze + 1];
int16_t SatzAnzahl;
int16_t AktSatz;
int16_t ListenAnfang;
int16_t BalkenZeile;
KurzText DateiName;
uint32_t DateiZeit;
bool Geaendert;
bool EinfuegeModus;

SatzZeile Satz(int n) {
  SatzZeile z;
  if (n >= 1 && n <= TabellenPlaetze && SatzTabelle[n] != nullptr)
    z.Setzen(SatzTabelle[n] + 1, SatzTabelle[n][0]);
  return z;
}

uint8_t* BlockAnlegen(const SatzZeile& zeile) {
  auto* b = static_cast<uint8_t*>(PC::HeapHolen(size_t(zeile.n) + 1));
  if (b == nullptr) return nullptr;
  b[0] = zeile.n;
  std::memcpy(b + 1, zeile.z, zeile.n);
  return b;
}

void PlatzLeeren(int n) {
  if (n < 1 || n > TabellenPlaetze || SatzTabelle[n] == nullptr) return;
  PC::HeapFreigeben(SatzTabelle[n], size_t(SatzTabelle[n][0]) + 1);
  SatzTabelle[n] = nullptr;
}

void RegisterInitialisieren() {
  // Beim Start ist nichts belegt; ein zweiter Aufruf gibt Belegtes zurück.
  for (int i = 1; i <= TabellenPlaetze; ++i) PlatzLeeren(i);
  SatzAnzahl = 0;
  AktSatz = 1;
  ListenAnfang = 1;
  BalkenZeile = 0;
  DateiName.Leeren();
  DateiZeit = 0;
  Geaendert = false;
  EinfuegeModus = true;
}

void SatzEntfernen(int n) {
  if (n < 1 || n > SatzAnzahl) return;
  PlatzLeeren(n);
  for (int i = n; i < SatzAnzahl; ++i) SatzTabelle[i] = SatzTabelle[i + 1];
  SatzTabelle[SatzAnzahl] = nullptr;
  --SatzAnzahl;
}

namespace {
bool KleinerAlsSatz(const SatzZeile& zeile, int n) {
  const uint8_t* b = SatzTabelle[n];
  return Intern::ZeileKleiner(zeile.z, zeile.n, b + 1, b[0]);
}
}  // namespace

void SatzSpeichern(const SatzFelder& felder, int n) {
  SatzZeile zeile = felder.Feld[1];
  for (int k = 2; k <= FeldAnzahl; ++k) {
    zeile += uint8_t(9);
    zeile += felder.Feld[k];
  }
  bool ersetzen = n >= 1 && n <= SatzAnzahl;
  // Platz 2000 bleibt leer: ein neuer Satz bei 1999 Sätzen wird nicht gespeichert.
  if (!ersetzen && SatzAnzahl >= HoechstZahl) return;
  // Erst den neuen Block holen: fehlt der Speicher, bleibt der alte Satz stehen.
  uint8_t* block = BlockAnlegen(zeile);
  if (block == nullptr) return;
  if (ersetzen) SatzEntfernen(n);

  int lo = 1, hi = SatzAnzahl;
  int mid = lo + (hi - lo) / 2;
  if (SatzAnzahl > 0) {
    while (hi > lo) {
      if (KleinerAlsSatz(zeile, mid))
        hi = mid - 1;
      else
        lo = mid + 1;
      mid = lo + (hi - lo) / 2;
    }
    if (!KleinerAlsSatz(zeile, mid)) ++mid;
  }
  for (int i = SatzAnzahl; i >= mid; --i) SatzTabelle[i + 1] = SatzTabelle[i];
  SatzTabelle[mid] = block;
  ++SatzAnzahl;
}

}  // namespace Bank
