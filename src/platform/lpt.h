// Die erste parallele Schnittstelle "LPT1": das Gerät, roh beschrieben, und
// Bit 7 ihres Statusregisters (Port 0x379). Nur der Druckerkanal benutzt das.
//
// "LPT1" ist beim Start, in dieser Folge: die Umgebungsvariable TAVO_LPT1 (Gerät,
// Pipe, Datei, Ordner, "cups" oder "cups:WARTESCHLANGE"); sonst ein Eintrag LPT1
// im Arbeitsverzeichnis (Verweis auf ein Druckergerät, benannte Pipe eines
// Spoolers, eine Datei, die die Aufträge sammelt, oder ein Ordner); sonst
// /dev/usb/lp0 oder /dev/lp0; sonst das CUPS-Standardziel, wenn eines gesetzt ist
// und Aufträge annimmt (je Auftrag gefragt); sonst der PDF-Drucker in den Ordner
// DRUCK des Arbeitsverzeichnisses. Gerät, Pipe und Datei bekommen die Bytes roh;
// ein Ordner bekommt je Auftrag eine PDF-Datei (gesetzt von tavo-pcl2pdf), bei
// CUPS geht sie danach an lp und bleibt in DRUCK.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Lpt {

inline constexpr uint8_t StatusBereit = 0x80;

// Beim Start: "LPT1" auflösen und zum Schreiben öffnen (ein zweiter Aufruf
// löst neu auf). Gelingt das Öffnen nicht, versucht es jede Statusabfrage neu.
void Oeffnen();
// Statusregister; gepflegt ist nur Bit 7 (1 = bereit).
uint8_t Status();
// Übergibt alle n Bytes unverändert; false, wenn nicht alle angenommen wurden.
bool Schreiben(const uint8_t* daten, size_t n);
// Ende eines Auftrags (eines Druckbefehls). Gerät, Pipe, Datei: der Kanal wird
// geschlossen (der Leser einer Pipe sieht das Dateiende) und zum nächsten
// Auftrag neu geöffnet. PDF-Drucker: die Seiten werden zur Datei; CUPS: die
// Datei geht an lp. Scheitert das, bleibt der Auftrag für einen neuen Versuch.
enum class Ende { Gut, Schreibfehler, NichtBereit };
Ende AuftragEnde();
// Nach einem gescheiterten Ende gibt der Benutzer auf: der Auftrag fällt weg.
void AuftragVerwerfen();
// Vor jedem Auftrag: ein früherer Abbruch gilt nicht mehr.
void AuftragBeginn();
// Aus einem Signalbehandler (Auflegen, Beenden): ein Schreiben, das auf den
// Drucker wartet, gibt auf, damit das Programm weiterkommt.
void Abbrechen();
// Wie lange eine Pipe oder tavo-pcl2pdf ohne Fortschritt sein darf (ms), bevor
// das Schreiben scheitert (Vorgabe 30 s).
void PipeFrist(int ms);
// Einmal je Oeffnen: true nach dem ersten Auftrag, der mangels Drucker nur als
// PDF in DRUCK blieb; der Kanal sagt es dem Benutzer.
bool PdfHinweis();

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

// Zahl der Auftragsenden; die nächsten n Enden melden e (nur mit Aktiv()).
int Auftraege();
void EndeMeldet(Ende e, int n = 1);
// Ersetzt /dev/usb/lp0, /dev/lp0 als Geräte der dritten Stufe (auch ohne Aktiv()).
void Geraete(const std::vector<std::string>& pfade);

// Vom echten Treiber gerufen, solange Aktiv() gilt.
uint8_t SkriptStatus();
bool SkriptSchreiben(const uint8_t* daten, size_t n);
Ende SkriptEnde();
const std::vector<std::string>& GeraeteListe();
}  // namespace Test

}  // namespace Lpt
