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

// --- Briefkopf der Schule ------------------------------------------------------
// Was Bescheinigung und Listen über die Schule sagen. Die Vorgaben sind die
// Texte, die das Programm immer gedruckt hat; "SCHULE.INI" ersetzt sie.
struct Briefkopf {
  Text<45> Schulform = "Integrierte Gesamtschule"_t;  // Zeile 3, links
  Text<45> Schulname = "Feldmark-Westen"_t;           // Zeile 4, links
  Text<23> Strasse = "Am Grünen Stiege 17b"_t;        // Zeile 3, rechts
  Text<23> Ort = "49876 Feldmark"_t;                  // Zeile 4, rechts
  Text<18> Telefon = "0412-377 80915"_t;              // hinter "Tel. "
  Text<40> Datumsort = "Feldmark"_t;                  // vor ", den"
  Text<26> Kurzname = "IGS Feldmark-Westen"_t;        // in den Listenköpfen
  Text<40> Schulart = "Gesamtschule"_t;               // "der hiesigen … ."
  Text<2> LetztesSchuljahr = "10"_t;                  // "bis zum Ende des … Schuljahrs"
};
extern Briefkopf Schule;
// Beim Start: liest "SCHULE.INI" im Arbeitsordner (Schlüssel=Wert, CP437 oder
// UTF-8). Fehlt sie, bleibt alles wie immer; schlechte Zeilen nennt eine
// Meldung, ihr Schlüssel behält die Vorgabe.
void BriefkopfLesen();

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
