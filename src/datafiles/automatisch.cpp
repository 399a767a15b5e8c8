// Laden beim Start: die erste Zeile von "TAVO.INI" nennt die Datei.
#include "../register/bank.h"
#include "../toolkit/inout.h"
#include "datei.h"
#include "intern.h"

namespace Datei {

void AutomatischLaden() {
  DateiVergessen();
  if (Inout::ErsteZeileLesen("TAVO.INI"_t, Bank::DateiName)) {
    const KurzText name = Bank::DateiName;
    Laden(name);
  } else {
    Inout::Meldung("Das automatische Laden der Daten hat nicht geklappt!"_t, KurzText(), "Weiter"_t);
  }
}

}  // namespace Datei
