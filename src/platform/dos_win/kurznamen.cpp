// DOS-Namen der Einträge: ein gültiger 8.3-Name erscheint groß, sonst der
// 8.3-Name, den der Datenträger selbst führt; hat er keinen (8.3-Namen
// abgeschaltet, Netzlaufwerk), einer wie ihn Windows bildet (LANGNA~1.TXT),
// beim ersten Blick auf den Ordner über die sortierten Namen nummeriert und
// für den ganzen Lauf bei seinem Eintrag.
#include <algorithm>
#include <map>

#include "../dos/dos_intern.h"
#include "win_intern.h"

namespace Dos::Win {

namespace {

struct OrdnerNamen {
  std::map<std::wstring, std::string> dosVon;  // Host-Name (klein) -> DOS-Name
  std::map<std::string, std::wstring> hostVon;  // DOS-Name -> Host-Name
  bool gelesen = false;                          // Kurznamen schon einmal über den ganzen Ordner vergeben
};
std::map<std::wstring, OrdnerNamen> tabelle;  // Ordner (klein) -> Namen
bool datentraegerKurz = true;

std::wstring Klein(std::wstring s) {
  if (!s.empty()) CharLowerBuffW(s.data(), DWORD(s.size()));
  return s;
}

// Der Name selbst, wenn er ein gültiger 8.3-Name ist, sonst der des Datenträgers.
bool EigenerName(const WIN32_FIND_DATAW& f, std::string& dos) {
  std::string cp;
  if (NachCp437(f.cFileName, cp)) {
    cp = Intern::Gross(cp);
    if (Intern::Gueltig83(cp) || cp == "." || cp == "..") {
      dos = cp;
      return true;
    }
  }
  if (datentraegerKurz && f.cAlternateFileName[0] != 0 && NachCp437(f.cAlternateFileName, cp)) {
    dos = Intern::Gross(cp);
    return true;
  }
  return false;
}

template <class F>
void Durchlaufen(const std::wstring& ordner, F f) {
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileExW(Lang(Verbinden(ordner, L"*")).c_str(), FindExInfoStandard, &d, FindExSearchNameMatch,
                              nullptr, 0);
  if (h == INVALID_HANDLE_VALUE) return;
  do f(d);
  while (FindNextFileW(h, &d));
  FindClose(h);
}

std::string Bilden(OrdnerNamen& n, const std::map<std::string, bool>& belegt, const std::wstring& host) {
  const Intern::KurzTeile k = Intern::KurzZerlegen(Utf8(host));
  const std::string endung = k.erweiterung.empty() ? std::string() : "." + k.erweiterung;
  for (unsigned nr = 1;; ++nr) {
    const std::string z = std::to_string(nr);
    const std::string g = k.vorn.substr(0, std::min<size_t>(k.vorn.size(), 7 - std::min<size_t>(7, z.size()))) + "~" + z;
    if (!belegt.count(g + endung) && !n.hostVon.count(g + endung)) return g + endung;
  }
}

// Gibt allen Einträgen ohne eigenen 8.3-Namen einen, in der sortierten Folge.
OrdnerNamen& Namen(const std::wstring& ordner) {
  OrdnerNamen& n = tabelle[Klein(ordner)];
  const bool erstmals = !n.gelesen;
  n.gelesen = true;
  std::map<std::string, bool> belegt;
  std::vector<std::wstring> ohne;
  Durchlaufen(ordner, [&](const WIN32_FIND_DATAW& d) {
    std::string dos;
    if (EigenerName(d, dos)) belegt[dos] = true;
    else if (!n.dosVon.count(Klein(d.cFileName))) ohne.push_back(d.cFileName);
  });
  if (erstmals) std::sort(ohne.begin(), ohne.end());
  for (const std::wstring& h : ohne) {
    const std::string dos = Bilden(n, belegt, h);
    n.dosVon[Klein(h)] = dos;
    n.hostVon[dos] = h;
  }
  return n;
}

bool Sicher(const std::string& dosname) {
  if (dosname.empty() || dosname == "." || dosname == "..") return false;
  for (unsigned char c : dosname)
    if (c == '*' || c == '?' || c == '\\' || c == '/' || c == ':' || c == '"' || c == '<' || c == '>' || c == '|' ||
        c < 0x20)
      return false;
  return true;
}

}  // namespace

namespace {

// Wie bei DOS: "NEU." ist "NEU", Leerzeichen am Ende zählen nicht (ein
// langer Pfad nähme Windows sonst wörtlich).
std::string Bereinigt(std::string n) {
  while (!n.empty() && (n.back() == '.' || n.back() == ' ')) n.pop_back();
  return n;
}

}  // namespace

int NameFinden(const std::wstring& ordner, const std::string& roh, std::wstring& host, WIN32_FIND_DATAW* daten) {
  const std::string dosname = Bereinigt(roh);
  if (!Sicher(dosname)) return DateiFehlt;
  const std::string gross = Intern::Gross(dosname);
  WIN32_FIND_DATAW d;
  auto suchen = [&](const std::wstring& name) {
    HANDLE h = FindFirstFileExW(Lang(Verbinden(ordner, name)).c_str(), FindExInfoStandard, &d, FindExSearchNameMatch,
                                nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
  };
  // Ein in diesem Lauf vergebener Name meint seinen Eintrag.
  auto t = tabelle.find(Klein(ordner));
  if (t != tabelle.end()) {
    auto v = t->second.hostVon.find(gross);
    if (v != t->second.hostVon.end()) {
      if (!suchen(v->second)) return DateiFehlt;
      host = d.cFileName;
      if (daten) *daten = d;
      return Ok;
    }
  }
  const std::wstring breit = AusCp437(dosname);
  // Ohne die 8.3-Namen des Datenträgers zählt nur der lange Name selbst.
  if (suchen(breit) && (datentraegerKurz || CompareStringOrdinal(d.cFileName, -1, breit.c_str(), -1, TRUE) == CSTR_EQUAL)) {
    host = d.cFileName;
    if (daten) *daten = d;
    return Ok;
  }
  if (gross.find('~') == std::string::npos) return DateiFehlt;
  OrdnerNamen& n = Namen(ordner);
  auto v = n.hostVon.find(gross);
  if (v == n.hostVon.end() || !suchen(v->second)) return DateiFehlt;
  host = d.cFileName;
  if (daten) *daten = d;
  return Ok;
}

std::string DosName(const std::wstring& ordner, const WIN32_FIND_DATAW& f) {
  const std::wstring klein = Klein(f.cFileName);
  // Ein einmal gezeigter Name bleibt für den ganzen Lauf bei seinem Eintrag.
  auto t = tabelle.find(Klein(ordner));
  if (t != tabelle.end()) {
    auto v = t->second.dosVon.find(klein);
    if (v != t->second.dosVon.end()) return v->second;
  }
  std::string dos;
  if (!EigenerName(f, dos)) {
    OrdnerNamen& n = Namen(ordner);
    auto v = n.dosVon.find(klein);
    return v != n.dosVon.end() ? v->second : std::string("_");
  }
  if (dos == "." || dos == "..") return dos;
  OrdnerNamen& n = tabelle[Klein(ordner)];
  // Nur, wenn ihn nicht schon ein anderer Eintrag in diesem Lauf trug.
  if (!n.hostVon.count(dos)) {
    n.dosVon[klein] = dos;
    n.hostVon[dos] = f.cFileName;
  }
  return dos;
}

std::wstring NeuerName(const std::wstring& ordner, const std::string& dosname) {
  const std::string gross = Intern::Gross(Bereinigt(dosname));
  auto t = tabelle.find(Klein(ordner));
  if (t != tabelle.end()) {
    auto v = t->second.hostVon.find(gross);
    if (v != t->second.hostVon.end()) return v->second;
    // SCHULJ~1.BAK neben SCHULJ~1.TVO (schuljahr_2024.tvo): schuljahr_2024.BAK.
    const size_t punkt = gross.find('.');
    const std::string grund = gross.substr(0, punkt);
    if (grund.find('~') != std::string::npos) {
      for (const auto& [dos, host] : t->second.hostVon) {
        if (dos.substr(0, dos.find('.')) != grund) continue;
        const size_t p = host.rfind(L'.');
        const std::wstring lang = p == std::wstring::npos || p == 0 ? host : host.substr(0, p);
        return lang + (punkt == std::string::npos ? std::wstring() : AusCp437(gross.substr(punkt)));
      }
    }
  }
  return AusCp437(gross);
}

void NameVergeben(const std::wstring& ordner, const std::wstring& host, const std::string& dosname) {
  OrdnerNamen& n = tabelle[Klein(ordner)];
  const std::string gross = Intern::Gross(Bereinigt(dosname));
  n.dosVon[Klein(host)] = gross;
  n.hostVon[gross] = host;
}

void NamenVergessen() { tabelle.clear(); }
void DatentraegerKurznamen(bool an) { datentraegerKurz = an; }

}  // namespace Dos::Win

namespace Dos {
void NamenVergessen() { Win::NamenVergessen(); }
}  // namespace Dos
