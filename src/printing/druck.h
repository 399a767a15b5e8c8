// Modul Datei, Druckseite: Druckerkanal, Schulbescheinigung, Listen.
#pragma once

#include "../platform/text.h"

namespace Datei {

// --- Kanal zum Drucker an "LPT1" ---------------------------------------------
// Start: Kanal auf "LPT1" öffnen.
void DruckerOeffnen();
// true: der laufende Auftrag ist abgebrochen, jede Ausgabe fällt weg.
extern bool DruckAbbruch;
// Zu Beginn jedes Auftrags: wartet mit Rückfrage, bis der Drucker bereit ist.
void DruckerPruefen();
void DruckText(const KurzText& text);
void DruckZeile(const KurzText& text);  // mit CR LF
// Am Ende jedes Druckbefehls, auch nach einem Abbruch: der Auftrag ist fertig
// (Kanal schließen, PDF ablegen, an CUPS geben). Scheitert das, fragt es wie
// ein Schreibfehler nach, ob es noch einmal versucht werden soll.
void DruckerAuftragEnde();

// --- Schulbescheinigung -------------------------------------------------------
void SchulbescheinigungDrucken();
struct BescheinigungsDaten {
  Text<3> Gruppe;
  Text<20> Nachname;
  Text<20> Vorname;
  Text<1> Geschlecht;
  Text<8> Geburtsdatum;
};
BescheinigungsDaten BescheinigungsFelder(const KurzText& zeile);
// Heute als T.M.JJ (Tag und Monat ohne führende Null).
Text<8> DatumHeute();

// --- Gruppen- und Infolisten ---------------------------------------------------
void GruppenlistenBefehl();
void InfolistenBefehl();
// Fragt Gruppe(n) und Kopienzahl; false bei Abbruch.
bool GruppenBereichFragen(Text<3>& von, int& start, Text<3>& bis, int& kopien);
// Drucken den Lauf ab start; Ergebnis: Satz nach dem Lauf, 0 am Registerende.
int GruppenlisteDrucken(const Text<3>& gruppe, int start);
int InfolisteDrucken(const Text<3>& gruppe, int start);
// Feld 1 eines Satzes (höchstens 3 Zeichen) ohne jedes Blank.
Text<3> GruppeVonSatz(const KurzText& zeile);
// Schuljahr aus dem Grundnamen der Datendatei: "9798" gibt "97/98".
Text<5> SchuljahrText();

}  // namespace Datei
