// PCL-Leser: Escape-Grammatik mit verketteten Parametern, Seitengeometrie
// eines Laserdruckers, Text Zelle für Zelle. Unbekanntes wird nach den Regeln
// der Grammatik übersprungen, auch mit seinen Datenbytes.
#include "pcl.h"

#include <algorithm>
#include <cmath>

namespace Pcl {

namespace {

constexpr uint8_t ESC = 0x1B;
constexpr double Zoll = 72.0;
constexpr double Eps = 1e-6;

// Die logische Seite beginnt 71 bzw. 75 Punkte (300 dpi) vom linken Papierrand.
struct Papier {
  double breite, hoehe, versatz;
};
constexpr Papier A4{A4Breite, A4Hoehe, 71.0 / 300.0 * Zoll};
constexpr Papier Letter{8.5 * Zoll, 11.0 * Zoll, 75.0 / 300.0 * Zoll};

struct Zustand {
  Papier papier = A4;
  double oben = 0;       // oberer Rand (Papierkante bis Textbereich)
  double textEnde = 0;   // unterste erlaubte Grundlinie
  double vmi = 0;        // Zeilenabstand
  double hmi = 0;        // Zeichenabstand
  double groesse = 0;    // gedruckte Schriftgröße
  bool fett = false;
  double links = 0;      // linker Rand, absolut
  double rechts = 0;     // rechter Rand, absolut
  double x = 0, y = 0;
  // Der Cursor steht noch, wo die erste Zeile beginnt: nichts gedruckt, nicht
  // bewegt (das Setzen des linken Randes zählt nicht). Ein neuer Zeilenabstand
  // verschiebt dann den Anfang mit.
  bool amAnfang = true;
  int zeilenEnde = 0;    // &k#G
  bool markiert = false;
  Seite seite;
  std::vector<Seite> fertig;
};

double LogischLinks(const Zustand& z) { return z.papier.versatz; }
double LogischRechts(const Zustand& z) { return z.papier.breite - z.papier.versatz; }

void ErsteZeile(Zustand& z) {
  z.y = z.oben + 0.75 * z.vmi;
  z.amAnfang = true;
}

void NeueSeite(Zustand& z) {
  z.seite = Seite{};
  z.seite.breite = z.papier.breite;
  z.seite.hoehe = z.papier.hoehe;
  z.markiert = false;
}

void Auswerfen(Zustand& z) {
  z.fertig.push_back(std::move(z.seite));
  NeueSeite(z);
  ErsteZeile(z);
}

// Ränder und Textlänge wie nach dem Einschalten, für das gewählte Papier.
void RaenderZurueck(Zustand& z) {
  z.oben = 0.5 * Zoll;
  z.textEnde = z.papier.hoehe - 0.5 * Zoll;
  z.links = LogischLinks(z);
  z.rechts = LogischRechts(z);
  z.x = z.links;
  ErsteZeile(z);
}

void Zuruecksetzen(Zustand& z) {
  if (z.markiert) Auswerfen(z);
  z.papier = A4;
  z.vmi = Zoll / 6;
  z.hmi = Zoll / 10;
  z.groesse = 12;
  z.fett = false;
  z.zeilenEnde = 0;
  NeueSeite(z);
  RaenderZurueck(z);
}

void Wagenruecklauf(Zustand& z) { z.x = z.links; }

void Zeilenvorschub(Zustand& z) {
  double neu = z.y + z.vmi;
  if (neu > z.textEnde + Eps) {
    Auswerfen(z);
    return;
  }
  z.y = neu;
  z.amAnfang = false;
}

void Setzen(Zustand& z, uint8_t b) {
  // Ohne Zeilenumbruch fällt weg, was über den rechten Rand reichte.
  if (z.x + z.hmi > z.rechts + Eps) return;
  if (b != ' ') {
    z.seite.zeichen.push_back(Zeichen{z.x, z.y, z.hmi, z.groesse, b, z.fett});
    z.markiert = true;
  }
  z.x += z.hmi;
  z.amAnfang = false;
}

void Steuerbyte(Zustand& z, uint8_t b) {
  switch (b) {
    case '\r':
      Wagenruecklauf(z);
      if (z.zeilenEnde == 1 || z.zeilenEnde == 3) Zeilenvorschub(z);
      break;
    case '\n':
      if (z.zeilenEnde >= 2) Wagenruecklauf(z);
      Zeilenvorschub(z);
      break;
    case '\f':
      if (z.zeilenEnde >= 2) Wagenruecklauf(z);
      Auswerfen(z);
      break;
    case '\b':
      z.x = std::max(z.links, z.x - z.hmi);
      break;
    case '\t': {
      double spalte = std::floor((z.x - z.links) / z.hmi + Eps);
      z.x = std::min(z.rechts, z.links + (std::floor(spalte / 8) + 1) * 8 * z.hmi);
      break;
    }
    default:
      break;  // übrige Steuerzeichen drucken nichts
  }
}

void Byte(Zustand& z, uint8_t b) {
  if (b < 0x20)
    Steuerbyte(z, b);
  else
    Setzen(z, b);
}

struct Wert {
  double zahl = 0;
  bool da = false;
  bool vorzeichen = false;  // + oder -: relativ
};

double Begrenzt(double v, double lo, double hi) { return std::min(hi, std::max(lo, v)); }

void Senkrecht(Zustand& z, const Wert& w, double einheit, double basis) {
  double ziel = w.vorzeichen ? z.y + w.zahl * einheit : z.oben + basis + w.zahl * einheit;
  z.y = Begrenzt(ziel, 0, z.papier.hoehe);
  z.amAnfang = false;
}

void Waagrecht(Zustand& z, const Wert& w, double einheit) {
  double ziel = w.vorzeichen ? z.x + w.zahl * einheit : LogischLinks(z) + w.zahl * einheit;
  z.x = Begrenzt(ziel, LogischLinks(z), LogischRechts(z));
  z.amAnfang = false;
}

// Ein Befehl der Form ESC c [gruppe] wert p.
void Befehl(Zustand& z, uint8_t c, uint8_t gruppe, uint8_t p, const Wert& w) {
  const double v = w.zahl;
  if ((c == '(' && gruppe == 's')) {
    switch (p) {
      case 'H':
        // Bei der Festbreitenschrift bestimmt die Teilung die Größe: 10 je Zoll = 12 Punkt.
        if (v > 0 && v <= 576) {
          z.hmi = Zoll / v;
          z.groesse = 120.0 / v;
        }
        break;
      case 'V':
        break;  // die Höhe: eine Festbreitenschrift folgt ihr nicht
      case 'B':
        if (v >= -7 && v <= 7) z.fett = v > 0;
        break;
      default:
        break;  // Schriftart, Stil, Qualität, Abstand: eine Schrift für alles
    }
    return;
  }
  if (c == '&' && gruppe == 'l') {
    switch (p) {
      case 'A':
        if (v == 26 || v == 2) {
          if (z.markiert) Auswerfen(z);
          z.papier = v == 26 ? A4 : Letter;
          NeueSeite(z);
          RaenderZurueck(z);
        }
        break;
      case 'D': {
        static constexpr int erlaubt[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 48};
        if (std::find(std::begin(erlaubt), std::end(erlaubt), int(v)) != std::end(erlaubt) &&
            v == std::floor(v)) {
          z.vmi = Zoll / v;
          if (z.amAnfang) ErsteZeile(z);
        }
        break;
      }
      case 'C':
        if (v > 0 && v <= 336) {
          z.vmi = v * Zoll / 48;
          if (z.amAnfang) ErsteZeile(z);
        }
        break;
      case 'E':
        if (v >= 0 && v * z.vmi < z.papier.hoehe) {
          z.oben = v * z.vmi;
          z.textEnde = z.papier.hoehe - 0.5 * Zoll;
          if (z.amAnfang) ErsteZeile(z);
        }
        break;
      case 'F':
        if (v > 0 && z.oben + v * z.vmi <= z.papier.hoehe + Eps) z.textEnde = z.oben + v * z.vmi;
        break;
      default:
        break;
    }
    return;
  }
  if (c == '&' && gruppe == 'a') {
    switch (p) {
      case 'L':
        // Spalten in der Teilung, die gerade gilt.
        if (v >= 0) {
          double neu = LogischLinks(z) + std::floor(v) * z.hmi;
          if (neu < z.rechts) {
            z.links = neu;
            if (z.x < z.links) z.x = z.links;
          }
        }
        break;
      case 'M':
        if (v >= 0) {
          double neu = std::min(LogischRechts(z), LogischLinks(z) + (std::floor(v) + 1) * z.hmi);
          if (neu > z.links) z.rechts = neu;
        }
        break;
      case 'C': Waagrecht(z, w, z.hmi); break;
      case 'H': Waagrecht(z, w, 0.1); break;
      case 'R': Senkrecht(z, w, z.vmi, 0.75 * z.vmi); break;
      case 'V': Senkrecht(z, w, 0.1, 0); break;
      default: break;
    }
    return;
  }
  if (c == '*' && gruppe == 'p') {
    if (p == 'X') Waagrecht(z, w, Zoll / 300);
    if (p == 'Y') Senkrecht(z, w, Zoll / 300, 0);
    return;
  }
  if (c == '&' && gruppe == 'k') {
    if (p == 'H' && v > 0) z.hmi = v * Zoll / 120;
    if (p == 'G' && v >= 0 && v <= 3) z.zeilenEnde = int(v);
    return;
  }
}

// Zweizeichenbefehle ESC x.
void Kurzbefehl(Zustand& z, uint8_t c) {
  switch (c) {
    case 'E': Zuruecksetzen(z); break;
    case '9':
      z.links = LogischLinks(z);
      z.rechts = LogischRechts(z);
      break;
    case '=': {
      double neu = z.y + z.vmi / 2;
      if (neu > z.textEnde + Eps) {
        Auswerfen(z);
      } else {
        z.y = neu;
        z.amAnfang = false;
      }
      break;
    }
    default: break;
  }
}

bool IstZiffer(uint8_t b) { return b >= '0' && b <= '9'; }

// Wertfeld: [+|-] Ziffern [. Ziffern]. Große Zahlen werden gekappt.
Wert WertLesen(std::string_view s, size_t& i) {
  Wert w;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    w.vorzeichen = true;
    ++i;
  }
  bool minus = w.vorzeichen && s[i - 1] == '-';
  double ganz = 0, bruch = 0, stelle = 0.1;
  while (i < s.size() && IstZiffer(uint8_t(s[i]))) {
    ganz = std::min(99999.0, ganz * 10 + (s[i] - '0'));
    w.da = true;
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IstZiffer(uint8_t(s[i]))) {
      if (stelle > 1e-5) bruch += (s[i] - '0') * stelle;
      stelle /= 10;
      w.da = true;
      ++i;
    }
  }
  w.zahl = (ganz + bruch) * (minus ? -1 : 1);
  return w;
}

// Parametrisierter Befehl ab dem Zeichen nach ESC c; gibt die Position danach.
size_t Parametrisiert(Zustand& z, std::string_view s, size_t i, uint8_t c) {
  uint8_t gruppe = 0;
  if (i < s.size() && uint8_t(s[i]) >= 0x60 && uint8_t(s[i]) <= 0x7E) gruppe = uint8_t(s[i++]);
  for (;;) {
    Wert w = WertLesen(s, i);
    if (i >= s.size()) return i;  // abgerissen am Ende
    uint8_t p = uint8_t(s[i]);
    bool weiter = p >= 0x60 && p <= 0x7E;
    bool ende = p >= 0x40 && p <= 0x5E;
    if (!weiter && !ende) return i;  // kaputte Folge: das Byte zählt wieder als Text
    ++i;
    uint8_t P = weiter ? uint8_t(p - 0x20) : p;
    if (P == 'W') {
      // Befehle mit Daten (Schriftkopf, Raster, Muster ...): die Daten überspringen.
      size_t n = w.zahl > 0 ? size_t(w.zahl) : 0;
      i += std::min(n, s.size() - i);
    } else if (c == '&' && gruppe == 'p' && P == 'X') {
      // Durchsichtiger Druck: die Bytes als Zeichen, auch Steuerbytes.
      size_t n = w.zahl > 0 ? std::min(size_t(w.zahl), s.size() - i) : 0;
      for (size_t k = 0; k < n; ++k) Setzen(z, uint8_t(s[i + k]));
      i += n;
    } else {
      Befehl(z, c, gruppe, P, w);
    }
    if (ende) return i;
  }
}

}  // namespace

std::vector<Seite> Seiten(std::string_view s) {
  Zustand z;
  Zuruecksetzen(z);
  size_t i = 0;
  while (i < s.size()) {
    uint8_t b = uint8_t(s[i++]);
    if (b != ESC) {
      Byte(z, b);
      continue;
    }
    if (i >= s.size()) break;
    uint8_t c = uint8_t(s[i]);
    if (c >= 0x21 && c <= 0x2F) {
      i = Parametrisiert(z, s, i + 1, c);
    } else if (c >= 0x30 && c <= 0x7E) {
      ++i;
      Kurzbefehl(z, c);
    }
    // sonst: ein ESC vor Steuer- oder hohem Byte wirkt nicht
  }
  if (z.markiert) z.fertig.push_back(std::move(z.seite));
  return std::move(z.fertig);
}

}  // namespace Pcl
