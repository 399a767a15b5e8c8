// Textdateien lesen und schreiben, löschen, umbenennen; der Fehlerplan für Tests.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "../pc.h"
#include "dos_intern.h"

namespace Dos::Intern {

namespace {
int plan[9] = {};

int OrdnerOeffnen(const std::string& host) {
  return open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// fsync; EINVAL heißt: dieses Ziel kann es nicht, das ist kein Fehler.
int Synchronisieren(int fd) {
  if (int f = Geplant(Operation::Sync)) return f;
  PC::Darstellen();
  if (fsync(fd) != 0 && errno != EINVAL) return Schreibfehler;
  return Ok;
}

int PufferSchreiben(Datei& d) {
  // Wartefenster und Fortschritt stehen auf dem Schirm, während die Platte arbeitet.
  PC::Darstellen();
  unsigned i = 0;
  while (i < d.pos) {
    ssize_t w = write(d.fd, d.puffer + i, d.pos - i);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      d.pos = 0;
      return AusErrno(w < 0 ? errno : ENOSPC, Schreibfehler);
    }
    i += unsigned(w);
  }
  d.pos = 0;
  return Ok;
}

// Nächstes Byte ohne es zu nehmen; -1 am Ende; fehler bei Lesefehlern.
int Vorschau(Datei& d, int& fehler) {
  if (d.pos < d.fuellung) return d.puffer[d.pos];
  PC::Darstellen();
  for (;;) {
    ssize_t r = read(d.fd, d.puffer, sizeof d.puffer);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      fehler = Lesefehler;
      return -1;
    }
    d.pos = 0;
    d.fuellung = unsigned(r);
    return r == 0 ? -1 : d.puffer[0];
  }
}

// Das erste CR oder Ctrl-Z in [anfang, ende), sonst ende.
const uint8_t* ZeilenStueckEnde(const uint8_t* anfang, const uint8_t* ende) {
  const void* cr = std::memchr(anfang, '\r', size_t(ende - anfang));
  const uint8_t* q = cr ? static_cast<const uint8_t*>(cr) : ende;
  if (const void* z = std::memchr(anfang, 0x1A, size_t(q - anfang))) q = static_cast<const uint8_t*>(z);
  return q;
}

// d.pos steht auf einem CR: es nehmen, ein LF direkt danach gehört zum Zeilenende.
int CrNehmen(Datei& d) {
  ++d.pos;
  int fehler = Ok;
  if (Vorschau(d, fehler) == '\n') ++d.pos;
  return fehler;
}

// Liest bis zum Ende der Zeile (CR, ein LF danach gehört dazu), einem
// Ctrl-Z oder dem Dateiende und hängt das Gelesene an zeile; ohne zeile fällt
// es weg. Über 255 Zeichen hinaus bleibt der Rest für später (d.rest).
int BisZeilenende(Datei& d, KurzText* zeile) {
  int fehler = Ok;
  while (!d.ende) {
    int c = Vorschau(d, fehler);
    if (fehler) return fehler;
    if (c < 0) {
      d.ende = true;
      break;
    }
    // Im Puffer bis zum CR oder Ctrl-Z laufen und das Stück am Stück nehmen.
    const uint8_t* anfang = d.puffer + d.pos;
    const uint8_t* ende = d.puffer + d.fuellung;
    const uint8_t* q = ZeilenStueckEnde(anfang, ende);
    if (zeile) {
      int frei = KurzText::Max - zeile->n;
      if (int(q - anfang) > frei) {
        // zu lang: die ersten 255 Zeichen jetzt, der Rest später
        std::memcpy(zeile->z + zeile->n, anfang, size_t(frei));
        zeile->n = uint8_t(KurzText::Max);
        d.pos += unsigned(frei);
        d.rest = true;
        break;
      }
      std::memcpy(zeile->z + zeile->n, anfang, size_t(q - anfang));
      zeile->n = uint8_t(zeile->n + (q - anfang));
    }
    d.pos += unsigned(q - anfang);
    if (q == ende) continue;
    d.rest = false;
    if (*q == 0x1A) {
      d.ende = true;
      break;
    }
    return CrNehmen(d);
  }
  return Ok;
}

// Der Rest einer zu langen Zeile fällt weg.
int RestUeberspringen(Datei& d) {
  if (!d.rest) return Ok;
  if (int f = BisZeilenende(d, nullptr)) return f;
  d.rest = false;
  return Ok;
}

bool IstDatei(int dirfd, const std::string& name) {
  struct stat st;
  return fstatat(dirfd, name.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool IstGewoehnlich(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int Geplant(Operation op) {
  int& p = plan[int(op)];
  int f = p;
  p = 0;
  return f;
}

int AusErrno(int e, int standard) {
  switch (e) {
    case ENOENT: return standard;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return PfadFehlt;
    case EMFILE: case ENFILE: return ZuvieleOffen;
    case ENOSPC: case EDQUOT: return DiskVoll;
    case EACCES: case EPERM: case EROFS: case EISDIR: case ETXTBSY: case EBUSY: case EEXIST:
    case ENXIO: case EWOULDBLOCK:
      return ZugriffVerweigert;
    default: return standard;
  }
}

}  // namespace Dos::Intern

namespace Dos {

using namespace Intern;

void FehlerEinplanen(Operation op, int code) { plan[int(op)] = code; }
void FehlerplanLeeren() { std::memset(plan, 0, sizeof plan); }

namespace {
void Zuruecksetzen(Datei& d) {
  d.fd = -1;
  d.ordner = -1;
  d.schreiben = false;
  d.ende = false;
  d.rest = false;
  d.fehler = 0;
  d.pos = d.fuellung = 0;
}
}  // namespace

int Oeffnen(Datei& d, const KurzText& pfad) {
  Zuruecksetzen(d);
  PC::Darstellen();
  if (int f = Geplant(Operation::Oeffnen)) return f;
  Aufgeloest a;
  std::string name, host;
  int f = GanzAufloesen(pfad, a, name, host);
  if (f != Ok) return f;
  if (name.empty()) return ZugriffVerweigert;
  // O_NONBLOCK: eine benannte Pipe ohne Schreiber darf nicht hängen
  int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return AusErrno(errno, DateiFehlt);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return ZugriffVerweigert;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  d.fd = fd;
  return Ok;
}

int ZeileLesen(Datei& d, KurzText& zeile) {
  zeile.Leeren();
  if (int f = Geplant(Operation::Lesen)) return f;
  if (d.fd < 0 || d.schreiben) return ZugriffVerweigert;
  if (int f = RestUeberspringen(d)) return f;
  return BisZeilenende(d, &zeile);
}

int DateiEnde(Datei& d, bool& ende) {
  ende = true;
  if (int f = Geplant(Operation::EndeTest)) return f;
  if (d.fd < 0 || d.schreiben) return ZugriffVerweigert;
  if (int f = RestUeberspringen(d)) return f;
  if (!d.ende) {
    int fehler = Ok;
    int c = Vorschau(d, fehler);
    if (fehler) return fehler;
    if (c < 0 || c == 0x1A) d.ende = true;
  }
  ende = d.ende;
  return Ok;
}

int Erzeugen(Datei& d, const KurzText& pfad) {
  Zuruecksetzen(d);
  if (int f = Geplant(Operation::Erzeugen)) return f;
  Platz z;
  int f = PlatzAufloesen(pfad, z);
  if (f != Ok) return f;
  const Aufgeloest& a = z.a;
  const std::string& name = z.host;
  const bool neu = !z.vorhanden;
  int ordner = OrdnerOeffnen(a.ordnerHost);
  if (ordner < 0) return AusErrno(errno, PfadFehlt);
  int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (neu) {
    flags |= O_EXCL;  // was inzwischen unter diesem Namen entstand, bleibt
  } else if (!IstDatei(ordner, name)) {  // Ordner, Gerät, Pipe: nicht ersetzen
    close(ordner);
    return ZugriffVerweigert;
  }
  int fd = openat(ordner, name.c_str(), flags, 0666);
  if (fd < 0) {
    int e = errno;
    close(ordner);
    return AusErrno(e, PfadFehlt);
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    close(ordner);
    return ZugriffVerweigert;
  }
  // erst jetzt, da sicher eine gewöhnliche Datei offen ist, leeren
  if (!(flags & O_EXCL) && ftruncate(fd, 0) != 0) {
    int e = errno;
    close(fd);
    close(ordner);
    return AusErrno(e, Schreibfehler);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (neu) PlatzVergeben(z);
  d.fd = fd;
  d.ordner = ordner;
  d.schreiben = true;
  return Ok;
}

int ZeileSchreiben(Datei& d, const KurzText& text) {
  if (d.fd < 0 || !d.schreiben) return ZugriffVerweigert;
  if (d.fehler) return d.fehler;
  if (int f = Geplant(Operation::Schreiben)) {
    d.fehler = f;  // die Zeile fehlt: auch das Schließen meldet es
    return f;
  }
  if (d.pos + unsigned(text.Laenge()) + 2 > sizeof d.puffer) {
    int f = PufferSchreiben(d);
    if (f != Ok) {
      d.fehler = f;
      return f;
    }
  }
  std::memcpy(d.puffer + d.pos, text.data(), size_t(text.Laenge()));
  d.pos += unsigned(text.Laenge());
  d.puffer[d.pos++] = '\r';
  d.puffer[d.pos++] = '\n';
  return Ok;
}

int Schliessen(Datei& d) {
  if (d.fd < 0) return Ok;
  int code = Ok;
  if (d.schreiben) {
    code = d.fehler;
    if (code == Ok) code = PufferSchreiben(d);
    int s = Synchronisieren(d.fd);
    if (code == Ok) code = s;
  }
  int geplant = Geplant(Operation::Schliessen);
  if (close(d.fd) != 0 && d.schreiben && code == Ok) code = Schreibfehler;
  if (geplant && code == Ok) code = geplant;
  if (d.ordner >= 0) {
    int s = Synchronisieren(d.ordner);  // der neue Verzeichniseintrag
    if (code == Ok) code = s;
    close(d.ordner);
  }
  Zuruecksetzen(d);
  return code;
}

uint32_t Zeitstempel(const Datei& d) {
  struct stat st;
  if (d.fd < 0 || fstat(d.fd, &st) != 0) return ZeitPacken({1980, 1, 1, 0, 0, 0});
  return AusHostZeit(st.st_mtime);
}

int Loeschen(const KurzText& pfad) {
  if (int f = Geplant(Operation::Loeschen)) return f;
  Aufgeloest a;
  std::string name, host;
  int f = GanzAufloesen(pfad, a, name, host);
  if (f != Ok) return f;
  if (name.empty()) return ZugriffVerweigert;
  struct stat st;
  if (lstat(host.c_str(), &st) != 0) return AusErrno(errno, DateiFehlt);
  if (!IstGewoehnlich(host)) return ZugriffVerweigert;  // Ordner, Gerät, Pipe, Verweis ins Leere
  if (access(host.c_str(), W_OK) != 0) return ZugriffVerweigert;  // schreibgeschützt
  if (unlink(host.c_str()) != 0) return AusErrno(errno, DateiFehlt);
  return Ok;
}

int Umbenennen(const KurzText& alt, const KurzText& neu) {
  if (int f = Geplant(Operation::Umbenennen)) return f;
  Aufgeloest a;
  std::string name, host;
  int f = GanzAufloesen(alt, a, name, host);
  if (f != Ok) return f;
  if (name.empty()) return ZugriffVerweigert;
  // Umbenannt werden nur gewöhnliche Dateien (auch über einen Verweis):
  // "speichern unter" mit dem Namen eines Ordners, eines Geräts oder einer
  // Pipe machte sonst daraus die Sicherung.
  if (!IstGewoehnlich(host)) return ZugriffVerweigert;
  Platz z;
  f = PlatzAufloesen(neu, z);
  if (f != Ok) return f;
  const Aufgeloest& b = z.a;
  if (b.laufwerk != a.laufwerk) return NichtGleichesGeraet;
  if (z.vorhanden) return ZugriffVerweigert;  // Ziel gibt es schon
  const std::string& neuName = z.host;
  int von = OrdnerOeffnen(a.ordnerHost);
  if (von < 0) return AusErrno(errno, PfadFehlt);
  int nach = OrdnerOeffnen(b.ordnerHost);
  if (nach < 0) {
    int e = errno;
    close(von);
    return AusErrno(e, PfadFehlt);
  }
  int r = renameat2(von, name.c_str(), nach, neuName.c_str(), RENAME_NOREPLACE);
  if (r != 0 && (errno == EINVAL || errno == ENOSYS))  // Dateisystem ohne NOREPLACE
    r = renameat(von, name.c_str(), nach, neuName.c_str());
  int code = r == 0 ? Ok : AusErrno(errno, DateiFehlt);
  if (code == Ok) PlatzVergeben(z);
  if (code == Ok) {
    code = Synchronisieren(nach);
    if (code == Ok && a.ordnerHost != b.ordnerHost) code = Synchronisieren(von);
  }
  close(von);
  close(nach);
  return code;
}

}  // namespace Dos
