// Das Register als CSV für deutsche Tabellenkalkulationen.
#include "tabelle.h"

namespace Datei::Tabelle {

namespace {

bool Formelanfang(char c) { return c == '=' || c == '+' || c == '-' || c == '@'; }

void Zelle(std::string& aus, const std::string& z) {
  std::string wert = z;
  // Auch ein Apostroph vor einem solchen Zeichen bekommt eins, damit der
  // Import genau den Wert zurückgibt.
  if (!wert.empty() && (Formelanfang(wert[0]) || (wert.size() >= 2 && wert[0] == '\'' &&
                                                  (Formelanfang(wert[1]) || wert[1] == '\''))))
    wert.insert(0, 1, '\'');
  if (wert.find_first_of(";\"\r\n") == std::string::npos) {
    aus += wert;
    return;
  }
  aus += '"';
  for (char c : wert) {
    if (c == '"') aus += '"';
    aus += c;
  }
  aus += '"';
}

void ZeileAnhaengen(std::string& aus, const Zeile& z) {
  for (size_t s = 0; s < z.size(); ++s) {
    if (s > 0) aus += ';';
    Zelle(aus, z[s]);
  }
  aus += "\r\n";
}

}  // namespace

std::string CsvText(const Zeile& kopf, const std::vector<Zeile>& saetze) {
  std::string aus = "\xEF\xBB\xBF";
  aus.reserve(aus.size() + (saetze.size() + 1) * 160);
  ZeileAnhaengen(aus, kopf);
  for (const Zeile& z : saetze) ZeileAnhaengen(aus, z);
  return aus;
}

}  // namespace Datei::Tabelle
