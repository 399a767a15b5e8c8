// Bytes, die die Differenzausgabe des Terminaltreibers für typische
// Bildwechsel schickt (Zähler: Bytes, Bytes je Zelle).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/bildausgabe.h"

namespace {

uint8_t bild[4000];

void Schreiben(int x, int y, const char* text, uint8_t attr) {
  for (; *text && x <= 80; ++text, ++x) {
    bild[((y - 1) * 80 + (x - 1)) * 2] = uint8_t(*text);
    bild[((y - 1) * 80 + (x - 1)) * 2 + 1] = attr;
  }
}

void Faerben(int x, int y, int breite, uint8_t attr) {
  for (int i = x; i < x + breite; ++i) bild[((y - 1) * 80 + (i - 1)) * 2 + 1] = attr;
}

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

// Startbild: Menüleiste, 23 Listenzeilen mit Balken, Knopfleiste.
void Startbild(int anfang) {
  std::memset(bild, 0, sizeof bild);
  Schreiben(1, 1, "  Datei   Sch\x81ler   Drucken      Jahr: 9798   1(312)          Tavo 0.8 -kw-   ", 0x30);
  for (int y = 2; y <= 24; ++y) Listenzeile(y, anfang + y - 2);
  Faerben(2, 2, 78, 0x5E);
  Schreiben(1, 25, "     \x1E        \x1F      Bild \x1E    Bild \x1F    Suchen F1    Besch. F5    Infos <\xC4\xD9    ", 0x30);
  for (int x : {5, 14, 21, 31, 41, 54, 67}) Faerben(x, 25, 9, 0x5E);
}

size_t Senden(Bildausgabe::Zustand& z) {
  std::string aus;
  Bildausgabe::Zeichnen(z, bild, 1, 1, 0x20, 0, aus);
  return aus.size();
}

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
    Faerben(2, 2, 78, 0x70);
    Faerben(2, 3, 78, 0x5E);
    Schreiben(49, 1, "2(312)", 0x30);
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
    Faerben(2, 2, 78, 0x70);
    Faerben(2, 24, 78, 0x5E);
    Senden(z);
    // Balken unten, eine Zeile weiter: Liste rollt hoch, neue Zeile unten.
    std::memmove(bild + 160, bild + 320, 22 * 160);
    Listenzeile(24, 24);
    Faerben(2, 23, 78, 0x70);
    Faerben(2, 24, 78, 0x5E);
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
