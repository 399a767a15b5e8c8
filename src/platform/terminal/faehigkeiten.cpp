// Entscheidung, was ein Terminal bekommt.
#include "faehigkeiten.h"

#include <cstdlib>

namespace Faehigkeiten {
namespace {

bool Beginnt(const std::string& s, const char* vorn) { return s.rfind(vorn, 0) == 0; }

// Wie xterm-256color: für TERM-Namen der xterm-Familie, deren Eintrag hier
// fehlt (xterm-kitty, xterm-ghostty ohne ncurses-term).
Terminfo XtermArtig() {
  Terminfo t;
  t.gefunden = t.cup = t.bce = t.ech = t.csr = t.civis = t.xt = t.ss = t.be = t.kmous = true;
  t.farben = 256;
  t.smcup = "\x1B[?1049h";
  t.rmcup = "\x1B[?1049l";
  t.se = "\x1B[2 q";
  return t;
}

// Unbekannt: Cursorwege, Löschen und SGR nach ECMA-48 mit acht Farben.
Terminfo Klein() {
  Terminfo t;
  t.gefunden = true;
  t.cup = true;
  t.farben = 8;
  return t;
}

}  // namespace

Umgebung AusUmgebung() {
  auto wert = [](const char* n) {
    const char* v = std::getenv(n);
    return std::string(v ? v : "");
  };
  Umgebung u;
  u.term = wert("TERM");
  u.colorterm = wert("COLORTERM");
  u.noColor = wert("NO_COLOR");
  u.tmux = std::getenv("TMUX") != nullptr;
  u.screen = std::getenv("STY") != nullptr;
  u.windowsTerminal = !wert("WT_SESSION").empty();
  return u;
}

Terminal Bestimmen(const Terminfo& gelesen, const Umgebung& u) {
  Terminfo ti = gelesen;
  if (!ti.gefunden) ti = Beginnt(u.term, "xterm") ? XtermArtig() : Klein();
  const bool linux = u.linuxKonsole || u.term == "linux" || Beginnt(u.term, "linux-");
  const bool tmux = u.tmux || Beginnt(u.term, "tmux");
  const bool gnuScreen = !tmux && (u.screen || Beginnt(u.term, "screen"));
  // Moderne Terminals zeigen sich an Maus, Cursorform, Einfügen oder xterm-Folgen.
  const bool xtermArtig = !linux && (ti.xt || ti.kmous || ti.ss || ti.be);

  Terminal t;
  t.vollbild = ti.cup;
  t.linux = linux;
  t.tmux = tmux;
  t.zweitschirmAn = ti.smcup;
  t.zweitschirmAus = ti.rmcup;
  if (t.zweitschirmAn.empty() || t.zweitschirmAus.empty()) {  // nur beide oder keiner
    t.zweitschirmAn.clear();
    t.zweitschirmAus.clear();
  }
  t.einfarbig = !u.noColor.empty() || ti.farben < 8;
  t.farben16 = ti.farben >= 16 || xtermArtig || linux;
  t.farbe24 = !t.einfarbig && (u.colorterm == "truecolor" || u.colorterm == "24bit");
  t.maus = ti.kmous && !linux && ti.cup;
  t.einfuegen = !linux && (ti.be || xtermArtig);
  t.kittyAbfragen = xtermArtig && !gnuScreen;
  t.andereTasten = xtermArtig && !gnuScreen;
  if (linux) t.cursor = Cursor::Linux;
  else if (ti.ss || (xtermArtig && !gnuScreen)) t.cursor = Cursor::Decscusr;
  else if (ti.civis) t.cursor = Cursor::Sichtbarkeit;
  // Die Form des Benutzers nennt der Eintrag (xterm: CSI 2 SP q); CSI 0 SP q
  // hieße in xterm "blinkender Block" und bleibt nur, wo der Eintrag schweigt.
  if (t.cursor == Cursor::Decscusr) t.cursorZurueck = ti.se.empty() ? "\x1B[0 q" : ti.se;
  // Windows Terminal schickt dann jede Taste mit Drücken und Loslassen;
  // ein Multiplexer dazwischen reichte das nicht durch.
  t.win32Eingabe = u.windowsTerminal && xtermArtig && !tmux && !gnuScreen;
  t.ech = ti.ech || tmux;
  t.bce = ti.bce || tmux;
  t.rollen = ti.csr && (t.bce || t.einfarbig);  // einfarbig ist eine neue Zeile ohnehin gewöhnlich
  t.fensterAnfrage = xtermArtig && !tmux && !gnuScreen;
  return t;
}

}  // namespace Faehigkeiten
