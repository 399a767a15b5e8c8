// Das Register und ein ncurses-Programm mit denselben Bildern (Vergleich im
// selben Lauf), beide im Pseudoterminal, in 16 Farben und in Echtfarben:
// Bytes je Bildwechsel, Zeit von der Taste bis zum letzten Byte des Bildes je
// Tastenart, Aufwachen und Rechenzeit im Leerlauf je Fensterart. Jede Messung
// mehrmals, berichtet werden kleinster Wert, Median und größter Wert.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "messplatz.h"

namespace {

using Messplatz::Sitzung;

enum class Prog { Tavo, Ncurses };
enum class Farbe { Sechzehn, Echt };

// Ordner mit 1999 Sätzen (18 Felder), TAVO.INI und einer Datei LPT1 als
// Drucker; daneben ein leerer Ordner (Start ohne Daten: die Meldung).
struct Umgebung {
  std::string daten, leer;
  Umgebung() {
    daten = Anlegen();
    leer = Anlegen();
    std::ofstream(daten + "/TAVO.INI", std::ios::binary) << "GROSS.TVO\r\n";
    std::ofstream(daten + "/LPT1", std::ios::binary);
    std::ofstream f(daten + "/GROSS.TVO", std::ios::binary);
    // Record 1 begins " 6b", "Name0001", "Vorname1", "m", "01", "02.02.81". Days stay within 1 to
    // 28 and so exist in every month. The empty fields at the end still need their tabs, or the
    // record would have fewer than 18 fields.
    for (int i = 1; i <= 1999; ++i) {
      char z[300];
      std::snprintf(z, sizeof z,
                    "%2d%c\tName%04d\tVorname%d\t%c\t0%d\t%02d.%02d.%02d\tOrt\tD\tev\tStrasse %d\t12345 Ort\t"
                    "Eltern\tVater\t01.08.9%d\t\t01.08.9%d\t\t\r\n",
                    5 + i % 6, 'a' + i % 4, i, i % 50, i % 2 ? 'm' : 'w', i, 1 + i % 28, 1 + i % 12, 80 + i % 10,
                    i, i % 10, i % 10);
      f << z;
    }
  }
  // The overloads with error_code report a failure instead of throwing; an exception leaving a
  // destructor would end the program.
  ~Umgebung() {
    std::error_code fehler;
    std::filesystem::remove_all(daten, fehler);
    std::filesystem::remove_all(leer, fehler);
  }
  static std::string Anlegen() {
    char muster[] = "/tmp/tavo-vergleich-XXXXXX";
    return mkdtemp(muster) ? muster : "";
  }
};
// Created at the first call, not at program start, so registering the benchmarks makes no folders
// yet. All sessions share the two folders, which are removed when the program exits.
Umgebung& U() {
  static Umgebung u;
  return u;
}

// ohneDaten selects the empty folder, where the message window comes up at the start instead of
// the list. The caller owns the session; the benchmarks keep it for one iteration, so each
// iteration measures a newly started program.
std::unique_ptr<Sitzung> Starten(Prog p, Farbe f, bool ohneDaten = false) {
  std::vector<std::string> umgebung;
  if (f == Farbe::Echt) {
    // ncurses zeichnet Echtfarben nur mit xterm-direct; das Register liest COLORTERM.
    umgebung = {p == Prog::Ncurses ? "TERM=xterm-direct" : "TERM=xterm-256color", "COLORTERM=truecolor"};
  } else {
    umgebung = {"TERM=xterm-256color"};
  }
  const std::string programm = p == Prog::Tavo ? TAVO_PROGRAMM : TAVO_NCURSES;
  return std::make_unique<Sitzung>(std::vector<std::string>{programm}, umgebung, ohneDaten ? U().leer : U().daten);
}

// Tasten, wie xterm sie schickt; ncurses schaltet die Pfeile in den
// Anwendungsmodus (ESC O B), das Register nicht.
const std::string BildAb = "\x1B[6~", F1 = "\x1BOP", F5 = "\x1B[15~", F10 = "\x1B[21~", EscTaste = "\x1B",
                  Enter = "\r";
std::string Ab(Prog p) { return p == Prog::Tavo ? "\x1B[B" : "\x1BOB"; }
std::string Auf(Prog p) { return p == Prog::Tavo ? "\x1B[A" : "\x1BOA"; }

// An empty list gives 0, because min_element would return end(), which must not be dereferenced.
double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// --- Bytes je Bildwechsel ------------------------------------------------------
enum class Wechsel { Startbild, BalkenAb, SeiteAb, ZeileRollen, Meldung };

void Bild(benchmark::State& st, Prog p, Farbe f, Wechsel w) {
  for (auto _ : st) {
    auto s = Starten(p, f);
    // The result of the start picture is kept only for Startbild; the other cases overwrite e with
    // that of their own key. Waiting for calm is needed in every case, or the rest of the start
    // picture would be counted as part of the change.
    Messplatz::Ergebnis e = s->Messen(5000);
    if (!e.ruhig) st.SkipWithError("Startbild ohne Ruhe");
    switch (w) {
      case Wechsel::Startbild: break;
      case Wechsel::BalkenAb: e = s->Senden(Ab(p)); break;
      case Wechsel::SeiteAb: e = s->Senden(BildAb); break;
      case Wechsel::ZeileRollen:
        // The bar starts on the first of 23 rows. 22 steps bring it to the last one without being
        // counted, and only the 23rd, which makes the list roll, is measured.
        for (int i = 0; i < 22; ++i) s->Senden(Ab(p));
        e = s->Senden(Ab(p));
        break;
      case Wechsel::Meldung: e = s->Senden(p == Prog::Tavo ? F5 : F1); break;
    }
    if (!e.ruhig) st.SkipWithError("ohne Ruhe");
    st.counters["Bytes"] = double(e.bytes);
    st.counters["ms"] = e.msLetztes;
  }
}

// --- Taste bis zum Bild ----------------------------------------------------------
enum class Klasse { Cursor, Funktionstaste, BuchstabeInsFeld, EnterImDialog, Esc };

void Taste(benchmark::State& st, Prog p, Farbe f, Klasse k) {
  constexpr int Proben = 10;
  for (auto _ : st) {
    auto s = Starten(p, f);
    if (!s->Messen(5000).ruhig) st.SkipWithError("Startbild ohne Ruhe");
    std::vector<double> ms;
    for (int i = 0; i < Proben; ++i) {
      Messplatz::Ergebnis e;
      switch (k) {
        // Even samples go down and odd ones back up, so the bar moves between two rows and the
        // list never rolls.
        case Klasse::Cursor: e = s->Senden(i % 2 ? Auf(p) : Ab(p)); break;
        case Klasse::Funktionstaste:
          e = s->Senden(F1);  // Suchdialog oder Meldungsfenster mit Feld
          // Not measured: it closes the window so that the next sample can open it again.
          s->Senden(EscTaste);
          break;
        case Klasse::BuchstabeInsFeld:
          // The window is opened only for the first sample and closed after the last. In between
          // the letters a to j go into the same field one after another, each giving one sample.
          if (i == 0) s->Senden(F1);
          e = s->Senden(std::string(1, char('a' + i)));
          if (i == Proben - 1) s->Senden(EscTaste);
          break;
        case Klasse::EnterImDialog:
          s->Senden(p == Prog::Tavo ? F5 : F1);  // Meldung; Enter druckt in die Datei LPT1 bzw. schließt
          e = s->Senden(Enter);
          break;
        case Klasse::Esc:
          s->Senden(p == Prog::Tavo ? F10 : F1);  // Menü bzw. Meldungsfenster
          e = s->Senden(EscTaste);
          break;
      }
      if (!e.ruhig) st.SkipWithError("ohne Ruhe");
      ms.push_back(e.msLetztes);
    }
    // Sorting must come before the median is picked: of the ten values index 5 is taken, the sixth
    // smallest. Each pass of the loop above adds one value, so the list cannot be empty here.
    std::sort(ms.begin(), ms.end());
    st.counters["ms_Median"] = ms[ms.size() / 2];
    st.counters["ms_Hoechst"] = Max(ms);
    st.counters["ms_Kleinst"] = Min(ms);
  }
}

// --- Leerlauf je Fensterart --------------------------------------------------------
enum class Fenster { Liste, Menue, Dialog, Formular, Auswahl, KnopfGehalten };

void Leerlauf(benchmark::State& st, Prog p, Fenster w) {
  constexpr int Dauer = 2000;
  for (auto _ : st) {
    auto s = Starten(p, Farbe::Sechzehn, w == Fenster::KnopfGehalten);
    if (!s->Messen(5000).ruhig) st.SkipWithError("Startbild ohne Ruhe");
    Messplatz::Ergebnis e;
    // For Liste no key is sent and e is never assigned; without this 1 the check below could take
    // the missing output for a window that did not open.
    e.bytes = 1;
    switch (w) {
      case Fenster::Liste: break;
      case Fenster::Menue: e = s->Senden(F10); break;
      case Fenster::Dialog: e = s->Senden(p == Prog::Tavo ? F5 : F1); break;
      case Fenster::Formular: e = s->Senden(Enter); break;
      case Fenster::Auswahl:
        s->Senden(F10);
        for (int i = 0; i < 3; ++i) s->Senden(Ab(p));  // "laden"
        e = s->Senden(Enter);
        break;
      // The final M of the mouse sequence reports a press. No release, which would end in m, is
      // sent, so the button counts as held for the whole measurement.
      case Fenster::KnopfGehalten:
        // "Weiter" der Meldung beim Start ohne Daten (Spalten 56-63, Zeile 14),
        // gedrückt gehalten: der Knopf wird in der Druckfarbe neu gezeichnet.
        e = s->Senden("\x1B[<0;58;14M", 300);
        break;
    }
    if (e.bytes == 0) st.SkipWithError("Fenster nicht geöffnet");
    // Takes in what is still being drawn before the start values are read, so that opening the
    // window does not count as idle load.
    s->Lesen(100);
    const long a0 = s->Aufwachen();
    const double cpu0 = s->CpuSekunden();
    const auto t0 = std::chrono::steady_clock::now();
    s->Lesen(Dauer);
    // Divides by the time measured, not by Dauer, as Lesen need not take exactly 2000 ms. 40
    // wakeups in 2.0 s give 20 per second, 0.01 s of CPU time gives 0.5 percent.
    const double sek = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    st.counters["Aufwachen_je_s"] = double(s->Aufwachen() - a0) / sek;
    st.counters["CPU_Prozent"] = (s->CpuSekunden() - cpu0) / sek * 100.0;
  }
}

double MinStat(const std::vector<double>& v) { return Min(v); }
double MaxStat(const std::vector<double>& v) { return Max(v); }

// One iteration per repetition means that every repetition starts the program anew. The library
// then forms its statistics over the repetitions for each counter, median included, and min and
// max are added here. For Taste, the min of ms_Median is therefore the best median among five
// starts, not the fastest key. Single runs are left out of the report.
template <class B>
void Streuung(B* b, int wiederholungen) {
  b->Iterations(1)
      ->Repetitions(wiederholungen)
      ->ComputeStatistics("min", MinStat)
      ->ComputeStatistics("max", MaxStat)
      ->ReportAggregatesOnly(true)
      ->Unit(benchmark::kMillisecond);
}

const char* Name(Prog p) { return p == Prog::Tavo ? "Tavo" : "ncurses"; }
const char* Name(Farbe f) { return f == Farbe::Echt ? "Echtfarben" : "16Farben"; }

int Anmelden() {
  const std::pair<Wechsel, const char*> wechsel[] = {{Wechsel::Startbild, "Startbild"},
                                                     {Wechsel::BalkenAb, "BalkenAb"},
                                                     {Wechsel::SeiteAb, "SeiteAb"},
                                                     {Wechsel::ZeileRollen, "ZeileRollen"},
                                                     {Wechsel::Meldung, "Meldung"}};
  const std::pair<Klasse, const char*> klassen[] = {{Klasse::Cursor, "Cursor"},
                                                    {Klasse::Funktionstaste, "Funktionstaste"},
                                                    {Klasse::BuchstabeInsFeld, "BuchstabeInsFeld"},
                                                    {Klasse::EnterImDialog, "EnterImDialog"},
                                                    {Klasse::Esc, "Esc"}};
  const std::pair<Fenster, const char*> fenster[] = {{Fenster::Liste, "Liste"},       {Fenster::Menue, "Menue"},
                                                     {Fenster::Dialog, "Dialog"},     {Fenster::Formular, "Formular"},
                                                     {Fenster::Auswahl, "Auswahl"}, {Fenster::KnopfGehalten, "KnopfGehalten"}};
  // Five changes, two colour modes and two programs make 20 benchmarks, with names such as
  // "Bild/BalkenAb/16Farben/Tavo", by which they can be filtered. The lambdas must capture by
  // value: they run long after this function has returned and its loop variables are gone.
  for (Farbe f : {Farbe::Sechzehn, Farbe::Echt})
    for (const auto& [wb, name] : wechsel)
      for (Prog p : {Prog::Tavo, Prog::Ncurses}) {
        const Wechsel w = wb;  // clang 14 fängt keine strukturierten Bindungen
        Streuung(benchmark::RegisterBenchmark(
                     (std::string("Bild/") + name + "/" + Name(f) + "/" + Name(p)).c_str(),
                     [=](benchmark::State& st) { Bild(st, p, f, w); }),
                 5);
      }
  for (Farbe f : {Farbe::Sechzehn, Farbe::Echt})
    for (const auto& [kb, name] : klassen)
      for (Prog p : {Prog::Tavo, Prog::Ncurses}) {
        // The copy is needed for the same reason as w above.
        const Klasse k = kb;
        Streuung(benchmark::RegisterBenchmark(
                     (std::string("Taste/") + name + "/" + Name(f) + "/" + Name(p)).c_str(),
                     [=](benchmark::State& st) { Taste(st, p, f, k); }),
                 5);
      }
  // The colour mode is not varied here, since Leerlauf uses 16 colours throughout. Six windows for
  // Tavo and two for ncurses make eight benchmarks.
  for (const auto& [fb, name] : fenster)
    for (Prog p : {Prog::Tavo, Prog::Ncurses}) {
      const Fenster w = fb;
      // ncurses kennt nur Liste und Meldungsfenster.
      if (p == Prog::Ncurses && w != Fenster::Liste && w != Fenster::Dialog) continue;
      Streuung(benchmark::RegisterBenchmark((std::string("Leerlauf/") + name + "/" + Name(p)).c_str(),
                                            [=](benchmark::State& st) { Leerlauf(st, p, w); }),
               3);
    }
  return 0;
}
// Initialising this constant calls Anmelden before main begins, so the benchmarks are registered
// by the time the library looks for them. The returned 0 only serves as the initial value.
const int angemeldet = Anmelden();

}  // namespace

BENCHMARK_MAIN();
