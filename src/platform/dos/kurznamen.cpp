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

// Wem ein Grundname ("SCHULJ~1", "README") gehört: dem langen Grundnamen des
// Eintrags, der ihn trägt. Dieselbe Nummer mit anderer Erweiterung bekommt
// nur ein Eintrag gleichen langen Grundnamens (schuljahr_2024.tvo und .bak).
struct Grund {
  const std::string* host = nullptr;  // der Host-Name des Eintrags (Schlüssel in dosVon)
  bool kurz = false;                  // ein vergebener Kurzname, kein eigener Name des Eintrags
};

struct OrdnerNamen {
  // Jeder Host-Name steht nur einmal, als Schlüssel von dosVon (die Knoten
  // bleiben, wo sie sind); die anderen Tabellen zeigen darauf.
  std::unordered_map<std::string, std::string> dosVon;           // Host-Name -> DOS-Name
  std::unordered_map<std::string, const std::string*> hostVon;   // DOS-Name -> Host-Name
  std::unordered_map<std::string, Grund> gruende;
  std::unordered_map<std::string_view, std::string> kurzVonLang;  // langer Grund -> "SCHULJ~1"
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

// Der Host-Name in CP437 und groß; schnell für reines ASCII.
void GrossVon(HostEintrag& h) {
  bool ascii = true;
  for (char c : h.host)
    if (static_cast<unsigned char>(c) >= 0x80 || c == 0) ascii = false;
  if (ascii) {
    h.gross = h.host;
    for (char& c : h.gross)
      if (c >= 'a' && c <= 'z') c = char(c - 32);
    return;
  }
  std::string cp;
  if (HostNachCp437(h.host, cp)) h.gross = Gross(cp);
}

std::string GrundVon(const std::string& dos) { return dos.substr(0, dos.find('.')); }

// Der lange Grundname: der Host-Name bis zum letzten Punkt (führende Punkte zählen nicht).
std::string_view LangerGrund(const std::string& host) {
  std::string_view h(host);
  size_t anfang = h.find_first_not_of('.');
  size_t punkt = h.rfind('.');
  if (anfang == std::string_view::npos || punkt == std::string_view::npos || punkt < anfang) return h;
  return h.substr(0, punkt);
}

void Vergeben(OrdnerNamen& n, const std::string& host, const std::string& dos, bool kurz) {
  const std::string* k = &n.dosVon.emplace(host, dos).first->first;
  n.hostVon.emplace(dos, k);
  std::string grund = GrundVon(dos);
  n.gruende.emplace(grund, Grund{k, kurz});
  if (kurz) n.kurzVonLang.try_emplace(LangerGrund(*k), grund);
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
  for (;; ++start) {
    std::string g = grund(start);
    auto b = n.gruende.find(g);
    if (b == n.gruende.end() || (LangerGrund(*b->second.host) == k.langerGrund && !n.hostVon.count(g + endung)))
      return g + endung;
  }
}

}  // namespace

int OrdnerLesen(const std::string& ordner, OrdnerListe& l) {
  l = OrdnerListe();
  DIR* d = opendir(ordner.c_str());
  if (!d) return AusErrno(errno, PfadFehlt);
  struct stat st;
  if (fstat(dirfd(d), &st) != 0) {
    closedir(d);
    return PfadFehlt;
  }
  // In der Folge des Ordners; sortiert werden nur die Einträge, die noch
  // keinen Namen haben (die Nummern folgen den sortierten Host-Namen).
  while (dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    l.eintraege.emplace_back();
    l.eintraege.back().host = e->d_name;
  }
  closedir(d);
  OrdnerNamen& n = NamenVon(ordner, st);
  l.namen = &n;
  if (n.dosVon.empty()) {
    n.dosVon.reserve(l.eintraege.size());
    n.hostVon.reserve(l.eintraege.size());
    n.gruende.reserve(l.eintraege.size());
  }

  // Groß geschrieben gleiche Namen zählen: nur ein eindeutiger gültiger
  // 8.3-Name erscheint selbst. Was schon einen Namen hat, behält ihn.
  // Die großen Host-Namen braucht es nur, wenn jemand neu benannt wird.
  std::vector<HostEintrag*> ohne;
  for (auto& h : l.eintraege) {
    auto alt = n.dosVon.find(h.host);
    if (alt != n.dosVon.end()) h.dos = alt->second;
    else ohne.push_back(&h);
  }
  if (ohne.empty()) return Ok;
  std::unordered_map<std::string_view, unsigned> wieOft;
  for (auto& h : l.eintraege) {
    GrossVon(h);
    if (h.gross.size() <= 12 && Gueltig83(h.gross)) ++wieOft[h.gross];
  }
  std::sort(ohne.begin(), ohne.end(), [](const HostEintrag* a, const HostEintrag* b) { return a->host < b->host; });
  for (HostEintrag* h : ohne)
    if (!h->gross.empty() && Gueltig83(h->gross) && wieOft[h->gross] == 1 && !n.hostVon.count(h->gross)) {
      h->dos = h->gross;
      Vergeben(n, h->host, h->dos, false);
    }
  for (HostEintrag* h : ohne)
    if (h->dos.empty()) {
      KurzTeile k = KurzZerlegen(h->host);
      h->dos = KurznameBilden(n, k);
      Vergeben(n, h->host, h->dos, true);
    }
  return Ok;
}

int OrdnerLesen(const std::string& ordner, std::vector<HostEintrag>& liste) {
  OrdnerListe l;
  int f = OrdnerLesen(ordner, l);
  liste = std::move(l.eintraege);
  for (auto& h : liste)
    if (h.gross.empty()) GrossVon(h);
  std::sort(liste.begin(), liste.end(), [](const HostEintrag& a, const HostEintrag& b) { return a.host < b.host; });
  return f;
}

int Finden(const OrdnerListe& l, const std::string& dosname) {
  std::string gross = Gross(dosname);
  if (l.namen) {
    auto it = l.namen->hostVon.find(gross);
    if (it != l.namen->hostVon.end()) {
      // vergeben: sein Eintrag oder keiner
      for (size_t i = 0; i < l.eintraege.size(); ++i)
        if (l.eintraege[i].host == *it->second) return int(i);
      return -1;
    }
  }
  return Finden(l.eintraege, dosname);
}

int Finden(const std::vector<HostEintrag>& liste, const std::string& dosname) {
  // der angezeigte DOS-Name, dann der Host-Name genau, dann ohne Groß-/Kleinschreibung
  // (unter mehreren ohne Schreibung gleichen der kleinste Host-Name, damit
  // die Folge des Ordners nichts entscheidet)
  std::string gross = Gross(dosname);
  int ohneSchreibung = -1;
  for (size_t i = 0; i < liste.size(); ++i)
    if (liste[i].dos == gross) return int(i);
  for (size_t i = 0; i < liste.size(); ++i) {
    if (liste[i].gross.empty()) {
      HostEintrag h;
      h.host = liste[i].host;
      GrossVon(h);
      if (h.gross != gross) continue;
    } else if (liste[i].gross != gross) {
      continue;
    }
    std::string cp;
    if (HostNachCp437(liste[i].host, cp) && cp == dosname) return int(i);
    if (ohneSchreibung < 0 || liste[i].host < liste[size_t(ohneSchreibung)].host) ohneSchreibung = int(i);
  }
  return ohneSchreibung;
}

int NeuerHostName(const OrdnerListe& l, const std::string& dosname, std::string& host) {
  if (dosname.empty() || dosname[0] == '.') return PfadFehlt;
  for (char c : dosname)
    if (c != '.' && !NamensZeichen(uint8_t(c))) return PfadFehlt;
  std::string gross = Gross(dosname);
  // frei heißt: kein Eintrag heißt so, auch nicht anders geschrieben
  auto frei = [&](const std::string& h) {
    if (h.find('/') != std::string::npos) return false;
    std::string cp, g;
    if (HostNachCp437(h, cp)) g = Gross(cp);
    for (const auto& e : l.eintraege) {
      if (e.host == h) return false;
      if (g.empty()) continue;
      HostEintrag x;
      x.host = e.host;
      if (e.gross.empty()) GrossVon(x);
      if ((e.gross.empty() ? x.gross : e.gross) == g) return false;
    }
    return true;
  };
  if (l.namen) {
    // ein Name dieses Laufs: sein Eintrag kommt unter seinem Host-Namen wieder
    if (auto it = l.namen->hostVon.find(gross); it != l.namen->hostVon.end()) {
      host = *it->second;
      return frei(host) ? Ok : ZugriffVerweigert;
    }
    // ein Kurzname mit anderer Erweiterung: der lange Grundname bleibt
    size_t punkt = gross.find('.');
    if (auto it = l.namen->gruende.find(gross.substr(0, punkt)); it != l.namen->gruende.end() && it->second.kurz) {
      host = std::string(LangerGrund(*it->second.host));
      if (punkt != std::string::npos) host += Cp437::NachUtf8(gross.substr(punkt));
      if (frei(host)) return Ok;
    }
  }
  host = Cp437::NachUtf8(gross);
  return frei(host) ? Ok : ZugriffVerweigert;
}

namespace {
void NameVergebenIn(OrdnerNamen& n, const std::string& host, const std::string& dosname) {
  std::string gross = Gross(dosname);
  if (!Gueltig83(gross) || n.dosVon.count(host) || n.hostVon.count(gross)) return;
  Vergeben(n, host, gross, false);
}
}  // namespace

void NameVergeben(const std::string& ordner, const std::string& host, const std::string& dosname) {
  struct stat st;
  if (stat(ordner.c_str(), &st) != 0) return;
  NameVergebenIn(NamenVon(ordner, st), host, dosname);
}

void NameVergeben(OrdnerListe& liste, const std::string& host, const std::string& dosname) {
  if (liste.namen) NameVergebenIn(*liste.namen, host, dosname);
}

int BekannterName(const std::string& ordner, const std::string& dosname, std::string& host) {
  struct stat st;
  if (stat(ordner.c_str(), &st) != 0) return -1;
  auto it = tabelle.find(Schluessel{ordner, st.st_dev, st.st_ino});
  if (it == tabelle.end()) return -1;
  auto h = it->second->hostVon.find(Gross(dosname));
  if (h == it->second->hostVon.end()) return -1;
  host = *h->second;
  std::string pfad = ordner;
  if (pfad.back() != '/') pfad += '/';
  pfad += host;
  return lstat(pfad.c_str(), &st) == 0 ? 1 : 0;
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
  // Ein eigener 8.3-Name hängt an keinem anderen Eintrag: ist er ohne
  // Groß-/Kleinschreibung eindeutig und noch nicht vergeben, bekommt er ihn,
  // ohne dass der ganze Ordner benannt wird (ein Ordner mit 16.000 Namen über
  // dem Arbeitsverzeichnis kostet so nur ein Durchlesen).
  HostEintrag x;
  x.host = host;
  GrossVon(x);
  if (!x.gross.empty() && Gueltig83(x.gross)) {
    OrdnerNamen& n = NamenVon(ordner, st);
    if (!n.hostVon.count(x.gross)) {
      DIR* d = opendir(ordner.c_str());
      if (!d) return false;
      bool da = false;
      unsigned gleich = 0;
      while (dirent* e = readdir(d)) {
        if (std::strlen(e->d_name) != host.size()) continue;  // CP437-Zeichen behalten ihre UTF-8-Länge groß
        if (host == e->d_name) da = true;
        HostEintrag y;
        y.host = e->d_name;
        GrossVon(y);
        if (y.gross == x.gross) ++gleich;
      }
      closedir(d);
      if (!da) return false;
      if (gleich == 1) {
        Vergeben(n, host, x.gross, false);
        dos = x.gross;
        return true;
      }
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
