// Bytes, die die Differenzausgabe des Terminaltreibers für typische
// Bildwechsel schickt (Zähler: Bytes, Bytes je Zelle).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bildvorlage.h"
#include "platform/terminal/bildausgabe.h"

namespace {

using namespace Bildvorlage;

// Listenzeile wie im Register: Gruppe, Name, Vorname, Geschlecht, Geburtstag, Ort.
void Listenzeile(int y, int nr) {
  static const char* namen[] = {"Mustermann", "Schmidt", "Yilmaz", "Kowalski"};
  static const char* vornamen[] = {"Maximilian", "Anna", "Elif", "Jan"};
  char gruppe[8];
  std::snprintf(gruppe, sizeof gruppe, "%2d%c", 5 + nr % 6, 'a' + nr % 4);
  Schreiben(1, y, "                                                                                ", 0x70);
  Schreiben(2, y, gruppe, 0x70);
  Schreiben(7, y, namen[nr % 4], 0x70);
  Schreiben(29, y, vornamen[nr % 4], 0x70);
  Schreiben(51, y, nr % 2 ? "m" : "w", 0x70);
  Schreiben(54, y, "01.02.2010", 0x70);
  Schreiben(71, y, "Hamburg", 0x70);
}

// Startbild: Menüleiste, 23 Listenzeilen ab anfang mit Balken, Knopfleiste.
void Startbild(int anfang) { Bildvorlage::Startbild(Listenzeile, anfang); }

Bildausgabe::Zustand Gezeigt() {
  Bildausgabe::Zustand z;
  Bildausgabe::Zuruecksetzen(z, 80, 25);
  Startbild(1);
  Senden(z);
  return z;
}

void Melden(benchmark::State& st, size_t bytes, double zellen) {
  st.counters["Bytes"] = double(bytes);
  if (zellen > 0) st.counters["BytesJeZelle"] = double(bytes) / zellen;
}

void BM_Startbild(benchmark::State& st) {
  size_t n = 0;
  for (auto _ : st) {
    Bildausgabe::Zustand z;
    Bildausgabe::Zuruecksetzen(z, 80, 25);
    Startbild(1);
    n = Senden(z);
  }
  Melden(st, n, 2000);  // Ziel: höchstens 1,2 Bytes je Zelle
}

void BM_ZeileUmfaerben(benchmark::State& st) {
  size_t n = 0;
  for (auto _ : st) {
    Bildausgabe::Zustand z = Gezeigt();
    Faerben(2, 10, 78, 0x5E);
    n = Senden(z);
  }
  Melden(st, n, 78);  // Ziel: höchstens 100 Bytes
}

void BM_BalkenZiehen(benchmark::State& st) {
  size_t n = 0;
  for (auto _ : st) {
    Bildausgabe::Zustand z = Gezeigt();
    BalkenZiehen();
    n = Senden(z);
  }
  Melden(st, n, 156);  // Ziel: höchstens 180 Bytes
}

void BM_ArbeitsbereichRollen(benchmark::State& st) {
  size_t n = 0;
  for (auto _ : st) {
    Bildausgabe::Zustand z;
    Bildausgabe::Zuruecksetzen(z, 80, 25);
    Startbild(1);
    BalkenUnten();
    Senden(z);
    ListeRollen(Listenzeile);
    Schreiben(49, 1, "24(312)", 0x30);
    n = Senden(z);
  }
  Melden(st, n, 80);  // Ziel: höchstens 250 Bytes
}

}  // namespace

BENCHMARK(BM_Startbild);
BENCHMARK(BM_ZeileUmfaerben);
BENCHMARK(BM_BalkenZiehen);
BENCHMARK(BM_ArbeitsbereichRollen);
BENCHMARK_MAIN();
