// Farben, Menütabelle mit Banner und Knopftexte der Programmschale.
#include "shell/oberflaeche.h"

#include "shell/tavo.h"
#include "toolkit/inout.h"

namespace Tavo {

namespace {

// Punkt 0 is the title of a menu, higher numbers are its items. The pair also forms the command
// code that MenuBefehl evaluates: menu 2, item 4 is 24.
struct MenuEintrag {
  uint8_t Menu, Punkt;
  KurzText Text;
};

// 15, 26 und 13 Striche trennen die Gruppen der drei Menüs.
const KurzText Striche15 = "---------------"_t;
const KurzText Striche26 = "--------------------------"_t;
const KurzText Striche13 = "-------------"_t;

// The dash texts are copied into the table, so they must be defined above it: objects in one file
// are initialised from top to bottom. Moving an item changes its code and needs the matching case
// in MenuBefehl.
const MenuEintrag MenuTabelle[] = {
    {1, 0, "Datei"_t},
    {1, 1, "Programmende"_t},
    {1, 2, Striche15},
    {1, 3, "speichern"_t},
    {1, 4, "speichern unter"_t},
    {1, 5, "laden"_t},
    {1, 6, Striche15},
    {1, 7, "Jahreswechsel"_t},
    {1, 8, Striche15},
    {1, 9, "Information"_t},
    {2, 0, "Schüler"_t},
    {2, 1, "Nachname suchen       [F1]"_t},
    {2, 2, "Vorname suchen        [F2]"_t},
    {2, 3, Striche26},
    {2, 4, "Info und bearbeiten  [<─┘]"_t},
    {2, 5, Striche26},
    {2, 6, "neu eingeben  [Strg]+[<─┘]"_t},
    {2, 7, Striche26},
    {2, 8, "löschen"_t},
    {3, 0, "Drucken"_t},
    {3, 1, "Besch.   [F5]"_t},
    {3, 2, Striche13},
    {3, 3, "Gruppenlisten"_t},
    {3, 4, "Infolisten"_t},
    {3, 5, Striche13},
    {3, 6, "Statistik 1"_t},
    {3, 7, "Statistik 2"_t},
    // Das Banner: ein letzter Titel ohne Punkte, kein Menü.
    {4, 0, "                                  Tavo 0.8 -kw-"_t},
};

// The order gives the button number: the first entry becomes 1, the last 7, and KnopfBefehl relies
// on it. 0x1E and 0x1F are the up and down triangles of the DOS character set.
const KurzText Knoepfe[] = {
    "   \x1E   "_t, "   \x1F   "_t, " Bild \x1E "_t, " Bild \x1F "_t,
    " Suchen F1 "_t, " Besch. F5 "_t, " Infos <─┘ "_t,
};

}  // namespace

// The colours are text-mode attributes with the background in the upper four bits and the
// foreground in the lower. Row 24 as the lower edge gives the list its 23 rows from row 2 on.
void FarbenSetzen() {
  Inout::FarbeArbeit = 0x70;
  Inout::FarbeLeiste = 0x30;
  Inout::FarbeSchatten = 0x08;
  Inout::FarbeMarkiert = 0x5E;
  Inout::ArbeitUnten = 24;
  Inout::CursorStandard = 3;
}

void TexteSetzen() {
  for (const MenuEintrag& e : MenuTabelle) Inout::MenuText[e.Menu][e.Punkt] = e.Text;
  // Starts at 1 because 0 means that no button was pressed.
  int i = 1;
  for (const KurzText& k : Knoepfe) Inout::KnopfText[i++] = k;
}

void EinstellungenSetzen() {
  FarbenSetzen();
  TexteSetzen();
}

// The texts have to be in place before menu and button bar are drawn from them.
void OberflaecheAufbauen() {
  EinstellungenSetzen();
  Inout::MenuAufbauen();
  Inout::KnopfLeisteZeichnen();
}

}  // namespace Tavo
