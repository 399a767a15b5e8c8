// Hinweis und Bitte für ein zu kleines Fenster.
#include "mindestgroesse.h"

#include "../cp437.h"

namespace Mindestgroesse {
namespace {

// Vom längsten zum kürzesten; die erste Fassung, die passt, gilt. Beim
// Start mit dem Angebot, mit Esc zu verzichten; mitten im Lauf ohne.
constexpr const char* FassungenStart[] = {
    "Bitte das Fenster auf 80x25 Zeichen vergrößern - Esc beendet",
    "Fenster auf 80x25 vergrößern - Esc beendet",
    "80x25 nötig, Esc: Ende",
    "80x25",
};
constexpr const char* FassungenLauf[] = {
    "Bitte das Fenster auf 80x25 Zeichen vergrößern",
    "Fenster auf 80x25 vergrößern",
    "80x25 nötig",
    "80x25",
};

// Negative values become 0, so no minus sign can get into an escape sequence parameter.
std::string Zahl(int n) { return std::to_string(n < 0 ? 0 : n); }

// Wortweise umbrechen; zu lange Wörter werden geteilt.
std::vector<std::string> Umbrechen(const std::string& text, int breite) {
  // Lengths are counted in bytes and taken as columns, which holds because Hinweis passes CP437
  // text. breite must be at least 1: with 0 the splitting loop below would never shorten the word.
  std::vector<std::string> zeilen;
  std::string zeile;
  size_t i = 0;
  while (i < text.size()) {
    size_t e = text.find(' ', i);
    if (e == std::string::npos) e = text.size();
    std::string wort = text.substr(i, e - i);
    i = e + 1;
    // With breite 5 the ten bytes of "vergrößern" become "vergr" and "ößern". The line begun so
    // far goes out first, or the order of the words would change.
    while (int(wort.size()) > breite) {
      if (!zeile.empty()) {
        zeilen.push_back(zeile);
        zeile.clear();
      }
      zeilen.push_back(wort.substr(0, size_t(breite)));
      wort.erase(0, size_t(breite));
    }
    if (wort.empty()) continue;
    if (zeile.empty()) {
      zeile = wort;
    } else if (int(zeile.size() + 1 + wort.size()) <= breite) {
      zeile += ' ' + wort;
    } else {
      zeilen.push_back(zeile);
      zeile = wort;
    }
  }
  if (!zeile.empty()) zeilen.push_back(zeile);
  return zeilen;
}

}  // namespace

bool Reicht(int spalten, int zeilen) { return spalten >= Spalten && zeilen >= Zeilen; }

std::string Anfrage(int spalten, int zeilen) {
  // The sequence takes rows before columns: a window of 100x20 gives ESC [8;25;100t.
  return "\x1B[8;" + Zahl(zeilen > Zeilen ? zeilen : Zeilen) + ";" + Zahl(spalten > Spalten ? spalten : Spalten) +
         "t";
}

std::vector<Zeile> Hinweis(int spalten, int zeilen, bool tmux, bool escBeendet) {
  std::vector<Zeile> aus;
  if (spalten < 1 || zeilen < 1) return aus;
  std::vector<std::string> text;
  // A start window of 12x2 gets the third version, as "80x25 nötig," and "Esc: Ende". If none
  // fits, text still holds the shortest one.
  for (const char* f : escBeendet ? FassungenStart : FassungenLauf) {
    text = Umbrechen(Cp437::AusUtf8(f), spalten);
    if (int(text.size()) <= zeilen) break;
  }
  // Reached only in tiny windows: at 2x2 even "80x25" breaks into "80", "x2" and "5", and the last
  // line is cut.
  if (int(text.size()) > zeilen) text.resize(size_t(zeilen));
  // Die jetzige Größe, wenn Platz ist: dann sieht man beim Ziehen, wie weit es noch ist.
  std::string jetzt = "(jetzt " + Zahl(spalten) + "x" + Zahl(zeilen) + ")";
  // The 2 stands for a blank row and the text itself.
  if (int(text.size()) + 2 <= zeilen && int(jetzt.size()) <= spalten) {
    text.push_back("");
    text.push_back(jetzt);
  }
  const std::string leiste = "tmux: Statusleiste aus mit \"tmux set status off\"";
  if (tmux && int(text.size()) + 2 <= zeilen && int(leiste.size()) <= spalten) {
    text.push_back("");
    text.push_back(leiste);
  }
  // For 40x10 at the start, two lines of text, a blank and the size make four rows: oben is (10 -
  // 4) / 2 + 1 = 4, and the first line of 35 characters starts in column 3.
  const int oben = (zeilen - int(text.size())) / 2 + 1;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k].empty()) continue;
    aus.push_back({(spalten - int(text[k].size())) / 2 + 1, oben + int(k), text[k]});
  }
  return aus;
}

std::string Bild(int spalten, int zeilen, Zeichensatz::Art a, bool tmux, bool escBeendet) {
  // Attributes are reset before clearing, since a terminal may fill the erased screen with the
  // current background colour.
  std::string s = "\x1B[0m\x1B[H\x1B[2J";
  for (const Zeile& z : Hinweis(spalten, zeilen, tmux, escBeendet)) {
    s += "\x1B[" + Zahl(z.y) + ";" + Zahl(z.x) + "H";
    s += Zeichensatz::Text(a, z.text);
  }
  return s;
}

}  // namespace Mindestgroesse
