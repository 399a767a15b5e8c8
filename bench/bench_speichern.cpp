// "speichern" der Datei des Registers (1999 Zeilen zu 254 Zeichen) in einem
// Ordner mit 2000 lang benannten Einträgen neben dem gleichen Speichern in
// einem Ordner mit 10: die Größe des Ordners soll kaum zählen. Beide auf
// tmpfs, so misst es die Arbeit des Programms, nicht die der Platte.
#include <benchmark/benchmark.h>
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "datafiles/datei.h"
#include "platform/dos.h"
#include "platform/script/skript.h"
#include "register/bank.h"
#include "toolkit/inout.h"

namespace {

std::string Zeile(int i) {
  std::string z = std::to_string(i) + "\t";
  while (z.size() < 254) z += char('a' + (z.size() + size_t(i)) % 26);
  return z;
}

std::string Ordner(int nachbarn) {
  char muster[] = "/dev/shm/tavo-bench-speichern-XXXXXX";
  if (mkdtemp(muster) == nullptr) return "";
  const std::string o = muster;
  std::ofstream f(o + "/KLASSE.TVO", std::ios::binary);
  for (int i = 1; i <= 1999; ++i) f << Zeile(i) << "\r\n";
  for (int i = 0; i < nachbarn; ++i)
    std::ofstream(o + "/ein langer name fuer schueler nummer " + std::to_string(i) + ".txt") << "x\r\n";
  return o;
}

void Wegraeumen(const std::string& o) {
  nftw(
      o.c_str(), [](const char* p, const struct stat*, int art, struct FTW*) { return art == FTW_DP ? rmdir(p) : unlink(p); },
      16, FTW_DEPTH | FTW_PHYS);
}

void SpeichernNeben(benchmark::State& st, int nachbarn) {
  const std::string o = Ordner(nachbarn);
  Skript::Zuruecksetzen();
  Inout::InoutInitialisieren();
  Bank::RegisterInitialisieren();
  Inout::ArbeitUnten = 24;
  Dos::LaufwerkSetzen(2, o.c_str());
  Dos::VerzeichnisWechseln("C:\\"_t);
  Skript::Lauf([] { Datei::Laden("C:\\KLASSE.TVO"_t); });
  if (Bank::SatzAnzahl != 1999) st.SkipWithError("nicht geladen");
  bool gut = true;
  for (auto _ : st) {
    Skript::Lauf([&] { gut = Datei::Speichern(Bank::DateiName); });
    if (!gut) st.SkipWithError("Speichern gescheitert");
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * 1999 * 256);
  Wegraeumen(o);
}

void Speichern10(benchmark::State& st) { SpeichernNeben(st, 10); }
void Speichern2000(benchmark::State& st) { SpeichernNeben(st, 2000); }

}  // namespace

BENCHMARK(Speichern10)->Unit(benchmark::kMicrosecond);
BENCHMARK(Speichern2000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
