// Ende-zu-Ende unter Windows: tavo.exe läuft in der Konsole dieses
// Testprogramms; Tasten und Maus gehen als Eingabesätze hinein
// (WriteConsoleInputW), das Bild kommt als Zellen heraus (ReadConsoleOutputW
// auf dem aktiven Bildschirmpuffer). Gewartet wird auf einen Bildzustand mit
// einer Frist, nie eine feste Zeit.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace Konsole {

// Ein frischer Ordner unter %TEMP% mit den Beispieldaten (oder leer).
std::wstring Ordner(bool mitDemo);
std::string Lesen(const std::wstring& datei);
void Schreiben(const std::wstring& datei, const std::string& inhalt);
bool Da(const std::wstring& datei);

struct Lauf {
  PROCESS_INFORMATION pi{};
  // fehler: vererbbarer Griff für die Fehlerausgabe (sonst die der Konsole).
  explicit Lauf(const std::wstring& ordner, const std::wstring& argumente = L"", DWORD flags = 0,
                HANDLE fehler = nullptr);
  ~Lauf();
  // Exitcode, wenn das Programm binnen ms endet, sonst -1.
  int Ende(DWORD ms);
};

// Bild des aktiven Puffers, 80x25.
std::vector<CHAR_INFO> Zellen();
std::wstring Zeile(int y);  // 1-basiert
std::wstring Bild();
WORD Attribut(int x, int y);
bool Warte(const std::wstring& text, DWORD ms = 20000);
// Für Meldungen eines Fehlschlags.
std::string Utf8(const std::wstring& w);
bool WarteWeg(const std::wstring& text, DWORD ms = 20000);

// Eingabe.
void Satz(bool unten, WORD vk, WORD scan, wchar_t zeichen = 0, DWORD steuer = 0);
void Taste(WORD vk, WORD scan, wchar_t zeichen = 0, DWORD steuer = 0);  // drücken und loslassen
void Tippen(const std::wstring& text);
void Maus(int x, int y, bool links, DWORD art = 0);

}  // namespace Konsole
