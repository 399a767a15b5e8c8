// Schulbescheinigung für den Schüler unter dem Auswahlbalken.
#include "../platform/pc.h"
#include "../register/bank.h"
#include "../toolkit/inout.h"
#include "druck.h"

namespace Datei {

namespace {
// Feld bis zum nächsten Tab; fehlt der Tab, der ganze Rest.
KurzText NaechstesFeld(KurzText& rest) {
  // With "10a\tMeier", p is 4: the field takes 3 characters and 4 are deleted, so the tab goes too
  // and rest starts at "Meier". Once rest is empty, further calls return empty fields.
  int p = rest.Pos(uint8_t('\t'));
  KurzText feld;
  if (p > 0) {
    feld = rest.Kopie(1, p - 1);
    rest.Loeschen(1, p);
  } else {
    feld = rest;
    rest.Leeren();
  }
  return feld;
}
}  // namespace

// The calls must follow the column order of the record, since each one consumes the front of rest.
// Assigning to the shorter Text types cuts overlong fields, the group for instance to 3
// characters.
BescheinigungsDaten BescheinigungsFelder(const KurzText& zeile) {
  BescheinigungsDaten d;
  KurzText rest = zeile;
  d.Gruppe = NaechstesFeld(rest);
  d.Nachname = NaechstesFeld(rest);
  d.Vorname = NaechstesFeld(rest);
  d.Geschlecht = NaechstesFeld(rest);
  // The result is dropped, but the call is needed to move rest on to the birth date.
  NaechstesFeld(rest);  // Telefon
  d.Geburtsdatum = NaechstesFeld(rest);
  return d;
}

// Fits exactly at its longest, as in "31.12.97"; the year 2005 gives "05".
Text<8> DatumHeute() {
  PC::Datum h = PC::Heute();
  KurzText t = Basis::ZahlText(h.Tag);
  t += '.';
  t += Basis::ZahlText(h.Monat);
  t += '.';
  t += Basis::ZahlText0(h.Jahr % 100, 2);
  return t;
}

namespace {
// Eine Zeile des Briefkopfs: der rechte Block beginnt immer nach 46 Zeichen
// (ein linker Text hat höchstens 45, so bleibt ein Blank dazwischen).
KurzText LinksRechts(const KurzText& links, const KurzText& rechts) {
  KurzText t = links;
  while (t.Laenge() < 46) t += ' ';
  return t + rechts;
}

// Der Auftrag nach der Bereitschaftsprüfung: Rückfrage, dann die Seite.
void BescheinigungSenden() {
  BescheinigungsDaten d = BescheinigungsFelder(Bank::Satz(Bank::AktSatz));
  // An(1) yields 0 for an empty field, which selects "Schülerin" like everything except M and m.
  uint8_t g = d.Geschlecht.An(1);
  KurzText wort = (g == 'M' || g == 'm') ? "Schüler "_t : "Schülerin "_t;

  if (!Inout::Meldung("Druck der Schulbescheinigung von "_t + d.Vorname + " "_t + d.Nachname,
                      "Abbruch"_t, "OK"_t))
    return;

  // The literal is split after \x1B because E is a hex digit and would otherwise become part of
  // the escape.
  DruckText("\x1B" "E\x1B(10U\x1B(s2Q\x1B&l26A\x1B(s6T\x1B&a8L\x1B(s10H\x1B(s12V\x1B&l3D"_t);
  DruckZeile(KurzText());
  DruckZeile(LinksRechts(Schule.Schulform, Schule.Strasse));
  DruckZeile(LinksRechts(Schule.Schulname, Schule.Ort));
  DruckZeile(LinksRechts(KurzText(), "Tel. "_t + Schule.Telefon));
  // Larger type for the title only; the sequence after it restores the body's pitch, height and
  // line spacing.
  DruckText("\x1B(s5H\x1B(s24V\x1B&l1D"_t);
  DruckZeile(KurzText());
  DruckZeile("       Schulbescheinigung"_t);
  DruckText("\x1B(s10H\x1B(s12V\x1B&l3D"_t);
  DruckZeile(KurzText());
  DruckZeile("\x1B(s3B"_t + d.Vorname + " "_t + d.Nachname + "\x1B(s0B, geboren am "_t +
             d.Geburtsdatum + " ist voraussichtlich"_t);
  DruckZeile("bis zum Ende des "_t + Schule.LetztesSchuljahr + ". Schuljahrs "_t + wort +
             "der Gruppe "_t + d.Gruppe);
  DruckZeile("der hiesigen "_t + Schule.Schulart + "."_t);
  DruckText("\n\n"_t);
  DruckZeile(Schule.Datumsort + ", den "_t + DatumHeute());
  DruckText("\f"_t);
}
}  // namespace

void SchulbescheinigungDrucken() {
  // Checked before the job begins, because BescheinigungSenden reads the record at AktSatz.
  if (Bank::SatzAnzahl < 1 || Bank::AktSatz < 1 || Bank::AktSatz > Bank::SatzAnzahl) {
    Inout::Meldung("Kein Schüler ausgewählt!"_t, KurzText(), "Weiter"_t);
    return;
  }
  // Opens the job, so DruckerAuftragEnde follows on every path, including a declined confirmation.
  DruckerPruefen();
  if (!DruckAbbruch) BescheinigungSenden();
  DruckerAuftragEnde();
}

}  // namespace Datei
