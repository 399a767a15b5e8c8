// CSV-Tabellen als Satzzeilen: Anführung, Trennzeichen, Kodierungen,
// Spaltennamen, Datumsformen, zu lange Felder, fehlende und überzählige Spalten.
#include <gtest/gtest.h>

#include "datafiles/csv_lesen.h"
#include "register/bank.h"
#include "common/register.h"

namespace {

namespace C = Datei::CsvLesen;

// Eine erwartete Satzzeile aus Feldern (UTF-8), Tabs dazwischen, 18 Felder.
std::string Satz(std::initializer_list<std::string> felder) {
  std::string z;
  int n = 0;
  for (const std::string& f : felder) {
    if (n++ > 0) z += '\t';
    z += f;
  }
  // n now holds the number of fields given, and each missing one adds a tab: three fields have 2
  // tabs between them and get 15 more, 17 in total, which makes 18 fields. This works for lists of
  // 1 to 18 fields; a longer list gets no padding and is not cut.
  for (; n < 18; ++n) z += '\t';
  return z;
}

// Rows are aggregates. Those that stop after the expected records take the defaults below, so they
// also demand that no column is left out and that both counters stay at zero.
struct Fall {
  const char* wozu;
  // A std::string with its own length, because the binary case contains NUL bytes and passes its
  // length of 10; built from the bare literal it would end at the first NUL.
  std::string roh;
  bool tabelle;
  std::vector<std::string> saetze;    // UTF-8, echte Tabs
  // Compared in order. A column without a name is listed by its position counted from 1, as in
  // "Spalte 6".
  std::vector<std::string> ausgelassen = {};
  // Counts fields, not characters: "10ab" cut to "10a" and 25 x cut to 20 give 2.
  long gekuerzt = 0;
  long ersetzt = 0;
};

// Must stay above the table, whose rows are built from it: objects at namespace scope in one
// source file are initialised in the order of their definition.
const std::string Kopf = "Gruppe;Nachname;Vorname\r\n";

// Expected groups are padded on the left to three characters, so "5" gets two blanks in front. The
// date 5.6.1984 becomes 05.06.84 and the bare year 1990 becomes 90. Literals such as "Stra\xDF"
// "e" are split because a hex escape swallows every hex digit after it, and the e is one.
const Fall Faelle[] = {
    {"Semikolon mit Kopf", Kopf + "7c;Müller;Jörg\r\n10a;Öztürk;Ayşe\r\n", true,
     {Satz({" 7c", "Müller", "Jörg"}), Satz({"10a", "Öztürk", "Ay?e"})}, {}, 0, 1},
    {"Komma", "Klasse,Name,Vorname\n7c,Meier,Anna\n", true, {Satz({" 7c", "Meier", "Anna"})}},
    {"Tabulator", "Klasse\tName\tVorname\n7c\tMeier\tAnna, Lena\n", true, {Satz({" 7c", "Meier", "Anna, Lena"})}},
    {"sep= nennt das Trennzeichen", "sep=,\r\nKlasse,Name\r\n5,Ax;y\r\n", true, {Satz({"  5", "Ax;y"})}},
    {"Anführung mit Trennzeichen, doppeltem Zeichen und Zeilenende",
     Kopf + "7c;\"Meier; \"\"Junior\"\"\";\"Anna\r\nLena\"\r\n", true,
     {Satz({" 7c", "Meier; \"Junior\"", "Anna Lena"})}},
    {"Anführungszeichen mitten im Feld ist Text", Kopf + "7c;O\"Neil;A\r\n", true, {Satz({" 7c", "O\"Neil", "A"})}},
    {"Windows-1252", "Klasse;Name;Stra\xDF" "e\r\n7c;M\xFCller;Hauptstra\xDF" "e 5\r\n", true,
     {Satz({" 7c", "Müller", "", "", "", "", "", "", "", "", "", "Hauptstraße 5"})}},
    {"UTF-8 mit BOM", "\xEF\xBB\xBF" + Kopf + "7c;Gro\xC3\x9F;\xE2\x82\xAC\r\n", true,
     {Satz({" 7c", "Groß", "?"})}, {}, 0, 1},
    {"Schreibweisen der Spaltennamen",
     "KLASSE;Familienname;Vorname;Geb.-Datum;geburtsort;Staatsangehörigkeit;Konfession;PLZ;Ort;Straße;"
     "Hausnummer\r\n"
     "7c;Meier;Anna;05.06.1984;Hannover;deutsch;evangelisch;30823;Garbsen;Am Markt;3a\r\n",
     true,
     {Satz({" 7c", "Meier", "Anna", "", "", "05.06.84", "Hannover", "deu", "eva", "", "", "Am Markt 3a",
            "30823 Garbsen"})}},
    {"Namen des Formulars und Religion, Geburtsdat. und Geburtsdatum",
     "Geburtsdat.;Religion;Strasse/Nr.;PLZ/Ort;Abschluß;Gruppe\r\n1984-06-05;kat;Weg 1;30823 Garbsen;HS;10a\r\n", true,
     {Satz({"10a", "", "", "", "", "05.06.84", "", "", "kat", "", "", "Weg 1", "30823 Garbsen", "", "", "", "",
            "HS"})}},
    {"Datumsformen", "Gruppe;Geburtsdatum;Einsch. GS;Eintr. IGS;Abgang IGS\r\n5a;5.6.1984;1990;1996-08-01 00:00:00;"
     "31.07.02\r\n", true,
     {Satz({" 5a", "", "", "", "", "05.06.84", "", "", "", "", "", "", "", "90", "", "01.08.96", "31.07.02"})}},
    {"Geschlecht ausgeschrieben", "Gruppe;Geschlecht\r\n5a;weiblich\r\n5b;M\r\n5c;männlich\r\n", true,
     {Satz({" 5a", "", "", "w"}), Satz({" 5b", "", "", "M"}), Satz({" 5c", "", "", "m"})}},
    {"unbekannte Spalten werden genannt", "Gruppe;Nachname;E-Mail;Schulform;;\r\n5a;Meier;a@b.de;IGS;;x\r\n", true,
     {Satz({" 5a", "Meier"})}, {"E-Mail", "Schulform", "Spalte 6"}},
    {"langer Spaltenname wird für die Meldung gekürzt", "Gruppe;Name;" + std::string(40, 'Q') + "\r\n5a;A;x\r\n", true,
     {Satz({" 5a", "A"})}, {std::string(27, 'Q') + "..."}},
    {"zwei Spalten für ein Feld: die erste gilt", "Name;Nachname\r\nA;B\r\n", true, {Satz({"", "A"})},
     {"Nachname"}},
    {"zu lange Felder werden gekürzt", Kopf + "10ab;" + std::string(25, 'x') + ";Anna\r\n", true,
     {Satz({"10a", std::string(20, 'x'), "Anna"})}, {}, 2},
    {"fehlende Spalten in einer Reihe", Kopf + "7c\r\n", true, {Satz({" 7c"})}},
    {"überzählige Werte in einer Reihe", Kopf + "7c;A;B;C;D\r\n", true, {Satz({" 7c", "A", "B"})},
     {"Spalte 4", "Spalte 5"}},
    {"ohne Kopf: die Felder der Reihe nach",
     "7c;Meier;Anna;w;05131;05.06.84;Hannover;deu;eva;Meier;Otto;Weg 1;30823 Garbsen;90;GS Mitte;01.08.96;;HS;x\r\n",
     true,
     {Satz({" 7c", "Meier", "Anna", "w", "05131", "05.06.84", "Hannover", "deu", "eva", "Meier", "Otto", "Weg 1",
            "30823 Garbsen", "90", "GS Mitte", "01.08.96", "", "HS"})},
     {"Spalte 19"}},
    {"leere Reihen fallen weg", Kopf + "\r\n;;\r\n7c;A;B\r\n\r\n", true, {Satz({" 7c", "A", "B"})}},
    {"Formel-Sperre des Exports fällt weg", Kopf + "7c;'=1+1;''x\r\n", true, {Satz({" 7c", "=1+1", "'x"})}},
    {"Tabulator in einem Feld wird Blank", Kopf + "7c;\"A\tB\";C\r\n", true, {Satz({" 7c", "A B", "C"})}},
    {"nur der Kopf", Kopf, true, {}},
    {"leer", "", false, {}},
    {"nur Leerzeilen", "\r\n\r\n", false, {}},
    {"eine Spalte", "Name\r\nMeier\r\nSchulz\r\n", false, {}},
    {"Binärdaten", std::string("PK\x03\x04\0\0;;\x01\x02", 10), false, {}},
};

TEST(CsvLesen, TabelleDerFaelle) {
  for (const Fall& f : Faelle) {
    SCOPED_TRACE(f.wozu);
    // The second argument limits the number of records. 1999 is far above what a row of the table
    // yields, so the limit plays no part here.
    const C::Ergebnis e = C::Einlesen(f.roh, 1999);
    EXPECT_EQ(e.tabelle, f.tabelle);
    std::vector<std::string> saetze, ausgelassen;
    for (const KurzText& z : e.zeilen) saetze.push_back(Hilfe::Klar(z));
    for (const KurzText& n : e.ausgelassen) ausgelassen.push_back(n.Utf8());
    EXPECT_EQ(saetze, f.saetze);
    EXPECT_EQ(ausgelassen, f.ausgelassen);
    EXPECT_EQ(e.gekuerzt, f.gekuerzt);
    EXPECT_EQ(e.ersetzt, f.ersetzt);
  }
}

TEST(CsvLesen, HoechstensSoVieleSaetzeUndVolleFelderGanz) {
  std::string roh = Kopf;
  for (int i = 0; i < 30; ++i) roh += "5a;N" + std::to_string(i) + ";V\r\n";
  // The limit applies to records, with the header not counted: 30 data rows and a limit of 20 give
  // 20.
  EXPECT_EQ(C::Einlesen(roh, 20).zeilen.size(), 20u);
  // Alle achtzehn Felder voll: 236 Zeichen, nichts gekürzt.
  std::string voll;
  // Field numbers start at 1. With 17 tabs between the fields, the 236 characters expected below
  // leave 219 for the field lengths together.
  for (int f = 1; f <= 18; ++f) voll += (f > 1 ? ";" : "") + std::string(Bank::FeldLaenge[f], f == 1 ? '1' : 'x');
  const C::Ergebnis e = C::Einlesen(voll + "\r\n" + voll + "\r\n", 10);
  // Neither row holds column names, so the first one counts as data too and both arrive. This must
  // be an ASSERT because the next check reads the first element.
  ASSERT_EQ(e.zeilen.size(), 2u);
  EXPECT_EQ(e.zeilen[0].Laenge(), 236);
  EXPECT_EQ(e.gekuerzt, 0);
}

TEST(CsvLesen, NamensForm) {
  // The form used to compare names is lower case without blanks, dots, hyphens or slashes; ö
  // becomes oe and ß becomes ss. "Straße" and "STRASSE" therefore meet in "strasse".
  EXPECT_EQ(C::NamensForm(U"Geb.-Datum"), U"gebdatum");
  EXPECT_EQ(C::NamensForm(U"Staatsangehörigkeit"), U"staatsangehoerigkeit");
  EXPECT_EQ(C::NamensForm(U"STRASSE / Nr."), U"strassenr");
  EXPECT_EQ(C::NamensForm(U"Straße"), U"strasse");
}

}  // namespace
