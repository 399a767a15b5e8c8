// Start der Programmschale gegen den Bildspeicher des Skripttreibers.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include <cstring>
#include <vector>

#include "platform/dos.h"
#include "platform/lpt.h"
#include "platform/pc.h"
#include "platform/script/skript.h"
#include "printing/druck.h"
#include "register/bank.h"
#include "register/befehle.h"
#include "shell/tavo.h"
#include "toolkit/dateiauswahl.h"
#include "toolkit/inout.h"
#include "common/ordner.h"

namespace {

// Jeder Test startet in einem leeren Ordner (ohne TAVO.INI, ohne LPT1).
class Start : public ::testing::Test {
 protected:
  void SetUp() override {
    char muster[] = "/tmp/tavo-start-XXXXXX";
    ordner_ = mkdtemp(muster);
    // The program looks for its files relative to the working directory, so changing into the new
    // folder is what hides any TAVO.INI from elsewhere.
    ASSERT_EQ(chdir(ordner_.c_str()), 0);
    Skript::Zuruecksetzen();
  }
  void TearDown() override {
    // Leave the folder before deleting it; otherwise the process would go on with a working
    // directory that no longer exists.
    if (chdir("/") != 0) {}
    Hilfe::OrdnerLoeschen(ordner_);
  }
  // Startet bis zur Hauptschleife; die Meldung des fehlgeschlagenen
  // automatischen Ladens wird mit Enter bestätigt.
  void StartenUndBestaetigen() {
    // The key is queued before the run. Starten uses it up on the message, and the run then ends
    // as Angehalten once the script has no more input. A failed ASSERT here leaves just this
    // helper, not the calling test.
    Skript::Taste(Inout::TasteEnter);
    auto e = Skript::Lauf([] { Tavo::Starten(); });
    ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  }
  std::string ordner_;
};

TEST_F(Start, OhneEinstellungsdateiMeldetDasAutomatischeLaden) {
  // No key is queued, so the run stops while the message is waiting and its text is still on the
  // screen to be searched.
  auto e = Skript::Lauf([] { Tavo::Starten(); });
  ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  bool gefunden = false;
  for (int y = 2; y <= 24; ++y)
    if (Skript::ZeileText(y).find("Das automatische Laden der Daten hat nicht geklappt!") != std::string::npos)
      gefunden = true;
  EXPECT_TRUE(gefunden);
}

// Die Meldung zu SCHULE.INI kommt auf der fertigen Oberfläche, vor dem Laden.
TEST_F(Start, SchlechteSchuleIniMeldetSichVorDemAutomatischenLaden) {
  Hilfe::DateiSchreiben(ordner_ + "/SCHULE.INI", "Fax=0511\r\n");
  // Searches rows 2 to 24, the work area between menu bar and button bar, and reads the screen as
  // it stands at the time of the call.
  auto steht = [](const std::string& text) {
    for (int y = 2; y <= 24; ++y)
      if (Skript::ZeileText(y).find(text) != std::string::npos) return true;
    return false;
  };
  auto e = Skript::Lauf([] { Tavo::Starten(); });
  ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  EXPECT_TRUE(steht("SCHULE.INI, Zeile 1: unbekannter Schlüssel \"Fax\""));
  EXPECT_FALSE(steht("Das automatische Laden"));
  // The menu bar is already drawn while the message waits, which proves the order: surface first,
  // then the message.
  EXPECT_EQ(Skript::Bereich(1, 1, 30), "  Datei   Schüler   Drucken   ");

  // Second start with the same SCHULE.INI. The one Enter confirms its message, so the run gets as
  // far as the loading message and stops there.
  Skript::Zuruecksetzen();
  Skript::Taste(Inout::TasteEnter);
  e = Skript::Lauf([] { Tavo::Starten(); });
  ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  EXPECT_FALSE(steht("SCHULE.INI"));
  EXPECT_TRUE(steht("Das automatische Laden der Daten hat nicht geklappt!"));
  // Datei::Schule is global and outlives the test; later tests in this process should find the
  // default letterhead again.
  Datei::Schule = Datei::Briefkopf();
}

TEST_F(Start, MenuleisteKnopfleisteUndArbeitsbereich) {
  StartenUndBestaetigen();
  EXPECT_EQ(Skript::Bereich(1, 1, 30), "  Datei   Schüler   Drucken   ");
  EXPECT_EQ(Skript::Bereich(65, 1, 13), "Tavo 0.8 -kw-");
  for (int x = 1; x <= 80; ++x) EXPECT_EQ(Skript::Attribut(x, 1), 0x30) << x;

  EXPECT_EQ(Skript::ZeileText(25),
            "     ▲        ▼      Bild ▲    Bild ▼    Suchen F1    Besch. F5    Infos <─┘    ");
  // First and last column of a button, both counted in. Two columns between neighbouring buttons
  // keep the bar colour: after 3 to 9, columns 10 and 11 must be 0x30 and column 12 is 0x5E again.
  struct Knopf {
    int von, bis;
  };
  const Knopf knoepfe[] = {{3, 9}, {12, 18}, {21, 28}, {31, 38}, {41, 51}, {54, 64}, {67, 77}};
  for (int x = 1; x <= 80; ++x) {
    bool aufKnopf = false;
    for (const Knopf& k : knoepfe) aufKnopf |= (x >= k.von && x <= k.bis);
    EXPECT_EQ(Skript::Attribut(x, 25), aufKnopf ? 0x5E : 0x30) << x;
  }
  for (int y = 2; y <= 24; ++y)
    for (int x = 1; x <= 80; ++x) {
      EXPECT_EQ(Skript::Zeichen(x, y), ' ');
      EXPECT_EQ(Skript::Attribut(x, y), 0x70);
    }
  EXPECT_GE(PC::CursorStart(), 0x10);  // Cursor verborgen
}

TEST_F(Start, EinstellungenDerSchale) {
  StartenUndBestaetigen();
  // The DruckTest fixture in tests/printing/hilfe.h sets these same colours, work area rows and
  // cursor value by hand. If one changes here, it has to change there too.
  EXPECT_EQ(Inout::FarbeArbeit, 0x70);
  EXPECT_EQ(Inout::FarbeLeiste, 0x30);
  EXPECT_EQ(Inout::FarbeMarkiert, 0x5E);
  EXPECT_EQ(Inout::FarbeSchatten, 0x08);
  EXPECT_EQ(Inout::ArbeitOben, 2);
  EXPECT_EQ(Inout::ArbeitUnten, 24);
  EXPECT_EQ(Inout::CursorStandard, 3);
  EXPECT_EQ(Inout::MenuAnzahl, 3);
}

// Befehle ohne Funktion zeigen den Hinweis mit "Weiter"; Esc und fremde Tasten
// in der Hauptschleife bleiben ohne Wirkung.
TEST_F(Start, NochNichtVerfuegbarUndStilleTasten) {
  StartenUndBestaetigen();
  std::string vorher;
  // Collects the text of all 25 rows, without colours; a change of attribute alone would not show
  // in the comparison below.
  for (int y = 1; y <= 25; ++y) vorher += Skript::ZeileText(y);

  Skript::Taste(Inout::TasteEsc);
  Skript::Taste('x');
  Skript::Taste(0x4400);  // F10 als Taste kommt in der Hauptschleife nicht an
  // The loop has no exit of its own. Lauf comes back when the script runs out of input, and that
  // is the Angehalten expected here.
  auto e = Skript::Lauf([] { for (;;) Tavo::HauptschleifenDurchlauf(); });
  ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  std::string nachher;
  for (int y = 1; y <= 25; ++y) nachher += Skript::ZeileText(y);
  EXPECT_EQ(nachher, vorher);

  // "Jahreswechsel": Datei-Menü, sieben Punkte abwärts (Trenner werden übersprungen).
  Skript::AltTippen();
  // Four steps suffice: with the menu as in ProgrammTexte, the bar goes from entry 1 to 3, 4, 5
  // and 7, passing over the separators at 2 and 6.
  for (int i = 0; i < 4; ++i) Skript::Taste(Inout::TasteAb);
  Skript::Taste(Inout::TasteEnter);
  e = Skript::Lauf([] { for (;;) Tavo::HauptschleifenDurchlauf(); });
  ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
  // Collected with |= over the rows, since hint and button may stand on different rows.
  bool hinweis = false, weiter = false;
  for (int y = 2; y <= 24; ++y) {
    std::string z = Skript::ZeileText(y);
    hinweis |= z.find("Diese Funktion ist in der Vorversion noch nicht verfügbar!") != std::string::npos;
    weiter |= z.find(" Weiter ") != std::string::npos;
  }
  EXPECT_TRUE(hinweis);
  EXPECT_TRUE(weiter);
}

// Was die Modulstarts setzen, dazu der Schirm nach dem ersten Menüschritt.
struct Stand {
  // Byte vectors instead of the original arrays, so that == compares contents and the copies
  // survive the second start.
  std::vector<uint8_t> bild, nachMenu, menuLage, knopfLage;
  int cursorX, cursorY, cursorStart, cursorEnde;
  int menuAnzahl, menuAktuell, textfarbe, spalte, zeile;
  Inout::Bereich bereich;
  bool tasteWartet, druckAbbruch;
  int eintraege;
  std::string pfad;
  int satzAnzahl, aktSatz, listenAnfang, balkenZeile;
  bool geaendert, einfuegeModus;
  std::string dateiName;
};

// Copies the object's raw memory, so types without operator== can be compared too. It suits plain
// data: a pointer inside would be compared by address. Taking t by reference keeps an array at its
// full size.
template <class T>
std::vector<uint8_t> Bytes(const T& t) {
  std::vector<uint8_t> v(sizeof t);
  std::memcpy(v.data(), &t, sizeof t);
  return v;
}

// Has a side effect: after reading the state it plays a menu step, so the program is no longer
// where it was. All fields except nachMenu must be read before that step, or they would describe
// the menu instead of the start.
Stand Aufnehmen() {
  Stand s;
  s.bild.assign(PC::Bildspeicher, PC::Bildspeicher + sizeof PC::Bildspeicher);
  s.menuLage = Bytes(Inout::MenuLage);
  s.knopfLage = Bytes(Inout::KnopfLage);
  s.cursorX = PC::CursorX();
  s.cursorY = PC::CursorY();
  s.cursorStart = PC::CursorStart();
  s.cursorEnde = PC::CursorEnde();
  s.menuAnzahl = Inout::MenuAnzahl;
  s.menuAktuell = Inout::MenuAktuell;
  s.textfarbe = Inout::Textfarbe;
  s.spalte = Inout::CursorSpalte();
  s.zeile = Inout::CursorZeile();
  s.bereich = Inout::AktBereich();
  s.tasteWartet = Inout::TasteWartet();
  s.druckAbbruch = Datei::DruckAbbruch;
  s.eintraege = Inout::EintragAnzahl;
  s.pfad = Inout::AuswahlPfad.Roh();
  s.satzAnzahl = Bank::SatzAnzahl;
  s.aktSatz = Bank::AktSatz;
  s.listenAnfang = Bank::ListenAnfang;
  s.balkenZeile = Bank::BalkenZeile;
  s.geaendert = Bank::Geaendert;
  s.einfuegeModus = Bank::EinfuegeModus;
  s.dateiName = Bank::DateiName.Roh();
  // Derselbe erste Schritt nach jedem Start: das Datei-Menü, Balken einen Punkt tiefer.
  Skript::AltTippen();
  Skript::Taste(Inout::TasteAb);
  Skript::Lauf([] { for (;;) Tavo::HauptschleifenDurchlauf(); });
  // The second picture catches leftovers that are invisible right after the start, such as a
  // remembered bar position that shows up when the menu opens.
  s.nachMenu.assign(PC::Bildspeicher, PC::Bildspeicher + sizeof PC::Bildspeicher);
  return s;
}

// Zwei Starts in einem Prozess: der zweite folgt auf einen ersten, der mitten
// in Dialogen, einem abgebrochenen Druck und einer halb gelesenen Taste
// stehen blieb, und sieht doch alles wie der erste.
TEST_F(Start, ZweiterStartWieDerErste) {
  StartenUndBestaetigen();
  // Taken before anything is disturbed; this is the reference for all comparisons at the end.
  const Stand erster = Aufnehmen();

  // Dateiauswahl offen stehen lassen ("laden").
  Skript::AltTippen();
  // Three steps down lead from entry 1 over 3 and 4 to 5, "laden". Nothing follows the Enter, so
  // the run ends inside the file selection.
  for (int i = 0; i < 3; ++i) Skript::Taste(Inout::TasteAb);
  Skript::Taste(Inout::TasteEnter);
  Skript::Lauf([] { for (;;) Tavo::HauptschleifenDurchlauf(); });
  // Ein Druckauftrag, abgebrochen, weil der Drucker nicht bereit ist.
  Lpt::Test::Ein();
  Lpt::Test::Bereit(false);
  // Esc answers the message that the printer is not ready, which sets DruckAbbruch.
  Skript::Taste(Inout::TasteEsc);
  Skript::Lauf([] { Datei::DruckerPruefen(); });
  Lpt::Test::Aus();
  // Checks that the leftover really exists. Without it the comparison of druckAbbruch below could
  // pass without testing anything; the same goes for TasteWartet further down.
  ASSERT_TRUE(Datei::DruckAbbruch);
  // Die erste Hälfte einer erweiterten Taste gelesen, die zweite nicht.
  Skript::Taste(Inout::TasteF1);
  // An extended key is delivered in two reads. A single ZeichenLesen takes the first, and the
  // second stays pending.
  Skript::Lauf([] { Inout::ZeichenLesen(); });
  ASSERT_TRUE(Inout::TasteWartet());
  // Ein Formular, mitten in der Eingabe verlassen.
  Skript::Tippen("Abc");
  Skript::Lauf([] { Bank::SchuelerNeu(); });
  // Ein Knopf, gehalten.
  Skript::Maus(5, 25);
  Skript::Druecken();
  Skript::Lauf([] { for (;;) Tavo::HauptschleifenDurchlauf(); });

  // From here the same steps as before the first snapshot: reset the driver, start, confirm,
  // record. A difference can therefore only come from what the interrupted runs left behind.
  Skript::Zuruecksetzen();
  StartenUndBestaetigen();
  const Stand zweiter = Aufnehmen();

  EXPECT_EQ(zweiter.bild, erster.bild);
  EXPECT_EQ(zweiter.nachMenu, erster.nachMenu);
  EXPECT_EQ(zweiter.menuLage, erster.menuLage);
  EXPECT_EQ(zweiter.knopfLage, erster.knopfLage);
  EXPECT_EQ(zweiter.cursorX, erster.cursorX);
  EXPECT_EQ(zweiter.cursorY, erster.cursorY);
  EXPECT_EQ(zweiter.cursorStart, erster.cursorStart);
  EXPECT_EQ(zweiter.cursorEnde, erster.cursorEnde);
  EXPECT_EQ(zweiter.menuAnzahl, erster.menuAnzahl);
  EXPECT_EQ(zweiter.menuAktuell, erster.menuAktuell);
  EXPECT_EQ(zweiter.textfarbe, erster.textfarbe);
  EXPECT_EQ(zweiter.spalte, erster.spalte);
  EXPECT_EQ(zweiter.zeile, erster.zeile);
  // Bereich is compared through its bytes, like the tables already stored that way in Stand.
  EXPECT_EQ(Bytes(zweiter.bereich), Bytes(erster.bereich));
  EXPECT_EQ(zweiter.tasteWartet, erster.tasteWartet);
  EXPECT_EQ(zweiter.druckAbbruch, erster.druckAbbruch);
  EXPECT_EQ(zweiter.eintraege, erster.eintraege);
  EXPECT_EQ(zweiter.pfad, erster.pfad);
  // The register values belong here as well, because the form above was left in the middle of an
  // entry and may have touched them.
  EXPECT_EQ(zweiter.satzAnzahl, erster.satzAnzahl);
  EXPECT_EQ(zweiter.aktSatz, erster.aktSatz);
  EXPECT_EQ(zweiter.listenAnfang, erster.listenAnfang);
  EXPECT_EQ(zweiter.balkenZeile, erster.balkenZeile);
  EXPECT_EQ(zweiter.geaendert, erster.geaendert);
  EXPECT_EQ(zweiter.einfuegeModus, erster.einfuegeModus);
  EXPECT_EQ(zweiter.dateiName, erster.dateiName);
}

}  // namespace
