// Der Zeileneditor eines Formularfeldes: ein Schritt je Aufruf, Einfügen
// oder Überschreiben nach dem gemeinsamen EinfuegeModus.
#include "bank.h"
#include "befehle.h"
#include "../toolkit/inout.h"

namespace Bank {

namespace {
void Cursor(int spalte, int zeile) { Inout::CursorSetzen(uint8_t(spalte), uint8_t(zeile)); }

// Rewrites the text from position to its end, starting at the current cursor. After a deletion the
// text is one character shorter, and blank wipes the leftover one on screen.
void AbPositionSchreiben(const FeldText& text, int position, bool blank) {
  KurzText rest = text.Kopie(position, 255);
  if (blank) rest += ' ';
  Inout::MausAus();
  Inout::Schreibe(rest);
  Inout::MausAn();
}
}  // namespace

// Handles one key and leaves it in taste, so the caller can react to those not treated here. The
// column is read before anything is written, because writing moves the cursor; column and position
// must always shift by the same amount.
void FeldEditor(FeldText& text, int max, int& position, uint16_t& taste) {
  taste = Inout::TasteLesen();
  const int k = Inout::CursorSpalte();
  const int zeile = Inout::CursorZeile();
  if (taste >= 32 && taste <= 255) {
    if (!EinfuegeModus) text.Loeschen(position, 1);
    text.Einfuegen(uint8_t(taste), position);
    // Inserting into a full field pushes the last character out: with max 3, "abc" and an x at
    // position 2 become "axb".
    text.Kuerzen(max);
    AbPositionSchreiben(text, position, false);
    if (position < max) {
      Cursor(k + 1, zeile);
      ++position;
    } else {
      Cursor(k, zeile);  // an der letzten Stelle wird das letzte Zeichen ersetzt
    }
    return;
  }
  switch (taste) {
    case Inout::TasteRueck:
      if (position > 1) {
        text.Loeschen(position - 1, 1);
        --position;
        // The cursor steps back first so the rest is rewritten over the deleted character, and is
        // set again because that writing moved it.
        Cursor(k - 1, zeile);
        AbPositionSchreiben(text, position, true);
        Cursor(k - 1, zeile);
      }
      break;
    case Inout::TasteLinks:
      if (position > 1) {
        --position;
        Cursor(k - 1, zeile);
      }
      break;
    case Inout::TasteRechts:
      // The cursor may stand one place behind the text to append, but not beyond max.
      if (position <= text.Laenge() && position < max) {
        ++position;
        Cursor(k + 1, zeile);
      }
      break;
    case Inout::TastePos1:
      Cursor(k - (position - 1), zeile);
      position = 1;
      break;
    case Inout::TasteEnde:
      // A full field has no free place behind the text, so End stops on the last character
      // instead.
      if (text.Laenge() < max) {
        Cursor(k + text.Laenge() + 1 - position, zeile);
        position = text.Laenge() + 1;
      } else {
        Cursor(k + text.Laenge() - position, zeile);
        position = text.Laenge();
      }
      break;
    case Inout::TasteEntf:
      text.Loeschen(position, 1);
      AbPositionSchreiben(text, position, true);
      Cursor(k, zeile);
      break;
    case Inout::TasteEinf:
      EinfuegeModus = !EinfuegeModus;
      Inout::CursorForm(EinfuegeModus ? 2 : 0);
      break;
    default:
      break;
  }
}

}  // namespace Bank
