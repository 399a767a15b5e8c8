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

Eintrag EintragAus(const std::string& dos, const WIN32_FIND_DATAW& f, uint8_t attr) {
  Eintrag e;
  e.Attribut = attr;
  e.Zeit = AusDateizeit(f.ftLastWriteTime);
  // Only entries with AttrArchiv get a size. From 4 GiB on the high half is not zero, and the size
  // is shown as the largest 32-bit value.
  if (attr & AttrArchiv) e.Groesse = f.nFileSizeHigh != 0 ? 0xFFFFFFFFu : f.nFileSizeLow;
  e.Name = Text<12>::Aus(dos);
  return e;
}

}  // namespace

int AttributLesen(const KurzText& pfad, uint8_t& attribut) {
  attribut = 0;
  Ort o;
  if (int f = OrdnerAufloesen(pfad, o)) return f;
  // No last name means the path is a folder that OrdnerAufloesen has already walked.
  if (o.letzter.empty()) {
    attribut = AttrVerzeichnis;
    return Ok;
  }
  // Comes before the disk lookup, so a device name is a device in whichever folder it is given.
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
  // A path without a last name, such as "C:\", lists everything.
  const std::string m11 = Intern::Elf(o.letzter.empty() ? std::string("*.*") : Intern::Gross(o.letzter));
  WIN32_FIND_DATAW d;
  // The host is asked for all entries and the pattern is tested below against the DOS names; host
  // wildcards would be matched against the host names.
  HANDLE h = FindFirstFileExW(Lang(Verbinden(o.ordnerHost, L"*")).c_str(), FindExInfoStandard, &d, FindExSearchNameMatch,
                              nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) return PfadFehlt;
  auto* t = new Intern::Treffer;
  const uint8_t verborgen = AttrVersteckt | AttrSystem | AttrVerzeichnis;
  std::vector<Eintrag> punkte;
  do {
    const std::wstring name = d.cFileName;
    if (name == L"." || name == L"..") {
      // A drive root shows no dot entries. The check is needed because a drive may point at an
      // ordinary host folder, which does have them.
      if (o.ordner.empty() || !(maske & AttrVerzeichnis)) continue;
      const std::string n = Utf8(name);
      if (Intern::Passt(m11, n)) punkte.push_back(EintragAus(n, d, AttrVerzeichnis));
      continue;
    }
    const std::string dos = DosName(o.ordnerHost, d);
    if (!Intern::Passt(m11, dos)) continue;
    const uint8_t attr = Attribut(d);
    // Every hidden, system or directory bit of the entry must also be in maske: a hidden folder
    // needs both bits, and with maske 0 only entries with none of the three remain. Read-only does
    // not exclude an entry.
    if (attr & verborgen & ~maske) continue;
    t->liste.push_back(EintragAus(dos, d, attr));
  } while (FindNextFileW(h, &d));
  FindClose(h);
  std::sort(punkte.begin(), punkte.end(), [](const Eintrag& x, const Eintrag& y) { return x.Name.Bytes() < y.Name.Bytes(); });
  // The dot entries go in front of the others, "." before ".."; their count is passed on with the
  // list.
  t->liste.insert(t->liste.begin(), punkte.begin(), punkte.end());
  return Intern::TrefferGeben(s, t, punkte.size(), e);
}

}  // namespace Dos
