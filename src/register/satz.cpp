// Die Satzzeile und ihre Felder: Feldtabelle, Zerlegen, Kopffelder,
// Übernahme eines bearbeiteten Feldes.
#include "bank.h"
#include "kopf.h"

namespace Bank {

const SatzFelder LeerSatz{};

// Entry 0 is a filler, so the field number 1 to 18 is the index here and in the length, hint and
// position tables; a new field needs an entry in all of them.
const Text<13> FeldName[FeldAnzahl + 1] = {
    ""_t,
    "Gruppe     : "_t, "Nachname   : "_t, "Vorname    : "_t, "Geschlecht : "_t,
    "Telefon    : "_t, "Geburtsdat.: "_t, "Geburtsort : "_t, "Staatsang. : "_t,
    "Konfession : "_t, "Erz.Name   : "_t, "Erz.Vorname: "_t, "Strasse/Nr.: "_t,
    "PLZ/Ort    : "_t, "Einsch. GS : "_t, "Abg. Schule: "_t, "Eintr. IGS : "_t,
    "Abgang IGS : "_t, "Abschluß   : "_t,
};

const uint8_t FeldLaenge[FeldAnzahl + 1] = {0, 3, 20, 20, 1, 14, 8, 20, 3, 3,
                                            20, 20, 20, 20, 8, 20, 8, 8, 3};

const Text<70> FeldHinweis[FeldAnzahl + 1] = {
    ""_t,
    " max. 3 Zeichen, z.B. ^ 7c^  ^10a^ "_t,
    " max. 20 Zeichen"_t,
    " max. 20 Zeichen"_t,
    " ^m^ännlich  ^w^eiblich"_t,
    " max. 14 Ziffern"_t,
    " Datum im Format TT.MM.JJ, z.B. ^13.05.80^"_t,
    " max. 20 Zeichen"_t,
    " ^deu^tsch   ^tür^kisch   ^ita^li.  ^spa^nisch   ^son^stige"_t,
    " ^kat^holisch  ^eva^ngelisch   ^isl^misch   ^son^stige   ^ohn^e "_t,
    " max. 20 Zeichen"_t,
    " max. 20 Zeichen"_t,
    " max. 20 Zeichen"_t,
    " max. 20 Zeichen"_t,
    " Datum im Format TT.MM.JJ oder JJ, z.B. ^13.05.80^  ^90^"_t,
    " max. 20 Zeichen"_t,
    " Datum im Format TT.MM.JJ, z.B. ^13.05.80^ "_t,
    " Abgangsdatum"_t,
    " Abschluß"_t,
};

// Two columns of nine fields on every second row: field 1 at {2, 1} has field 10 beside it at {38,
// 1}.
const Lage FeldLage[FeldAnzahl + 1] = {
    {0, 0},
    {2, 1},  {2, 3},  {2, 5},  {2, 7},  {2, 9},  {2, 11},  {2, 13},  {2, 15},  {2, 17},
    {38, 1}, {38, 3}, {38, 5}, {38, 7}, {38, 9}, {38, 11}, {38, 13}, {38, 15}, {38, 17},
};

// Cuts the line off at the front, tab by tab. Where a tab is missing, the remaining fields up to
// 17 are emptied and the rest goes to field 18. SatzSpeichern writes 17 tabs, so its lines split
// back into the same fields.
void SatzZerlegen(int n, SatzFelder& felder) {
  SatzZeile rest = Satz(n);
  for (int k = 1; k < FeldAnzahl; ++k) {
    int p = rest.Pos(uint8_t(9));
    if (p == 0) {
      felder.Feld[k].Leeren();
      continue;
    }
    felder.Feld[k] = rest.Kopie(1, p - 1);
    rest.Loeschen(1, p);
  }
  felder.Feld[FeldAnzahl] = rest;
}

// The pieces point into zeile and are copied out here, so the results outlive the line. A group
// stored as " 7c" arrives as "7c".
void KopfFelder(const SatzZeile& zeile, Text<3>& gruppe, FeldText& nachname, FeldText& vorname) {
  Intern::Stueck g, n, v;
  Intern::KopfTeile(zeile.z, zeile.n, g, n, v);
  gruppe.Setzen(g.p, size_t(g.n));
  nachname.Setzen(n.p, size_t(n.n));
  vorname.Setzen(v.p, size_t(v.n));
}

void FeldUebernehmen(SatzFelder& felder, int nr, const KurzText& text) {
  KurzText t = text;
  while (t.An(1) == ' ') t.Loeschen(1, 1);
  while (t.Laenge() > 0 && t.An(t.Laenge()) == ' ') t.Kuerzen(t.Laenge() - 1);
  // The group is filled to three characters from the left so that numbers line up: "7c" becomes "
  // 7c", "7" becomes two blanks and "7". An empty group stays empty.
  if (nr == 1) {
    if (t.Laenge() == 2)
      t.Einfuegen(uint8_t(' '), 1);
    else if (t.Laenge() == 1)
      t.Einfuegen("  "_t, 1);
  }
  // A field number outside 1 to 18 leaves the record unchanged.
  if (nr >= 1 && nr <= FeldAnzahl) felder.Feld[nr] = t;
}

}  // namespace Bank
