// Der PCL-Leser des PDF-Druckers auf den Bytes, die das Programm sendet: Text,
// Lage (auf 0,5 mm wie beim Laserdrucker), Größe und Stärke je Zelle, Seitenzahl.
// Dazu die Grammatik an ihren Rändern.
#include "platform/drucker/pcl.h"

#include "hilfe.h"
#include "stroeme.h"

using namespace Hilfe;
using Stroeme::Finde;

namespace {

constexpr double mm = 72.0 / 25.4;
constexpr double Links = 71.0 / 300.0 * 72.0;  // logische Seite ab Papierrand
constexpr double Oben = 36.0;                  // ½ Zoll

class PclLeser : public DruckTest {};

struct Soll {
  const char* text;
  double x, y, groesse, breite;
  bool fett;
};

// Führende Blanks setzt der Drucker nicht: gesucht wird ab dem ersten Zeichen.
void Pruefen(const Pcl::Seite& s, const Soll& soll) {
  std::string t = soll.text;
  size_t blanks = t.find_first_not_of(' ');
  const Pcl::Zeichen* z = Finde(s, t.substr(blanks));
  ASSERT_NE(z, nullptr) << soll.text;
  EXPECT_NEAR(z->x, soll.x + double(blanks) * soll.breite, 0.5 * mm) << soll.text;
  EXPECT_NEAR(z->y, soll.y, 0.5 * mm) << soll.text;
  EXPECT_DOUBLE_EQ(z->groesse, soll.groesse) << soll.text;
  EXPECT_DOUBLE_EQ(z->breite, soll.breite) << soll.text;
  EXPECT_EQ(z->fett, soll.fett) << soll.text;
}

TEST_F(PclLeser, Schulbescheinigung) {
  std::vector<Pcl::Seite> seiten = Pcl::Seiten(Stroeme::Bescheinigung());
  ASSERT_EQ(seiten.size(), 1u);
  const Pcl::Seite& s = seiten[0];
  EXPECT_NEAR(s.breite, 210 * mm, 0.01);
  EXPECT_NEAR(s.hoehe, 297 * mm, 0.01);
  const double rand = Links + 8 * 7.2;  // Spalte 8 bei 10 Zeichen je Zoll
  // Erste Grundlinie: 3 Zeilen je Zoll, am Anfang gesetzt, schiebt sie auf
  // Oben + 0,75 · 24; danach je 24 Punkt, ein Zoll für die Leerzeile vor dem Titel.
  const double z1 = Oben + 0.75 * 24;
  const Soll soll[] = {
      {"Integrierte Gesamtschule", rand, z1 + 24, 12, 7.2, false},
      {"Am Grünen Stiege 17b", rand + 46 * 7.2, z1 + 24, 12, 7.2, false},
      {"Feldmark-Westen", rand, z1 + 48, 12, 7.2, false},
      {"Tel. 0412-377 80915", rand + 46 * 7.2, z1 + 72, 12, 7.2, false},
      {"Schulbescheinigung", rand + 7 * 14.4, z1 + 96 + 72, 24, 14.4, false},
      {"Anna Abel", rand, z1 + 96 + 144 + 24, 12, 7.2, true},
      {", geboren am 01.02.90", rand + 9 * 7.2, z1 + 96 + 144 + 24, 12, 7.2, false},
      {"bis zum Ende des 10. Schuljahrs Schülerin der Gruppe  7a", rand, z1 + 288, 12, 7.2, false},
      {"der hiesigen Gesamtschule.", rand, z1 + 312, 12, 7.2, false},
      {"Feldmark, den 24.12.03", rand, z1 + 384, 12, 7.2, false},
  };
  for (const Soll& x : soll) Pruefen(s, x);
  // Nichts sonst steht auf der Seite.
  EXPECT_EQ(Stroeme::Zeilen(s).size(), 8u);
}

TEST_F(PclLeser, GruppenlisteMitStrichenNachJeFuenf) {
  std::vector<Pcl::Seite> seiten = Pcl::Seiten(Stroeme::Gruppenliste(12));
  ASSERT_EQ(seiten.size(), 1u);
  const Pcl::Seite& s = seiten[0];
  const double rand = Links + 8 * 7.2;
  const double kopf = Oben + 0.75 * 24;  // 3 Zeilen je Zoll am Anfang
  // "Gruppe" bei 5 Zeichen je Zoll: 24 Punkt, die verlangten 16 Punkt gelten
  // für die Festbreitenschrift nicht. Der Rest der Kopfzeile fett, gleiche Grundlinie.
  Pruefen(s, {"Gruppe 7a", rand, kopf, 24, 14.4, false});
  Pruefen(s, {"IGS Feldmark-Westen      Schuljahr 97/98", rand + 9 * 14.4 + 7 * 7.2, kopf, 12,
              7.2, true});
  // LF, CR LF bei 4 Zeilen je Zoll; nach dem fünften Namen Zeilenende und
  // Strich bei 6 Zeilen je Zoll.
  const double n1 = kopf + 36;
  Pruefen(s, {" 1.  Name1, Vorname1", rand, n1, 12, 7.2, false});
  Pruefen(s, {" 5.  Name5, Vorname5", rand, n1 + 72, 12, 7.2, false});
  const Pcl::Zeichen* strich = Finde(s, "─────");
  ASSERT_NE(strich, nullptr);
  EXPECT_NEAR(strich->x, rand, 0.5 * mm);
  EXPECT_NEAR(strich->y, n1 + 72 + 12, 0.5 * mm);
  Pruefen(s, {" 6.  Name6, Vorname6", rand, n1 + 72 + 24, 12, 7.2, false});
  Pruefen(s, {"12.  Name12, Vorname12", rand, n1 + 72 + 24 + 72 + 24 + 18, 12, 7.2, false});
  int striche = 0;
  for (const Stroeme::Zeile& l : Stroeme::Zeilen(s))
    if (l.text == std::string(65, '\xC4')) ++striche;
  EXPECT_EQ(striche, 2);
}

TEST_F(PclLeser, InfolisteAchtEintraegeJeSeiteFuellenDenTextbereich) {
  std::vector<Pcl::Seite> seiten = Pcl::Seiten(Stroeme::Infoliste(17));
  ASSERT_EQ(seiten.size(), 3u);
  const double rand = Links + 5 * 7.2;
  const double kopf = Oben + 0.75 * 18;  // 4 Zeilen je Zoll am Anfang
  const double e1 = kopf + 36;
  for (const Pcl::Seite& s : seiten) {
    Pruefen(s, {"Gruppe 7a", rand, kopf, 24, 14.4, false});
    Pruefen(s, {"IGS Feldmark-Westen", rand + 9 * 14.4 + 7 * 7.2, kopf, 12, 7.2, true});
  }
  // Der achte Eintrag endet mit seinem Strich auf der letzten Zeile, die der
  // Textbereich (bis 11,19 Zoll) noch fasst: 40 Zeilen unter dem Kopf.
  for (int p = 0; p < 2; ++p) {
    int erster = p * 8 + 1;
    std::string nr = (erster < 10 ? " " : "") + std::to_string(erster) + ". ";
    Pruefen(seiten[p], {nr.c_str(), rand, e1, 12, 7.2, false});
    std::string name = "Name" + std::to_string(erster) + ", Vorname" + std::to_string(erster);
    Pruefen(seiten[p], {name.c_str(), rand + 4 * 7.2, e1, 12, 7.2, true});
    std::string tel = "0412-" + std::to_string(erster) + ", ";
    Pruefen(seiten[p], {tel.c_str(), rand + 4 * 7.2, e1 + 36, 12, 7.2, false});
    const Pcl::Zeichen* strich = nullptr;
    for (const Stroeme::Zeile& l : Stroeme::Zeilen(seiten[p]))
      if (l.text == std::string(69, '\xC4')) strich = l.zelle[0];
    ASSERT_NE(strich, nullptr);
    EXPECT_NEAR(strich->y, e1 + 39 * 18, 0.5 * mm);
    EXPECT_LE(strich->y, 11.19 * 72);
  }
  Pruefen(seiten[2], {"17. ", rand, e1, 12, 7.2, false});
  EXPECT_EQ(Finde(seiten[2], "Name16"), nullptr);
}

// Grammatik: Verkettung, Unbekanntes samt Daten, abgerissene Folgen.
TEST(PclGrammatik, Faelle) {
  struct Fall {
    const char* name;
    std::string bytes;
    size_t seiten;
    std::string text;   // Zeichen der ersten Seite in Folge
    double groesse;     // des ersten Zeichens
    bool fett;
  } faelle[] = {
      {"verkettet", "\x1B(s0p10h12v0s3b3TA", 1, "A", 12, true},
      {"verkettet, Teilung 5", "\x1B(s5h3BA", 1, "A", 24, true},
      {"Höhe ändert Festbreite nicht", "\x1B(s5H\x1B(s12VA", 1, "A", 24, false},
      {"Stärke zurück", "\x1B(s3B\x1B(s0BA", 1, "A", 12, false},
      {"Schriftkopf mit Daten", "\x1B(s5WABCDEX", 1, "X", 12, false},
      {"Raster mit ESC in den Daten", std::string("\x1B*b3W\x1B" "EZQ"), 1, "Q", 12, false},
      {"Daten mitten in der Kette", "\x1B*b2w\x01\x02" "0MY", 1, "Y", 12, false},
      {"unbekannt ohne Daten", "\x1B&k2S\x1B%-12345X\x1B*c100a5BZ", 1, "Z", 12, false},
      {"Symbolsatz PC-8", "\x1B(10U\x81\xC4", 1, "\x81\xC4", 12, false},
      {"durchsichtig", "\x1B&p2X\r\x1B" "A", 1, "\r\x1B" "A", 12, false},
      {"ESC am Ende", "AB\x1B", 1, "AB", 12, false},
      {"Gruppe am Ende", "AB\x1B(s", 1, "AB", 12, false},
      {"Wert am Ende", "AB\x1B(s12", 1, "AB", 12, false},
      {"Daten reichen über das Ende", "A\x1B(s99WBC", 1, "A", 12, false},
      {"Steuerbyte bricht ab", "\x1B(s1\rA", 1, "A", 12, false},
      {"ESC ESC", "\x1B\x1B(s3BA", 1, "A", 12, true},
      {"ESC E beendet die Seite", "A\x1B" "EB", 2, "A", 12, false},
      {"ESC E auf leerer Seite", "\x1B" "E\r\n\x1B" "E", 0, "", 0, false},
      {"FF wirft aus", "\f\f", 2, "", 0, false},
      {"leer", "", 0, "", 0, false},
  };
  for (const Fall& f : faelle) {
    std::vector<Pcl::Seite> s = Pcl::Seiten(f.bytes);
    ASSERT_EQ(s.size(), f.seiten) << f.name;
    if (s.empty()) continue;
    std::string text;
    for (const Pcl::Zeichen& z : s[0].zeichen) text += char(z.code);
    EXPECT_EQ(text, f.text) << f.name;
    if (!s[0].zeichen.empty()) {
      EXPECT_DOUBLE_EQ(s[0].zeichen[0].groesse, f.groesse) << f.name;
      EXPECT_EQ(s[0].zeichen[0].fett, f.fett) << f.name;
    }
  }
}

TEST(PclGrammatik, Geometrie) {
  // Neuer Zeilenabstand vor dem ersten Zeichen verschiebt die erste Zeile, danach nicht.
  auto erste = [](const std::string& b) { return Pcl::Seiten(b).at(0).zeichen; };
  EXPECT_DOUBLE_EQ(erste("\x1B&l3DA")[0].y, Oben + 18);
  auto z = erste("A\x1B&l3D\r\nB");
  EXPECT_DOUBLE_EQ(z[0].y, Oben + 9);
  EXPECT_DOUBLE_EQ(z[1].y, Oben + 9 + 24);
  EXPECT_DOUBLE_EQ(z[1].x, Links);
  // LF ohne CR behält die Spalte; der linke Rand zählt in der Teilung beim Eintreffen.
  z = erste("\x1B(s5H\x1B&a2L\x1B(s10HA\nB\rC");
  EXPECT_DOUBLE_EQ(z[0].x, Links + 2 * 14.4);
  EXPECT_DOUBLE_EQ(z[1].x, Links + 2 * 14.4 + 7.2);
  EXPECT_DOUBLE_EQ(z[2].x, Links + 2 * 14.4);
  // Über den rechten Rand hinaus fällt weg: 77 Zellen zu 7,2 Punkt passen.
  EXPECT_EQ(erste(std::string(100, 'x')).size(), 77u);
  // 6 Zeilen je Zoll: 64 Zeilen auf der Seite, die 65. beginnt die nächste oben.
  std::string lang;
  for (int i = 0; i < 70; ++i) lang += "x\r\n";
  auto seiten = Pcl::Seiten(lang);
  ASSERT_EQ(seiten.size(), 2u);
  EXPECT_EQ(seiten[0].zeichen.size(), 64u);
  EXPECT_DOUBLE_EQ(seiten[1].zeichen[0].y, Oben + 9);
  // Tabulator: alle 8 Spalten vom linken Rand; Rückschritt nicht vor den Rand.
  z = erste("\tA\b\b\b\b\b\b\b\b\b\b\bB");
  EXPECT_DOUBLE_EQ(z[0].x, Links + 8 * 7.2);
  EXPECT_DOUBLE_EQ(z[1].x, Links);
}

}  // namespace
