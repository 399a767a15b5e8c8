// Wohin "LPT1" geht und was ein Auftrag dort hinterlässt: Umgebungsvariable,
// Eintrag im Arbeitsverzeichnis, Geräte, sonst der PDF-Drucker in DRUCK.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hilfe.h"
#include "platform/drucker/cups.h"
#include "platform/drucker/pdfdrucker.h"

namespace fs = std::filesystem;

namespace {

// The literal is split after \x1B because a hex escape takes in every following hex digit, and E
// is one. The reader takes ESC E and ESC (10U as commands, so only "Hallo" and byte 0x81 (ü in
// code page 437) are text; the form feed ends the single page.
const std::string Seite = "\x1B" "E\x1B(10UHallo \x81\f";

class Ziel : public ::testing::Test {
 protected:
  void SetUp() override {
    Lpt::Test::Aus();
    unsetenv("TAVO_LPT1");
    // An empty device list keeps a printer on the test machine from taking the job, so the last
    // case of Reihenfolge can get as far as DRUCK.
    Lpt::Test::Geraete({});
    char vorlage[] = "/tmp/tavo-ziel-XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    ordner = vorlage;
    alt = fs::current_path();
    // The tests use relative names (LPT1, DRUCK, aus, roh), so the working directory decides where
    // they land. It belongs to the whole process, which is why TearDown puts it back.
    fs::current_path(ordner);
  }
  void TearDown() override {
    unsetenv("TAVO_LPT1");
    Lpt::Test::Geraete({"/dev/usb/lp0", "/dev/lp0"});
    Lpt::Oeffnen();
    // Leave the folder before deleting it: the next SetUp calls current_path(), which throws when
    // the working directory no longer exists.
    fs::current_path(alt);
    fs::remove_all(ordner);
  }
  // Ein Auftrag wie vom Druckkanal: Bereitschaft, Bytes, Ende.
  static bool Auftrag(const std::string& bytes) {
    // Clears an abort left over from before; without it Schreiben would go on refusing, as
    // AbbruchGiltNurBisZumNaechstenAuftrag shows.
    Lpt::AuftragBeginn();
    if (!(Lpt::Status() & Lpt::StatusBereit)) return false;
    if (!Lpt::Schreiben(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
      return false;
    return Lpt::AuftragEnde() == Lpt::Ende::Gut;
  }
  std::vector<std::string> Pdfs(const std::string& unter) {
    std::vector<std::string> v;
    // directory_iterator throws on a missing folder; an empty list lets the size checks fail
    // cleanly instead.
    if (!fs::is_directory(ordner + "/" + unter)) return v;
    for (const auto& e : fs::directory_iterator(ordner + "/" + unter))
      v.push_back(e.path().filename().string());
    return v;
  }
  std::string Inhalt(const std::string& name) {
    std::ifstream f(ordner + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  std::string ordner;
  fs::path alt;
};

TEST_F(Ziel, Reihenfolge) {
  struct Fall {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the setups cannot use
    // ordner and rely on the working directory.
    void (*aufbau)();
    const char* pdfOrdner;  // nullptr: roh in die Datei roh
  } faelle[] = {
      {"Umgebung: Ordner", [] { fs::create_directory("aus"); setenv("TAVO_LPT1", "aus", 1); }, "aus"},
      {"Umgebung: Datei, vor dem Eintrag",
       [] {
         std::ofstream("roh");
         fs::create_directory("LPT1");
         setenv("TAVO_LPT1", "roh", 1);
       },
       nullptr},
      {"Eintrag: Ordner", [] { fs::create_directory("LPT1"); }, "LPT1"},
      {"Eintrag: Verweis auf Datei",
       [] {
         std::ofstream("roh");
         fs::create_symlink("roh", "LPT1");
       },
       nullptr},
      {"Gerät", [] {
         std::ofstream("roh");
         // The first path does not exist, so the search has to move on to the second.
         Lpt::Test::Geraete({fs::absolute("fehlt").string(), fs::absolute("roh").string()});
       },
       nullptr},
      {"nichts: DRUCK", [] {}, "DRUCK"},
  };
  for (const Fall& f : faelle) {
    // Each case needs an empty folder and a fresh environment. The first pass tears down what the
    // framework set up, and the framework tears down the last SetUp.
    TearDown();
    SetUp();
    f.aufbau();
    Lpt::Oeffnen();
    ASSERT_TRUE(Auftrag(Seite)) << f.name;
    if (f.pdfOrdner == nullptr) {
      EXPECT_EQ(Inhalt("roh"), Seite) << f.name;
    } else {
      std::vector<std::string> p = Pdfs(f.pdfOrdner);
      ASSERT_EQ(p.size(), 1u) << f.name;
      EXPECT_EQ(p[0].substr(p[0].size() - 6), "_1.pdf") << f.name;
      EXPECT_EQ(Inhalt(std::string(f.pdfOrdner) + "/" + p[0]).substr(0, 5), "%PDF-") << f.name;
    }
  }
}

TEST_F(Ziel, PipeSiehtDasEndeJedesAuftrags) {
  ASSERT_EQ(mkfifo("rohr", 0600), 0);
  setenv("TAVO_LPT1", "rohr", 1);
  Lpt::Oeffnen();
  // Without O_NONBLOCK this open would wait for a writer, and the same thread only writes later.
  int leser = open("rohr", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(leser, 0);
  char puf[256];
  for (const std::string& auftrag : {std::string("erster\f"), std::string("zweiter\f")}) {
    ASSERT_TRUE(Auftrag(auftrag));
    ssize_t n = read(leser, puf, sizeof puf);
    EXPECT_EQ(std::string(puf, n > 0 ? size_t(n) : 0), auftrag);
    // A read gives 0 only once no writer holds the pipe; with one still open and no data it would
    // be -1 (EAGAIN). So this proves the job's end closed it.
    EXPECT_EQ(read(leser, puf, sizeof puf), 0) << "Dateiende nach dem Auftrag";
  }
  close(leser);
}

// Ein Abbruch aus einem Signal (Strg+C, Auflegen) gilt nur dem Auftrag, der
// gerade wartet: der nächste Auftrag schreibt wieder.
TEST_F(Ziel, AbbruchGiltNurBisZumNaechstenAuftrag) {
  std::ofstream("roh");
  setenv("TAVO_LPT1", "roh", 1);
  Lpt::Oeffnen();
  Lpt::Abbrechen();
  EXPECT_FALSE(Lpt::Schreiben(reinterpret_cast<const uint8_t*>("x"), 1));
  EXPECT_TRUE(Auftrag(Seite));
  EXPECT_EQ(Inhalt("roh"), Seite);
}

TEST_F(Ziel, DruckOrdnerNichtBeschreibbarIstNichtBereit) {
  std::ofstream("DRUCK") << "eine Datei";
  Lpt::Oeffnen();
  EXPECT_EQ(Lpt::Status() & Lpt::StatusBereit, 0);
  fs::remove("DRUCK");
  // No new Oeffnen here: the status query itself creates the missing folder.
  EXPECT_EQ(Lpt::Status() & Lpt::StatusBereit, Lpt::StatusBereit);
  EXPECT_TRUE(fs::is_directory("DRUCK"));
}

// Ein gewählter Ordner, der verschwindet (Stick abgezogen), wird nicht neu
// angelegt: nicht bereit, bis er wieder da ist.
TEST_F(Ziel, GewaehlterOrdnerFehltIstNichtBereit) {
  fs::create_directory("stick");
  setenv("TAVO_LPT1", "stick", 1);
  Lpt::Oeffnen();
  fs::remove("stick");
  EXPECT_EQ(Lpt::Status() & Lpt::StatusBereit, 0);
  EXPECT_FALSE(fs::exists("stick"));
  fs::create_directory("stick");
  EXPECT_TRUE(Auftrag(Seite));
  EXPECT_EQ(Pdfs("stick").size(), 1u);
}

TEST_F(Ziel, SchreibfehlerAmEndeBehaeltDenAuftrag) {
  fs::create_directory("aus");
  setenv("TAVO_LPT1", "aus", 1);
  Lpt::Oeffnen();
  ASSERT_EQ(Lpt::Status() & Lpt::StatusBereit, Lpt::StatusBereit);
  ASSERT_TRUE(Lpt::Schreiben(reinterpret_cast<const uint8_t*>(Seite.data()), Seite.size()));
  // fs::remove deletes only an empty directory, so this also relies on nothing having been put
  // there before AuftragEnde.
  fs::remove("aus");
  std::ofstream("aus") << "versperrt";
  EXPECT_EQ(Lpt::AuftragEnde(), Lpt::Ende::Schreibfehler);
  fs::remove("aus");
  fs::create_directory("aus");
  // No bytes are sent again, so the failed end must have kept them.
  EXPECT_EQ(Lpt::AuftragEnde(), Lpt::Ende::Gut);  // "Nochmal"
  EXPECT_EQ(Pdfs("aus").size(), 1u);
  EXPECT_EQ(Lpt::AuftragEnde(), Lpt::Ende::Gut);  // nichts mehr offen
  EXPECT_EQ(Pdfs("aus").size(), 1u);
}

TEST_F(Ziel, UnterbrochenerAuftragBehaeltSeineSeiten) {
  Lpt::Oeffnen();
  // Zwei Seiten und eine angefangene: abgebrochen ohne Seitenvorschub.
  const std::string teil = "\x1B" "EA\fB\fC";
  ASSERT_EQ(Lpt::Status() & Lpt::StatusBereit, Lpt::StatusBereit);
  ASSERT_TRUE(Lpt::Schreiben(reinterpret_cast<const uint8_t*>(teil.data()), teil.size()));
  // Programmende mitten im Auftrag
  PdfDrucker::Retten();
  std::vector<std::string> p = Pdfs("DRUCK");
  ASSERT_EQ(p.size(), 1u);
  std::string aus;
  EXPECT_EQ(Cups::Ausfuehren({"qpdf", "--show-npages", ordner + "/DRUCK/" + p[0]}, aus, 30000), 0);
  // A and B end with a form feed, C does not: 2 + 1 = 3 pages, so the unfinished one is saved too.
  EXPECT_EQ(aus, "3\n");
  // Verworfen wird danach nichts mehr doppelt.
  EXPECT_EQ(Lpt::AuftragEnde(), Lpt::Ende::Gut);
  EXPECT_EQ(Pdfs("DRUCK").size(), 1u);
}

}  // namespace
