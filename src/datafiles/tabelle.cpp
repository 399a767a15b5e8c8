// Das Register als Zellen in UTF-8 und die Endungen der Tabellendateien.
#include "tabelle.h"

#include "../platform/cp437.h"

namespace Datei::Tabelle {

Zeile Kopf() {
  Zeile z;
  for (int f = 1; f <= Bank::FeldAnzahl; ++f) {
    // Die Beschriftung ohne den Doppelpunkt und die Blanks davor.
    Text<13> name = Bank::FeldName[f];
    while (!name.Leer() && (name.An(name.Laenge()) == ' ' || name.An(name.Laenge()) == ':'))
      name.Kuerzen(name.Laenge() - 1);
    z[size_t(f - 1)] = name.Utf8();
  }
  return z;
}

void FelderVon(std::string_view zeile, std::string_view (&felder)[Bank::FeldAnzahl + 1]) {
  // Fehlt ein Tabulator, ist das Feld leer und der Rest bleibt; der Rest
  // (mit weiteren Tabulatoren) ist Feld 18. Jedes Feld höchstens 20 Zeichen.
  std::string_view rest = zeile.substr(0, 255);
  for (int f = 1; f < Bank::FeldAnzahl; ++f) {
    const size_t tab = rest.find('\t');
    if (tab == std::string_view::npos) {
      felder[f] = {};
      continue;
    }
    felder[f] = rest.substr(0, std::min<size_t>(tab, 20));
    rest.remove_prefix(tab + 1);
  }
  felder[Bank::FeldAnzahl] = rest.substr(0, 20);
}

std::vector<Zeile> Saetze() {
  std::vector<Zeile> saetze(static_cast<size_t>(Bank::SatzAnzahl));
  std::string_view felder[Bank::FeldAnzahl + 1];
  for (int n = 1; n <= Bank::SatzAnzahl; ++n) {
    const uint8_t* block = Bank::SatzTabelle[n];
    FelderVon(std::string_view(reinterpret_cast<const char*>(block + 1), block[0]), felder);
    for (int f = 1; f <= Bank::FeldAnzahl; ++f) saetze[size_t(n - 1)][size_t(f - 1)] = Cp437::NachUtf8(felder[f]);
  }
  return saetze;
}

std::string Breiten() {
  std::string aus;
  for (int s = 0; s < Bank::FeldAnzahl; ++s) aus += (s > 0 ? "," : "") + std::to_string(FeldBreite(s));
  return aus;
}

Format FormatVon(const KurzText& name) {
  // Die Endung hinter dem letzten Punkt des letzten Namensteils, ohne
  // Groß-/Kleinschreibung (.XLSX ist länger als eine DOS-Endung).
  std::string n = name.Roh();
  const size_t teil = n.find_last_of("\\:");
  if (teil != std::string::npos) n.erase(0, teil + 1);
  const size_t punkt = n.rfind('.');
  if (punkt == std::string::npos) return Format::Keins;
  std::string endung = n.substr(punkt + 1);
  for (char& c : endung)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  if (endung == "CSV") return Format::Csv;
  if (endung == "XLSX") return Format::Xlsx;
  return Format::Keins;
}

}  // namespace Datei::Tabelle
