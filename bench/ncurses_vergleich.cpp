// Vergleichsprogramm der Messungen: dieselben Bilder wie das Register, mit
// ncurses gezeichnet. Menüleiste, 23 Listenzeilen aus GROSS.TVO mit Balken,
// Knopfleiste; Pfeil ab/auf bewegt den Balken (am Rand rollt die Liste),
// Bild ab blättert, F1 öffnet ein Meldungsfenster mit Eingabefeld, Buchstaben
// gehen ins Feld, Enter und Esc schließen es, F10 beendet.
#include <curses.h>
#include <locale.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Farbpaare wie die PC-Attribute des Registers: 0x70, 0x30, 0x5E, 0x08-Schatten.
enum Paar { Liste = 1, Leiste, Balken, Schatten };

std::vector<std::string> zeilen;
int anfang = 0, balken = 0;  // erste Listenzeile, Balken relativ dazu (0..22)
constexpr int Zeilen = 23, Breite = 79;
constexpr int Spalten[7] = {0, 0, 5, 27, 49, 52, 69};

std::string Listenzeile(int n) {
  std::string z(Breite, ' ');
  if (n >= int(zeilen.size())) return z;
  const std::string& q = zeilen[size_t(n)];
  size_t von = 0;
  for (int k = 1; k <= 6; ++k) {
    size_t tab = q.find('\t', von);
    if (tab == std::string::npos) break;
    int ziel = Spalten[k] + 1;
    for (size_t i = von; i < tab && ziel < Breite; ++i, ++ziel) z[size_t(ziel)] = q[i];
    von = tab + 1;
  }
  return z;
}

void Zeile(int i) {
  attrset(COLOR_PAIR(i == balken ? Balken : Liste));
  mvaddnstr(i + 1, 0, Listenzeile(anfang + i).c_str(), Breite);
}

void Status() {
  attrset(COLOR_PAIR(Leiste));
  mvprintw(0, 34, "Jahr: GROSS   %d(%d)      ", anfang + balken + 1, int(zeilen.size()));
}

void Alles() {
  attrset(COLOR_PAIR(Leiste));
  mvaddstr(0, 0, "  Datei   Schüler   Drucken                                        Tavo 0.8 -kw-  ");
  Status();
  for (int i = 0; i < Zeilen; ++i) Zeile(i);
  attrset(COLOR_PAIR(Liste));
  for (int y = 1; y <= Zeilen; ++y) mvaddch(y, Breite, ' ');
  attrset(COLOR_PAIR(Leiste));
  mvaddstr(24, 0, "     ▲        ▼      Bild ▲    Bild ▼    Suchen F1    Besch. F5    Infos <─┘    ");
  attrset(COLOR_PAIR(Balken));
  const int knopf[][2] = {{2, 7}, {11, 7}, {20, 8}, {30, 8}, {40, 11}, {53, 11}, {66, 11}};
  for (auto& k : knopf) mvchgat(24, k[0], k[1], A_NORMAL, Balken, nullptr);
}

void Ab() {
  if (anfang + balken + 1 >= int(zeilen.size())) return;
  if (balken < Zeilen - 1) {
    ++balken;
    Zeile(balken - 1);
    Zeile(balken);
  } else {
    ++anfang;
    for (int i = 0; i < Zeilen; ++i) Zeile(i);
  }
  Status();
}

void Auf() {
  if (anfang + balken == 0) return;
  if (balken > 0) {
    --balken;
    Zeile(balken + 1);
    Zeile(balken);
  } else {
    --anfang;
    for (int i = 0; i < Zeilen; ++i) Zeile(i);
  }
  Status();
}

void SeiteAb() {
  anfang += Zeilen;
  if (anfang + Zeilen > int(zeilen.size())) anfang = int(zeilen.size()) - Zeilen;
  if (anfang < 0) anfang = 0;
  for (int i = 0; i < Zeilen; ++i) Zeile(i);
  Status();
}

// Meldungsfenster mit Schatten und Eingabefeld über der Liste, bis Enter oder Esc.
void Meldung() {
  WINDOW* schatten = newwin(7, 50, 10, 17);
  WINDOW* w = newwin(7, 50, 9, 15);
  wbkgd(schatten, COLOR_PAIR(Schatten));
  wbkgd(w, COLOR_PAIR(Leiste));
  box(w, 0, 0);
  mvwaddstr(w, 2, 3, "Nachname:");
  mvwaddstr(w, 4, 36, " Weiter ");
  mvwchgat(w, 4, 36, 8, A_NORMAL, Balken, nullptr);
  wnoutrefresh(stdscr);
  wnoutrefresh(schatten);
  wnoutrefresh(w);
  doupdate();
  std::string feld;
  keypad(w, TRUE);
  for (;;) {
    int t = wgetch(w);
    if (t == 27 || t == '\n' || t == '\r' || t == KEY_ENTER) break;
    if (t >= 32 && t < 256 && feld.size() < 20) {
      feld += char(t);
      wattrset(w, COLOR_PAIR(Balken));
      mvwaddstr(w, 2, 13, feld.c_str());
      wrefresh(w);
    }
  }
  delwin(w);
  delwin(schatten);
  touchwin(stdscr);
  wnoutrefresh(stdscr);
  doupdate();
}

}  // namespace

int main() {
  setlocale(LC_ALL, "");
  std::ifstream f("GROSS.TVO", std::ios::binary);
  for (std::string z; std::getline(f, z);) {
    if (!z.empty() && z.back() == '\r') z.pop_back();
    zeilen.push_back(z);
  }
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  start_color();
  if (COLORS > 256) {
    // Direkte Farben (xterm-direct): die RGB-Werte der VGA-Palette.
    init_extended_pair(Liste, 0x000000, 0xAAAAAA);
    init_extended_pair(Leiste, 0x000000, 0x00AAAA);
    init_extended_pair(Balken, 0xFFFF55, 0xAA00AA);
    init_extended_pair(Schatten, 0x555555, 0x000000);
  } else {
    // 16 Farben: helles Gelb und Dunkelgrau als eigene Farben (8 und mehr).
    const short hellgelb = COLORS >= 16 ? 11 : COLOR_YELLOW;
    init_pair(Liste, COLOR_BLACK, COLOR_WHITE);
    init_pair(Leiste, COLOR_BLACK, COLOR_CYAN);
    init_pair(Balken, hellgelb, COLOR_MAGENTA);
    init_pair(Schatten, COLORS >= 16 ? 8 : COLOR_BLACK, COLOR_BLACK);
  }
  Alles();
  refresh();
  for (;;) {
    int t = getch();
    switch (t) {
      case KEY_DOWN: Ab(); break;
      case KEY_UP: Auf(); break;
      case KEY_NPAGE: SeiteAb(); break;
      case KEY_F(1): Meldung(); break;
      case KEY_F(10):
        endwin();
        return 0;
      default: break;
    }
    refresh();
  }
}
