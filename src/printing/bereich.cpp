// Frage nach Gruppe oder Gruppenbereich und Kopienzahl für die Listen.
#include "../register/bank.h"
#include "../toolkit/inout.h"
#include "druck.h"

namespace Datei {

namespace {
// Ganze Zahl mit Vorzeichen; false, wenn der Text keine ist.
bool ZahlLesen(const KurzText& t, long& wert) {
  int i = 1;
  bool minus = false;
  if (t.An(1) == '+' || t.An(1) == '-') {
    minus = t.An(1) == '-';
    i = 2;
  }
  // An empty text or a lone sign has no digit left to read, so it is refused here and wert stays
  // untouched.
  if (i > t.Laenge()) return false;
  long w = 0;
  for (; i <= t.Laenge(); ++i) {
    uint8_t c = t.An(i);
    if (c < '0' || c > '9') return false;
    w = w * 10 + (c - '0');
  }
  wert = minus ? -w : w;
  return true;
}
}  // namespace

// The tab is left out of the copy, and stripping the blanks makes "  5" and "5" the same key.
// Searching and run comparison both rely on this form.
Text<3> GruppeVonSatz(const KurzText& zeile) {
  int tab = zeile.Pos(uint8_t('\t'));
  Text<3> feld = tab > 0 ? zeile.Kopie(1, tab - 1) : zeile;
  Text<3> schluessel;
  for (int i = 1; i <= feld.Laenge(); ++i)
    if (feld.An(i) != ' ') schluessel += feld.An(i);
  return schluessel;
}

bool GruppenBereichFragen(Text<3>& von, int& start, Text<3>& bis, int& kopien) {
  KurzText eingabe;
  von.Leeren();
  bis.Leeren();
  for (;;) {
    if (!Inout::Eingabe(" Liste(n) ausdrucken "_t, "Gruppe (von-bis): "_t, 7, eingabe)) return false;
    // Der erste Satz in Registerfolge, dessen Gruppe in der Eingabe steht, entscheidet.
    start = 0;
    // Register order decides, not typing order: with "7a-7f" the record of 7a is met first, then
    // cut out of the input, leaving "-7f".
    for (int i = 1; i <= Bank::SatzAnzahl; ++i) {
      Text<3> g = GruppeVonSatz(Bank::Satz(i));
      int p = g.Leer() ? 0 : eingabe.Pos(g);
      if (p > 0) {
        von = g;
        start = i;
        eingabe.Loeschen(p, g.Laenge());
        break;
      }
    }
    if (start > 0) break;
    if (!Inout::Meldung("Gruppe nicht gefunden! (Eingabebeispiele:  6b  oder 7a-7f)"_t,
                        "Abbruch"_t, "Nochmal"_t))
      return false;
  }
  // The search starts at start, so the end group cannot lie before the first one. As the first
  // name is already gone from the input, it cannot match again here; after a plain "6b" nothing is
  // left and bis stays empty, which means a single group.
  for (int i = start; i <= Bank::SatzAnzahl; ++i) {
    Text<3> g = GruppeVonSatz(Bank::Satz(i));
    if (!g.Leer() && eingabe.Pos(g) > 0) {
      bis = g;
      break;
    }
  }

  KurzText prompt = "Anzahl der Kopien der "_t + von;
  if (!bis.Leer()) prompt = prompt + "-"_t + bis;
  prompt = prompt + " : "_t;
  KurzText anzahl = "1"_t;
  for (;;) {
    if (!Inout::Eingabe(" Gruppenlisten "_t, prompt, 3, anzahl)) return false;
    long w = 0;
    if (ZahlLesen(anzahl, w) && w > 0) {
      kopien = int(w);
      return true;
    }
  }
}

}  // namespace Datei
