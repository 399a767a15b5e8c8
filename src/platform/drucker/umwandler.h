// Der PDF-Drucker setzt seine Seiten nicht selbst: tavo-pcl2pdf tut es, je
// Auftrag als eigener Prozess (posix_spawn, feste Argumente, keine Shell).
// So lädt das Register weder cairo noch Schriften, und ein Fehler beim Setzen
// trifft nur den Auftrag, nie das Register.
//
// Gefunden wird das Programm so, dass der Arbeitsordner nichts daran ändert:
// TAVO_PCL2PDF (ein absoluter Pfad, sonst gilt es als fehlend), sonst neben dem
// laufenden Programm (/proc/self/exe), sonst im Installationsordner. Nie über PATH.
#pragma once

#include <string>
#include <string_view>

#include "ablage.h"

namespace Umwandler {

// Pfad des Programms; leer, wenn keines zu finden ist.
std::string Pfad();
// Es ist da und ausführbar.
bool Vorhanden();
// Gibt die Bytes des Auftrags an das Programm und schreibt das PDF, das es
// liefert, nach fd. Fertig: ganz geschrieben; Leer: der Auftrag hat keine
// Seite; Fehlgeschlagen: fehlt, scheitert, stürzt ab oder ist fristMs ohne
// Fortschritt (dann beendet); Schreibfehler: fd nimmt nichts mehr an.
Ablage::Inhalt Umwandeln(std::string_view pcl, int fd, int fristMs);
// Aus einem Signalbehandler: eine laufende Umwandlung gibt auf.
void Abbrechen();
// Vor jedem Auftrag: ein früherer Abbruch gilt nicht mehr.
void Zuruecksetzen();

}  // namespace Umwandler
