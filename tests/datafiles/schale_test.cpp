// Programmende, Speicherwarnung, Informationsschirm, Hinweis "noch nicht verfügbar".
#include "hilfe.h"

using namespace Hilfe;

namespace {

// Die Zeilen eines Meldungsfensters: ab der Zeile der ersten, gleiche Spalte.
void ZeilenPruefen(const std::vector<std::string>& zeilen) {
  // Finds the top line anywhere on the screen and takes its row and column as the anchor for all
  // others. A result of 0 means the text is not there. The ASSERT below leaves only this helper,
  // so the calling test carries on after a miss.
  const int y = ZeileVon(zeilen[0]);
  ASSERT_GT(y, 0) << SchirmText();
  const int x = SpalteVon(y, zeilen[0]);
  for (size_t i = 0; i < zeilen.size(); ++i) {
    const std::string& z = zeilen[i];
    int breite = 0;
    // Counts screen columns, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so the
    // "ä" in "Bestätigung" counts once. With the byte length, Bereich would read cells to the
    // right of the text and the comparison would fail.
    for (unsigned char c : z) breite += (c & 0xC0) != 0x80;
    EXPECT_EQ(Skript::Bereich(x, y + int(i), breite), z) << "Zeile " << i + 1;
    // Only the colour of the first cell of each line is checked.
    EXPECT_EQ(Skript::Attribut(x, y + int(i)), 0x30) << "Zeile " << i + 1;
  }
}

class Schale : public DateiTest {};

TEST_F(Schale, EndeFrageMitUndOhneAenderung) {
  Bank::Geaendert = false;
  // No key is queued, so the run stops at the open question and the screen can be inspected.
  // Angehalten is the expected result here, not an error.
  ASSERT_EQ(Lauf([] { Datei::ProgrammEnde(); }).halt, Skript::Halt::Angehalten);
  const int y = ZeileVon("Wollen Sie wirklich das Programm verlassen?");
  ASSERT_GT(y, 0) << SchirmText();
  // The search text starts with the blank of the button, so + 1 lands on its first letter. The
  // buttons stand two rows below the question.
  EXPECT_EQ(Skript::Attribut(SpalteVon(y + 2, " Nein ") + 1, y + 2), 0x5E);
  EXPECT_EQ(Skript::Attribut(SpalteVon(y + 2, " Ja ") + 1, y + 2), 0x5E);
  EXPECT_LT(SpalteVon(y + 2, " Nein "), SpalteVon(y + 2, " Ja "));

  Neustart();
  Bank::Geaendert = true;
  ASSERT_EQ(Lauf([] { Datei::ProgrammEnde(); }).halt, Skript::Halt::Angehalten);
  EXPECT_TRUE(AufSchirm("Wollen Sie wirklich das Programm verlassen und die Daten speichern?")) << SchirmText();
}

TEST_F(Schale, EndeAntworten) {
  // One row per answer. The disk holds "alt" and the register "neu", so the content of D.TVO
  // afterwards shows whether anything was saved. A null in datei skips that check.
  struct Fall {
    const char* wozu;
    bool geaendert, shift, erzeugenFehlt;
    std::vector<uint16_t> tasten;
    bool beendet;
    const char* datei;  // Inhalt von D.TVO danach
  };
  using namespace Inout;
  const Fall faelle[] = {
      {"Nein", true, false, false, {TasteEsc}, false, "alt\r\n"},
      {"Ja ohne Änderung: nichts geschrieben", false, false, false, {TasteEnter}, true, "alt\r\n"},
      {"Ja mit Änderung: gespeichert", true, false, false, {TasteEnter}, true, "neu\r\n"},
      {"Ja mit linker Umschalttaste: ohne Speichern", true, true, false, {TasteEnter}, true, "alt\r\n"},
      {"Ja, Disk geschützt, Abbruch: weiter im Programm", true, false, true, {TasteEnter, TasteEsc}, false,
       nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wozu);
    Neustart();
    Schreiben("D.TVO", "alt\r\n");
    RegisterFuellen({"neu"});
    AlsGeladen("D.TVO");
    Bank::Geaendert = f.geaendert;
    // The fault has to be planned before the run. In the last row Enter answers "Ja", creating the
    // file then fails, and Esc leaves the error message, which is why that row needs two keys.
    if (f.erzeugenFehlt) Dos::FehlerEinplanen(Dos::Operation::Erzeugen, Dos::ZugriffVerweigert);
    if (f.shift) Skript::ShiftLinks(true);
    for (uint16_t t : f.tasten) Skript::Taste(t);
    Nachlauf();
    auto e = Lauf([] { Datei::ProgrammEnde(); });
    if (f.beendet) {
      EXPECT_EQ(e.halt, Skript::Halt::Beendet);
      EXPECT_EQ(e.code, 0);
    } else {
      // Code -1 stands for a command that returned normally, so the program is still running. The
      // data must then still count as changed, or a later exit would no longer offer to save it.
      EXPECT_EQ(e.code, -1) << SchirmText();
      EXPECT_TRUE(Bank::Geaendert);
    }
    if (f.datei != nullptr) {
      EXPECT_EQ(Lesen("D.TVO"), f.datei);
    }
    // Holds for every row: neither a refused nor a completed exit touches the register.
    EXPECT_EQ(Register(), std::vector<std::string>{"neu"});
  }
}

TEST_F(Schale, SpeicherWarnungAbGenau5000) {
  // Sets the budget so that exactly frei bytes remain. The standard budget comes back first,
  // because standard minus HeapFrei gives the bytes in use only under that budget. With 1200 bytes
  // in use and frei = 5000 the new budget is 6200.
  auto freiSetzen = [](long frei) {
    PC::HeapBudgetSetzen(PC::HeapBudgetStandard);
    PC::HeapBudgetSetzen(PC::HeapBudgetStandard - PC::HeapFrei() + frei);
  };
  freiSetzen(5001);
  EXPECT_EQ(Lauf([] { Datei::SpeicherWarnung(); }).code, -1);

  // The limit itself belongs to the warning: 5001 free bytes pass silently, 5000 bring up the
  // window.
  freiSetzen(5000);
  ASSERT_EQ(Lauf([] { Datei::SpeicherWarnung(); }).halt, Skript::Halt::Angehalten);
  ZeilenPruefen({"        WARNUNG!", "Der freie Speicher wird knapp!", "Speichern Sie die Daten und er-",
                 "weitern Sie ihren Hauptspeicher."});
  EXPECT_TRUE(AufSchirm(" Nein ")) << SchirmText();
  EXPECT_TRUE(AufSchirm(" Speichern "));

  // Both answers end the program with code 0; they differ only in whether W.TVO gets written.
  for (bool speichern : {false, true}) {
    SCOPED_TRACE(speichern);
    Neustart();
    RegisterFuellen({"a"});
    Bank::DateiName = "W.TVO"_t;
    Bank::Geaendert = false;  // wird nicht angesehen
    // Comes after the register is filled, so that whatever the filling takes from the heap is
    // already counted as used.
    freiSetzen(5000);
    Tasten({speichern ? Inout::TasteEnter : Inout::TasteEsc});
    auto e = Lauf([] { Datei::SpeicherWarnung(); });
    EXPECT_EQ(e.halt, Skript::Halt::Beendet);
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(Da("W.TVO"), speichern);
    if (speichern) {
      EXPECT_EQ(Lesen("W.TVO"), "a\r\n");
    }
  }
}

TEST_F(Schale, InfoSeiteEins) {
  Bank::DateiName = "C:\\DATEN\\9798.TVO"_t;
  Bank::DateiZeit = Dos::ZeitPacken({1997, 11, 11, 14, 5, 0});
  // Taken before the run and rounded down to whole KBytes, since the screen is expected to show
  // the same figure.
  const long kb = PC::HeapFrei() / 1024;
  ASSERT_EQ(Lauf([] { Datei::InfoAnzeigen("11.11.97"_t); }).halt, Skript::Halt::Angehalten);
  ZeilenPruefen({"       Tavo 0.8     -kw-", " ", "   Version       vom 11.11.97", "   Inout-Unit    vom 27.06.97",
                 "   Bank-Unit     vom 11.11.97", "   Datei-Unit    vom 11.11.97", " ", "Dateiname  : 9798",
                 "Erstellt am: 11.11.1997 um 14:05 ", "Freier Hauptspeicher: " + std::to_string(kb) + " KBytes"});
  const int y = ZeileVon("Freier Disk-Speicher: ");
  ASSERT_GT(y, 0);
  const std::string platz = Skript::ZeileText(y);
  // Other processes can change the free disk space between the display and this query, so the
  // figures need only agree within one percent plus 1 KByte: at 500000 KBytes a difference of 5001
  // still passes.
  const long long erwartet = Dos::FreierPlatz() / 1024;
  const long long gezeigt = std::stoll(platz.substr(platz.find(": ") + 2));
  EXPECT_NEAR(double(gezeigt), double(erwartet), double(erwartet) / 100 + 1);
  EXPECT_NE(platz.find(" KBytes"), std::string::npos);
  // Starts again at the disk line and follows the window downwards. Only the fixed beginning of
  // that line is compared here; its number was checked above.
  ZeilenPruefen({"Freier Disk-Speicher: ", " ", "Kurzanleitung:", "Menu aufrufen ...............[ALT]",
                 "Bestätigung einer Funktion...[<─┘]", "Mittlere Taste .......[Strg]+[<─┘]",
                 "Abbruch einer Funktion ......[ESC]"});
  EXPECT_TRUE(AufSchirm(" * "));
  EXPECT_TRUE(AufSchirm(" Weiter "));
}

TEST_F(Schale, InfoOhneDateiUndMinuteZweistellig) {
  ASSERT_EQ(Lauf([] { Datei::InfoAnzeigen("11.11.97"_t); }).halt, Skript::Halt::Angehalten);
  // With no file loaded the name stays empty and the zero time is shown as 0.0.1980. The hour has
  // one digit, the minute two.
  ZeilenPruefen({"Dateiname  : ", "Erstellt am: 0.0.1980 um 0:00 "});
  // The comparison above covers only as many columns as its text has, so a name behind the colon
  // would go unnoticed. This catches one starting with 9, like the 9798 of the first page test.
  EXPECT_EQ(ZeileVon("Dateiname  : 9"), 0);
}

TEST_F(Schale, InfoEscZeigtSeiteZweiEnterSchliesst) {
  Tasten({Inout::TasteEnter});
  EXPECT_EQ(Lauf([] { Datei::InfoAnzeigen("11.11.97"_t); }).code, -1);
  EXPECT_EQ(ZeileVon("Kurzanleitung:"), 0);

  // Esc does not close page one but turns to page two, which then waits for a key of its own.
  Skript::Taste(Inout::TasteEsc);
  ASSERT_EQ(Lauf([] { Datei::InfoAnzeigen("11.11.97"_t); }).halt, Skript::Halt::Angehalten);
  ZeilenPruefen({"   Interne Informationen", " ", "1. Laden von xxx.TXT-Dateien:", "    IF SatzZeile[1] <> `1` THEN",
                 "      INSERT (SPACE, SatzZeile, 1) ", " ", "2. Beenden ohne Speichern:", "    ShiftL drücken", " ",
                 "3. Sortieren:", "    StrgF10"});
  EXPECT_EQ(ZeileVon(" * "), 0);
  EXPECT_TRUE(AufSchirm(" Weiter "));

  // On page two both keys close the window, unlike on page one.
  for (uint16_t t : {Inout::TasteEsc, Inout::TasteEnter}) {
    Neustart();
    Tasten({Inout::TasteEsc, t});
    EXPECT_EQ(Lauf([] { Datei::InfoAnzeigen("11.11.97"_t); }).code, -1);
    EXPECT_EQ(ZeileVon("Interne Informationen"), 0);
  }
}

TEST_F(Schale, NochNichtVerfuegbar) {
  ASSERT_EQ(Lauf([] { Datei::NochNichtVerfuegbar(); }).halt, Skript::Halt::Angehalten);
  ZeilenPruefen({"Diese Funktion ist in der Vorversion noch nicht verfügbar!"});
  const int y = ZeileVon("Diese Funktion");
  EXPECT_EQ(Skript::Attribut(SpalteVon(y + 2, " Weiter ") + 1, y + 2), 0x5E);
  // The first character in the button row that is neither blank nor frame must be the W of
  // "Weiter", so no other button stands to its left. Both positions are byte offsets in the same
  // string and can be compared directly.
  EXPECT_EQ(Skript::Bereich(1, y + 2, 80).find_first_not_of(" ║"), Skript::Bereich(1, y + 2, 80).find(" Weiter ") + 1);
  for (uint16_t t : {Inout::TasteEsc, Inout::TasteEnter}) {
    Neustart();
    Tasten({t});
    EXPECT_EQ(Lauf([] { Datei::NochNichtVerfuegbar(); }).code, -1);
  }
}

}  // namespace
