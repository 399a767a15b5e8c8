// Speichern mit Sicherung, Wiederholung, Schreibfehler, Speichern unter.
#include "hilfe.h"

using namespace Hilfe;

namespace {

// The two texts stand for two kinds of dialog. Zugriff offers " Abbruch " and " Nochmal ", so the
// save can still succeed after it, while Voll offers just " Ende " and the save has failed. Both
// must match the program's wording exactly, because the tests search the screen for them.
const char* const Zugriff = "Es gibt Probleme beim Zugriff auf die Disk (evt. schreibgeschützt)!";
const char* const Voll = "Es gibt ein Problem beim Speichern (evt. Diskette voll)!";

class Speichern : public DateiTest {
 protected:
  // Carries the return value of Speichern out of the lambda. It is cleared before each run, so a
  // run that halts in a dialog leaves false here and not the result of the run before.
  bool ergebnis = false;
  // Runs one save under the script. The tests expect code -1 when Speichern has returned, and halt
  // == Angehalten when no key was queued for a dialog, which then still stands on the screen to be
  // examined.
  Skript::Ergebnis SpeichernLauf(const std::string& name) {
    const KurzText n = K(name);
    ergebnis = false;
    return Lauf([&] { ergebnis = Datei::Speichern(n); });
  }
};

TEST_F(Speichern, ZeilenMitCrLfUndSicherung) {
  Schreiben("D.TVO", "vorher\r\n");
  Schreiben("D.BAK", "uralt\r\n");
  // The bytes above 0x7F must reach the file unchanged, and the empty record must become a bare CR
  // LF. A hex escape swallows every hex digit after it: "l" and "r" end it here, but a following a
  // to f would need a split literal.
  RegisterFuellen({" 7c\tM\x81ller\tJ\xE1rgen", "", "10a\tX"});
  AlsGeladen("D.TVO");
  // DateiZeit and AktSatz get recognisable values because saving must leave both alone; they are
  // compared again after the run.
  Bank::DateiZeit = 777;
  Bank::Geaendert = true;
  Bank::AktSatz = 3;
  Nachlauf();
  ASSERT_EQ(SpeichernLauf("D.TVO").code, -1) << SchirmText();
  EXPECT_TRUE(ergebnis);
  const std::string erst = " 7c\tM\x81ller\tJ\xE1rgen\r\n\r\n10a\tX\r\n";
  EXPECT_EQ(Lesen("D.TVO"), erst);
  EXPECT_EQ(Lesen("D.BAK"), "vorher\r\n");
  EXPECT_FALSE(Bank::Geaendert);
  EXPECT_EQ(Bank::DateiName.Roh(), "D.TVO");
  EXPECT_EQ(Bank::DateiZeit, 777u);
  EXPECT_EQ(Bank::AktSatz, 3);

  // Zweimal: die Sicherung hält das Ergebnis des ersten Speicherns.
  RegisterFuellen({"zwei"});
  Nachlauf();
  ASSERT_EQ(SpeichernLauf("D.TVO").code, -1);
  EXPECT_EQ(Lesen("D.TVO"), "zwei\r\n");
  EXPECT_EQ(Lesen("D.BAK"), erst);
}

TEST_F(Speichern, LeeresRegisterGibtLeereDatei) {
  Nachlauf();
  ASSERT_EQ(SpeichernLauf("LEER.TVO").code, -1);
  EXPECT_TRUE(ergebnis);
  // Existence is checked apart from the content, so a file that was never created cannot pass as
  // an empty one.
  EXPECT_TRUE(Da("LEER.TVO"));
  EXPECT_EQ(Lesen("LEER.TVO"), "");
}

TEST_F(Speichern, NeuerNameLoeschtAlteSicherungUndLegtKeineAn) {
  Schreiben("NEU.BAK", "fremd\r\n");
  RegisterFuellen({"a"});
  Nachlauf();
  ASSERT_EQ(SpeichernLauf("NEU.TVO").code, -1);
  EXPECT_EQ(Lesen("NEU.TVO"), "a\r\n");
  EXPECT_FALSE(Da("NEU.BAK"));
}

// Jeder Fehler: eine ganze frühere Fassung bleibt (Datei oder Sicherung),
// das Register bleibt, Geaendert bleibt.
TEST_F(Speichern, FehlerVerlierenNichts) {
  // One row is one planned fault and the state expected afterwards. A null meldung means that no
  // dialog may appear. bak is dereferenced without a null test, so every row needs a string there,
  // unlike tvo.
  struct Fall {
    const char* wozu;
    Dos::Operation op;
    bool dateiDa;  // D.TVO gibt es vorher
    const char* meldung;
    std::vector<uint16_t> tasten;
    bool ergebnis;
    const char* tvo;  // danach; nullptr = fehlt, "" = beliebig (teilweise geschrieben)
    const char* bak;
  };
  using namespace Inout;
  // The fault strikes once, which is why "Nochmal" succeeds: creating fails, Enter repeats it,
  // then D.TVO holds "neu" and D.BAK holds "v1". With Esc both files keep "v1" and "v0".
  const Fall faelle[] = {
      // Die neue Fassung entsteht neben der alten: bis sie ganz ist, bleiben
      // Datendatei und Sicherung, wie sie waren.
      {"Anlegen, Abbruch", Dos::Operation::Erzeugen, true, Zugriff, {TasteEsc}, false, "v1\r\n", "v0\r\n"},
      {"Anlegen, Nochmal", Dos::Operation::Erzeugen, true, Zugriff, {TasteEnter}, true, "neu\r\n", "v1\r\n"},
      {"Schreiben", Dos::Operation::Schreiben, true, Voll, {TasteEnter}, false, "v1\r\n", "v0\r\n"},
      {"Schliessen", Dos::Operation::Schliessen, true, Voll, {TasteEnter}, false, "v1\r\n", "v0\r\n"},
      {"Sync der neuen Datei", Dos::Operation::Sync, false, Voll, {TasteEnter}, false, nullptr, "v0\r\n"},
      {"Sync der neuen Fassung", Dos::Operation::Sync, true, Voll, {TasteEnter}, false, "v1\r\n", "v0\r\n"},
      {"Einsetzen scheitert: nichts ersetzt", Dos::Operation::Umbenennen, true, Voll, {TasteEnter}, false,
       "v1\r\n", "v0\r\n"},
      // Gelöscht wird nur die Sicherung neben einem neuen Namen; ein
      // Fehlschlag dabei wird übergangen.
      {"Loeschen bei alter Datei: nicht gebraucht", Dos::Operation::Loeschen, true, nullptr, {}, true,
       "neu\r\n", "v1\r\n"},
      {"Loeschen bei neuem Namen: uebergangen", Dos::Operation::Loeschen, false, nullptr, {}, true, "neu\r\n",
       "v0\r\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wozu);
    // Each row may run twice, and the first run uses up the fault and stops inside the dialog, so
    // everything is rebuilt. D.TVO is removed explicitly because a row without dateiDa must not
    // inherit it from the row before. The fault is planned last so that no step of the setup can
    // consume it.
    auto vorbereiten = [&] {
      Neustart();
      unlink(Pfad("D.TVO").c_str());
      if (f.dateiDa) Schreiben("D.TVO", "v1\r\n");
      Schreiben("D.BAK", "v0\r\n");
      RegisterFuellen({"neu"});
      AlsGeladen("D.TVO");
      Bank::Geaendert = true;
      Dos::FehlerEinplanen(f.op, Dos::Schreibfehler);
    };
    vorbereiten();
    if (f.meldung != nullptr) {
      // No keys are queued here, so the run stops at the message and its text, colours and buttons
      // can be checked.
      ASSERT_EQ(SpeichernLauf("D.TVO").halt, Skript::Halt::Angehalten);
      const int y = ZeileVon(f.meldung);
      ASSERT_GT(y, 0) << SchirmText();
      EXPECT_EQ(Skript::Attribut(SpalteVon(y, f.meldung), y), 0x30);
      // This compares addresses, not text. It works because the rows use the constant Zugriff
      // itself; a row with its own copy of the text would land in the other branch.
      if (f.meldung == Zugriff) {
        // The buttons stand two rows below the message. Their labels begin with a blank, so + 1
        // tests the colour of the first letter.
        EXPECT_EQ(Skript::Attribut(SpalteVon(y + 2, " Abbruch ") + 1, y + 2), 0x5E);
        EXPECT_EQ(Skript::Attribut(SpalteVon(y + 2, " Nochmal ") + 1, y + 2), 0x5E);
      } else {
        EXPECT_EQ(Skript::Attribut(SpalteVon(y + 2, " Ende ") + 1, y + 2), 0x5E);
        EXPECT_EQ(SpalteVon(y + 2, " Abbruch "), 0);
      }
    }

    vorbereiten();
    // Counted after the setup and before the save, so that the comparison below reveals a
    // descriptor left open on an error path.
    const int dateien = OffeneDateien();
    for (uint16_t t : f.tasten) Skript::Taste(t);
    Nachlauf();
    ASSERT_EQ(SpeichernLauf("D.TVO").code, -1) << SchirmText();
    EXPECT_EQ(ergebnis, f.ergebnis);
    // The flag must be the exact opposite of success: after a failed save the register still
    // counts as unsaved.
    EXPECT_EQ(Bank::Geaendert, !f.ergebnis);
    EXPECT_EQ(Register(), std::vector<std::string>{"neu"});
    EXPECT_EQ(Bank::DateiName.Roh(), "D.TVO");
    Dos::Entsperren();  // die Sperre der gespeicherten Datei bleibt offen, sonst nichts
    EXPECT_EQ(OffeneDateien(), dateien);
    if (f.tvo == nullptr) {
      EXPECT_FALSE(Da("D.TVO"));
    } else if (*f.tvo != 0) {
      EXPECT_EQ(Lesen("D.TVO"), f.tvo);
    }
    if (*f.bak != 0) {
      EXPECT_EQ(Lesen("D.BAK"), f.bak);
    }
    // Nichts verloren: die vorige Fassung ist ganz da, oder die neue ist geschrieben.
    if (f.dateiDa) {
      EXPECT_TRUE(Lesen("D.TVO") == "v1\r\n" || Lesen("D.BAK") == "v1\r\n" || Lesen("D.TVO") == "neu\r\n");
    }
  }
}

// Zweimal hintereinander scheitert das Schreiben (Diskette voll): die Sicherung
// behält die letzte ganze Fassung; gelingt es danach, bleibt sie die Sicherung.
TEST_F(Speichern, ZweiterFehlschlagBehaeltDieGanzeSicherung) {
  Schreiben("D.TVO", "v1\r\n");
  RegisterFuellen({"neu"});
  Bank::Geaendert = true;
  for (int versuch = 0; versuch < 2; ++versuch) {
    SCOPED_TRACE(versuch);
    // Planned anew in each round, because a planned fault strikes once. The save after the loop
    // has none and goes through.
    Dos::FehlerEinplanen(Dos::Operation::Schreiben, Dos::DiskVoll);
    Tasten({Inout::TasteEnter});
    ASSERT_EQ(SpeichernLauf("D.TVO").code, -1);
    EXPECT_FALSE(ergebnis);
    EXPECT_EQ(Lesen("D.TVO"), "v1\r\n");
    // There was no backup before, and a failed write must not create one: D.TVO is moved to D.BAK
    // only once the new version is complete.
    EXPECT_FALSE(Da("D.BAK"));
    EXPECT_TRUE(Bank::Geaendert);
  }
  Nachlauf();
  ASSERT_EQ(SpeichernLauf("D.TVO").code, -1);
  EXPECT_TRUE(ergebnis);
  EXPECT_EQ(Lesen("D.TVO"), "neu\r\n");
  EXPECT_EQ(Lesen("D.BAK"), "v1\r\n");
  // Danach wieder wie gewohnt: das nächste Speichern macht die Sicherung neu.
  RegisterFuellen({"neuer"});
  Nachlauf();
  ASSERT_EQ(SpeichernLauf("D.TVO").code, -1);
  EXPECT_EQ(Lesen("D.BAK"), "neu\r\n");
  EXPECT_EQ(Lesen("D.TVO"), "neuer\r\n");
}

// Ohne Dateinamen: nach einem Namen fragen, er wird die aktuelle Datei.
TEST_F(Speichern, OhneNamenFragen) {
  RegisterFuellen({"a"});
  Bank::Geaendert = true;
  ASSERT_EQ(SpeichernLauf("").halt, Skript::Halt::Angehalten);
  EXPECT_TRUE(AufSchirm(" Speichern unter ")) << SchirmText();
  const int y = ZeileVon(" Name: ");
  ASSERT_GT(y, 0);
  // The label is 7 characters long and the field text starts 9 columns after its beginning. With
  // the label at column 10 it covers 10 to 16, and the text starts at 19.
  const int x = SpalteVon(y, " Name: ") + 9;
  EXPECT_EQ(Skript::Bereich(x, y, 4), "C:\\ ");
  EXPECT_EQ(Skript::Attribut(x, y), 0x5E);

  Tasten({Inout::TasteEsc});
  ASSERT_EQ(SpeichernLauf("").code, -1);
  EXPECT_FALSE(ergebnis);
  EXPECT_TRUE(Bank::DateiName.Leer());
  EXPECT_TRUE(Bank::Geaendert);

  // Leere Antwort: noch einmal gefragt.
  for (int k = 0; k < 3; ++k) Skript::Taste(Inout::TasteRueck);
  Skript::Taste(Inout::TasteEnter);
  for (int k = 0; k < 3; ++k) Skript::Taste(Inout::TasteRueck);
  Skript::Tippen("neu.tvo");
  Tasten({Inout::TasteEnter});
  ASSERT_EQ(SpeichernLauf("").code, -1) << SchirmText();
  EXPECT_TRUE(ergebnis);
  // The name is kept as typed, although the file on disk is NEU.TVO. The title line shows it
  // without its extension.
  EXPECT_EQ(Bank::DateiName.Roh(), "neu.tvo");
  EXPECT_NE(Skript::ZeileText(1).find("Jahr: neu "), std::string::npos) << Skript::ZeileText(1);
  EXPECT_EQ(Lesen("NEU.TVO"), "a\r\n");
  EXPECT_FALSE(Bank::Geaendert);
}

TEST_F(Speichern, UnterVorschlag) {
  struct Fall {
    const char* dateiname;
    const char* vorschlag;
  };
  // A name without drive or leading backslash gets "C:\" in front; the others are suggested
  // unchanged.
  const Fall faelle[] = {
      {"9798.TVO", "C:\\9798.TVO"},
      {"DATEN\\9798.TVO", "C:\\DATEN\\9798.TVO"},
      {"", "C:\\"},
      {"C:\\SCHULE\\9798.TVO", "C:\\SCHULE\\9798.TVO"},
      {"\\SCHULE\\9798.TVO", "\\SCHULE\\9798.TVO"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.dateiname);
    Bank::DateiName = K(f.dateiname);
    ASSERT_EQ(Lauf([] { Datei::SpeichernUnter(); }).halt, Skript::Halt::Angehalten);
    const int y = ZeileVon(" Name: ");
    ASSERT_GT(y, 0) << SchirmText();
    const int x = SpalteVon(y, " Name: ") + 9;
    // One column more than the suggestion is read, to prove that nothing follows it: "C:\9798.TVO"
    // has 11 characters, so 12 are compared.
    EXPECT_EQ(Skript::Bereich(x, y, int(strlen(f.vorschlag)) + 1), std::string(f.vorschlag) + " ");
    Neustart();
  }
}

TEST_F(Speichern, UnterSchreibtKopieUndLaesstDateiNamen) {
  Schreiben("D.TVO", "v1\r\n");
  RegisterFuellen({" 7c\tA", "10a\tB"});
  Bank::DateiName = "D.TVO"_t;
  Bank::Geaendert = false;

  Tasten({Inout::TasteEsc});
  ASSERT_EQ(Lauf([] { Datei::SpeichernUnter(); }).code, -1);
  EXPECT_FALSE(Bank::Geaendert);
  EXPECT_EQ(Lesen("D.TVO"), "v1\r\n");

  // Eight backspaces clear exactly the suggestion "C:\D.TVO"; another file name above needs
  // another count.
  for (int k = 0; k < 8; ++k) Skript::Taste(Inout::TasteRueck);
  Skript::Tippen("KOPIE.TXT");
  Tasten({Inout::TasteEnter});
  ASSERT_EQ(Lauf([] { Datei::SpeichernUnter(); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("KOPIE.TXT"), " 7c\tA\r\n10a\tB\r\n");
  EXPECT_EQ(Lesen("D.TVO"), "v1\r\n");
  EXPECT_FALSE(Da("KOPIE.BAK"));
  // Writing a copy sets the flag even though it was false before, whereas Esc left it alone. D.TVO
  // stays the current file and did not receive the register.
  EXPECT_TRUE(Bank::Geaendert);
  EXPECT_EQ(Bank::DateiName.Roh(), "D.TVO");
}

}  // namespace
