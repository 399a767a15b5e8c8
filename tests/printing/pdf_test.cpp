// Die PDF-Dateien des PDF-Druckers, von echten Lesern geprüft: qpdf --check,
// Seitenzahl und Wortlage aus pdftotext -bbox. Dazu das Ablegen unter neuem Namen.
#include "platform/drucker/pdf.h"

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

// Points per millimetre: 72 points to the inch divided by 25.4 gives about 2.83, so the tolerance
// 0.5 * mm used below is about 1.42 points.
constexpr double mm = 72.0 / 25.4;
// 71 dots at 300 per inch, turned into points: 17.04. Expected x positions start from here.
constexpr double Links = 71.0 / 300.0 * 72.0;

// Coordinates are in points; seite counts from 1, because Woerter raises its counter at a page tag
// before it reads that page's words.
struct Wort {
  double x0, y0, x1, y1;
  int seite;
  std::string text;
};

class PdfDatei : public DruckTest {
 protected:
  void SetUp() override {
    DruckTest::SetUp();
    // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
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
    // directory_iterator gives no fixed order; sorting makes an index into the result repeatable.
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
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function returning a vector.
    EXPECT_EQ(Cups::Ausfuehren({"pdftotext", "-bbox", pdf, html}, aus, 30000), 0) << aus;
    std::string t = Lesen(html);
    // The helper file lies in the same folder as the PDFs, so it has to go before Dateien() counts
    // again.
    std::filesystem::remove(html);
    std::vector<Wort> w;
    // Two alternatives in one pattern keep page tags and words in document order. That order is
    // what assigns a word to its page; a page match leaves the five groups empty.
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
  std::string pfad = Pdf::Ablegen(ordner, Pcl::Seiten(Stroeme::Bescheinigung()));
  ASSERT_FALSE(pfad.empty());
  // Name aus Datum, Uhrzeit und Nummer; kein Hilfsname bleibt liegen.
  std::vector<std::string> d = Dateien();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(std::regex_match(d[0], std::regex(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_1\.pdf)")))
      << d[0];
  EXPECT_EQ(pfad, ordner + "/" + d[0]);
  std::string aus;
  EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--check", pfad}, aus, 30000), 0) << aus;
  // aus still holds the text of the check before it. The exact comparison below therefore relies
  // on Ausfuehren starting the output afresh instead of appending.
  EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--show-npages", pfad}, aus, 30000), 0);
  EXPECT_EQ(aus, "1\n");

  std::vector<Wort> w = Woerter(pfad);
  // Returns the first match in document order, as a pointer into w; w must not change while such a
  // pointer is in use.
  auto finde = [&](const std::string& t) -> const Wort* {
    for (const Wort& x : w)
      if (x.text == t) return &x;
    return nullptr;
  };
  // Eight cells of 7.2 points right of Links: 17.04 + 57.6 = 74.64. A cell is 0.6 times the type
  // size, so 7.2 at 12 points and 14.4 at 24.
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
    // The tolerance of about 1.42 points is well below one 7.2 point cell, so a shift by a single
    // column fails.
    EXPECT_NEAR(x->x0, s.x, 0.5 * mm) << s.wort;
    // Das Wortfeld reicht über die Grundlinie; seine Höhe folgt der Schriftgröße.
    EXPECT_LT(x->y0, s.grundlinie) << s.wort;
    EXPECT_GT(x->y1, s.grundlinie) << s.wort;
    // At 12 points this accepts heights from 11.04 to 17.04, at 24 points from 22.08 to 34.08. The
    // ranges do not overlap, so a word in the wrong one of these sizes is noticed.
    EXPECT_NEAR(x->y1 - x->y0, 1.17 * s.groesse, 0.25 * s.groesse) << s.wort;
    // Zellen: das letzte Zeichen beginnt n - 1 Zellen hinter dem ersten.
    double zelle = s.groesse * 0.6;
    // CP437 has one byte per character, UTF-8 does not: "Grünen" is 7 bytes in UTF-8 but 6 here,
    // which puts its width between 36 and 43.21 points.
    double n = double(Cp437::AusUtf8(s.wort).size());
    EXPECT_GT(x->x1 - x->x0, (n - 1) * zelle) << s.wort;
    EXPECT_LE(x->x1 - x->x0, n * zelle + 0.01) << s.wort;
  }
}

TEST_F(PdfDatei, InfolisteDreiSeitenUndNummernFolgen) {
  std::string pfad = Pdf::Ablegen(ordner, Pcl::Seiten(Stroeme::Infoliste(17)));
  ASSERT_FALSE(pfad.empty());
  std::string aus;
  EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--check", pfad}, aus, 30000), 0) << aus;
  EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--show-npages", pfad}, aus, 30000), 0);
  EXPECT_EQ(aus, "3\n");
  std::vector<Wort> w = Woerter(pfad);
  int gefunden = 0;
  for (const Wort& x : w) {
    if (x.text == "Name9,") {
      EXPECT_EQ(x.seite, 2);
      ++gefunden;
    }
    if (x.text == "Straße") ++gefunden;
  }
  // One counter serves both words: "Name9," once, and "Straße" 17 times, matching the 17 passed to
  // Infoliste.
  EXPECT_EQ(gefunden, 1 + 17);
}

TEST_F(PdfDatei, ZweiAuftraegeInDerselbenSekundeUndOrdnerFehlt) {
  std::vector<Pcl::Seite> s = Pcl::Seiten("A\f");
  std::string a = Pdf::Ablegen(ordner, s);
  std::string b = Pdf::Ablegen(ordner, s);
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  // The time in the name stops at seconds, so two quick jobs share it and the names have to differ
  // in the number behind it.
  EXPECT_NE(a, b);
  EXPECT_EQ(Dateien().size(), 2u);
  // A missing folder yields an empty path, and the count below shows that nothing was left in the
  // parent folder either.
  EXPECT_EQ(Pdf::Ablegen(ordner + "/fehlt", s), "");
  EXPECT_EQ(Dateien().size(), 2u);
}

}  // namespace
