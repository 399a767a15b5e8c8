// Differenzausgabe des Bildspeichers als Terminalfolgen.
#include "bildausgabe.h"

#include <cstring>

#include "../cp437.h"
#include "einfarbig.h"

namespace Bildausgabe {
namespace {

constexpr uint32_t Vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// PC-Farben zählen Blau als Bit 0, ANSI Rot: Bits 0 und 2 tauschen.
int Ansi(int c) { return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2); }

uint8_t Normiert(uint8_t c) { return (c == 0x00 || c == 0xFF) ? uint8_t(' ') : c; }

void Zahl(std::string& s, int n) {
  char puf[12];
  int i = 0;
  do {
    puf[i++] = char('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (i > 0) s += puf[--i];
}

int Stellen(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

void Rgb(std::string& s, bool vorn, int c) {
  s += vorn ? "38;2;" : "48;2;";
  Zahl(s, int(Vga[c] >> 16));
  s += ';';
  Zahl(s, int((Vga[c] >> 8) & 0xFF));
  s += ';';
  Zahl(s, int(Vga[c] & 0xFF));
}

int GlyphenBytes(const Zustand& z, uint8_t c) { return Zeichensatz::Laenge(z.zeichensatz, Normiert(c)); }

// Einfarbig: die Merkmale von nach, von Grund auf gesetzt.
void EinfarbigeFarbe(int von, int nach, std::string& s) {
  const Einfarbig::Merkmale n = Einfarbig::Abbilden(uint8_t(nach));
  if (von >= 0 && Einfarbig::Abbilden(uint8_t(von)) == n) return;
  s += "\x1B[0";
  if (n.hell) s += ";1";
  if (n.unterstrichen) s += ";4";
  if (n.blinkt) s += ";5";
  if (n.invers) s += ";7";
  s += 'm';
}

// Acht Farben: Helligkeit als Fettschrift, jedes Mal von Grund auf.
void AchtFarben(int nach, std::string& s) {
  s += "\x1B[0";
  if (nach & 8) s += ";1";
  if (nach & 0x80) s += ";5";
  s += ";3";
  s += char('0' + Ansi(nach & 7));
  s += ";4";
  s += char('0' + Ansi((nach >> 4) & 7));
  s += 'm';
}

// Löschen und Rollen färben leere Zellen richtig: farbig nur mit bce.
// Einfarbig sind gelöschte Zellen gewöhnlich, mit bce oder ohne (sie tragen
// nur die Hintergrundfarbe): richtig, wo weder Inversion noch Unterstrich gilt.
bool LoeschenFaerbt(const Zustand& z, int attr) {
  if (!z.einfarbig) return z.bce;
  const Einfarbig::Merkmale m = Einfarbig::Abbilden(uint8_t(attr));
  return !m.invers && !m.unterstrichen;
}

struct Weg {
  int kosten;
  int art;  // 0 absolut, 1 vor, 2 Glyphen wiederholen, 3 CR LF (+vor), 4 CR (+vor), 5 zurück
};

void Absolut(std::string& s, int x, int y) {
  s += "\x1B[";
  if (y != 1 || x != 1) Zahl(s, y);
  if (x != 1) {
    s += ';';
    Zahl(s, x);
  }
  s += 'H';
}

void Vor(std::string& s, int n) {
  if (n <= 0) return;
  s += "\x1B[";
  if (n > 1) Zahl(s, n);
  s += 'C';
}

int VorKosten(int n) { return n <= 0 ? 0 : n == 1 ? 3 : 3 + Stellen(n); }

}  // namespace

void Zuruecksetzen(Zustand& z, int spalten, int zeilen) {
  std::memset(z.gezeigt, 0, sizeof z.gezeigt);
  std::memset(z.bekannt, 0, sizeof z.bekannt);
  z.spalten = spalten;
  z.zeilen = zeilen;
  z.cx = z.cy = 0;
  z.umbruch = false;
  z.attr = -1;
  z.form = -1;
}

void Farbe(const Zustand& z, int von, int nach, std::string& s) {
  if (von == nach) return;
  if (z.einfarbig) return EinfarbigeFarbe(von, nach, s);
  if (!z.farben16 && !z.farbe24 && !z.linux) return AchtFarben(nach, s);
  int vf = von & 15, vh = (von >> 4) & 7;
  int nf = nach & 15, nh = (nach >> 4) & 7;
  bool vb = von >= 0 && (von & 0x80), nb = nach & 0x80;
  s += "\x1B[";
  bool erstes = true;
  auto teil = [&]() {
    if (!erstes) s += ';';
    erstes = false;
  };
  if (von < 0) {
    s += '0';
    erstes = false;
  }
  if (von < 0 || vf != nf) {
    // Die Linux-Konsole macht 90-97 fett und 30-37 nimmt das nicht zurück.
    if (z.linux && !z.farbe24 && von >= 0 && vf >= 8 && nf < 8) {
      teil();
      s += "22";
    }
    teil();
    if (z.farbe24) Rgb(s, true, nf);
    else Zahl(s, nf < 8 ? 30 + Ansi(nf) : 90 + Ansi(nf - 8));
  }
  if (von < 0 || vh != nh) {
    teil();
    if (z.farbe24) Rgb(s, false, nh);
    else Zahl(s, 40 + Ansi(nh));
  }
  if (nb && !vb) {
    teil();
    s += '5';
  } else if (!nb && vb) {
    teil();
    s += "25";
  }
  s += 'm';
}

namespace {

bool Gleich(const Zustand& z, const uint8_t* bild, int x, int y) {
  int i = (y - 1) * 80 + (x - 1);
  return z.bekannt[i] && z.gezeigt[2 * i] == Normiert(bild[2 * i]) && z.gezeigt[2 * i + 1] == bild[2 * i + 1];
}

bool ZeileGleich(const Zustand& z, const uint8_t* bild, int neu, int alt) {
  for (int x = 1; x <= 80; ++x) {
    int a = (alt - 1) * 80 + (x - 1), n = (neu - 1) * 80 + (x - 1);
    if (!z.bekannt[a] || z.gezeigt[2 * a] != Normiert(bild[2 * n]) || z.gezeigt[2 * a + 1] != bild[2 * n + 1])
      return false;
  }
  return true;
}

// Kürzester Weg des Cursors nach x, y; Kosten 0, wenn er schon dort steht.
Weg Planen(const Zustand& z, int x, int y) {
  if (!z.umbruch && z.cx == x && z.cy == y) return {0, -1};
  Weg best{x == 1 && y == 1 ? 3 : 3 + Stellen(y) + (x != 1 ? 1 + Stellen(x) : 0), 0};
  bool bekannt = z.cx > 0 && z.cy > 0;
  if (bekannt && !z.umbruch && z.cy == y && x > z.cx) {
    int k = VorKosten(x - z.cx);
    if (k < best.kosten) best = {k, 1};
    if (x - z.cx <= 6) {
      int g = 0;
      bool geht = true;
      for (int i = z.cx; i < x && geht; ++i) {
        int j = (y - 1) * 80 + (i - 1);
        geht = z.bekannt[j] && z.gezeigt[2 * j + 1] == z.attr;
        if (geht) g += GlyphenBytes(z, z.gezeigt[2 * j]);
      }
      if (geht && g < best.kosten) best = {g, 2};
    }
  }
  if (bekannt && y == z.cy + 1 && 2 + VorKosten(x - 1) < best.kosten) best = {2 + VorKosten(x - 1), 3};
  if (bekannt && y == z.cy && 1 + VorKosten(x - 1) < best.kosten) best = {1 + VorKosten(x - 1), 4};
  if (bekannt && !z.umbruch && y == z.cy && x < z.cx) {
    int n = z.cx - x, k = n == 1 ? 3 : 3 + Stellen(n);
    if (k < best.kosten) best = {k, 5};
  }
  return best;
}

void Gehe(Zustand& z, const uint8_t* bild, int x, int y, std::string& s) {
  const Weg best = Planen(z, x, y);
  if (best.art < 0) return;
  switch (best.art) {
    case 0: Absolut(s, x, y); break;
    case 1: Vor(s, x - z.cx); break;
    case 2:
      for (int i = z.cx; i < x; ++i) Zeichensatz::Anhaengen(z.zeichensatz, s, z.gezeigt[2 * ((y - 1) * 80 + (i - 1))]);
      break;
    case 3:
      s += "\r\n";
      Vor(s, x - 1);
      break;
    case 4:
      s += '\r';
      Vor(s, x - 1);
      break;
    case 5: {
      int n = z.cx - x;
      s += "\x1B[";
      if (n > 1) Zahl(s, n);
      s += 'D';
      break;
    }
  }
  (void)bild;
  z.cx = x;
  z.cy = y;
  z.umbruch = false;
}

void SetzeFarbe(Zustand& z, int attr, std::string& s) {
  Farbe(z, z.attr, attr, s);
  z.attr = attr;
}

// Löscht ab x n Zellen mit der Farbe a: bis zum Zeilenende mit EL, sonst ECH.
// EL nur, wenn rechts davon bis zum Rand des Terminals alles schon so steht.
void Loeschen(Zustand& z, const uint8_t* bild, int x, int y, int n, uint8_t a, std::string& s) {
  bool bisRand = z.spalten == 80;
  for (int k = x + n; k <= 80 && bisRand; ++k) {
    int j = (y - 1) * 80 + (k - 1);
    bisRand = Normiert(bild[2 * j]) == ' ' && bild[2 * j + 1] == a && Gleich(z, bild, k, y);
  }
  Gehe(z, bild, x, y, s);
  SetzeFarbe(z, a, s);
  if (bisRand) {
    s += "\x1B[K";
  } else {
    s += "\x1B[";
    Zahl(s, n);
    s += 'X';
  }
  for (int k = 0; k < n; ++k) {
    int j = (y - 1) * 80 + (x - 1) + k;
    z.gezeigt[2 * j] = ' ';
    z.gezeigt[2 * j + 1] = a;
    z.bekannt[j] = true;
  }
}

bool Loeschbar(const Zustand& z, uint8_t a) { return !(a & 0x80) && z.ech && LoeschenFaerbt(z, a); }

// Zeichnet die geänderten Zellen einer Zeile. vorLoeschen: jeden Lauf gleicher
// Farbe mit Änderungen erst löschen und dann nur die Zeichen darauf schreiben
// (billig, wenn eine Zeile nur die Farbe wechselt); sonst nur lange
// Blankläufe löschen.
void ZeileZeichnen(Zustand& z, const uint8_t* bild, int y, int breite, bool vorLoeschen, std::string& s) {
  int geloeschtBis = 0;  // Zellen bis hier sind in diesem Gang schon gelöscht
  for (int x = 1; x <= breite; ++x) {
    if (Gleich(z, bild, x, y)) continue;
    int i = (y - 1) * 80 + (x - 1);
    uint8_t c = Normiert(bild[2 * i]), a = bild[2 * i + 1];
    if (x > geloeschtBis && Loeschbar(z, a)) {
      // Lauf ab x: gleiche Farbe (vorLoeschen) bzw. Blanks gleicher Farbe.
      int n = 0, letzte = 0, blanks = 0;
      for (int k = x; k <= breite; ++k) {
        int j = (y - 1) * 80 + (k - 1);
        bool blank = Normiert(bild[2 * j]) == ' ';
        if (bild[2 * j + 1] != a || (!vorLoeschen && !blank)) break;
        ++n;
        if (!Gleich(z, bild, k, y)) letzte = n;
        if (blank) ++blanks;
      }
      if (vorLoeschen ? (letzte >= 4 && blanks >= 4) : letzte >= 12) {
        Loeschen(z, bild, x, y, letzte, a, s);
        geloeschtBis = x + letzte - 1;
        if (!vorLoeschen) {
          x += letzte - 1;
          continue;
        }
        if (Gleich(z, bild, x, y)) continue;
      }
    }
    Gehe(z, bild, x, y, s);
    SetzeFarbe(z, a, s);
    Zeichensatz::Anhaengen(z.zeichensatz, s, c);
    z.gezeigt[2 * i] = c;
    z.gezeigt[2 * i + 1] = a;
    z.bekannt[i] = true;
    if (x == z.spalten) {
      z.umbruch = true;
      z.cx = x;
    } else {
      z.cx = x + 1;
    }
  }
}

// Was ein Gang über eine Zeile am Zustand ändert, zum Zurücknehmen.
struct Zeilenstand {
  uint8_t gezeigt[160];
  bool bekannt[80];
  int cx, cy, attr;
  bool umbruch;
};

void Merken(const Zustand& z, int y, Zeilenstand& m) {
  std::memcpy(m.gezeigt, &z.gezeigt[(y - 1) * 160], 160);
  std::memcpy(m.bekannt, &z.bekannt[(y - 1) * 80], 80);
  m.cx = z.cx;
  m.cy = z.cy;
  m.attr = z.attr;
  m.umbruch = z.umbruch;
}

void Herstellen(Zustand& z, int y, const Zeilenstand& m) {
  std::memcpy(&z.gezeigt[(y - 1) * 160], m.gezeigt, 160);
  std::memcpy(&z.bekannt[(y - 1) * 80], m.bekannt, 80);
  z.cx = m.cx;
  z.cy = m.cy;
  z.attr = m.attr;
  z.umbruch = m.umbruch;
}

bool ZeileGeaendert(const Zustand& z, const uint8_t* bild, int y, int breite) {
  for (int x = 1; x <= breite; ++x)
    if (!Gleich(z, bild, x, y)) return true;
  return false;
}

// Beide Gänge zur Probe, der kürzere gilt.
void Zeile(Zustand& z, const uint8_t* bild, int y, int breite, std::string& s) {
  if (!ZeileGeaendert(z, bild, y, breite)) return;
  if (!z.ech) return ZeileZeichnen(z, bild, y, breite, false, s);
  Zeilenstand vorher, schlicht;
  Merken(z, y, vorher);
  std::string a, b;
  ZeileZeichnen(z, bild, y, breite, false, a);
  Merken(z, y, schlicht);
  Herstellen(z, y, vorher);
  ZeileZeichnen(z, bild, y, breite, true, b);
  if (a.size() <= b.size()) {
    Herstellen(z, y, schlicht);
    s += a;
  } else {
    s += b;
  }
}

// Rollt einen Block von Zeilen um eine Zeile, wenn das viel Schreiben spart.
void Rollen(Zustand& z, const uint8_t* bild, std::string& s) {
  if (z.spalten < 80 || z.zeilen < 25 || !z.rollen) return;
  for (int richtung = 1; richtung >= -1; richtung -= 2) {
    // Längster Lauf von Zeilen y mit neu[y] == alt[y + richtung].
    int bestA = 0, bestB = -1, a = 0, gewinn = 0, bestGewinn = 0;
    for (int y = 1; y <= 25; ++y) {
      int alt = y + richtung;
      bool passt = alt >= 1 && alt <= 25 && ZeileGleich(z, bild, y, alt);
      if (passt) {
        if (a == 0) { a = y; gewinn = 0; }
        if (!ZeileGleich(z, bild, y, y)) ++gewinn;
        if (gewinn > bestGewinn) { bestGewinn = gewinn; bestA = a; bestB = y; }
      } else {
        a = 0;
      }
    }
    if (bestGewinn < 3) continue;
    // Rollbereich: die passenden Zeilen und die frei werdende daneben.
    int oben = richtung > 0 ? bestA : bestA - 1;
    int unten = richtung > 0 ? bestB + 1 : bestB;
    int frei = richtung > 0 ? unten : oben;
    int attr = bild[2 * ((frei - 1) * 80)+ 1] & 0x7F;
    if (!LoeschenFaerbt(z, attr)) continue;
    SetzeFarbe(z, attr, s);
    s += "\x1B[";
    Zahl(s, oben);
    s += ';';
    Zahl(s, unten);
    s += 'r';
    if (richtung > 0) {
      Absolut(s, 1, unten);
      s += '\n';
      std::memmove(&z.gezeigt[(oben - 1) * 160], &z.gezeigt[oben * 160], size_t(unten - oben) * 160);
      std::memmove(&z.bekannt[(oben - 1) * 80], &z.bekannt[oben * 80], size_t(unten - oben) * 80);
    } else {
      Absolut(s, 1, oben);
      s += "\x1BM";
      std::memmove(&z.gezeigt[oben * 160], &z.gezeigt[(oben - 1) * 160], size_t(unten - oben) * 160);
      std::memmove(&z.bekannt[oben * 80], &z.bekannt[(oben - 1) * 80], size_t(unten - oben) * 80);
    }
    for (int x = 0; x < 80; ++x) {
      int i = (frei - 1) * 80 + x;
      z.gezeigt[2 * i] = ' ';
      z.gezeigt[2 * i + 1] = uint8_t(attr);
      z.bekannt[i] = true;
    }
    // Die frei gewordene Zeile gleich hier füllen: der Cursor steht schon
    // darauf. Nur Wege in der Zeile, kein LF, solange der Rollbereich gilt.
    z.cx = 1;
    z.cy = frei;
    z.umbruch = false;
    Zeile(z, bild, frei, 80, s);
    s += "\x1B[r";
    z.cx = z.cy = 1;
    z.umbruch = false;
    return;
  }
}

// Zeichnet alle geänderten Zeilen, von oben nach unten oder (guenstig) in der
// Folge, die am wenigsten Weg und Farbwechsel kostet: als nächste die, deren
// erste Änderung am billigsten zu erreichen ist.
// Ergibt, ob die Folge von oben nach unten ging.
bool Zeilen(Zustand& z, const uint8_t* bild, int breite, int hoehe, bool guenstig, std::string& s) {
  if (!guenstig) {
    for (int y = 1; y <= hoehe; ++y) Zeile(z, bild, y, breite, s);
    return true;
  }
  bool vonOben = true;
  int vorige = 0;
  // Eine Zeile zu zeichnen ändert nur sie selbst: die erste Änderung jeder
  // anderen bleibt, wo sie war.
  int erste[25];  // 0: nichts zu tun
  int uebrig = 0;
  for (int y = 1; y <= hoehe; ++y) {
    int x = 1;
    while (x <= breite && Gleich(z, bild, x, y)) ++x;
    erste[y - 1] = x <= breite ? x : 0;
    uebrig += x <= breite;
  }
  std::string farbe;
  for (; uebrig > 0; --uebrig) {
    int beste = 0, besteKosten = 1 << 30;
    for (int y = 1; y <= hoehe; ++y) {
      const int x = erste[y - 1];
      if (x == 0) continue;
      farbe.clear();
      Farbe(z, z.attr, bild[2 * ((y - 1) * 80 + (x - 1)) + 1], farbe);
      const int kosten = Planen(z, x, y).kosten + int(farbe.size());
      if (kosten < besteKosten) {
        beste = y;
        besteKosten = kosten;
      }
    }
    erste[beste - 1] = 0;
    vonOben = vonOben && beste > vorige;
    vorige = beste;
    Zeile(z, bild, beste, breite, s);
  }
  return vonOben;
}

}  // namespace

void Zeichnen(Zustand& z, const uint8_t* bild, int cursorX, int cursorY, uint8_t start, uint8_t ende,
              std::string& s) {
  (void)ende;
  Rollen(z, bild, s);
  int breite = z.spalten < 80 ? z.spalten : 80;
  int hoehe = z.zeilen < 25 ? z.zeilen : 25;
  // Die gierige Folge sieht nur einen Schritt voraus: beide Folgen zur
  // Probe, die kürzere gilt (ging die gierige schon von oben, ist sie beides).
  Zustand vorher = z;
  std::string guenstig;
  if (Zeilen(z, bild, breite, hoehe, true, guenstig)) {
    s += guenstig;
  } else {
    std::string oben;
    Zeilen(vorher, bild, breite, hoehe, false, oben);
    if (oben.size() < guenstig.size()) {
      z = vorher;
      s += oben;
    } else {
      s += guenstig;
    }
  }
  // Cursor: Form, Sichtbarkeit, Stelle.
  int form = start >= 0x10 ? 0 : start >= 5 ? 2 : 1;
  if (cursorX < 1 || cursorX > breite || cursorY < 1 || cursorY > hoehe) form = 0;
  const auto art = z.linux ? Faehigkeiten::Cursor::Linux : z.cursor;
  if (form != z.form && art != Faehigkeiten::Cursor::Keiner) {
    if (form == 0) {
      s += "\x1B[?25l";
    } else {
      // Die Linux-Konsole kennt DECSCUSR nicht, aber ihre eigene Cursorgröße.
      if (art == Faehigkeiten::Cursor::Linux) s += form == 1 ? "\x1B[?6c" : "\x1B[?2c";
      else if (art == Faehigkeiten::Cursor::Decscusr) s += form == 1 ? "\x1B[2 q" : "\x1B[4 q";
      if (z.form <= 0) s += "\x1B[?25h";
    }
  }
  z.form = form;
  if (form != 0) Gehe(z, bild, cursorX, cursorY, s);
}

}  // namespace Bildausgabe
