// Die Arbeitsoberfläche: Farben, Menütabelle, Knopftexte.
#pragma once

namespace Tavo {
void EinstellungenSetzen();  // Farben, Menüs, Knöpfe, Arbeitsbereich, Cursor
void FarbenSetzen();         // nur Farben, Arbeitsbereich, Cursor
void TexteSetzen();          // nur Menütexte und Knöpfe
}  // namespace Tavo
