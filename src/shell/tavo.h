// Das Hauptprogramm: Start in fester Reihenfolge und die Hauptschleife.
#pragma once

namespace Tavo {
// Start und Hauptschleife; kehrt nie zurück.
[[noreturn]] void Programm();
void Starten();  // Schritte 2 bis 8 des Starts (für Tests einzeln aufrufbar)
void OberflaecheAufbauen();
void HauptschleifenDurchlauf();
[[noreturn]] void Hauptschleife();
}  // namespace Tavo
