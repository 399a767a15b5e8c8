// Steuerereignisse der Konsole kommen auf einem eigenen Thread. Er setzt nur
// Marken und weckt das Warten des Hauptthreads; die Arbeit (Abbruch wie
// Strg+Untbr, Rettung beim Schließen) geschieht dort. Beim Schließen und
// Abmelden beendet Windows den Prozess, sobald der Behandler zurückkehrt:
// darum wartet er, bis der Hauptthread die Rettung geschrieben hat und den
// Prozess selbst mit 255 beendet. Abmelden und Herunterfahren erreichen
// einen Konsolenprozess, der user32 lädt, nicht als Steuerereignis: dafür
// hört ein unsichtbares Fenster auf einem eigenen Thread auf WM_ENDSESSION.
#include "konsole.h"

#include "../lpt.h"
#include "../pc.h"

namespace Konsole::Steuer {

volatile LONG unterbrechung = 0, auflegen = 0;

namespace {

HANDLE weck = nullptr;
HANDLE nie = nullptr;  // wird nie gesetzt: das Ende kommt vom Hauptthread
// Länger darf der Behandler nicht stehen (Windows gibt beim Schließen
// etwa fünf Sekunden); die Rettung einer vollen Datei braucht weit weniger.
constexpr DWORD RettungsFristMs = 4500;

// Meldet das Ende der Sitzung an den Hauptthread und wartet auf sein Ende.
void Auflegen() {
  InterlockedExchange(&auflegen, 1);
  Lpt::Abbrechen();
  SetEvent(weck);
  WaitForSingleObject(nie, RettungsFristMs);
}

LRESULT CALLBACK Fenster(HWND f, UINT nachricht, WPARAM w, LPARAM l) {
  if (nachricht == WM_QUERYENDSESSION) return TRUE;
  if (nachricht == WM_ENDSESSION) {
    if (w) Auflegen();
    return 0;
  }
  return DefWindowProcW(f, nachricht, w, l);
}

DWORD WINAPI Sitzungsende(LPVOID) {
  WNDCLASSW k{};
  k.lpfnWndProc = Fenster;
  k.hInstance = GetModuleHandleW(nullptr);
  k.lpszClassName = L"TavoSitzungsende";
  RegisterClassW(&k);
  // Ein verborgenes Fenster der obersten Ebene: nur solche bekommen WM_ENDSESSION.
  if (CreateWindowExW(0, k.lpszClassName, L"Tavo", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, k.hInstance,
                      nullptr) == nullptr)
    return 0;
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  return 0;
}

BOOL WINAPI Behandler(DWORD art) {
  switch (art) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      PC::BreakGedrueckt = true;
      InterlockedExchange(&unterbrechung, 1);
      Lpt::Abbrechen();
      SetEvent(weck);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      Auflegen();
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void Einrichten() {
  if (weck != nullptr) return;
  weck = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  nie = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(Behandler, TRUE);
  if (HANDLE t = CreateThread(nullptr, 0, Sitzungsende, nullptr, 0, nullptr)) CloseHandle(t);
}

HANDLE WeckEreignis() { return weck; }

}  // namespace Konsole::Steuer
