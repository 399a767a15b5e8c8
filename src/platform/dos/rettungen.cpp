// Rettungsdateien: entstehen ganz in einer Hilfsdatei und nehmen erst dann
// einen Namen ein, der frei ist (oder den der ältesten Rettung); nichts wird
// durch einen Verweis oder über eine vorhandene Datei geschrieben.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "../dos_rettung.h"
#include "dos_intern.h"

namespace Dos {

struct Festhalten {
  int fd;
  explicit Festhalten(int f) : fd(f) {}
  Festhalten(const Festhalten&) = delete;
  Festhalten& operator=(const Festhalten&) = delete;
  ~Festhalten() { close(fd); }
};

using namespace Intern;

namespace {

const char* const Endungen[] = {".SAV", ".SA1", ".SA2", ".SA3", ".SA4", ".SA5", ".SA6", ".SA7", ".SA8", ".SA9"};
constexpr int AnzahlEndungen = 10;

int datenordner = -1;   // der Ordner der Datei des Registers
std::string datenpfad;  // sein Host-Pfad beim Merken
dev_t datengeraet = 0;
std::string datengrund;

// Der gehaltene Ordner; wurde er entfernt und steht unter seinem Pfad
// wieder einer auf demselben Gerät (der Stick steckt wieder), dieser. Ein
// leerer Einhängepunkt ohne Stick ist ein anderes Gerät: keiner.
int DatenordnerOeffnen() {
  if (datenordner < 0) return -1;
  int fd = fcntl(datenordner, F_DUPFD_CLOEXEC, 0);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0 || st.st_nlink > 0) return fd;
  close(fd);
  fd = open(datenpfad.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 && (fstat(fd, &st) != 0 || st.st_dev != datengeraet)) {
    close(fd);
    fd = -1;
  }
  return fd;
}

// Der Host-Pfad eines Ortes; leer, wenn es ihn nicht gibt.
std::string OrtPfad(int ort) {
  switch (ort) {
    case 0: return datenordner >= 0 ? datenpfad : std::string();
    case 1: {
      char* cwd = getcwd(nullptr, 0);
      if (cwd == nullptr) return {};  // entfernt
      std::string p = cwd;
      free(cwd);
      return p;
    }
    case 2: {
      const char* h = getenv("HOME");
      return h != nullptr && h[0] == '/' ? std::string(h) : std::string();
    }
    case 3: {
      const char* x = getenv("XDG_STATE_HOME");
      if (x != nullptr && x[0] == '/') return std::string(x) + "/tavo";
      const char* h = getenv("HOME");
      return h != nullptr && h[0] == '/' ? std::string(h) + "/.local/state/tavo" : std::string();
    }
    default: return {};
  }
}

// Legt die fehlenden Ordner eines Pfads an (nur für den Zustandsordner).
void OrdnerAnlegen(const std::string& pfad) {
  for (size_t i = 1; i <= pfad.size(); ++i)
    if (i == pfad.size() || pfad[i] == '/') {
      if (mkdir(pfad.substr(0, i).c_str(), 0700) != 0 && errno != EEXIST) return;
    }
}

int OrtOeffnenRoh(int ort, bool anlegen) {
  if (ort == 0) return DatenordnerOeffnen();
  // Der Arbeitsordner über ".": auch umbenannt noch er selbst.
  if (ort == 1) return open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string p = OrtPfad(ort);
  if (p.empty()) return -1;
  if (anlegen && ort == 3) OrdnerAnlegen(p);
  return open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool GleicherOrdner(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Deskriptor des Ortes; -1, wenn es ihn nicht gibt, er die Wurzel ist oder
// ein früherer Ort derselbe Ordner war.
int OrtOeffnen(int ort, bool anlegen) {
  const int fd = OrtOeffnenRoh(ort, anlegen);
  if (fd < 0) return -1;
  struct stat st, w;
  bool nehmen = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && !(stat("/", &w) == 0 && GleicherOrdner(st, w));
  for (int frueher = 0; nehmen && frueher < ort; ++frueher) {
    const int f = OrtOeffnenRoh(frueher, false);
    struct stat s;
    if (f >= 0 && fstat(f, &s) == 0 && GleicherOrdner(s, st)) nehmen = false;
    if (f >= 0) close(f);
  }
  if (!nehmen) {
    close(fd);
    return -1;
  }
  return fd;
}

// Host-Name in CP437 groß (sonst roh), zum Vergleich ohne Groß-/Kleinschreibung.
std::string Vergleichsform(const std::string& host) {
  std::string cp;
  return HostNachCp437(host, cp) ? Gross(cp) : host;
}

// Die Einträge des Ordners unter den zehn Namen: je Endung der Host-Name
// (leer = frei). false, wenn sich der Ordner nicht lesen ließ.
bool NamenLesen(int ordner, const std::string& grund, std::string belegt[AnzahlEndungen]) {
  std::string wunsch[AnzahlEndungen];
  for (int k = 0; k < AnzahlEndungen; ++k) wunsch[k] = Vergleichsform(grund + Endungen[k]);
  const int kopie = fcntl(ordner, F_DUPFD_CLOEXEC, 0);
  if (kopie < 0) return false;
  DIR* d = fdopendir(kopie);
  if (d == nullptr) {
    close(kopie);
    return false;
  }
  rewinddir(d);
  // Groß und klein sind in CP437 gleich lang: fremde Namen gehen schnell vorbei.
  const size_t laenge = grund.size() + 4;
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n.size() != laenge) continue;
    const std::string v = Vergleichsform(n);
    for (int k = 0; k < AnzahlEndungen; ++k)
      if (v == wunsch[k]) belegt[k] = n;
  }
  closedir(d);
  return true;
}

// Gibt der fertigen Hilfsdatei einen freien Namen, ohne je etwas zu ersetzen.
bool FreienNamenNehmen(int ordner, const std::string& hilfe, const std::string& name) {
  if (renameat2(ordner, hilfe.c_str(), ordner, name.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // Ohne NOREPLACE: ein harter Verweis entsteht nur unter einem freien Namen.
  if (linkat(ordner, hilfe.c_str(), ordner, name.c_str(), 0) == 0) {
    unlinkat(ordner, hilfe.c_str(), 0);
    return true;
  }
  if (errno == EEXIST) return false;
  // Auch ohne harte Verweise (FAT): nachsehen, dann umbenennen.
  struct stat st;
  if (fstatat(ordner, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) return false;
  return renameat(ordner, hilfe.c_str(), ordner, name.c_str()) == 0;
}

}  // namespace

void DatenordnerMerken(const Ziel& z) {
  if (!z.gueltig) return;
  int fd = open(z.ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fd = open(z.ordner.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);  // ohne Leserecht
  DatenordnerVergessen();
  if (fd < 0) return;
  struct stat st;
  datenordner = fd;
  datenpfad = z.ordner;
  datengeraet = fstat(fd, &st) == 0 ? st.st_dev : 0;
  datengrund = Grundname(z.name);
}

void DatenordnerVergessen() {
  if (datenordner >= 0) close(datenordner);
  datenordner = -1;
  datenpfad.clear();
  datengrund.clear();
}

std::string RettungsGrund(const std::string& ersatz) { return datenordner >= 0 ? datengrund : ersatz; }

int RettungAnlegen(Datei& d, Rettung& r, int ort) {
  RettungVerwerfen(d, r);
  if (int f = Geplant(Operation::Erzeugen)) return f;
  const int ordner = OrtOeffnen(ort, true);
  if (ordner < 0) return PfadFehlt;
  for (int versuch = 0; versuch < 100; ++versuch) {
    const std::string name = HilfsName();
    const int fd = openat(ordner, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      d.fd = fd;
      d.schreiben = true;
      r.ordner = ordner;
      r.hilfe = name;
      return Ok;
    }
    if (errno != EEXIST) break;
  }
  const int e = errno;
  close(ordner);
  return AusErrno(e, PfadFehlt);
}

int RettungAbschliessen(Datei& d, Rettung& r, const std::string& grund, const std::string& behalten) {
  int code = Schliessen(d);  // schreibt den Rest und bringt ihn auf die Platte
  if (code == Ok && r.ordner < 0) code = PfadFehlt;
  if (code != Ok) {
    RettungVerwerfen(d, r);
    return code;
  }
  std::string belegt[AnzahlEndungen];
  const bool gelesen = NamenLesen(r.ordner, grund, belegt);
  bool fertig = false;
  for (int k = 0; k < AnzahlEndungen && !fertig; ++k) {
    struct stat st;
    // Ungelesen: nur der genau so geschriebene Name zählt als belegt.
    if (!gelesen && fstatat(r.ordner, (grund + Endungen[k]).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (belegt[k].empty()) fertig = FreienNamenNehmen(r.ordner, r.hilfe, grund + Endungen[k]);
  }
  if (!fertig && gelesen) {
    // Alle belegt: der Name der ältesten gewöhnlichen Datei oder des ältesten
    // Verweises geht an die neue Rettung; die behaltene bleibt.
    struct stat b{};
    const bool mitBehalten = !behalten.empty() && lstat(behalten.c_str(), &b) == 0;
    int aelteste = -1;
    decltype(stat::st_mtim) zeit{};  // Änderungszeit der ältesten
    for (int k = 0; k < AnzahlEndungen; ++k) {
      struct stat st;
      if (belegt[k].empty() || fstatat(r.ordner, belegt[k].c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
      // Eine schreibgeschützte Datei bleibt, wie beim Löschen.
      if (S_ISREG(st.st_mode) && faccessat(r.ordner, belegt[k].c_str(), W_OK, 0) != 0) continue;
      if (mitBehalten && st.st_dev == b.st_dev && st.st_ino == b.st_ino) continue;
      if (aelteste < 0 || st.st_mtim.tv_sec < zeit.tv_sec ||
          (st.st_mtim.tv_sec == zeit.tv_sec && st.st_mtim.tv_nsec < zeit.tv_nsec)) {
        aelteste = k;
        zeit = st.st_mtim;
      }
    }
    // rename ersetzt nur den Namen: ein Verweis wird nicht verfolgt, eine
    // Datei mit weiteren Namen bleibt unter diesen, wie sie war.
    if (aelteste >= 0) fertig = renameat(r.ordner, r.hilfe.c_str(), r.ordner, belegt[aelteste].c_str()) == 0;
  }
  if (!fertig) {
    RettungVerwerfen(d, r);
    return ZugriffVerweigert;
  }
  if (fsync(r.ordner) != 0) {
  }  // der neue Name; die Daten sind schon auf der Platte
  close(r.ordner);
  r = Rettung{};
  return Ok;
}

void RettungVerwerfen(Datei& d, Rettung& r) {
  if (d.fd >= 0) close(d.fd);
  d = Datei{};
  if (r.ordner >= 0) {
    if (!r.hilfe.empty()) unlinkat(r.ordner, r.hilfe.c_str(), 0);
    close(r.ordner);
  }
  r = Rettung{};
}

std::string RettungsOrdner(int ort) { return OrtPfad(ort); }

bool RettungenSuchen(int ort, const std::string& grund, std::vector<RettungsFund>& funde) {
  funde.clear();
  const std::string pfad = OrtPfad(ort);
  if (pfad.empty()) return false;
  const int ordner = OrtOeffnen(ort, false);
  if (ordner < 0) return false;
  std::string belegt[AnzahlEndungen];
  if (NamenLesen(ordner, grund, belegt)) {
    for (const std::string& n : belegt) {
      if (n.empty()) continue;
      // O_PATH öffnet nichts (auch kein Gerät, keine Pipe) und braucht kein Leserecht.
      const int fd = openat(ordner, n.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
      struct stat st;
      const bool gelesen = fd >= 0 ? fstat(fd, &st) == 0 : fstatat(ordner, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
      if (!gelesen || !S_ISREG(st.st_mode)) {
        if (fd >= 0) close(fd);
        continue;
      }
      RettungsFund f;
      if (fd >= 0) f.halt = std::make_shared<const Festhalten>(fd);
      f.host = pfad.back() == '/' ? pfad + n : pfad + "/" + n;
      f.zeit = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
      f.stempel = AusHostZeit(st.st_mtime);
      f.geraet = uint64_t(st.st_dev);
      f.knoten = uint64_t(st.st_ino);
      funde.push_back(f);
    }
  }
  close(ordner);
  return true;
}

int RettungEntfernen(const RettungsFund& f) {
  if (int g = Geplant(Operation::Loeschen)) return g;
  // Ohne festgehaltene Datei lässt sie sich nicht sicher wiedererkennen: sie bleibt.
  struct stat st, gefunden;
  if (!f.halt || fstat(f.halt->fd, &gefunden) != 0) return ZugriffVerweigert;
  if (lstat(f.host.c_str(), &st) != 0) return AusErrno(errno, DateiFehlt);
  // Nur die gefundene Datei selbst, nie ein Verweis oder etwas, das
  // inzwischen an ihre Stelle trat: die gehaltene Nummer trägt keine andere.
  if (!S_ISREG(st.st_mode) || st.st_ino != gefunden.st_ino || st.st_dev != gefunden.st_dev) return DateiFehlt;
  if (access(f.host.c_str(), W_OK) != 0) return ZugriffVerweigert;  // schreibgeschützt, wie bei DOS
  if (unlink(f.host.c_str()) != 0) return AusErrno(errno, DateiFehlt);
  return Ok;
}

}  // namespace Dos
