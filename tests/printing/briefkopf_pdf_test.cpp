// Ein eigener Briefkopf im PDF-Drucker (tavo-pcl2pdf aus dem Bau): jedes Wort
// steht im PDF (pdftotext -bbox) dort, wo das PCL-Modell es setzt, der rechte Block in Spalte 47,
// und der längste Kurzname lässt den Listenkopf ganz auf der Seite.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "hilfe.h"
#include "platform/drucker/cups.h"
#include "platform/drucker/pcl.h"
#include "platform/drucker/stroeme.h"

using namespace Hilfe;

namespace {

// Prints with a custom letterhead and compares two views of the same bytes: the page model from
// Pcl::Seiten, and the words with their boxes that pdftotext finds in the converted PDF. SetUp
// fills the global Datei::Schule, from which the streams are printed, so it has to run before a
// stream is built; TearDown restores the default for later tests. Woerter needs the converter's
// path in TAVO_PCL2PDF and pdftotext on the machine. Lengths are in points, and mm is one
// millimetre, about 2.83 points.
constexpr double mm = 72.0 / 25.4;
// 17.04 points for the start of the logical page plus eight columns of 7.2 points, together 74.64.
constexpr double Rand = 71.0 / 300.0 * 72.0 + 8 * 7.2;  // logische Seite + Rand 8

// Box of a word in points, measured from the top left corner of the page.
struct Wort {
  double x0, y0, x1, y1;
  std::string text;
};

class BriefkopfPdf : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    // mkdtemp writes the final name into this array, so it must be writable and cannot be a
    // pointer to the literal.
    char vorlage[] = "/tmp/tavo-briefkopf-pdf-XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    ordner = vorlage;
    // At 45 characters this leaves a single blank before the right block, which starts after 46.
    Datei::Schule.Schulform = Basis::AusUtf8("Oberschule mit gymnasialem Zweig am Lindenhof");  // 45
    Datei::Schule.Schulname = Basis::AusUtf8("Am Lindenhof");
    Datei::Schule.Strasse = Basis::AusUtf8("Hildesheimer Straße 123");  // 23
    Datei::Schule.Ort = Basis::AusUtf8("30159 Hannover");
    Datei::Schule.Telefon = Basis::AusUtf8("0511-12345-678 901");  // 18
    Datei::Schule.Datumsort = Basis::AusUtf8("Hannover-Linden");
    Datei::Schule.Kurzname = Basis::AusUtf8("Gesamtschule Hannover-Nord");  // 26
    Datei::Schule.Schulart = Basis::AusUtf8("Oberschule");
    Datei::Schule.LetztesSchuljahr = Basis::AusUtf8("13");
  }
  void TearDown() override {
    Datei::Schule = Datei::Briefkopf();
    std::filesystem::remove_all(ordner);
    DruckTest::TearDown();
  }
  // Wörter der ersten Seite mit Lage (Punkt, von oben) aus pdftotext -bbox.
  std::vector<Wort> Woerter(const std::string& pcl) {
    const std::string ein = ordner + "/auftrag.pcl", pdf = ordner + "/auftrag.pdf";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // converter opens it.
    std::ofstream(ein, std::ios::binary) << pcl;
    const char* programm = std::getenv("TAVO_PCL2PDF");
    EXPECT_NE(programm, nullptr);
    // EXPECT does not leave the function, and ASSERT cannot be used where a value is returned;
    // hence the explicit exit before the null pointer is used.
    if (!programm) return {};
    const std::string html = ordner + "/text.html";
    std::string aus;
    EXPECT_EQ(Cups::Ausfuehren({programm, ein, pdf}, aus, 30000), 0) << aus;
    EXPECT_EQ(Cups::Ausfuehren({"pdftotext", "-f", "1", "-l", "1", "-bbox", pdf, html}, aus, 30000), 0) << aus;
    std::ifstream f(html);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string t = ss.str();
    std::vector<Wort> w;
    // The raw string needs the delimiter x because the pattern itself contains )" several times.
    std::regex muster(R"x(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)x");
    for (auto it = std::sregex_iterator(t.begin(), t.end(), muster); it != std::sregex_iterator(); ++it)
      w.push_back({std::stod(it->str(1)), std::stod(it->str(2)), std::stod(it->str(3)), std::stod(it->str(4)),
                   it->str(5)});
    return w;
  }
  // Das Wort liegt im PDF, wo das Modell sein erstes Zeichen setzt.
  static void Vergleichen(const std::vector<Wort>& w, const Pcl::Seite& seite, const std::string& wort) {
    const Pcl::Zeichen* z = Stroeme::Finde(seite, wort);
    ASSERT_NE(z, nullptr) << wort;
    const Wort* x = nullptr;
    // A word can occur more than once on the page, "Hannover" for one. Only a hit within 2 mm of
    // the model's x whose box encloses the model's y counts. The limit is wider than the one
    // below, so a small shift is reported with its distance and not as a missing word.
    for (const Wort& k : w)
      if (k.text == wort && std::abs(k.x0 - z->x) < 2 * mm && k.y0 < z->y && k.y1 > z->y) x = &k;
    ASSERT_NE(x, nullptr) << wort << " fehlt bei x=" << z->x << " y=" << z->y;
    EXPECT_NEAR(x->x0, z->x, 0.5 * mm) << wort;
    // Counted in CP437 bytes, one per cell: "Straße" is 6, while its UTF-8 form has 7 bytes.
    const double n = double(Cp437::AusUtf8(wort).size());
    // Only an upper limit: the word may be narrower than its cells but must not run past them.
    EXPECT_LE(x->x1, z->x + n * z->breite + 0.5 * mm) << wort;
  }
  std::string ordner;
};

TEST_F(BriefkopfPdf, BescheinigungMitEigenemBriefkopf) {
  const std::string bytes = Stroeme::Bescheinigung();
  const std::vector<Pcl::Seite> seiten = Pcl::Seiten(bytes);
  ASSERT_EQ(seiten.size(), 1u);
  const Pcl::Seite& s = seiten[0];
  // Das Modell: linker Text am Rand, rechter Block nach 46 Zeichen, bis Spalte 77.
  ASSERT_NE(Stroeme::Finde(s, "Oberschule mit"), nullptr);
  EXPECT_NEAR(Stroeme::Finde(s, "Oberschule mit")->x, Rand, 0.01);
  for (const char* rechts : {"Hildesheimer", "30159", "Tel."})
    EXPECT_NEAR(Stroeme::Finde(s, rechts)->x, Rand + 46 * 7.2, 0.01) << rechts;
  // The street has 23 characters and starts after 46, so it ends after 69. Finde returns the first
  // digit, hence three widths are added below.
  const Pcl::Zeichen* ende = Stroeme::Finde(s, "123");
  ASSERT_NE(ende, nullptr);
  EXPECT_NEAR(ende->x + 3 * ende->breite, Rand + 69 * 7.2, 0.01);  // Rand 8 + 69 = Spalte 77

  const std::vector<Wort> w = Woerter(bytes);
  for (const char* wort : {"Oberschule", "Lindenhof", "Hildesheimer", "Straße", "123", "Am", "30159",
                           "Hannover", "Tel.", "0511-12345-678", "901", "13.", "Oberschule.", "Hannover-Linden,"})
    Vergleichen(w, s, wort);
}

TEST_F(BriefkopfPdf, ListenkopfMitLaengstemKurznamenGanzAufDerSeite) {
  // Both lists carry the short name in their head, here with the full 26 characters.
  for (const std::string& bytes : {Stroeme::Gruppenliste(3), Stroeme::Infoliste(3)}) {
    const std::vector<Pcl::Seite> seiten = Pcl::Seiten(bytes);
    ASSERT_EQ(seiten.size(), 1u);
    const Pcl::Seite& s = seiten[0];
    // Nichts fällt am rechten Rand weg: "97/98" steht ganz da.
    const Pcl::Zeichen* jahr = Stroeme::Finde(s, "Schuljahr 97/98");
    ASSERT_NE(jahr, nullptr);
    const std::vector<Wort> w = Woerter(bytes);
    // pdftotext reports words split at blanks, so the short name is looked up in two parts.
    for (const char* wort : {"Gruppe", "Gesamtschule", "Hannover-Nord", "Schuljahr", "97/98"})
      Vergleichen(w, s, wort);
  }
}

}  // namespace
