// Die Dateiauswahl auf einem Wegwerf-Laufwerk, geprüft im Bildspeicher.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/script/skript.h"
#include "toolkit/dateiauswahl.h"
#include "toolkit/inout.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace fs = std::filesystem;

// Balken() finds the bar by its attribute alone, so these two values have to differ.
constexpr uint8_t Leiste = 0x30, Markiert = 0x5E;

KurzText T(const std::string& s) { return KurzText::Aus(s); }
// The dash takes several bytes in UTF-8, so n counts screen columns and the returned string is
// longer than n bytes.
std::string Striche(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "═";
  return s;
}

// Gives each test a fresh temporary directory as drive C:. pfad starts as "ALT" so that a test can
// see whether the dialog wrote to it, and zurueck tells a dialog that returned from one that was
// still open when the script stopped.
struct AuswahlTest : ::testing::Test {
  std::string wurzel;
  KurzText pfad = T("ALT");
  bool ergebnis = false, zurueck = false;

  void SetUp() override {
    char muster[] = "/tmp/auswahlXXXXXX";
    ASSERT_NE(mkdtemp(muster), nullptr);
    wurzel = muster;
    // Slot 0 is A: and slot 2 is C:. All five are set anew because a test may leave one mapped, as
    // LaufwerkstastenUndPiep does with slot 0.
    for (int lw = 0; lw < 5; ++lw) Dos::LaufwerkSetzen(lw, "");
    Dos::LaufwerkSetzen(2, wurzel.c_str());
    ASSERT_EQ(Dos::VerzeichnisWechseln(T("C:\\")), Dos::Ok);
    Skript::Zuruecksetzen();
    Inout::InoutInitialisieren();
    Inout::FarbeLeiste = Leiste;
    Inout::FarbeMarkiert = Markiert;
    Inout::CursorStandard = 2;
    Inout::MausInitialisieren();
  }
  void TearDown() override { fs::remove_all(wurzel); }

  std::string H(const std::string& rel) const { return wurzel + "/" + rel; }
  // The temporary stream closes at the end of the statement, so the full size is on disk before
  // the dialog reads the directory. The parent directory must already exist.
  void Datei(const std::string& rel, size_t groesse = 0) const {
    std::ofstream(H(rel), std::ios::binary) << std::string(groesse, 'x');
  }
  // tm counts years from 1900 and months from 0, so 11.11.1997 goes in as 97 and 10. With tm_isdst
  // at -1 mktime works out summer time itself, which keeps the given hour as local time. Stamp a
  // file after writing it, since writing renews its time.
  void Stempel(const std::string& rel, int j, int mo, int t, int h, int mi) const {
    std::tm tm{};
    tm.tm_year = j - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = t;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_isdst = -1;
    struct timeval tv[2] = {{mktime(&tm), 0}, {mktime(&tm), 0}};
    ASSERT_EQ(utimes(H(rel).c_str(), tv), 0);
  }
  // Nach der letzten Taste fragt die Auswahl noch die Maus ab: ein Zeitschritt
  // dahinter lässt sie die Taste ganz ausführen, bevor der Lauf anhält.
  // Ein angehaltener Lauf lässt sein Fenster offen; das ist kein Leck der
  // Auswahl (vergessene Fenster fängt der Heap-Vergleich nach Esc).
  Skript::Ergebnis Starten() {
    // This step goes to the end of the script, so keys and clicks must be queued before Starten()
    // is called.
    Skript::Zeit(0);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    // ergebnis and zurueck are assigned only when the dialog returns. A halted run keeps their old
    // values, so a test that has already seen a return sets zurueck back to false before the next
    // run.
    auto e = Skript::Lauf([&] {
      ergebnis = Inout::DateiAuswahl(pfad);
      zurueck = true;
    });
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    return e;
  }
  // Index des Eintrags unter dem Balken, -1 wenn keiner.
  int Balken() const {
    // The list has five cells per row, each 14 columns wide, starting at columns 6, 20, 34, 48 and
    // 62. Testing the first column of a cell is enough: a marked (20,4) gives k = 1 and index (4 -
    // 3) * 5 + 1 = 6.
    for (int y = 3; y <= 22; ++y)
      for (int k = 0; k < 5; ++k)
        if (Skript::Attribut(6 + 14 * k, y) == Markiert) return (y - 3) * 5 + k;
    return -1;
  }
  std::string Kopf() const { return Skript::Bereich(7, 2, 68); }
};

TEST_F(AuswahlTest, ReihenfolgeGeometrieUndFarben) {
  fs::create_directories(H("sub/SUB"));
  Datei("sub/B.TXT");
  // By raw byte value "B.TXT" would come before "a.txt". The list is expected to show A.TXT first,
  // so the order must not depend on the case of the host names.
  Datei("sub/a.txt");
  Stempel("", 1997, 11, 11, 9, 5);  // ".." in sub ist die Wurzel
  ASSERT_EQ(Dos::VerzeichnisWechseln(T("SUB")), Dos::Ok);
  auto fuellen = [] {
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x) PC::ZeichenAn(x, y) = '.', PC::AttributAn(x, y) = 0x17;
  };
  fuellen();

  // No key is queued, so the script runs out while the dialog waits for input, and its window
  // stays on the screen for the checks below.
  EXPECT_EQ(Starten().halt, Skript::Halt::Angehalten);
  EXPECT_FALSE(zurueck);
  // eine Listenzeile: Fenster Zeilen 2 bis 4, Spalten 5 bis 76
  std::string zeile(70, ' ');  // Spalten 6 bis 75
  // Each name starts one column inside its 14-column cell, so the offsets are 1 + 14 * k: 1, 15,
  // 29 and 43, which are screen columns 7, 21, 35 and 49.
  zeile.replace(1, 3, "..\\");
  zeile.replace(15, 4, "SUB\\");
  zeile.replace(29, 5, "A.TXT");
  zeile.replace(43, 5, "B.TXT");
  EXPECT_EQ(Skript::Bereich(5, 3, 72), "║" + zeile + "║");
  EXPECT_EQ(Skript::Zeichen(5, 2), 0xC9);
  EXPECT_EQ(Skript::Zeichen(76, 4), 0xBC);
  for (int x = 6; x <= 75; ++x) EXPECT_EQ(Skript::Attribut(x, 3), x <= 19 ? Markiert : Leiste) << x;
  // The 68 columns split into 9 for the path with its blanks, 40 dashes and 19 for the drive bar.
  // That puts "A" at column 57 and "Abbruch" at 67 to 73, the columns used for the colours below
  // and for the clicks in other tests.
  EXPECT_EQ(Kopf(), " C:\\SUB\\ " + Striche(40) + " A B C D E Abbruch ");
  for (int x : {57, 59, 61, 63, 65, 67, 73}) EXPECT_EQ(Skript::Attribut(x, 2), Markiert) << x;
  for (int x : {56, 58, 66, 74}) EXPECT_EQ(Skript::Attribut(x, 2), Leiste) << x;
  EXPECT_EQ(Skript::Bereich(6, 4, 70), "═ Verzeichnis ..\\ vom 11.11.1997 um 9:05 " + Striche(29));
  EXPECT_GE(PC::CursorStart(), 0x10);  // unsichtbar

  // Esc schließt und stellt den Schirm wieder her
  Skript::Zuruecksetzen();
  fuellen();
  Skript::Taste(27);
  Starten();
  EXPECT_TRUE(zurueck);
  EXPECT_FALSE(ergebnis);
  EXPECT_EQ(Skript::Bereich(1, 2, 80), std::string(80, '.'));
  EXPECT_EQ(Skript::Attribut(40, 3), 0x17);
  EXPECT_EQ(PC::CursorStart(), 6);
  EXPECT_EQ(PC::HeapFrei(), PC::HeapBudgetStandard);
}

TEST_F(AuswahlTest, SiebenEintraegeUndPfeiltasten) {
  for (int i = 1; i <= 7; ++i) Datei("F" + std::to_string(i) + ".TXT");
  // Right and left move by 1, also across row ends, and down and up by 5; a step that would leave
  // the list is dropped. Right, right, down goes 0, 1, 2 and stays at 2 because index 7 does not
  // exist. Down, left, up goes 5, 4 and stays at 4 because there is no row above.
  struct Fall {
    std::vector<uint16_t> tasten;
    int balken;
  } faelle[] = {
      {{}, 0},
      {{Inout::TasteRechts, Inout::TasteAb}, 6},
      {{Inout::TasteRechts, Inout::TasteRechts, Inout::TasteAb}, 2},
      {{Inout::TasteAb, Inout::TasteRechts, Inout::TasteRechts, Inout::TasteRechts, Inout::TasteRechts}, 6},
      {{Inout::TasteAb, Inout::TasteLinks, Inout::TasteAuf}, 4},
      {{Inout::TasteAb, Inout::TasteRechts, Inout::TasteAuf}, 1},
      {{Inout::TasteLinks, Inout::TasteAuf}, 0},
      {{Inout::TasteAb, Inout::TasteLinks, Inout::TasteRechts, Inout::TasteRechts}, 6},
  };
  for (const auto& f : faelle) {
    Skript::Zuruecksetzen();
    Inout::MausInitialisieren();
    for (uint16_t t : f.tasten) Skript::Taste(t);
    Starten();
    EXPECT_EQ(Balken(), f.balken) << testing::PrintToString(f.tasten);
    EXPECT_EQ(Skript::Zeichen(5, 5), 0xC8);  // Höhe 4: zwei Listenzeilen
    EXPECT_EQ(Skript::Bereich(7, 4, 6), "F6.TXT");
    // nur der Balken ist markiert
    int markiert = 0;
    for (int y = 3; y <= 4; ++y)
      for (int x = 6; x <= 75; ++x) markiert += Skript::Attribut(x, y) == Markiert;
    // One cell is 14 columns wide; an old bar that was not repainted would raise the count to 28.
    EXPECT_EQ(markiert, 14);
  }
}

TEST_F(AuswahlTest, HundertEintraegeMitMarke) {
  // With ".." these make 101 and 106 entries, so both exceed the limit of 100, the first by just
  // one.
  for (int anzahl : {100, 105}) {
    fs::remove_all(H("V"));
    fs::create_directory(H("V"));
    for (int i = 0; i < anzahl; ++i) {
      char n[32];
      snprintf(n, sizeof n, "V/F%03d.TXT", i);
      Datei(n);
    }
    ASSERT_EQ(Dos::VerzeichnisWechseln(T("C:\\V")), Dos::Ok);
    Skript::Zuruecksetzen();
    Starten();
    // The halted dialog gives no count back, so the directory is read once more directly and the
    // result taken from EintragAnzahl.
    Inout::AuswahlPfad = T("C:\\V\\");
    Inout::VerzeichnisLesen();
    EXPECT_EQ(Inout::EintragAnzahl, 100) << anzahl;
    // ".." zuerst, dann 99 Dateien; der hundertste Eintrag endet mit ">>>"
    EXPECT_EQ(Skript::Bereich(7, 3, 3), "..\\");
    // Index 99 lies in row 3 + 99 / 5 = 22 and cell 99 % 5 = 4, whose text starts at column 63. As
    // ".." takes index 0 and the files count from F000, this is F098.
    EXPECT_EQ(Skript::Bereich(63, 22, 8), "F098.>>>");
    EXPECT_EQ(Skript::Zeichen(5, 23), 0xC8);  // Höhe 22
  }
}

TEST_F(AuswahlTest, LangerPfadWirdGekuerzt) {
  std::string host, dos = "C:";
  for (const char* t : {"VERZEICH", "NIS12345", "ABCDEFGH", "IJKLMNOP", "QRSTUVWX"}) {
    host += std::string("/") + t;
    dos += std::string("\\") + t;
  }
  fs::create_directories(wurzel + host);
  ASSERT_EQ(Dos::VerzeichnisWechseln(T(dos)), Dos::Ok);
  dos += "\\";  // 48 Zeichen
  Starten();
  // Of the 48 characters the first five, "C:\VE", give way to three dots. With the blanks that
  // makes 1 + 3 + 43 + 1 = 48 columns, plus one dash and the 19 of the drive bar.
  EXPECT_EQ(Kopf(), " ..." + dos.substr(dos.size() - 43) + " " + Striche(1) + " A B C D E Abbruch ");

  // 45 Zeichen passen noch ungekürzt
  ASSERT_EQ(Dos::VerzeichnisWechseln(T("C:\\VERZEICH\\NIS12345\\ABCDEFGH\\IJKLMNOP")), Dos::Ok);
  fs::create_directory(wurzel + "/VERZEICH/NIS12345/ABCDEFGH/IJKLMNOP/QRSTU");
  ASSERT_EQ(Dos::VerzeichnisWechseln(T("QRSTU")), Dos::Ok);
  Skript::Zuruecksetzen();
  Starten();
  EXPECT_EQ(Kopf(), " C:\\VERZEICH\\NIS12345\\ABCDEFGH\\IJKLMNOP\\QRSTU\\ " + Striche(2) + " A B C D E Abbruch ");
}

TEST_F(AuswahlTest, FusszeileFuerDateien) {
  Datei("9798.TVO", 48213);
  Datei("9899.TVO", 7);
  Stempel("9798.TVO", 1997, 11, 11, 9, 5);
  Stempel("9899.TVO", 1998, 1, 2, 14, 30);
  Starten();
  // Day, month and hour carry no leading zero but minutes do, as 9:05 here and 2.1.1998 below
  // show. The text takes 55 columns and dashes fill the other 14.
  EXPECT_EQ(Skript::Bereich(7, 4, 69), " Datei 9798.TVO mit 48213 Bytes vom 11.11.1997 um 9:05 " + Striche(14));
  Skript::Zuruecksetzen();
  Skript::Taste(Inout::TasteRechts);
  Starten();
  EXPECT_EQ(Skript::Bereich(7, 4, 69), " Datei 9899.TVO mit 7 Bytes vom 2.1.1998 um 14:30 " + Striche(19));
}

TEST_F(AuswahlTest, LaufwerkstastenUndPiep) {
  fs::create_directories(H("SUB"));
  fs::create_directories(H("STICK/INHALT"));
  Dos::LaufwerkSetzen(0, H("STICK").c_str());
  ASSERT_EQ(Dos::VerzeichnisWechseln(T("C:\\SUB")), Dos::Ok);
  // Each drive keeps its own current directory: C: stays in SUB while A: becomes current, and the
  // key "c" later leads back to C:\SUB, not to the root.
  ASSERT_EQ(Dos::VerzeichnisWechseln(T("A:")), Dos::Ok);
  Starten();
  EXPECT_EQ(Kopf().substr(0, 5), " A:\\ ");
  EXPECT_EQ(Skript::Bereich(7, 3, 7), "INHALT\\");

  Skript::Zuruecksetzen();
  Skript::Tippen("c");
  Starten();
  EXPECT_EQ(Kopf().substr(0, 9), " C:\\SUB\\ ");
  EXPECT_EQ(Skript::Piepser(), 0);

  Skript::Zuruecksetzen();
  Skript::Tippen("E");
  Starten();
  EXPECT_EQ(Skript::Piepser(), 1);
  EXPECT_EQ(Kopf().substr(0, 9), " C:\\SUB\\ ");

  // Klick auf "A" in der Laufwerksleiste
  Skript::Zuruecksetzen();
  Skript::Klick(57, 2);
  Starten();
  EXPECT_EQ(Kopf().substr(0, 5), " A:\\ ");
}

TEST_F(AuswahlTest, EscNachDemBlaetternUndWahlEinerDatei) {
  fs::create_directories(H("SUB"));
  Datei("SUB/A.TXT");
  Datei("Z.TXT");
  Skript::Taste(Inout::TasteEnter);  // SUB steht zuerst
  Skript::Taste(27);
  Starten();
  EXPECT_TRUE(zurueck);
  EXPECT_FALSE(ergebnis);
  EXPECT_EQ(pfad.Roh(), "ALT");
  // Esc leaves pfad alone but does not undo the change of directory, so the next run opens in
  // C:\SUB with the bar on "..".
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "C:\\SUB");

  Skript::Zuruecksetzen();
  zurueck = false;
  Skript::Taste(Inout::TasteRechts);
  Skript::Taste(Inout::TasteEnter);
  Starten();
  EXPECT_TRUE(zurueck);
  EXPECT_TRUE(ergebnis);
  EXPECT_EQ(pfad.Roh(), "C:\\SUB\\A.TXT");
}

TEST_F(AuswahlTest, Mausklicks) {
  fs::create_directories(H("SUB"));
  Datei("SUB/A.TXT");
  Datei("SUB/B.TXT");
  ASSERT_EQ(Dos::VerzeichnisWechseln(T("SUB")), Dos::Ok);

  // leere Zelle hinter dem letzten Eintrag und Rahmen: nichts
  Skript::Klick(70, 3);
  Skript::Klick(40, 4);
  Skript::Klick(50, 2);
  Starten();
  EXPECT_FALSE(zurueck);
  EXPECT_EQ(Balken(), 0);

  // Klick auf B.TXT wählt die Datei
  Skript::Zuruecksetzen();
  Skript::Klick(40, 3);
  Starten();
  EXPECT_TRUE(zurueck);
  EXPECT_TRUE(ergebnis);
  EXPECT_EQ(pfad.Roh(), "C:\\SUB\\B.TXT");

  // Klick auf ".." geht nach oben, Klick auf "Abbruch" bricht ab
  Skript::Zuruecksetzen();
  zurueck = false;
  pfad = T("ALT");
  // The first click rereads the list in the root and keeps the dialog open; only then does the
  // second one hit "Abbruch" in the header.
  Skript::Klick(8, 3);
  Skript::Klick(70, 2);
  Starten();
  EXPECT_TRUE(zurueck);
  EXPECT_FALSE(ergebnis);
  EXPECT_EQ(pfad.Roh(), "ALT");
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "C:\\");
}

TEST_F(AuswahlTest, LeereListe) {
  // The root has no ".." entry, so the list holds nothing at all. Enter, arrows and a click on the
  // first cell must all cope with there being no entry to act on.
  Skript::Taste(Inout::TasteEnter);
  Skript::Taste(Inout::TasteAb);
  Skript::Taste(Inout::TasteRechts);
  Skript::Klick(8, 3);
  Starten();
  EXPECT_FALSE(zurueck);
  EXPECT_EQ(Skript::Zeichen(5, 4), 0xC8);  // Höhe 3
  EXPECT_EQ(Skript::Bereich(6, 4, 70), Striche(70));
  EXPECT_EQ(Balken(), -1);
  EXPECT_EQ(Kopf().substr(0, 5), " C:\\ ");
}

TEST_F(AuswahlTest, WechselScheitertMitPiep) {
  // ein Verzeichnis, dessen DOS-Pfad zu lang würde, lässt sich nicht betreten
  std::string host, dos = "C:";
  for (int i = 0; i < 7; ++i) {
    host += "/VERZ1234";
    dos += "\\VERZ1234";
  }
  // The path to the seventh level has 2 + 7 * 9 = 65 characters and can still be entered; "\TIEF"
  // would bring it to 70.
  fs::create_directories(wurzel + host + "/TIEF");
  ASSERT_EQ(Dos::VerzeichnisWechseln(T(dos)), Dos::Ok);
  Skript::Taste(Inout::TasteRechts);  // ".." und TIEF
  Skript::Taste(Inout::TasteEnter);
  Starten();
  EXPECT_FALSE(zurueck);
  EXPECT_EQ(Skript::Piepser(), 1);
  EXPECT_EQ(Balken(), 0);  // neu gelesen
  EXPECT_EQ(Skript::Bereich(21, 3, 5), "TIEF\\");
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), dos);
}

}  // namespace
