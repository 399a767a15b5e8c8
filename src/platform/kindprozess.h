// Hilfsprogramme des Registers (tavo-pcl2pdf, tavo-csv2xlsx) als eigene
// Prozesse: Bytes über eine Pipe hinein, das Ergebnis über eine zweite
// heraus. Feste Argumente, keine Shell, eine eigene Prozessgruppe; derweil
// bedient der Treiber das Terminal. Nur POSIX (src/platform/posix).
#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kindprozess {

// Der Pfad eines Hilfsprogramms, so gefunden, dass der Arbeitsordner nichts
// daran ändert: die Umgebungsvariable (nur ein absoluter Pfad, sonst gilt es
// als fehlend), sonst neben dem laufenden Programm (/proc/self/exe), sonst im
// Installationsordner. Nie über PATH. Leer: keines da.
std::string Finden(const char* name, const char* umgebung);
bool Ausfuehrbar(const std::string& pfad);

enum class Ende {
  Fertig,          // die Ausgabe kam ganz; code sagt, wie das Programm endete
  Schreibfehler,   // das Ziel nahm die Ausgabe nicht mehr an
  Fehlgeschlagen,  // nicht gestartet, nicht alles gelesen, Frist oder Abbruch
};
struct Ergebnis {
  Ende ende = Ende::Fehlgeschlagen;
  int code = -1;         // Exitcode; -1 nach einem Signal oder wenn beendet
  size_t bytes = 0;      // so viel hat es geliefert
  bool gestartet = false;
  bool frist = false;    // fristMs ohne Fortschritt: beendet
};

// Startet argv[0] mit argv, gibt ihm ein, reicht seine Ausgabe an ziel
// (false: nimmt nichts mehr an). Jeder Fortschritt setzt die Frist neu; ein
// gesetztes *abbruch oder die Abbruchtaste beenden es.
Ergebnis Filtern(const std::vector<std::string>& argv, std::string_view ein,
                 const std::function<bool(const char*, size_t)>& ziel, int fristMs,
                 const volatile sig_atomic_t* abbruch);

}  // namespace Kindprozess
