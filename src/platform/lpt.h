// Die erste parallele Schnittstelle "LPT1": das Gerät, roh beschrieben, und
// Bit 7 ihres Statusregisters (Port 0x379). Nur der Druckerkanal benutzt das.
//
// "LPT1" ist beim Start ein Eintrag LPT1 im Arbeitsverzeichnis (Verweis auf ein
// Druckergerät, benannte Pipe eines Spoolers oder eine Datei, die die Aufträge
// sammelt), sonst /dev/usb/lp0, sonst /dev/lp0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Lpt {

inline constexpr uint8_t StatusBereit = 0x80;

// Beim Start: "LPT1" auflösen und zum Schreiben öffnen (ein zweiter Aufruf
// löst neu auf). Gelingt das Öffnen nicht, versucht es jede Statusabfrage neu.
void Oeffnen();
// Statusregister; gepflegt ist nur Bit 7 (1 = bereit).
uint8_t Status();
// Übergibt alle n Bytes unverändert; false, wenn nicht alle angenommen wurden.
bool Schreiben(const uint8_t* daten, size_t n);
// Aus einem Signalbehandler (Auflegen, Beenden): ein Schreiben, das auf den
// Drucker wartet, gibt auf, damit das Programm weiterkommt.
void Abbrechen();
// Wie lange eine Pipe ohne Fortschritt sein darf (ms), bevor das Schreiben scheitert.
void PipeFrist(int ms);

// Geskriptete Schnittstelle für Tests: ersetzt das Gerät, bis Aus() kommt.
namespace Test {
// Schaltet die geskriptete Schnittstelle ein: bereit, kein Fehler, nichts gesendet.
void Ein();
void Aus();
bool Aktiv();
// Dauerzustand der Bereitschaft.
void Bereit(bool bereit);
// Die nächsten n Statusabfragen melden "nicht bereit", danach gilt Bereit().
void NichtBereitFuer(int abfragen);
// Ab jetzt gezählt: der n-te Schreibaufruf (1 = der nächste) und die
// anzahl - 1 folgenden scheitern; ein gescheiterter Aufruf sendet nichts.
void SchreibFehler(int n, int anzahl = 1);
// Alles, was erfolgreich übergeben wurde, und die Zahl der Aufrufe.
const std::string& Gesendet();
void GesendetLeeren();
int Schreibaufrufe();
int Statusabfragen();

// Vom echten Treiber gerufen, solange Aktiv() gilt.
uint8_t SkriptStatus();
bool SkriptSchreiben(const uint8_t* daten, size_t n);
}  // namespace Test

}  // namespace Lpt
