// Knopfleiste in der letzten Zeile und die Wiederholung gehaltener Knöpfe.
#include "../platform/pc.h"
#include "inout.h"
#include "intern.h"

namespace Inout {

Text<30> KnopfText[10];
KnopfLageEintrag KnopfLage[10];

namespace {
// Schon beim Start gilt der nächste Druck als erster: sonst liefe ein Klick
// im allerersten Durchlauf der Hauptschleife wie ein gehaltener Knopf zweimal.
bool ErsterDruck = true;
}  // namespace

void Intern::KnopfleisteZuruecksetzen() {
  ErsterDruck = true;
  for (auto& k : KnopfLage) k = {};
}

void KnopfLeisteZeichnen() {
  CursorForm(3);
  MausAus();
  Textfarbe = FarbeLeiste;
  AusgabebereichSetzen(1, PC::Zeilen, PC::Spalten, PC::Zeilen);
  AusgabebereichLoeschen();
  Textfarbe = FarbeMarkiert;
  int spalte = 3;
  for (int i = 1; i <= 9 && !KnopfText[i].Leer(); ++i) {
    KnopfLage[i].Spalte = uint8_t(spalte > 255 ? 255 : spalte);
    KnopfLage[i].Laenge = KnopfText[i].n;
    if (spalte <= PC::Spalten) {
      CursorSetzen(uint8_t(spalte), 1);
      Schreibe(KnopfText[i]);
    }
    spalte += KnopfText[i].n + 2;
  }
  Intern::ArbeitsflaecheSetzen();
  Textfarbe = FarbeArbeit;
  AusgabebereichLoeschen();
  CursorForm(CursorStandard);
  MausAn();
}

uint8_t KnopfLeisteWahl() {
  uint8_t s = 0, z = 0;
  bool links = false;
  MausStatus(s, z, links);
  if (!links || z != PC::Zeilen) return 0;
  for (uint8_t i = 1; i <= 9 && !KnopfText[i].Leer(); ++i)
    if (s >= KnopfLage[i].Spalte && s < KnopfLage[i].Spalte + KnopfLage[i].Laenge) return i;
  return 0;
}

void KnopfWiederholung(uint8_t knopf) {
  if (knopf == 0) {
    ErsterDruck = true;
  } else if (ErsterDruck) {
    uint32_t t = PC::Ticks();
    while (MausGedrueckt() && PC::Ticks() < t + 10) {
    }
    ErsterDruck = false;
  } else {
    Warten(20);
  }
}

}  // namespace Inout
