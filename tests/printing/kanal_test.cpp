// Fehler des Druckerkanals über die geskriptete Schnittstelle: nicht bereit,
// Abbruch, Schreibfehler mit "Nochmal" und mit "Abbruch".
#include <algorithm>

#include "hilfe.h"

using namespace Hilfe;

namespace {

using Inout::TasteEnter;
using Inout::TasteEsc;

// The scripted printer can refuse its status, a chosen write call or the end of a job. The tests
// first record a faultless output and then compare what arrives after "Nochmal" or "Abbruch" with
// it, byte for byte.
class Kanal : public DruckTest {
 protected:
  void Zwoelf() {
    std::vector<std::string> z;
    const char* namen[] = {"Abel", "Bauer", "Cohn", "Dorn", "Ernst", "Fuchs",
                           "Groß", "Hahn", "Imhof", "Jung", "Krug", "Lang"};
    for (const char* n : namen) z.push_back(std::string(" 7a\t") + n + "\tX");
    Fuellen(z);
  }
  // Die fehlerfreie Ausgabe einer Gruppenliste als Vergleich.
  std::string SaubereListe() {
    Zwoelf();
    // While this flag is set, output is silently dropped, so it must be cleared before the
    // function is called directly.
    Datei::DruckAbbruch = false;
    Datei::GruppenlisteDrucken("7a"_t, 1);
    // The bytes are copied before Ein starts the scripted printer afresh, so the reference
    // survives and the test begins with nothing sent.
    std::string s = Gesendet();
    Lpt::Test::Ein();
    return s;
  }
  std::string SaubereBescheinigung() {
    Fuellen({" 7a\tAbel\tAnna\tw\t\t01.02.90"});
    Bank::AktSatz = 1;
    Skript::Taste(TasteEnter);
    Skript::Lauf([] { Datei::SchulbescheinigungDrucken(); });
    std::string s = Gesendet();
    Lpt::Test::Ein();
    return s;
  }
  // Liste 7a über den Befehl, eine Kopie.
  static void ListeWaehlen() {
    // One Enter confirms the group, the other the preset single copy.
    Skript::Tippen("7a");
    Skript::Taste(TasteEnter);
    Skript::Taste(TasteEnter);
  }
};

TEST_F(Kanal, NichtBereitDannNochmalDruecktVomErstenByteAn) {
  std::string sauber = SaubereBescheinigung();
  ASSERT_EQ(sauber.substr(0, 2), "\x1B" "E");

  // No key is queued, so the run stops in the first of the two windows.
  Lpt::Test::NichtBereitFuer(2);
  auto e = Skript::Lauf([] { Datei::SchulbescheinigungDrucken(); });
  ASSERT_EQ(e.code, 0);
  // Das Bereitschaftsfenster kommt vor der Bestätigung.
  EXPECT_TRUE(AufSchirm("Der Drucker ist nicht eingeschaltet oder reagiert nicht!"));
  EXPECT_TRUE(AufSchirm(" Abbruch "));
  EXPECT_TRUE(AufSchirm(" Nochmal "));
  EXPECT_FALSE(AufSchirm("Druck der Schulbescheinigung"));
  EXPECT_EQ(Gesendet(), "");

  SetUp();
  Fuellen({" 7a\tAbel\tAnna\tw\t\t01.02.90"});
  Lpt::Test::NichtBereitFuer(2);
  Skript::Taste(TasteEnter);  // Nochmal
  Skript::Taste(TasteEnter);  // Nochmal
  Skript::Taste(TasteEnter);  // OK
  e = Skript::Lauf([] { Datei::SchulbescheinigungDrucken(); });
  EXPECT_EQ(e.code, -1);
  // Two queries fail and open a window each, the third succeeds and leads to the confirmation.
  // That makes three queries and three Enters.
  EXPECT_EQ(Lpt::Test::Statusabfragen(), 3);
  EXPECT_EQ(Gesendet(), sauber);
}

TEST_F(Kanal, AbbruchAmBereitschaftsfensterSendetNichts) {
  struct Fall {
    const char* name;
    void (*befehl)();
    // The list commands ask for group and copies before they check the printer, so they need these
    // keys first; the certificate goes straight to the check.
    bool liste;
  } faelle[] = {{"Bescheinigung", Datei::SchulbescheinigungDrucken, false},
                {"Gruppenliste", Datei::GruppenlistenBefehl, true},
                {"Infoliste", Datei::InfolistenBefehl, true}};
  for (const Fall& f : faelle) {
    SetUp();
    Zwoelf();
    Lpt::Test::Bereit(false);
    if (f.liste) ListeWaehlen();
    Skript::Taste(TasteEsc);
    auto e = Skript::Lauf(f.befehl);
    // Kein weiteres Fenster: der Befehl kehrt zurück.
    EXPECT_EQ(e.code, -1) << f.name;
    EXPECT_EQ(Lpt::Test::Statusabfragen(), 1) << f.name;
    EXPECT_EQ(Lpt::Test::Schreibaufrufe(), 0) << f.name;
    // The flag stays set after the command returns; the next job has to clear it.
    EXPECT_TRUE(Datei::DruckAbbruch) << f.name;
  }
}

TEST_F(Kanal, SchreibfehlerUndAbbruchVerwirftDenRestSamtSeitenvorschub) {
  std::string sauber = SaubereListe();
  std::string bescheinigung = SaubereBescheinigung();
  // The reference certificate has replaced the register, so the twelve pupils are filled in again.
  Zwoelf();
  // Aufruf 10 ist das Zeilenende hinter dem dritten Namen.
  Lpt::Test::SchreibFehler(10);
  ListeWaehlen();
  auto e = Skript::Lauf([] { Datei::GruppenlistenBefehl(); });
  ASSERT_EQ(e.code, 0);
  EXPECT_TRUE(AufSchirm("Der Drucker reagiert nicht!"));

  SetUp();
  Zwoelf();
  Lpt::Test::SchreibFehler(10);
  ListeWaehlen();
  Skript::Taste(TasteEsc);  // Abbruch
  e = Skript::Lauf([] { Datei::GruppenlistenBefehl(); });
  EXPECT_EQ(e.code, -1);  // kein zweites Fenster
  // The failed call counts as the tenth. After Esc there is no further one, not even for the form
  // feed.
  EXPECT_EQ(Lpt::Test::Schreibaufrufe(), 10);
  std::string bis = " 3.  Cohn, X";
  ASSERT_NE(sauber.find(bis), std::string::npos);
  // The output ends right behind the third name: the failed line end left no byte, and what came
  // before it was already sent.
  EXPECT_EQ(Gesendet(), sauber.substr(0, sauber.find(bis) + bis.size()));
  EXPECT_EQ(Gesendet().find('\f'), std::string::npos);

  // Der nächste Auftrag beginnt normal mit seiner Prüfung.
  Lpt::Test::GesendetLeeren();
  Fuellen({" 7a\tAbel\tAnna\tw\t\t01.02.90"});
  Bank::AktSatz = 1;
  Skript::Taste(TasteEnter);
  e = Skript::Lauf([] { Datei::SchulbescheinigungDrucken(); });
  EXPECT_EQ(e.code, -1);
  // A complete page proves that the abort of the previous job does not carry over into this one.
  EXPECT_EQ(Gesendet(), bescheinigung);
}

TEST_F(Kanal, SchreibfehlerUndNochmalSendetDenAufrufGanzNeu) {
  std::string sauber = SaubereListe();
  Zwoelf();
  Lpt::Test::SchreibFehler(9, 2);  // der dritte Name scheitert zweimal
  ListeWaehlen();
  // There are two failures and so two windows, each answered with "Nochmal".
  Skript::Taste(TasteEnter);
  Skript::Taste(TasteEnter);
  auto e = Skript::Lauf([] { Datei::GruppenlistenBefehl(); });
  EXPECT_EQ(e.code, -1);
  // Equality with the faultless list shows that the repeated call neither loses nor doubles a
  // byte.
  EXPECT_EQ(Gesendet(), sauber);
  EXPECT_FALSE(Datei::DruckAbbruch);
}

TEST_F(Kanal, LeereZeileUndStillesVerwerfen) {
  Datei::DruckZeile(KurzText());
  EXPECT_EQ(Gesendet(), "\r\n");
  Datei::DruckAbbruch = true;
  auto e = Skript::Lauf([] { Datei::DruckText("x"_t); Datei::DruckZeile("y"_t); });
  EXPECT_EQ(e.code, -1);
  // The one call is the empty line from above. With the flag set, both outputs return without a
  // write and without a window.
  EXPECT_EQ(Lpt::Test::Schreibaufrufe(), 1);
}

// Jeder Druckbefehl ist genau ein Auftrag, auch über mehrere Gruppen und nach
// einem Abbruch; ein gescheitertes Ende fragt wie ein Schreibfehler nach.
TEST_F(Kanal, JederBefehlEinAuftragMitEnde) {
  Zwoelf();
  Skript::Tippen("7a");
  Skript::Taste(TasteEnter);
  // The Backspace removes the preset 1; without it the 2 would be added to it.
  Skript::Tippen("\b2");  // zwei Kopien
  Skript::Taste(TasteEnter);
  EXPECT_EQ(Skript::Lauf([] { Datei::GruppenlistenBefehl(); }).code, -1);
  EXPECT_EQ(Lpt::Test::Auftraege(), 1);
  // Each copy fits on one page and ends with a form feed, yet both belong to the same job.
  EXPECT_EQ(std::count(Gesendet().begin(), Gesendet().end(), '\f'), 2);

  Lpt::Test::Bereit(false);
  Skript::Taste(TasteEsc);
  Bank::AktSatz = 1;
  EXPECT_EQ(Skript::Lauf([] { Datei::SchulbescheinigungDrucken(); }).code, -1);
  // The job that was aborted at the ready window is closed too, so the count rises from 1 to 2.
  EXPECT_EQ(Lpt::Test::Auftraege(), 2);

  struct Fall {
    Lpt::Ende ende;
    const char* meldung;
  } faelle[] = {{Lpt::Ende::Schreibfehler, "Der Drucker reagiert nicht!"},
                {Lpt::Ende::NichtBereit, "Der Drucker ist nicht eingeschaltet oder reagiert nicht!"}};
  for (const Fall& f : faelle) {
    SetUp();
    // The next two attempts to end the job fail with this result. Without a key the run stops at
    // the first window.
    Lpt::Test::EndeMeldet(f.ende, 2);
    auto e = Skript::Lauf([] { Datei::DruckerAuftragEnde(); });
    ASSERT_EQ(e.code, 0);
    EXPECT_TRUE(AufSchirm(f.meldung)) << f.meldung;
    EXPECT_TRUE(AufSchirm(" Nochmal ")) << f.meldung;

    SetUp();
    Lpt::Test::EndeMeldet(f.ende, 2);
    Skript::Taste(TasteEnter);  // Nochmal: scheitert noch einmal
    Skript::Taste(TasteEnter);  // Nochmal: gelingt
    EXPECT_EQ(Skript::Lauf([] { Datei::DruckerAuftragEnde(); }).code, -1);
    // Two failed attempts and a successful one make three.
    EXPECT_EQ(Lpt::Test::Auftraege(), 3) << f.meldung;

    SetUp();
    Lpt::Test::EndeMeldet(f.ende, 5);
    Skript::Taste(TasteEsc);  // Abbruch
    EXPECT_EQ(Skript::Lauf([] { Datei::DruckerAuftragEnde(); }).code, -1);
    // Five failures are prepared, but after Esc there is no second attempt.
    EXPECT_EQ(Lpt::Test::Auftraege(), 1) << f.meldung;
  }
}

}  // namespace
