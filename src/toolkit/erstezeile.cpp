// Die erste Zeile einer Textdatei (die Einstellungsdatei nennt so die Datendatei).
#include "../platform/dos.h"
#include "inout.h"

namespace Inout {

bool ErsteZeileLesen(const KurzText& name, KurzText& zeile) {
  static Dos::Datei d;
  if (Dos::Oeffnen(d, name) != Dos::Ok) return false;
  KurzText erste;
  const bool gelesen = Dos::ZeileLesen(d, erste) == Dos::Ok;
  Dos::Schliessen(d);
  if (!gelesen) return false;
  // Mit einem Linux-Editor geschrieben: die Zeile endet schon am LF.
  if (const int lf = erste.Pos(uint8_t('\n'))) erste.Kuerzen(lf - 1);
  zeile = erste;
  return !zeile.Leer();
}

}  // namespace Inout
