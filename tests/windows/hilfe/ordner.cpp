// Die Ordner- und Dateihelfer der Tests auf Windows: Ordner unter %TEMP%.
#include "ordner.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Hilfe {

namespace {
// GetTempPathW ends its path with a backslash; it is stripped because callers append their own.
std::string Temp() {
  wchar_t t[MAX_PATH];
  const DWORD n = GetTempPathW(MAX_PATH, t);
  std::string s = std::filesystem::path(std::wstring(t, n)).string();
  while (!s.empty() && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  return s;
}
}  // namespace

// The counter rises with each attempt, so a name already taken is not tried again; after 100
// failures the result is empty.
std::string OrdnerAnlegen(const std::string& vorsilbe) {
  static unsigned nr = 0;
  for (int versuch = 0; versuch < 100; ++versuch) {
    const std::string p = Temp() + "\\" + vorsilbe + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                          std::to_string(++nr) + "-" + std::to_string(GetTickCount64() % 100000);
    if (CreateDirectoryA(p.c_str(), nullptr)) return p;
  }
  return "";
}

bool OrdnerLoeschen(const std::string& pfad) {
  // Nur, was unter %TEMP% angelegt wurde.
  const std::string t = Temp() + "\\";
  if (pfad.rfind(t, 0) != 0 || pfad.size() <= t.size() || pfad.find("..") != std::string::npos) return false;
  std::error_code fehler;
  std::filesystem::remove_all(pfad, fehler);
  return !fehler;
}

// Also true for a directory.
bool DateiDa(const std::string& pfad) { return GetFileAttributesA(pfad.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Counts all handles of the process, not just files, so only a difference between two calls is
// meaningful.
int OffeneDateien() {
  DWORD n = 0;
  GetProcessHandleCount(GetCurrentProcess(), &n);
  return int(n);
}

}  // namespace Hilfe
