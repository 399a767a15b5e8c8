// Die Teile des Terminaltreibers untereinander: Sitzung (Rohmodus,
// Zweitschirm, Modi, Rückgabe), Signale, Eingabe (Lesen, Warten) und Ausgabe
// (Bildspeicher auf das Terminal, ohne je zu blockieren).
#pragma once

#include <signal.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "faehigkeiten.h"
#include "zeichensatz.h"

namespace Terminal {

inline constexpr int Ein = 0, Aus = 1;

// Millisekunden der monotonen Uhr; darf aus Signalbehandlern laufen.
unsigned long long JetztMs();
// Schreibt alles, wartet dabei aber höchstens fristMs auf ein Terminal, das
// nichts nimmt; darf aus Signalbehandlern laufen. false, wenn nicht alles ging.
bool SicherSchreiben(int fd, const char* p, size_t n, unsigned fristMs);

namespace Sitzung {
bool Aktiv();
bool Angehalten();
bool MausDa();
bool LinuxKonsole();
// Terminal zurückgeben (Folge, Modi, Rohmodus aus); darf aus
// Signalbehandlern laufen. abfliessen: noch unterwegs befindliche Eingabe
// abwarten und verwerfen, damit sie nicht in der Shell landet.
void Zurueckgeben(bool abfliessen);
// Für SIGTSTP: zurückgeben und merken, dass es nach SIGCONT wiederkommt.
void Anhalten();
// Nach SIGCONT: Rohmodus, Zweitschirm und Modi wieder, ganzes Bild neu.
void Wiederaufnehmen();
// Nach einer Größenänderung: ist das Fenster kleiner als 80x25, wartet
// dies, bis es wieder reicht (true, dann ist das Bild dazwischen verdeckt
// gewesen); das ganze Bild kommt danach neu.
bool GroessePruefen();
// Antworten auf die Startabfragen (kommen, wann das Terminal will).
void KittyGemeldet();
void AttributeGemeldet();
bool Groesse(int& spalten, int& zeilen);
// Zeichensatz der Locale für Bild, Hinweise, Meldungen und getippte Zeichen.
Zeichensatz::Art Zeichen();
}  // namespace Sitzung

namespace Signale {
extern volatile sig_atomic_t groesseGeaendert, auflegen, unterbrechung, fortgesetzt;
void Einrichten();
// Lesende Seite der Weckleitung: jedes Signal macht sie lesbar.
int WeckFd();
void Entleeren();
}  // namespace Signale

namespace Ausgabe {
// Eigener, nicht blockierender Zugang zum Terminal (oder fd 1 selbst).
void Oeffnen();
int Fd();
// Stellt den Ausgang zurück, wie er vorher war; signalfest.
void Zurueckstellen();
// Was das Terminal verträgt und in welchem Zeichensatz es zeigt.
void Einstellen(const Faehigkeiten::Terminal& art, Zeichensatz::Art zeichen);
// Steuerfolge an die wartende Ausgabe hängen.
void Befehl(std::string_view folge);
// Zeichnet, was sich im Bildspeicher geändert hat, und schreibt, was das
// Terminal nimmt. true, wenn sich am Bild etwas geändert hat.
bool Ausgeben();
// Noch nicht geschriebene Bytes.
bool Offen();
// Alles im Bildspeicher ist gezeichnet und geschrieben oder wartet nur noch
// darauf, dass das Terminal nimmt (dann wartet auch POLLOUT mit).
bool Aktuell();
// Schreibt weiter, was das Terminal jetzt nimmt.
void Weiterschreiben();
// Ganzes Bild neu (Größe geändert, fortgesetzt).
void Schirm();
void Piepen();
// Schreibt Offenes höchstens bis zu dieser Zeit, wartend (Programmende).
void AbfliessenBis(unsigned long long bisMs);
// Keine Ausgabe mehr (Rettung läuft, Programm endet).
void Verstummen();
// Noch Wartendes fällt weg (nach dem Fortsetzen kommt ohnehin das ganze Bild).
void Verwerfen();
// Solange verdeckt, zeichnet die Ausgabe das Bild nicht (ein Hinweis steht).
void Verdecken(bool verdeckt);
}  // namespace Ausgabe

namespace Eingabe {
void Einrichten(bool mausDa, bool linux, Zeichensatz::Art zeichen);
// Das Terminal meldet Alt und Shift als eigene Tasten (Kitty, Windows Terminal).
void UmschalttastenGenau();
// Beginn jeder Abfrage des Programms: Signale, Lesen, Ausgabe und, wenn das
// Programm nur noch leer fragt, Warten bis Eingabe, Signal oder Frist.
void Abfrage();
// Wartet höchstens bis bisMs, bedient dabei das Terminal (WartenMs).
void WartenBis(unsigned long long bisMs);
void TickGefragt();
uint8_t Umschaltstatus();
}  // namespace Eingabe

namespace Groessenwarten {
// Das Fenster ist kleiner als 80x25: bittet das Terminal, so groß zu werden
// (wo es das wahrscheinlich tut), zeigt sonst einen Hinweis und wartet ohne
// Leerlauf auf Größenänderungen. true, sobald es groß genug ist; false nach
// Esc. Strg+C endet wie der Abbruch (255), Auflegen mit 255.
bool Abwarten(const Faehigkeiten::Terminal& art, Zeichensatz::Art zeichen);
// Das Fenster ist mitten im Lauf kleiner geworden: Hinweis ohne Esc, bis es
// wieder reicht; Eingabe außer Strg+C fällt weg, Strg+C und Signale enden
// mit der Rettung (255).
void ImLaufAbwarten(const Faehigkeiten::Terminal& art, Zeichensatz::Art zeichen);
}  // namespace Groessenwarten

}  // namespace Terminal
