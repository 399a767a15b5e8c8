// Rettungsdateien auf Win32: entstehen ganz in einer versteckten Hilfsdatei
// (CREATE_NEW, nie durch einen Analysepunkt) und nehmen erst dann mit
// MoveFileExW ohne Ersetzen einen freien Namen ein; nur wenn alle zehn
// belegt sind, den der ältesten Datei oder des ältesten Verweises. Der Ort
// ist während der Rettung ohne Löschfreigabe offen: niemand benennt ihn um
// oder tauscht ihn gegen einen Verweis, solange sein Pfad gilt.
#include <io.h>

#include <cstdlib>

#include "../dos_rettung.h"
#include "win_intern.h"

namespace Dos {

using namespace Win;

namespace {

const wchar_t* const Endungen[] = {L".SAV", L".SA1", L".SA2", L".SA3", L".SA4",
                                   L".SA5", L".SA6", L".SA7", L".SA8", L".SA9"};
constexpr int AnzahlEndungen = 10;

// Der Ordner der Datei des Registers: ein seit dem Laden gehaltener Griff
// (mit Löschfreigabe: der Benutzer darf ihn umbenennen), sein Pfad und
// Datenträger beim Merken, der Grundname seiner Rettungen.
HANDLE datenordner = INVALID_HANDLE_VALUE;
std::wstring datenpfad;
DWORD datentraeger = 0;
std::string datengrund;

// Die Rettung im Entstehen: ihr Ort, ohne Löschfreigabe offen.
HANDLE rettungsort = INVALID_HANDLE_VALUE;
std::wstring rettungsordner;

constexpr DWORD AlleFreigaben = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE OrdnerGriff(const std::wstring& pfad, DWORD freigabe) {
  return CreateFileW(Lang(pfad).c_str(), FILE_READ_ATTRIBUTES, freigabe, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Ohne "\\?\" (und "\\?\UNC\" als "\\"), wie ein Benutzer den Pfad schreibt.
std::wstring Kurzform(std::wstring p) {
  if (p.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + p.substr(8);
  if (p.rfind(L"\\\\?\\", 0) == 0) return p.substr(4);
  return p;
}

// Der Pfad hinter einem Griff, nach jedem Umbenennen der jetzige.
std::wstring PfadVon(HANDLE h) {
  wchar_t puf[1024];
  const DWORD n = GetFinalPathNameByHandleW(h, puf, 1024, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (n > 0 && n < 1024) return Kurzform(std::wstring(puf, n));
  if (n == 0) return {};
  std::wstring lang(n, L'\0');
  const DWORD m = GetFinalPathNameByHandleW(h, lang.data(), n, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (m == 0 || m >= n) return {};
  lang.resize(m);
  return Kurzform(lang);
}

bool Kennung(HANDLE h, DWORD& traeger, uint64_t& nummer, DWORD* attribute = nullptr) {
  BY_HANDLE_FILE_INFORMATION bi;
  if (h == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(h, &bi)) return false;
  traeger = bi.dwVolumeSerialNumber;
  nummer = (uint64_t(bi.nFileIndexHigh) << 32) | bi.nFileIndexLow;
  if (attribute) *attribute = bi.dwFileAttributes;
  return true;
}

// Ein ganzer Pfad mit Rückstrichen ("\\?\" nimmt keine Schrägstriche);
// leer, wenn er nicht ganz ist (ein Laufwerk mit Wurzel oder eine Freigabe).
std::wstring Voll(const std::wstring& p) {
  const bool ganz = (p.size() >= 3 && p[1] == L':' && (p[2] == L'\\' || p[2] == L'/')) ||
                    (p.size() >= 2 && (p[0] == L'\\' || p[0] == L'/') && (p[1] == L'\\' || p[1] == L'/'));
  if (!ganz || p.rfind(L"\\\\?\\", 0) == 0) return ganz ? Kurzform(p) : std::wstring();
  const DWORD n = GetFullPathNameW(p.c_str(), 0, nullptr, nullptr);
  if (n == 0) return {};
  std::wstring v(n, L'\0');
  const DWORD m = GetFullPathNameW(p.c_str(), n, v.data(), nullptr);
  if (m == 0 || m >= n) return {};
  v.resize(m);
  return v;
}

std::wstring Umgebung(const wchar_t* name) {
  const wchar_t* w = _wgetenv(name);
  return w != nullptr ? Voll(w) : std::wstring();
}

// Ganzer Pfad eines Ortes (ohne "\\?\"); leer, wenn es keinen gibt.
std::wstring OrtPfadRoh(int ort) {
  switch (ort) {
    case 0: {
      if (datenordner == INVALID_HANDLE_VALUE) return {};
      // Umbenannt: der neue Pfad. Entfernt: unter dem alten Pfad ein Ordner
      // auf demselben Datenträger (der Stick steckt wieder).
      const std::wstring jetzt = PfadVon(datenordner);
      DWORD t = 0, t2 = 0;
      uint64_t n = 0, n2 = 0;
      if (!jetzt.empty() && Kennung(datenordner, t, n)) {
        HANDLE h = OrdnerGriff(jetzt, AlleFreigaben);
        const bool derselbe = Kennung(h, t2, n2) && t2 == t && n2 == n;
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        if (derselbe) return jetzt;
      }
      HANDLE h = OrdnerGriff(datenpfad, AlleFreigaben);
      const bool gleicherTraeger = Kennung(h, t2, n2) && t2 == datentraeger;
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
      return gleicherTraeger ? datenpfad : std::wstring();
    }
    case 1: {
      const DWORD n = GetCurrentDirectoryW(0, nullptr);
      if (n == 0) return {};
      std::wstring cwd(n, L'\0');
      const DWORD m = GetCurrentDirectoryW(n, cwd.data());
      if (m == 0 || m >= n) return {};
      cwd.resize(m);
      return Kurzform(cwd);
    }
    case 2: return Umgebung(L"USERPROFILE");
    case 3: {
      const std::wstring l = Umgebung(L"LOCALAPPDATA");
      return l.empty() ? l : Verbinden(l, L"tavo");
    }
    default: return {};
  }
}

// Die Wurzel eines Laufwerks oder einer Freigabe ("C:\", "\\server\teil\").
bool IstWurzel(std::wstring p) {
  while (!p.empty() && (p.back() == L'\\' || p.back() == L'/')) p.pop_back();
  if (p.size() == 2 && p[1] == L':') return true;
  if (p.rfind(L"\\\\", 0) != 0) return p.empty();
  int teile = 0;
  bool imTeil = false;
  for (size_t i = 2; i < p.size(); ++i) {
    const bool trenner = p[i] == L'\\' || p[i] == L'/';
    if (!trenner && !imTeil) ++teile;
    imTeil = !trenner;
  }
  return teile <= 2;
}

// Öffnet den Ort (ohne Löschfreigabe, wenn er gehalten werden soll) und
// gibt seinen endgültigen Pfad; ungültig, wenn es ihn nicht gibt, er kein
// Ordner oder eine Wurzel ist oder ein früherer Ort derselbe Ordner war.
HANDLE OrtOeffnen(int ort, bool anlegen, DWORD freigabe, std::wstring& pfad) {
  const std::wstring roh = OrtPfadRoh(ort);
  if (roh.empty() || IstWurzel(roh)) return INVALID_HANDLE_VALUE;
  if (anlegen && ort == 3) CreateDirectoryW(Lang(roh).c_str(), nullptr);
  HANDLE h = OrdnerGriff(roh, freigabe);
  DWORD t = 0, a = 0;
  uint64_t n = 0;
  if (!Kennung(h, t, n, &a) || !(a & FILE_ATTRIBUTE_DIRECTORY)) {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    return INVALID_HANDLE_VALUE;
  }
  // Der Pfad ohne Verweise; über einen Verweis auf eine Wurzel kein Ort.
  pfad = PfadVon(h);
  bool nehmen = !pfad.empty() && !IstWurzel(pfad);
  for (int frueher = 0; nehmen && frueher < ort; ++frueher) {
    const std::wstring fp = OrtPfadRoh(frueher);
    if (fp.empty()) continue;
    HANDLE f = OrdnerGriff(fp, AlleFreigaben);
    DWORD t2 = 0;
    uint64_t n2 = 0;
    if (Kennung(f, t2, n2) && t2 == t && n2 == n) nehmen = false;
    if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  }
  if (!nehmen) {
    CloseHandle(h);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

bool GleicherName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

// Die Einträge des Ordners unter den zehn Namen (ohne Groß-/Kleinschreibung);
// false, wenn sich der Ordner nicht lesen ließ.
bool NamenLesen(const std::wstring& ordner, const std::wstring& grund, WIN32_FIND_DATAW belegt[AnzahlEndungen],
                bool da[AnzahlEndungen]) {
  for (int k = 0; k < AnzahlEndungen; ++k) da[k] = false;
  WIN32_FIND_DATAW f;
  HANDLE h = FindFirstFileExW(Lang(Verbinden(ordner, L"*")).c_str(), FindExInfoBasic, &f, FindExSearchNameMatch,
                              nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) return false;
  const size_t laenge = grund.size() + 4;
  do {
    const std::wstring n = f.cFileName;
    if (n.size() != laenge) continue;
    for (int k = 0; k < AnzahlEndungen; ++k)
      if (GleicherName(n, grund + Endungen[k])) {
        belegt[k] = f;
        da[k] = true;
      }
  } while (FindNextFileW(h, &f));
  FindClose(h);
  return true;
}

uint64_t Zeit(const FILETIME& ft) { return (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }

void OrtLoslassen() {
  if (rettungsort != INVALID_HANDLE_VALUE) CloseHandle(rettungsort);
  rettungsort = INVALID_HANDLE_VALUE;
  rettungsordner.clear();
}

}  // namespace

void DatenordnerMerken(const Ziel& z) {
  if (!z.gueltig) return;
  const std::wstring pfad = Breit(z.ordner);
  HANDLE h = OrdnerGriff(pfad, AlleFreigaben);
  DatenordnerVergessen();
  DWORD t = 0, a = 0;
  uint64_t n = 0;
  if (!Kennung(h, t, n, &a) || !(a & FILE_ATTRIBUTE_DIRECTORY)) {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    return;
  }
  datenordner = h;
  datenpfad = Voll(pfad);
  datentraeger = t;
  datengrund = Grundname(z.name);
}

void DatenordnerVergessen() {
  if (datenordner != INVALID_HANDLE_VALUE) CloseHandle(datenordner);
  datenordner = INVALID_HANDLE_VALUE;
  datenpfad.clear();
  datengrund.clear();
}

std::string RettungsGrund(const std::string& ersatz) {
  return datenordner != INVALID_HANDLE_VALUE ? datengrund : ersatz;
}

int RettungAnlegen(Datei& d, Rettung& r, int ort) {
  RettungVerwerfen(d, r);
  if (int f = Geplant(Operation::Erzeugen)) return f;
  std::wstring ordner;
  HANDLE o = OrtOeffnen(ort, true, FILE_SHARE_READ | FILE_SHARE_WRITE, ordner);
  if (o == INVALID_HANDLE_VALUE) return PfadFehlt;
  for (int versuch = 0; versuch < 100; ++versuch) {
    const std::wstring name = HilfsName();
    // CREATE_NEW legt nie durch einen Verweis an; ohne Löschfreigabe räumt
    // sie niemand weg, solange sie entsteht.
    HANDLE h = CreateFileW(Lang(Verbinden(ordner, name)).c_str(), GENERIC_WRITE | GENERIC_READ, 0, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) continue;
      break;
    }
    const int fd = _open_osfhandle(intptr_t(h), 0);
    if (fd < 0) {
      CloseHandle(h);
      DeleteFileW(Lang(Verbinden(ordner, name)).c_str());
      CloseHandle(o);
      return ZuvieleOffen;
    }
    d.fd = fd;
    d.schreiben = true;
    rettungsort = o;
    rettungsordner = ordner;
    r.ordner = ort;
    r.hilfe = Utf8(name);
    return Ok;
  }
  const DWORD e = GetLastError();
  CloseHandle(o);
  return AusFehler(e, PfadFehlt);
}

int RettungAbschliessen(Datei& d, Rettung& r, const std::string& grund, const std::string& behalten) {
  int code = Schliessen(d);  // schreibt den Rest und bringt ihn auf die Platte
  if (code == Ok && (r.ordner < 0 || rettungsort == INVALID_HANDLE_VALUE)) code = PfadFehlt;
  if (code != Ok) {
    RettungVerwerfen(d, r);
    return code;
  }
  const std::wstring ordner = rettungsordner;
  const std::wstring hilfe = Lang(Verbinden(ordner, Breit(r.hilfe)));
  const std::wstring g = Breit(grund);
  // Die versteckte Hilfsdatei wird die Rettung: sichtbar machen.
  SetFileAttributesW(hilfe.c_str(), FILE_ATTRIBUTE_NORMAL);
  WIN32_FIND_DATAW belegt[AnzahlEndungen];
  bool da[AnzahlEndungen];
  const bool gelesen = NamenLesen(ordner, g, belegt, da);
  bool fertig = false;
  // Ohne MOVEFILE_REPLACE_EXISTING: der Name muss frei sein, auch von
  // Verweisen und Ordnern. Ungelesen zählt nur, was das Umbenennen sieht.
  for (int k = 0; k < AnzahlEndungen && !fertig; ++k)
    if (!da[k]) fertig = MoveFileExW(hilfe.c_str(), Lang(Verbinden(ordner, g + Endungen[k])).c_str(), MOVEFILE_WRITE_THROUGH);
  if (!fertig && gelesen) {
    // Alle belegt: der Name der ältesten Datei oder des ältesten Verweises
    // auf eine Datei geht an die neue Rettung; die behaltene bleibt, eine
    // schreibgeschützte auch.
    DWORD bt = 0;
    uint64_t bn = 0;
    bool mitBehalten = false;
    if (!behalten.empty()) {
      HANDLE b = CreateFileW(Lang(Voll(Breit(behalten))).c_str(), FILE_READ_ATTRIBUTES, AlleFreigaben, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
      mitBehalten = Kennung(b, bt, bn);
      if (b != INVALID_HANDLE_VALUE) CloseHandle(b);
    }
    int aelteste = -1;
    for (int k = 0; k < AnzahlEndungen; ++k) {
      if (!da[k]) continue;
      const DWORD a = belegt[k].dwFileAttributes;
      if (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY)) continue;
      const std::wstring p = Lang(Verbinden(ordner, belegt[k].cFileName));
      HANDLE h = CreateFileW(p.c_str(), FILE_READ_ATTRIBUTES, AlleFreigaben, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
      DWORD t = 0, ja = 0;
      uint64_t n = 0;
      const bool gesehen = Kennung(h, t, n, &ja);
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
      if (!gesehen || (ja & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) continue;
      if (mitBehalten && t == bt && n == bn) continue;
      if (aelteste < 0 || Zeit(belegt[k].ftLastWriteTime) < Zeit(belegt[aelteste].ftLastWriteTime)) aelteste = k;
    }
    // Ersetzt wird nur der Name: ein Verweis wird nicht verfolgt, eine Datei
    // mit weiteren harten Verweisen bleibt unter diesen, wie sie war.
    if (aelteste >= 0)
      fertig = MoveFileExW(hilfe.c_str(), Lang(Verbinden(ordner, belegt[aelteste].cFileName)).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  }
  if (!fertig) {
    RettungVerwerfen(d, r);
    return ZugriffVerweigert;
  }
  OrtLoslassen();
  r = Rettung{};
  return Ok;
}

void RettungVerwerfen(Datei& d, Rettung& r) {
  if (d.fd >= 0) {
    d.fuellung = 0;
    d.schreiben = false;
    Schliessen(d);
  }
  d = Datei{};
  if (r.ordner >= 0 && !r.hilfe.empty() && !rettungsordner.empty())
    DeleteFileW(Lang(Verbinden(rettungsordner, Breit(r.hilfe))).c_str());
  OrtLoslassen();
  r = Rettung{};
}

std::string RettungsOrdner(int ort) { return Utf8(OrtPfadRoh(ort)); }

bool RettungenSuchen(int ort, const std::string& grund, std::vector<RettungsFund>& funde) {
  funde.clear();
  std::wstring ordner;
  HANDLE o = OrtOeffnen(ort, false, AlleFreigaben, ordner);
  if (o == INVALID_HANDLE_VALUE) return false;
  // Gefunden heißt unter dem Pfad, den der Ort nennt (wie beim Wiedererkennen).
  const std::wstring genannt = OrtPfadRoh(ort);
  WIN32_FIND_DATAW belegt[AnzahlEndungen];
  bool da[AnzahlEndungen];
  if (NamenLesen(ordner, Breit(grund), belegt, da)) {
    for (int k = 0; k < AnzahlEndungen; ++k) {
      if (!da[k] || !Gewoehnlich(belegt[k].dwFileAttributes)) continue;
      const std::wstring p = Verbinden(genannt, belegt[k].cFileName);
      HANDLE h = CreateFileW(Lang(p).c_str(), FILE_READ_ATTRIBUTES, AlleFreigaben, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
      RettungsFund f;
      DWORD t = 0, a = 0;
      const bool gesehen = Kennung(h, t, f.knoten, &a) && GetFileType(h) == FILE_TYPE_DISK;
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
      if (!gesehen || !Gewoehnlich(a)) continue;
      f.host = Utf8(p);
      f.geraet = t;
      // In der Einheit der Kennung einer Datei (Ziel::zeit), mit ihr vergleichbar.
      f.zeit = int64_t(Zeit(belegt[k].ftLastWriteTime));
      f.stempel = AusDateizeit(belegt[k].ftLastWriteTime);
      funde.push_back(f);
    }
  }
  CloseHandle(o);
  return true;
}

int RettungEntfernen(const RettungsFund& f) {
  if (int g = Geplant(Operation::Loeschen)) return g;
  // Nur die gefundene Datei selbst, nie ein Verweis oder etwas, das
  // inzwischen an ihre Stelle trat: gelöscht über denselben Griff, der geprüft wurde.
  HANDLE h = CreateFileW(Lang(Voll(Breit(f.host))).c_str(), DELETE | FILE_READ_ATTRIBUTES, AlleFreigaben, nullptr,
                         OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return AusFehler(GetLastError(), DateiFehlt);
  DWORD t = 0, a = 0;
  uint64_t n = 0;
  int code = Ok;
  if (!Kennung(h, t, n, &a) || !Gewoehnlich(a) || GetFileType(h) != FILE_TYPE_DISK || t != f.geraet || n != f.knoten)
    code = ZugriffVerweigert;
  else if (a & FILE_ATTRIBUTE_READONLY)
    code = ZugriffVerweigert;  // schreibgeschützt, wie bei DOS
  if (code == Ok) {
    FILE_DISPOSITION_INFO weg{TRUE};
    if (!SetFileInformationByHandle(h, FileDispositionInfo, &weg, sizeof weg))
      code = AusFehler(GetLastError(), ZugriffVerweigert);
  }
  CloseHandle(h);
  return code;
}

}  // namespace Dos
