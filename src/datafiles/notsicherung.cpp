// Rettungsdatei, wenn das Terminal wegfällt (SIGHUP), das Programm beendet
// wird (SIGTERM) oder Strg+C es abbricht, während das Register ungesicherte
// Änderungen hält. Ohne Dialog; Datendatei und Sicherung bleiben unberührt.
#include "../platform/dos.h"
#include "../platform/pc.h"
#include "../register/bank.h"
#include "datei.h"
#include "intern.h"

namespace Datei {

namespace {

Dos::Datei rettung;

// Schreibt das Register nach name; ein halb geschriebener Rest wird wieder
// gelöscht, damit ihn kein Start als Rettung anbietet.
bool Schreiben(const KurzText& name) {
  if (Dos::Erzeugen(rettung, name) != Dos::Ok) return false;
  bool gut = SaetzeSchreiben(rettung, false);
  if (Dos::Schliessen(rettung) != Dos::Ok) gut = false;
  if (!gut) Dos::Loeschen(name);
  return gut;
}

// Die erste freie Endung, die sich anlegen lässt (ein Ordner oder eine
// unlesbare Datei dieses Namens wird übergangen); sind alle belegt, wird die
// älteste ersetzt.
bool InOrdnerSichern(const KurzText& stamm) {
  KurzText aeltesterName;
  uint32_t aeltester = 0xFFFFFFFF;
  for (int k = 0; k < RettungsEndungen; ++k) {
    const KurzText name = stamm + RettungsEndung(k);
    if (DieselbeDatei(name, Bank::DateiName)) continue;
    if (Dos::Oeffnen(rettung, name) != Dos::Ok) {
      if (Schreiben(name)) return true;
      continue;
    }
    const uint32_t zeit = Dos::Zeitstempel(rettung);
    Dos::Schliessen(rettung);
    if (zeit < aeltester) {
      aeltester = zeit;
      aeltesterName = name;
    }
  }
  return !aeltesterName.Leer() && Schreiben(aeltesterName);
}

}  // namespace

void NotSichern() {
  if (!Bank::Geaendert) return;
  // Lässt sich der Ordner der Datendatei nicht beschreiben, geht die Rettung
  // in den Arbeitsordner, dann in den Heimatordner: sie landet irgendwo.
  KurzText staemme[RettungsOrte];
  const int n = RettungsStaemme(Bank::DateiName, staemme);
  for (int i = 0; i < n; ++i)
    if (InOrdnerSichern(staemme[i])) return;
}

}  // namespace Datei
