// Der PDF-Drucker hinter "LPT1": sammelt die Bytes eines Auftrags, lässt sie am
// Auftragsende von tavo-pcl2pdf setzen, legt das PDF in seinen Ordner und gibt
// es bei CUPS an lp weiter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "../lpt.h"

namespace PdfDrucker {

// Wohin eine abgelegte Datei danach geht: nirgends, an die Warteschlange, oder
// an das CUPS-Standardziel, wenn es eines gibt und es Aufträge annimmt (bei
// jedem Auftrag neu gefragt; sonst bleibt es bei der Datei).
enum class Weiter { Nie, Cups, StandardzielWennDa };

// Ordner absolut; anlegen: fehlt er, wird er beim ersten Auftrag angelegt (nur
// DRUCK; ein gewählter Ordner, der fehlt, etwa auf einem abgezogenen Stick,
// heißt "nicht bereit"). Cups: warteschlange leer = Standardziel.
void Einrichten(const std::string& ordner, bool anlegen, Weiter weiter,
                const std::string& warteschlange);
void Aus();
bool Aktiv();
// Bereit: der Ordner ist da (oder angelegt) und beschreibbar, tavo-pcl2pdf
// ist da, bei CUPS nimmt die Warteschlange Aufträge an.
bool Bereit();
bool Schreiben(const uint8_t* daten, size_t n);
Lpt::Ende AuftragEnde();
void AuftragVerwerfen();
// Beim Programmende: was ein unterbrochener Auftrag schon hat, wird zur Datei.
void Retten();
// Pfad der zuletzt abgelegten Datei (leer, wenn noch keine).
const std::string& LetzteDatei();
// Einmal je Einrichten: true nach dem ersten Auftrag, der ohne Drucker nur als
// Datei im Ordner blieb (StandardzielWennDa ohne Standardziel).
bool HinweisFaellig();
// Wie lange tavo-pcl2pdf ohne Fortschritt sein darf (ms).
void Frist(int ms);

}  // namespace PdfDrucker
