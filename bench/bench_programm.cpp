// Das echte Programm im Pseudoterminal: Start bis die volle Liste von 1999
// Sätzen auf dem Terminal steht, Rechenzeit im Leerlauf, Zeit von einer Taste
// bis zum geänderten Bild.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "messplatz.h"

namespace {

using Uhr = std::chrono::steady_clock;

double MsSeit(Uhr::time_point t) { return std::chrono::duration<double, std::milli>(Uhr::now() - t).count(); }

// Ordner mit TAVO.INI und einer Datei von 1999 Zeilen zu 254 Zeichen.
const std::string& Ordner() {
  static std::string ordner = [] {
    char muster[] = "/tmp/tavo-bench-prog-XXXXXX";
    std::string o = mkdtemp(muster) ? muster : "/tmp";
    std::ofstream(o + "/TAVO.INI", std::ios::binary) << "GROSS.TVO\r\n";
    std::ofstream f(o + "/GROSS.TVO", std::ios::binary);
    for (int i = 1; i <= 1999; ++i) {
      std::string z = " 7c\tName" + std::to_string(i) + "\t";
      while (z.size() < 254) z += char('a' + (z.size() + size_t(i)) % 26);
      f << z << "\r\n";
    }
    return o;
  }();
  return ordner;
}

// Tavo im Pseudoterminal im Ordner mit der großen Datei.
struct Programm : Messplatz::Sitzung {
  Programm() : Sitzung({TAVO_PROGRAMM}, {"TERM=xterm-256color"}, Ordner()) {}
};

void StartBisListe(benchmark::State& st) {
  for (auto _ : st) {
    auto start = Uhr::now();
    Programm p;
    if (!p.Warte("1(1999)", 5000)) st.SkipWithError("Liste kam nicht");
    st.SetIterationTime(MsSeit(start) / 1000.0);
  }
}

void Leerlauf(benchmark::State& st) {
  double anteil = 0;
  for (auto _ : st) {
    Programm p;
    if (!p.Warte("1(1999)", 5000)) st.SkipWithError("Liste kam nicht");
    p.Leeren(200);
    double cpu0 = p.CpuSekunden();
    auto start = Uhr::now();
    while (MsSeit(start) < 10000) p.Lies(500);
    anteil = (p.CpuSekunden() - cpu0) / (MsSeit(start) / 1000.0) * 100.0;
  }
  st.counters["Prozent_eines_Kerns"] = anteil;
}

void TasteBisBild(benchmark::State& st) {
  std::vector<double> zeiten;
  for (auto _ : st) {
    Programm p;
    if (!p.Warte("1(1999)", 5000)) st.SkipWithError("Liste kam nicht");
    p.Leeren(100);
    for (int i = 0; i < 40; ++i) {
      p.aus.clear();
      auto start = Uhr::now();
      const char* taste = (i % 2 == 0) ? "\x1B[B" : "\x1B[A";  // Pfeil ab, Pfeil auf
      if (!p.Schreiben(taste)) st.SkipWithError("schreiben");
      if (!p.Lies(1000)) st.SkipWithError("kein Bild");
      zeiten.push_back(MsSeit(start));
      p.Leeren(30);
    }
  }
  double summe = 0, hoechst = 0;
  for (double z : zeiten) {
    summe += z;
    if (z > hoechst) hoechst = z;
  }
  st.counters["ms_Mittel"] = zeiten.empty() ? 0 : summe / double(zeiten.size());
  st.counters["ms_Hoechst"] = hoechst;
}

// Knopf ▼ der unteren Leiste 1,5 s gehalten: wie oft der Balken wandert und
// wie lang eine Wiederholung nach der ersten Pause (10 Ticks) dauert.
void KnopfGehalten(benchmark::State& st) {
  int schritte = 0;
  for (auto _ : st) {
    Programm p;
    if (!p.Warte("1(1999)", 5000)) st.SkipWithError("Liste kam nicht");
    p.Leeren(100);
    const std::string druck = "\x1B[<0;13;25M", los = "\x1B[<0;13;25m";
    if (!p.Schreiben(druck)) st.SkipWithError("schreiben");
    auto start = Uhr::now();
    while (MsSeit(start) < 1500) p.Lies(50);
    if (!p.Schreiben(los)) st.SkipWithError("schreiben");
    p.Leeren(200);
    // Ganzes Bild neu (SIGWINCH), dann die Auswahl aus der Statuszeile lesen.
    p.aus.clear();
    kill(p.pid, SIGWINCH);
    p.Leeren(300);
    size_t stelle = p.aus.rfind("(1999)");
    size_t anfang = stelle;
    while (anfang > 0 && p.aus[anfang - 1] >= '0' && p.aus[anfang - 1] <= '9') --anfang;
    if (stelle == std::string::npos || anfang == stelle) st.SkipWithError("Statuszeile fehlt");
    else schritte = std::stoi(p.aus.substr(anfang, stelle - anfang)) - 1;
  }
  st.counters["Schritte_in_1500ms"] = schritte;
  st.counters["ms_je_Wiederholung"] = schritte > 2 ? (1500.0 - 549.0) / double(schritte - 2) : 0;
}

}  // namespace

BENCHMARK(KnopfGehalten)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartBisListe)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(Leerlauf)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TasteBisBild)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
