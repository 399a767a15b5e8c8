// Ein Bild wie das des Registers im Textspeicher (80×25, Zeichen und
// Attribut), für die Messungen der Differenzausgabe: Menüleiste, 23
// Listenzeilen mit Balken, Knopfleiste. Die Listenzeilen schreibt jede
// Messung selbst.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/terminal/bildausgabe.h"

namespace Bildvorlage {

inline uint8_t bild[4000];

inline void Schreiben(int x, int y, const char* text, uint8_t attr) {
  for (; *text && x <= 80; ++text, ++x) {
    bild[((y - 1) * 80 + (x - 1)) * 2] = uint8_t(*text);
    bild[((y - 1) * 80 + (x - 1)) * 2 + 1] = attr;
  }
}

inline void Faerben(int x, int y, int breite, uint8_t attr) {
  for (int i = x; i < x + breite; ++i) bild[((y - 1) * 80 + (i - 1)) * 2 + 1] = attr;
}

// Zeile y zeigt Satz nr; die Zeilen 2 bis 24 die Sätze ab anfang.
inline void Startbild(void (*listenzeile)(int y, int nr), int anfang) {
  std::memset(bild, 0, sizeof bild);
  Schreiben(1, 1, "  Datei   Sch\x81ler   Drucken      Jahr: 9798   1(312)          Tavo 0.8 -kw-   ", 0x30);
  for (int y = 2; y <= 24; ++y) listenzeile(y, anfang + y - 2);
  Faerben(2, 2, 78, 0x5E);
  Schreiben(1, 25, "     \x1E        \x1F      Bild \x1E    Bild \x1F    Suchen F1    Besch. F5    Infos <\xC4\xD9    ", 0x30);
  for (int x : {5, 14, 21, 31, 41, 54, 67}) Faerben(x, 25, 9, 0x5E);
}

// Bildwechsel: der Balken eine Zeile weiter, die Statuszeile zählt mit.
inline void BalkenZiehen() {
  Faerben(2, 2, 78, 0x70);
  Faerben(2, 3, 78, 0x5E);
  Schreiben(49, 1, "2(312)", 0x30);
}

// Der Balken steht unten (vor dem ersten Senden).
inline void BalkenUnten() {
  Faerben(2, 2, 78, 0x70);
  Faerben(2, 24, 78, 0x5E);
}

// Bildwechsel: Balken unten, eine Zeile weiter; die Liste rollt hoch, die
// neue Zeile zeigt Satz 24.
inline void ListeRollen(void (*listenzeile)(int y, int nr)) {
  std::memmove(bild + 160, bild + 320, 22 * 160);
  listenzeile(24, 24);
  Faerben(2, 23, 78, 0x70);
  Faerben(2, 24, 78, 0x5E);
}

// Zeichnet das Bild gegen das zuletzt gezeigte; die Zahl der Bytes.
inline size_t Senden(Bildausgabe::Zustand& z) {
  std::string aus;
  Bildausgabe::Zeichnen(z, bild, 1, 1, 0x20, 0, aus);
  return aus.size();
}

}  // namespace Bildvorlage
