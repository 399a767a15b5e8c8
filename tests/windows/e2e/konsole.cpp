/*
 * Starts the program under test in a console that this process owns, types into it and reads its
 * screen back. Ein creates that console on first use; starting a program, reading the screen and
 * sending input all go through it first, so their order does not matter. Every look at the screen
 * is a fresh copy of all cells by Zellen, and the waiting functions repeat it until a text appears
 * or disappears. Folders made by Ordner are noted in one shared list and deleted when the test
 * program ends.
 */
#include "konsole.h"

#include <cstdio>
#include <filesystem>

namespace Konsole {

namespace {

// The handle is opened once and then shared. CONIN$ means the console attached at that moment, so
// it can only be opened after AllocConsole. If opening fails, h stays invalid and the next call
// tries again with a new console.
HANDLE Ein() {
  static HANDLE h = INVALID_HANDLE_VALUE;
  auto oeffnen = [] {
    return CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
  };
  if (h == INVALID_HANDLE_VALUE) {
    // Immer eine eigene Konsole (unter Wine ohne Fenster), nie die des
    // Terminals, aus dem die Tests gestartet wurden.
    FreeConsole();
    AllocConsole();
    h = oeffnen();
  }
  return h;
}

// Wine shows the Unix root as drive Z:, so /src/demo becomes Z:\src\demo. Characters are widened
// one by one, so the path has to be plain ASCII.
std::wstring Quelle(const char* unix) {
  std::wstring w = L"Z:";
  for (const char* p = unix; *p; ++p) w += *p == '/' ? L'\\' : wchar_t(*p);
  return w;
}

// Die Ordner dieses Testprogramms gehen mit ihm.
struct Aufraeumen {
  std::vector<std::wstring> ordner;
  ~Aufraeumen() {
    for (const std::wstring& o : ordner) {
      // With an error code remove_all does not throw, which would end the program inside a
      // destructor. A folder that cannot be deleted simply stays.
      std::error_code f;
      std::filesystem::remove_all(std::filesystem::path(o), f);
    }
  }
};
Aufraeumen aufraeumen;

}  // namespace

std::wstring Ordner(bool mitDemo) {
  static unsigned nr = 0;
  wchar_t tmp[MAX_PATH];
  GetTempPathW(MAX_PATH, tmp);
  // Wirklich neu: Prozessnummern kehren wieder, ein alter Ordner mit seiner
  // .BAK oder .SAV gäbe einem späteren Test einen anderen Anfang.
  std::wstring o;
  // CreateDirectoryW fails when the name already exists; the next round then has a new number and
  // a new timer value.
  do {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    // GetTempPathW already ends with a backslash, so no separator is needed here.
    o = std::wstring(tmp) + L"tavo_e2e_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++nr) +
        L"_" + std::to_wstring(t.QuadPart % 1000000007);
  } while (!CreateDirectoryW(o.c_str(), nullptr));
  aufraeumen.ordner.push_back(o);
  if (mitDemo) {
    CopyFileW((Quelle(TAVO_QUELLEN) + L"\\demo\\TAVO.INI").c_str(), (o + L"\\TAVO.INI").c_str(), TRUE);
    CopyFileW((Quelle(TAVO_QUELLEN) + L"\\demo\\9798.TVO").c_str(), (o + L"\\9798.TVO").c_str(), TRUE);
  }
  return o;
}

// A file that cannot be opened gives an empty string, just like an empty file. The generous
// sharing allows reading while another process has the file open.
std::string Lesen(const std::wstring& datei) {
  std::string s;
  HANDLE h = CreateFileW(datei.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return s;
  char puf[65536];
  DWORD n = 0;
  while (ReadFile(h, puf, sizeof puf, &n, nullptr) && n > 0) s.append(puf, n);
  CloseHandle(h);
  return s;
}

void Schreiben(const std::wstring& datei, const std::string& inhalt) {
  HANDLE h = CreateFileW(datei.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD n = 0;
  WriteFile(h, inhalt.data(), DWORD(inhalt.size()), &n, nullptr);
  CloseHandle(h);
}

bool Da(const std::wstring& datei) { return GetFileAttributesW(datei.c_str()) != INVALID_FILE_ATTRIBUTES; }

Lauf::Lauf(const std::wstring& ordner, const std::wstring& argumente, DWORD flags, HANDLE fehler) {
  // Must come before CreateProcessW: unless flags say otherwise, the child joins the console this
  // process has at that moment.
  Ein();
  const std::wstring exe = Quelle(TAVO_PROGRAMM);
  // The program path is quoted because of possible spaces. The arguments are appended unchanged,
  // so the caller quotes them where necessary.
  std::wstring befehl = L"\"" + exe + L"\"" + (argumente.empty() ? L"" : L" " + argumente);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (fehler != nullptr) {
    // This flag makes all three handles count, so input and output are passed on as well. Handles
    // are inherited only in this case.
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = fehler;
  }
  // CreateProcessW may write into the command line, hence the modifiable befehl. If the start
  // fails, pi stays zero, which Ende and the destructor check for.
  CreateProcessW(exe.c_str(), befehl.data(), nullptr, nullptr, fehler != nullptr, flags, nullptr, ordner.c_str(), &si,
                 &pi);
}

Lauf::~Lauf() {
  if (pi.hProcess == nullptr) return;
  if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(pi.hProcess, 99);
    // TerminateProcess does not wait for the end. Only afterwards are the files in the test folder
    // released.
    WaitForSingleObject(pi.hProcess, 5000);
  }
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

int Lauf::Ende(DWORD ms) {
  // The handle stays open, so after a timeout Ende can be called again.
  if (pi.hProcess == nullptr || WaitForSingleObject(pi.hProcess, ms) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  return int(code);
}

std::vector<CHAR_INFO> Zellen() {
  Ein();
  std::vector<CHAR_INFO> z(80 * 25);
  // Opened anew each time, because CONOUT$ means the buffer active right now. A kept handle would
  // go on showing the old buffer after the program switches to its own.
  HANDLE aus = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  SMALL_RECT r{0, 0, 79, 24};
  ReadConsoleOutputW(aus, z.data(), COORD{80, 25}, COORD{0, 0}, &r);
  CloseHandle(aus);
  return z;
}

std::wstring Zeile(int y) {
  const std::vector<CHAR_INFO> z = Zellen();
  std::wstring s;
  // Rows count from 1: y = 25 begins at cell 24 * 80 = 1920.
  for (int x = 0; x < 80; ++x) s += z[size_t((y - 1) * 80 + x)].Char.UnicodeChar;
  return s;
}

std::wstring Bild() {
  const std::vector<CHAR_INFO> z = Zellen();
  std::wstring s;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 80; ++x) s += z[size_t(y * 80 + x)].Char.UnicodeChar;
    // The line break separates the rows, so a searched text is found only if it stands within one
    // row.
    s += L'\n';
  }
  return s;
}

WORD Attribut(int x, int y) { return Zellen()[size_t((y - 1) * 80 + x - 1)].Attributes; }

bool Warte(const std::wstring& text, DWORD ms) {
  const ULONGLONG bis = GetTickCount64() + ms;
  for (;;) {
    // The screen is checked before the deadline, so even ms = 0 gets one look.
    if (Bild().find(text) != std::wstring::npos) return true;
    if (GetTickCount64() > bis) return false;
    Sleep(10);
  }
}

std::string Utf8(const std::wstring& w) {
  // The first call only measures, the second one fills. With an explicit length no terminating
  // zero is counted.
  std::string s(size_t(WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), int(s.size()), nullptr, nullptr);
  return s;
}

// Also true at once if the text has not appeared yet; wait for it with Warte first.
bool WarteWeg(const std::wstring& text, DWORD ms) {
  const ULONGLONG bis = GetTickCount64() + ms;
  for (;;) {
    if (Bild().find(text) == std::wstring::npos) return true;
    if (GetTickCount64() > bis) return false;
    Sleep(10);
  }
}

// Sends exactly one event, so a key counts as held until a second call with unten = false. The
// state of Shift, Ctrl or Alt must be given in steuer each time.
void Satz(bool unten, WORD vk, WORD scan, wchar_t zeichen, DWORD steuer) {
  INPUT_RECORD r{};
  r.EventType = KEY_EVENT;
  r.Event.KeyEvent.bKeyDown = unten;
  r.Event.KeyEvent.wRepeatCount = 1;
  r.Event.KeyEvent.wVirtualKeyCode = vk;
  r.Event.KeyEvent.wVirtualScanCode = scan;
  r.Event.KeyEvent.uChar.UnicodeChar = zeichen;
  r.Event.KeyEvent.dwControlKeyState = steuer;
  DWORD n = 0;
  WriteConsoleInputW(Ein(), &r, 1, &n);
}

void Taste(WORD vk, WORD scan, wchar_t zeichen, DWORD steuer) {
  Satz(true, vk, scan, zeichen, steuer);
  Satz(false, vk, scan, zeichen, steuer);
}

void Tippen(const std::wstring& text) {
  for (wchar_t c : text) {
    // The low byte is the key, bit 0x100 means Shift: on a usual layout 'A' gives 0x141, key 0x41
    // with Shift.
    const SHORT v = VkKeyScanW(c);
    Taste(WORD(v & 0xFF), 0, c, (v & 0x100) ? SHIFT_PRESSED : 0);
  }
}

void Maus(int x, int y, bool links, DWORD art) {
  INPUT_RECORD r{};
  r.EventType = MOUSE_EVENT;
  // Callers count from 1, the console from 0: (13, 25) becomes (12, 24).
  r.Event.MouseEvent.dwMousePosition = COORD{SHORT(x - 1), SHORT(y - 1)};
  r.Event.MouseEvent.dwButtonState = links ? FROM_LEFT_1ST_BUTTON_PRESSED : 0;
  r.Event.MouseEvent.dwEventFlags = art;
  DWORD n = 0;
  WriteConsoleInputW(Ein(), &r, 1, &n);
}

}  // namespace Konsole
