// Weitergabe eines Auftrags an CUPS mit lp und lpstat, ohne Shell: die Programme
// werden mit einer Argumentliste gestartet.
#pragma once

#include <string>
#include <vector>

namespace Cups {

// Ein Warteschlangenname, wie CUPS ihn zulässt (und der nicht als Schalter gilt).
bool GueltigerName(const std::string& name);
// Die Warteschlange (leer: das Standardziel) gibt es und sie nimmt Aufträge an.
bool Bereit(const std::string& warteschlange);
// Übergibt die PDF-Datei; true, wenn lp den Auftrag angenommen hat.
bool Senden(const std::string& warteschlange, const std::string& pdf);

// Startet argv[0] (über PATH) mit stdin /dev/null; sammelt stdout und stderr.
// Ergebnis: Exitcode, -1 wenn es nicht startete, nach frist_ms abgebrochen wurde
// oder durch ein Signal endete.
int Ausfuehren(const std::vector<std::string>& argv, std::string& ausgabe, int fristMs);

}  // namespace Cups
