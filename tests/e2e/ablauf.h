// Abläufe am echten Programm im Pseudoterminal: ein frischer Ordner mit
// gegebenen Dateien, das Programm darin gestartet, Tasten beim Namen in der
// Form einer Terminalfamilie, Warten auf Text, Zellen und PC-Farben lesen,
// Dateien zurücklesen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/vt.h"

namespace Ablauf {

// UTF-8 nach Codepage 437 (Dateiinhalte werden so geschrieben).
std::string Cp(std::string_view utf8);
// Satzzeile aus Feldern, durch Tab getrennt (wie sie in der Datei steht).
std::string Zeile(const std::vector<std::string>& felder_utf8);
// Satzzeile, wie das Register sie schreibt: genau 18 Felder, 17 Tabs.
std::string Satz18(const std::vector<std::string>& felder_utf8);
// Heute, wie Drucke es zeigen: T.M.JJ.
std::string Heute();
// Die Schulbescheinigung von Jörg Müller (7c, geboren am 13.05.85) in
// Codepage 437, wie der Laserdrucker sie bekommt, mit Straße, Postleitzahl
// und Ort der Schule (UTF-8) im Briefkopf und dem Ort vor dem Datum.
std::string BescheinigungJoerg(std::string_view strasse, std::string_view plzOrt, std::string_view ort);

// Ein frischer Ordner unter /tmp mit Dateien (Name, Inhalt roh); wird am
// Ende gelöscht.
struct Ordner {
  explicit Ordner(const std::vector<std::pair<std::string, std::string>>& dateien = {});
  ~Ordner();
  Ordner(const Ordner&) = delete;
  Ordner& operator=(const Ordner&) = delete;

  void Schreiben(const std::string& name, const std::string& inhalt) const;
  std::string Lesen(const std::string& name) const;
  bool Da(const std::string& name) const;
  std::vector<std::string> Namen() const;  // sortiert
  std::string pfad;
};

// Terminalfamilien: was sie als TERM melden und wie ihre Tasten aussehen.
enum class Familie { Xterm, XtermMok, Vte, Linux, Tmux, Screen, Kitty };
const char* FamilienName(Familie f);

struct Programm {
  explicit Programm(const Ordner& o, Familie f = Familie::Xterm, int spalten = 80, int zeilen = 25);
  ~Programm();

  // Tasten beim Namen: "Enter", "Strg+Enter", "Esc", "Rueck", "Tab",
  // "F1".."F10", "Strg+F10", "Hoch", "Runter", "Links", "Rechts", "Pos1",
  // "Ende", "BildAuf", "BildAb", "Einfg", "Entf". Wartet danach, bis das
  // Programm in Ruhe ist (Vt::Sitzung::WarteAufRuhe), höchstens 3 s.
  void Taste(std::string_view name, int mal = 1);
  // Zeichen (UTF-8), in der Form der Familie.
  void Tippen(std::string_view utf8);
  // Einmal Alt: Akkord (ESC + Taste) oder Kitty drücken/loslassen.
  void Alt();
  // Menüpunkt über die Tastatur: Alt, nach links/rechts zum Menü, nach oben
  // bis Punkt 1, dann abwärts zum Punkt (Trennlinien übersprungen).
  void Menu(int menu, int punkt);

  // Maus (nicht auf der Linux-Konsole).
  void Klick(int x, int y);
  // Klick auf den ersten Buchstaben von text in Zeile y; false wenn nicht da.
  bool KlickText(int y, std::string_view utf8);

  bool Warte(std::string_view utf8, int ms = 3000);
  bool WarteZeile(int y, std::string_view utf8, int ms = 3000);
  bool WarteWeg(std::string_view utf8, int ms = 3000);
  // Vergehende Zeit als Eingabe (wie langsam eine Hand ist), kein Warten auf das Programm.
  void Ruhe(int ms = 150);
  // Bis die Datei im Ordner genau inhalt hat (Speichern zeigt nichts, das
  // lange genug stünde, um darauf zu warten).
  bool WarteDatei(const Ordner& o, const std::string& name, const std::string& inhalt, int ms = 3000);
  bool Zeigt(std::string_view utf8) const;
  std::string Zeile(int y) const { return s->Zeile(y); }
  std::string Bild() const;  // alle Zeilen, für Fehlermeldungen
  uint8_t Farbe(int x, int y) const { return s->PcAttribut(x, y); }
  int Ende(int ms = 3000) { return s->WarteAufEnde(ms); }

  std::unique_ptr<Vt::Sitzung> s;
  Familie familie;
  int aktMenu = 1;  // das Menü, das Alt öffnet (zuletzt gezeigtes)
};

}  // namespace Ablauf
