// Start in fester Reihenfolge und die Hauptschleife, die Menüwahl, Knopfleiste,
// Listenklick und Tasten in Befehle umsetzt.
#include "shell/tavo.h"

#include "datafiles/datei.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "printing/druck.h"
#include "register/bank.h"
#include "register/befehle.h"
#include "shell/befehlszeile.h"
#include "shell/oberflaeche.h"
#include "toolkit/inout.h"

namespace Tavo {

namespace {

// Brings the modules up in a fixed order, then polls menu, button bar, list and keyboard in an
// endless loop and maps each code to a command of Bank or Datei. The three tables hold no state of
// their own; what the commands share is the register and the file name in Bank. Several commands
// can be reached by more than one route, so a change to one usually concerns two or three tables.
const KurzText Versionsdatum = "11.11.97"_t;

// Tabelle M: Menübefehle (10 * Menü + Punkt).
void MenuBefehl(uint8_t code) {
  // The tens digit is the menu, the units digit the point: 22 is menu 2, point 2, the search by
  // first name.
  switch (code) {
    case 0: break;
    case 11: Datei::ProgrammEnde(); break;
    case 13: Datei::Speichern(Bank::DateiName); break;
    case 14: Datei::SpeichernUnter(); break;
    case 15: Datei::Laden(KurzText()); break;
    case 19: Datei::InfoAnzeigen(Versionsdatum); break;
    case 21: Bank::SchuelerSuchen("Nachname"_t); break;
    case 22: Bank::SchuelerSuchen("Vorname"_t); break;
    case 24: Bank::SchuelerBearbeiten(); break;
    case 26: Bank::SchuelerNeu(); break;
    case 28: Bank::SchuelerLoeschen(); break;
    case 31: Datei::SchulbescheinigungDrucken(); break;
    case 33: Datei::GruppenlistenBefehl(); break;
    case 34: Datei::InfolistenBefehl(); break;
    default: Datei::NochNichtVerfuegbar(); break;  // 17, 36, 37 und alles andere
  }
}

// Tabelle B: Knöpfe der unteren Leiste.
void KnopfBefehl(uint8_t knopf) {
  switch (knopf) {
    case 0: break;
    case 1: Bank::BalkenAuf(); break;
    case 2: Bank::BalkenAb(); break;
    case 3: Bank::SeiteAuf(); break;
    case 4: Bank::SeiteAb(); break;
    case 5: Bank::SchuelerSuchen("Nachname"_t); break;
    case 6: Datei::SchulbescheinigungDrucken(); break;
    case 7: Bank::SchuelerBearbeiten(); break;
    default: Datei::NochNichtVerfuegbar(); break;
  }
}

// Tabelle K: Tasten. Alles andere, Esc eingeschlossen, bleibt ohne Wirkung.
void TastenBefehl(uint16_t taste) {
  switch (taste) {
    case Inout::TasteEnter: Bank::SchuelerBearbeiten(); break;
    case Inout::TasteStrgEnter: Bank::SchuelerNeu(); break;
    case Inout::TasteF1: Bank::SchuelerSuchen("Nachname"_t); break;
    case Inout::TasteF2: Bank::SchuelerSuchen("Vorname"_t); break;
    case Inout::TasteF5: Datei::SchulbescheinigungDrucken(); break;
    case Inout::TasteStrgF10: Bank::SchuelerSortieren(); break;
    case Inout::TasteAuf: Bank::BalkenAuf(); break;
    case Inout::TasteAb: Bank::BalkenAb(); break;
    case Inout::TasteBildAuf: Bank::SeiteAuf(); break;
    case Inout::TasteBildAb: Bank::SeiteAb(); break;
    // Unlike the menu and button tables, an unknown code is dropped silently here, since this
    // table runs on every pass even when no command key was pressed.
    default: break;
  }
}

}  // namespace

void Starten(const std::string& datei) {
  // Registered first, so the handler is in place before any later step runs.
  PC::NotsicherungSetzen(Datei::NotSichern);
  PC::Initialisieren();
  Dos::DateisystemInitialisieren();
  Inout::InoutInitialisieren();
  // Must precede loading: it empties all places and clears DateiName, which the branch below sets.
  // DosNameVon in turn needs the DOS file system set up above.
  Bank::RegisterInitialisieren();
  Datei::DruckerOeffnen();
  OberflaecheAufbauen();
  // Der Briefkopf aus SCHULE.INI; eine schlechte Zeile meldet sich vor dem Laden.
  Datei::BriefkopfLesen();
  if (datei.empty()) {
    Datei::AutomatischLaden();
  } else {
    // Von der Befehlszeile: geladen wie die Datei aus TAVO.INI.
    Bank::DateiName = DosNameVon(datei);
    // A local copy, so the argument stays unchanged even if Bank::DateiName is overwritten during
    // loading.
    const KurzText name = Bank::DateiName;
    Datei::Laden(name);
  }
  Datei::RettungAnbieten();
}

void HauptschleifenDurchlauf() {
  MenuBefehl(Inout::MenuWahl());
  // The button is kept because KnopfWiederholung also needs the 0: it makes the next press count
  // as a first one. The command runs before the wait, so a held button acts at once and then
  // repeats.
  uint8_t knopf = Inout::KnopfLeisteWahl();
  KnopfBefehl(knopf);
  Inout::KnopfWiederholung(knopf);
  if (Bank::MausInListe()) Bank::SchuelerBearbeiten();
  TastenBefehl(Inout::TasteLesen());
  Datei::SpeicherWarnung();
}

void Hauptschleife() {
  for (;;) HauptschleifenDurchlauf();
}

void Programm(const std::string& datei) {
  Starten(datei);
  Hauptschleife();
}

}  // namespace Tavo
