// Verzeichnissuche nach Muster und Attributmaske (FindFirstFileExW), mit den
// DOS-Namen, Attributen, Zeitstempeln und Größen, wie DOS sie zeigt;
// Verzeichnisse zuerst, dann nach Namen.
#include <algorithm>
#include <cstring>

#include "../dos/dos_intern.h"
#include "../pc.h"
#include "win_intern.h"

namespace Dos {

using namespace Win;

namespace {

struct Treffer {
  std::vector<Eintrag> liste;
  size_t naechster = 0;
};

// Name oder Muster in die elf Stellen eines FCB: "*" füllt mit "?".
std::string Elf(const std::string& n) {
  std::string grund = n, erw;
  if (n != "." && n != "..") {
    size_t p = n.find('.');
    if (p != std::string::npos) {
      grund = n.substr(0, p);
      erw = n.substr(p + 1);
    }
  }
  auto feld = [](const std::string& s, size_t breite) {
    std::string r;
    for (char c : s) {
      if (r.size() >= breite) break;
      if (c == '*') {
        r.append(breite - r.size(), '?');
        break;
      }
      r += c;
    }
    r.resize(breite, ' ');
    return r;
  };
  return feld(grund, 8) + feld(erw, 3);
}

bool Passt(const std::string& m11, const std::string& name) {
  const std::string n = Elf(name);
  for (size_t i = 0; i < 11; ++i)
    if (m11[i] != '?' && m11[i] != n[i]) return false;
  return true;
}

Eintrag EintragAus(const std::string& dos, const WIN32_FIND_DATAW& f, uint8_t attr) {
  Eintrag e;
  e.Attribut = attr;
  e.Zeit = AusDateizeit(f.ftLastWriteTime);
  if (attr & AttrArchiv) e.Groesse = f.nFileSizeHigh != 0 ? 0xFFFFFFFFu : f.nFileSizeLow;
  e.Name = Text<12>::Aus(dos);
  return e;
}

}  // namespace

int AttributLesen(const KurzText& pfad, uint8_t& attribut) {
  attribut = 0;
  Ort o;
  if (int f = OrdnerAufloesen(pfad, o)) return f;
  if (o.letzter.empty()) {
    attribut = AttrVerzeichnis;
    return Ok;
  }
  if (Geraetename(o.letzter)) {
    attribut = AttrSystem;
    return Ok;
  }
  std::wstring host;
  WIN32_FIND_DATAW d;
  if (NameFinden(o.ordnerHost, o.letzter, host, &d) != Ok) return DateiFehlt;
  attribut = Attribut(d);
  return Ok;
}

int SucheErste(Suche& s, const KurzText& muster, uint8_t maske, Eintrag& e) {
  SucheEnde(s);
  PC::Darstellen();
  Ort o;
  if (int f = OrdnerAufloesen(muster, o)) return f;
  const std::string m11 = Elf(o.letzter.empty() ? std::string("*.*") : Intern::Gross(o.letzter));
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileExW(Lang(Verbinden(o.ordnerHost, L"*")).c_str(), FindExInfoStandard, &d, FindExSearchNameMatch,
                              nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) return PfadFehlt;
  auto* t = new Treffer;
  const uint8_t verborgen = AttrVersteckt | AttrSystem | AttrVerzeichnis;
  std::vector<Eintrag> punkte;
  do {
    const std::wstring name = d.cFileName;
    if (name == L"." || name == L"..") {
      if (o.ordner.empty() || !(maske & AttrVerzeichnis)) continue;
      const std::string n = Utf8(name);
      if (Passt(m11, n)) punkte.push_back(EintragAus(n, d, AttrVerzeichnis));
      continue;
    }
    const std::string dos = DosName(o.ordnerHost, d);
    if (!Passt(m11, dos)) continue;
    const uint8_t attr = Attribut(d);
    if (attr & verborgen & ~maske) continue;
    t->liste.push_back(EintragAus(dos, d, attr));
  } while (FindNextFileW(h, &d));
  FindClose(h);
  std::sort(punkte.begin(), punkte.end(), [](const Eintrag& x, const Eintrag& y) { return x.Name.Bytes() < y.Name.Bytes(); });
  std::sort(t->liste.begin(), t->liste.end(),
            [](const Eintrag& x, const Eintrag& y) { return x.Name.Bytes() < y.Name.Bytes(); });
  t->liste.insert(t->liste.begin(), punkte.begin(), punkte.end());
  std::stable_partition(t->liste.begin(), t->liste.end(),
                        [](const Eintrag& x) { return (x.Attribut & AttrVerzeichnis) != 0; });
  if (t->liste.empty()) {
    delete t;
    return KeineWeiterenDateien;
  }
  s.intern = t;
  return SucheNaechste(s, e);
}

int SucheNaechste(Suche& s, Eintrag& e) {
  auto* t = static_cast<Treffer*>(s.intern);
  if (!t) return KeineWeiterenDateien;
  if (t->naechster >= t->liste.size()) {
    SucheEnde(s);
    return KeineWeiterenDateien;
  }
  e = t->liste[t->naechster++];
  return Ok;
}

void SucheEnde(Suche& s) {
  delete static_cast<Treffer*>(s.intern);
  s.intern = nullptr;
}

}  // namespace Dos
