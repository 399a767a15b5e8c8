// Das Satzformular: alle achtzehn Felder eines Schülers in einem Fenster,
// Hinweiszeile unten, Speichern an der sortierten Stelle beim Verlassen.
#include "bank.h"
#include "befehle.h"
#include "../platform/pc.h"
#include "../toolkit/inout.h"

namespace Bank {

namespace {
constexpr long SpeicherReserve = 5000;
// Both handles are set by FormularZeichnen and closed by FormularDialog, so only one form can be
// open at a time.
Inout::Fenster Hinweis = nullptr;
Inout::Fenster Formular = nullptr;

void Knopf(uint8_t x, uint8_t y, const KurzText& text) {
  Inout::CursorSetzen(x, y);
  Inout::Schreibe(text);
}
}  // namespace

// Leaves both windows open for FormularDialog to use and close. n only selects the title; the
// values shown come from felder.
void FormularZeichnen(int n, const SatzFelder& felder) {
  Inout::CursorForm(3);
  Inout::MausAus();
  Hinweis = Inout::FensterOeffnen(1, 25, 80, 1, KurzText(), Inout::OhneRahmen, Inout::FarbeLeiste);
  Formular = Inout::FensterOeffnen(3, 3, 75, 21,
                                   n == 0 ? " Eingabe von neuen Daten "_t : " Information und Bearbeitung "_t,
                                   Inout::RahmenDoppelt, Inout::FarbeLeiste);
  Inout::FensterAktivieren(Formular);
  Inout::Textfarbe = Inout::FarbeLeiste;
  for (int i = 1; i <= FeldAnzahl; ++i) {
    Inout::CursorSetzen(FeldLage[i].Spalte, FeldLage[i].Zeile);
    Inout::Schreibe(FeldName[i]);
    Inout::Schreibe(felder.Feld[i]);
  }
  Inout::Textfarbe = Inout::FarbeMarkiert;
  // Positions here are relative to the window, while FormularMaus tests screen positions, three
  // higher each way: 2, 19 here is 5, 22 there. Whoever moves a button or changes its text must
  // adjust both places.
  Knopf(2, 19, "  Abbruch  "_t);
  Knopf(22, 19, " nächster Schüler  [Strg]+[<─┘]"_t);
  Knopf(63, 19, "   Ende   "_t);
  Inout::MausAn();
}

void FormularMaus(uint16_t& taste, int& geklickt) {
  geklickt = 0;
  uint8_t spalte = 0, zeile = 0;
  bool links = false;
  Inout::MausStatus(spalte, zeile, links);
  if (links && spalte >= 5 && spalte <= 75 && zeile >= 4 && zeile <= 20 && zeile % 2 == 0) {
    // The fields stand in two columns of nine, on every second row. Column 50, row 8 gives 1 * 9 +
    // 2 + 1 = field 12; anything left of column 41 belongs to fields 1 to 9.
    geklickt = (spalte / 41) * 9 + (zeile - 4) / 2 + 1;
    taste = FeldKlick;
  }
  // Button clicks are turned into the matching keys, so the dialog needs no separate path for
  // them. Without a click taste keeps what FeldEditor read.
  if (Inout::KnopfGedrueckt(5, 22, 11, 1)) taste = Inout::TasteEsc;
  if (Inout::KnopfGedrueckt(25, 22, 31, 1)) taste = Inout::TasteStrgEnter;
  if (Inout::KnopfGedrueckt(66, 22, 10, 1)) taste = Inout::TasteEnter;
}

// feld goes in as the field to start with and comes back as the last one edited. geaendert reports
// whether the record was saved, weiter whether Ctrl+Enter asked for another form. Both are cleared
// first, so a refused opening ends the caller's loop.
void FormularDialog(int n, int& feld, bool& geaendert, bool& weiter) {
  geaendert = false;
  weiter = false;
  if (PC::HeapFrei() < SpeicherReserve) {
    Inout::Meldung("Speichermangel, die Funktion ist nicht verfügbar!"_t, KurzText(), "Weiter"_t);
    return;
  }
  // Platz 2000 bleibt leer: für einen neuen Schüler öffnet das Formular nicht.
  if (n == 0 && SatzAnzahl >= HoechstZahl) {
    Inout::Meldung("Das Register ist voll (höchstens 1999 Schüler)!"_t, KurzText(), "Weiter"_t);
    return;
  }
  if (feld < 1 || feld > FeldAnzahl) feld = 1;
  SatzFelder felder = LeerSatz;
  if (n > 0) SatzZerlegen(n, felder);
  FormularZeichnen(n, felder);
  Inout::CursorForm(EinfuegeModus ? 2 : 0);

  uint16_t taste = 0;
  // One pass per visited field: show its hint, edit a copy, take it over, choose the next field.
  // The inner loop handles the single keys.
  do {
    Inout::FensterAktivieren(Hinweis);
    Inout::CursorSetzen(1, 1);
    // Hints differ in length, so the line is blanked before the next one is written.
    Inout::Schreibe(Inout::Leerzeichen(79));
    Inout::SchreibeXY(2, 1, FeldHinweis[feld]);

    Inout::FensterAktivieren(Formular);
    const int x = FeldLage[feld].Spalte, y = FeldLage[feld].Zeile, max = FeldLaenge[feld];
    // Editing works on a copy; comparing it with the stored value on leaving shows whether this
    // field was changed.
    FeldText text = felder.Feld[feld];
    // Editing starts behind the text, or on the last character when the field is full. The label
    // takes 13 columns, so position 1 lies at x + 13.
    int position = text.Laenge() + 1;
    if (position > max) position = text.Laenge();
    Inout::CursorSetzen(uint8_t(x + 12 + position), uint8_t(y));
    Inout::FensterRechteckFaerben(Formular, uint8_t(x + 12), uint8_t(y), uint8_t(max + 2), 1, Inout::FarbeMarkiert);
    Inout::Textfarbe = Inout::FarbeMarkiert;

    int geklickt = 0;
    for (;;) {
      FeldEditor(text, max, position, taste);
      FormularMaus(taste, geklickt);
      // A click on the field already being edited does not leave it. Down on the last field and Up
      // on the first are ignored too, which keeps feld between 1 and 18.
      if (taste == FeldKlick && geklickt != feld) break;
      if (taste == Inout::TasteEsc || taste == Inout::TasteEnter || taste == Inout::TasteStrgEnter) break;
      if (taste == Inout::TasteAb && feld < FeldAnzahl) break;
      if (taste == Inout::TasteAuf && feld > 1) break;
    }

    Inout::FensterRechteckFaerben(Formular, uint8_t(x + 12), uint8_t(y), uint8_t(max + 2), 1, Inout::FarbeLeiste);
    // Once set, the flag stays set across fields, so a change made earlier still counts when the
    // current field is untouched.
    geaendert = geaendert || !(text == felder.Feld[feld]);
    // Escape asks only if something was changed. The second button keeps geaendert true and the
    // record is saved as with Enter; the first clears it, which drops the edits of all fields, not
    // just this one.
    if (taste == Inout::TasteEsc && geaendert)
      geaendert = Inout::Meldung("Sollen die geänderten Daten nicht gespeichert werden?"_t, "Nein"_t,
                                 "Speichern"_t);
    if (geaendert) {
      FeldUebernehmen(felder, feld, text);
      Geaendert = true;
    }
    if (taste == FeldKlick)
      feld = geklickt;
    else if (taste == Inout::TasteAb)
      ++feld;
    else if (taste == Inout::TasteAuf)
      --feld;
  } while (taste != Inout::TasteEnter && taste != Inout::TasteStrgEnter && taste != Inout::TasteEsc);

  // The record is stored once, after the last field, with n = 0 standing for a new student.
  if (geaendert) SatzSpeichern(felder, n);
  Inout::FensterSchliessen(Formular);
  Inout::FensterSchliessen(Hinweis);
  Formular = Hinweis = nullptr;
  Inout::CursorForm(Inout::CursorStandard);
  weiter = taste == Inout::TasteStrgEnter;
}

namespace {
// Nach dem Löschen des einzigen Satzes ist AktSatz 0. Kommt dann ein neuer Satz
// hinzu, wählt der Balken die Zeile, auf der er steht; sonst bliebe der neue
// Schüler unerreichbar (Enter öffnete nur neue Formulare, Löschen fände keinen).
void AuswahlNachtragen() {
  // An existing selection is left alone. The bar may stand below the last record, so the number is
  // capped at SatzAnzahl.
  if (AktSatz >= 1 || SatzAnzahl < 1) return;
  int n = ListenAnfang + BalkenZeile;
  AktSatz = int16_t(n <= SatzAnzahl ? n : SatzAnzahl);
}
}  // namespace

// feld is declared outside the loop, so after Ctrl+Enter the next student opens at the same field.
// BalkenAb moves the selection on, and the next pass reads AktSatz afresh.
void SchuelerBearbeiten() {
  int feld = 1;
  bool geaendert = false, weiter = false, kette = false;
  do {
    // Ohne ausgewählten Satz (leeres Register) wird ein neuer Schüler erfasst.
    int n = (AktSatz >= 1 && AktSatz <= SatzAnzahl) ? AktSatz : 0;
    FormularDialog(n, feld, geaendert, weiter);
    kette = kette || geaendert;
    AuswahlNachtragen();
    if (weiter)
      BalkenAb();
    else if (kette)
      ListeZeichnen();  // auch eine Änderung in einem früheren Formular der Kette
  } while (weiter);
}

// Here feld starts at 1 in every pass, since each new student is entered from the first field. The
// list is redrawn after each form, so it already shows the new record while the chain goes on.
void SchuelerNeu() {
  bool geaendert = false, weiter = false;
  do {
    int feld = 1;
    FormularDialog(0, feld, geaendert, weiter);
    AuswahlNachtragen();
    ListeZeichnen();
  } while (weiter);
}

}  // namespace Bank
