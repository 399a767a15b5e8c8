// Der Terminaltreiber am echten Programm im Pseudoterminal: Weckungen und
// Rechenzeit im Leerlauf je Fensterart und mit gehaltenem Knopf, Zeit von
// einer Taste bis zur ersten Antwort je Tastenart, ein Einfügen von 1 MB in
// ein Feld, und wie schnell SIGTERM ein Programm beendet, dessen Terminal
// nichts mehr abnimmt.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "messplatz.h"

namespace {

using Uhr = std::chrono::steady_clock;

double MsSeit(Uhr::time_point t) { return std::chrono::duration<double, std::milli>(Uhr::now() - t).count(); }

constexpr int MessMs = 5000;  // Dauer einer Leerlaufmessung

// Ordner mit TAVO.INI und 1999 Sätzen; leer: ohne Einstellungsdatei.
std::string Ordner(bool mitDaten) {
  // mkdtemp writes the chosen name over the six X, so this must be a writable array and not a
  // pointer to a literal.
  char muster[] = "/tmp/tavo-bench-treiber-XXXXXX";
  std::string o = mkdtemp(muster) ? muster : "/tmp";
  if (!mitDaten) return o;
  std::ofstream(o + "/TAVO.INI", std::ios::binary) << "GROSS.TVO\r\n";
  std::ofstream f(o + "/GROSS.TVO", std::ios::binary);
  // The names run from Name9999 down to Name8001, all with four digits, so the file starts out in
  // descending order of names. f is closed on return, which puts the whole file in place before a
  // program is started on it.
  for (int i = 1; i <= 1999; ++i)
    f << " 7c\tName" << (10000 - i) << "\tVorname" << i << "\tm\t0511\t01.01.86\r\n";
  return o;
}

// Tavo im Pseudoterminal, 80×25, xterm-256color.
struct Programm : Messplatz::Sitzung {
  explicit Programm(const std::string& ordner) : Sitzung({TAVO_PROGRAMM}, {"TERM=xterm-256color"}, ordner) {}
  // Folge senden und warten, bis text erscheint.
  bool Schritt(const std::string& folge, const std::string& text) {
    // Emptied before the keys go out, so text left in aus by an earlier step is gone when the wait
    // begins.
    aus.clear();
    Schreiben(folge);
    return Warte(text);
  }
};

const char* const F10 = "\x1B[21~";
const char* const Runter = "\x1B[B";

// folge is what gets sent, text what has to appear afterwards. Lists of these are worked through
// in order, each step waiting for its text before the next one is sent.
struct Schritt {
  std::string folge, text;
};

// Leerlauf in einem Fenster: Weckungen je Sekunde und Anteil eines Kerns.
void Leerlauf(benchmark::State& st, std::vector<Schritt> weg) {
  const std::string ordner = Ordner(true);
  for (auto _ : st) {
    Programm p(ordner);
    if (!p.Warte("1(1999)")) st.SkipWithError("Liste kam nicht");
    p.Leeren(100);
    for (const Schritt& s : weg)
      if (!p.Schritt(s.folge, s.text)) st.SkipWithError(("kam nicht: " + s.text).c_str());
    // The output of the last step should be over before the start values are taken, otherwise its
    // work would count as idle load.
    p.Leeren(200);
    const long w0 = p.Wechsel();
    const double c0 = p.CpuSekunden();
    // Repeats until 5000 ms have passed, so a Lies that returns early does not cut the measurement
    // short. The rates use the time really elapsed: 250 switches in 5.0 s give 50 per second, 0.05
    // s of CPU time gives 1 percent.
    auto start = Uhr::now();
    while (MsSeit(start) < MessMs) p.Lies(MessMs);
    const double s = MsSeit(start) / 1000.0;
    st.counters["Weckungen_je_s"] = double(p.Wechsel() - w0) / s;
    st.counters["Prozent_eines_Kerns"] = (p.CpuSekunden() - c0) / s * 100.0;
  }
}

// Zeit von einer Taste bis zur ersten Antwort auf dem Terminal.
void TasteBisBild(benchmark::State& st, bool mitDaten, std::vector<Schritt> anfang, std::vector<Schritt> vorher,
                  std::string taste, std::string zurueck) {
  const std::string ordner = Ordner(mitDaten);
  std::vector<double> zeiten;
  for (auto _ : st) {
    Programm p(ordner);
    if (!p.Warte(mitDaten ? "1(1999)" : "Tavo 0.8")) st.SkipWithError("Start kam nicht");
    p.Leeren(100);
    for (const Schritt& s : anfang)
      if (!p.Schritt(s.folge, s.text)) st.SkipWithError(("kam nicht: " + s.text).c_str());
    // Twenty samples come from one program. vorher before the key and zurueck after it bring back
    // the same starting screen each time, so the samples stay comparable.
    for (int i = 0; i < 20; ++i) {
      for (const Schritt& s : vorher)
        if (!p.Schritt(s.folge, s.text)) st.SkipWithError(("kam nicht: " + s.text).c_str());
      p.Leeren(50);
      // Old output is drained and dropped before the clock starts; a late byte from the step
      // before would otherwise pass for the answer. The clock stops when Lies returns, so this is
      // the time to the first output and not to the finished picture.
      p.aus.clear();
      auto start = Uhr::now();
      p.Schreiben(taste);
      if (!p.Lies(1000)) st.SkipWithError("keine Antwort");
      zeiten.push_back(MsSeit(start));
      p.Leeren(50);
      if (!zurueck.empty()) {
        p.Schreiben(zurueck);
        p.Leeren(80);
      }
      if (!mitDaten) break;  // die Meldung beim Start gibt es einmal
    }
  }
  std::sort(zeiten.begin(), zeiten.end());
  // Takes the upper of the two middle values when the number is even: with 20 samples that is
  // index 10, the eleventh smallest. This relies on the sorting above, as does back() for the
  // largest.
  st.counters["ms_Median"] = zeiten.empty() ? 0 : zeiten[zeiten.size() / 2];
  st.counters["ms_Hoechst"] = zeiten.empty() ? 0 : zeiten.back();
}

// 1 MB als Bracketed Paste in ein Feld des Formulars.
void Einfuegen1MB(benchmark::State& st) {
  const std::string ordner = Ordner(true);
  for (auto _ : st) {
    Programm p(ordner);
    if (!p.Warte("1(1999)")) st.SkipWithError("Liste kam nicht");
    p.Leeren(100);
    if (!p.Schritt("\r", "Information und Bearbeitung")) st.SkipWithError("Formular kam nicht");
    p.Leeren(100);
    // The markers of 6 bytes each enclose 100000 times 10 letters, which makes 1000012 bytes to
    // send.
    std::string daten = "\x1B[200~";
    for (int i = 0; i < 100000; ++i) daten += "abcdefghij";
    daten += "\x1B[201~";
    const double c0 = p.CpuSekunden();
    auto start = Uhr::now();
    size_t weg = 0;
    // Reading and writing have to alternate: the buffers of a pseudoterminal are finite, and if
    // nobody took the program's output, both sides could end up waiting for each other. write may
    // accept only part of a block, so weg advances by what was taken and the rest follows in a
    // later round.
    while (weg < daten.size()) {
      pollfd pf{p.fd, POLLIN | POLLOUT, 0};
      poll(&pf, 1, 1000);
      if (pf.revents & POLLIN) p.Lies(0);
      if (pf.revents & POLLOUT) {
        ssize_t w = write(p.fd, daten.data() + weg, std::min<size_t>(65536, daten.size() - weg));
        if (w > 0) weg += size_t(w);
      }
    }
    // fertig, wenn die Rechenzeit nicht mehr steigt
    double c = p.CpuSekunden(), zuletzt = -1;
    double fertigMs = MsSeit(start);
    // zuletzt starts at -1, which no CPU time equals, so the loop runs at least once. fertigMs is
    // taken before each wait of 100 ms, so the last, quiet wait is not included: if the CPU time
    // rises during the first wait and stands still in the second, the time at the start of the
    // second is reported.
    while (c != zuletzt) {
      zuletzt = c;
      fertigMs = MsSeit(start);
      p.Leeren(100);
      c = p.CpuSekunden();
    }
    st.counters["s_Rechenzeit"] = c - c0;
    st.counters["ms_bis_fertig"] = fertigMs;
  }
}

// Das Terminal nimmt nichts mehr ab: wie lange nach SIGTERM das Programm
// (mit Rettungsdatei) beendet ist.
void SigtermStehendesTerminal(benchmark::State& st) {
  const std::string ordner = Ordner(true);
  for (auto _ : st) {
    Programm p(ordner);
    if (!p.Warte("1(1999)")) st.SkipWithError("Liste kam nicht");
    if (!p.Schritt("\x1B[21;5~", "Bitte Geduld")) st.SkipWithError("Sortieren kam nicht");
    p.Leeren(200);
    // Sends 300 page keys without reading anything back, so the output piles up in the
    // pseudoterminal. Even rounds page down and odd ones up, which keeps the picture changing
    // instead of resting at one end of the list.
    for (int runde = 0; runde < 30; ++runde) {
      for (int i = 0; i < 10; ++i) p.Schreiben(runde % 2 ? "\x1B[5~" : "\x1B[6~");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto start = Uhr::now();
    kill(p.pid, SIGTERM);
    int w = 0;
    // WNOHANG returns 0 while the program still runs. Asking every 200 µs keeps the error of the
    // measured time small, and the limit of 10 s keeps a hanging program from blocking the
    // benchmark.
    while (waitpid(p.pid, &w, WNOHANG) != p.pid) {
      if (MsSeit(start) > 10000) {
        st.SkipWithError("endet nicht");
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    st.counters["ms_bis_Ende"] = MsSeit(start);
    // The system may give a reaped process number to another process, so it is cleared before p
    // goes out of scope.
    p.pid = -1;
  }
}

}  // namespace

BENCHMARK_CAPTURE(Leerlauf, Liste, std::vector<Schritt>{})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Leerlauf, Menue, std::vector<Schritt>{{F10, "Programmende"}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Leerlauf, Dialog, std::vector<Schritt>{{F10, "Programmende"}, {"\r", "verlassen?"}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Leerlauf, Formular, std::vector<Schritt>{{"\r", "Information und Bearbeitung"}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Leerlauf, Dateiauswahl,
                  std::vector<Schritt>{{F10, "Programmende"},
                                       {std::string(Runter) + Runter + Runter + "\r", "Verzeichnis"}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Knopf "Nein" der Abfrage beim Programmende gedrückt gehalten.
BENCHMARK_CAPTURE(Leerlauf, KnopfImDialogGehalten,
                  std::vector<Schritt>{{F10, "Programmende"}, {"\r", "verlassen?"}, {"\x1B[<0;18;14M", ""}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Knopf ▼ der unteren Leiste gehalten: wiederholt je Durchlauf (20 ms Pause).
BENCHMARK_CAPTURE(Leerlauf, KnopfLeisteGehalten, std::vector<Schritt>{{"\x1B[<0;13;25M", ""}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Knopf ▲ gehalten, die Liste schon oben: nichts wandert, die Wiederholung
// braucht 50 Weckungen je s (alle 20 ms), nicht mehr.
BENCHMARK_CAPTURE(Leerlauf, KnopfLeisteGehaltenListeOben, std::vector<Schritt>{{"\x1B[<0;6;25M", ""}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(TasteBisBild, Cursor, true, std::vector<Schritt>{}, std::vector<Schritt>{}, Runter, "\x1B[A")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TasteBisBild, Funktionstaste, true, std::vector<Schritt>{}, std::vector<Schritt>{}, "\x1BOP",
                  "\x1B")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The form is opened once in anfang. The backspace 0x7F takes each letter back, so the field does
// not fill up over the 20 samples.
BENCHMARK_CAPTURE(TasteBisBild, BuchstabeInsFeld, true, std::vector<Schritt>{{"\r", "Information und Bearbeitung"}},
                  std::vector<Schritt>{}, "a", "\x7F")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Ten iterations here, since a start without data yields only one sample; the median then rests on
// ten program starts.
BENCHMARK_CAPTURE(TasteBisBild, EnterImDialog, false, std::vector<Schritt>{}, std::vector<Schritt>{}, "\r", "")
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
// The menu is opened before every sample and the measured key itself closes it, so zurueck stays
// empty.
BENCHMARK_CAPTURE(TasteBisBild, Esc, true, std::vector<Schritt>{}, std::vector<Schritt>{{F10, "Programmende"}}, "\x1B",
                  "")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Einfuegen1MB)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(SigtermStehendesTerminal)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
