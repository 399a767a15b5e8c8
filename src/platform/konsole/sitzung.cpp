// Sitzung: ein eigener Bildschirmpuffer und ein eigener Eingabemodus (Maus
// und Fenstergröße an, Schnellbearbeitung aus, Strg+C als Taste); jeder Weg
// hinaus macht den alten Puffer wieder sichtbar und stellt den Modus zurück,
// so dass die Konsole des Benutzers aussieht wie vorher.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../cp437.h"
#include "../pc.h"
#include "../terminal/mindestgroesse.h"
#include "konsole.h"

namespace Konsole {

namespace Sitzung {

namespace {

HANDLE ein = INVALID_HANDLE_VALUE, alterSchirm = INVALID_HANDLE_VALUE, schirm = INVALID_HANDLE_VALUE;
DWORD alterModus = 0;
bool aktiv = false, untauglich = false, verzichtet = false;

HANDLE Oeffnen(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                     0, nullptr);
}

// Zu klein: erst den Puffer und das Fenster auf 80x25 bringen (die
// klassische Konsole tut das), sonst bis dahin ein Hinweis.
bool Vergroessern() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(schirm, &info)) return false;
  const COORD gross = GetLargestConsoleWindowSize(schirm);
  if (gross.X < 80 || gross.Y < 25) return false;
  COORD b = info.dwSize;
  if (b.X < 80) b.X = 80;
  if (b.Y < 25) b.Y = 25;
  SetConsoleScreenBufferSize(schirm, b);
  SMALL_RECT fenster{0, 0, 79, 24};
  SetConsoleWindowInfo(schirm, TRUE, &fenster);
  int s = 0, z = 0;
  return Groesse(s, z) && Mindestgroesse::Reicht(s, z);
}

void BeimEnde() {
  Zurueckgeben();
  if (_wgetenv(L"TAVO_WECKER") != nullptr) {
    char zeile[96];
    const int n = std::snprintf(zeile, sizeof zeile, "Wecker: %llu, ohne Anlass: %llu\r\n", Eingabe::Wecker(),
                                Eingabe::Leerwecker());
    DWORD geschrieben = 0;
    if (n > 0) WriteFile(GetStdHandle(STD_ERROR_HANDLE), zeile, DWORD(n), &geschrieben, nullptr);
  }
}

}  // namespace

bool Aktiv() { return aktiv; }
HANDLE Ein() { return ein; }
HANDLE Schirm() { return schirm; }

bool Groesse(int& spalten, int& zeilen) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (schirm == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(schirm, &info)) return false;
  spalten = info.srWindow.Right - info.srWindow.Left + 1;
  zeilen = info.srWindow.Bottom - info.srWindow.Top + 1;
  return true;
}

void Zurueckgeben() {
  if (!aktiv) return;
  aktiv = false;
  FlushConsoleInputBuffer(ein);
  SetConsoleMode(ein, alterModus);
  if (alterSchirm != INVALID_HANDLE_VALUE) SetConsoleActiveScreenBuffer(alterSchirm);
}

bool Einrichten() {
  if (aktiv || untauglich || verzichtet) return aktiv;
  ein = Oeffnen(L"CONIN$");
  alterSchirm = Oeffnen(L"CONOUT$");
  if (ein == INVALID_HANDLE_VALUE || alterSchirm == INVALID_HANDLE_VALUE || !GetConsoleMode(ein, &alterModus)) {
    untauglich = true;
    return false;
  }
  schirm = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (schirm == INVALID_HANDLE_VALUE) {
    untauglich = true;
    return false;
  }
  // Ohne ENABLE_PROCESSED_INPUT kommt Strg+C als Taste (wie Byte 3 im
  // Terminal); Strg+Untbr bleibt ein Steuerereignis.
  const DWORD modus = ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS;
  SetConsoleMode(ein, modus);
  SetConsoleActiveScreenBuffer(schirm);
  aktiv = true;
  std::atexit(BeimEnde);
  Steuer::Einrichten();
  Bild::Einrichten(schirm);
  int s = 0, z = 0;
  // Der Puffer so groß wie das Fenster: nichts zu rollen, die Zellen des
  // Bildes sind die des Fensters (auch für die Maus).
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(schirm, &info)) {
    const SHORT b = SHORT(info.srWindow.Right - info.srWindow.Left + 1), h = SHORT(info.srWindow.Bottom - info.srWindow.Top + 1);
    SMALL_RECT oben{0, 0, SHORT(b - 1), SHORT(h - 1)};
    SetConsoleWindowInfo(schirm, TRUE, &oben);
    SetConsoleScreenBufferSize(schirm, COORD{b, h});
  }
  if (Groesse(s, z) && !Mindestgroesse::Reicht(s, z) && !Vergroessern()) {
    if (!Eingabe::GroesseAbwarten()) {
      verzichtet = true;
      Zurueckgeben();
      return false;
    }
  }
  return true;
}

bool Tauglich() { return !untauglich && !verzichtet; }

}  // namespace Sitzung

void Aufgeben() {
  PC::Notsicherung();
  Sitzung::Zurueckgeben();
  ExitProcess(255);
}

}  // namespace Konsole

namespace PC {

using namespace Konsole;

void Initialisieren() {
  if (!Sitzung::Einrichten()) return;
  Eingabe::Einrichten();
  DarstellerSetzen([] { Bild::Ausgeben(); });
  Bild::Schirm();
  Bild::Ausgeben();
}

uint8_t VideoModus() {
  if (Sitzung::Aktiv()) return 3;
  return 0x13;
}
void TextmodusSetzen() {}
void Piepen() { MessageBeep(0xFFFFFFFF); }

void Beenden(int code, const KurzText& nachricht) {
  Bild::Ausgeben();
  Sitzung::Zurueckgeben();
  if (!nachricht.Leer()) {
    // Auf den Schirm des Benutzers (oder die Fehlerausgabe), Zeilenenden bleiben Zeilenenden.
    std::wstring w;
    for (unsigned char c : nachricht.Bytes()) w += (c == '\r' || c == '\n') ? wchar_t(c) : wchar_t(Cp437::Glyphe[c]);
    if (w.empty() || w.back() != L'\n') w += L"\r\n";
    HANDLE aus = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD n = 0, m = 0;
    if (!GetConsoleMode(aus, &m)) aus = GetStdHandle(STD_ERROR_HANDLE);
    if (!WriteConsoleW(aus, w.data(), DWORD(w.size()), &n, nullptr)) {
      std::string s = nachricht.Utf8();
      s += "\r\n";
      WriteFile(GetStdHandle(STD_ERROR_HANDLE), s.data(), DWORD(s.size()), &n, nullptr);
    }
  }
  std::exit(code);
}

}  // namespace PC
