/*
 * Feeds scripted keys to the program and builds its screen for tests without running the whole
 * start. Tasten queues the keys first and then the time steps from Nachlauf.
 */
#include "programm.h"

#include "schirm.h"
#include "shell/oberflaeche.h"
#include "toolkit/inout.h"

namespace Hilfe {

void Nachlauf() {
  for (int k = 0; k < 8; ++k) Skript::Zeit(0);
}

void Tasten(std::initializer_list<uint16_t> tasten) {
  for (uint16_t t : tasten) Skript::Taste(t);
  Nachlauf();
}

void ProgrammFarben() { Tavo::FarbenSetzen(); }
void ProgrammTexte() { Tavo::TexteSetzen(); }

void Oberflaeche() {
  // Colours and texts come first: drawing reads the colours, and MenuAufbauen calls FatalerFehler
  // if the first menu has no item. Muster comes last because drawing either bar clears the work
  // area.
  ProgrammFarben();
  ProgrammTexte();
  Inout::MenuAufbauen();
  Inout::KnopfLeisteZeichnen();
  Muster(2, 24);
}

std::string Roh(const KurzText& t) { return t.Roh(); }
KurzText K(const std::string& roh) { return KurzText::Aus(roh); }

}  // namespace Hilfe

void Oberflaeche::SetUp() {
  Skript::Zuruecksetzen();
  Inout::InoutInitialisieren();
}
