// Messungen des Registers: Vergleich ohne Heap, Einsortieren gegen
// std::vector + upper_bound, Sortieren gegen std::sort, Suche.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <vector>

#include "platform/pc.h"
#include "platform/script/skript.h"
#include "register/bank.h"
#include "register/befehle.h"
#include "toolkit/inout.h"
#include "shell/oberflaeche.h"

// --- Zählen jeder Heap-Anforderung (operator new und malloc) ------------------
static std::atomic<long> Anforderungen{0};

// The glibc functions behind malloc. The replacements below must call these, since calling malloc
// from malloc would recurse without end.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void __libc_free(void*);

// Relaxed order is enough, because only the total matters and no other data depends on the
// counter.
extern "C" void* malloc(size_t n) {
  Anforderungen.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t a, size_t b) {
  Anforderungen.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(a, b);
}
// Counts as one request even if the block can grow in place.
extern "C" void* realloc(void* p, size_t n) {
  Anforderungen.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
extern "C" void free(void* p) { __libc_free(p); }

// Goes straight to __libc_malloc, so that one new counts once and not a second time through
// malloc. A size of 0 becomes 1, because new must return a non-null pointer.
void* operator new(size_t n) {
  Anforderungen.fetch_add(1, std::memory_order_relaxed);
  void* p = __libc_malloc(n ? n : 1);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
// Counted by operator new, so there is no increment of its own.
void* operator new[](size_t n) { return operator new(n); }
// Memory from new comes from __libc_malloc, so all forms of delete give it back through
// __libc_free. Releases are not counted.
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }

namespace {

using namespace Bank;

const char* Gruppen[] = {"  5", " 5a", " 7c", "10a", "10b", " 8d", "13"};
// Several names differ only in case or in the spelling of an umlaut, so comparisons often cannot
// decide on the first letter. The lengths 7 and 14 of the two arrays are repeated as moduli in
// ZufallsFelder and must change with them.
const char* Namen[] = {"Müller", "Mueller", "MULDER", "Özdemir", "Oberhof", "Pohl", "Schäfer",
                       "Weiß", "anna", "Anna", "Zoe", "Änne", "Meier", "Mustafa"};

SatzFelder ZufallsFelder(std::mt19937& z, int k) {
  SatzFelder f = LeerSatz;
  f.Feld[1] = Basis::AusUtf8(Gruppen[z() % 7]);
  f.Feld[2] = Basis::AusUtf8(std::string(Namen[z() % 14]) + std::to_string(z() % 100));
  f.Feld[3] = Basis::AusUtf8(Namen[z() % 14]);
  f.Feld[4] = "w"_t;
  f.Feld[5] = "0441 123456"_t;
  f.Feld[6] = "13.05.80"_t;
  f.Feld[7] = "Oldenburg"_t;
  // The running number keeps records distinct even when all the random fields coincide.
  f.Feld[18] = Basis::ZahlText(k);
  return f;
}

SatzZeile Verbinden(const SatzFelder& f) {
  SatzZeile z = f.Feld[1];
  // The comma keeps both appends in the loop body. An empty field still gets its tab, so field k
  // always follows k - 1 tabs.
  for (int k = 2; k <= FeldAnzahl; ++k) z += uint8_t(9), z += f.Feld[k];
  return z;
}

std::vector<SatzFelder> Daten(int n) {
  // A fixed seed: every call yields the same records, so the compared benchmarks work on equal
  // data.
  std::mt19937 z(1999);
  std::vector<SatzFelder> v;
  for (int k = 0; k < n; ++k) v.push_back(ZufallsFelder(z, k));
  return v;
}

void Oberflaeche() {
  Skript::Zuruecksetzen();
  Inout::InoutInitialisieren();
  Tavo::FarbenSetzen();  // die Farben der Programmschale
}

// Register mit den Zeilen in zufälliger Reihenfolge (wie aus einer Datei).
void ZufallsRegister(std::vector<uint8_t*>& reihenfolge) {
  RegisterInitialisieren();
  auto daten = Daten(HoechstZahl);
  // The table counts from 1, the vector from 0: daten[0] goes to SatzTabelle[1].
  for (int i = 0; i < HoechstZahl; ++i) SatzTabelle[i + 1] = BlockAnlegen(Verbinden(daten[size_t(i)]));
  SatzAnzahl = HoechstZahl;
  // Copies the pointers, not the blocks. The sorting benchmarks use them to restore the unsorted
  // order before each round.
  reihenfolge.assign(SatzTabelle + 1, SatzTabelle + HoechstZahl + 1);
}

void BM_SatzKleiner(benchmark::State& st) {
  SatzZeile a = Basis::AusUtf8(" 7c\tMüller\tAnna\tw\t0441\t13.05.80");
  SatzZeile b = Basis::AusUtf8(" 7c\tMueller\tAnna\tw\t0441\t13.05.80");
  long vorher = Anforderungen.load();
  for (auto _ : st) {
    benchmark::DoNotOptimize(SatzKleiner(a, b));
    benchmark::DoNotOptimize(SatzKleiner(b, a));
  }
  // Each round compares in both directions, hence the factor 2. Both lines were built before the
  // counter was read, so they do not count.
  st.counters["heap_je_vergleich"] = double(Anforderungen.load() - vorher) / double(2 * st.iterations());
}
BENCHMARK(BM_SatzKleiner);

void BM_Speichern1999_Register(benchmark::State& st) {
  auto daten = Daten(HoechstZahl);
  for (auto _ : st) {
    // Part of the measured time, but needed: each round has to fill an empty register.
    RegisterInitialisieren();
    for (const SatzFelder& f : daten) SatzSpeichern(f, 0);
    benchmark::DoNotOptimize(SatzTabelle[1]);
  }
  RegisterInitialisieren();
}
BENCHMARK(BM_Speichern1999_Register)->Unit(benchmark::kMillisecond);

void BM_Speichern1999_VectorUpperBound(benchmark::State& st) {
  auto daten = Daten(HoechstZahl);
  std::vector<SatzZeile> zeilen;
  // The fields are joined before the loop, so the timed part is allocating, searching and
  // inserting.
  for (const SatzFelder& f : daten) zeilen.push_back(Verbinden(f));
  std::vector<uint8_t*> v;
  v.reserve(HoechstZahl);
  for (auto _ : st) {
    // The blocks of the previous round; in the first round v is still empty. The first byte holds
    // the length, so a line of 60 bytes is freed as 61.
    for (uint8_t* b : v) PC::HeapFreigeben(b, size_t(b[0]) + 1);
    v.clear();
    for (const SatzZeile& z : zeilen) {
      uint8_t* b = BlockAnlegen(z);
      // v stays sorted after every insertion, which upper_bound relies on. Equal lines go behind
      // those already there. The reserve above means that insertion only shifts pointers and never
      // reallocates.
      v.insert(std::upper_bound(v.begin(), v.end(), b, BlockKleiner), b);
    }
    benchmark::DoNotOptimize(v.data());
  }
  // The blocks of the last round are still allocated here.
  for (uint8_t* b : v) PC::HeapFreigeben(b, size_t(b[0]) + 1);
}
BENCHMARK(BM_Speichern1999_VectorUpperBound)->Unit(benchmark::kMillisecond);

void BM_Sortieren1999_TeilSortieren(benchmark::State& st) {
  Oberflaeche();
  std::vector<uint8_t*> reihenfolge;
  ZufallsRegister(reihenfolge);
  Inout::WarteFensterAuf(45);  // die Punkte gehen in den Bildspeicher
  long heap = 0;
  for (auto _ : st) {
    // Without this copy every round after the first would sort an already sorted table. It is
    // timed, as in the std::sort benchmark, but lies outside the heap count.
    std::copy(reihenfolge.begin(), reihenfolge.end(), SatzTabelle + 1);
    long vorher = Anforderungen.load();
    TeilSortieren(1, SatzAnzahl);
    heap += Anforderungen.load() - vorher;
  }
  Inout::WarteFensterZu();
  st.counters["heap_je_sortieren"] = double(heap) / double(st.iterations());
  RegisterInitialisieren();
}
BENCHMARK(BM_Sortieren1999_TeilSortieren)->Unit(benchmark::kMillisecond);

void BM_Sortieren1999_StdSort(benchmark::State& st) {
  std::vector<uint8_t*> reihenfolge;
  ZufallsRegister(reihenfolge);
  for (auto _ : st) {
    std::copy(reihenfolge.begin(), reihenfolge.end(), SatzTabelle + 1);
    // The end pointer is one past the last entry, because the table starts at 1. BlockKleiner is
    // also the order used for upper_bound above.
    std::sort(SatzTabelle + 1, SatzTabelle + SatzAnzahl + 1, BlockKleiner);
  }
  RegisterInitialisieren();
}
BENCHMARK(BM_Sortieren1999_StdSort)->Unit(benchmark::kMillisecond);

void BM_Suchen1999(benchmark::State& st) {
  std::vector<uint8_t*> reihenfolge;
  ZufallsRegister(reihenfolge);
  // No generated name contains this key, so no hit can end the search early and the whole register
  // is searched.
  Text<40> schluessel = VergleichsSchluessel(Basis::AusUtf8("Niemand"));
  long vorher = Anforderungen.load();
  for (auto _ : st) benchmark::DoNotOptimize(NaechsterTreffer(schluessel, true, 1));
  // Divided by rounds times records: one request per record would show as 1.
  st.counters["heap_je_satz"] = double(Anforderungen.load() - vorher) / double(st.iterations() * HoechstZahl);
  RegisterInitialisieren();
}
BENCHMARK(BM_Suchen1999)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
