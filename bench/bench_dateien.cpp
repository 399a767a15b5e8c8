// Laden und Speichern von 1999 Zeilen zu 254 Zeichen gegen eine schlichte
// Schleife mit std::getline und einen gepufferten Strom; die DOS-Sicht in
// großen Ordnern neben kleinen (Start unter einem Ordner mit 16.000 langen
// Namen, Speichern neben 2.000 langen Namen). Das Speichern läuft
// auf tmpfs (/dev/shm), dort kostet fsync nichts: so bleibt das Auf-die-Platte-
// Bringen auf beiden Seiten draußen; seine Kosten misst das Paar "Platte"
// eigens. Dazu der höchste Speicherbedarf des echten Programms mit dieser Datei.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datafiles/datei.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/script/skript.h"
#include "register/bank.h"
#include "toolkit/dateiauswahl.h"
#include "toolkit/inout.h"
#include "shell/oberflaeche.h"

namespace {

std::string Ordner(const char* wurzel) {
  std::string muster = std::string(wurzel) + "/tavo-bench-XXXXXX";
  std::vector<char> p(muster.begin(), muster.end());
  p.push_back(0);
  return mkdtemp(p.data()) ? p.data() : "";
}

std::string Zeile(int i) {
  std::string z = std::to_string(i) + "\t";
  while (z.size() < 254) z += char('a' + (z.size() + size_t(i)) % 26);
  return z;
}

void DateiAnlegen(const std::string& pfad) {
  std::ofstream f(pfad, std::ios::binary);
  for (int i = 1; i <= 1999; ++i) f << Zeile(i) << "\r\n";
}

struct Umgebung {
  std::string shm, platte;
  Umgebung() {
    shm = Ordner("/dev/shm");
    platte = Ordner("/tmp");
    DateiAnlegen(shm + "/GROSS.TVO");
    DateiAnlegen(platte + "/GROSS.TVO");
  }
  ~Umgebung() {
    std::error_code f;
    if (!shm.empty()) std::filesystem::remove_all(shm, f);
    if (!platte.empty()) std::filesystem::remove_all(platte, f);
  }
};
Umgebung& U() {
  static Umgebung u;
  return u;
}

// Oberfläche und Register wie beim Start, Laufwerk C: auf dem Ordner.
void Vorbereiten(const std::string& ordner) {
  Skript::Zuruecksetzen();
  Inout::InoutInitialisieren();
  Bank::RegisterInitialisieren();
  Tavo::FarbenSetzen();  // die Farben der Programmschale
  Dos::LaufwerkSetzen(2, ordner.c_str());
  Dos::VerzeichnisWechseln("C:\\"_t);
}

void Laden(benchmark::State& st) {
  Vorbereiten(U().shm);
  for (auto _ : st) {
    Skript::Lauf([] { Datei::Laden("C:\\GROSS.TVO"_t); });
    if (Bank::SatzAnzahl != 1999) st.SkipWithError("nicht alles geladen");
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * 1999 * 256);
}

// Laden wie über das Menü: die Dateiauswahl liest den Ordner, die DOS-Namen
// des Ordners werden frisch gebildet, dann das Laden selbst.
void LadenMitOrdnerliste(benchmark::State& st) {
  Vorbereiten(U().shm);
  for (auto _ : st) {
    Dos::NamenVergessen();
    Inout::AuswahlPfad = Text<79>::Aus("C:\\");
    Inout::VerzeichnisLesen();
    Skript::Lauf([] { Datei::Laden("C:\\GROSS.TVO"_t); });
    if (Bank::SatzAnzahl != 1999 || Inout::EintragAnzahl < 1) st.SkipWithError("nicht alles geladen");
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * 1999 * 256);
}

void VektorLesen(benchmark::State& st) {
  const std::string pfad = U().shm + "/GROSS.TVO";
  for (auto _ : st) {
    std::ifstream f(pfad, std::ios::binary);
    std::vector<std::string> zeilen;
    std::string z;
    while (std::getline(f, z)) {
      if (!z.empty() && z.back() == '\r') z.pop_back();
      zeilen.push_back(z);
    }
    benchmark::DoNotOptimize(zeilen.data());
    if (zeilen.size() != 1999) st.SkipWithError("nicht alles gelesen");
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * 1999 * 256);
}

void SpeichernIn(benchmark::State& st, const std::string& ordner) {
  Vorbereiten(ordner);
  Skript::Lauf([] { Datei::Laden("C:\\GROSS.TVO"_t); });
  bool gut = true;
  for (auto _ : st) {
    Skript::Lauf([&] { gut = Datei::Speichern("C:\\KOPIE.TVO"_t); });
    if (!gut) st.SkipWithError("Speichern gescheitert");
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * 1999 * 256);
}

// Speichern unter, wie über die Dateiauswahl: Ordner lesen, DOS-Namen frisch.
void SpeichernMitOrdnerliste(benchmark::State& st) {
  Vorbereiten(U().shm);
  Skript::Lauf([] { Datei::Laden("C:\\GROSS.TVO"_t); });
  bool gut = true;
  for (auto _ : st) {
    Dos::NamenVergessen();
    Inout::AuswahlPfad = Text<79>::Aus("C:\\");
    Inout::VerzeichnisLesen();
    Skript::Lauf([&] { gut = Datei::Speichern("C:\\KOPIE.TVO"_t); });
    if (!gut) st.SkipWithError("Speichern gescheitert");
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * 1999 * 256);
}

void StromSchreibenIn(benchmark::State& st, const std::string& ordner, bool sync) {
  std::vector<std::string> zeilen;
  for (int i = 1; i <= 1999; ++i) zeilen.push_back(Zeile(i));
  const std::string pfad = ordner + "/STROM.TVO";
  for (auto _ : st) {
    {
      std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
      for (const std::string& z : zeilen) f << z << "\r\n";
    }
    if (sync) {
      int fd = open(pfad.c_str(), O_RDONLY);
      fsync(fd);
      close(fd);
      int d = open(ordner.c_str(), O_RDONLY | O_DIRECTORY);
      fsync(d);
      close(d);
    }
  }
  st.SetBytesProcessed(int64_t(st.iterations()) * 1999 * 256);
}

void Speichern(benchmark::State& st) { SpeichernIn(st, U().shm); }
void StromSchreiben(benchmark::State& st) { StromSchreibenIn(st, U().shm, false); }
void SpeichernPlatte(benchmark::State& st) { SpeichernIn(st, U().platte); }
void StromSchreibenPlatteMitFsync(benchmark::State& st) { StromSchreibenIn(st, U().platte, true); }

// Das echte Programm im Pseudoterminal in ordner starten und seine Ausgabe
// abholen, bis die Statuszeile die 1999 Sätze zeigt (oder 5 s). Danach liest
// der Aufrufer /proc/<pid> und beendet es mit Beenden.
struct Geladen {
  pid_t pid = -1;
  int master = -1;
  bool geladen = false;
};
Geladen StartenBisGeladen(const std::string& ordner) {
  struct winsize ws {};
  ws.ws_col = 80;
  ws.ws_row = 25;
  Geladen g;
  g.pid = forkpty(&g.master, nullptr, nullptr, &ws);
  if (g.pid == 0) {
    if (chdir(ordner.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    execl(TAVO_PROGRAMM, TAVO_PROGRAMM, static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string aus;
  fcntl(g.master, F_SETFL, O_NONBLOCK);
  for (int i = 0; i < 500 && aus.find("1(1999)") == std::string::npos; ++i) {
    char b[4096];
    ssize_t n = read(g.master, b, sizeof b);
    if (n > 0) aus.append(b, size_t(n));
    else usleep(10000);
  }
  g.geladen = aus.find("1(1999)") != std::string::npos;
  return g;
}
// Beendet das Programm; sagt, ob es geladen hatte.
bool Beenden(const Geladen& g) {
  kill(g.pid, SIGTERM);
  int w = 0;
  waitpid(g.pid, &w, 0);
  close(g.master);
  return g.geladen;
}

// Das echte Programm im Pseudoterminal mit TAVO.INI auf die große Datei:
// VmHWM nach dem Laden.
// Ein eigener Ordner: die Dateien der anderen Messungen hält dieser Prozess
// geladen und damit gesperrt.
void SpitzenSpeicher(benchmark::State& st) {
  const std::string ordner = Ordner("/tmp");
  DateiAnlegen(ordner + "/GROSS.TVO");
  std::ofstream(ordner + "/TAVO.INI", std::ios::binary) << "GROSS.TVO\r\n";
  long kb = -1;
  for (auto _ : st) {
    const Geladen g = StartenBisGeladen(ordner);
    std::ifstream status("/proc/" + std::to_string(g.pid) + "/status");
    std::string z;
    while (std::getline(status, z))
      if (z.rfind("VmHWM:", 0) == 0) kb = std::stol(z.substr(6));
    if (!Beenden(g)) st.SkipWithError("Programm hat nicht geladen");
  }
  std::error_code fehler;
  std::filesystem::remove_all(ordner, fehler);
  st.counters["VmHWM_KB"] = double(kb);
}

// Große Ordner: ein Elternordner mit 16.000 langen Namen (ein Fotoordner)
// neben einem leeren, ein Datenordner mit 2.000 langen Namen neben einem mit 10.
struct GrosseOrdner {
  std::string basis, shm;
  GrosseOrdner() {
    basis = Ordner("/tmp");
    shm = Ordner("/dev/shm");
    for (const char* n : {"/leer", "/leer/arbeit", "/voll", "/voll/arbeit"}) mkdir((basis + n).c_str(), 0755);
    for (int i = 0; i < 16000; ++i)
      std::ofstream(basis + "/voll/urlaub_2024_foto_" + std::to_string(100000 + i) + ".jpeg");
    for (const char* a : {"/leer/arbeit", "/voll/arbeit"}) {
      std::ofstream(basis + a + "/TAVO.INI", std::ios::binary) << "SCHULJ~1.TVO\r\n";
      DateiAnlegen(basis + a + "/schuljahr_2024.tvo");
    }
    for (const std::string& wo : {shm, basis})
      for (int n : {10, 2000}) {
        std::string o = wo + "/n" + std::to_string(n);
        mkdir(o.c_str(), 0755);
        for (int i = 0; i < n; ++i) std::ofstream(o + "/schueler_liste_" + std::to_string(10000 + i) + ".txt");
        DateiAnlegen(o + "/schuljahr_2024.tvo");
      }
  }
  ~GrosseOrdner() {
    std::error_code f;
    std::filesystem::remove_all(basis, f);
    std::filesystem::remove_all(shm, f);
  }
};
GrosseOrdner& G() {
  static GrosseOrdner g;
  return g;
}

// Was der Start von der DOS-Sicht braucht (wie Tavo beim Start): Laufwerke und
// Arbeitsverzeichnis, TAVO.INI lesen, die Datendatei öffnen. Jede Runde ein
// neuer Lauf ohne Tabellen.
void StartUnter(benchmark::State& st, const std::string& arbeit, bool mitPfad) {
  char* alt = getcwd(nullptr, 0);
  for (auto _ : st) {
    st.PauseTiming();
    Dos::NamenVergessen();
    st.ResumeTiming();
    if (chdir(arbeit.c_str()) != 0) st.SkipWithError("chdir");
    Dos::DateisystemInitialisieren();
    Dos::Datei d;
    KurzText name;
    if (Dos::Oeffnen(d, "TAVO.INI"_t) != Dos::Ok || Dos::ZeileLesen(d, name) != Dos::Ok) st.SkipWithError("TAVO.INI");
    Dos::Schliessen(d);
    if (Dos::Oeffnen(d, name) != Dos::Ok) st.SkipWithError("Datendatei");
    Dos::Schliessen(d);
    // das erste Öffnen der Dateiauswahl fragt nach dem DOS-Pfad: dabei wird
    // jeder Ordner darüber einmal gelesen
    if (mitPfad) benchmark::DoNotOptimize(Dos::AktVerzeichnis());
  }
  if (alt && chdir(alt) != 0) st.SkipWithError("chdir zurück");
  free(alt);
}
void StartNebenLeeremOrdner(benchmark::State& st) { StartUnter(st, G().basis + "/leer/arbeit", false); }
void StartNeben16000Namen(benchmark::State& st) { StartUnter(st, G().basis + "/voll/arbeit", false); }
void ErsterPfadNebenLeeremOrdner(benchmark::State& st) { StartUnter(st, G().basis + "/leer/arbeit", true); }
void ErsterPfadNeben16000Namen(benchmark::State& st) { StartUnter(st, G().basis + "/voll/arbeit", true); }

// Das echte Programm im Pseudoterminal im selben Arbeitsverzeichnis: seine
// Rechenzeit (/proc/<pid>/schedstat, ns) bis die Statuszeile die 1999 Sätze
// zeigt. Warten auf Terminalantworten zählt so nicht mit.
void ProgrammStartUnter(benchmark::State& st, const std::string& arbeit) {
  double ms = 0;
  for (auto _ : st) {
    const Geladen g = StartenBisGeladen(arbeit);
    std::ifstream sched("/proc/" + std::to_string(g.pid) + "/schedstat");
    double ns = 0;
    sched >> ns;
    ms = ns / 1e6;
    if (!Beenden(g)) st.SkipWithError("Programm hat nicht geladen");
    st.SetIterationTime(ms / 1000.0);
  }
  st.counters["CPU_ms"] = ms;
}
void ProgrammStartNebenLeeremOrdner(benchmark::State& st) { ProgrammStartUnter(st, G().basis + "/leer/arbeit"); }
void ProgrammStartNeben16000Namen(benchmark::State& st) { ProgrammStartUnter(st, G().basis + "/voll/arbeit"); }

// Linear in der Größe: ein Ordner mit n langen Namen zum ersten Mal gesucht
// (alle bekommen Kurznamen) und danach noch einmal (alle Namen bekannt).
void OrdnerSuchen(benchmark::State& st, bool erstesMal) {
  const int n = int(st.range(0));
  const std::string ordner = G().shm + "/suche" + std::to_string(n);
  if (access(ordner.c_str(), F_OK) != 0) {
    mkdir(ordner.c_str(), 0755);
    for (int i = 0; i < n; ++i) std::ofstream(ordner + "/urlaub_2024_foto_" + std::to_string(100000 + i) + ".jpeg");
  }
  Dos::LaufwerkSetzen(2, ordner.c_str());
  Dos::NamenVergessen();
  size_t gefunden = 0;
  for (auto _ : st) {
    if (erstesMal) {
      st.PauseTiming();
      Dos::NamenVergessen();
      st.ResumeTiming();
    }
    Dos::Suche s;
    Dos::Eintrag e;
    gefunden = 0;
    for (int f = Dos::SucheErste(s, "C:\\*.*"_t, 0x31, e); f == Dos::Ok; f = Dos::SucheNaechste(s, e)) ++gefunden;
    Dos::SucheEnde(s);
  }
  if (gefunden != size_t(n)) st.SkipWithError("nicht alle gefunden");
  st.SetComplexityN(n);
}
void OrdnerErstesMalSuchen(benchmark::State& st) { OrdnerSuchen(st, true); }
void OrdnerNochmalSuchen(benchmark::State& st) { OrdnerSuchen(st, false); }

// "speichern" der unter ihrem Kurznamen geladenen Datei (tmpfs, ohne
// fsync-Kosten), wie im Lauf: der Ordner wurde beim Laden gelesen. Dazu das
// erste Speichern eines frischen Laufs, das den Ordner einmal lesen muss.
void SpeichernNeben(benchmark::State& st, int n, bool frisch, bool platte = false) {
  const std::string ordner = (platte ? G().basis : G().shm) + "/n" + std::to_string(n);
  Vorbereiten(ordner);
  Dos::NamenVergessen();
  Skript::Lauf([] { Datei::Laden("C:\\SCHULJ~1.TVO"_t); });
  if (Bank::SatzAnzahl != 1999) st.SkipWithError("nicht geladen");
  bool gut = true;
  for (auto _ : st) {
    if (frisch) {
      st.PauseTiming();
      Dos::NamenVergessen();
      st.ResumeTiming();
    }
    Skript::Lauf([&] { gut = Datei::Speichern("C:\\SCHULJ~1.TVO"_t); });
    if (!gut) st.SkipWithError("Speichern gescheitert");
  }
  std::ifstream pruef(ordner + "/schuljahr_2024.BAK");
  if (!pruef) st.SkipWithError("Sicherung nicht unter dem langen Namen");
}
void SpeichernNeben10Namen(benchmark::State& st) { SpeichernNeben(st, 10, false); }
void SpeichernNeben2000Namen(benchmark::State& st) { SpeichernNeben(st, 2000, false); }
void ErstesSpeichernNeben10Namen(benchmark::State& st) { SpeichernNeben(st, 10, true); }
// dasselbe auf der Platte (/tmp), mit dem fsync, den jedes Speichern braucht
void SpeichernNeben10NamenPlatte(benchmark::State& st) { SpeichernNeben(st, 10, false, true); }
void SpeichernNeben2000NamenPlatte(benchmark::State& st) { SpeichernNeben(st, 2000, false, true); }
void ErstesSpeichernNeben2000Namen(benchmark::State& st) { SpeichernNeben(st, 2000, true); }

}  // namespace

BENCHMARK(StartNebenLeeremOrdner)->Unit(benchmark::kMillisecond);
BENCHMARK(StartNeben16000Namen)->Unit(benchmark::kMillisecond);
BENCHMARK(OrdnerErstesMalSuchen)->RangeMultiplier(4)->Range(1000, 16000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(OrdnerNochmalSuchen)->RangeMultiplier(4)->Range(1000, 16000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(ProgrammStartNebenLeeremOrdner)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ProgrammStartNeben16000Namen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ErsterPfadNebenLeeremOrdner)->Unit(benchmark::kMillisecond);
BENCHMARK(ErsterPfadNeben16000Namen)->Unit(benchmark::kMillisecond);
BENCHMARK(SpeichernNeben10Namen)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpeichernNeben2000Namen)->Unit(benchmark::kMicrosecond);
BENCHMARK(ErstesSpeichernNeben10Namen)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpeichernNeben10NamenPlatte)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(SpeichernNeben2000NamenPlatte)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(ErstesSpeichernNeben2000Namen)->Unit(benchmark::kMicrosecond);
BENCHMARK(Laden)->Unit(benchmark::kMicrosecond);
BENCHMARK(LadenMitOrdnerliste)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpeichernMitOrdnerliste)->Unit(benchmark::kMicrosecond);
BENCHMARK(VektorLesen)->Unit(benchmark::kMicrosecond);
BENCHMARK(Speichern)->Unit(benchmark::kMicrosecond);
BENCHMARK(StromSchreiben)->Unit(benchmark::kMicrosecond);
BENCHMARK(SpeichernPlatte)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(StromSchreibenPlatteMitFsync)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(SpitzenSpeicher)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
