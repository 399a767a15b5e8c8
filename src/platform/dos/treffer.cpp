// Die Treffer einer Verzeichnissuche: geordnet und einer nach dem anderen.
#include <algorithm>

#include "dos_intern.h"

namespace Dos {

namespace Intern {

int TrefferGeben(Suche& s, Treffer* t, size_t vorne, Eintrag& e) {
  // Nach DOS-Namen, Verzeichnisse zuerst: wer nur die ersten Einträge nimmt
  // (die Dateiauswahl zeigt 100), verliert in einem vollen Ordner keinen Weg
  // weiter, und die Folge hängt nicht an der des Host-Ordners.
  std::sort(t->liste.begin() + ptrdiff_t(vorne), t->liste.end(),
            [](const Eintrag& x, const Eintrag& y) { return x.Name.Bytes() < y.Name.Bytes(); });
  std::stable_partition(t->liste.begin(), t->liste.end(),
                        [](const Eintrag& x) { return (x.Attribut & AttrVerzeichnis) != 0; });
  if (t->liste.empty()) {
    delete t;
    return KeineWeiterenDateien;
  }
  s.intern = t;
  return SucheNaechste(s, e);
}

}  // namespace Intern

int SucheNaechste(Suche& s, Eintrag& e) {
  auto* t = static_cast<Intern::Treffer*>(s.intern);
  if (!t) return KeineWeiterenDateien;
  if (t->naechster >= t->liste.size()) {
    SucheEnde(s);
    return KeineWeiterenDateien;
  }
  e = t->liste[t->naechster++];
  return Ok;
}

void SucheEnde(Suche& s) {
  delete static_cast<Intern::Treffer*>(s.intern);
  s.intern = nullptr;
}

}  // namespace Dos
