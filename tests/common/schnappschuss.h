// Bild eines Dialogs, der noch wartet: f läuft in einem Kindprozess, bis das
// Skript verbraucht ist; das Kind schickt den Bildspeicher und endet ohne
// Aufräumen. So bleibt kein offenes Fenster im Testprozess zurück. Im
// Testprozess bleibt das Skript unverbraucht: weitere Schritte hängen sich an.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/pc.h"
#include "platform/script/skript.h"

struct Bild {
  std::vector<uint8_t> zellen;     // wie PC::Bildspeicher
  uint8_t cursorStart = 0, cursorEnde = 0;
  int cursorX = 0, cursorY = 0;

  bool Gueltig() const { return zellen.size() == sizeof PC::Bildspeicher; }
  uint8_t Zeichen(int x, int y) const { return Gueltig() ? zellen[size_t((y - 1) * 160 + (x - 1) * 2)] : 0; }
  uint8_t Attribut(int x, int y) const { return Gueltig() ? zellen[size_t((y - 1) * 160 + (x - 1) * 2 + 1)] : 0; }
  std::string Text(int x, int y, int breite) const {
    std::string s;
    for (int i = 0; i < breite; ++i) {
      uint8_t c = Zeichen(x + i, y);
      Cp437::GlypheAnhaengen(s, c == 0 ? uint8_t(' ') : c);
    }
    return s;
  }
  std::string Zeile(int y) const { return Text(1, y, 80); }
  bool Farbe(int x, int y, int breite, uint8_t farbe) const {
    for (int i = 0; i < breite; ++i)
      if (Attribut(x + i, y) != farbe) return false;
    return true;
  }
};

template <class F>
Bild BeiStopp(F&& f) {
  constexpr size_t Groesse = sizeof PC::Bildspeicher;
  int rohr[2];
  Bild b;
  if (pipe(rohr) != 0) return b;
  pid_t kind = fork();
  if (kind == 0) {
    close(rohr[0]);
    Skript::Lauf(f);
    uint8_t kopf[6] = {PC::CursorStart(), PC::CursorEnde(), uint8_t(PC::CursorX()), uint8_t(PC::CursorY()), 0, 0};
    if (write(rohr[1], kopf, sizeof kopf) < 0 || write(rohr[1], PC::Bildspeicher, Groesse) < 0) _exit(1);
    _exit(0);
  }
  close(rohr[1]);
  std::vector<uint8_t> alles;
  uint8_t puffer[4096];
  ssize_t n;
  while ((n = read(rohr[0], puffer, sizeof puffer)) > 0) alles.insert(alles.end(), puffer, puffer + n);
  close(rohr[0]);
  int status = 0;
  waitpid(kind, &status, 0);
  if (alles.size() == Groesse + 6) {
    b.cursorStart = alles[0];
    b.cursorEnde = alles[1];
    b.cursorX = alles[2];
    b.cursorY = alles[3];
    b.zellen.assign(alles.begin() + 6, alles.end());
  }
  return b;
}
