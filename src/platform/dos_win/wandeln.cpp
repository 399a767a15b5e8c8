// Zeichen zwischen UTF-8, CP437 und UTF-16, Gerätenamen, lange Pfade, Fehlercodes.
#include <cctype>

#include "../cp437.h"
#include "win_intern.h"

namespace Dos::Win {

std::wstring Breit(std::string_view s) {
  // A length of 0 is an error for the conversion call, so empty text is answered here.
  if (s.empty()) return {};
  // The first call measures and the second fills. The length is given, so s needs no final null
  // and none is counted; a failed conversion gives an empty string.
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
  std::wstring w(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), n);
  return w;
}

std::string Utf8(std::wstring_view w) {
  if (w.empty()) return {};
  // Measured and then filled as in Breit, likewise with an empty result on failure.
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(size_t(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::wstring AusCp437(std::string_view cp) {
  std::wstring w;
  // Codes below 0x80 keep their value; the table serves the upper half.
  for (unsigned char c : cp) w += c < 0x80 ? wchar_t(c) : wchar_t(Cp437::Glyphe[c]);
  return w;
}

bool NachCp437(std::wstring_view w, std::string& cp) {
  cp.clear();
  for (wchar_t c : w) {
    const int b = Cp437::AusUnicode(uint32_t(c));
    // The lower bound turns away control codes and negative results alike. On false cp holds only
    // the part converted so far.
    if (b < 0x20 || b == 0x7F) return false;
    cp += char(b);
  }
  return true;
}

bool Geraetename(std::string_view name) {
  size_t a = 0;
  while (a < name.size() && name[a] == ' ') ++a;
  std::string g;
  // The name ends at the first dot or colon, and blanks around it do not count: " nul .txt" is NUL
  // and "com1:" is COM1.
  for (size_t i = a; i < name.size() && name[i] != '.' && name[i] != ':'; ++i) g += char(std::toupper((unsigned char)name[i]));
  while (!g.empty() && g.back() == ' ') g.pop_back();
  if (g == "CON" || g == "PRN" || g == "AUX" || g == "NUL" || g == "CONIN$" || g == "CONOUT$" || g == "CLOCK$")
    return true;
  // Exactly one character may follow, so "COM10" is an ordinary name.
  if (g.size() == 4 && (g.compare(0, 3, "COM") == 0 || g.compare(0, 3, "LPT") == 0)) {
    const unsigned char z = (unsigned char)g[3];
    // Auch die hochgestellten Ziffern ¹ ² ³ (CP437 0xFD = ²) meint Windows so.
    return (z >= '0' && z <= '9') || z == 0xFD;
  }
  return false;
}

// The "\\?\" prefix lifts the usual path length limit but also switches off normalising, so p must
// be a full path with backslashes. A path that already has it comes back unchanged, so applying
// this twice does no harm.
std::wstring Lang(const std::wstring& p) {
  if (p.rfind(L"\\\\?\\", 0) == 0) return p;
  // Tested after the prefix, which starts with two backslashes as well: "\\srv\teil" becomes
  // "\\?\UNC\srv\teil".
  if (p.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + p.substr(2);
  return L"\\\\?\\" + p;
}

std::wstring Verbinden(const std::wstring& ordner, const std::wstring& name) {
  // Avoids a doubled backslash after a root such as "C:\". With an empty name the result is the
  // folder with a final backslash, the form a wurzel has.
  if (!ordner.empty() && ordner.back() == L'\\') return ordner + name;
  return ordner + L"\\" + name;
}

// lw is not checked and must be a valid index; without names the result is the root itself.
std::wstring HostPfad(int lw, const std::vector<std::wstring>& komp) {
  std::wstring p = Laufwerke[lw].wurzel;
  for (const std::wstring& k : komp) p = Verbinden(p, k);
  return p;
}

// standard is what the caller wants reported for a code not listed here, so the same unlisted
// error can mean different things at different calls.
int AusFehler(DWORD e, int standard) {
  switch (e) {
    case ERROR_FILE_NOT_FOUND: return DateiFehlt;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY: return PfadFehlt;
    case ERROR_TOO_MANY_OPEN_FILES: return ZuvieleOffen;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return ZugriffVerweigert;
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return UngueltigesLaufwerk;
    case ERROR_NOT_SAME_DEVICE: return NichtGleichesGeraet;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return DiskVoll;
    default: return standard;
  }
}

uint32_t AusDateizeit(const FILETIME& ft) {
  FILETIME lokal;
  SYSTEMTIME t;
  // DOS time stamps are local time, so the UTC file time is shifted first. If that fails, the
  // first day of the DOS calendar stands in.
  if (!FileTimeToLocalFileTime(&ft, &lokal) || !FileTimeToSystemTime(&lokal, &t))
    return ZeitPacken({1980, 1, 1, 0, 0, 0});
  return ZeitPacken({t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond});
}

bool Gewoehnlich(DWORD a) {
  return a != INVALID_FILE_ATTRIBUTES && !(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
}

uint8_t Attribut(const WIN32_FIND_DATAW& f) {
  const DWORD a = f.dwFileAttributes;
  uint8_t r = 0;
  // The directory bit is tested first, so a link to a folder counts as a folder and not as
  // AttrSystem.
  if (a & FILE_ATTRIBUTE_DIRECTORY) r |= AttrVerzeichnis;
  else if (Gewoehnlich(a)) r |= AttrArchiv;
  else r |= AttrSystem;  // Verweis, Gerät
  if (a & FILE_ATTRIBUTE_READONLY) r |= AttrNurLesen;
  // Names with a leading dot count as hidden, even if the host does not mark them so.
  if ((a & FILE_ATTRIBUTE_HIDDEN) || f.cFileName[0] == L'.') r |= AttrVersteckt;
  if (a & FILE_ATTRIBUTE_SYSTEM) r |= AttrSystem;
  return r;
}

}  // namespace Dos::Win
