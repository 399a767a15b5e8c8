// Das Hauptprogramm: Start in fester Reihenfolge und die Hauptschleife.
#pragma once

#include <string>

namespace Tavo {
// Start und Hauptschleife; kehrt nie zurück.
// datei: Host-Pfad von der Befehlszeile, geladen statt der aus TAVO.INI.
[[noreturn]] void Programm(const std::string& datei = {});
// Schritte 2 bis 8 des Starts (für Tests einzeln aufrufbar)
void Starten(const std::string& datei = {});
void OberflaecheAufbauen();
void HauptschleifenDurchlauf();
[[noreturn]] void Hauptschleife();
}  // namespace Tavo
