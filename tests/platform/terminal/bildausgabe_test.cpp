// Farb- und Cursorfolgen für die Linux-Konsole, gegen ein Modell davon, wie
// ihr Kern SGR auswertet (libvterm verhält sich dort anders).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/terminal/bildausgabe.h"

namespace {

// Zustand der Konsole: Farbe 0-15 vorn (Helligkeit = Fettschrift), 0-7 hinten, Blinken.
struct Konsole {
  int vorn = 7, hinten = 0;
  bool fett = false, blinkt = false;
  int Attribut() const { return (vorn | (fett ? 8 : 0)) | (hinten << 4) | (blinkt ? 0x80 : 0); }
};

// Wie der Kern: 90-97 setzen Fettschrift und wirken dann wie 30-37.
void Anwenden(Konsole& k, const std::string& folgen) {
  static const int ansiNachPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  size_t i = 0;
  while ((i = folgen.find("\x1B[", i)) != std::string::npos) {
    size_t e = folgen.find('m', i);
    if (e == std::string::npos) break;
    std::string p = folgen.substr(i + 2, e - i - 2);
    i = e;
    if (p.find_first_not_of("0123456789;") != std::string::npos) continue;
    size_t a = 0;
    for (;;) {
      size_t b = p.find(';', a);
      int n = std::atoi(p.substr(a, b - a).c_str());
      if (n == 0) k = Konsole();
      else if (n == 1) k.fett = true;
      else if (n == 22) k.fett = false;
      else if (n == 5) k.blinkt = true;
      else if (n == 25) k.blinkt = false;
      if (n >= 90 && n <= 97) {
        k.fett = true;
        n -= 60;
      }
      if (n >= 30 && n <= 37) k.vorn = ansiNachPc[n - 30];
      if (n >= 40 && n <= 47) k.hinten = ansiNachPc[n - 40];
      if (b == std::string::npos) break;
      a = b + 1;
    }
  }
}

TEST(Bildausgabe, LinuxKonsoleTrifftJedeFarbeAusJederVorigen) {
  Bildausgabe::Zustand z;
  Bildausgabe::Zuruecksetzen(z, 80, 25);
  z.linux = true;
  const int farben[] = {0x07, 0x08, 0x0E, 0x1F, 0x30, 0x5E, 0x70, 0x8F, 0x01, 0xF4, 0x0F, 0x00};
  for (int von : farben)
    for (int nach : farben) {
      Konsole k;
      std::string s;
      Bildausgabe::Farbe(z, -1, von, s);
      Bildausgabe::Farbe(z, von, nach, s);
      Anwenden(k, s);
      EXPECT_EQ(k.Attribut(), nach) << std::hex << von << " -> " << nach;
    }
}

TEST(Bildausgabe, CursorformenDerLinuxKonsole) {
  struct Fall {
    uint8_t start, ende;
    const char* folge;
  };
  for (const Fall& f : {Fall{0, 7, "\x1B[?6c"}, Fall{3, 7, "\x1B[?6c"}, Fall{6, 7, "\x1B[?2c"}}) {
    Bildausgabe::Zustand z;
    Bildausgabe::Zuruecksetzen(z, 80, 25);
    z.linux = true;
    uint8_t bild[4000] = {};
    std::string s;
    Bildausgabe::Zeichnen(z, bild, 5, 5, f.start, f.ende, s);
    EXPECT_NE(s.find(f.folge), std::string::npos) << int(f.start);
    EXPECT_EQ(s.find(" q"), std::string::npos);  // kein DECSCUSR
  }
}

}  // namespace

namespace {

// Finalbytes aller CSI-Folgen in s, dazu 'M' für ESC M.
std::string Finalbytes(const std::string& s) {
  std::string f;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != '\x1B') continue;
    if (s[i + 1] == 'M') f += 'M';
    if (s[i + 1] != '[') continue;
    size_t k = i + 2;
    while (k < s.size() && (s[k] < 0x40 || s[k] > 0x7E)) ++k;
    if (k < s.size()) f += s[k];
  }
  return f;
}

// Ohne Hintergrundfarbe beim Löschen (GNU screen) wird weder gelöscht noch
// gerollt: blaue Blanks kämen dort schwarz an.
TEST(Bildausgabe, OhneBceWederLoeschenNochRollen) {
  for (bool bce : {true, false}) {
    Bildausgabe::Zustand z;
    Bildausgabe::Zuruecksetzen(z, 80, 25);
    z.bce = bce;
    uint8_t bild[4000];
    for (int i = 0; i < 2000; ++i) {
      bild[2 * i] = uint8_t(i % 20 == 0 ? 'a' + (i / 80) % 26 : ' ');
      bild[2 * i + 1] = 0x1F;
    }
    std::string s;
    Bildausgabe::Zeichnen(z, bild, 1, 1, 6, 7, s);
    std::memmove(bild + 160, bild + 320, 22 * 160);
    Bildausgabe::Zeichnen(z, bild, 1, 1, 6, 7, s);
    std::string f = Finalbytes(s);
    bool geloescht = f.find_first_of("XK") != std::string::npos, gerollt = f.find('r') != std::string::npos;
    EXPECT_EQ(geloescht, bce) << f;
    EXPECT_EQ(gerollt, bce) << f;
  }
}

}  // namespace

namespace {

// Bis zum Zeilenende löscht EL nur, wo das Terminal genau 80 Spalten hat:
// breiter, und es färbte die Spalten rechts vom Bild mit.
TEST(Bildausgabe, ZeilenendeLoeschenNurBeiAchtzigSpalten) {
  for (int spalten : {80, 100}) {
    Bildausgabe::Zustand z;
    Bildausgabe::Zuruecksetzen(z, spalten, 25);
    uint8_t bild[4000];
    for (int i = 0; i < 2000; ++i) bild[2 * i] = ' ', bild[2 * i + 1] = 0x70;
    std::string s;
    Bildausgabe::Zeichnen(z, bild, 1, 1, 0x20, 7, s);
    for (int x = 0; x < 80; ++x) bild[2 * (5 * 80 + x) + 1] = 0x1F;  // Zeile 6 umfärben
    s.clear();
    Bildausgabe::Zeichnen(z, bild, 1, 1, 0x20, 7, s);
    EXPECT_EQ(Finalbytes(s).find('K') != std::string::npos, spalten == 80) << spalten << ": " << Finalbytes(s);
  }
}

}  // namespace
