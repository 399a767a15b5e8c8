// Frische Ordner unter /tmp für Tests, ohne Shell angelegt und gelöscht;
// Dateien roh lesen und schreiben; offene Dateien des Prozesses zählen.
#pragma once

#include <string>

namespace Hilfe {

// Legt einen leeren Ordner /tmp/<vorsilbe>-XXXXXX an und gibt ihn zurück
// ("" bei Fehler); der Aufrufer löscht ihn mit OrdnerLoeschen.
std::string OrdnerAnlegen(const std::string& vorsilbe);
// Löscht den Ordner samt Inhalt; nur unter /tmp. false bei Fehler.
bool OrdnerLoeschen(const std::string& pfad);
// Kopiert eine Datei unter ihrem Namen in den Ordner ziel.
bool DateiKopieren(const std::string& quelle, const std::string& ziel);

void DateiSchreiben(const std::string& pfad, const std::string& inhalt);
std::string DateiLesen(const std::string& pfad);
bool DateiDa(const std::string& pfad);

// Zahl der offenen Dateideskriptoren dieses Prozesses.
int OffeneDateien();

}  // namespace Hilfe
