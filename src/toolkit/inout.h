// Modul Inout: die Textoberfläche des Programms. Bildschirm, Tastatur und Maus,
// Fenster mit Rahmen und Schatten, Menüleiste, Meldungen und Eingabe, die
// Knopfleiste. Nur dieses Modul schreibt Bildschirmzellen und liest Tasten.
#pragma once

#include <array>
#include <cstdint>

#include "../platform/text.h"

namespace Inout {

// --- Einstellungen ------------------------------------------------------------
extern uint8_t FarbeArbeit;
extern uint8_t FarbeLeiste;
extern uint8_t FarbeMarkiert;
extern uint8_t FarbeSchatten;
// First and last screen line of the work area. FensterOeffnen converts window lines with
// ArbeitOben, so a change also moves the frame calculation.
extern uint8_t ArbeitOben;
extern uint8_t ArbeitUnten;
// Form handed to CursorForm when the input dialog or the file selection closes.
extern uint8_t CursorStandard;
extern bool MausVorhanden;

// --- Ausgabebereich -------------------------------------------------------------
extern uint8_t Textfarbe;
// Screen coordinates counted from 1, both corners included. The cursor goes to the upper left
// corner of the new area.
void AusgabebereichSetzen(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2);
void AusgabebereichLoeschen();
// Works on the cursor line inside the area; the bottom line is lost and the cursor stays.
void ZeileEinfuegen();
// Lines below the cursor line move up and the bottom one becomes blank. The cursor stays.
void ZeileLoeschen();
// Coordinates count from the corner of the output area. A position outside it is ignored and the
// cursor stays where it was.
void CursorSetzen(uint8_t x, uint8_t y);
uint8_t CursorSpalte();
uint8_t CursorZeile();
// Textausgabe am Cursor (Umbruch, Rollen, Piep, Rückschritt, CR, LF).
void Schreibe(const KurzText& text);
void SchreibeZeichen(uint8_t c);
void SchreibeZeile(const KurzText& text = KurzText());  // mit Zeilenende
// Der Ausgabebereich in Bildschirmkoordinaten.
struct Bereich {
  // Both corners belong to the area, so its width is x2 - x1 + 1.
  uint8_t x1, y1, x2, y2;
};
Bereich AktBereich();

// --- Tastatur, Uhr --------------------------------------------------------------
bool TasteWartet();
// Returns 0 for an extended key, and the next call gives its scan code. Whoever sees 0 must read
// again, or that code is taken for an ordinary character.
uint8_t ZeichenLesen();
void Warten(uint16_t ms);
uint16_t TasteLesen();
bool AltGedrueckt();
bool ShiftLinksGedrueckt();

// Tastencodes
inline constexpr uint16_t TasteRueck = 0x0008;
inline constexpr uint16_t TasteStrgEnter = 0x000A;
inline constexpr uint16_t TasteEnter = 0x000D;
inline constexpr uint16_t TasteEsc = 0x001B;
// From here on the scan code stands in the high byte and the low byte is zero: 0 followed by 0x3B
// becomes 0x3B00. The codes above are plain character values.
inline constexpr uint16_t TasteF1 = 0x3B00;
inline constexpr uint16_t TasteF2 = 0x3C00;
inline constexpr uint16_t TasteF5 = 0x3F00;
inline constexpr uint16_t TasteStrgF10 = 0x6700;
inline constexpr uint16_t TastePos1 = 0x4700;
inline constexpr uint16_t TasteAuf = 0x4800;
inline constexpr uint16_t TasteBildAuf = 0x4900;
inline constexpr uint16_t TasteLinks = 0x4B00;
inline constexpr uint16_t TasteRechts = 0x4D00;
inline constexpr uint16_t TasteEnde = 0x4F00;
inline constexpr uint16_t TasteAb = 0x5000;
inline constexpr uint16_t TasteBildAb = 0x5100;
inline constexpr uint16_t TasteEinf = 0x5200;
inline constexpr uint16_t TasteEntf = 0x5300;

// --- Grundoperationen -----------------------------------------------------------
void InoutInitialisieren();
void BildschirmPruefen();
// Writes the text on a new line and also hands it to the platform on exit; the exit code is 0.
[[noreturn]] void FatalerFehler(const KurzText& text);
[[noreturn]] void ProgrammBeenden();
void CursorForm(uint8_t typ);
void MausInitialisieren();
void MausAn();
void MausAus();
void MausStatus(uint8_t& spalte, uint8_t& zeile, bool& links);
bool MausGedrueckt();
void SchreibeXY(uint8_t x, uint8_t y, const KurzText& text);
KurzText Leerzeichen(int n);
void RechteckFaerben(uint8_t x, uint8_t y, uint8_t breite, uint8_t hoehe, uint8_t farbe);
void ZelleSetzen(uint8_t x, uint8_t y, int zeichen, int farbe);

// --- Fenster ------------------------------------------------------------------
inline constexpr int8_t RahmenEinfach = 0;
inline constexpr int8_t RahmenDoppelt = 1;
inline constexpr int8_t OhneRahmen = 2;
// Row is the frame style, column the position clockwise from the upper left corner: corner, top,
// corner, right, corner, bottom, corner, left. OhneRahmen has no row and must not be used as an
// index.
extern const uint8_t RahmenZeichen[2][8];

// State of one open window. FensterOeffnen creates it, and FensterSchliessen frees it together
// with Puffer.
struct FensterDaten {
  uint8_t Spalte, Zeile, Breite, Hoehe;
  // Cursor position inside the window that FensterAktivieren sets, 1, 1 after opening.
  uint8_t InnenSpalte, InnenZeile;
  // Cursor position from before opening, set again on closing.
  uint8_t AltSpalte, AltZeile;
  // Size in bytes; needed again when the buffer is released.
  uint16_t PufferGroesse;
  // Saved cells column by column, each as character then attribute.
  uint8_t* Puffer;
  int8_t Stil;
  KurzText Titel;
  // AltFarbe is the Textfarbe from before opening and comes back on closing.
  uint8_t Farbe, AltFarbe;
  // Satz oder Puffer außerhalb des Heap-Budgets geholt (Budget erschöpft).
  bool SatzAusserhalb, PufferAusserhalb;
};
using Fenster = FensterDaten*;

Fenster FensterOeffnen(uint8_t x, uint8_t y, uint8_t breite, uint8_t hoehe, const KurzText& titel,
                       int8_t stil, uint8_t farbe);
void FensterAktivieren(Fenster f);
// A null pointer is ignored, otherwise f is invalid afterwards. Overlapping windows must be closed
// in reverse order, since each one writes back the cells it found when it was opened.
void FensterSchliessen(Fenster f);
void RahmenZeichnen(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, int8_t stil, const KurzText& titel);
void SchattenZeichnen(Fenster f);
// Afterwards the work area is active, not the window.
void KopfZeileSchreiben(Fenster f, const KurzText& text);
// versatz moves the text to the right; 0 starts directly after the left corner.
void FussZeileSchreiben(Fenster f, const KurzText& text, uint8_t versatz);
void FensterRechteckFaerben(Fenster f, uint8_t x, uint8_t y, uint8_t breite, uint8_t hoehe, uint8_t farbe);

// --- Menüleiste -------------------------------------------------------------------
// MenuText[m][0] ist der Titel von Menü m (1-9), MenuText[m][1..9] die Punkte.
extern Text<80> MenuText[10][10];
struct MenuLageEintrag {
  uint8_t TitelSpalte, TitelLaenge, PunktSpalte, Breiteste, Gemerkt, PunktAnzahl;
};
extern MenuLageEintrag MenuLage[10];
extern uint8_t MenuAnzahl;
extern uint8_t MenuAktuell;

void MenuAufbauen();
void MenuLeisteZeichnen();
void MenuZeileSchreiben(uint8_t x, const KurzText& text);
uint8_t MenuWahl();
uint8_t MenuAufklappen();
bool MenuTitelTreffer(uint8_t& m);
bool MenuPunktTreffer(uint8_t& k);

// --- Meldungen und Eingabe ------------------------------------------------------
using MeldungsZeilen = std::array<Text<70>, 20>;
// Takes screen coordinates, not positions inside a window.
bool KnopfGedrueckt(uint8_t x, uint8_t y, uint8_t breite, uint8_t hoehe);
bool MeldungsFenster(const MeldungsZeilen& zeilen, const KurzText& links, const KurzText& rechts);
bool Meldung(const KurzText& text, const KurzText& links, const KurzText& rechts);
// Returns true for OK, with blanks removed at both ends of text. On cancel text keeps its old
// value, and maxlen rises to the length of a longer text passed in.
bool Eingabe(const KurzText& titel, const KurzText& prompt, uint8_t maxlen, KurzText& text);
void WarteFensterAuf(uint8_t breite);
void WarteFensterZu();

// --- Knopfleiste ------------------------------------------------------------------
extern Text<30> KnopfText[10];  // 1-9
struct KnopfLageEintrag {
  uint8_t Spalte, Laenge;
};
extern KnopfLageEintrag KnopfLage[10];
void KnopfLeisteZeichnen();
uint8_t KnopfLeisteWahl();
void KnopfWiederholung(uint8_t knopf);

// --- Einstellungsdatei ------------------------------------------------------------
// Erste Zeile einer Textdatei; false (zeile unverändert), wenn sie nicht zu
// öffnen oder nicht zu lesen ist; true, wenn sie nicht leer ist.
bool ErsteZeileLesen(const KurzText& name, KurzText& zeile);

}  // namespace Inout
