// Das Register als Zellen in UTF-8 und die Endungen der Tabellendateien.
#include "tabelle.h"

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

std::vector<Zeile> Saetze() {
  std::vector<Zeile> saetze(size_t(Bank::SatzAnzahl));
  Bank::SatzFelder felder;
  for (int n = 1; n <= Bank::SatzAnzahl; ++n) {
    Bank::SatzZerlegen(n, felder);
    for (int f = 1; f <= Bank::FeldAnzahl; ++f) saetze[size_t(n - 1)][size_t(f - 1)] = felder.Feld[f].Utf8();
  }
  return saetze;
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
