// Löschen des ausgewählten Schülers nach zwei Rückfragen.
#include "bank.h"
#include "befehle.h"
#include "../toolkit/inout.h"

namespace Bank {

void SchuelerLoeschen() {
  if (AktSatz < 1 || AktSatz > SatzAnzahl) {
    Inout::Meldung("Kein Schüler ausgewählt!"_t, KurzText(), "Weiter"_t);
    return;
  }
  Text<3> gruppe;
  FeldText nach, vor;
  KopfFelder(Satz(AktSatz), gruppe, nach, vor);
  if (!Inout::Meldung("Schüler löschen: "_t + nach + ", "_t + vor + ", "_t + gruppe + "  "_t, "Abbruch"_t, "OK"_t))
    return;
  if (!Inout::Meldung("Sind Sie sicher?"_t, "Abbruch"_t, "Ja"_t)) return;
  Geaendert = true;
  SatzEntfernen(AktSatz);
  // After removing the last record the number would point past the end; with an empty register it
  // becomes 0, which the check at the top rejects.
  if (AktSatz > SatzAnzahl) --AktSatz;
  ListeZeichnen();
  // Moves the bar to the record before the deleted one and sets AktSatz again from window and row;
  // in the first row of an unscrolled list nothing happens.
  BalkenAuf();
}

}  // namespace Bank
