// Vergleichsschlüssel und Sortierordnung: Gruppe, gefalteter Nachname,
// Vorname wie gespeichert.
#include <cstring>

#include "bank.h"
#include "kopf.h"

namespace Bank {
namespace Intern {

namespace {
constexpr uint8_t Tab = 9;

// Cuts the field at pos down to max characters, but moves pos behind its tab, so the excess of a
// long field does not slip into the next one.
Stueck Nehmen(const uint8_t* z, int n, int& pos, int max) {
  int t = pos;
  while (t < n && z[t] != Tab) ++t;
  Stueck s{z + pos, (t < n ? t : n) - pos};
  if (s.n > max) s.n = max;
  if (t < n) pos = t + 1;  // ohne Tab bleibt der Rest stehen
  return s;
}
}  // namespace

// The pieces are views into z and are valid only as long as the line itself. Just one leading
// blank of the group is dropped.
void KopfTeile(const uint8_t* z, int n, Stueck& gruppe, Stueck& nachname, Stueck& vorname) {
  int pos = 0;
  gruppe = Nehmen(z, n, pos, 3);
  if (gruppe.n > 0 && gruppe.p[0] == ' ') {
    ++gruppe.p;
    --gruppe.n;
  }
  nachname = Nehmen(z, n, pos, 20);
  vorname = Nehmen(z, n, pos, 20);
}

// One character can become two, "Müller" turns into "MUELLER", so ziel needs room for twice the
// piece. The 40-byte buffers of the callers fit the 20 characters of a name.
int Falten(const Stueck& s, uint8_t* ziel, int laenge) {
  for (int i = 0; i < s.n; ++i) {
    uint8_t c = s.p[i];
    uint8_t zweites = 0;
    switch (c) {
      case 0x84: case 0x8E: c = 'A'; zweites = 'E'; break;  // ä Ä
      case 0x94: case 0x99: c = 'O'; zweites = 'E'; break;  // ö Ö
      case 0x81: case 0x9A: c = 'U'; zweites = 'E'; break;  // ü Ü
      case 0xE1: c = 'S'; zweites = 'S'; break;             // ß
      default:
        if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
    }
    ziel[laenge++] = c;
    if (zweites) ziel[laenge++] = zweites;
  }
  return laenge;
}

int SchluesselBilden(const uint8_t* z, int n, uint8_t (&ziel)[SchluesselMax]) {
  Stueck g, nn, vn;
  KopfTeile(z, n, g, nn, vn);
  // Höchstens 6 + 20 + 20 Zeichen: die Grenze von 60 wird nie erreicht.
  int l = 0;
  // Restores the blank KopfTeile removed, so that " 7C" sorts before "10A"; without it "7C" would
  // come after.
  if (g.n == 2) ziel[l++] = ' ';
  l = Falten(g, ziel, l);
  uint8_t name[40];
  int ln = Falten(nn, name, 0);
  // The surname always fills exactly 20 places, cut or padded, so first names are compared at the
  // same position. The blanks put "MEIER" before "MEIERHANS".
  if (ln > 20) ln = 20;
  std::memcpy(ziel + l, name, size_t(ln));
  std::memset(ziel + l + ln, ' ', size_t(20 - ln));
  l += 20;
  std::memcpy(ziel + l, vn.p, size_t(vn.n));
  return l + vn.n;
}

// Compares byte by byte; if one key is the beginning of the other, the shorter is smaller. Equal
// keys give false in both directions.
bool ZeileKleiner(const uint8_t* a, int na, const uint8_t* b, int nb) {
  uint8_t ka[SchluesselMax], kb[SchluesselMax];
  int la = SchluesselBilden(a, na, ka);
  int lb = SchluesselBilden(b, nb, kb);
  int m = la < lb ? la : lb;
  int d = std::memcmp(ka, kb, size_t(m));
  if (d != 0) return d < 0;
  return la < lb;
}

}  // namespace Intern

Text<40> VergleichsSchluessel(const FeldText& text) {
  uint8_t puffer[40];
  int l = Intern::Falten({text.z, text.n}, puffer, 0);
  Text<40> t;
  t.Setzen(puffer, size_t(l));
  return t;
}

bool SatzKleiner(const SatzZeile& a, const SatzZeile& b) {
  return Intern::ZeileKleiner(a.z, a.n, b.z, b.n);
}

// Byte 0 of a block holds the line's length, the text begins behind it.
bool BlockKleiner(const uint8_t* a, const uint8_t* b) {
  return Intern::ZeileKleiner(a + 1, a[0], b + 1, b[0]);
}

}  // namespace Bank
