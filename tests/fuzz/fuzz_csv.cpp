// Beliebige Bytes als CSV-Tabelle: kein Absturz, höchstens so viele Sätze
// wie verlangt, jeder mit genau achtzehn Feldern, keines länger als im
// Formular, keine Zeile über 254 Zeichen; keine Tabelle heißt keine Sätze.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "datafiles/csv_lesen.h"
#include "register/bank.h"

namespace {
void Pruefen(bool bedingung) {
  if (!bedingung) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string_view roh(reinterpret_cast<const char*>(daten), groesse);
  const Datei::CsvLesen::Ergebnis e = Datei::CsvLesen::Einlesen(roh, 50);
  Pruefen(e.zeilen.size() <= 50 && e.gekuerzt >= 0 && e.ersetzt >= 0);
  if (!e.tabelle) Pruefen(e.zeilen.empty() && e.ausgelassen.empty());
  for (const KurzText& z : e.zeilen) {
    Pruefen(z.Laenge() <= 254);
    int feld = 1, laenge = 0;
    for (int i = 1; i <= z.Laenge(); ++i) {
      if (z.An(i) == '\t') {
        Pruefen(laenge <= Bank::FeldLaenge[feld]);
        ++feld;
        laenge = 0;
      } else {
        Pruefen(z.An(i) >= 0x20);
        ++laenge;
      }
    }
    Pruefen(feld == Bank::FeldAnzahl && laenge <= Bank::FeldLaenge[feld]);
  }
  return 0;
}
