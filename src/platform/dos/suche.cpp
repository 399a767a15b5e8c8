// Verzeichnissuche nach Muster und Attributmaske, mit Attributen, Zeitstempel
// und Größe wie DOS sie zeigt.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "../pc.h"
#include "dos_intern.h"

namespace Dos {

using namespace Intern;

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

bool Passt(const std::string& muster11, const std::string& name) {
  // wie Elf(name), aber ohne Zwischentexte (die Suche vergleicht jeden Namen)
  char n[11];
  std::memset(n, ' ', sizeof n);
  if (name == "." || name == "..") {
    std::memcpy(n, name.data(), name.size());
  } else {
    size_t p = name.find('.');
    size_t g = std::min<size_t>(p == std::string::npos ? name.size() : p, 8);
    std::memcpy(n, name.data(), g);
    if (p != std::string::npos) std::memcpy(n + 8, name.data() + p + 1, std::min<size_t>(name.size() - p - 1, 3));
  }
  for (size_t i = 0; i < 11; ++i)
    if (muster11[i] != '?' && muster11[i] != n[i]) return false;
  return true;
}

Eintrag EintragAus(const std::string& dosname, const struct stat& st, uint8_t attr) {
  Eintrag e;
  e.Attribut = attr;
  e.Zeit = AusHostZeit(st.st_mtime);
  if (S_ISREG(st.st_mode))
    e.Groesse = st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : uint32_t(st.st_size);
  e.Name = Text<12>::Aus(dosname);
  return e;
}

// Attribute wie DOS sie zeigt: Ordner, Archiv für gewöhnliche Dateien,
// schreibgeschützt, versteckt (Punkt vorn), System für Pipes, Geräte,
// Sockets und Verweise ins Leere. false, wenn es den Eintrag nicht gibt.
bool AttributVon(int dirfd, const std::string& host, struct stat& st, uint8_t& attr) {
  if (fstatat(dirfd, host.c_str(), &st, 0) == 0) {
    if (S_ISDIR(st.st_mode)) attr = AttrVerzeichnis;
    else if (S_ISREG(st.st_mode)) attr = AttrArchiv;
    else attr = AttrSystem;  // Pipe, Gerät, Socket
    if (!(attr & AttrSystem) && faccessat(dirfd, host.c_str(), W_OK, 0) != 0) attr |= AttrNurLesen;
  } else if (fstatat(dirfd, host.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    attr = AttrSystem;  // Verweis ins Leere
  } else {
    return false;
  }
  if (host[0] == '.') attr |= AttrVersteckt;
  return true;
}

}  // namespace

int AttributLesen(const KurzText& pfad, uint8_t& attribut) {
  attribut = 0;
  Aufgeloest a;
  std::string name, host;
  int f = GanzAufloesen(pfad, a, name, host);
  if (f != Ok) return f;
  if (name.empty()) {  // "X:\" oder "X:": die Wurzel
    attribut = AttrVerzeichnis;
    return Ok;
  }
  int dirfd = open(a.ordnerHost.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirfd < 0) return PfadFehlt;
  struct stat st;
  bool da = AttributVon(dirfd, name, st, attribut);
  close(dirfd);
  return da ? Ok : DateiFehlt;
}

int SucheErste(Suche& s, const KurzText& muster, uint8_t maske, Eintrag& e) {
  SucheEnde(s);
  PC::Darstellen();
  Aufgeloest a;
  int f = OrdnerAufloesen(muster, a);
  if (f != Ok) return f;
  std::string m = a.letzter.empty() ? std::string("*.*") : Gross(a.letzter);
  std::string m11 = Elf(m);
  OrdnerListe liste;  // ungeordnet: die Treffer werden unten sortiert
  f = OrdnerLesen(a.ordnerHost, liste);
  if (f != Ok) return f == DateiFehlt ? PfadFehlt : f;
  int dirfd = open(a.ordnerHost.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirfd < 0) return PfadFehlt;

  auto* t = new Treffer;
  const uint8_t verborgen = AttrVersteckt | AttrSystem | AttrVerzeichnis;
  if (!a.ordner.empty() && (maske & AttrVerzeichnis)) {
    struct stat st;
    if (Passt(m11, ".") && fstat(dirfd, &st) == 0) t->liste.push_back(EintragAus(".", st, AttrVerzeichnis));
    std::vector<std::string> oben(a.ordner.begin(), a.ordner.end() - 1);
    if (Passt(m11, "..") && stat(HostPfad(a.laufwerk, oben).c_str(), &st) == 0)
      t->liste.push_back(EintragAus("..", st, AttrVerzeichnis));
  }
  const size_t vorne = t->liste.size();  // "." und ".."
  for (const auto& h : liste.eintraege) {
    if (!Passt(m11, h.dos)) continue;  // zuerst das Muster: kein stat für Namen, die nicht passen
    struct stat st;
    uint8_t attr;
    if (!AttributVon(dirfd, h.host, st, attr)) continue;  // inzwischen verschwunden
    if (attr & verborgen & ~maske) continue;
    t->liste.push_back(EintragAus(h.dos, st, attr));
  }
  close(dirfd);
  // Nach DOS-Namen, Verzeichnisse zuerst: wer nur die ersten Einträge nimmt
  // (die Dateiauswahl zeigt 100), verliert in einem vollen Ordner keinen Weg
  // weiter, und die Folge hängt nicht an der des Host-Ordners.
  std::sort(t->liste.begin() + vorne, t->liste.end(),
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
