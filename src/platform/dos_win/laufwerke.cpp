// Laufwerke und aktuelles Verzeichnis: die echten Laufwerke des Rechners
// (GetLogicalDrives: Wechseldatenträger, Festplatten, Netzlaufwerke), je
// Laufwerk ein aktuelles Verzeichnis wie bei DOS. Ein DOS-Pfad ist
// höchstens 66 Zeichen lang; darüber hinaus liegt ein Arbeitsordner wie mit
// SUBST an der Wurzel des ersten freien Laufwerks ab D:.
#include "../dos/dos_intern.h"
#include "win_intern.h"

namespace Dos::Win {

// Indexed by drive number with A: as 0; an empty wurzel means the drive does not exist. A set
// wurzel ends in a backslash, and verzeichnis holds the host names of the folders below it, not
// their DOS names.
Laufwerk Laufwerke[LaufwerkAnzahl];
int AktLaufwerk = 2;

namespace {

// Set by whichever of Einrichten and LaufwerkSetzen runs first. After LaufwerkSetzen, Einrichten
// returns at once, so the drives of the machine do not mix with the ones set by hand.
bool eingerichtet = false;

bool IstOrdner(const std::wstring& p) {
  const DWORD a = GetFileAttributesW(Lang(p).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it must be ruled out
  // first.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// DOS-Pfad eines Laufwerks und seiner Host-Namen; false, wenn zu lang oder
// ein Name keinen DOS-Namen hat.
bool DosPfad(int lw, const std::vector<std::wstring>& komp, std::string& aus) {
  aus = std::string(1, char('A' + lw)) + ":\\";
  std::wstring ordner = Laufwerke[lw].wurzel;
  for (size_t i = 0; i < komp.size(); ++i) {
    // Each name is looked up on disk because DosName needs the entry's find data; a folder that
    // has vanished therefore makes the whole path fail.
    WIN32_FIND_DATAW d;
    HANDLE h = FindFirstFileExW(Lang(Verbinden(ordner, komp[i])).c_str(), FindExInfoStandard, &d,
                                FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    // The root already brings its backslash, so a separator is due only from the second name on:
    // "C:\" + "A" + "\" + "B".
    if (i > 0) aus += '\\';
    aus += DosName(ordner, d);
    ordner = Verbinden(ordner, komp[i]);
  }
  return aus.size() <= 66;
}

// Empty parts are dropped, so leading, doubled and trailing separators do not matter: "\a\\b\"
// gives a and b.
std::vector<std::wstring> Zerlegen(const std::wstring& p) {
  std::vector<std::wstring> teile;
  std::wstring t;
  for (wchar_t c : p) {
    if (c == L'\\' || c == L'/') {
      if (!t.empty()) teile.push_back(t);
      t.clear();
    } else {
      t += c;
    }
  }
  if (!t.empty()) teile.push_back(t);
  return teile;
}

// Host-Pfad (ganz) auf ein Laufwerk und seine Namen abbilden.
bool Abbilden(const std::wstring& host, int& lw, std::vector<std::wstring>& komp) {
  std::wstring p = host;
  // The longer prefix must be tested first, as it also begins with the shorter one:
  // "\\?\UNC\srv\teil" becomes "\\srv\teil".
  if (p.rfind(L"\\\\?\\UNC\\", 0) == 0) p = L"\\\\" + p.substr(8);
  else if (p.rfind(L"\\\\?\\", 0) == 0) p = p.substr(4);
  for (wchar_t& c : p)
    if (c == L'/') c = L'\\';
  int bester = -1;
  size_t laenge = 0;
  for (int i = 0; i < LaufwerkAnzahl; ++i) {
    const std::wstring& w = Laufwerke[i].wurzel;
    // The longest matching root wins: with C: at "C:\" and D: at "C:\Spiele\", the path
    // "C:\Spiele\X" maps to D: and X. Among equally long roots the higher drive wins.
    if (w.empty() || w.size() < laenge) continue;
    // Compared without its final backslash, so that "C:\Spiele" itself matches the root
    // "C:\Spiele\".
    const std::wstring ohne = w.back() == L'\\' ? w.substr(0, w.size() - 1) : w;
    // Case is ignored, and the match must end at a separator or at the end of the path; otherwise
    // "C:\Spiele2" would count as lying in "C:\Spiele".
    if (p.size() >= ohne.size() && CompareStringOrdinal(p.c_str(), int(ohne.size()), ohne.c_str(), int(ohne.size()), TRUE) == CSTR_EQUAL &&
        (p.size() == ohne.size() || p[ohne.size()] == L'\\')) {
      bester = i;
      laenge = w.size();
    }
  }
  if (bester < 0) return false;
  const std::wstring& w = Laufwerke[bester].wurzel;
  // Points at the separator after the root, index 2 for "C:\", or at the end of p for the root
  // folder itself, which leaves komp empty.
  const size_t ab = w.back() == L'\\' ? w.size() - 1 : w.size();
  lw = bester;
  komp = Zerlegen(p.substr(ab));
  return true;
}

void Arbeitsordner() {
  // Called with 0 it returns the size including the final null; the second call returns the length
  // without it, to which cwd is then cut.
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  std::wstring cwd(n, L'\0');
  n = GetCurrentDirectoryW(n, cwd.data());
  cwd.resize(n);
  int lw = 0;
  std::vector<std::wstring> komp;
  std::string dos;
  // When no drive root contains the folder, as with a network path, drive and directories stay as
  // they were.
  if (!Abbilden(cwd, lw, komp)) return;
  if (DosPfad(lw, komp, dos)) {
    AktLaufwerk = lw;
    Laufwerke[lw].verzeichnis = komp;
    return;
  }
  // Zu tief für einen DOS-Pfad: ein freies Laufwerk ab D: zeigt auf den Ordner.
  for (int i = 3; i < LaufwerkAnzahl; ++i)
    if (Laufwerke[i].wurzel.empty()) {
      // Joining an empty name only adds the final backslash. verzeichnis stays empty, so the
      // working folder appears as the root of the new drive, for example "D:\".
      Laufwerke[i].wurzel = Verbinden(cwd, L"");
      AktLaufwerk = i;
      return;
    }
}

}  // namespace

void Einrichten() {
  if (eingerichtet) return;
  eingerichtet = true;
  const DWORD maske = GetLogicalDrives();
  for (int i = 0; i < LaufwerkAnzahl; ++i) {
    Laufwerke[i] = Laufwerk{};
    // Bit i stands for drive i: a mask of 0x0C gives C: and D:.
    if (maske & (1u << i)) Laufwerke[i].wurzel = std::wstring(1, wchar_t(L'A' + i)) + L":\\";
  }
  // Must follow the loop, since it matches against the roots just entered and looks for a free one
  // among them.
  Arbeitsordner();
}

bool LaufwerkDa(int lw) {
  Einrichten();
  if (lw < 0 || lw >= LaufwerkAnzahl || Laufwerke[lw].wurzel.empty()) return false;
  // Ein Laufwerk ohne Datenträger (leeres Kartenlesefach) gibt es, aber nicht zum Wechseln.
  return IstOrdner(Laufwerke[lw].wurzel);
}

}  // namespace Dos::Win

namespace Dos {

using namespace Win;

void LaufwerkSetzen(int laufwerk, const char* hostordner) {
  if (!eingerichtet) {
    eingerichtet = true;
    // Clears the table only if nothing has set it up yet; later calls change just their own drive.
    for (Laufwerk& l : Laufwerke) l = Laufwerk{};
  }
  if (laufwerk < 0 || laufwerk >= LaufwerkAnzahl) return;
  // The current directory goes with the root, because its names would mean nothing below another
  // one. With a null or empty hostordner the drive stays removed.
  Laufwerke[laufwerk] = Laufwerk{};
  if (hostordner == nullptr || *hostordner == 0) return;
  std::wstring w = Breit(hostordner);
  for (wchar_t& c : w)
    if (c == L'/') c = L'\\';  // lange Pfade nehmen nur Rückstriche
  Laufwerke[laufwerk].wurzel = Verbinden(w, L"");
}

void WechselOrdnerSetzen(const char*) {}

void DateisystemInitialisieren() {
  // Must be cleared before Einrichten, which would otherwise return without reading the drives
  // again.
  eingerichtet = false;
  AktLaufwerk = 2;
  Einrichten();
}

Text<79> AktVerzeichnis() {
  Einrichten();
  std::string dos;
  // DosPfad checks the folders on disk, so a current directory deleted or renamed meanwhile falls
  // back to the root, for later calls as well.
  if (!DosPfad(AktLaufwerk, Laufwerke[AktLaufwerk].verzeichnis, dos)) {
    Laufwerke[AktLaufwerk].verzeichnis.clear();
    dos = std::string(1, char('A' + AktLaufwerk)) + ":\\";
  }
  return Text<79>::Aus(dos);
}

int VerzeichnisWechseln(const KurzText& pfad) {
  Einrichten();
  const std::string p(pfad.Bytes());
  // "D:" alone changes the drive and keeps its directory; "D:X" or "D:\X" goes on below and
  // changes both.
  if (p.size() == 2 && p[1] == ':') {
    // Clearing bit 0x20 makes the letter a capital: 'd' (0x64) becomes 'D' (0x44), which is drive
    // 3. LaufwerkDa refuses numbers outside the table.
    const int lw = (p[0] & 0xDF) - 'A';
    if (!LaufwerkDa(lw)) return UngueltigesLaufwerk;
    AktLaufwerk = lw;
    return Ok;
  }
  Ort o;
  int f = OrdnerAufloesen(pfad, o);
  if (f != Ok) return f;
  std::vector<std::wstring> komp = o.ordner;
  // Empty when the path ended in a separator, "." or ".."; o.ordner is then already the target.
  if (!o.letzter.empty()) {
    std::wstring host;
    WIN32_FIND_DATAW d;
    if (NameFinden(o.ordnerHost, o.letzter, host, &d) != Ok || !(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      return PfadFehlt;
    komp.push_back(host);
  }
  std::string dos;
  // Tested before any state changes, so a failed change leaves drive and directory untouched.
  if (!DosPfad(o.laufwerk, komp, dos)) return PfadFehlt;
  Laufwerke[o.laufwerk].verzeichnis = komp;
  AktLaufwerk = o.laufwerk;
  return Ok;
}

long long FreierPlatz() {
  Einrichten();
  ULARGE_INTEGER frei;
  // Asks for the bytes available to the calling user, which a quota can make smaller than the free
  // space of the volume.
  if (!GetDiskFreeSpaceExW(Lang(HostPfad(AktLaufwerk, Laufwerke[AktLaufwerk].verzeichnis)).c_str(), &frei, nullptr,
                           nullptr))
    return -1;
  return (long long)frei.QuadPart;
}

bool HostOrdnerAlsDos(const char* host, KurzText& dos) {
  if (host == nullptr || *host == 0) return false;
  Einrichten();
  int lw = 0;
  std::vector<std::wstring> komp;
  std::string d;
  // Abbilden must come first, as it fills lw and komp for the other two. A drive root is accepted
  // and gives "C:\"; dos is written only on success.
  if (!Abbilden(Breit(host), lw, komp) || !IstOrdner(HostPfad(lw, komp)) || !DosPfad(lw, komp, d)) return false;
  dos = KurzText::Aus(d);
  return true;
}

bool HostPfadAlsDos(const char* host, KurzText& dos) {
  if (host == nullptr || *host == 0) return false;
  Einrichten();
  int lw = 0;
  std::vector<std::wstring> komp;
  std::string d;
  // Unlike HostOrdnerAlsDos this takes files as well as folders, but not a bare drive root.
  if (!Abbilden(Breit(host), lw, komp) || komp.empty()) return false;
  if (GetFileAttributesW(Lang(HostPfad(lw, komp)).c_str()) == INVALID_FILE_ATTRIBUTES || !DosPfad(lw, komp, d))
    return false;
  dos = KurzText::Aus(d);
  return true;
}

}  // namespace Dos
