// Programmende mit Rückfrage, Warnung bei knappem Speicher.
#include "../datafiles/datei.h"
#include "../datafiles/intern.h"
#include "../platform/pc.h"
#include "../register/bank.h"
#include "../toolkit/inout.h"

namespace Datei {

// Choosing "Ja" saves only when something was changed. If saving fails, the function returns and
// the program goes on, so the data stay in memory.
void ProgrammEnde() {
  Inout::MeldungsZeilen zeilen{};
  zeilen[0] = "Wollen Sie wirklich das Programm verlassen"_t +
              (Bank::Geaendert ? " und die Daten speichern?"_t : "?"_t);
  if (!Inout::MeldungsFenster(zeilen, "Nein"_t, "Ja"_t)) return;
  // Linke Umschalttaste beim "Ja": ohne Speichern hinaus.
  if (Inout::ShiftLinksGedrueckt()) Inout::ProgrammBeenden();
  if (Bank::Geaendert && !Speichern(Bank::DateiName)) return;
  Inout::ProgrammBeenden();
}

// Runs at the end of each pass of the main loop and returns at once while more than
// SpeicherReserve is free. Below that the program ends after the question, whichever button was
// chosen.
void SpeicherWarnung() {
  if (PC::HeapFrei() > SpeicherReserve) return;
  Inout::MeldungsZeilen zeilen{};
  zeilen[0] = "        WARNUNG!"_t;
  zeilen[1] = "Der freie Speicher wird knapp!"_t;
  zeilen[2] = "Speichern Sie die Daten und er-"_t;
  zeilen[3] = "weitern Sie ihren Hauptspeicher."_t;
  if (Inout::MeldungsFenster(zeilen, "Nein"_t, "Speichern"_t)) Speichern(Bank::DateiName);
  Inout::ProgrammBeenden();
}

}  // namespace Datei
