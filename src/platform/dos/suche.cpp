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
  return TrefferGeben(s, t, vorne, e);
}

}  // namespace Dos
