// Das Programm braucht ein Fenster von mindestens 80x25 Zeichen. Ist es
// kleiner, bittet der Treiber das Terminal, so groß zu werden, und zeigt bis
// dahin einen kurzen Hinweis, der in das Fenster passt. Rein.
#pragma once

#include <string>
#include <vector>

#include "zeichensatz.h"

namespace Mindestgroesse {

inline constexpr int Spalten = 80, Zeilen = 25;

bool Reicht(int spalten, int zeilen);

// Bitte um 80x25 (xterms Fensterfolge); größere Maße bleiben, wie sie sind.
std::string Anfrage(int spalten, int zeilen);

struct Zeile {
  int x, y;          // 1-basiert
  std::string text;  // CP437
};
// Der Hinweis, umbrochen und mittig in ein Fenster dieser Größe gesetzt; in
// engen Fenstern eine kürzere Fassung. Keine Zeile ist breiter als das Fenster.
// In tmux, wo Platz ist, dazu, wie die Statusleiste die Zeile freigibt.
// escBeendet: beim Start, wo Esc auf das Programm verzichtet; mitten im Lauf
// wartet der Hinweis nur.
std::vector<Zeile> Hinweis(int spalten, int zeilen, bool tmux = false, bool escBeendet = true);

// Folgen, die den Schirm löschen und den Hinweis zeichnen.
std::string Bild(int spalten, int zeilen, Zeichensatz::Art a, bool tmux = false, bool escBeendet = true);

}  // namespace Mindestgroesse
