// Die Infoliste aller 1999 Schüler eines vollen Registers (eine Gruppe, 250
// Seiten): als PDF über den PDF-Drucker (tavo-pcl2pdf als eigener Prozess)
// neben denselben PCL-Bytes roh in eine Datei, beide über den echten Druckcode
// und die echte Schnittstelle, auf tmpfs.
// Dazu der PCL-Leser allein und die Größe der PDF-Datei, einmal mit allen
// Feldern lang gefüllt, einmal mit den Vorführdaten (demo/9798.TVO, reihum
// auf 1999 Sätze gebracht).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/drucker/pcl.h"
#include "platform/drucker/pdfdrucker.h"
#include "platform/lpt.h"
#include "printing/druck.h"
#include "register/bank.h"

namespace fs = std::filesystem;

namespace {

std::string Feld(const char* wort, int i) { return std::string(wort) + std::to_string(i % 997); }

void RegisterFuellen() {
  Bank::RegisterInitialisieren();
  for (int i = 1; i <= 1999; ++i) {
    std::string z = " 7a\t" + Feld("Müller-", i) + "\t" + Feld("Jörg-", i) + "\tm\t0412-" +
                    std::to_string(100000 + i) + "\t13.05.85\t" + Feld("Am Grünen Weg ", i) +
                    "\t49876\tFeldmark\t" + Feld("Eltern ", i) + "\t" + Feld("Beruf ", i) +
                    "\t" + Feld("Konfession ", i) + "\t" + Feld("Herkunft ", i) + "\t" +
                    Feld("Notiz ", i) + "\t01.08.96\t" + Feld("Schule ", i) + "\t" +
                    Feld("Bemerkung ", i) + "\t" + Feld("Extra ", i);
    Bank::SatzTabelle[i] = Bank::BlockAnlegen(Bank::SatzZeile(Basis::AusUtf8(z)));
  }
  Bank::SatzAnzahl = 1999;
  Bank::DateiName = "C:\\SCHULE\\9798.TVO"_t;
}

// Die Vorführdaten, Zeile für Zeile reihum, alle in Gruppe 7a.
void VorfuehrdatenFuellen() {
  std::ifstream f(fs::path(__FILE__).parent_path().parent_path() / "demo" / "9798.TVO",
                  std::ios::binary);
  std::vector<std::string> zeilen;
  for (std::string z; std::getline(f, z);) {
    if (!z.empty() && z.back() == '\r') z.pop_back();
    size_t tab = z.find('\t');
    if (tab != std::string::npos) zeilen.push_back(" 7a" + z.substr(tab));
  }
  if (zeilen.empty()) std::abort();
  Bank::RegisterInitialisieren();
  for (int i = 1; i <= 1999; ++i) {
    KurzText t;
    for (unsigned char c : zeilen[size_t(i - 1) % zeilen.size()]) t += c;
    Bank::SatzTabelle[i] = Bank::BlockAnlegen(Bank::SatzZeile(t));
  }
  Bank::SatzAnzahl = 1999;
}

struct Umgebung {
  std::string ordner;
  Umgebung() {
    char muster[] = "/dev/shm/tavo-bench-druck-XXXXXX";
    ordner = mkdtemp(muster) ? muster : "/tmp";
    RegisterFuellen();
    Datei::DruckAbbruch = false;
    // Der PDF-Drucker ist ein eigenes Programm: das aus diesem Bau.
    setenv("TAVO_PCL2PDF", TAVO_PCL2PDF, 1);
  }
  ~Umgebung() { fs::remove_all(ordner); }
};
Umgebung& U() {
  static Umgebung u;
  return u;
}

// Ein Auftrag über die echte Schnittstelle, wie ihn der Befehl schickt.
void Auftrag() {
  Lpt::AuftragBeginn();
  Datei::DruckAbbruch = false;
  Datei::InfolisteDrucken("7a"_t, 1);
  if (Lpt::AuftragEnde() != Lpt::Ende::Gut) std::abort();
}

void InfolistePclInDatei(benchmark::State& st) {
  std::string datei = U().ordner + "/roh.pcl";
  Lpt::Test::Aus();
  for (auto _ : st) {
    st.PauseTiming();
    fs::remove(datei);
    { FILE* f = fopen(datei.c_str(), "w"); if (f) fclose(f); }
    setenv("TAVO_LPT1", datei.c_str(), 1);
    Lpt::Oeffnen();
    st.ResumeTiming();
    Auftrag();
  }
  st.counters["Bytes"] = double(fs::file_size(datei));
}

void InfolistePdf(benchmark::State& st) {
  std::string ordner = U().ordner + "/pdf";
  fs::create_directories(ordner);
  Lpt::Test::Aus();
  setenv("TAVO_LPT1", ordner.c_str(), 1);
  Lpt::Oeffnen();
  uintmax_t groesse = 0;
  for (auto _ : st) {
    Auftrag();
    st.PauseTiming();
    groesse = fs::file_size(PdfDrucker::LetzteDatei());
    // Zum Ansehen: TAVO_BENCH_BEHALTEN=pfad.pdf behält eine Kopie.
    if (const char* behalten = getenv("TAVO_BENCH_BEHALTEN"))
      fs::copy_file(PdfDrucker::LetzteDatei(), behalten, fs::copy_options::overwrite_existing);
    fs::remove(PdfDrucker::LetzteDatei());
    st.ResumeTiming();
  }
  st.counters["PDF_Bytes"] = double(groesse);
}

// Wie InfolistePdf, mit den Vorführdaten.
void InfolistePdfVorfuehrdaten(benchmark::State& st) {
  VorfuehrdatenFuellen();
  InfolistePdf(st);
  RegisterFuellen();
}

void PclLeserAllein(benchmark::State& st) {
  Lpt::Test::Ein();
  Datei::DruckAbbruch = false;
  Datei::InfolisteDrucken("7a"_t, 1);
  std::string bytes = Lpt::Test::Gesendet();
  Lpt::Test::Aus();
  size_t seiten = 0;
  for (auto _ : st) {
    auto s = Pcl::Seiten(bytes);
    seiten = s.size();
    benchmark::DoNotOptimize(s.data());
  }
  st.counters["Seiten"] = double(seiten);
  st.counters["PCL_Bytes"] = double(bytes.size());
}

BENCHMARK(InfolistePclInDatei)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(InfolistePdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(InfolistePdfVorfuehrdaten)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PclLeserAllein)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
