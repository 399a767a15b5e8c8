// DOS-Pfade auflösen: Laufwerk, aktuelles Verzeichnis, "." und "..", jeder
// Ordner über seinen DOS-Namen. Ein Gerätename ist nie ein Ordner.
#include "win_intern.h"

namespace Dos::Win {

// On Ok the folders are resolved to host names, while o.letzter is left as typed and need not
// exist; the caller looks it up. With A as current directory, "B\X.DAT" gives the folders A and B
// and the last name X.DAT.
int OrdnerAufloesen(const KurzText& pfad, Ort& o) {
  Einrichten();
  std::string p(pfad.Bytes());
  o = Ort{};
  o.laufwerk = AktLaufwerk;
  size_t i = 0;
  if (p.size() >= 2 && p[1] == ':') {
    const int lw = (p[0] & 0xDF) - 'A';
    if (lw < 0 || lw >= LaufwerkAnzahl || Laufwerke[lw].wurzel.empty()) return UngueltigesLaufwerk;
    o.laufwerk = lw;
    i = 2;
  }
  if (i < p.size() && (p[i] == '\\' || p[i] == '/')) {
    ++i;
  } else {
    // A path without a leading separator starts in the directory of its own drive, so "D:X" uses
    // that of D: even while C: is current.
    o.ordner = Laufwerke[o.laufwerk].verzeichnis;
  }
  std::vector<std::string> teile;
  std::string t;
  for (; i < p.size(); ++i) {
    if (p[i] == '\\' || p[i] == '/') {
      if (!t.empty()) teile.push_back(t);
      t.clear();
    } else {
      t += p[i];
    }
  }
  std::string letzter = t;
  std::wstring ordner = Laufwerke[o.laufwerk].wurzel;
  for (const std::wstring& k : o.ordner) ordner = Verbinden(ordner, k);
  auto schritt = [&](const std::string& teil) -> int {
    if (teil == ".") return Ok;
    if (teil == "..") {
      // At the root ".." stays there and is no error.
      if (!o.ordner.empty()) o.ordner.pop_back();
      ordner = HostPfad(o.laufwerk, o.ordner);
      return Ok;
    }
    if (Geraetename(teil)) return PfadFehlt;
    std::wstring host;
    WIN32_FIND_DATAW d;
    if (NameFinden(ordner, teil, host, &d) != Ok || !(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return PfadFehlt;
    o.ordner.push_back(host);
    ordner = Verbinden(ordner, host);
    return Ok;
  };
  for (const std::string& teil : teile)
    if (int f = schritt(teil)) return f;
  // These two name folders even at the end, so they are walked like the others and leave o.letzter
  // empty.
  if (letzter == "." || letzter == "..") {
    if (int f = schritt(letzter)) return f;
    letzter.clear();
  }
  o.ordnerHost = ordner;
  o.letzter = letzter;
  return Ok;
}

}  // namespace Dos::Win
