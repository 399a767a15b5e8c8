// Umgebung jedes Testprogramms gegen den Skripttreiber, vor dem ersten Test:
// der PDF-Drucker und tavo-csv2xlsx aus diesem Bau (nicht ein installierter) und kein CUPS des
// Rechners (die CUPS-Tests starten ihren eigenen und setzen CUPS_SERVER selbst).
#include <cstdlib>

namespace {
struct Umgebung {
  Umgebung() {
    setenv("TAVO_PCL2PDF", TAVO_PCL2PDF_BAU, 1);
    setenv("TAVO_CSV2XLSX", TAVO_CSV2XLSX_BAU, 1);
    setenv("CUPS_SERVER", TAVO_KEIN_CUPS, 1);
  }
} umgebung;
}  // namespace
