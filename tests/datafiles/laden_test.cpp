// Laden und Importieren: Zeilenregeln, Grenzen, Meldungen und Ausgänge.
#include <sys/time.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include "hilfe.h"

using namespace Hilfe;

namespace {

// Three end states: the register holds the new records, the register is empty after a failed read,
// or the previous register is left exactly as it was.
enum class Ausgang { Geladen, Fehler, Abgelehnt };

struct Fall {
  const char* wozu;
  const char* datei;  // Name im Host-Ordner
  std::string inhalt;
  // May be a DOS path or differ in case from the name on the host, as "liste.tvo" does from
  // LISTE.TVO.
  const char* name;   // wie Laden ihn bekommt
  // With nullptr the case runs once and no dialog may appear. Otherwise it runs twice, first to
  // look at the dialog and then to answer it. A message does not imply failure: replaced
  // characters are reported and the file still loads.
  const char* meldung;
  const char* knopf;
  Ausgang ausgang;
  std::vector<std::string> zeilen;
  // The name in the bank afterwards. It is nullptr in the refused cases, where it is not read
  // because the old name must remain.
  const char* dateiname;
};

// Lengths around the limit: 254 characters still load, 255 are a format error. These strings must
// be defined before the table that copies them.
const std::string X254(254, 'x'), X255(255, 'x'), X400(400, 'x');
const char* const Formatfehler = "Es gibt Probleme beim Laden von Disk! (Formatfehler)";
const char* const NichtAutomatisch = "Datei kann nicht automatisch geladen werden!";

// Importing a .TXT puts a blank before a line that does not start with 1. A line of 254 x
// therefore grows to 255 and fails, while "1" and 253 x stay at 254 and load; an empty line
// becomes a single blank. A .TVO gets no such blank. The extension is taken from the first dot, so
// A.B.TVO has ".B.T" and is refused.
const Fall Faelle[] = {
    {"CR LF", "L.TVO", "a\r\nb\r\n", "L.TVO", nullptr, nullptr, Ausgang::Geladen, {"a", "b"}, "L.TVO"},
    {"CR allein", "L.TVO", "a\rb\r", "L.TVO", nullptr, nullptr, Ausgang::Geladen, {"a", "b"}, "L.TVO"},
    {"LF ohne CR gehört zum Text", "L.TVO", "a\nb\r\nc", "L.TVO", nullptr, nullptr, Ausgang::Geladen,
     {"a\nb", "c"}, "L.TVO"},
    {"CR CR LF: leere Zeile dazwischen", "L.TVO", "a\r\r\nb", "L.TVO", nullptr, nullptr, Ausgang::Geladen,
     {"a", "", "b"}, "L.TVO"},
    {"Ctrl-Z beendet", "L.TVO", "a\r\nb\x1A\r\nc\r\n", "L.TVO", nullptr, nullptr, Ausgang::Geladen,
     {"a", "b"}, "L.TVO"},
    {"leere Datei", "L.TVO", "", "L.TVO", nullptr, nullptr, Ausgang::Geladen, {}, "L.TVO"},
    {"leere Zeile wird leerer Satz", "L.TVO", "a\r\n\r\nb\r\n", "L.TVO", nullptr, nullptr,
     Ausgang::Geladen, {"a", "", "b"}, "L.TVO"},
    {"CP437 unverändert", "L.TVO", "\x81\x84\xE1\t\x99\r\n", "L.TVO", nullptr, nullptr,
     Ausgang::Geladen, {"\x81\x84\xE1\t\x99"}, "L.TVO"},
    {"254 Zeichen", "L.TVO", "a\r\n" + X254 + "\r\n", "L.TVO", nullptr, nullptr, Ausgang::Geladen,
     {"a", X254}, "L.TVO"},
    {"255 Zeichen", "L.TVO", "a\r\n" + X255 + "\r\nb\r\n", "L.TVO", Formatfehler, "Abbruch",
     Ausgang::Fehler, {}, ""},
    {"400 Zeichen", "L.TVO", X400, "L.TVO", Formatfehler, "Abbruch", Ausgang::Fehler, {}, ""},
    {"Import: Blank vor Nicht-1", "DATEN/LISTE.TXT", "7c\tA\r\n10a\tB\r\n\r\n", "C:\\DATEN\\LISTE.TXT",
     nullptr, nullptr, Ausgang::Geladen, {" 7c\tA", "10a\tB", " "}, "C:\\DATEN\\LISTE.TVO"},
    {"Import: 254 wird 255", "L.TXT", X254, "L.TXT", Formatfehler, "Abbruch", Ausgang::Fehler, {}, ""},
    {"Import: 254 mit 1 vorn", "L.TXT", "1" + X254.substr(1), "L.TXT", nullptr, nullptr,
     Ausgang::Geladen, {"1" + X254.substr(1)}, "L.TVO"},
    // DOS-Namen kennen keine Groß-/Kleinschreibung, auch nicht in der Endung.
    {"Erweiterung klein", "LISTE.TVO", "a\r\n", "liste.tvo", nullptr, nullptr, Ausgang::Geladen, {"a"},
     "liste.TVO"},
    {"Import klein", "LISTE.TXT", "7c\r\n", "Liste.Txt", nullptr, nullptr, Ausgang::Geladen, {" 7c"},
     "Liste.TVO"},
    // Rettungsdateien laden wie Datendateien und werden unter .TVO gespeichert.
    {"Rettung .SAV", "D.SAV", "7c\r\n", "D.SAV", nullptr, nullptr, Ausgang::Geladen, {"7c"}, "D.TVO"},
    {"Rettung .sa9", "D.SA9", "a\r\n", "d.sa9", nullptr, nullptr, Ausgang::Geladen, {"a"}, "d.TVO"},
    // UTF-8 aus LibreOffice oder Linux-Werkzeugen: nach CP437, LF beendet Zeilen.
    {"Import UTF-8 mit BOM und LF", "U.TXT", "\xEF\xBB\xBF" "7c\tM\xC3\xBCller\tJ\xC3\xB6rg\n10a\tStra\xC3\x9F" "e\n",
     "U.TXT", nullptr, nullptr, Ausgang::Geladen, {" 7c\tM\x81ller\tJ\x94rg", "10a\tStra\xE1" "e"}, "U.TVO"},
    {"Import UTF-8 CR LF, ohne Ende", "U.TXT", "5b\t\xC3\x84rzte\r\n\r\n6a\t\xC3\xA9", "U.TXT", nullptr, nullptr,
     Ausgang::Geladen, {" 5b\t\x8Erzte", " ", " 6a\t\x82"}, "U.TVO"},
    {"Import UTF-8: Fehlendes wird ?", "U.TXT", "8c\t\xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x82\xAC \xE2\x80\xA2\n", "U.TXT",
     "Beim Einlesen wurden 4 Zeichen ohne Gegenstück durch \"?\" ersetzt.", "Weiter", Ausgang::Geladen,
     {" 8c\t?\xA2" "d? ? ?"}, "U.TVO"},
    {"Import UTF-8: zu lange Zeile", "U.TXT", "1\xC3\xA4" + X254 + "\n", "U.TXT", Formatfehler, "Abbruch",
     Ausgang::Fehler, {}, ""},
    // CP437 mit LF bleibt beim alten Weg: kein gültiges UTF-8 (0x81 allein).
    {"Import CP437 bleibt", "C.TXT", "7c\tM\x81ller\r\n", "C.TXT", nullptr, nullptr, Ausgang::Geladen,
     {" 7c\tM\x81ller"}, "C.TVO"},
    // Eine .TVO wird nie umgesetzt, auch wenn sie wie UTF-8 aussieht.
    {"TVO nie umgesetzt", "L.TVO", "\xEF\xBB\xBF" "a\xC3\xBC\r\n", "L.TVO", nullptr, nullptr, Ausgang::Geladen,
     {"\xEF\xBB\xBF" "a\xC3\xBC"}, "L.TVO"},
    {"andere Endung", "LISTE.DOC", "a\r\n", "LISTE.DOC", NichtAutomatisch, "Ende", Ausgang::Abgelehnt, {},
     nullptr},
    {"ohne Erweiterung", "LISTE", "a\r\n", "LISTE", NichtAutomatisch, "Ende", Ausgang::Abgelehnt, {}, nullptr},
    {"A.B.TVO: Erweiterung .B.T", "A.B.TVO", "a\r\n", "A.B.TVO", NichtAutomatisch, "Ende",
     Ausgang::Abgelehnt, {}, nullptr},
    {"fehlt", "ANDERS.TVO", "a\r\n", "FEHLT.TVO", NichtAutomatisch, "Ende", Ausgang::Abgelehnt, {}, nullptr},
};

class Laden : public DateiTest {
 protected:
  const std::vector<std::string> alt{"alt1", "alt2"};
  // Sets values that a fresh load would not leave behind, so that both an untouched and a replaced
  // state can be told from it.
  void AltesRegister() {
    RegisterFuellen(alt);
    Bank::DateiName = "ALT.TVO"_t;
    Bank::DateiZeit = 12345;
    Bank::Geaendert = true;
    Bank::AktSatz = 2;
    Bank::BalkenZeile = 1;
  }
  void Unveraendert() {
    EXPECT_EQ(Register(), alt);
    EXPECT_EQ(Bank::DateiName.Roh(), "ALT.TVO");
    EXPECT_EQ(Bank::DateiZeit, 12345u);
    EXPECT_TRUE(Bank::Geaendert);
    EXPECT_EQ(Bank::AktSatz, 2);
    EXPECT_EQ(Bank::BalkenZeile, 1);
  }
  // The current record is 1 even when the register is empty, as after a read error with a count of
  // 0.
  void Frisch(int anzahl) {
    EXPECT_FALSE(Bank::Geaendert);
    EXPECT_EQ(Bank::SatzAnzahl, anzahl);
    EXPECT_EQ(Bank::AktSatz, 1);
    EXPECT_EQ(Bank::ListenAnfang, 1);
    EXPECT_EQ(Bank::BalkenZeile, 0);
    EXPECT_TRUE(InvarianteHaelt());
  }
};

TEST_F(Laden, TabelleDerFaelle) {
  for (const Fall& f : Faelle) {
    SCOPED_TRACE(f.wozu);
    Neustart();
    // Paths with a slash in the table all lie in DATEN, so this one folder is enough; a row with
    // another folder would need its own.
    if (std::string(f.datei).find('/') != std::string::npos) mkdir(Pfad("DATEN").c_str(), 0755);
    Schreiben(f.datei, f.inhalt);
    const KurzText name = Basis::AusUtf8(f.name);

    // No key is scripted for this first run, so the dialog finds no input and the run halts with
    // the message still on the screen, where text and colours can be checked.
    if (f.meldung != nullptr) {
      AltesRegister();
      auto e = Lauf([&] { Datei::Laden(name); });
      ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
      const int y = ZeileVon(f.meldung);
      ASSERT_GT(y, 0) << SchirmText();
      const int x = SpalteVon(y, f.meldung);
      EXPECT_EQ(Skript::Attribut(x, y), 0x30);
      EXPECT_TRUE(AufSchirm(std::string(" ") + f.knopf + " "));
      // The button stands two rows below the message. The search text begins with a blank, so
      // adding 1 reaches the first letter of the label.
      EXPECT_EQ(Skript::Attribut(SpalteVon(y + 2, std::string(" ") + f.knopf + " ") + 1, y + 2), 0x5E);
      // Starts over for the second run, now with Enter ready for the dialog. The file is not
      // written again, so it has to survive the restart.
      Neustart();
      Tasten({Inout::TasteEnter});
    }
    // Needed in every case: the checks below compare against this old state, and the restart above
    // comes after the first setup.
    AltesRegister();
    // Sperre und Ordner der geladenen Datei und die gefundenen Rettungen (von
    // Hand geladen) sind die Deskriptoren, die bleiben.
    Datei::DateiVergessen();
    Datei::RettungenVergessen();
    // Counted after lock, folder and rescue files have been let go. The same two calls come again
    // before the second count, so a difference can come only from a descriptor that loading left
    // open.
    const int dateien = OffeneDateien();
    auto e = Lauf([&] { Datei::Laden(name); });
    ASSERT_EQ(e.code, -1) << "nicht zurückgekehrt\n" << SchirmText();
    Datei::DateiVergessen();
    Datei::RettungenVergessen();
    EXPECT_EQ(OffeneDateien(), dateien) << "Datei nicht geschlossen";

    switch (f.ausgang) {
      case Ausgang::Geladen:
        EXPECT_EQ(Register(), f.zeilen);
        EXPECT_EQ(Bank::DateiName.Roh(), f.dateiname);
        // The old stamp was 12345, so any other value shows that loading set a new one.
        EXPECT_NE(Bank::DateiZeit, 12345u);
        Frisch(int(f.zeilen.size()));
        break;
      case Ausgang::Fehler:
        EXPECT_TRUE(Bank::DateiName.Leer());
        EXPECT_NE(Bank::DateiZeit, 12345u);  // Stempel der Datei, die scheiterte
        Frisch(0);
        break;
      case Ausgang::Abgelehnt:
        Unveraendert();
        break;
    }
  }
}

TEST_F(Laden, HoechstensZeilen1999OhneMeldung) {
  // The limit itself, one line more, and far more.
  for (int n : {1999, 2000, 2500}) {
    SCOPED_TRACE(n);
    Neustart();
    std::string inhalt;
    // Numbered lines show which ones were kept: record 1999 must read "z1999", so the surplus is
    // dropped at the end and not at the start.
    for (int i = 1; i <= n; ++i) inhalt += "z" + std::to_string(i) + "\r\n";
    Schreiben("VIEL.TVO", inhalt);
    Bank::Geaendert = true;
    auto e = Lauf([] { Datei::Laden("VIEL.TVO"_t); });
    // No key is scripted, so a dialog would halt the run and the code would not be -1. This is
    // what proves that no message appears.
    ASSERT_EQ(e.code, -1) << SchirmText();
    EXPECT_EQ(Bank::SatzAnzahl, 1999);
    EXPECT_EQ(Bank::Satz(1999).Roh(), "z1999");
    EXPECT_EQ(Bank::SatzTabelle[2000], nullptr);
    EXPECT_FALSE(Bank::Geaendert);
  }
}

TEST_F(Laden, JedeZeileEinBlockIhrerGroesse) {
  Schreiben("L.TVO", "abc\r\n\r\n" + X254 + "\r\n");
  const long vorher = PC::HeapFrei();
  ASSERT_EQ(Lauf([] { Datei::Laden("L.TVO"_t); }).code, -1);
  EXPECT_EQ(vorher - PC::HeapFrei(), 4 + 1 + 255);
  // Records are counted from 1, and byte 0 of a block is the length.
  EXPECT_EQ(Bank::SatzTabelle[1][0], 3);
  EXPECT_EQ(Bank::SatzTabelle[2][0], 0);
}

// Lesefehler und Speichermangel: Register leer, Speicher zurückgegeben,
// Datei geschlossen.
TEST_F(Laden, FehlerBeimLesen) {
  struct Fehlerfall {
    const char* wozu;
    bool lesen, endeTest;
    long frei;  // freier Speicher zu Beginn, 0 = unbegrenzt
    // The word in brackets in the message. When a planned read error meets too little memory, as
    // with 4999 bytes free, the shortage is the reason shown.
    const char* grund;
  };
  // 100 Zeichen je Zeile: bei 5150 frei passen zwei (5000 vor jeder Zeile), die dritte nicht.
  const Fehlerfall faelle[] = {
      {"Zeile lesen", true, false, 0, "Lesefehler"},
      {"Ende-Test", false, true, 0, "Lesefehler"},
      {"Ende-Test bei knappem Speicher", false, true, 4999, "Speichermangel"},
      {"Speicher reicht nur für zwei Zeilen", false, false, 5150, "Speichermangel"},
  };
  // Each line takes 101 bytes as a record. From 5150 free bytes the first leaves 5049, still
  // enough for the 5000 wanted before the next line; the second leaves 4948, and the third is not
  // read.
  const std::string inhalt = std::string(100, 'a') + "\r\n" + std::string(100, 'b') + "\r\n" +
                             std::string(100, 'c') + "\r\n";
  for (const Fehlerfall& f : faelle) {
    SCOPED_TRACE(f.wozu);
    // Called before both runs, so that each starts with the same file, budget and planned error.
    // The restart comes first because the budget is worked out from the memory in use after it.
    auto vorbereiten = [&] {
      Neustart();
      Schreiben("L.TVO", inhalt);
      // Standard budget minus free memory is what is in use now; adding the wanted amount leaves
      // exactly that much free. With 1000 bytes in use and 5150 wanted, the budget becomes 6150.
      if (f.frei > 0) PC::HeapBudgetSetzen(PC::HeapBudgetStandard - PC::HeapFrei() + f.frei);
      if (f.lesen) Dos::FehlerEinplanen(Dos::Operation::Lesen, Dos::Lesefehler);
      if (f.endeTest) Dos::FehlerEinplanen(Dos::Operation::EndeTest, Dos::Lesefehler);
    };
    vorbereiten();
    ASSERT_EQ(Lauf([] { Datei::Laden("L.TVO"_t); }).halt, Skript::Halt::Angehalten);
    EXPECT_TRUE(AufSchirm(std::string("Es gibt Probleme beim Laden von Disk! (") + f.grund + ")")) << SchirmText();
    EXPECT_TRUE(AufSchirm(" Abbruch "));

    vorbereiten();
    Bank::DateiName = "ALT.TVO"_t;
    Bank::Geaendert = true;
    // Measured with the limits already set and before the load, so the later comparison also shows
    // that the records read before the error were given back.
    const long freiVorher = PC::HeapFrei();
    const int dateien = OffeneDateien();
    Tasten({Inout::TasteEnter});
    ASSERT_EQ(Lauf([] { Datei::Laden("L.TVO"_t); }).code, -1) << SchirmText();
    EXPECT_EQ(Bank::SatzAnzahl, 0);
    EXPECT_TRUE(InvarianteHaelt());
    EXPECT_TRUE(Bank::DateiName.Leer());
    EXPECT_FALSE(Bank::Geaendert);
    EXPECT_EQ(PC::HeapFrei(), freiVorher);
    EXPECT_EQ(OffeneDateien(), dateien);
  }
}

TEST_F(Laden, ZeitstempelDerDatei) {
  Schreiben("L.TVO", "a\r\n");
  struct tm t {};
  // struct tm counts years from 1900 and months from 0, so 97 and 10 mean November 1997, which the
  // unpacked stamp gives as 1997 and 11.
  t.tm_year = 97;
  t.tm_mon = 10;
  t.tm_mday = 11;
  t.tm_hour = 14;
  t.tm_min = 5;
  // Lets mktime decide whether summer time applies; the hour is local time, and 14 is expected
  // back.
  t.tm_isdst = -1;
  const time_t wann = mktime(&t);
  // utimes takes the access time first and the modification time second; both get the same value.
  struct timeval zeiten[2] = {{wann, 0}, {wann, 0}};
  ASSERT_EQ(utimes(Pfad("L.TVO").c_str(), zeiten), 0);
  ASSERT_EQ(Lauf([] { Datei::Laden("L.TVO"_t); }).code, -1);
  const Dos::ZeitTeile z = Dos::ZeitEntpacken(Bank::DateiZeit);
  EXPECT_EQ(z.Jahr, 1997);
  EXPECT_EQ(z.Monat, 11);
  EXPECT_EQ(z.Tag, 11);
  EXPECT_EQ(z.Stunde, 14);
  EXPECT_EQ(z.Minute, 5);
}

}  // namespace
