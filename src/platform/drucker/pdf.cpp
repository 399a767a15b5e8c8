// PDF aus gesetzten Zellen: Text in Läufen gleicher Schrift, Rahmen- und
// Blockzeichen als Linien und Flächen, damit sie wie beim Drucker aneinanderstoßen.
// Was auf allen Seiten gleich steht, steht nur einmal in der Datei.
#include "pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <tuple>

#include "../cp437.h"

namespace Pdf {

namespace {

// --- Rahmenzeichen -------------------------------------------------------------
// Je Richtung (links, rechts, oben, unten): 0 keine, 1 einfache, 2 doppelte Linie.
struct Rahmen {
  uint8_t l, r, o, u;
};
constexpr Rahmen RahmenTafel[0xDA - 0xB3 + 1] = {
    {0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}, {1, 0, 2, 2}, {1, 0, 0, 2}, {2, 0, 0, 1},  // B3-B8
    {2, 0, 2, 2}, {0, 0, 2, 2}, {2, 0, 0, 2}, {2, 0, 2, 0}, {1, 0, 2, 0}, {2, 0, 1, 0},  // B9-BE
    {1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 0},  // BF-C4
    {1, 1, 1, 1}, {0, 2, 1, 1}, {0, 1, 2, 2}, {0, 2, 2, 0}, {0, 2, 0, 2}, {2, 2, 2, 0},  // C5-CA
    {2, 2, 0, 2}, {0, 2, 2, 2}, {2, 2, 0, 0}, {2, 2, 2, 2}, {2, 2, 1, 0}, {1, 1, 2, 0},  // CB-D0
    {2, 2, 0, 1}, {1, 1, 0, 2}, {0, 1, 2, 0}, {0, 2, 1, 0}, {0, 2, 0, 1}, {0, 1, 0, 2},  // D1-D6
    {1, 1, 2, 2}, {2, 2, 1, 1}, {1, 0, 1, 0}, {0, 1, 0, 1},                              // D7-DA
};

struct Rechteck {
  double x, y, b, h;
};

// Grundlinie bei drei Vierteln der Zelle, wie bei den Schriften des Druckers;
// so stoßen senkrechte Linien bei 6 Zeilen je Zoll und 12 Punkt aneinander.
void RahmenZeichnen(const Pcl::Zeichen& z, std::vector<Rechteck>& waag,
                    std::vector<Rechteck>& senk) {
  const Rahmen& r = RahmenTafel[z.code - 0xB3];
  const double g = z.groesse;
  const double w = 0.06 * g;   // Strichstärke
  const double d = 0.09 * g;   // Abstand der Doppellinie von der Mitte
  const double oben = z.y - 0.75 * g, unten = z.y + 0.25 * g;
  const double mx = z.x + z.breite / 2, my = z.y - 0.25 * g;
  // Bis über die Mitte hinaus, damit Ecken und Kreuzungen geschlossen sind.
  const double ueberH = (std::max(r.o, r.u) == 2 ? d : 0) + w / 2;
  const double ueberV = (std::max(r.l, r.r) == 2 ? d : 0) + w / 2;
  auto waagrecht = [&](uint8_t art, double x0, double x1) {
    if (art == 1) waag.push_back({x0, my - w / 2, x1 - x0, w});
    if (art == 2) {
      waag.push_back({x0, my - d - w / 2, x1 - x0, w});
      waag.push_back({x0, my + d - w / 2, x1 - x0, w});
    }
  };
  auto senkrecht = [&](uint8_t art, double y0, double y1) {
    if (art == 1) senk.push_back({mx - w / 2, y0, w, y1 - y0});
    if (art == 2) {
      senk.push_back({mx - d - w / 2, y0, w, y1 - y0});
      senk.push_back({mx + d - w / 2, y0, w, y1 - y0});
    }
  };
  waagrecht(r.l, z.x, mx + ueberH);
  waagrecht(r.r, mx - ueberH, z.x + z.breite);
  senkrecht(r.o, oben, my + ueberV);
  senkrecht(r.u, my - ueberV, unten);
}

// Blöcke 0xDB-0xDF und Schattierungen 0xB0-0xB2; false für andere Zeichen.
bool BlockZeichnen(const Pcl::Zeichen& z, std::vector<Rechteck>& flaechen,
                   std::vector<std::pair<double, Rechteck>>& grau) {
  const double g = z.groesse;
  const double oben = z.y - 0.75 * g, b = z.breite;
  switch (z.code) {
    case 0xB0: grau.push_back({0.25, {z.x, oben, b, g}}); return true;
    case 0xB1: grau.push_back({0.5, {z.x, oben, b, g}}); return true;
    case 0xB2: grau.push_back({0.75, {z.x, oben, b, g}}); return true;
    case 0xDB: flaechen.push_back({z.x, oben, b, g}); return true;
    case 0xDC: flaechen.push_back({z.x, oben + g / 2, b, g / 2}); return true;
    case 0xDD: flaechen.push_back({z.x, oben, b / 2, g}); return true;
    case 0xDE: flaechen.push_back({z.x + b / 2, oben, b / 2, g}); return true;
    case 0xDF: flaechen.push_back({z.x, oben, b, g / 2}); return true;
    default: return false;
  }
}

// Aneinanderstoßende Stücke einer Linie werden ein Rechteck (eine Strichzeile
// aus 69 Zeichen ist ein Rechteck, nicht 69).
std::vector<Rechteck> Verschmelzen(std::vector<Rechteck> v, bool waagrecht) {
  auto schluessel = [waagrecht](const Rechteck& r) {
    return waagrecht ? std::make_tuple(r.y, r.h, r.x) : std::make_tuple(r.x, r.b, r.y);
  };
  std::sort(v.begin(), v.end(),
            [&](const Rechteck& a, const Rechteck& b) { return schluessel(a) < schluessel(b); });
  std::vector<Rechteck> aus;
  for (const Rechteck& r : v) {
    if (!aus.empty()) {
      Rechteck& l = aus.back();
      if (waagrecht && l.y == r.y && l.h == r.h && r.x <= l.x + l.b + 1e-6) {
        l.b = std::max(l.b, r.x + r.b - l.x);
        continue;
      }
      if (!waagrecht && l.x == r.x && l.b == r.b && r.y <= l.y + l.h + 1e-6) {
        l.h = std::max(l.h, r.y + r.h - l.y);
        continue;
      }
    }
    aus.push_back(r);
  }
  return aus;
}

// --- Schrift -------------------------------------------------------------------
struct Schrift {
  cairo_font_face_t* face = nullptr;
  unsigned long glyphe[256] = {};
  double vorschub = 0.6;  // Vorschub je Punkt Schriftgröße
};

void SchriftLaden(Schrift& s, bool fett) {
  s.face = cairo_toy_font_face_create("DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                                      fett ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  // Gemessen in großer Größe und ohne Rundung der Maße auf ganze Punkte.
  cairo_matrix_t m, ident;
  cairo_matrix_init_scale(&m, 1000, 1000);
  cairo_matrix_init_identity(&ident);
  cairo_font_options_t* opt = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* sf = cairo_scaled_font_create(s.face, &m, &ident, opt);
  for (int b = 1; b < 256; ++b) {
    std::string utf8;
    Cp437::Utf8Anhaengen(utf8, Cp437::Glyphe[b]);  // ohne die Texthelfer des Programms
    cairo_glyph_t* gl = nullptr;
    int n = 0;
    if (cairo_scaled_font_text_to_glyphs(sf, 0, 0, utf8.data(), int(utf8.size()), &gl, &n,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        n >= 1)
      s.glyphe[b] = gl[0].index;
    cairo_glyph_free(gl);
  }
  cairo_text_extents_t ext;
  cairo_glyph_t m0{s.glyphe[uint8_t('M')], 0, 0};
  cairo_scaled_font_glyph_extents(sf, &m0, 1, &ext);
  if (ext.x_advance > 100) s.vorschub = ext.x_advance / 1000;
  cairo_scaled_font_destroy(sf);
  cairo_font_options_destroy(opt);
}

cairo_status_t Sammeln(void* closure, const unsigned char* daten, unsigned int n) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(daten), n);
  return CAIRO_STATUS_SUCCESS;
}

bool FdSchreiben(int fd, const std::string& s) {
  const char* daten = s.data();
  size_t n = s.size();
  while (n > 0) {
    ssize_t w = write(fd, daten, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    daten += w;
    n -= size_t(w);
  }
  return true;
}

// Jedes Rechteck für sich: cairo schreibt es dann als kurzes "re" statt als
// Pfad aus vier Punkten.
void Fuellen(cairo_t* cr, const std::vector<Rechteck>& v) {
  for (const Rechteck& r : v) {
    cairo_rectangle(cr, r.x, r.y, r.b, r.h);
    cairo_fill(cr);
  }
}

// Eine Textzeile eines Laufs: Glyphen auf einer Grundlinie, von links nach rechts.
struct Zeile {
  double y;
  std::vector<cairo_glyph_t> glyphen;
};

// Belegte Zellen einer Seite, gegen die Füllblanks geprüft werden; nach der
// Oberkante geordnet, höchstens hoch hoch.
struct Zelle {
  double oben, unten, x0, x1;
};
struct Belegt {
  std::vector<Zelle> zellen;
  double hoch = 0;
  bool alles = false;  // nichts füllen
};

bool Frei(const Belegt& b, double x0, double x1, double oben, double unten) {
  if (b.alles) return false;
  constexpr double eps = 1e-6;
  auto it = std::lower_bound(b.zellen.begin(), b.zellen.end(), oben - b.hoch - eps,
                             [](const Zelle& c, double o) { return c.oben < o; });
  for (; it != b.zellen.end() && it->oben < unten - eps; ++it)
    if (x0 < it->x1 - eps && it->x0 < x1 - eps && oben < it->unten - eps) return false;
  return true;
}

// Zahl ganzer Zellen von a bis b, sonst -1.
long Zellen(double a, double b, double breite) {
  double n = (b - a) / breite;
  long k = std::lround(n);
  return k >= 0 && std::fabs(n - double(k)) < 1e-6 ? k : -1;
}

// Lücken und Einzüge einer Zeile, in denen sonst nichts steht, als Blanks: so
// beginnt jede Zeile eines Laufs am selben linken Rand und ist ein Stück, cairo
// schreibt kaum Sprünge, und ein Leser findet die Wortabstände.
std::vector<cairo_glyph_t> Auffuellen(const std::vector<Zeile>& zeilen, const Belegt& belegt,
                                      double breite, double groesse, unsigned long blank) {
  double rand = zeilen[0].glyphen[0].x;
  for (const Zeile& z : zeilen) rand = std::min(rand, z.glyphen[0].x);
  const double ueber = 0.75 * groesse, unter = 0.25 * groesse;
  std::vector<cairo_glyph_t> aus;
  for (const Zeile& z : zeilen) {
    double x = z.glyphen[0].x;
    long n = Zellen(rand, x, breite);
    if (n < 1 || !Frei(belegt, rand, x, z.y - ueber, z.y + unter)) n = 0;
    for (long k = n; k >= 1; --k) aus.push_back(cairo_glyph_t{blank, x - double(k) * breite, z.y});
    for (size_t i = 0; i < z.glyphen.size(); ++i) {
      if (i > 0) {
        double von = z.glyphen[i - 1].x + breite, bis = z.glyphen[i].x;
        long m = Zellen(von, bis, breite);
        if (m >= 1 && Frei(belegt, von, bis, z.y - ueber, z.y + unter))
          for (long k = m; k >= 1; --k) aus.push_back(cairo_glyph_t{blank, bis - double(k) * breite, z.y});
      }
      aus.push_back(z.glyphen[i]);
    }
  }
  return aus;
}

// Zeichnet die Zellen; gefüllt wird nur, wo unter allen Zellen der Seite
// nichts steht (belegtVon null: gar nicht).
void SeiteZeichnen(cairo_t* cr, const std::vector<Pcl::Zeichen>& zeichen,
                   const std::vector<Pcl::Zeichen>* belegtVon, Schrift schrift[2]) {
  std::vector<Rechteck> waag, senk, flaechen;
  std::vector<std::pair<double, Rechteck>> grau;
  Belegt belegt;
  // Läufe gleicher Schrift (fett, Größe, Zellenbreite) als je ein Glyphenaufruf,
  // Zeile für Zeile in der Folge, in der sie beginnen.
  std::map<std::tuple<bool, double, double>, std::vector<Zeile>> laeufe;
  belegt.alles = belegtVon == nullptr;
  if (belegtVon)
    for (const Pcl::Zeichen& z : *belegtVon)
      if (z.code != ' ' && z.code != 0 && z.code != 0xFF)
        belegt.zellen.push_back(
            {z.y - 0.75 * z.groesse, z.y + 0.25 * z.groesse, z.x, z.x + z.breite});
  for (const Pcl::Zeichen& z : zeichen) {
    if (z.code >= 0xB3 && z.code <= 0xDA) {
      RahmenZeichnen(z, waag, senk);
      continue;
    }
    if (BlockZeichnen(z, flaechen, grau)) continue;
    if (z.code == 0 || z.code == 0xFF) continue;
    std::vector<Zeile>& zeilen = laeufe[{z.fett, z.groesse, z.breite}];
    Zeile* zeile = nullptr;
    for (auto it = zeilen.rbegin(); it != zeilen.rend() && !zeile; ++it)
      if (it->y == z.y) zeile = &*it;
    // Nur nach rechts fortlaufend; was zurückspringt, beginnt eine neue Zeile.
    if (!zeile || zeile->glyphen.back().x >= z.x) {
      zeilen.push_back({z.y, {}});
      zeile = &zeilen.back();
    }
    zeile->glyphen.push_back(cairo_glyph_t{schrift[z.fett].glyphe[z.code], z.x, z.y});
  }
  std::sort(belegt.zellen.begin(), belegt.zellen.end(),
            [](const Zelle& a, const Zelle& b) { return a.oben < b.oben; });
  for (const Zelle& c : belegt.zellen) belegt.hoch = std::max(belegt.hoch, c.unten - c.oben);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (auto& [art, zeilen] : laeufe) {
    const Schrift& s = schrift[std::get<0>(art)];
    std::vector<cairo_glyph_t> glyphen =
        Auffuellen(zeilen, belegt, std::get<2>(art), std::get<1>(art), s.glyphe[uint8_t(' ')]);
    cairo_set_font_face(cr, s.face);
    // Breite so, dass der Vorschub genau eine Zelle ist; Höhe wie verlangt.
    cairo_matrix_t m;
    cairo_matrix_init(&m, std::get<2>(art) / s.vorschub, 0, 0, std::get<1>(art), 0, 0);
    cairo_set_font_matrix(cr, &m);
    cairo_show_glyphs(cr, glyphen.data(), int(glyphen.size()));
  }
  Fuellen(cr, Verschmelzen(std::move(waag), true));
  Fuellen(cr, Verschmelzen(std::move(senk), false));
  Fuellen(cr, flaechen);
  for (const auto& [ton, r] : grau) {
    cairo_set_source_rgb(cr, 1 - ton, 1 - ton, 1 - ton);
    cairo_rectangle(cr, r.x, r.y, r.b, r.h);
    cairo_fill(cr);
  }
}

// --- Was auf jeder Seite gleich steht --------------------------------------------
using Schluessel = std::tuple<double, double, double, uint8_t, bool>;

// Die Zeilen einer Seite (alle Zellen einer Grundlinie), je nach x geordnet.
std::map<double, std::vector<Schluessel>> Zeilen(const Pcl::Seite& s) {
  std::map<double, std::vector<Schluessel>> z;
  for (const Pcl::Zeichen& c : s.zeichen) z[c.y].push_back({c.x, c.breite, c.groesse, c.code, c.fett});
  for (auto& [y, k] : z) std::sort(k.begin(), k.end());
  return z;
}

// Senkrechte Rahmenteile stoßen an die Nachbarzeilen: solche Zeilen bleiben
// auf der Seite, damit ihre Linien in einem Stück gezeichnet werden.
bool Teilbar(const std::vector<Schluessel>& zeile) {
  for (const Schluessel& k : zeile) {
    uint8_t c = std::get<3>(k);
    if (c >= 0xB0 && c <= 0xDF && !(c == 0xC4 || c == 0xCD)) return false;
  }
  return true;
}

// Grundlinien der Zeilen, die auf allen Seiten (gleich groß, mindestens zwei)
// ganz genau so stehen: Kopf und Trennlinien. Sie kommen einmal in die Datei
// und jede Seite zeigt sie.
std::vector<double> Gemeinsam(const std::vector<Pcl::Seite>& seiten) {
  if (seiten.size() < 2) return {};
  std::map<double, std::vector<Schluessel>> gleich = Zeilen(seiten[0]);
  for (auto it = gleich.begin(); it != gleich.end();)
    it = Teilbar(it->second) ? std::next(it) : gleich.erase(it);
  for (size_t i = 1; i < seiten.size() && !gleich.empty(); ++i) {
    if (seiten[i].breite != seiten[0].breite || seiten[i].hoehe != seiten[0].hoehe) return {};
    std::map<double, std::vector<Schluessel>> z = Zeilen(seiten[i]);
    for (auto it = gleich.begin(); it != gleich.end();) {
      auto da = z.find(it->first);
      it = da != z.end() && da->second == it->second ? std::next(it) : gleich.erase(it);
    }
  }
  std::vector<double> aus;
  for (const auto& [y, k] : gleich) aus.push_back(y);
  return aus;
}

// Die Zellen einer Seite auf den gemeinsamen Zeilen (drin) oder ohne sie.
std::vector<Pcl::Zeichen> Auswahl(const Pcl::Seite& s, const std::vector<double>& zeilen,
                                  bool drin) {
  std::vector<Pcl::Zeichen> aus;
  for (const Pcl::Zeichen& z : s.zeichen)
    if (std::binary_search(zeilen.begin(), zeilen.end(), z.y) == drin) aus.push_back(z);
  return aus;
}

}  // namespace

std::vector<uint8_t> FehlendeGlyphen() {
  std::vector<uint8_t> fehlt;
  for (bool fett : {false, true}) {
    Schrift s;
    SchriftLaden(s, fett);
    for (int b = 1; b < 0xFF; ++b)
      if (b != ' ' && s.glyphe[b] == 0 && !(b >= 0xB0 && b <= 0xDF) &&
          std::find(fehlt.begin(), fehlt.end(), uint8_t(b)) == fehlt.end())
        fehlt.push_back(uint8_t(b));
    cairo_font_face_destroy(s.face);
  }
  return fehlt;
}

bool Schreiben(const std::vector<Pcl::Seite>& seiten, int fd) {
  if (seiten.empty()) return true;
  std::string roh;
  cairo_surface_t* fl = cairo_pdf_surface_create_for_stream(Sammeln, &roh, seiten[0].breite,
                                                            seiten[0].hoehe);
  cairo_pdf_surface_set_metadata(fl, CAIRO_PDF_METADATA_TITLE, "Druckauftrag");
  cairo_pdf_surface_set_metadata(fl, CAIRO_PDF_METADATA_CREATOR, "Tavo");
  cairo_t* cr = cairo_create(fl);
  Schrift schrift[2];
  SchriftLaden(schrift[0], false);
  SchriftLaden(schrift[1], true);
  std::vector<double> gemeinsam = Gemeinsam(seiten);
  cairo_surface_t* kopf = nullptr;
  if (!gemeinsam.empty()) {
    cairo_rectangle_t flaeche{0, 0, seiten[0].breite, seiten[0].hoehe};
    kopf = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &flaeche);
    cairo_t* k = cairo_create(kopf);
    SeiteZeichnen(k, Auswahl(seiten[0], gemeinsam, true), nullptr, schrift);
    cairo_destroy(k);
  }
  for (const Pcl::Seite& s : seiten) {
    cairo_pdf_surface_set_size(fl, s.breite, s.hoehe);
    if (kopf) {
      cairo_set_source_surface(cr, kopf, 0, 0);
      cairo_paint(cr);
    }
    SeiteZeichnen(cr, Auswahl(s, gemeinsam, false), &s.zeichen, schrift);
    cairo_show_page(cr);
  }
  if (kopf) cairo_surface_destroy(kopf);
  bool gut = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_finish(fl);
  gut = gut && cairo_surface_status(fl) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(fl);
  cairo_font_face_destroy(schrift[0].face);
  cairo_font_face_destroy(schrift[1].face);
  if (!gut) return false;
  std::string klein = Verdichten(roh);
  return FdSchreiben(fd, klein.empty() ? roh : klein);
}

}  // namespace Pdf
