// Was ein Terminal verträgt, entschieden aus seinem terminfo-Eintrag und aus
// TERM, COLORTERM, NO_COLOR, TMUX, STY und WT_SESSION. Die Linux-Konsole und Terminals wie
// vt100 oder dumb bekommen nur, was ihr Eintrag anbietet: keine privaten
// Folgen von xterm oder kitty, die sie falsch verstünden. Ein unbekanntes TERM
// bekommt einen sicheren kleinen Satz. Bestimmen() ist rein; Lesen() fragt
// die terminfo-Datenbank (libtinfo), AusUmgebung() die Umgebung.
#pragma once

#include <cstdint>
#include <string>

namespace Faehigkeiten {

// Die Einträge von terminfo, auf die es ankommt.
struct Terminfo {
  bool gefunden = false;  // TERM steht in der Datenbank
  bool cup = false;       // Cursor frei setzbar
  bool bce = false, ech = false, csr = false, civis = false;
  bool xt = false;        // versteht die OSC- und Modusfolgen von xterm
  bool ss = false;        // Cursorform (DECSCUSR)
  bool be = false;        // Bracketed Paste
  bool kmous = false;     // meldet die Maus
  int farben = -1;        // -1: keine Farben
  std::string smcup, rmcup;  // Zweitschirm, ohne Wartezeiten
  std::string se;            // Cursorform des Benutzers zurück
};

// Liest den Eintrag von term (TERMINFO und TERMINFO_DIRS gelten).
Terminfo Lesen(const std::string& term);

struct Umgebung {
  std::string term, colorterm, noColor;
  bool tmux = false;          // TMUX gesetzt
  bool screen = false;        // STY gesetzt (GNU screen)
  bool windowsTerminal = false;  // WT_SESSION gesetzt (Windows Terminal, auch über WSL oder SSH)
  bool linuxKonsole = false;  // die Konsole hat auf TIOCLINUX geantwortet
};
// Aus getenv; linuxKonsole setzt der Treiber.
Umgebung AusUmgebung();

enum class Cursor : uint8_t {
  Keiner,        // nichts senden
  Sichtbarkeit,  // nur zeigen und verbergen
  Decscusr,      // Form (Block, Unterstrich) und Sichtbarkeit
  Linux,         // eigene Cursorgrößen der Linux-Konsole
};

struct Terminal {
  bool vollbild = true;          // ein 80x25-Bild lässt sich darauf zeichnen
  std::string zweitschirmAn, zweitschirmAus;  // leer: kein Zweitschirm
  bool einfarbig = false;        // Attribute als invers/hell statt Farben
  bool farben16 = true;          // helle Vordergründe als 90-97 (sonst fett + 30-37)
  bool farbe24 = false;          // genaue VGA-Palette
  bool linux = false;            // Linux-Konsole
  bool tmux = false;             // in tmux (seine Statusleiste nimmt eine Zeile)
  bool maus = false;             // SGR-Mausmeldungen (1002, 1006)
  bool einfuegen = false;        // Bracketed Paste (2004)
  bool kittyAbfragen = false;    // Kitty-Tastaturprotokoll erfragen
  bool andereTasten = false;     // modifyOtherKeys Stufe 2 (CSI >4;2m)
  bool win32Eingabe = false;     // Windows Terminals genaue Tasten (CSI ?9001h)
  Cursor cursor = Cursor::Keiner;
  std::string cursorZurueck;     // setzt die Cursorform beim Ende zurück (bei Decscusr)
  bool ech = false;              // Zeichen löschen (CSI n X)
  bool bce = false;              // Löschen färbt mit der Hintergrundfarbe
  bool rollen = false;           // Rollbereich (CSI r) für Zeilenblöcke
  bool fensterAnfrage = false;   // Fenstergröße erbitten (CSI 8;z;s t)
};

Terminal Bestimmen(const Terminfo& ti, const Umgebung& u);

}  // namespace Faehigkeiten
