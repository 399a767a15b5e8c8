// Rettungsdatei, wenn das Terminal wegfällt (SIGHUP) oder das Programm beendet
// wird (SIGTERM), während das Register ungesicherte Änderungen hält. Ohne
// Dialog; Datendatei und Sicherung bleiben unberührt.
#include "../platform/dos.h"
#include "../register/bank.h"
#include "datei.h"
#include "intern.h"

namespace Datei {

namespace {

const Text<4> Endungen[10] = {".SAV"_t, ".SA1"_t, ".SA2"_t, ".SA3"_t, ".SA4"_t,
                              ".SA5"_t, ".SA6"_t, ".SA7"_t, ".SA8"_t, ".SA9"_t};

Dos::Datei rettung;

}  // namespace

void NotSichern() {
  if (!Bank::Geaendert) return;

  KurzText stamm = "TAVO"_t;
  if (!Bank::DateiName.Leer()) {
    const Dos::NamensTeile teile = Dos::NameZerlegen(Bank::DateiName);
    stamm = teile.Verzeichnis + teile.Grundname;
  }

  // Die erste freie Endung, die sich anlegen lässt (ein Ordner oder eine
  // unlesbare Datei dieses Namens wird übergangen); sind alle belegt, wird
  // die älteste ersetzt.
  KurzText aeltesterName;
  uint32_t aeltester = 0xFFFFFFFF;
  for (const Text<4>& endung : Endungen) {
    const KurzText name = stamm + endung;
    if (GleicherName(name, Bank::DateiName)) continue;
    if (Dos::Oeffnen(rettung, name) != Dos::Ok) {
      if (Dos::Erzeugen(rettung, name) != Dos::Ok) continue;
      SaetzeSchreiben(rettung, false);
      Dos::Schliessen(rettung);
      return;
    }
    const uint32_t zeit = Dos::Zeitstempel(rettung);
    Dos::Schliessen(rettung);
    if (zeit < aeltester) {
      aeltester = zeit;
      aeltesterName = name;
    }
  }
  if (aeltesterName.Leer() || Dos::Erzeugen(rettung, aeltesterName) != Dos::Ok) return;
  SaetzeSchreiben(rettung, false);
  Dos::Schliessen(rettung);
}

}  // namespace Datei
