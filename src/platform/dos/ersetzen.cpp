// Sicheres Ersetzen einer Datendatei, Kennung einer Datei, Sperre gegen
// einen zweiten Tavo. Die Hilfsdatei beginnt mit einem Punkt: die DOS-Sicht
// zeigt sie nicht (versteckt), auch wenn ein Abbruch sie stehen lässt.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <set>
#include <tuple>

#include "../dos_ersetzen.h"
#include "dos_intern.h"

namespace Dos {

using namespace Intern;

namespace {

int abbruchBei = 0;
int ohne = 0;  // für Tests: 1 wie ohne Namenstausch, 2 auch ohne harte Verweise
int haltepunkte = 0;
int sperre = -1;  // Deskriptor mit der Sperre auf der Datei des Registers

// Ein Haltepunkt im Ersetzen: für Tests hier ein Abbruch wie durch kill -9
// (offene Deskriptoren gehen zu, die Dateien bleiben, wie sie gerade sind).
void Haltepunkt(Datei* d, int ordner = -1) {
  ++haltepunkte;
  if (abbruchBei == 0 || haltepunkte != abbruchBei) return;
  abbruchBei = 0;
  if (d != nullptr) {
    if (d->fd >= 0) close(d->fd);
    if (d->ordner >= 0) close(d->ordner);
    *d = Datei{};
  }
  if (ordner >= 0) close(ordner);
  throw Abbruch{};
}

// DOS leitet diese Namen (mit jeder Endung) auf Geräte.
bool Geraetename(const std::string& dosname) {
  static const char* const namen[] = {"CON",  "PRN",  "AUX",  "NUL",  "LPT1", "LPT2",  "LPT3",
                                      "LPT4", "COM1", "COM2", "COM3", "COM4", "CLOCK$"};
  const std::string grund = Gross(dosname.substr(0, dosname.find('.')));
  for (const char* n : namen)
    if (grund == n) return true;
  return false;
}

void KennungSetzen(Ziel& z, const struct stat& st) {
  z.vorhanden = true;
  z.geraet = uint64_t(st.st_dev);
  z.knoten = uint64_t(st.st_ino);
  z.groesse = int64_t(st.st_size);
  z.zeit = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string Verbinden(const std::string& ordner, const std::string& name) {
  return ordner.empty() || ordner.back() == '/' ? ordner + name : ordner + "/" + name;
}

int OrdnerOeffnen(const std::string& host) { return open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// Eintrag ohne Verweisen zu folgen: 0 = fehlt, 1 = gewöhnliche Datei, 2 = etwas anderes.
int Art(int ordner, const std::string& name, struct stat& st) {
  if (fstatat(ordner, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  return S_ISREG(st.st_mode) ? 1 : 2;
}


// Hilfsdateien, die ein beendeter Tavo (kill -9, Stromausfall) hier liegen
// ließ, fallen weg; die eines laufenden bleiben.
void HilfsdateienAufraeumen(int ordner, const std::string& pfad) {
  // Einmal je Ordner und Lauf; mit dem Pfad, denn ein neuer Ordner kann den
  // Knoten eines gelöschten bekommen.
  static std::set<std::tuple<dev_t, ino_t, std::string>> schonGeraeumt;
  struct stat st;
  if (fstat(ordner, &st) != 0 || !schonGeraeumt.insert({st.st_dev, st.st_ino, pfad}).second) return;
  const int kopie = dup(ordner);
  if (kopie < 0) return;
  DIR* d = fdopendir(kopie);
  if (d == nullptr) {
    close(kopie);
    return;
  }
  while (dirent* e = readdir(d)) {
    unsigned long pid = 0, nr = 0;
    if (std::sscanf(e->d_name, ".tavo-%lu-%lu", &pid, &nr) != 2) continue;
    if (pid == 0 || pid > 0x7FFFFFFF || pid_t(pid) == getpid()) continue;
    if (e->d_name != ".tavo-" + std::to_string(pid) + "-" + std::to_string(nr) + ".tmp") continue;
    // Nur ältere: auf einem geteilten Laufwerk könnte die Nummer zu einem
    // Tavo auf einem anderen Rechner gehören, der gerade schreibt.
    struct stat h;
    if (fstatat(ordner, e->d_name, &h, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(h.st_mode) ||
        h.st_mtime > time(nullptr) - 600)
      continue;
    if (kill(pid_t(pid), 0) != 0 && errno == ESRCH) unlinkat(ordner, e->d_name, 0);
  }
  closedir(d);
}

// Sperre für den Deskriptor: geteilt halten; anderer, wenn schon jemand sie hält.
void GeteiltSperren(int fd, bool& anderer) {
  anderer = false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) anderer = errno == EWOULDBLOCK;
  while (flock(fd, LOCK_SH) != 0 && errno == EINTR) {
  }
}

bool GleicherKnoten(int fd, const struct stat& st) {
  struct stat s;
  return fd >= 0 && fstat(fd, &s) == 0 && s.st_dev == st.st_dev && s.st_ino == st.st_ino;
}

}  // namespace

std::string Intern::HilfsName() {
  static unsigned zaehler = 0;
  return ".tavo-" + std::to_string(getpid()) + "-" + std::to_string(++zaehler) + ".tmp";
}

std::string Intern::Grundname(const std::string& host) {
  // Ein 8.3-Name gibt seinen DOS-Grundnamen, ein langer seinen langen.
  std::string cp;
  if (HostNachCp437(host, cp) && Gueltig83(Gross(cp))) {
    const std::string g = Gross(cp);
    return Cp437::NachUtf8(g.substr(0, g.find('.')));
  }
  const size_t punkt = host.rfind('.');
  return punkt == std::string::npos || punkt == 0 ? host : host.substr(0, punkt);
}

int ZielFinden(const KurzText& pfad, Ziel& z) {
  z = Ziel();
  Aufgeloest a;
  int f = OrdnerAufloesen(pfad, a);
  if (f != Ok) return f;
  if (a.letzter.empty() || Geraetename(a.letzter)) return KeineDatei;
  OrdnerListe liste;
  f = OrdnerLesen(a.ordnerHost, liste);
  if (f != Ok) return f == DateiFehlt ? PfadFehlt : f;
  const int idx = Finden(liste, a.letzter);
  if (idx < 0) {
    // Ein neuer Eintrag; über einen Kurznamen dieses Laufs mit dessen langem Namen.
    f = NeuerHostName(liste, a.letzter, z.name);
    if (f != Ok) return f;
    z.ordner = a.ordnerHost;
    z.dosname = a.letzter;
    z.gueltig = true;
    return Ok;
  }
  const std::string& hostname = liste.eintraege[size_t(idx)].host;
  const std::string host = Verbinden(a.ordnerHost, hostname);
  struct stat st;
  if (lstat(host.c_str(), &st) != 0) return AusErrno(errno, DateiFehlt);
  z.ordner = a.ordnerHost;
  z.name = hostname;
  if (S_ISLNK(st.st_mode)) {
    // Durch den Verweis: gesichert und geschrieben wird sein Ziel, in dessen Ordner.
    char* echt = realpath(host.c_str(), nullptr);
    if (echt == nullptr) return KeineDatei;
    const std::string e = echt;
    std::free(echt);
    if (stat(e.c_str(), &st) != 0) return KeineDatei;
    const size_t schnitt = e.rfind('/');
    z.ordner = schnitt == 0 ? std::string("/") : e.substr(0, schnitt);
    z.name = e.substr(schnitt + 1);
  }
  if (!S_ISREG(st.st_mode)) return KeineDatei;
  z.gueltig = true;
  KennungSetzen(z, st);
  return Ok;
}

int ZielAbleiten(const Ziel& z, const char* endung, Ziel& aus) {
  aus = Ziel();
  if (!z.gueltig) return PfadFehlt;
  const std::string wunsch = Grundname(z.name) + endung;
  std::string cp;
  std::string wunschGross = wunsch;
  if (HostNachCp437(wunsch, cp)) wunschGross = Gross(cp);
  aus.ordner = z.ordner;
  aus.name = wunsch;
  aus.gueltig = true;
  struct stat st;
  // Gibt es den Namen genau so, ist er es (und der Ordner muss nicht
  // gelesen werden); sonst vielleicht anders geschrieben.
  if (lstat(Verbinden(aus.ordner, wunsch).c_str(), &st) != 0) {
    std::vector<HostEintrag> liste;
    int f = OrdnerLesen(z.ordner, liste);
    if (f != Ok) return f == DateiFehlt ? PfadFehlt : f;
    for (const HostEintrag& h : liste)
      if (!h.gross.empty() && h.gross == wunschGross) {
        aus.name = h.host;
        break;
      }
  }
  if (lstat(Verbinden(aus.ordner, aus.name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) KennungSetzen(aus, st);
  return Ok;
}

int ZielNeben(const KurzText& pfad, const char* endung, Ziel& aus) {
  aus = Ziel();
  Aufgeloest a;
  int f = OrdnerAufloesen(pfad, a);
  if (f != Ok) return f;
  OrdnerListe liste;
  f = OrdnerLesen(a.ordnerHost, liste);
  if (f != Ok) return f == DateiFehlt ? PfadFehlt : f;
  const int idx = a.letzter.empty() ? -1 : Finden(liste, a.letzter);
  if (idx < 0) return DateiFehlt;
  Ziel ort;
  ort.gueltig = true;
  ort.ordner = a.ordnerHost;
  ort.name = liste.eintraege[size_t(idx)].host;
  f = ZielAbleiten(ort, endung, aus);
  if (f != Ok) return f;
  // Ist der Name daneben ein Verweis auf eine Datei, gilt deren Ort.
  const std::string host = Verbinden(aus.ordner, aus.name);
  struct stat st;
  if (lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* echt = realpath(host.c_str(), nullptr);
    if (echt == nullptr) return Ok;  // ins Leere: das Speichern meldet es
    const std::string e = echt;
    std::free(echt);
    if (stat(e.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Ok;
    const size_t schnitt = e.rfind('/');
    aus.ordner = schnitt == 0 ? std::string("/") : e.substr(0, schnitt);
    aus.name = e.substr(schnitt + 1);
    KennungSetzen(aus, st);
  }
  return Ok;
}

void KennungUebernehmen(const Datei& d, Ziel& z) {
  struct stat st;
  if (d.fd >= 0 && fstat(d.fd, &st) == 0) KennungSetzen(z, st);
}

bool ZielGeaendert(const Ziel& z) {
  struct stat st;
  // Nichts unter dem Namen: nichts, was überschrieben würde.
  if (lstat(Verbinden(z.ordner, z.name).c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode) || !z.vorhanden) return true;
  Ziel jetzt = z;
  KennungSetzen(jetzt, st);
  return jetzt.geraet != z.geraet || jetzt.knoten != z.knoten || jetzt.groesse != z.groesse || jetzt.zeit != z.zeit;
}

bool ZielErreichbar(const Ziel& z) {
  if (!z.gueltig) return false;
  struct stat o;
  if (stat(z.ordner.c_str(), &o) != 0 || !S_ISDIR(o.st_mode)) return false;
  // Ein leerer Einhängepunkt ohne seinen Stick ist ein anderes Gerät als das
  // der Datei: erreichbar ist sie erst, wenn der Stick wieder steckt.
  if (!z.vorhanden) return true;
  struct stat st;
  if (lstat(Verbinden(z.ordner, z.name).c_str(), &st) == 0) return true;
  return uint64_t(o.st_dev) == z.geraet;
}

bool GleichesZiel(const Ziel& a, const Ziel& b) {
  if (!a.gueltig || !b.gueltig) return false;
  if (a.ordner == b.ordner && a.name == b.name) return true;  // auch wenn sie inzwischen ersetzt wurde
  return a.vorhanden && b.vorhanden && a.geraet == b.geraet && a.knoten == b.knoten;
}

int ErsetzenAnlegen(Datei& d, Ziel& z, const Ziel& sicherung) {
  d = Datei{};
  z.hilfe.clear();
  if (int f = Geplant(Operation::Erzeugen)) return f;
  if (!z.gueltig) return PfadFehlt;
  const int ordner = OrdnerOeffnen(z.ordner);
  if (ordner < 0) return AusErrno(errno, PfadFehlt);
  struct stat alt, bak;
  const int artAlt = Art(ordner, z.name, alt);
  int code = Ok;
  if (artAlt == 2) {
    code = KeineDatei;
  } else if (artAlt == 1 && faccessat(ordner, z.name.c_str(), W_OK, 0) != 0) {
    code = ZugriffVerweigert;  // schreibgeschützt
  } else if (sicherung.gueltig && sicherung.name != z.name) {
    // Eine Sicherung, die kein gewöhnlicher Eintrag oder schreibgeschützt
    // ist, wird nicht ersetzt: dann auch nicht gespeichert.
    const int artBak = Art(ordner, sicherung.name, bak);
    if (artBak == 2 || (artBak == 1 && faccessat(ordner, sicherung.name.c_str(), W_OK, 0) != 0))
      code = ZugriffVerweigert;
  }
  if (code != Ok) {
    close(ordner);
    return code;
  }
  HilfsdateienAufraeumen(ordner, z.ordner);
  int fd = -1;
  std::string name;
  for (int versuch = 0; fd < 0; ++versuch) {
    name = HilfsName();
    fd = openat(ordner, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || versuch > 100)) {
      const int e = errno;
      close(ordner);
      return AusErrno(e, PfadFehlt);
    }
  }
  if (artAlt == 1) {
    // Besitzer und Gruppe, wo der Benutzer sie setzen darf, dann die Rechte
    // (ein Besitzerwechsel nähme Sonderbits weg).
    if (fchown(fd, alt.st_uid, alt.st_gid) != 0 && fchown(fd, uid_t(-1), alt.st_gid) != 0) {
    }
    if (fchmod(fd, alt.st_mode & 07777) != 0) {
    }
  }
  d.fd = fd;
  d.ordner = ordner;
  d.schreiben = true;
  z.hilfe = name;
  Haltepunkt(&d);
  return Ok;
}

int ErsetzenAbschliessen(Datei& d, Ziel& z, const Ziel& sicherung) {
  Haltepunkt(&d);
  int code = Schliessen(d);
  const int ordner = OrdnerOeffnen(z.ordner);
  if (ordner < 0) {
    unlink(Verbinden(z.ordner, z.hilfe).c_str());
    z.hilfe.clear();
    return code != Ok ? code : AusErrno(errno, PfadFehlt);
  }
  const char* hilfe = z.hilfe.c_str();
  const char* name = z.name.c_str();
  struct stat st;
  const int artAlt = Art(ordner, z.name, st);
  if (code == Ok && artAlt == 2) code = KeineDatei;
  if (code == Ok) code = Geplant(Operation::Umbenennen);
  Haltepunkt(nullptr, ordner);
  const bool mitSicherung = sicherung.gueltig && sicherung.name != z.name;
  const char* bak = sicherung.name.c_str();
  if (code == Ok && artAlt == 1) {
    // Neue und alte Fassung tauschen die Namen in einem Schritt; die alte
    // wird dann zur Sicherung. Die Datendatei ist in jedem Augenblick ganz.
    if (ohne < 1 && renameat2(ordner, hilfe, ordner, name, RENAME_EXCHANGE) == 0) {
      Haltepunkt(nullptr, ordner);
      if (!mitSicherung || renameat(ordner, hilfe, ordner, bak) != 0) unlinkat(ordner, hilfe, 0);
    } else if (ohne >= 1 || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
      // Dateisystem ohne Tausch: die alte Fassung behält über einen harten
      // Verweis ihren Namen, bis die neue ihn einnimmt; ohne harte Verweise
      // wird sie vorher zur Sicherung.
      const std::string zweit = HilfsName();
      if (mitSicherung && ohne < 2 && linkat(ordner, name, ordner, zweit.c_str(), 0) == 0) {
        if (renameat(ordner, hilfe, ordner, name) != 0) {
          code = AusErrno(errno, Schreibfehler);
          unlinkat(ordner, zweit.c_str(), 0);
        } else {
          Haltepunkt(nullptr, ordner);
          if (renameat(ordner, zweit.c_str(), ordner, bak) != 0) unlinkat(ordner, zweit.c_str(), 0);
        }
      } else if (mitSicherung && renameat(ordner, name, ordner, bak) != 0) {
        code = AusErrno(errno, Schreibfehler);  // ohne Sicherung nicht ersetzen
      } else {
        Haltepunkt(nullptr, ordner);
        if (renameat(ordner, hilfe, ordner, name) != 0) code = AusErrno(errno, Schreibfehler);
      }
    } else {
      code = AusErrno(errno, Schreibfehler);
    }
  } else if (code == Ok) {
    // Neuer Name: nie über etwas, das inzwischen dort entstand. Er behält
    // den DOS-Namen, unter dem er angelegt wird (vor dem Einsetzen gemerkt,
    // sonst bekäme er beim nächsten Lesen einen eigenen).
    if (!z.dosname.empty()) {
      OrdnerListe liste;
      if (OrdnerLesen(z.ordner, liste) == Ok) NameVergeben(liste, z.name, z.dosname);
    }
    int r = renameat2(ordner, hilfe, ordner, name, RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) r = renameat(ordner, hilfe, ordner, name);
    if (r != 0) code = AusErrno(errno, Schreibfehler);
    // Eine alte Sicherung neben einem neuen Namen fällt weg; war die Datei
    // aber schon da und ist nur verschwunden, bleibt die Sicherung als
    // letzte alte Fassung.
    if (code == Ok && mitSicherung && !z.vorhanden) {
      Haltepunkt(nullptr, ordner);
      struct stat b;
      if (Art(ordner, sicherung.name, b) == 1 && faccessat(ordner, bak, W_OK, 0) == 0 &&
          Geplant(Operation::Loeschen) == Ok)
        unlinkat(ordner, bak, 0);  // ein Fehlschlag hier wird übergangen
    }
  }
  if (code != Ok) {
    unlinkat(ordner, hilfe, 0);
  } else {
    if (fsync(ordner) != 0) {
    }  // die neuen Namen; die Daten selbst sind schon auf der Platte
    if (fstatat(ordner, name, &st, AT_SYMLINK_NOFOLLOW) == 0) KennungSetzen(z, st);
  }
  close(ordner);
  z.hilfe.clear();
  return code;
}

void ErsetzenVerwerfen(Datei& d, Ziel& z) {
  if (d.fd >= 0) close(d.fd);
  if (d.ordner >= 0) close(d.ordner);
  d = Datei{};
  if (!z.hilfe.empty()) unlink(Verbinden(z.ordner, z.hilfe).c_str());
  z.hilfe.clear();
}

bool AndererTavo(const Datei& d) {
  struct stat st;
  if (d.fd < 0 || fstat(d.fd, &st) != 0) return false;
  if (GleicherKnoten(sperre, st)) {
    // Dieselbe Datei wie die eigene: die eigene Sperre probeweise verschärfen.
    bool anderer = false;
    GeteiltSperren(sperre, anderer);
    return anderer;
  }
  if (flock(d.fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK;
  flock(d.fd, LOCK_UN);
  return false;
}

void Sperren(const Ziel& z) {
  // Ein eigener Deskriptor, nicht der der geladenen Datei: die Sperre gehört
  // zu ihm allein und geht mit ihm.
  if (!z.gueltig || !z.vorhanden) return;
  const int fd = open(Verbinden(z.ordner, z.name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) != 0 || uint64_t(st.st_ino) != z.knoten || uint64_t(st.st_dev) != z.geraet ||
      GleicherKnoten(sperre, st)) {
    close(fd);
    return;
  }
  bool anderer = false;
  GeteiltSperren(fd, anderer);
  Entsperren();
  sperre = fd;
}

void Entsperren() {
  if (sperre >= 0) close(sperre);
  sperre = -1;
}

void WieOhneTausch(int stufe) { ohne = stufe; }

void AbbruchEinplanen(int haltepunkt) {
  abbruchBei = haltepunkt;
  haltepunkte = 0;
}

int HaltepunkteBisher() { return haltepunkte; }

}  // namespace Dos
