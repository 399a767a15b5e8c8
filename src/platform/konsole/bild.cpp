// Bild: der Bildspeicher geht als Zellen (Zeichen und Attribut) in den
// eigenen Bildschirmpuffer. Jedes CP437-Byte erscheint als seine Glyphe;
// 0x00 und 0xFF als Leerzeichen. Das Attribut der Konsole hat dieselben Bits
// wie das des PCs; ein Blinken kennt sie nicht (Bit 7 fällt weg, wie ein
// Terminal ohne Blinken es zeigt).
#include <cstring>

#include "../cp437.h"
#include "../pc.h"
#include "../terminal/mindestgroesse.h"
#include "konsole.h"

namespace Konsole::Bild {

namespace {

HANDLE schirm = INVALID_HANDLE_VALUE;
uint8_t gezeigt[PC::Spalten * PC::Zeilen * 2];
bool alles = true;
int cursorX = -1, cursorY = -1, cursorArt = -1;

WCHAR Glyphe(uint8_t b) {
  if (b == 0x00 || b == 0xFF) return L' ';
  return WCHAR(Cp437::Glyphe[b]);
}

// Cursorform: Startzeile ab 0x10 unsichtbar; Unterstrich (ab Zeile 6) klein,
// untere Hälfte halb, sonst Block.
int Form() {
  const uint8_t s = PC::CursorStart(), e = PC::CursorEnde();
  if (s >= 0x10 || s > e) return 0;
  if (s >= 6) return 25;
  if (s >= 3) return 50;
  return 100;
}

}  // namespace

void Einrichten(HANDLE h) {
  schirm = h;
  alles = true;
  cursorX = cursorY = cursorArt = -1;
}

void Schirm() { alles = true; }

bool Ausgeben() {
  if (schirm == INVALID_HANDLE_VALUE) return false;
  bool geaendert = false;
  // Nur die Zeilen zwischen der ersten und der letzten geänderten.
  int oben = -1, unten = -1;
  for (int z = 0; z < PC::Zeilen; ++z) {
    if (alles || std::memcmp(gezeigt + z * 160, PC::Bildspeicher + z * 160, 160) != 0) {
      if (oben < 0) oben = z;
      unten = z;
    }
  }
  if (oben >= 0) {
    CHAR_INFO zellen[PC::Spalten * PC::Zeilen];
    for (int i = oben * PC::Spalten; i < (unten + 1) * PC::Spalten; ++i) {
      zellen[i].Char.UnicodeChar = Glyphe(PC::Bildspeicher[i * 2]);
      zellen[i].Attributes = WORD(PC::Bildspeicher[i * 2 + 1] & 0x7F);
    }
    SMALL_RECT r{0, SHORT(oben), SHORT(PC::Spalten - 1), SHORT(unten)};
    WriteConsoleOutputW(schirm, zellen + oben * PC::Spalten, COORD{SHORT(PC::Spalten), SHORT(unten - oben + 1)},
                        COORD{0, 0}, &r);
    std::memcpy(gezeigt + oben * 160, PC::Bildspeicher + oben * 160, size_t(unten - oben + 1) * 160);
    geaendert = true;
  }
  alles = false;
  const int form = Form();
  if (form != cursorArt) {
    CONSOLE_CURSOR_INFO ci{DWORD(form == 0 ? 25 : form), form != 0};
    SetConsoleCursorInfo(schirm, &ci);
    cursorArt = form;
    geaendert = true;
  }
  if (PC::CursorX() != cursorX || PC::CursorY() != cursorY) {
    cursorX = PC::CursorX();
    cursorY = PC::CursorY();
    SetConsoleCursorPosition(schirm, COORD{SHORT(cursorX - 1), SHORT(cursorY - 1)});
    geaendert = true;
  }
  return geaendert;
}

void Hinweis(int spalten, int zeilen) {
  if (schirm == INVALID_HANDLE_VALUE || spalten <= 0 || zeilen <= 0) return;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(schirm, &info)) return;
  const SHORT x0 = info.srWindow.Left, y0 = info.srWindow.Top;
  DWORD n = 0;
  for (int y = 0; y < zeilen; ++y)
    FillConsoleOutputCharacterW(schirm, L' ', DWORD(spalten), COORD{x0, SHORT(y0 + y)}, &n);
  FillConsoleOutputAttribute(schirm, 0x07, DWORD(spalten * zeilen), COORD{x0, y0}, &n);
  for (const Mindestgroesse::Zeile& z : Mindestgroesse::Hinweis(spalten, zeilen)) {
    std::wstring w;
    for (unsigned char c : z.text) w += Glyphe(c);
    WriteConsoleOutputCharacterW(schirm, w.data(), DWORD(w.size()), COORD{SHORT(x0 + z.x - 1), SHORT(y0 + z.y - 1)},
                                 &n);
  }
  alles = true;
  CONSOLE_CURSOR_INFO ci{25, FALSE};
  SetConsoleCursorInfo(schirm, &ci);
  cursorArt = -1;
}

}  // namespace Konsole::Bild
