// Tabellen am echten Programm: "speichern unter" als .CSV (ohne Sicherung,
// Rückfrage vor dem Ersetzen) und "laden" einer .CSV über die Dateiauswahl.
#include <gtest/gtest.h>
#include <unistd.h>

#include "e2e/ablauf.h"

using namespace Ablauf;

namespace {

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }

const std::string Klasse = Satz18({" 7c", "Müller", "Jörg", "m", "05131 4711"}) + "\r\n";

// Den Namen im Dialog "Speichern unter" ersetzen und bestätigen.
void Unter(Programm& p, const std::string& name) {
  p.Menu(1, 4);
  ASSERT_TRUE(p.Warte("Speichern unter")) << p.Bild();
  p.Taste("Rueck", 70);
  p.Tippen(name);
  p.Taste("Enter");
}

TEST(Tabellen, CsvHinausUndHerein) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"KLASSE.TVO", Klasse},
            {"TAVO.INI", "KLASSE.TVO\r\n"},
            {"SCHUELER.CSV", "Name;Vorname;Klasse;E-Mail\r\nSchulz;Ömer;10a;o@s.de\r\nAdam;Bea;5b;\r\n"}});
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(1)", 8000)) << p.Bild();

  Unter(p, "KLASSE.CSV");
  const std::string csv = "\xEF\xBB\xBFGruppe;Nachname;Vorname;Geschlecht;Telefon;Geburtsdat.;Geburtsort;Staatsang.;"
                          "Konfession;Erz.Name;Erz.Vorname;Strasse/Nr.;PLZ/Ort;Einsch. GS;Abg. Schule;Eintr. IGS;"
                          "Abgang IGS;Abschluß\r\n 7c;Müller;Jörg;m;05131 4711;;;;;;;;;;;;;\r\n";
  ASSERT_TRUE(p.WarteDatei(o, "KLASSE.CSV", csv)) << o.Lesen("KLASSE.CSV");
  EXPECT_EQ(o.Lesen("KLASSE.TVO"), Klasse);
  EXPECT_EQ(access((o.pfad + "/KLASSE.BAK").c_str(), F_OK), -1) << "eine Sicherung für die Tabelle";

  // Noch einmal: erst die Rückfrage, "Nein" lässt die Datei.
  Unter(p, "KLASSE.CSV");
  ASSERT_TRUE(p.Warte("Die Datei gibt es schon. Überschreiben?")) << p.Bild();
  p.Taste("Esc");
  ASSERT_TRUE(p.WarteWeg("Überschreiben?")) << p.Bild();

  // Laden über die Dateiauswahl: .., KLASSE.CSV, KLASSE.TVO, SCHUELER.CSV, TAVO.INI.
  p.Menu(1, 5);  // laden
  ASSERT_TRUE(p.Warte("KLASSE.CSV")) << p.Bild();
  p.Taste("Rechts", 3);
  ASSERT_TRUE(p.Warte("Datei SCHUELER.CSV")) << p.Bild();
  p.Taste("Enter");
  ASSERT_TRUE(p.Warte("Die aktuellen Daten werden beim Laden überschrieben!")) << p.Bild();
  p.Taste("Enter");
  ASSERT_TRUE(p.Warte("Diese Spalten passen zu keinem Feld und wurden nicht übernommen:")) << p.Bild();
  EXPECT_TRUE(p.Zeigt(" E-Mail")) << p.Bild();
  p.Taste("Enter");
  ASSERT_TRUE(p.Warte("Schulz")) << p.Bild();
  EXPECT_TRUE(p.Zeigt("Ömer")) << p.Bild();
  EXPECT_TRUE(p.Zeigt("SCHUELER")) << p.Bild();
  EXPECT_EQ(o.Lesen("KLASSE.CSV"), csv);
}

}  // namespace
