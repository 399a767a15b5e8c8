// Tabellen: "laden" einer .CSV, "speichern unter" als .CSV und .XLSX. Eine
// Kopie ersetzt nie die Datendatei oder ihre Sicherung, und das Register
// bleibt an seine Datei gebunden.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/arbeitsmappe.h"

#include "datafiles/csv_lesen.h"
#include "datafiles/tabelle.h"
#include "hilfe.h"

using namespace Hilfe;

namespace {

const char* const Ueberschreiben = "Die Datei gibt es schon. Überschreiben?";

// Geladen(x) sets the stage and Unberuehrt(x), with the same x, checks it after the export. Both
// files hold short texts that differ from the records in memory, so an export that hit either of
// them shows in the comparison.
class Tabelle : public DateiTest {
 protected:
  // Ein geladenes Register D.TVO mit Sicherung D.BAK.
  void Geladen(bool geaendert) {
    Schreiben("D.TVO", "alt\r\n");
    Schreiben("D.BAK", "sicherung\r\n");
    // Both lines bring five tabs of their own; twelve more make 17, the separators of a full
    // record of 18 fields.
    const std::string rest(12, '\t');
    Fuellen({" 7c\tMüller\tJörg\tm\t05131 12345\t05.06.84" + rest, "10a\t=1+1\t\"Ann\"; Lena\tw\t+49 511\t" + rest});
    AlsGeladen("D.TVO");
    Bank::Geaendert = geaendert;
  }
  // The copy must not act as a save: name, flag and both records stay, and D.BAK would hold "alt"
  // if D.TVO had been rotated into it.
  void Unberuehrt(bool geaendert) {
    EXPECT_EQ(Lesen("D.TVO"), "alt\r\n");
    EXPECT_EQ(Lesen("D.BAK"), "sicherung\r\n");
    EXPECT_EQ(Bank::DateiName.Roh(), "D.TVO");
    EXPECT_EQ(Bank::Geaendert, geaendert);
    EXPECT_EQ(Bank::SatzAnzahl, 2);
  }
  // Counts hidden names too and leaves out only . and .., so a forgotten temporary file raises the
  // number whatever it is called. A folder that cannot be opened gives 0.
  int Eintraege() const {
    int n = 0;
    if (DIR* d = opendir(ordner.c_str())) {
      while (dirent* e = readdir(d)) n += std::string(e->d_name) != "." && std::string(e->d_name) != "..";
      closedir(d);
    }
    return n;
  }
};

const std::string KopfCsv =
    "Gruppe;Nachname;Vorname;Geschlecht;Telefon;Geburtsdat.;Geburtsort;Staatsang.;Konfession;Erz.Name;"
    "Erz.Vorname;Strasse/Nr.;PLZ/Ort;Einsch. GS;Abg. Schule;Eintr. IGS;Abgang IGS;Abschluß\r\n";

TEST_F(Tabelle, CsvKopieOhneSicherungUndOhneAenderungsstand) {
  for (bool geaendert : {false, true}) {
    SCOPED_TRACE(geaendert);
    Neustart();
    // The first round leaves KLASSE.CSV behind. With it still there the second would stop at the
    // overwrite question, for {} supplies no key to answer it.
    unlink(Pfad("KLASSE.CSV").c_str());
    Geladen(geaendert);
    ASSERT_EQ(Unter("KLASSE.CSV", {}).code, -1) << SchirmText();
    // =1+1 and +49 511 get an apostrophe in front, so a spreadsheet shows text instead of
    // calculating. "Ann"; Lena contains quotes and the separator, so the field is wrapped in
    // quotes and its own are doubled. The blank before 7c survives.
    EXPECT_EQ(Lesen("KLASSE.CSV"), "\xEF\xBB\xBF" + KopfCsv +
                                       " 7c;Müller;Jörg;m;05131 12345;05.06.84;;;;;;;;;;;;\r\n"
                                       "10a;'=1+1;\"\"\"Ann\"\"; Lena\";w;'+49 511;;;;;;;;;;;;;\r\n");
    Unberuehrt(geaendert);
    EXPECT_FALSE(Da("KLASSE.BAK"));
    EXPECT_EQ(Eintraege(), 3) << "eine Hilfsdatei blieb liegen";
  }
}

TEST_F(Tabelle, VorhandeneDateiNurNachRueckfrage) {
  Neustart();
  Geladen(true);
  Schreiben("KLASSE.CSV", "alt");
  ASSERT_EQ(Unter("KLASSE.CSV", {}).halt, Skript::Halt::Angehalten);
  EXPECT_GT(ZeileVon(Ueberschreiben), 0) << SchirmText();
  EXPECT_TRUE(AufSchirm(" Nein ") && AufSchirm(" Ja "));

  Neustart();
  Geladen(true);
  Schreiben("KLASSE.CSV", "alt");
  ASSERT_EQ(Unter("KLASSE.CSV", {Inout::TasteEsc}).code, -1);
  EXPECT_EQ(Lesen("KLASSE.CSV"), "alt");
  Unberuehrt(true);

  // Follows the refusal without a restart, so the same register is exported again. The lower-case
  // name has to reach the existing KLASSE.CSV; a second file beside it would make four entries.
  ASSERT_EQ(Unter("klasse.csv", {Inout::TasteEnter}).code, -1);
  EXPECT_EQ(Lesen("KLASSE.CSV").substr(0, 9), "\xEF\xBB\xBFGruppe");
  Unberuehrt(true);
  EXPECT_EQ(Eintraege(), 3);
}

TEST_F(Tabelle, NieUeberDieDatendateiOderIhreSicherung) {
  for (const char* ziel : {"D.TVO", "D.BAK"}) {
    SCOPED_TRACE(ziel);
    Neustart();
    Geladen(true);
    unlink(Pfad("K.CSV").c_str());
    // The link has a name of its own, so comparing names would let the export through; only
    // looking at the file behind it reveals D.TVO or D.BAK.
    symlink(Pfad(ziel).c_str(), Pfad("K.CSV").c_str());
    ASSERT_EQ(Unter("K.CSV", {}).halt, Skript::Halt::Angehalten);
    EXPECT_GT(ZeileVon("Das ist die Datendatei des Registers oder ihre Sicherung!"), 0) << SchirmText();
    Neustart();
    Geladen(true);
    ASSERT_EQ(Unter("K.CSV", {Inout::TasteEnter}).code, -1) << SchirmText();
    Unberuehrt(true);
  }
}

TEST_F(Tabelle, XlsxIstEineArbeitsmappeOhneSicherung) {
  Neustart();
  Geladen(false);
  ASSERT_EQ(Unter("C:\\KLASSE.XLSX", {}).code, -1) << SchirmText();
  const std::string mappe = Lesen("KLASSE.XLSX");
  ASSERT_GT(mappe.size(), 1000u);
  EXPECT_EQ(mappe.substr(0, 2), "PK");
  EXPECT_FALSE(Da("KLASSE.BAK"));
  Unberuehrt(false);
  EXPECT_EQ(Eintraege(), 3);
}

// tavo-csv2xlsx fehlt, scheitert, stürzt ab oder hängt: die Meldung mit dem
// Grund, eine vorhandene Mappe bleibt, keine Hilfsdatei, das Register unberührt.
TEST_F(Tabelle, XlsxOhneFunktionierendesProgrammMeldungUndNichtsGeschrieben) {
  // rumpf becomes the body of a shell script posing as the converter, grund the line expected on
  // the screen. The bodies with cat drain their input first, so exit state or output decides the
  // case and not a broken pipe.
  struct Fall {
    const char* rumpf;  // nullptr: das Programm fehlt
    const char* grund;
  } faelle[] = {
      {nullptr, "Das Programm tavo-csv2xlsx ist nicht installiert."},
      {"cat >/dev/null; echo kaputt >&2; exit 1", "Das Programm tavo-csv2xlsx meldet Fehler 1."},
      {"cat >/dev/null; printf 'PK halb'; kill -SEGV $$", "Das Programm tavo-csv2xlsx wurde abgebrochen oder ist abgestürzt."},
      {"cat >/dev/null; exit 0", "Das Programm tavo-csv2xlsx lieferte keine Arbeitsmappe."},
      {"cat >/dev/null; echo keine Mappe", "Das Programm tavo-csv2xlsx lieferte keine Arbeitsmappe."},
      {"exec sleep 60", "Das Programm tavo-csv2xlsx antwortet nicht."},
  };
  // Copied into a string because setenv below may invalidate what getenv returned. The variable
  // must be set before the test starts, as a string cannot be built from a null pointer.
  const std::string echt = std::getenv("TAVO_CSV2XLSX");
  const std::string attrappe = Pfad("ATTRAPPE");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.grund);
    Neustart();
    Geladen(true);
    Schreiben("K.XLSX", "alt");
    if (f.rumpf) {
      std::ofstream(attrappe) << "#!/bin/sh\n" << f.rumpf << "\n";
      chmod(attrappe.c_str(), 0755);
    }
    setenv("TAVO_CSV2XLSX", f.rumpf ? attrappe.c_str() : Pfad("FEHLT").c_str(), 1);
    Arbeitsmappe::Frist(300);
    // Fehlt es, kommt nicht einmal die Frage nach dem Überschreiben.
    const Skript::Ergebnis e = Unter("K.XLSX", f.rumpf ? std::initializer_list<uint16_t>{Inout::TasteEnter}
                                                        : std::initializer_list<uint16_t>{});
    // Put back before the first ASSERT, which leaves the test at once on failure; later tests
    // would otherwise inherit the dummy and the short limit.
    setenv("TAVO_CSV2XLSX", echt.c_str(), 1);
    Arbeitsmappe::Frist(30000);
    // The dummy lies in the test folder and would count as a fourth entry in Eintraege.
    unlink(attrappe.c_str());
    ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
    EXPECT_GT(ZeileVon("Die Arbeitsmappe ließ sich nicht schreiben."), 0) << SchirmText();
    EXPECT_GT(ZeileVon(f.grund), 0) << SchirmText();
    EXPECT_EQ(Lesen("K.XLSX"), "alt");
    Unberuehrt(true);
    EXPECT_EQ(Eintraege(), 3) << "eine Hilfsdatei blieb liegen";
  }
}

TEST_F(Tabelle, CsvLadenWieEinImport) {
  Neustart();
  // E-Mail matches no field, PLZ and Ort merge into one, and 24 times x exceeds the 20 characters
  // kept of the surname: one case for each rule of the import.
  const std::string csv = "Klasse;Name;Vorname;E-Mail;PLZ;Ort\r\n7c;Müller;Jörg;j@m.de;30823;Garbsen\r\n"
                          "10a;" + std::string(24, 'x') + ";Anna;;;\r\n";
  Schreiben("KLASSE.CSV", csv);
  ASSERT_EQ(Lauf([] { Datei::Laden("KLASSE.CSV"_t); }).halt, Skript::Halt::Angehalten);
  EXPECT_GT(ZeileVon("Diese Spalten passen zu keinem Feld und wurden nicht übernommen:"), 0) << SchirmText();
  EXPECT_GT(ZeileVon(" E-Mail"), 0);
  EXPECT_GT(ZeileVon("1 Feld war zu lang und wurde gekürzt."), 0);

  Neustart();
  Tasten({Inout::TasteEnter});
  ASSERT_EQ(Lauf([] { Datei::Laden("KLASSE.CSV"_t); }).code, -1) << SchirmText();
  // 7c is padded to three places, the umlauts are CP437 bytes, and the ten tabs after the first
  // name lead from field 3 to field 13.
  EXPECT_EQ(Register(), (std::vector<std::string>{" 7c\tM\x81ller\tJ\x94rg\t\t\t\t\t\t\t\t\t\t30823 Garbsen\t\t\t\t\t",
                                                  "10a\t" + std::string(20, 'x') + "\tAnna\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t"}));
  EXPECT_EQ(Bank::DateiName.Roh(), "KLASSE.TVO");
  EXPECT_FALSE(Bank::Geaendert);
  // "speichern" schreibt die .TVO daneben; die Tabelle bleibt, wie sie war.
  ASSERT_EQ(Lauf([] { Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("KLASSE.CSV"), csv);
  EXPECT_EQ(Lesen("KLASSE.TVO").substr(0, 12), " 7c\tM\x81ller\tJ");
}

TEST_F(Tabelle, CsvOhneTabelleGibtDieFormatmeldung) {
  // Empty, a single column without a separator, and the start of a ZIP archive. The last needs its
  // length 7, since a string built from the bare literal would end at the first zero byte.
  for (const std::string& inhalt : {std::string(), std::string("Name\r\nMeier\r\n"), std::string("PK\x03\x04\0\0\0", 7)}) {
    Neustart();
    Schreiben("K.CSV", inhalt);
    Tasten({Inout::TasteEnter});
    ASSERT_EQ(Lauf([] { Datei::Laden("K.CSV"_t); }).code, -1);
    EXPECT_EQ(Bank::SatzAnzahl, 0);
    EXPECT_TRUE(Bank::DateiName.Leer());
    Neustart();
    Schreiben("K.CSV", inhalt);
    ASSERT_EQ(Lauf([] { Datei::Laden("K.CSV"_t); }).halt, Skript::Halt::Angehalten);
    EXPECT_GT(ZeileVon("Es gibt Probleme beim Laden von Disk! (Formatfehler)"), 0) << SchirmText();
  }
}

// Die Felder der Ausfuhr sind die des Formulars, auch bei zu wenigen und
// zu vielen Tabulatoren und zu langen Feldern.
TEST(TabelleEigenschaft, FelderWieSatzZerlegen) {
  std::mt19937 zufall(7);
  for (int fall = 0; fall < 500; ++fall) {
    std::string zeile;
    // 0 to 254 characters, about one in six a tab: short lines have fewer than the 17 tabs of a
    // full record, long ones around 40.
    const int laenge = int(zufall() % 255);
    for (int k = 0; k < laenge; ++k) zeile += zufall() % 6 == 0 ? '\t' : char('a' + zufall() % 26);
    Bank::RegisterInitialisieren();
    Bank::SatzTabelle[1] = Bank::BlockAnlegen(KurzText::Aus(zeile));
    Bank::SatzAnzahl = 1;
    Bank::SatzFelder erwartet;
    Bank::SatzZerlegen(1, erwartet);
    std::string_view felder[Bank::FeldAnzahl + 1];
    Datei::Tabelle::FelderVon(zeile, felder);
    for (int f = 1; f <= Bank::FeldAnzahl; ++f) ASSERT_EQ(felder[f], erwartet.Feld[f].Bytes()) << zeile << " Feld " << f;
    Bank::PlatzLeeren(1);
    Bank::SatzAnzahl = 0;
  }
}

// Eigenschaft: was als CSV hinausgeht, kommt als dieselben Satzzeilen zurück,
// auch mit Trennzeichen, Anführungszeichen, Formelzeichen und Umlauten.
TEST(TabelleEigenschaft, CsvHinUndZurueckGleicheSaetze) {
  const std::string zeichen = "aZ09 ;\"'=+-@.,/\x81\x84\x94\x99\xE1\x82";
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937 zufall(seed);
    auto wahl = [&](int n) { return int(zufall() % unsigned(n)); };
    Bank::RegisterInitialisieren();
    Bank::SatzAnzahl = 0;
    const int n = wahl(6);
    std::vector<std::string> erwartet;
    for (int i = 1; i <= n; ++i) {
      Bank::SatzFelder f;
      for (int k = 1; k <= Bank::FeldAnzahl; ++k) {
        std::string w;
        // Up to the full length but never beyond, which is why gekuerzt must come out as 0.
        const int laenge = wahl(Bank::FeldLaenge[k] + 1);
        // Date fields get valid dates only, days 01 to 09 and months 10 to 12, such as 05.11.84;
        // random characters might not come back unchanged.
        if (k == 6 || k == 14 || k == 16 || k == 17) {
          if (laenge > 0) w = "0" + std::to_string(1 + wahl(9)) + ".1" + std::to_string(wahl(3)) + "." + std::to_string(10 + wahl(90));
        } else {
          for (int c = 0; c < laenge; ++c) w += zeichen[size_t(wahl(int(zeichen.size())))];
        }
        // FeldUebernehmen may alter the value, so the expectation is built from f and not from w.
        Bank::FeldUebernehmen(f, k, KurzText::Aus(w));
      }
      std::string zeile;
      for (int k = 1; k <= Bank::FeldAnzahl; ++k) zeile += (k > 1 ? "\t" : "") + f.Feld[k].Roh();
      erwartet.push_back(zeile);
      Bank::SatzTabelle[i] = Bank::BlockAnlegen(KurzText::Aus(zeile));
      Bank::SatzAnzahl = int16_t(i);
    }
    const std::string csv = Datei::Tabelle::CsvText();
    const Datei::CsvLesen::Ergebnis e = Datei::CsvLesen::Einlesen(csv, 1999);
    std::vector<std::string> zurueck;
    for (const KurzText& z : e.zeilen) zurueck.push_back(z.Roh());
    ASSERT_EQ(zurueck, erwartet) << "Startwert " << seed << "\n" << csv;
    EXPECT_TRUE(e.ausgelassen.empty());
    EXPECT_EQ(e.gekuerzt, 0);
    for (int i = 1; i <= Bank::SatzAnzahl; ++i) Bank::PlatzLeeren(i);
    Bank::SatzAnzahl = 0;
  }
}

}  // namespace
