// Ablage eines Auftrags als Datei im Ordner des PDF-Druckers: erst unter einem
// Hilfsnamen ganz geschrieben und auf die Platte gebracht, dann unter Datum,
// Uhrzeit und Nummer (JJJJ-MM-TT_hh-mm-ss_N.pdf, N die kleinste freie Nummer)
// umbenannt. Unter dem endgültigen Namen steht nie eine halbe Datei, und keine
// vorhandene Datei wird ersetzt.
#pragma once

#include <functional>
#include <string>

namespace Ablage {

// Was das Füllen ergab. Schreibfehler: Ordner oder Platte versagten;
// Fehlgeschlagen: der Inhalt kam nicht zustande.
enum class Inhalt { Fertig, Leer, Fehlgeschlagen, Schreibfehler };

struct Ergebnis {
  Inhalt inhalt = Inhalt::Schreibfehler;
  std::string pfad;  // die abgelegte Datei (nur bei Fertig)
};

// fuellen schreibt den Inhalt in die offene Hilfsdatei fd. Außer bei Fertig
// verschwindet die Hilfsdatei wieder.
Ergebnis Ablegen(const std::string& ordner, const std::function<Inhalt(int fd)>& fuellen);

}  // namespace Ablage
