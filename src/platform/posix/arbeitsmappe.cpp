// tavo-csv2xlsx als Kindprozess: die CSV hinein, die Mappe heraus.
#include "../arbeitsmappe.h"

#include "../kindprozess.h"

namespace Arbeitsmappe {

namespace {
int fristMs = 30000;
std::string Pfad() { return Kindprozess::Finden("tavo-csv2xlsx", "TAVO_CSV2XLSX"); }
}  // namespace

void Frist(int ms) { fristMs = ms; }

// The path is looked up afresh on each call, so a changed environment variable takes effect at
// once.
Stand Bereit() { return Kindprozess::Ausfuehrbar(Pfad()) ? Stand::Gut : Stand::Fehlt; }

Stand Schreiben(std::string_view csv, const std::string& blatt, const std::string& breiten,
                std::string& mappe, int& code) {
  const std::string prog = Pfad();
  // Set before the first return, so -1 also tells the caller that no exit code exists; mappe is
  // still untouched at that point.
  code = -1;
  if (!Kindprozess::Ausfuehrbar(prog)) return Stand::Fehlt;
  mappe.clear();
  const auto weiter = [&](const char* b, size_t n) {
    mappe.append(b, n);
    return true;
  };
  // fristMs limits the time without progress, not the whole run; a pressed break still ends it
  // despite the null abort flag.
  const Kindprozess::Ergebnis e = Kindprozess::Filtern(
      {prog, "--blatt", blatt, "--breiten", breiten, "--", "-", "-"}, csv, weiter, fristMs, nullptr);
  code = e.code;
  if (!e.gestartet) return Stand::Fehlt;
  if (e.frist) return Stand::KeineAntwort;
  // Eine Mappe ist ein ZIP-Archiv; alles andere ist keine.
  if (e.ende == Kindprozess::Ende::Fertig && e.code == 0 && mappe.starts_with("PK\x03\x04")) return Stand::Gut;
  // Exit code 0 with output lacking the ZIP signature counts as Fehler; -1 means a signal or a
  // kill.
  return e.code >= 0 ? Stand::Fehler : Stand::Abgestuerzt;
}

}  // namespace Arbeitsmappe
