// Sicheres Ersetzen auf Win32: die neue Fassung entsteht als versteckte
// Hilfsdatei im selben Ordner (CREATE_NEW), kommt mit FlushFileBuffers ganz
// auf die Platte und nimmt dann mit ReplaceFileW in einem Schritt den Namen
// ein, die alte wird dabei zur Sicherung. Wo ReplaceFileW nicht geht
// (manche Netzlaufwerke), geht es mit MoveFileExW und Durchschreiben so,
// dass der Name immer eine ganze Fassung trägt. Die Sperre ist eine geteilte
// Bytebereichssperre weit hinter dem Dateiende: sie hindert niemanden am
// Lesen, ein zweiter Tavo sieht sie auch über eine Netzfreigabe, und sie
// vergeht mit dem Prozess. Verweise und Analysepunkte werden nie verfolgt.
#include <io.h>

#include <cstdio>
#include <set>

#include "../dos/dos_intern.h"
#include "../dos_ersetzen.h"
#include "win_intern.h"

namespace Dos {

using namespace Win;

namespace {

int abbruchBei = 0;
int haltepunkte = 0;
HANDLE sperre = INVALID_HANDLE_VALUE;

constexpr DWORD SperreLage = 0x7FFFFFF0;  // hoher Teil des Versatzes: weit hinter jedem Inhalt

void Haltepunkt(Datei* d) {
  ++haltepunkte;
  if (abbruchBei == 0 || haltepunkte != abbruchBei) return;
  abbruchBei = 0;
  if (d != nullptr) {
    Datei leer;
    if (d->fd >= 0) {
      // Wie ein harter Abbruch: zu, ohne Rest zu schreiben.
      d->fuellung = 0;
      d->schreiben = false;
      Schliessen(*d);
    }
    *d = leer;
  }
  throw Abbruch{};
}

std::wstring Pfad(const Ziel& z) { return Verbinden(Breit(z.ordner), Breit(z.name)); }

HANDLE OhneVerweis(const std::wstring& pfad, DWORD zugriff) {
  return CreateFileW(Lang(pfad).c_str(), zugriff, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

void KennungSetzen(Ziel& z, const BY_HANDLE_FILE_INFORMATION& bi) {
  z.vorhanden = true;
  z.geraet = bi.dwVolumeSerialNumber;
  z.knoten = (uint64_t(bi.nFileIndexHigh) << 32) | bi.nFileIndexLow;
  z.groesse = int64_t((uint64_t(bi.nFileSizeHigh) << 32) | bi.nFileSizeLow);
  z.zeit = int64_t((uint64_t(bi.ftLastWriteTime.dwHighDateTime) << 32) | bi.ftLastWriteTime.dwLowDateTime);
}

// Eintrag ohne Verweisen zu folgen: 0 = fehlt, 1 = gewöhnliche Datei, 2 = etwas anderes.
int Art(const std::wstring& pfad, BY_HANDLE_FILE_INFORMATION* bi = nullptr, bool* nurLesen = nullptr) {
  const DWORD a = GetFileAttributesW(Lang(pfad).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return 0;
  if (!Gewoehnlich(a)) return 2;
  if (nurLesen) *nurLesen = a & FILE_ATTRIBUTE_READONLY;
  if (bi) {
    HANDLE h = OhneVerweis(pfad, 0);
    if (h == INVALID_HANDLE_VALUE) return 0;
    const bool gut = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, bi);
    CloseHandle(h);
    if (!gut) return 2;
  }
  return 1;
}

// Hilfsdateien, die ein beendeter Tavo liegen ließ: eine, die jemand noch
// schreibt, lässt sich nicht löschen (sie ist ohne Löschfreigabe offen);
// nur ältere als zehn Minuten, wegen anderer Rechner an derselben Freigabe.
void HilfsdateienAufraeumen(const std::wstring& ordner) {
  static std::set<std::wstring> schonGeraeumt;
  if (!schonGeraeumt.insert(ordner).second) return;
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileExW(Lang(Verbinden(ordner, L".tavo-*.tmp")).c_str(), FindExInfoBasic, &d,
                              FindExSearchNameMatch, nullptr, 0);
  if (h == INVALID_HANDLE_VALUE) return;
  FILETIME jetzt;
  GetSystemTimeAsFileTime(&jetzt);
  const uint64_t j = (uint64_t(jetzt.dwHighDateTime) << 32) | jetzt.dwLowDateTime;
  do {
    const uint64_t t = (uint64_t(d.ftLastWriteTime.dwHighDateTime) << 32) | d.ftLastWriteTime.dwLowDateTime;
    if (!Gewoehnlich(d.dwFileAttributes) || t + 600ULL * 10000000ULL > j) continue;
    unsigned long pid = 0, nr = 0;
    if (std::swscanf(d.cFileName, L".tavo-%lu-%lu.tmp", &pid, &nr) != 2 || pid == GetCurrentProcessId()) continue;
    DeleteFileW(Lang(Verbinden(ordner, d.cFileName)).c_str());
  } while (FindNextFileW(h, &d));
  FindClose(h);
}

bool Sperrt(HANDLE h, bool exklusiv) {
  OVERLAPPED o{};
  o.OffsetHigh = SperreLage;
  return LockFileEx(h, (exklusiv ? LOCKFILE_EXCLUSIVE_LOCK : 0) | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &o);
}
void Entsperrt(HANDLE h) {
  OVERLAPPED o{};
  o.OffsetHigh = SperreLage;
  UnlockFileEx(h, 0, 1, 0, &o);
}

bool GleicheDatei(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x, y;
  return a != INVALID_HANDLE_VALUE && b != INVALID_HANDLE_VALUE && GetFileInformationByHandle(a, &x) &&
         GetFileInformationByHandle(b, &y) && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
         x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

}  // namespace

std::wstring Win::HilfsName() {
  static unsigned zaehler = 0;
  return L".tavo-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++zaehler) + L".tmp";
}

std::string Win::Grundname(const std::string& name) {
  // Ein 8.3-Name gibt seinen DOS-Grundnamen, ein langer seinen langen.
  std::string cp;
  if (NachCp437(Breit(name), cp) && Intern::Gueltig83(Intern::Gross(cp))) {
    const std::string g = Intern::Gross(cp);
    return Utf8(AusCp437(g.substr(0, g.find('.'))));
  }
  const size_t punkt = name.rfind('.');
  return punkt == std::string::npos || punkt == 0 ? name : name.substr(0, punkt);
}

int ZielFinden(const KurzText& pfad, Ziel& z) {
  z = Ziel();
  Win::Ort o;
  if (int f = OrdnerAufloesen(pfad, o)) return f;
  if (o.letzter.empty() || Geraetename(o.letzter)) return KeineDatei;
  std::wstring host;
  WIN32_FIND_DATAW d;
  z.ordner = Utf8(o.ordnerHost);
  if (NameFinden(o.ordnerHost, o.letzter, host, &d) != Ok) {
    z.name = Utf8(NeuerName(o.ordnerHost, o.letzter));
    z.dosname = o.letzter;
    z.gueltig = true;
    return Ok;
  }
  z.name = Utf8(host);
  BY_HANDLE_FILE_INFORMATION bi;
  if (Art(Verbinden(o.ordnerHost, host), &bi) != 1) return KeineDatei;
  z.gueltig = true;
  KennungSetzen(z, bi);
  return Ok;
}

int ZielAbleiten(const Ziel& z, const char* endung, Ziel& aus) {
  aus = Ziel();
  if (!z.gueltig) return PfadFehlt;
  aus.ordner = z.ordner;
  aus.name = Grundname(z.name) + endung;
  aus.gueltig = true;
  // Anders geschrieben vorhanden: dann unter seinem Namen.
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileExW(Lang(Pfad(aus)).c_str(), FindExInfoBasic, &d, FindExSearchNameMatch, nullptr, 0);
  if (h != INVALID_HANDLE_VALUE) {
    FindClose(h);
    aus.name = Utf8(d.cFileName);
  }
  BY_HANDLE_FILE_INFORMATION bi;
  if (Art(Pfad(aus), &bi) == 1) KennungSetzen(aus, bi);
  return Ok;
}

int ZielNeben(const KurzText& pfad, const char* endung, Ziel& aus) {
  aus = Ziel();
  Win::Ort o;
  if (int f = OrdnerAufloesen(pfad, o)) return f;
  std::wstring host;
  if (o.letzter.empty() || NameFinden(o.ordnerHost, o.letzter, host) != Ok) return DateiFehlt;
  Ziel ort;
  ort.gueltig = true;
  ort.ordner = Utf8(o.ordnerHost);
  ort.name = Utf8(host);
  return ZielAbleiten(ort, endung, aus);
}

void KennungUebernehmen(const Datei& d, Ziel& z) {
  BY_HANDLE_FILE_INFORMATION bi;
  if (d.fd >= 0 && GetFileInformationByHandle(HANDLE(_get_osfhandle(d.fd)), &bi)) KennungSetzen(z, bi);
}

bool ZielGeaendert(const Ziel& z) {
  BY_HANDLE_FILE_INFORMATION bi;
  const int art = Art(Pfad(z), &bi);
  // Nichts unter dem Namen: nichts, was überschrieben würde.
  if (art == 0) return false;
  if (art == 2 || !z.vorhanden) return true;
  Ziel jetzt = z;
  KennungSetzen(jetzt, bi);
  return jetzt.geraet != z.geraet || jetzt.knoten != z.knoten || jetzt.groesse != z.groesse || jetzt.zeit != z.zeit;
}

bool ZielErreichbar(const Ziel& z) {
  if (!z.gueltig) return false;
  const std::wstring ordner = Breit(z.ordner);
  const DWORD a = GetFileAttributesW(Lang(ordner).c_str());
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) return false;
  if (!z.vorhanden || GetFileAttributesW(Lang(Pfad(z)).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  // Die Datei fehlt: erreichbar nur, wenn der Ordner auf ihrem Datenträger
  // liegt (ein leerer Einhängeordner ohne seinen Stick ist ein anderer).
  HANDLE h = CreateFileW(Lang(ordner).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION bi;
  const bool gleich = GetFileInformationByHandle(h, &bi) && bi.dwVolumeSerialNumber == z.geraet;
  CloseHandle(h);
  return gleich;
}

bool GleichesZiel(const Ziel& a, const Ziel& b) {
  if (!a.gueltig || !b.gueltig) return false;
  if (CompareStringOrdinal(Breit(a.ordner).c_str(), -1, Breit(b.ordner).c_str(), -1, TRUE) == CSTR_EQUAL &&
      CompareStringOrdinal(Breit(a.name).c_str(), -1, Breit(b.name).c_str(), -1, TRUE) == CSTR_EQUAL)
    return true;
  return a.vorhanden && b.vorhanden && a.geraet == b.geraet && a.knoten == b.knoten;
}

int ErsetzenAnlegen(Datei& d, Ziel& z, const Ziel& sicherung) {
  d = Datei{};
  z.hilfe.clear();
  if (int f = Geplant(Operation::Erzeugen)) return f;
  if (!z.gueltig) return PfadFehlt;
  const std::wstring ordner = Breit(z.ordner);
  const DWORD oa = GetFileAttributesW(Lang(ordner).c_str());
  if (oa == INVALID_FILE_ATTRIBUTES || !(oa & FILE_ATTRIBUTE_DIRECTORY)) return PfadFehlt;
  bool nurLesen = false;
  const int artAlt = Art(Pfad(z), nullptr, &nurLesen);
  if (artAlt == 2) return KeineDatei;
  if (artAlt == 1 && nurLesen) return ZugriffVerweigert;
  if (sicherung.gueltig && sicherung.name != z.name) {
    bool bakNurLesen = false;
    const int artBak = Art(Pfad(sicherung), nullptr, &bakNurLesen);
    if (artBak == 2 || (artBak == 1 && bakNurLesen)) return ZugriffVerweigert;
  }
  HilfsdateienAufraeumen(ordner);
  HANDLE h = INVALID_HANDLE_VALUE;
  std::wstring name;
  for (int versuch = 0; h == INVALID_HANDLE_VALUE; ++versuch) {
    name = HilfsName();
    // Ohne Löschfreigabe: kein anderer räumt sie weg, solange sie entsteht.
    h = CreateFileW(Lang(Verbinden(ordner, name)).c_str(), GENERIC_WRITE | GENERIC_READ, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE && (GetLastError() != ERROR_FILE_EXISTS || versuch > 100))
      return AusFehler(GetLastError(), PfadFehlt);
  }
  const int fd = _open_osfhandle(intptr_t(h), 0);
  if (fd < 0) {
    CloseHandle(h);
    DeleteFileW(Lang(Verbinden(ordner, name)).c_str());
    return ZuvieleOffen;
  }
  d.fd = fd;
  d.schreiben = true;
  z.hilfe = Utf8(name);
  Haltepunkt(&d);
  return Ok;
}

int ErsetzenAbschliessen(Datei& d, Ziel& z, const Ziel& sicherung) {
  Haltepunkt(&d);
  int code = Schliessen(d);
  const std::wstring ordner = Breit(z.ordner);
  const std::wstring hilfe = Lang(Verbinden(ordner, Breit(z.hilfe)));
  const std::wstring ziel = Lang(Pfad(z));
  const bool mitSicherung = sicherung.gueltig && sicherung.name != z.name;
  const std::wstring bak = mitSicherung ? Lang(Pfad(sicherung)) : std::wstring();
  const int artAlt = Art(Pfad(z));
  if (code == Ok && artAlt == 2) code = KeineDatei;
  if (code == Ok) code = Geplant(Operation::Umbenennen);
  Haltepunkt(nullptr);
  if (code == Ok && artAlt == 1) {
    // Die versteckte Hilfsdatei wird die Datei: sichtbar machen.
    SetFileAttributesW(hilfe.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (ReplaceFileW(ziel.c_str(), hilfe.c_str(), mitSicherung ? bak.c_str() : nullptr,
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
      Haltepunkt(nullptr);
    } else {
      const DWORD e = GetLastError();
      if (e == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
        // Die alte ist schon die Sicherung, die neue hat den Namen noch nicht.
        if (!MoveFileExW(hilfe.c_str(), ziel.c_str(), MOVEFILE_WRITE_THROUGH)) code = AusFehler(GetLastError(), Schreibfehler);
      } else if (e == ERROR_UNABLE_TO_REMOVE_REPLACED || e == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 ||
                 e == ERROR_ACCESS_DENIED || e == ERROR_SHARING_VIOLATION) {
        code = AusFehler(e, Schreibfehler);
      } else {
        // Ohne ReplaceFileW: erst eine zweite Fassung des alten Namens als
        // harter Verweis, dann die neue über den Namen, dann die Sicherung.
        const std::wstring zweit = Lang(Verbinden(ordner, HilfsName()));
        if (mitSicherung && CreateHardLinkW(zweit.c_str(), ziel.c_str(), nullptr)) {
          if (!MoveFileExW(hilfe.c_str(), ziel.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            code = AusFehler(GetLastError(), Schreibfehler);
            DeleteFileW(zweit.c_str());
          } else if (!MoveFileExW(zweit.c_str(), bak.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            DeleteFileW(zweit.c_str());
          }
        } else if (mitSicherung && !MoveFileExW(ziel.c_str(), bak.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
          code = AusFehler(GetLastError(), Schreibfehler);  // ohne Sicherung nicht ersetzen
        } else if (!MoveFileExW(hilfe.c_str(), ziel.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
          code = AusFehler(GetLastError(), Schreibfehler);
        }
      }
    }
  } else if (code == Ok) {
    // Neuer Name: nie über etwas, das inzwischen dort entstand.
    SetFileAttributesW(hilfe.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!MoveFileExW(hilfe.c_str(), ziel.c_str(), MOVEFILE_WRITE_THROUGH)) code = AusFehler(GetLastError(), Schreibfehler);
    if (code == Ok && !z.dosname.empty()) NameVergeben(ordner, Breit(z.name), z.dosname);
    // Eine alte Sicherung neben einem neuen Namen fällt weg; war die Datei
    // schon da und ist nur verschwunden, bleibt sie als letzte alte Fassung.
    if (code == Ok && mitSicherung && !z.vorhanden) {
      Haltepunkt(nullptr);
      bool nurLesen = false;
      if (Art(Pfad(sicherung), nullptr, &nurLesen) == 1 && !nurLesen && Geplant(Operation::Loeschen) == Ok)
        DeleteFileW(bak.c_str());
    }
  }
  if (code != Ok) {
    DeleteFileW(hilfe.c_str());
  } else {
    BY_HANDLE_FILE_INFORMATION bi;
    if (Art(Pfad(z), &bi) == 1) KennungSetzen(z, bi);
  }
  z.hilfe.clear();
  return code;
}

void ErsetzenVerwerfen(Datei& d, Ziel& z) {
  if (d.fd >= 0) {
    d.fuellung = 0;
    d.schreiben = false;
    Schliessen(d);
  }
  d = Datei{};
  if (!z.hilfe.empty()) DeleteFileW(Lang(Verbinden(Breit(z.ordner), Breit(z.hilfe))).c_str());
  z.hilfe.clear();
}

std::string HilfsPfad(const Ziel& z) {
  if (z.hilfe.empty()) return std::string();
  return Utf8(Verbinden(Breit(z.ordner), Breit(z.hilfe)));
}

bool AndererTavo(const Datei& d) {
  if (d.fd < 0) return false;
  const HANDLE h = HANDLE(_get_osfhandle(d.fd));
  if (GleicheDatei(h, sperre)) {
    // Die eigene Sperre kurz lösen und probeweise ganz nehmen.
    Entsperrt(sperre);
    const bool frei = Sperrt(sperre, true);
    if (frei) Entsperrt(sperre);
    Sperrt(sperre, false);
    return !frei;
  }
  // Ein anderer Tavo hält seine Sperre, solange er läuft; wer nur gerade
  // probeweise ganz sperrt (ein zweiter beim Laden), lässt gleich los.
  for (int i = 0; i < 20; ++i) {
    if (Sperrt(h, true)) {
      Entsperrt(h);
      return false;
    }
    if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) return false;
    Sleep(5);
  }
  return true;
}

void Sperren(const Ziel& z) {
  if (!z.gueltig || !z.vorhanden) return;
  HANDLE h = OhneVerweis(Pfad(z), GENERIC_READ);
  if (h == INVALID_HANDLE_VALUE) return;
  BY_HANDLE_FILE_INFORMATION bi;
  if (!GetFileInformationByHandle(h, &bi) || bi.dwVolumeSerialNumber != z.geraet ||
      ((uint64_t(bi.nFileIndexHigh) << 32) | bi.nFileIndexLow) != z.knoten || GleicheDatei(h, sperre)) {
    CloseHandle(h);
    return;
  }
  // Ein zweiter, der gerade probeweise ganz sperrt, hält nur einen Augenblick;
  // auf einem belasteten Rechner (oder über das Netz) kann der länger sein.
  for (int i = 0; i < 400 && !Sperrt(h, false); ++i) Sleep(5);
  Entsperren();
  sperre = h;
}

void Entsperren() {
  if (sperre != INVALID_HANDLE_VALUE) CloseHandle(sperre);
  sperre = INVALID_HANDLE_VALUE;
}

void WieOhneTausch(int) {}

void AbbruchEinplanen(int haltepunkt) {
  abbruchBei = haltepunkt;
  haltepunkte = 0;
}

int HaltepunkteBisher() { return haltepunkte; }

}  // namespace Dos
