// Tabellen neben der eigenen Datei: 1999 Schüler als .XLSX und .CSV
// hinaus und eine CSV mit 1999 Reihen herein, jeweils neben "speichern" und
// "laden" derselben Sätze als .TVO (Ziel: höchstens 3 ×; die Arbeitsmappe
// schreibt ein eigenes Programm, gemessen samt seinem Start). Auf tmpfs, so
// misst es die Arbeit des Programms, nicht die der Platte.
#include <benchmark/benchmark.h>
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "datafiles/csv_lesen.h"
#include "datafiles/datei.h"
#include "datafiles/tabelle.h"
#include "platform/dos.h"
#include "platform/script/skript.h"
#include "register/bank.h"
#include "toolkit/inout.h"

namespace {

// Ein Schüler mit allen Feldern, Umlaute in CP437.
std::string Zeile(int i) {
  const std::string n = std::to_string(i);
  return std::string(i % 2 ? " 7c" : "10a") + "\tM\x81ller" + n + "\tJ\x94rg\tm\t05131 4" + n + "\t05.06.84\tHannover\tdeu\t"
         "eva\tM\x81ller\tOtto\tAm Markt " + n + "\t30823 Garbsen\t90\tGS Mitte\t01.08.96\t\tHS";
}

std::string ordner;

void Einrichten() {
  char muster[] = "/dev/shm/tavo-bench-tabellen-XXXXXX";
  if (mkdtemp(muster) == nullptr) return;
  ordner = muster;
  std::ofstream f(ordner + "/KLASSE.TVO", std::ios::binary);
  for (int i = 1; i <= 1999; ++i) f << Zeile(i) << "\r\n";
  f.close();
  Skript::Zuruecksetzen();
  Inout::InoutInitialisieren();
  Bank::RegisterInitialisieren();
  Inout::ArbeitUnten = 24;
  Dos::LaufwerkSetzen(2, ordner.c_str());
  Dos::VerzeichnisWechseln("C:\\"_t);
}

void Wegraeumen() {
  nftw(
      ordner.c_str(), [](const char* p, const struct stat*, int art, struct FTW*) { return art == FTW_DP ? rmdir(p) : unlink(p); },
      16, FTW_DEPTH | FTW_PHYS);
}

bool Laden(const KurzText& name) {
  Skript::Lauf([&] { Datei::Laden(name); });
  return Bank::SatzAnzahl == 1999;
}

void TvoLaden(benchmark::State& st) {
  for (auto _ : st)
    if (!Laden("C:\\KLASSE.TVO"_t)) st.SkipWithError("nicht geladen");
}

void TvoSpeichern(benchmark::State& st) {
  if (!Laden("C:\\KLASSE.TVO"_t)) st.SkipWithError("nicht geladen");
  bool gut = true;
  for (auto _ : st) {
    Skript::Lauf([&] { gut = Datei::Speichern(Bank::DateiName); });
    if (!gut) st.SkipWithError("Speichern gescheitert");
  }
}

void Export(benchmark::State& st, const char* name, Datei::Tabelle::Format format) {
  if (!Laden("C:\\KLASSE.TVO"_t)) st.SkipWithError("nicht geladen");
  const std::string host = ordner + "/" + name;
  bool gut = true;
  for (auto _ : st) {
    st.PauseTiming();
    unlink(host.c_str());  // sonst fragte es nach dem Überschreiben
    st.ResumeTiming();
    Skript::Lauf([&] { gut = Datei::Tabelle::Exportieren(KurzText::Aus(std::string("C:\\") + name), format); });
    if (!gut) st.SkipWithError("Export gescheitert");
  }
}

void CsvExport(benchmark::State& st) { Export(st, "KLASSE.CSV", Datei::Tabelle::Format::Csv); }
// Durch tavo-csv2xlsx aus diesem Bau: Prozessstart, CSV hinein, Mappe heraus.
void XlsxExport(benchmark::State& st) {
  setenv("TAVO_CSV2XLSX", TAVO_CSV2XLSX, 1);
  Export(st, "KLASSE.XLSX", Datei::Tabelle::Format::Xlsx);
}

// Die Tabelle zum Einlesen: die Ausfuhr des Registers.
bool ImportDa() {
  if (access((ordner + "/IMPORT.CSV").c_str(), F_OK) == 0) return true;
  if (!Laden("C:\\KLASSE.TVO"_t)) return false;
  Skript::Lauf([] { Datei::Tabelle::Exportieren("C:\\IMPORT.CSV"_t, Datei::Tabelle::Format::Csv); });
  return access((ordner + "/IMPORT.CSV").c_str(), F_OK) == 0;
}

void CsvImport(benchmark::State& st) {
  if (!ImportDa()) st.SkipWithError("keine Tabelle");
  for (auto _ : st)
    if (!Laden("C:\\IMPORT.CSV"_t)) st.SkipWithError("nicht geladen");
}

// Nur das Zerlegen und Umsetzen der CSV, ohne Datei und Register.
void CsvLesenAllein(benchmark::State& st) {
  if (!ImportDa()) st.SkipWithError("keine Tabelle");
  std::ifstream f(ordner + "/IMPORT.CSV", std::ios::binary);
  const std::string roh((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  for (auto _ : st)
    if (Datei::CsvLesen::Einlesen(roh, 1999).zeilen.size() != 1999) st.SkipWithError("nicht gelesen");
}

}  // namespace

BENCHMARK(TvoLaden)->Unit(benchmark::kMicrosecond);
BENCHMARK(CsvImport)->Unit(benchmark::kMicrosecond);
BENCHMARK(CsvLesenAllein)->Unit(benchmark::kMicrosecond);
BENCHMARK(TvoSpeichern)->Unit(benchmark::kMicrosecond);
BENCHMARK(CsvExport)->Unit(benchmark::kMicrosecond);
BENCHMARK(XlsxExport)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  Einrichten();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Wegraeumen();
  return 0;
}
