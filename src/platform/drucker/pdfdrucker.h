// Der PDF-Drucker hinter "LPT1": sammelt die Bytes eines Auftrags, legt sie am
// Auftragsende als PDF in seinen Ordner und gibt sie bei CUPS an lp weiter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "../lpt.h"

namespace PdfDrucker {

// Ordner absolut; anlegen: fehlt er, wird er beim ersten Auftrag angelegt (nur
// DRUCK; ein gewählter Ordner, der fehlt, etwa auf einem abgezogenen Stick,
// heißt "nicht bereit"). cups: danach an lp, warteschlange leer = Standardziel.
void Einrichten(const std::string& ordner, bool anlegen, bool cups,
                const std::string& warteschlange);
void Aus();
bool Aktiv();
// Bereit: der Ordner ist da (oder angelegt) und beschreibbar, bei CUPS nimmt
// die Warteschlange Aufträge an.
bool Bereit();
bool Schreiben(const uint8_t* daten, size_t n);
Lpt::Ende AuftragEnde();
void AuftragVerwerfen();
// Beim Programmende: was ein unterbrochener Auftrag schon hat, wird zur Datei.
void Retten();
// Pfad der zuletzt abgelegten Datei (leer, wenn noch keine).
const std::string& LetzteDatei();

}  // namespace PdfDrucker
