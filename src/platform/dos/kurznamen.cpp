// Kurznamen, die sich nicht verschieben: je Ordner merkt sich der Lauf, welcher
// DOS-Name welchem Host-Namen gegeben wurde. Ein gegebener Name bleibt bei
// seinem Eintrag und geht nie an einen anderen, was auch daneben erscheint,
// verschwindet oder umbenannt wird. Alles in Hash-Tabellen: ein Ordner wird
// in einem Durchgang gelesen, ohne quadratisches Nummernsuchen.
#include <dirent.h>
#include <errno.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "dos_intern.h"

namespace Dos::Intern {

struct OrdnerNamen {
  std::unordered_map<std::string, std::string> dosVon;   // Host-Name -> DOS-Name
  std::unordered_map<std::string, std::string> hostVon;  // DOS-Name -> Host-Name
  // Grundname eines DOS-Namens ("SCHULJ~1", "README") -> langer Grundname
  // des Eintrags, der ihn trägt; nur ein Eintrag gleichen langen Grundnamens
  // darf dieselbe Nummer mit anderer Erweiterung tragen.
  std::unordered_map<std::string, std::string> grundBesitzer;
  // nur für vergebene Kurznamen: "SCHULJ~1" -> "schuljahr_2024"
  std::unordered_map<std::string, std::string> kurzGrund;
  std::unordered_map<std::string, std::string> kurzVonLang;  // langer Grund -> "SCHULJ~1"
  std::unordered_map<std::string, unsigned> naechste;        // sechs Zeichen -> erste freie Nummer
};

namespace {

// Ordner nach Host-Pfad und Inode: ein neu angelegter Ordner an anderem Ort
// (ein Wegwerf-Ordner mit wiederverwendetem Inode) beginnt frisch.
struct Schluessel {
  std::string pfad;
  dev_t geraet;
  ino_t inode;
  bool operator<(const Schluessel& o) const {
    if (geraet != o.geraet) return geraet < o.geraet;
    if (inode != o.inode) return inode < o.inode;
    return pfad < o.pfad;
  }
};
std::map<Schluessel, std::unique_ptr<OrdnerNamen>> tabelle;

OrdnerNamen& NamenVon(const std::string& ordner, const struct stat& st) {
  auto& p = tabelle[Schluessel{ordner, st.st_dev, st.st_ino}];
  if (!p) p = std::make_unique<OrdnerNamen>();
  return *p;
}

std::string GrundVon(const std::string& dos) { return dos.substr(0, dos.find('.')); }

void Vergeben(OrdnerNamen& n, const std::string& host, const std::string& dos, const std::string& lang) {
  n.dosVon[host] = dos;
  n.hostVon[dos] = host;
  n.grundBesitzer.emplace(GrundVon(dos), lang);
}

// Der nächste freie Kurzname für einen Eintrag: die kleinste Nummer, deren
// Grundname noch keinem anderen langen Grundnamen gehört.
std::string KurznameBilden(OrdnerNamen& n, const KurzTeile& k) {
  std::string endung = k.erweiterung.empty() ? std::string() : "." + k.erweiterung;
  auto geschwister = n.kurzVonLang.find(k.langerGrund);
  if (geschwister != n.kurzVonLang.end() && !n.hostVon.count(geschwister->second + endung))
    return geschwister->second + endung;
  unsigned& start = n.naechste[k.vorn];
  if (start == 0) start = 1;
  auto grund = [&](unsigned nr) {
    std::string ziffern = std::to_string(nr);
    return k.vorn.substr(0, std::min<size_t>(k.vorn.size(), 7 - std::min<size_t>(7, ziffern.size()))) + "~" + ziffern;
  };
  // Die erste freie Nummer rückt nur vor, nie zurück: vergebene Namen bleiben vergeben.
  while (n.grundBesitzer.count(grund(start))) {
    auto b = n.grundBesitzer.find(grund(start));
    if (b->second == k.langerGrund && !n.hostVon.count(grund(start) + endung)) break;
    ++start;
  }
  std::string g = grund(start);
  n.kurzGrund.emplace(g, k.langerGrund);
  n.kurzVonLang[k.langerGrund] = g;
  return g + endung;
}

}  // namespace

KurzTeile KurzZerlegen(const std::string& host) {
  KurzTeile k;
  size_t anfang = host.find_first_not_of('.');
  if (anfang == std::string::npos) anfang = host.size();
  size_t punkt = host.rfind('.');
  if (punkt == std::string::npos || punkt < anfang) punkt = host.size();
  k.langerGrund = host.substr(0, punkt);
  k.vorn = Brauchbar(host.substr(anfang, punkt - anfang));
  if (k.vorn.empty()) k.vorn.assign(1, '_');
  if (k.vorn.size() > 6) k.vorn.resize(6);
  if (punkt < host.size()) k.erweiterung = Brauchbar(host.substr(punkt + 1));
  if (k.erweiterung.size() > 3) k.erweiterung.resize(3);
  return k;
}

int OrdnerLesen(const std::string& ordner, OrdnerListe& l) {
  l = OrdnerListe();
  DIR* d = opendir(ordner.c_str());
  if (!d) return AusErrno(errno, PfadFehlt);
  struct stat st;
  if (fstat(dirfd(d), &st) != 0) {
    closedir(d);
    return PfadFehlt;
  }
  while (dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    HostEintrag h;
    h.host = e->d_name;
    l.eintraege.push_back(std::move(h));
  }
  closedir(d);
  std::sort(l.eintraege.begin(), l.eintraege.end(),
            [](const HostEintrag& a, const HostEintrag& b) { return a.host < b.host; });
  OrdnerNamen& n = NamenVon(ordner, st);
  l.namen = &n;

  // Groß geschrieben gleiche Namen zählen: nur ein eindeutiger gültiger
  // 8.3-Name erscheint selbst.
  std::unordered_map<std::string, unsigned> wieOft;
  wieOft.reserve(l.eintraege.size());
  for (auto& h : l.eintraege) {
    std::string cp;
    if (HostNachCp437(h.host, cp)) {
      h.gross = Gross(cp);
      ++wieOft[h.gross];
      l.nachHost.emplace(cp, &h - l.eintraege.data());
      l.nachGross.emplace(h.gross, &h - l.eintraege.data());
    }
  }
  for (auto& h : l.eintraege) {
    auto alt = n.dosVon.find(h.host);
    if (alt != n.dosVon.end()) {
      h.dos = alt->second;
    } else if (!h.gross.empty() && Gueltig83(h.gross) && wieOft[h.gross] == 1 && !n.hostVon.count(h.gross)) {
      h.dos = h.gross;
      Vergeben(n, h.host, h.dos, KurzZerlegen(h.host).langerGrund);
    }
  }
  for (auto& h : l.eintraege)
    if (h.dos.empty()) {
      KurzTeile k = KurzZerlegen(h.host);
      h.dos = KurznameBilden(n, k);
      Vergeben(n, h.host, h.dos, k.langerGrund);
    }
  for (size_t i = 0; i < l.eintraege.size(); ++i) l.nachDos.emplace(l.eintraege[i].dos, i);
  return Ok;
}

int OrdnerLesen(const std::string& ordner, std::vector<HostEintrag>& liste) {
  OrdnerListe l;
  int f = OrdnerLesen(ordner, l);
  liste = std::move(l.eintraege);
  return f;
}

int Finden(const OrdnerListe& l, const std::string& dosname) {
  std::string gross = Gross(dosname);
  if (auto it = l.nachDos.find(gross); it != l.nachDos.end()) return int(it->second);
  if (l.namen && l.namen->hostVon.count(gross)) return -1;  // vergeben, der Eintrag ist fort
  if (auto it = l.nachHost.find(dosname); it != l.nachHost.end()) return int(it->second);
  if (auto it = l.nachGross.find(gross); it != l.nachGross.end()) return int(it->second);
  return -1;
}

int Finden(const std::vector<HostEintrag>& liste, const std::string& dosname) {
  std::string gross = Gross(dosname);
  for (size_t i = 0; i < liste.size(); ++i)
    if (liste[i].dos == gross) return int(i);
  for (size_t i = 0; i < liste.size(); ++i) {
    std::string cp;
    if (HostNachCp437(liste[i].host, cp) && cp == dosname) return int(i);
  }
  for (size_t i = 0; i < liste.size(); ++i)
    if (!liste[i].gross.empty() && liste[i].gross == gross) return int(i);
  return -1;
}

int NeuerHostName(const OrdnerListe& l, const std::string& dosname, std::string& host) {
  if (dosname.empty() || dosname[0] == '.') return PfadFehlt;
  for (char c : dosname)
    if (c != '.' && !NamensZeichen(uint8_t(c))) return PfadFehlt;
  std::string gross = Gross(dosname);
  // frei heißt: kein Eintrag heißt so, auch nicht anders geschrieben
  auto frei = [&](const std::string& h) {
    std::string cp;
    if (h.find('/') != std::string::npos || l.nachHost.count(h)) return false;
    return !(HostNachCp437(h, cp) ? l.nachGross.count(Gross(cp)) : 0);
  };
  if (l.namen) {
    // ein Name dieses Laufs: sein Eintrag kommt unter seinem Host-Namen wieder
    if (auto it = l.namen->hostVon.find(gross); it != l.namen->hostVon.end()) {
      host = it->second;
      return frei(host) ? Ok : ZugriffVerweigert;
    }
    // ein Kurzname mit anderer Erweiterung: der lange Grundname bleibt
    size_t punkt = gross.find('.');
    if (auto it = l.namen->kurzGrund.find(gross.substr(0, punkt)); it != l.namen->kurzGrund.end()) {
      host = it->second;
      if (punkt != std::string::npos) host += Cp437::NachUtf8(gross.substr(punkt));
      if (frei(host)) return Ok;
    }
  }
  host = Cp437::NachUtf8(gross);
  return frei(host) ? Ok : ZugriffVerweigert;
}

void NameVergeben(OrdnerListe& l, const std::string& host, const std::string& dosname) {
  if (!l.namen) return;
  std::string gross = Gross(dosname);
  if (!Gueltig83(gross) || l.namen->dosVon.count(host)) return;
  auto it = l.namen->hostVon.find(gross);
  if (it != l.namen->hostVon.end() && it->second != host) return;
  Vergeben(*l.namen, host, gross, KurzZerlegen(host).langerGrund);
}

bool DosNameVon(const std::string& ordner, const std::string& host, std::string& dos) {
  struct stat st;
  if (stat(ordner.c_str(), &st) != 0) return false;
  auto it = tabelle.find(Schluessel{ordner, st.st_dev, st.st_ino});
  if (it != tabelle.end()) {
    auto d = it->second->dosVon.find(host);
    if (d != it->second->dosVon.end()) {
      dos = d->second;
      return true;
    }
  }
  OrdnerListe l;
  if (OrdnerLesen(ordner, l) != Ok) return false;
  auto d = l.namen->dosVon.find(host);
  if (d == l.namen->dosVon.end()) return false;
  dos = d->second;
  return true;
}

}  // namespace Dos::Intern

namespace Dos {

void NamenVergessen() { Intern::tabelle.clear(); }

}  // namespace Dos
