// Die Arbeitsoberfläche: Farben, Menütabelle, Knopftexte.
#pragma once

namespace Tavo {
void EinstellungenSetzen();  // Farben, Menüs, Knöpfe, Arbeitsbereich, Cursor
}  // namespace Tavo
