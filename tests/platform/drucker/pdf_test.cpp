// Die PDF-Dateien des PDF-Druckers, von echten Lesern geprüft: qpdf --check,
// Seitenzahl und Wortlage aus pdftotext -bbox. Dazu das Ablegen unter neuem Namen.
#include "platform/drucker/pdf.h"
#include "platform/drucker/ablage.h"

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "hilfe.h"
#include "platform/drucker/cups.h"
#include "stroeme.h"

using namespace Hilfe;

namespace {

constexpr double mm = 72.0 / 25.4;
constexpr double Links = 71.0 / 300.0 * 72.0;

// Die Seiten als Datei im Ordner, so abgelegt wie beim PDF-Drucker.
std::string Ablegen(const std::string& ordner, const std::vector<Pcl::Seite>& seiten) {
  return Ablage::Ablegen(ordner, [&](int fd) {
           return Pdf::Schreiben(seiten, fd) ? Ablage::Inhalt::Fertig : Ablage::Inhalt::Fehlgeschlagen;
         }).pfad;
}

struct Wort {
  double x0, y0, x1, y1;
  int seite;
  std::string text;
};

class PdfDatei : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    char vorlage[] = "/tmp/tavo-pdf-XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    ordner = vorlage;
  }
  void TearDown() override {
    std::filesystem::remove_all(ordner);
    DruckTest::TearDown();
  }
  std::vector<std::string> Dateien() {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(ordner))
      v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
  static std::string Lesen(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  // Wörter mit Lage (Punkt, von oben) aus pdftotext -bbox.
  std::vector<Wort> Woerter(const std::string& pdf) {
    std::string html = ordner + "/text.html", aus;
    EXPECT_EQ(Cups::Ausfuehren({"pdftotext", "-bbox", pdf, html}, aus, 30000), 0) << aus;
    std::string t = Lesen(html);
    std::filesystem::remove(html);
    std::vector<Wort> w;
    std::regex muster(
        R"x(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)x");
    int seite = 0;
    for (auto it = std::sregex_iterator(t.begin(), t.end(), muster); it != std::sregex_iterator();
         ++it) {
      const std::smatch& m = *it;
      if (m.str(0) == "<page ") {
        ++seite;
        continue;
      }
      w.push_back({std::stod(m.str(1)), std::stod(m.str(2)), std::stod(m.str(3)),
                   std::stod(m.str(4)), seite, m.str(5)});
    }
    return w;
  }
  std::string ordner;
};

TEST_F(PdfDatei, BescheinigungLiestSichWieGedruckt) {
  std::string pfad = Ablegen(ordner, Pcl::Seiten(Stroeme::Bescheinigung()));
  ASSERT_FALSE(pfad.empty());
  // Name aus Datum, Uhrzeit und Nummer; kein Hilfsname bleibt liegen.
  std::vector<std::string> d = Dateien();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(std::regex_match(d[0], std::regex(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_1\.pdf)")))
      << d[0];
  EXPECT_EQ(pfad, ordner + "/" + d[0]);
  std::string aus;
  EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--check", pfad}, aus, 30000), 0) << aus;
  EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--show-npages", pfad}, aus, 30000), 0);
  EXPECT_EQ(aus, "1\n");

  // A4 hochkant; DejaVu Sans Mono, fett für den Namen.
  EXPECT_EQ(Cups::Ausfuehren({"pdfinfo", pfad}, aus, 30000), 0);
  EXPECT_NE(aus.find("595.276 x 841.89 pts (A4)"), std::string::npos) << aus;
  EXPECT_EQ(Cups::Ausfuehren({"pdffonts", pfad}, aus, 30000), 0);
  EXPECT_NE(aus.find("DejaVuSansMono "), std::string::npos) << aus;
  EXPECT_NE(aus.find("DejaVuSansMono-Bold "), std::string::npos) << aus;

  std::vector<Wort> w = Woerter(pfad);
  auto finde = [&](const std::string& t) -> const Wort* {
    for (const Wort& x : w)
      if (x.text == t) return &x;
    return nullptr;
  };
  const double rand = Links + 8 * 7.2;
  struct Soll {
    const char* wort;
    double x, grundlinie, groesse;
  } soll[] = {
      {"Integrierte", rand, 78, 12},
      {"Grünen", rand + 49 * 7.2, 78, 12},
      {"Schulbescheinigung", rand + 7 * 14.4, 222, 24},
      {"Anna", rand, 318, 12},
      {"Schülerin", rand + 32 * 7.2, 342, 12},
      {"24.12.03", rand + 14 * 7.2, 438, 12},
  };
  for (const Soll& s : soll) {
    const Wort* x = finde(s.wort);
    ASSERT_NE(x, nullptr) << s.wort;
    EXPECT_NEAR(x->x0, s.x, 0.5 * mm) << s.wort;
    // Das Wortfeld reicht über die Grundlinie; seine Höhe folgt der Schriftgröße.
    EXPECT_LT(x->y0, s.grundlinie) << s.wort;
    EXPECT_GT(x->y1, s.grundlinie) << s.wort;
    EXPECT_NEAR(x->y1 - x->y0, 1.17 * s.groesse, 0.25 * s.groesse) << s.wort;
    // Zellen: das letzte Zeichen beginnt n - 1 Zellen hinter dem ersten.
    double zelle = s.groesse * 0.6;
    double n = double(Cp437::AusUtf8(s.wort).size());
    EXPECT_GT(x->x1 - x->x0, (n - 1) * zelle) << s.wort;
    EXPECT_LE(x->x1 - x->x0, n * zelle + 0.01) << s.wort;
  }
}

TEST(PdfSchrift, HatJedeGlypheDerCodepage437) {
  EXPECT_EQ(Pdf::FehlendeGlyphen(), std::vector<uint8_t>{});
}

TEST_F(PdfDatei, InfolisteDreiSeitenUndNummernFolgen) {
  std::string pfad = Ablegen(ordner, Pcl::Seiten(Stroeme::Infoliste(17)));
  ASSERT_FALSE(pfad.empty());
  std::string aus;
  EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--check", pfad}, aus, 30000), 0) << aus;
  EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--show-npages", pfad}, aus, 30000), 0);
  EXPECT_EQ(aus, "3\n");
  std::vector<Wort> w = Woerter(pfad);
  // Der Kopf steht nur einmal in der Datei, jede Seite zeigt ihn an derselben Stelle.
  std::vector<const Wort*> kopf;
  for (const Wort& x : w)
    if (x.text == "Gruppe") kopf.push_back(&x);
  ASSERT_EQ(kopf.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kopf[size_t(i)]->seite, i + 1);
    EXPECT_NEAR(kopf[size_t(i)]->x0, kopf[0]->x0, 0.01);
    EXPECT_NEAR(kopf[size_t(i)]->y0, kopf[0]->y0, 0.01);
  }
  int gefunden = 0;
  for (const Wort& x : w) {
    if (x.text == "Name9,") {
      EXPECT_EQ(x.seite, 2);
      ++gefunden;
    }
    if (x.text == "Straße") ++gefunden;
  }
  EXPECT_EQ(gefunden, 1 + 17);
}

TEST_F(PdfDatei, ZweiAuftraegeInDerselbenSekundeUndOrdnerFehlt) {
  std::vector<Pcl::Seite> s = Pcl::Seiten("A\f");
  std::string a = Ablegen(ordner, s);
  std::string b = Ablegen(ordner, s);
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(Dateien().size(), 2u);
  EXPECT_EQ(Ablegen(ordner + "/fehlt", s), "");
  EXPECT_EQ(Dateien().size(), 2u);
}

// Graustufenbild einer Seite bei 300 dpi (pdftoppm): Punkt (x, y) in Punkt
// gemessen, 0 = schwarz, 255 = weiß.
struct Bild {
  int b = 0, h = 0;
  std::string px;
  int Grau(double x, double y) const {
    int i = int(x * 300 / 72), j = int(y * 300 / 72);
    if (i < 0 || j < 0 || i >= b || j >= h) return 255;
    return uint8_t(px[size_t(j) * size_t(b) + size_t(i)]);
  }
};

TEST_F(PdfDatei, RahmenlinienStossenAneinander) {
  // Ein Kasten bei 6 Zeilen je Zoll und 12 Punkt, dazu der Strich der Gruppenliste.
  std::string kasten = "\x1B" "E\x1B(10U\xDA\xC4\xC4\xBF\r\n\xB3  \xB3\r\n\xC0\xC4\xC4\xD9\f";
  std::string pfad = Ablegen(ordner, Pcl::Seiten(kasten));
  ASSERT_FALSE(pfad.empty());
  std::string aus;
  ASSERT_EQ(Cups::Ausfuehren({"pdftoppm", "-r", "300", "-gray", "-singlefile", "-x", "0", "-y", "0", "-W", "500", "-H", "500", pfad,
                              ordner + "/bild"}, aus, 30000), 0) << aus;
  Bild bild;
  {
    std::ifstream f(ordner + "/bild.pgm", std::ios::binary);
    std::string art;
    int tiefe = 0;
    f >> art >> bild.b >> bild.h >> tiefe;
    f.get();
    bild.px.assign(std::istreambuf_iterator<char>(f), {});
    ASSERT_EQ(art, "P5");
    ASSERT_EQ(bild.px.size(), size_t(bild.b) * size_t(bild.h));
  }
  const double z1 = 36 + 9, mitte = -3;  // erste Grundlinie; Linienmitte über ihr
  const double links = Links + 3.6, rechts = Links + 3 * 7.2 + 3.6;
  // Waagrecht: oben und unten durchgehend von Ecke zu Ecke.
  for (double x = links; x <= rechts; x += 0.25) {
    EXPECT_LT(bild.Grau(x, z1 + mitte), 128) << "oben bei x=" << x;
    EXPECT_LT(bild.Grau(x, z1 + 24 + mitte), 128) << "unten bei x=" << x;
  }
  // Senkrecht: über drei Zeilen ohne Lücke.
  for (double y = z1 + mitte; y <= z1 + 24 + mitte; y += 0.25) {
    EXPECT_LT(bild.Grau(links, y), 128) << "links bei y=" << y;
    EXPECT_LT(bild.Grau(rechts, y), 128) << "rechts bei y=" << y;
  }
  // Innen bleibt es weiß.
  EXPECT_EQ(bild.Grau(Links + 1.5 * 7.2 + 3.6, z1 + 12 + mitte), 255);
}

}  // namespace

namespace {

// Die Nachbearbeitung: kleiner, gleich viele Seiten, für den Leser fehlerfrei;
// was kein PDF ist, gibt nichts (dann bleibt die Datei von cairo).
TEST_F(PdfDatei, VerdichtenMachtKleinerUndLaesstSeitenGanz) {
  EXPECT_EQ(Pdf::Verdichten(""), "");
  EXPECT_EQ(Pdf::Verdichten("%PDF-1.5\nkein PDF\n"), "");
  std::vector<Pcl::Seite> seiten = Pcl::Seiten(Stroeme::Infoliste(40));
  std::string pfad = Ablegen(ordner, seiten);
  ASSERT_FALSE(pfad.empty());
  std::string datei = Lesen(pfad);
  EXPECT_NE(datei.find("/ObjStm"), std::string::npos);
  // Noch einmal verdichtet wird sie nicht größer.
  std::string nochmal = Pdf::Verdichten(datei);
  ASSERT_FALSE(nochmal.empty());
  EXPECT_LE(nochmal.size(), datei.size());
  std::string aus;
  EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--check", pfad}, aus, 30000), 0) << aus;
  EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--show-npages", pfad}, aus, 30000), 0);
  EXPECT_EQ(aus, std::to_string(seiten.size()) + "\n");
}

}  // namespace

namespace {

// Lücken und Einzüge werden mit Blanks gefüllt (nicht über das fette Wort
// derselben Zeile): jedes Wort steht einmal, ganz und an seiner Zelle.
TEST_F(PdfDatei, FuellblanksVerschiebenKeinWort) {
  std::string pcl = "\x1B" "EAB        \x1B(s3BCD\x1B(s0B        EF\r\n    GH\r\n\r\n  IJ  KL\f";
  std::string pfad = Ablegen(ordner, Pcl::Seiten(pcl));
  ASSERT_FALSE(pfad.empty());
  std::vector<Wort> w = Woerter(pfad);
  struct Soll {
    const char* wort;
    int spalte;
  } soll[] = {{"AB", 0}, {"CD", 10}, {"EF", 20}, {"GH", 4}, {"IJ", 2}, {"KL", 6}};
  ASSERT_EQ(w.size(), std::size(soll));
  for (const Soll& s : soll) {
    auto x = std::find_if(w.begin(), w.end(), [&](const Wort& v) { return v.text == s.wort; });
    ASSERT_NE(x, w.end()) << s.wort;
    EXPECT_NEAR(x->x0, Links + s.spalte * 7.2, 0.5 * mm) << s.wort;
    EXPECT_NEAR(x->x1 - x->x0, 2 * 7.2, 0.5 * mm) << s.wort;
  }
}

}  // namespace
