// Bytes der Differenzausgabe je Terminalart, nebeneinander: xterm (Vergleich),
// einfarbig (NO_COLOR), vt100 (einfarbig, ohne ECH und bce),
// acht Farben, Latin-1. Bildwechsel wie in bench_terminal: Startbild,
// Balken eine Zeile weiter, Liste rollt eine Zeile.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bildvorlage.h"
#include "platform/terminal/bildausgabe.h"

namespace {

using namespace Bildvorlage;

// The row for nr 1 gets the group " 6b" (5 + 1 % 6 and 'a' + 1 % 4). Umlauts stand as single CP437
// bytes, because one byte fills one cell.
void Listenzeile(int y, int nr) {
  static const char* namen[] = {"M\x81ller", "Schmidt", "Yilmaz", "Kowalski"};
  char gruppe[8];
  std::snprintf(gruppe, sizeof gruppe, "%2d%c", 5 + nr % 6, 'a' + nr % 4);
  // Blanks the whole row first: after rolling, row 24 still holds the old text, and shorter names
  // would leave its remains behind.
  Schreiben(1, y, "                                                                                ", 0x70);
  Schreiben(2, y, gruppe, 0x70);
  Schreiben(7, y, namen[nr % 4], 0x70);
  Schreiben(29, y, nr % 2 ? "J\x94rg" : "Anna", 0x70);
  Schreiben(54, y, "01.02.1986", 0x70);
}

void Startbild() { Bildvorlage::Startbild(Listenzeile, 1); }

enum Art { Xterm, EinfarbigArt, Vt100, AchtFarben, Latin1 };

// Each iteration needs a fresh state. With a state that already shows the picture, Senden would
// count only the differences to it.
Bildausgabe::Zustand Neu(Art a) {
  Bildausgabe::Zustand z;
  Bildausgabe::Zuruecksetzen(z, 80, 25);
  if (a == EinfarbigArt || a == Vt100) z.einfarbig = true;
  if (a == Vt100) {
    z.ech = z.bce = false;  // Rollbereich hat vt100, einfarbig auch ohne bce
    z.cursor = Faehigkeiten::Cursor::Keiner;
  }
  if (a == AchtFarben) z.farben16 = false;
  if (a == Latin1) z.zeichensatz = Zeichensatz::Art::Latin1;
  return z;
}

void BM_Startbild(benchmark::State& st, Art a) {
  size_t n = 0;
  for (auto _ : st) {
    Bildausgabe::Zustand z = Neu(a);
    Startbild();
    n = Senden(z);
  }
  st.counters["Bytes"] = double(n);
}

// The first Senden brings the state up to the start picture and its count is dropped, so n holds
// only the bytes for moving the bar.
void BM_BalkenZiehen(benchmark::State& st, Art a) {
  size_t n = 0;
  for (auto _ : st) {
    Bildausgabe::Zustand z = Neu(a);
    Startbild();
    Senden(z);
    BalkenZiehen();
    n = Senden(z);
  }
  st.counters["Bytes"] = double(n);
}

void BM_ListeRollen(benchmark::State& st, Art a) {
  size_t n = 0;
  for (auto _ : st) {
    Bildausgabe::Zustand z = Neu(a);
    Startbild();
    // The bar must be at the bottom before the first Senden, since ListeRollen starts from a bar
    // in row 24.
    BalkenUnten();
    Senden(z);
    ListeRollen(Listenzeile);
    n = Senden(z);
  }
  st.counters["Bytes"] = double(n);
}

}  // namespace

// The last line has no semicolon; the place of use supplies it.
#define JE_ART(f)                              \
  BENCHMARK_CAPTURE(f, xterm, Xterm);          \
  BENCHMARK_CAPTURE(f, einfarbig, EinfarbigArt); \
  BENCHMARK_CAPTURE(f, vt100, Vt100);          \
  BENCHMARK_CAPTURE(f, acht_farben, AchtFarben); \
  BENCHMARK_CAPTURE(f, latin1, Latin1)
JE_ART(BM_Startbild);
JE_ART(BM_BalkenZiehen);
JE_ART(BM_ListeRollen);
BENCHMARK_MAIN();
