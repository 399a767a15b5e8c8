// Drucken im echten Programm: F5 hängt die Bescheinigung an eine Sammeldatei
// LPT1; an einer Pipe ohne Leser kommt die Bereitschaftsfrage, "Nochmal"
// druckt, sobald ein Leser da ist. Ohne Drucker und mit einem Ordner in
// TAVO_LPT1 wird die Bescheinigung eine PDF-Datei; ohne Drucker sagt das
// einmal je Lauf ein Hinweis. Fehlt tavo-pcl2pdf oder stürzt es ab, kommt die
// Bereitschaftsfrage, und "Nochmal" druckt den ganzen Auftrag.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "e2e/ablauf.h"
#include "e2e/vt.h"
#include "platform/cp437.h"
#include "common/ordner.h"
#include "platform/drucker/cups.h"

namespace {

// Prints the certificate for the first record with F5 and checks what arrives at the printer
// channel: raw bytes in a file or pipe, or the text of a PDF. Seite supplies the expected bytes,
// PdfText the extracted text. The tests prepare LPT1 or the target folder before calling Starten.
// Each test holds its own session, while the fixture shares only the folder and its two records.
bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }

// Test literals are UTF-8, while the data file and the printed page hold CP437 bytes; without this
// conversion every umlaut would differ.
std::string B(std::string_view utf8) { return Cp437::AusUtf8(utf8); }

using Ablauf::Heute;  // heute wie auf der Bescheinigung: T.M.JJ

// Die Seite für Jörg Müller, von Hand nach der Tabelle der Bescheinigung.
std::string Seite() {
  return Ablauf::BescheinigungJoerg("Am Grünen Stiege 17b", "49876 Feldmark", "Feldmark");
}

const char* const F5 = "\x1B[15~";

class Druck : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgrammDa()) GTEST_SKIP() << "Programm " TAVO_PROGRAMM " noch nicht gebaut";
    ordner = Hilfe::OrdnerAnlegen("tavo_e2e_druck");
    ASSERT_FALSE(ordner.empty());
    Hilfe::DateiSchreiben(ordner + "/TAVO.INI", "9798.TVO\r\n");
    // Fields are separated by tabs, and the one before the birth date is empty. Müller comes
    // first, so F5 right after the start concerns his record.
    Hilfe::DateiSchreiben(ordner + "/9798.TVO",
                          B(" 7c\tMüller\tJörg\tm\t\t13.05.85\r\n 8a\tZander\tZoe\tw\t\t01.01.86\r\n"));
  }
  void TearDown() override {
    if (ordner.empty()) return;
    if (!Hilfe::OrdnerLoeschen(ordner)) ADD_FAILURE();
  }
  // Startet und wartet, bis die Liste steht.
  bool Starten(std::unique_ptr<Vt::Sitzung>& s, std::vector<std::string> umgebung = {}) {
    Vt::Optionen o;
    o.verzeichnis = ordner;
    o.umgebung = std::move(umgebung);
    s = std::make_unique<Vt::Sitzung>(o);
    // Waiting for the name ensures that the record is on screen before a test sends F5.
    return s->WarteAufText("Müller", 5000);
  }
  std::string ordner;
};

TEST_F(Druck, F5HaengtAnDieSammeldateiAn) {
  // Existing content makes the difference between appending and overwriting visible.
  Hilfe::DateiSchreiben(ordner + "/LPT1", "alt");
  std::unique_ptr<Vt::Sitzung> s;
  ASSERT_TRUE(Starten(s)) << s->Zeile(2);
  s->Senden(F5);
  ASSERT_TRUE(s->WarteAufText("Druck der Schulbescheinigung von Jörg Müller", 3000));
  s->Senden("\r");
  std::string soll = "alt" + Seite();
  std::string ist;
  s->WarteBis([&] {
    ist = Hilfe::DateiLesen(ordner + "/LPT1");
    // Compares with >= so that surplus output also ends the wait; the equality check below then
    // fails at once instead of after the deadline.
    return ist.size() >= soll.size();
  });
  EXPECT_EQ(ist, soll);
}

TEST_F(Druck, PipeOhneLeserFragtNochmalDrucktMitLeser) {
  // The pipe exists before the start but nobody has opened it for reading, which is what brings up
  // the question on the first F5.
  ASSERT_EQ(mkfifo((ordner + "/LPT1").c_str(), 0600), 0);
  std::unique_ptr<Vt::Sitzung> s;
  ASSERT_TRUE(Starten(s)) << s->Zeile(2);
  s->Senden(F5);
  ASSERT_TRUE(s->WarteAufText("Der Drucker ist nicht eingeschaltet oder reagiert nicht!", 3000));

  // O_NONBLOCK lets this open return although no writer is there yet, and keeps the later reads
  // from blocking the test.
  int leser = open((ordner + "/LPT1").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(leser, 0);
  s->Senden("\r");  // Nochmal
  ASSERT_TRUE(s->WarteAufText("Druck der Schulbescheinigung von Jörg Müller", 3000));
  s->Senden("\r");  // OK
  std::string soll = Seite(), ist;
  s->WarteBis([&] {
    // A read gives 0 without a writer and -1 while an open pipe is empty. Both end the inner loop,
    // and the next round tries again until the whole page has been collected.
    char puffer[4096];
    ssize_t n;
    while ((n = read(leser, puffer, sizeof puffer)) > 0) ist.append(puffer, size_t(n));
    return ist.size() >= soll.size();
  });
  EXPECT_EQ(ist, soll);
  // Nach dem Auftrag ist der Kanal zu: der Leser sieht das Dateiende.
  char rest[16];
  // Starts at -1 so that only a real read can produce the 0. While the writer still holds the pipe
  // open, an empty read gives -1 and the wait goes on.
  ssize_t n = -1;
  s->WarteBis([&] {
    n = read(leser, rest, sizeof rest);
    return n == 0;
  });
  EXPECT_EQ(n, 0);
  close(leser);
}

// Wartet mit Frist, bis im Ordner eine fertige PDF-Datei liegt, und gibt ihren Text.
std::string PdfText(Vt::Sitzung& s, const std::string& ordner) {
  // At most 100 rounds of Pumpen(50) form the deadline; the session is served meanwhile, so the
  // program can go on working.
  for (int i = 0; i < 100; ++i) {
    s.Pumpen(50);
    // The folder may not exist yet, and directory_iterator would throw on a missing one.
    if (!std::filesystem::is_directory(ordner)) continue;
    for (const auto& e : std::filesystem::directory_iterator(ordner)) {
      std::string name = e.path().filename().string();
      // Names with a leading dot are passed over, so a file still under such a name is not read.
      if (name[0] == '.' || e.path().extension() != ".pdf") continue;
      std::string aus;
      // The "-" sends the text to standard output, which ends up in aus. If the tool fails, the
      // empty result makes the caller's text search fail.
      if (Cups::Ausfuehren({"pdftotext", e.path().string(), "-"}, aus, 10000) != 0) return "";
      return aus;
    }
  }
  return "";
}

const char* const Hinweis = "Kein Drucker gefunden: gedruckt als PDF in DRUCK";

int PdfAnzahl(const std::string& ordner) {
  int n = 0;
  if (std::filesystem::is_directory(ordner))
    for (const auto& e : std::filesystem::directory_iterator(ordner))
      n += e.path().filename().string()[0] != '.' && e.path().extension() == ".pdf";
  return n;
}

// Erste Schirmzeile mit dem Text; 0, wenn keine.
int ZeileVon(const Vt::Sitzung& s, const std::string& text) {
  for (int y = 1; y <= 25; ++y)
    if (s.Zeile(y).find(text) != std::string::npos) return y;
  return 0;
}

bool KeinDruckergeraet() { return access("/dev/usb/lp0", F_OK) != 0 && access("/dev/lp0", F_OK) != 0; }

// Der erste Auftrag ohne Drucker sagt, wo er liegt; der zweite nicht mehr.
TEST_F(Druck, OhneDruckerLiegtDiePdfInDruckUndEinmalDerHinweis) {
  if (!KeinDruckergeraet()) GTEST_SKIP() << "dieser Rechner hat ein Druckergerät";
  unsetenv("TAVO_LPT1");
  std::unique_ptr<Vt::Sitzung> s;
  ASSERT_TRUE(Starten(s)) << s->Zeile(2);
  s->Senden(F5);
  ASSERT_TRUE(s->WarteAufText("Druck der Schulbescheinigung von Jörg Müller", 3000));
  s->Senden("\r");
  std::string text = PdfText(*s, ordner + "/DRUCK");
  EXPECT_NE(text.find("Schulbescheinigung"), std::string::npos) << text;
  EXPECT_NE(text.find("Jörg Müller, geboren am 13.05.85"), std::string::npos) << text;
  EXPECT_NE(text.find("Feldmark, den " + Heute()), std::string::npos) << text;
  ASSERT_TRUE(s->WarteAufText(Hinweis, 5000)) << s->Zeile(12);
  const int zeile = ZeileVon(*s, Hinweis);
  EXPECT_NE(s->Zeile(zeile + 2).find(" OK "), std::string::npos) << s->Zeile(zeile + 2);
  EXPECT_EQ(s->Zeile(zeile + 2).find("Abbruch"), std::string::npos);
  s->Senden("\r");
  ASSERT_TRUE(s->WarteBis([&] { return ZeileVon(*s, Hinweis) == 0; }));

  s->Senden(F5);
  ASSERT_TRUE(s->WarteAufText("Druck der Schulbescheinigung von Jörg Müller", 3000));
  s->Senden("\r");
  ASSERT_TRUE(s->WarteBis([&] { return PdfAnzahl(ordner + "/DRUCK") == 2; }));
  ASSERT_TRUE(s->WarteAufRuhe());
  EXPECT_EQ(ZeileVon(*s, Hinweis), 0);
  EXPECT_EQ(ZeileVon(*s, "Druck der Schulbescheinigung"), 0);
}

// tavo-pcl2pdf fehlt (Bereitschaftsfrage vor dem Auftrag) oder stürzt ab (am
// Ende des Auftrags): "Nochmal", sobald es wieder geht, druckt den ganzen
// Auftrag; Register, Datei und Schirm bleiben, wie sie waren.
TEST_F(Druck, PdfDruckerFehltOderStuerztAbNochmalDruckt) {
  if (!KeinDruckergeraet()) GTEST_SKIP() << "dieser Rechner hat ein Druckergerät";
  for (bool absturz : {false, true}) {
    SCOPED_TRACE(absturz ? "stürzt ab" : "fehlt");
    std::filesystem::remove_all(ordner + "/DRUCK");
    const std::string umsetzer = ordner + "/umsetzer";
    std::filesystem::remove(umsetzer);
    if (absturz) {
      Hilfe::DateiSchreiben(umsetzer, "#!/bin/sh\ncat >/dev/null\nkill -SEGV $$\n");
      ASSERT_EQ(chmod(umsetzer.c_str(), 0755), 0);
    }
    const std::string daten = Hilfe::DateiLesen(ordner + "/9798.TVO");
    std::unique_ptr<Vt::Sitzung> s;
    ASSERT_TRUE(Starten(s, {"TAVO_PCL2PDF=" + umsetzer})) << s->Zeile(2);
    ASSERT_TRUE(s->WarteAufRuhe());
    std::vector<std::string> vorher;
    for (int y = 1; y <= 25; ++y) vorher.push_back(s->Zeile(y));
    s->Senden(F5);
    if (!absturz) {
      ASSERT_TRUE(s->WarteAufText("Der Drucker ist nicht eingeschaltet oder reagiert nicht!", 3000));
      s->Senden("\r");  // Nochmal: fehlt noch immer
      ASSERT_TRUE(s->WarteAufRuhe());
      ASSERT_TRUE(s->WarteAufText("Der Drucker ist nicht eingeschaltet oder reagiert nicht!", 3000));
      ASSERT_EQ(symlink(TAVO_PCL2PDF, umsetzer.c_str()), 0);
      s->Senden("\r");  // Nochmal
    }
    ASSERT_TRUE(s->WarteAufText("Druck der Schulbescheinigung von Jörg Müller", 3000));
    s->Senden("\r");
    if (absturz) {
      ASSERT_TRUE(s->WarteAufText("Der Drucker ist nicht eingeschaltet oder reagiert nicht!", 5000));
      EXPECT_EQ(PdfAnzahl(ordner + "/DRUCK"), 0);
      const std::string neu = ordner + "/umsetzer.neu";
      ASSERT_EQ(symlink(TAVO_PCL2PDF, neu.c_str()), 0);
      ASSERT_EQ(rename(neu.c_str(), umsetzer.c_str()), 0);
      s->Senden("\r");  // Nochmal
    }
    std::string text = PdfText(*s, ordner + "/DRUCK");
    EXPECT_NE(text.find("Jörg Müller, geboren am 13.05.85"), std::string::npos) << text;
    EXPECT_NE(text.find("Feldmark, den " + Heute()), std::string::npos) << text;
    ASSERT_TRUE(s->WarteAufText(Hinweis, 5000));
    s->Senden("\r");
    ASSERT_TRUE(s->WarteBis([&] { return ZeileVon(*s, Hinweis) == 0; }));
    ASSERT_TRUE(s->WarteAufRuhe());
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(s->Zeile(y), vorher[size_t(y - 1)]) << "Zeile " << y;
    EXPECT_EQ(PdfAnzahl(ordner + "/DRUCK"), 1);
    EXPECT_EQ(Hilfe::DateiLesen(ordner + "/9798.TVO"), daten);
  }
}

TEST_F(Druck, OrdnerAusDerUmgebung) {
  std::filesystem::create_directory(ordner + "/aus");
  std::unique_ptr<Vt::Sitzung> s;
  ASSERT_TRUE(Starten(s, {"TAVO_LPT1=" + ordner + "/aus"})) << s->Zeile(2);
  s->Senden(F5);
  ASSERT_TRUE(s->WarteAufText("Druck der Schulbescheinigung von Jörg Müller", 3000));
  s->Senden("\r");
  EXPECT_NE(PdfText(*s, ordner + "/aus").find("Am Grünen Stiege 17b"), std::string::npos);
  // The folder from the variable replaces the default, so DRUCK must not even be created.
  EXPECT_FALSE(std::filesystem::exists(ordner + "/DRUCK"));
}

}  // namespace
