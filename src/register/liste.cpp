// Die Registerliste: 23 Zeilen im Arbeitsbereich, Auswahlbalken, Statustext
// in der Menüzeile, Blättern und Rollen, Mausdruck in der Liste.
#include "bank.h"
#include "befehle.h"
#include "../platform/dos.h"
#include "../toolkit/inout.h"

using Basis::ZahlText;

namespace Bank {

namespace {
// The paging and rolling code writes the last row as 22, so the two numbers have to change
// together.
constexpr int ListenZeilen = 23;
constexpr int ZeilenBreite = 79;
// Offsets are counted from text position 2: group at 2, surname at 7, first name at 29, then 51,
// 54 and 71.
constexpr uint8_t ListenSpalten[7] = {0, 0, 5, 27, 49, 52, 69};  // Index 1..6

// Row 0 of the list lies on screen row 2, below the menu line, hence the + 2; MausInListe
// subtracts the same 2.
void Balken(uint8_t farbe) { Inout::RechteckFaerben(2, uint8_t(BalkenZeile + 2), 78, 1, farbe); }
void BalkenAus() { Balken(Inout::FarbeArbeit); }
void BalkenAn() { Balken(Inout::FarbeMarkiert); }

KurzText Zeile(int n) { return n <= SatzAnzahl ? ListenZeile(n) : Inout::Leerzeichen(ZeilenBreite); }
}  // namespace

// Spreads the tab-separated line over fixed columns. Each tab found is overwritten with a blank,
// so the next Pos finds the following one. For "10a", tab, "Meier", tab, the first p is 4 and
// "10a" lands on 2 to 4, then "Meier" starts at 7.
KurzText ListenZeile(int n) {
  KurzText zeile = Inout::Leerzeichen(ZeilenBreite);
  KurzText quelle = Satz(n).Kopie(1, ZeilenBreite);
  int vorher = 0;
  for (int k = 1; k <= 6; ++k) {
    int p = quelle.Pos(uint8_t(9));
    if (p == 0) break;  // diese und alle späteren Spalten bleiben leer
    int ziel = ListenSpalten[k] + 2;
    for (int i = vorher + 1; i < p; ++i, ++ziel)
      if (ziel <= ZeilenBreite) zeile[ziel - 1] = quelle.An(i);
    quelle[p - 1] = ' ';
    vorher = p;
  }
  return zeile;
}

// Padding to 23 characters wipes what a longer text left in the menu line.
void StatusZeigen() {
  KurzText text = "Jahr: "_t + Dos::NameZerlegen(DateiName).Grundname + "   "_t + ZahlText(AktSatz) +
                  uint8_t('(') + ZahlText(SatzAnzahl) + uint8_t(')');
  while (text.Laenge() < 23) text += ' ';
  Inout::MenuZeileSchreiben(35, text);
}

void ListeZeichnen() {
  Inout::MausAus();
  // Pulls the window back by one row after a deletion at the end: with 29 records left and a start
  // of 8, 8 + 22 = 30 is too far, so the start becomes 7.
  if (SatzAnzahl > ListenZeilen && ListenAnfang + 22 > SatzAnzahl) --ListenAnfang;
  Inout::Textfarbe = Inout::FarbeArbeit;
  for (int i = 1; i <= ListenZeilen; ++i) {
    Inout::CursorSetzen(1, uint8_t(i));
    Inout::Schreibe(Zeile(ListenAnfang + i - 1));
  }
  BalkenAn();
  StatusZeigen();
  Inout::MausAn();
}

void RollenAb() {
  // Stops when the last record is already visible: with 30 records and a start of 8, 8 + 23 = 31
  // exceeds 30.
  if (ListenAnfang + ListenZeilen > SatzAnzahl) return;
  Inout::MausAus();
  ++ListenAnfang;
  Inout::Textfarbe = Inout::FarbeArbeit;
  Inout::CursorSetzen(1, 1);
  // The bar is only colour on the screen and would move along with the scrolled rows, so it goes
  // off first and comes back afterwards.
  BalkenAus();
  Inout::ZeileLoeschen();
  Inout::CursorSetzen(1, ListenZeilen);
  // No check for blank rows is needed here: the test at the top guarantees that this record
  // exists.
  Inout::Schreibe(ListenZeile(ListenAnfang + 22));
  BalkenAn();
  AktSatz = int16_t(ListenAnfang + BalkenZeile);
  StatusZeigen();
  Inout::MausAn();
}

void RollenAuf() {
  if (ListenAnfang <= 1) return;
  Inout::MausAus();
  --ListenAnfang;
  Inout::Textfarbe = Inout::FarbeArbeit;
  Inout::CursorSetzen(1, 1);
  BalkenAus();
  Inout::ZeileEinfuegen();
  Inout::Schreibe(ListenZeile(ListenAnfang));
  BalkenAn();
  AktSatz = int16_t(ListenAnfang + BalkenZeile);
  StatusZeigen();
  Inout::MausAn();
}

void BalkenAb() {
  // True when the bar stands on the last record, and also for an empty register, where 0 - 1 is
  // below any row.
  if (SatzAnzahl - ListenAnfang <= BalkenZeile) return;
  if (BalkenZeile == 22) {
    RollenAb();
    return;
  }
  BalkenAus();
  ++BalkenZeile;
  BalkenAn();
  AktSatz = int16_t(ListenAnfang + BalkenZeile);
  StatusZeigen();
}

void BalkenAuf() {
  if (BalkenZeile == 0) {
    RollenAuf();
    return;
  }
  BalkenAus();
  --BalkenZeile;
  BalkenAn();
  AktSatz = int16_t(ListenAnfang + BalkenZeile);
  StatusZeigen();
}

// Moves by 20 of the 23 rows, so three stay in view, and stops with the last record in the bottom
// row: from 70 with 100 records, 90 is cut back to 78. The first test ensures at least 23 records,
// so the start never drops below 1.
void SeiteAb() {
  if (ListenAnfang + 22 > SatzAnzahl) return;
  ListenAnfang = int16_t(ListenAnfang + 20);
  if (ListenAnfang + 22 > SatzAnzahl) ListenAnfang = int16_t(SatzAnzahl - 22);
  AktSatz = int16_t(ListenAnfang + BalkenZeile);
  ListeZeichnen();
}

void SeiteAuf() {
  if (ListenAnfang <= 1) return;
  ListenAnfang = int16_t(ListenAnfang - 20);
  if (ListenAnfang < 1) ListenAnfang = 1;
  AktSatz = int16_t(ListenAnfang + BalkenZeile);
  ListeZeichnen();
}

// Returns true only for a press on the row that already carries the bar; a press on another filled
// row just moves the bar there.
bool MausInListe() {
  uint8_t spalte = 0, zeile = 0;
  bool links = false;
  Inout::MausStatus(spalte, zeile, links);
  if (!links || zeile < 2 || zeile > 24) return false;
  bool ergebnis = false;
  if (zeile - 2 == BalkenZeile) {
    ergebnis = true;
  } else if (ListenAnfang + zeile - 2 <= SatzAnzahl) {
    Inout::MausAus();
    BalkenAus();
    BalkenZeile = int16_t(zeile - 2);
    BalkenAn();
    AktSatz = int16_t(ListenAnfang + BalkenZeile);
    StatusZeigen();
    Inout::MausAn();
  }
  // Waits for the release. Otherwise the next pass would see the same press, now on the bar's own
  // row, and report it as a choice.
  while (Inout::MausGedrueckt()) {
  }
  return ergebnis;
}

}  // namespace Bank
