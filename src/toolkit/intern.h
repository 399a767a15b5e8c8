// Was die Teile des Moduls Inout untereinander brauchen, nicht die Aufrufer.
#pragma once

#include <cstdint>

namespace Inout::Intern {

// Bildschirmschicht beim ersten Gebrauch (oder in InoutInitialisieren) auf
// den Stand beim Programmstart bringen: ganzer Schirm, Farbe unter dem Cursor.
void Bereitstellen(bool neu = false);
// Strg+Untbr gemeldet: Puffer leeren, "^C" schreiben, mit 255 enden.
void BreakPruefen();
// Ein Zeichen ausgeben ohne Abbruchprüfung und ohne Hardware-Cursor.
void ZeichenAusgeben(uint8_t c);
// Hardware-Cursor an den Ausgabecursor setzen.
void HardwareCursorNachfuehren();
// Schirm-Zeichen der Arbeitsfläche setzen.
void ArbeitsflaecheSetzen();
// Halb gelesene erweiterte Taste vergessen (Modulstart).
void TastaturZuruecksetzen();
// Wiederholzustand der Knopfleiste auf den Programmstart.
void KnopfleisteZuruecksetzen();
// Kein Wartefenster offen (Modulstart).
void MeldungZuruecksetzen();
// Keine Menüs gebaut, Menü 1 aktuell (Modulstart).
void MenuZuruecksetzen();
// Keine Einträge, kein Pfad: die erste Auswahl beginnt im aktuellen Verzeichnis.
void DateiauswahlZuruecksetzen();
// Zellen lesen/schreiben nur auf dem Schirm (sonst nichts).
bool AufSchirm(int x, int y);

}  // namespace Inout::Intern
