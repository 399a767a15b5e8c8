// Rettungsdatei, wenn das Terminal wegfällt (SIGHUP), das Programm beendet
// wird (SIGTERM) oder Strg+C es abbricht, während das Register ungesicherte
// Änderungen hält. Ohne Dialog; Datendatei, Sicherung und schon liegende
// Rettungen bleiben unberührt.
#include "../platform/dos.h"
#include "../platform/dos_rettung.h"
#include "../platform/pc.h"
#include "../register/bank.h"
#include "datei.h"
#include "intern.h"

namespace Datei {

namespace {
Dos::Datei rettung;
Dos::Rettung entstehend;
}  // namespace

void NotSichern() {
  if (!Bank::Geaendert) return;
  // Jede Rettung entsteht neu und ganz, bevor sie einen Namen bekommt; nimmt
  // ein Ort sie nicht an (fehlt, voll, schreibgeschützt), der nächste.
  const std::string grund = RettungsGrund();
  for (int ort = 0; ort < Dos::RettungsOrte; ++ort) {
    if (Dos::RettungAnlegen(rettung, entstehend, ort) != Dos::Ok) continue;
    if (SaetzeSchreiben(rettung, false) &&
        Dos::RettungAbschliessen(rettung, entstehend, grund, BehalteneRettung()) == Dos::Ok)
      return;
    Dos::RettungVerwerfen(rettung, entstehend);
  }
}

}  // namespace Datei
