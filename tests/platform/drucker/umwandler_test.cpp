// tavo-pcl2pdf aus Sicht des Registers: das echte Programm und Attrappen, die
// scheitern, abstürzen, hängen oder nicht lesen. Jedes Versagen ist "nicht
// bereit"; der Auftrag bleibt für "Nochmal", und im Ordner liegt nichts Halbes.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "hilfe.h"
#include "platform/drucker/cups.h"
#include "platform/drucker/pcl.h"
#include "platform/drucker/pdfdrucker.h"
#include "platform/drucker/umwandler.h"

namespace fs = std::filesystem;

namespace {

const std::string Seite = "\x1B" "E\x1B(10UHallo \x81\f";

class Umsetzer : public ::testing::Test {
 protected:
  void SetUp() override {
    echt = std::getenv("TAVO_PCL2PDF") ? std::getenv("TAVO_PCL2PDF") : "";
    if (echt.empty()) GTEST_SKIP() << "TAVO_PCL2PDF nicht gesetzt";
    Lpt::Test::Aus();
    char vorlage[] = "/tmp/tavo-umsetzer-XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    ordner = vorlage;
    fs::create_directory(ordner + "/aus");
    setenv("TAVO_LPT1", (ordner + "/aus").c_str(), 1);
    Lpt::Oeffnen();
  }
  void TearDown() override {
    if (echt.empty()) return;
    setenv("TAVO_PCL2PDF", echt.c_str(), 1);
    unsetenv("TAVO_LPT1");
    Lpt::PipeFrist(30000);
    Lpt::Oeffnen();
    fs::remove_all(ordner);
  }
  // Eine Attrappe als Shell-Skript; TAVO_PCL2PDF zeigt auf sie.
  std::string Attrappe(const std::string& rumpf) {
    const std::string pfad = ordner + "/attrappe";
    std::ofstream(pfad) << "#!/bin/sh\n" << rumpf << "\n";
    fs::permissions(pfad, fs::perms(0755));
    setenv("TAVO_PCL2PDF", pfad.c_str(), 1);
    return pfad;
  }
  static bool Senden(const std::string& b) {
    return Lpt::Schreiben(reinterpret_cast<const uint8_t*>(b.data()), b.size());
  }
  // Alles im Ausgabeordner, auch versteckte Hilfsdateien.
  std::vector<std::string> Dateien() {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(ordner + "/aus")) v.push_back(e.path().filename());
    return v;
  }
  std::string echt, ordner;
};

// Jedes Versagen meldet "nicht bereit", lässt keine Datei zurück, und
// "Nochmal" mit dem echten Programm legt den ganzen Auftrag ab.
TEST_F(Umsetzer, VersagenIstNichtBereitUndNochmalDrucktGanz) {
  struct Fall {
    const char* name;
    const char* rumpf;  // nullptr: das Programm fehlt
  } faelle[] = {
      {"fehlt", nullptr},
      {"scheitert", "cat >/dev/null; echo kaputt >&2; exit 1"},
      {"stürzt ab", "cat >/dev/null; printf '%%PDF-1.5 halb'; kill -SEGV $$"},
      {"liest nicht", "exit 0"},
      {"liefert nichts", "cat >/dev/null; exit 0"},
      {"schließt die Ausgabe und hängt", "cat >/dev/null; exec >&-; exec sleep 60"},
      {"hängt", "exec sleep 60"},
  };
  // Größer als eine Pipe, damit auch das Einspeisen auf das Kind wartet.
  std::string auftrag = "\x1B" "E";
  while (auftrag.size() < 100000) auftrag += "Zeile mit etwas Text, die die Seiten f\x81llt\r\n";
  auftrag += "\f";
  const size_t seiten = Pcl::Seiten(auftrag).size();
  ASSERT_GT(seiten, 1u);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Lpt::PipeFrist(300);
    if (f.rumpf) Attrappe(f.rumpf);
    else setenv("TAVO_PCL2PDF", (ordner + "/gibt-es-nicht").c_str(), 1);
    EXPECT_EQ(Lpt::Status() & Lpt::StatusBereit, f.rumpf ? Lpt::StatusBereit : 0);
    ASSERT_TRUE(Senden(auftrag));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Lpt::AuftragEnde(), Lpt::Ende::NichtBereit);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(Dateien(), std::vector<std::string>{});
    setenv("TAVO_PCL2PDF", echt.c_str(), 1);
    Lpt::PipeFrist(30000);
    ASSERT_EQ(Lpt::Status() & Lpt::StatusBereit, Lpt::StatusBereit);
    ASSERT_EQ(Lpt::AuftragEnde(), Lpt::Ende::Gut);  // "Nochmal"
    ASSERT_EQ(Dateien().size(), 1u);
    std::string aus;
    const std::string pdf = ordner + "/aus/" + Dateien()[0];
    EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--show-npages", pdf}, aus, 30000), 0) << aus;
    EXPECT_EQ(aus, std::to_string(seiten) + "\n");
    fs::remove(pdf);
  }
}

// Ein Abbruch aus einem Signal (Auflegen, Beenden) wartet nicht die Frist ab.
TEST_F(Umsetzer, AbbruchBeendetDasHaengendeProgramm) {
  Attrappe("exec sleep 60");
  ASSERT_TRUE(Senden(Seite));
  Lpt::Abbrechen();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Lpt::AuftragEnde(), Lpt::Ende::NichtBereit);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  Lpt::AuftragBeginn();
  setenv("TAVO_PCL2PDF", echt.c_str(), 1);
  EXPECT_EQ(Lpt::AuftragEnde(), Lpt::Ende::Gut);
  EXPECT_EQ(Dateien().size(), 1u);
}

// Ein Auftrag ohne Seite (nur Befehle) legt nichts ab und ist doch fertig.
TEST_F(Umsetzer, AuftragOhneSeiteLegtNichtsAb) {
  ASSERT_TRUE(Senden("\x1B" "E\x1B(10U"));
  EXPECT_EQ(Lpt::AuftragEnde(), Lpt::Ende::Gut);
  EXPECT_EQ(Dateien(), std::vector<std::string>{});
}

// Gefunden wird nur ein absoluter Pfad aus der Umgebung, sonst neben dem
// laufenden Programm oder im Installationsordner, nie über PATH oder den
// Arbeitsordner.
TEST_F(Umsetzer, PfadNieRelativ) {
  setenv("TAVO_PCL2PDF", "tavo-pcl2pdf", 1);
  EXPECT_EQ(Umwandler::Pfad(), "");
  EXPECT_FALSE(Umwandler::Vorhanden());
  unsetenv("TAVO_PCL2PDF");
  const std::string alt = fs::current_path();
  fs::current_path(ordner);
  std::ofstream("tavo-pcl2pdf") << "#!/bin/sh\nexit 0\n";
  fs::permissions("tavo-pcl2pdf", fs::perms(0755));
  const std::string pfad = Umwandler::Pfad();
  fs::current_path(alt);
  EXPECT_NE(pfad, ordner + "/tavo-pcl2pdf");
  EXPECT_TRUE(pfad.empty() || pfad[0] == '/') << pfad;
}

// Das Programm für sich: Hilfe, Datei zu Datei, Aufruffehler, keine Seite,
// ein Ziel, das nicht geschrieben werden kann, lässt nichts liegen.
TEST_F(Umsetzer, ProgrammFuerSich) {
  std::string aus;
  EXPECT_EQ(Cups::Ausfuehren({echt, "--help"}, aus, 10000), 0);
  EXPECT_NE(aus.find("Aufruf: tavo-pcl2pdf [EIN.PCL|-] AUS.PDF"), std::string::npos) << aus;
  const std::string ein = ordner + "/ein.pcl", ziel = ordner + "/aus.pdf";
  std::ofstream(ein, std::ios::binary) << Seite << Seite;
  std::ofstream(ziel) << "alt";
  EXPECT_EQ(Cups::Ausfuehren({echt, ein, ziel}, aus, 30000), 0) << aus;
  EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--show-npages", ziel}, aus, 30000), 0) << aus;
  EXPECT_EQ(aus, "2\n");
  struct Fall {
    std::vector<std::string> argv;
    int code;
    const char* meldung;
  } faelle[] = {
      {{echt}, 2, "Aufruf:"},
      {{echt, "--farbe", ziel}, 2, "unbekannte Option: --farbe"},
      {{echt, ein, ziel, ziel}, 2, "Aufruf:"},
      {{echt, ordner + "/fehlt.pcl", ziel}, 1, "fehlt.pcl"},
      {{echt, ein, ordner + "/kein/ordner.pdf"}, 1, "ordner.pdf"},
      {{echt, "-", ziel}, 3, "keine Seite"},  // Standardeingabe ist /dev/null
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Cups::Ausfuehren(f.argv, aus, 30000), f.code) << f.meldung;
    EXPECT_NE(aus.find(f.meldung), std::string::npos) << aus;
  }
  // Das alte Ziel blieb nach den Fehlern ganz, daneben liegt nichts.
  EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--show-npages", ziel}, aus, 30000), 0) << aus;
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename());
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(namen, (std::vector<std::string>{"aus", "aus.pdf", "ein.pcl"}));
}

}  // namespace
