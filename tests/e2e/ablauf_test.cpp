// Arbeitsabläufe am echten Programm, jeweils aus einem leeren Ordner:
// suchen, bearbeiten, neu eingeben, löschen, sortieren, speichern, beenden und
// neu starten; Textdatei importieren; Bescheinigung und Gruppenlisten an eine
// Sammeldatei LPT1; ein Ablauf nur mit der Maus.
#include <gtest/gtest.h>
#include <unistd.h>

#include "e2e/ablauf.h"

namespace {

using namespace Ablauf;

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }
// GTEST_SKIP returns from the function it stands in, so this belongs directly in the test body; in
// a helper it would not stop the test. TAVO_PROGRAMM must be a string literal, because it is
// joined to its neighbours.
#define PROGRAMM_NOETIG() \
  if (!ProgrammDa()) GTEST_SKIP() << "Programm " TAVO_PROGRAMM " noch nicht gebaut"

// Von Hand geschriebene Sätze: ein voller Satz, kürzere, wie Dateien sie haben.
const std::string Zander = Zeile({" 8a", "Zander", "Zoe", "w", "0412-2", "01.01.86", ""});
// Already has all 18 fields, with the empty ones at the end kept as tabs.
const std::string Mueller = Satz18({" 7c", "Müller", "Jörg", "m", "0412-1", "13.05.85", "Feldmark", "deu", "eva",
                                    "Müller", "Uwe", "Am Hang 3", "49876 Feldmark", "92", "GS Nord", "01.08.96",
                                    "", ""});
const std::string Abel = Zeile({" 7c", "Abel", "Anna", "w"});
// The group takes three characters: two-digit years fill it, while one-digit years start with a
// blank.
const std::string Oezdemir = Zeile({"10a", "Özdemir", "Can", "m", "", "02.02.84", ""});

// Every record ends in CR LF, the last one too, so expected files can be compared byte for byte.
std::string Datei(const std::vector<std::string>& zeilen) {
  std::string s;
  for (const std::string& z : zeilen) s += z + "\r\n";
  return s;
}

// Names the register that the program opens at start, which is why each test puts a file of that
// name beside it.
const std::string Ini = "9798.TVO\r\n";

TEST(Ablauf, SuchenBearbeitenNeuLoeschenSortierenSpeichernNeustart) {
  PROGRAMM_NOETIG();
  // Kept unchanged for the end of the test, where the backup must equal it.
  const std::string original = Datei({Zander, Mueller, Abel, Oezdemir});
  Ordner o({{"TAVO.INI", Ini}, {"9798.TVO", original}});
  {
    // The inner scope closes this session before the second one starts in the same folder.
    Programm p(o);
    // The counter shows the bar's position and, in brackets, the number of records.
    ASSERT_TRUE(p.WarteZeile(1, "Jahr: 9798   1(4)")) << p.Bild();

    // F1 nach dem Nachnamen, Umlaut in anderer Schreibung.
    p.Taste("F1");
    ASSERT_TRUE(p.Warte("Nachname:"));
    p.Tippen("MUEL");
    p.Taste("Enter");
    ASSERT_TRUE(p.Warte("Gefunden:   Müller, Jörg, 7c")) << p.Bild();
    p.Taste("Enter");
    ASSERT_TRUE(p.WarteZeile(1, "2(4)"));
    // Row 1 is the title line, so record n stands on row n+1: record 2 has the bar's colour on row
    // 3, and record 1 above it has the normal one.
    EXPECT_EQ(p.Farbe(2, 3), 0x5E);
    EXPECT_EQ(p.Farbe(2, 2), 0x70);

    // F2 nach dem Vornamen.
    p.Taste("F2");
    ASSERT_TRUE(p.Warte("Vorname:"));
    p.Tippen("ca");
    p.Taste("Enter");
    ASSERT_TRUE(p.Warte("Gefunden:   Özdemir, Can, 10a")) << p.Bild();
    p.Taste("Enter");
    ASSERT_TRUE(p.WarteZeile(1, "4(4)"));

    // Vorname im Formular ändern: die Liste zeigt ihn.
    p.Taste("Enter");
    ASSERT_TRUE(p.Warte("Information und Bearbeitung")) << p.Bild();
    // Two steps down lead from the group past the last name to the first name, whose three letters
    // are then erased before typing.
    p.Taste("Runter", 2);
    p.Taste("Rueck", 3);
    p.Tippen("Cem");
    p.Taste("Enter");
    ASSERT_TRUE(p.WarteWeg("Information und Bearbeitung"));
    ASSERT_TRUE(p.WarteZeile(5, "Cem")) << p.Bild();
    // Pins the column as well; the row search before it would accept the name anywhere.
    EXPECT_EQ(p.s->Zelle(29, 5), "C");

    // Zwei Neue in einer Kette: Strg+Enter im Formular öffnet das nächste.
    p.Taste("Strg+Enter");
    ASSERT_TRUE(p.Warte("Eingabe von neuen Daten")) << p.Bild();
    p.Tippen("5b");
    p.Taste("Runter");
    p.Tippen("Neu");
    p.Taste("Runter");
    p.Tippen("Nina");
    p.Taste("Strg+Enter");
    // Both forms carry the same title, so waiting for the title alone could match the old form.
    // Only the vanished first name shows that the next one is open.
    ASSERT_TRUE(p.WarteWeg("Vorname    : Nina"));
    ASSERT_TRUE(p.Warte("Eingabe von neuen Daten"));
    p.Tippen("9a");
    p.Taste("Runter");
    p.Tippen("Berg");
    p.Taste("Runter");
    p.Tippen("Bea");
    p.Taste("Enter");
    ASSERT_TRUE(p.WarteWeg("Eingabe von neuen Daten"));
    // Register jetzt: Neu, Zander, Müller, Abel, Berg, Özdemir; Balken auf Satz 4.
    ASSERT_TRUE(p.WarteZeile(1, "4(6)")) << p.Bild();
    // The new records went in by group, not at the end: 5b comes first on row 2, and 9a lands just
    // before 10a on row 6.
    EXPECT_NE(p.Zeile(2).find("Neu"), std::string::npos);
    EXPECT_NE(p.Zeile(6).find("Berg"), std::string::npos);

    // Löschen mit zwei Fragen.
    p.Menu(2, 8);
    ASSERT_TRUE(p.Warte("Schüler löschen: Abel, Anna, 7c")) << p.Bild();
    p.Taste("Enter");
    ASSERT_TRUE(p.Warte("Sind Sie sicher?"));
    p.Taste("Enter");
    ASSERT_TRUE(p.WarteZeile(1, "3(5)")) << p.Bild();

    p.Taste("Strg+F10");
    // Before sorting, row 3 held the 8a record; the 7c record appearing there proves that the
    // order has changed.
    ASSERT_TRUE(p.WarteZeile(3, "Müller")) << p.Bild();
    EXPECT_NE(p.Zeile(4).find("Zander"), std::string::npos);

    p.Menu(1, 3);  // speichern
    // The backup must hold the state before saving. The register itself is compared only after the
    // program has ended.
    EXPECT_TRUE(p.WarteDatei(o, "9798.BAK", original));
    p.Menu(1, 1);  // Programmende
    ASSERT_TRUE(p.Warte("Wollen Sie wirklich das Programm verlassen?")) << p.Bild();
    p.Taste("Enter");
    EXPECT_EQ(p.Ende(), 0);
  }
  // Records that were not touched keep their own number of fields, here seven for 8a, while
  // entered and edited ones are written with all 18. The typed 5b and 9a have gained a leading
  // blank.
  const std::string erwartet =
      Datei({Satz18({" 5b", "Neu", "Nina"}), Mueller, Zander, Satz18({" 9a", "Berg", "Bea"}),
             Satz18({"10a", "Özdemir", "Cem", "m", "", "02.02.84"})});
  EXPECT_EQ(o.Lesen("9798.TVO"), erwartet);
  EXPECT_EQ(o.Lesen("9798.BAK"), original);

  // Neu gestartet: dieselben Sätze, nichts geändert, nichts geschrieben.
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "Jahr: 9798   1(5)")) << p.Bild();
  EXPECT_NE(p.Zeile(6).find("Özdemir"), std::string::npos);
  p.Menu(1, 1);
  ASSERT_TRUE(p.Warte("Wollen Sie wirklich das Programm verlassen?"));
  p.Taste("Enter");
  EXPECT_EQ(p.Ende(), 0);
  EXPECT_EQ(o.Lesen("9798.TVO"), erwartet);
  // Had the second run saved anything, the backup would now hold the new state instead of the
  // original one.
  EXPECT_EQ(o.Lesen("9798.BAK"), original);
}

TEST(Ablauf, TextdateiLadenUndAlsTvoSpeichern) {
  PROGRAMM_NOETIG();
  // One-digit groups lack the leading blank here, which the import has to add. The three lines
  // have 15, 16 and 15 bytes, the 46 that the file selection must show.
  const std::string txt = "7c\tKurz\tKai\tm\r\n10b\tLang\tLea\tw\r\n5a\tMittel\tMia\r\n";
  const std::string tvo = Datei({Abel});
  Ordner o({{"TAVO.INI", Ini}, {"9798.TVO", tvo}, {"LISTE.TXT", txt}});
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(1)")) << p.Bild();
  p.Menu(1, 5);  // laden
  // ..\ 9798.TVO LISTE.TXT TAVO.INI, der Balken auf dem ersten.
  ASSERT_TRUE(p.Warte("Verzeichnis ..\\")) << p.Bild();
  // The bar starts on the parent folder entry, so two steps pass the register and reach the text
  // file.
  p.Taste("Rechts", 2);
  ASSERT_TRUE(p.Warte("Datei LISTE.TXT mit 46 Bytes vom")) << p.Bild();
  p.Taste("Enter");
  ASSERT_TRUE(p.Warte("Die aktuellen Daten werden beim Laden überschrieben!"));
  p.Taste("Enter");
  ASSERT_TRUE(p.WarteZeile(1, "Jahr: LISTE   1(3)")) << p.Bild();
  // The blank before 7c shows that the group was padded while loading, before any saving.
  EXPECT_EQ(p.Zeile(2).substr(0, 8), "  7c  Ku");
  p.Menu(1, 3);
  // Saving switches to the TVO ending and keeps the order and the field counts of four, four and
  // three.
  EXPECT_TRUE(p.WarteDatei(o, "LISTE.TVO", " 7c\tKurz\tKai\tm\r\n10b\tLang\tLea\tw\r\n 5a\tMittel\tMia\r\n"))
      << p.Bild();
  EXPECT_EQ(o.Lesen("LISTE.TXT"), txt);
  EXPECT_EQ(o.Lesen("9798.TVO"), tvo);
  // There was no LISTE.TVO before, so there is nothing to back up.
  EXPECT_FALSE(o.Da("LISTE.BAK"));
  p.Menu(1, 1);
  ASSERT_TRUE(p.Warte("verlassen?"));
  p.Taste("Enter");
  EXPECT_EQ(p.Ende(), 0);
}

// Die Seiten, von Hand nach den Drucktabellen.
std::string Bescheinigung() {
  // The literal is split after the escape byte because E is a hex digit and would otherwise be
  // read as part of the \x escape.
  return Cp("\x1B" "E\x1B(10U\x1B(s2Q\x1B&l26A\x1B(s6T\x1B&a8L\x1B(s10H\x1B(s12V\x1B&l3D" "\r\n"
            "Integrierte Gesamtschule" + std::string(22, ' ') + "Am Grünen Stiege 17b\r\n"
            "Feldmark-Westen" + std::string(31, ' ') + "49876 Feldmark\r\n" +
            std::string(46, ' ') + "Tel. 0412-377 80915\r\n"
            "\x1B(s5H\x1B(s24V\x1B&l1D" "\r\n"
            "       Schulbescheinigung\r\n"
            "\x1B(s10H\x1B(s12V\x1B&l3D" "\r\n"
            "\x1B(s3BJörg Müller\x1B(s0B, geboren am 13.05.85 ist voraussichtlich\r\n"
            "bis zum Ende des 10. Schuljahrs Schüler der Gruppe  7c\r\n"
            "der hiesigen Gesamtschule.\r\n"
            "\n\n"
            "Feldmark, den " + Heute() + "\r\n\f");
}

// The lines in zeilen must bring their own CR LF; each group ends its page with a form feed.
std::string Gruppenliste(const std::string& gruppe, const std::string& zeilen) {
  return Cp("\x1B" "E\x1B(10U\x1B(s2Q\x1B&l26A\x1B(s6T\x1B&a8L\x1B(s5H\x1B(s16V\x1B&l3D" "Gruppe " + gruppe +
            "\x1B(s10H\x1B(s12V\x1B&l4D\x1B(s3B" "       IGS Feldmark-Westen      Schuljahr 97/98\x1B(s0B\n\r\n" +
            zeilen + "\f");
}

TEST(Ablauf, BescheinigungUndGruppenlistenNachLpt1) {
  PROGRAMM_NOETIG();
  // An empty file named LPT1 in the working folder collects the printer output.
  Ordner o({{"TAVO.INI", Ini}, {"9798.TVO", Datei({Abel, Mueller, Zander, Oezdemir})}, {"LPT1", ""}});
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(4)")) << p.Bild();
  // F5 prints for the record under the bar, so the bar moves to record 2 first.
  p.Taste("Runter");
  p.Taste("F5");
  ASSERT_TRUE(p.Warte("Druck der Schulbescheinigung von Jörg Müller")) << p.Bild();
  p.Taste("Enter");
  // The dialog must be gone before Menu sends keys, or they would go to the dialog.
  ASSERT_TRUE(p.WarteWeg("Druck der Schulbescheinigung"));
  p.Menu(3, 3);  // Gruppenlisten
  ASSERT_TRUE(p.Warte("Gruppe (von-bis):")) << p.Bild();
  // The range takes in 7c and 8a but leaves out 10a. Each group gets its own page, and numbering
  // restarts at 1.
  p.Tippen("7c-8a");
  p.Taste("Enter");
  ASSERT_TRUE(p.Warte("Anzahl der Kopien der 7c-8a :")) << p.Bild();
  p.Taste("Enter");
  ASSERT_TRUE(p.WarteWeg("Anzahl der Kopien"));
  const std::string soll = Bescheinigung() + Gruppenliste("7c", " 1.  Abel, Anna\r\n 2.  Müller, Jörg\r\n") +
                           Gruppenliste("8a", " 1.  Zander, Zoe\r\n");
  // The result is ignored on purpose: the comparison that follows fails as well and shows the
  // difference.
  p.WarteDatei(o, "LPT1", soll);
  EXPECT_EQ(o.Lesen("LPT1"), soll);
}

// Nur die Maus: Knopfleiste, Liste, Formularknöpfe, Menüs, Meldungen, Dateiauswahl.
TEST(Ablauf, NurMitDerMaus) {
  PROGRAMM_NOETIG();
  const std::string daten = Datei({Abel, Mueller, Zander, Oezdemir});
  Ordner o({{"TAVO.INI", Ini}, {"9798.TVO", daten}});
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(4)")) << p.Bild();
  // Ein Druck im allerersten Durchlauf der Hauptschleife zählt als gehalten
  // (die Wiederholung ist beim Start nicht scharf): erst danach klicken.
  ASSERT_TRUE(p.s->WarteAufRuhe());

  p.Klick(15, 25);  // "   ▼   "
  ASSERT_TRUE(p.WarteZeile(1, "2(4)")) << p.Bild();
  p.Klick(40, 4);  // Zeile von Zander: nur der Balken
  ASSERT_TRUE(p.WarteZeile(1, "3(4)"));
  EXPECT_EQ(p.Farbe(40, 4), 0x5E);
  p.Klick(40, 4);  // noch einmal: das Formular
  ASSERT_TRUE(p.Warte("Information und Bearbeitung")) << p.Bild();
  EXPECT_TRUE(p.Zeigt("Nachname   : Zander"));
  p.Klick(8, 22);  // "  Abbruch  "
  ASSERT_TRUE(p.WarteWeg("Information und Bearbeitung"));

  p.Klick(70, 25);  // " Infos <─┘ "
  ASSERT_TRUE(p.Warte("Nachname   : Zander")) << p.Bild();
  p.Klick(30, 22);  // " nächster Schüler ..."
  ASSERT_TRUE(p.Warte("Nachname   : Özdemir")) << p.Bild();
  p.Klick(70, 22);  // "   Ende   "
  ASSERT_TRUE(p.WarteWeg("Information und Bearbeitung"));
  // The bar has followed the form to the next record and stays there after closing.
  ASSERT_TRUE(p.WarteZeile(1, "4(4)")) << p.Bild();

  p.Klick(13, 1);  // "Schüler"
  // The item must be on the screen before the click at its position can hit it.
  ASSERT_TRUE(p.WarteZeile(10, "löschen")) << p.Bild();
  p.Klick(14, 10);
  ASSERT_TRUE(p.Warte("Schüler löschen: Özdemir, Can, 10a")) << p.Bild();
  ASSERT_TRUE(p.KlickText(14, "OK"));
  ASSERT_TRUE(p.Warte("Sind Sie sicher?"));
  ASSERT_TRUE(p.KlickText(14, "Ja"));
  // Deleting the last record moves the bar up to the new last one.
  ASSERT_TRUE(p.WarteZeile(1, "3(3)")) << p.Bild();

  p.Klick(5, 1);  // "Datei"
  ASSERT_TRUE(p.WarteZeile(7, "laden")) << p.Bild();
  p.Klick(8, 7);
  ASSERT_TRUE(p.Warte("9798.TVO")) << p.Bild();
  ASSERT_TRUE(p.KlickText(3, "9798.TVO")) << p.Bild();
  ASSERT_TRUE(p.Warte("Die aktuellen Daten werden beim Laden überschrieben!")) << p.Bild();
  ASSERT_TRUE(p.KlickText(14, "Weiter"));
  // The fourth record is back because the deletion was never saved and loading reads the file
  // again.
  ASSERT_TRUE(p.WarteZeile(1, "1(4)")) << p.Bild();

  // The first answer must leave the program running, or the second round would find no menu to
  // open.
  for (const char* antwort : {"Nein", "Ja"}) {
    p.Klick(5, 1);
    ASSERT_TRUE(p.WarteZeile(3, "Programmende")) << p.Bild();
    p.Klick(8, 3);
    ASSERT_TRUE(p.Warte("Wollen Sie wirklich das Programm verlassen?")) << p.Bild();
    ASSERT_TRUE(p.KlickText(14, antwort));
    ASSERT_TRUE(p.WarteWeg("Wollen Sie wirklich"));
  }
  EXPECT_EQ(p.Ende(), 0);
  // Unchanged data and no backup together show that the whole mouse run wrote nothing.
  EXPECT_EQ(o.Lesen("9798.TVO"), daten);
  EXPECT_FALSE(o.Da("9798.BAK"));
}

}  // namespace
