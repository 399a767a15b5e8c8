// Steuerereignisse der Konsole kommen auf einem eigenen Thread. Er setzt nur
// Marken und weckt das Warten des Hauptthreads; die Arbeit (Abbruch wie
// Strg+Untbr, Rettung beim Schließen) geschieht dort. Beim Schließen und
// Abmelden beendet Windows den Prozess, sobald der Behandler zurückkehrt:
// darum wartet er, bis der Hauptthread die Rettung geschrieben hat und den
// Prozess selbst mit 255 beendet.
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
      InterlockedExchange(&auflegen, 1);
      Lpt::Abbrechen();
      SetEvent(weck);
      WaitForSingleObject(nie, RettungsFristMs);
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
}

HANDLE WeckEreignis() { return weck; }

}  // namespace Konsole::Steuer
