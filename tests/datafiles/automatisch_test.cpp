// Start mit "TAVO.INI": die erste Zeile nennt die Datei, die geladen wird.
#include "hilfe.h"

using namespace Hilfe;

namespace {

class Automatisch : public DateiTest {
 protected:
  // Startet das Programm im Ordner (TAVO.INI dort) ohne Tasten.
  static Skript::Ergebnis Starten() {
    return Lauf([] { Tavo::Starten(); });
  }
};

// A case with a message runs twice: first without keys, so the run halts at the dialog and the
// screen can be inspected, then with Enter to check the state after the dialog. A case without a
// message needs just the second run.
TEST_F(Automatisch, TabelleDerStartlagen) {
  struct Fall {
    const char* wozu;
    const char* ini;  // nullptr: keine TAVO.INI
    // nullptr means that the start must get through without a dialog; knopf is then unused.
    const char* meldung;
    const char* knopf;
    std::string dateiname;
    std::vector<std::string> zeilen;
  };
  const char* const Nicht = "Das automatische Laden der Daten hat nicht geklappt!";
  // Longer than a KurzText can hold and without a line end, so the name expected below is the
  // first 255 characters.
  const std::string lang(300, 'L');
  const Fall faelle[] = {
      {"keine TAVO.INI", nullptr, Nicht, "Weiter", "", {}},
      {"erste Zeile leer, zweite nie gelesen", "\r\nD.TVO\r\n", Nicht, "Weiter", "", {}},
      {"Datei fehlt", "FEHLT.TVO\r\n", "Datei kann nicht automatisch geladen werden!", "Ende", "FEHLT.TVO", {}},
      {"Datei scheitert beim Lesen", "BAD.TVO\r\n", "Es gibt Probleme beim Laden von Disk! (Formatfehler)",
       "Abbruch", "", {}},
      {"geladen", "D.TVO\r\n", nullptr, nullptr, "D.TVO", {"a", "b"}},
      {"geladen, nur CR, kein Blank entfernt", "D.TVO\rx", nullptr, nullptr, "D.TVO", {"a", "b"}},
      {"Textdatei importiert", "L.TXT\r\n", nullptr, nullptr, "L.TVO", {" 7c\tA"}},
      // Mit einem Linux-Editor geschrieben: LF beendet die Zeile, Namen ohne Groß/klein.
      {"nur LF", "D.TVO\nx\n", nullptr, nullptr, "D.TVO", {"a", "b"}},
      {"klein geschrieben mit LF", "d.tvo\n", nullptr, nullptr, "d.TVO", {"a", "b"}},
      {"erste Zeile leer mit LF", "\nD.TVO\n", Nicht, "Weiter", "", {}},
      {"erste Zeile zu lang: 255 Zeichen", lang.c_str(), "Datei kann nicht automatisch geladen werden!", "Ende",
       lang.substr(0, 255), {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wozu);
    // Rebuilds script and files before a run. Removing TAVO.INI first matters for the case with no
    // such file, which would otherwise find one from an earlier case.
    auto vorbereiten = [&] {
      Skript::Zuruecksetzen();
      unlink(Pfad("TAVO.INI").c_str());
      if (f.ini != nullptr) Schreiben("TAVO.INI", f.ini);
      Schreiben("D.TVO", "a\r\nb\r\n");
      Schreiben("BAD.TVO", std::string(255, 'x'));
      Schreiben("L.TXT", "7c\tA\r\n");
    };
    vorbereiten();
    auto e = Starten();
    if (f.meldung != nullptr) {
      ASSERT_EQ(e.halt, Skript::Halt::Angehalten);
      const int y = ZeileVon(f.meldung);
      ASSERT_GT(y, 0) << SchirmText();
      EXPECT_EQ(Skript::Attribut(SpalteVon(y, f.meldung), y), 0x30);
      const std::string knopf = std::string(" ") + f.knopf + " ";
      // The searched text begins with a blank, so column + 1 is the first letter of the label.
      EXPECT_EQ(Skript::Attribut(SpalteVon(y + 2, knopf) + 1, y + 2), 0x5E);
      // Both sides are byte offsets in the same string. A second button further left would supply
      // the first character that is neither blank nor frame, and the offsets would differ.
      EXPECT_EQ(Skript::Bereich(1, y + 2, 80).find_first_not_of(" ║"), Skript::Bereich(1, y + 2, 80).find(knopf) + 1)
          << "nur der rechte Knopf";
      vorbereiten();
      // Enter must be queued before the empty steps of Nachlauf, since it is meant for the dialog.
      Skript::Taste(Inout::TasteEnter);
    }
    Nachlauf();
    // A code of -1 means that the function returned by itself and was not halted by the script.
    ASSERT_EQ(Starten().code, -1) << SchirmText();
    EXPECT_EQ(Bank::DateiName.Roh(), f.dateiname);
    EXPECT_EQ(Register(), f.zeilen);
    EXPECT_FALSE(Bank::Geaendert);
  }
}

// Eine Datei, die es noch nicht gibt: "speichern" legt sie an.
TEST_F(Automatisch, NochNichtVorhandeneDateiWirdBeimSpeichernAngelegt) {
  Schreiben("TAVO.INI", "NEU.TVO\r\n");
  Skript::Zuruecksetzen();
  Tasten({Inout::TasteEnter});
  ASSERT_EQ(Starten().code, -1);
  ASSERT_EQ(Bank::DateiName.Roh(), "NEU.TVO");
  // RegisterFuellen leaves the file name from the start in place, which Fuellen would not promise
  // because it initialises the register first.
  RegisterFuellen({"10a\tX"});
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Speichern(Bank::DateiName); }).code, -1);
  EXPECT_EQ(Lesen("NEU.TVO"), "10a\tX\r\n");
}

TEST_F(Automatisch, ErsteZeileLesen) {
  // The old content shows whether a failed call touches the line: a missing file and a read error
  // leave it alone, while an empty file clears it, though the result is false in all three cases.
  KurzText zeile = "vorher"_t;
  EXPECT_FALSE(Inout::ErsteZeileLesen("FEHLT.INI"_t, zeile));
  EXPECT_EQ(zeile.Roh(), "vorher");

  Schreiben("E.INI", "erste\r\nzweite\r\n");
  const int dateien = OffeneDateien();
  // The planned error is spent on one call, so the same file reads normally right afterwards.
  Dos::FehlerEinplanen(Dos::Operation::Lesen, Dos::Lesefehler);
  EXPECT_FALSE(Inout::ErsteZeileLesen("E.INI"_t, zeile));
  EXPECT_EQ(zeile.Roh(), "vorher");
  EXPECT_EQ(OffeneDateien(), dateien);

  EXPECT_TRUE(Inout::ErsteZeileLesen("E.INI"_t, zeile));
  EXPECT_EQ(zeile.Roh(), "erste");
  EXPECT_EQ(OffeneDateien(), dateien);

  Schreiben("E.INI", "");
  EXPECT_FALSE(Inout::ErsteZeileLesen("E.INI"_t, zeile));
  EXPECT_TRUE(zeile.Leer());
}

}  // namespace
