// Einstellungen des Moduls, Initialisierung, Videoprüfung und Programmende.
#include "../platform/pc.h"
#include "inout.h"
#include "intern.h"

namespace Inout {

// Holds the colours, work area rows and standard cursor form shared by the module, and handles its
// start and end. InoutInitialisieren restores these values and the state of the other parts, so
// settings made before it are lost.
uint8_t FarbeArbeit = 0x1F;
uint8_t FarbeLeiste = 0x30;
uint8_t FarbeMarkiert = 0x0E;
uint8_t FarbeSchatten = 0x07;
uint8_t ArbeitOben = 2;
uint8_t ArbeitUnten = 25;
uint8_t CursorStandard = 2;

void InoutInitialisieren() {
  Intern::Bereitstellen(true);
  Intern::TastaturZuruecksetzen();
  Intern::KnopfleisteZuruecksetzen();
  Intern::MeldungZuruecksetzen();
  Intern::MenuZuruecksetzen();
  Intern::DateiauswahlZuruecksetzen();
  for (auto& menu : MenuText)
    for (auto& t : menu) t.Leeren();
  for (auto& t : KnopfText) t.Leeren();
  FarbeArbeit = 0x1F;
  FarbeLeiste = 0x30;
  FarbeMarkiert = 0x0E;
  FarbeSchatten = 0x07;
  ArbeitOben = 2;
  ArbeitUnten = 25;
  CursorStandard = 2;
  MausVorhanden = false;
}

void BildschirmPruefen() {
  uint8_t modus = PC::VideoModus();
  // Any other video mode shows the message and ends the program with exit code 0.
  if (modus == 2 || modus == 3 || modus == 7) return;
  const KurzText meldung = "Textmodus 80x25 und CGA/VGA erforderlich"_t;
  Schreibe(meldung);
  PC::Beenden(0, meldung);
}

void FatalerFehler(const KurzText& text) {
  SchreibeZeile();
  SchreibeZeile(text);
  PC::Beenden(0, text);
}

void ProgrammBeenden() {
  MausAus();
  // Area and colour must be set before clearing, which fills the current area with the current
  // colour.
  AusgabebereichSetzen(1, 1, PC::Spalten, PC::Zeilen);
  Textfarbe = 0x07;
  CursorForm(2);
  AusgabebereichLoeschen();
  PC::Beenden(0);
}

}  // namespace Inout
