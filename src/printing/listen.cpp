// Gruppen- und Infolisten: je Gruppe der Lauf aufeinanderfolgender Sätze.
#include "../register/bank.h"
#include "druck.h"

namespace Datei {

namespace {

// Die Kopfzeile bis "Schuljahr ": 7 Blanks, der Kurzname, Blanks bis vor
// "Schuljahr" (nach 19 Zeichen Name und 6 Blanks). Ein längerer Name schiebt
// "Schuljahr" nach rechts, doch nur so weit, dass die Zeile der Gruppenliste
// (Rand 8, "Gruppe 10a" doppelt breit, Schuljahr 97/98) in den 77 Spalten
// der logischen A4-Seite bleibt; zwischen Name und "Schuljahr" steht immer
// mindestens ein Blank (bei 26 Zeichen, dem längsten Kurznamen).
KurzText Kopf() {
  const Text<26>& name = Schule.Kurzname;
  const int platz = name.Laenge() > 19 ? name.Laenge() : 19;
  const int luecke = 27 - platz < 6 ? 27 - platz : 6;
  KurzText t = "       "_t + name;
  while (t.Laenge() < 7 + platz + luecke) t += ' ';
  return t + "Schuljahr "_t;
}

// 0xC4 is the horizontal line of code page 437, appended as a raw byte n times.
KurzText Strich(int n) {
  KurzText t;
  for (int i = 0; i < n; ++i) t += uint8_t(0xC4);
  return t;
}

// Zweistellig rechtsbündig, größere Zahlen ganz.
KurzText Nummer(int nr) {
  KurzText t = Basis::ZahlText(nr);
  if (nr < 10) t = " "_t + t;
  return t;
}

// Läuft der Lauf bei Satz n weiter? Verglichen wird ohne Blanks, damit auch
// einstellige Gruppen ("  5") ihren ganzen Lauf bekommen.
bool GehoertDazu(int n, const Text<3>& gruppe) {
  // The range test comes first, so Bank::Satz is not asked for a number outside the register when
  // the run ends at the last record.
  return n >= 1 && n <= Bank::SatzAnzahl && GruppeVonSatz(Bank::Satz(n)) == gruppe;
}

void ListenKopf(const KurzText& anfang, const Text<3>& gruppe) {
  DruckText(anfang);
  DruckText("Gruppe "_t + gruppe);
  DruckText("\x1B(s10H\x1B(s12V\x1B&l4D\x1B(s3B"_t);
  DruckZeile(Kopf() + SchuljahrText() + "\x1B(s0B\n"_t);
}

// Each entry takes five printed lines including the rule. Field 1 is left out because the group is
// already in the heading, and field 5, the phone number, moves down to the third line. Empty
// fields still print their comma.
void InfoEintrag(int n, int nr) {
  Bank::SatzFelder f;
  Bank::SatzZerlegen(n, f);
  const KurzText komma = ", "_t;
  const KurzText einzug = "    "_t;
  DruckText(Nummer(nr) + ". "_t);
  DruckText("\x1B(s3B"_t);
  DruckText(f.Feld[2] + komma);
  DruckText(f.Feld[3] + komma);
  DruckText("\x1B(s0B"_t);
  DruckText(f.Feld[4] + komma);
  DruckText(f.Feld[6] + komma);
  DruckText(f.Feld[7] + komma);
  DruckText(f.Feld[8] + komma);
  DruckZeile(f.Feld[9]);
  DruckText(einzug);
  DruckText(f.Feld[10] + komma);
  DruckText(f.Feld[11] + komma);
  DruckText(f.Feld[12] + komma);
  DruckZeile(f.Feld[13]);
  DruckText(einzug);
  DruckText(f.Feld[5] + komma);
  DruckText(f.Feld[14] + komma);
  DruckText(f.Feld[15] + komma);
  DruckZeile(f.Feld[16]);
  DruckText(einzug);
  DruckZeile(f.Feld[17] + "  "_t + f.Feld[18]);
  DruckZeile(Strich(69));
}

}  // namespace

Text<5> SchuljahrText() {
  // Grundname: hinter dem letzten "\" oder ":", bis zum ersten ".", höchstens 8.
  const KurzText& name = Bank::DateiName;
  int anfang = 1;
  // The last separator wins: for "C:\DATEN\9798.DAT" anfang ends up at the 9, the dot cuts off the
  // extension, and "9798" becomes "97/98". A name without a dot is taken whole, up to eight
  // characters.
  for (int i = 1; i <= name.Laenge(); ++i)
    if (name.An(i) == '\\' || name.An(i) == ':') anfang = i + 1;
  KurzText rest = name.Kopie(anfang, 255);
  int punkt = rest.Pos(uint8_t('.'));
  Text<8> grund = punkt > 0 ? rest.Kopie(1, punkt - 1) : rest;
  return grund.Kopie(1, 2) + "/"_t + grund.Kopie(3, 2);
}

int GruppenlisteDrucken(const Text<3>& gruppe, int start) {
  if (start < 1 || start > Bank::SatzAnzahl) return 0;
  ListenKopf("\x1B" "E\x1B(10U\x1B(s2Q\x1B&l26A\x1B(s6T\x1B&a8L\x1B(s5H\x1B(s16V\x1B&l3D"_t, gruppe);
  int n = start;
  int nr = 1;
  // The record at start is printed without a group check; the caller must pass the first record of
  // the run. The numbering nr starts at 1 for every copy.
  do {
    Text<3> g;
    Bank::FeldText nachname, vorname;
    Bank::KopfFelder(Bank::Satz(n), g, nachname, vorname);
    DruckText(Nummer(nr) + ".  "_t + nachname + ", "_t + vorname);
    if (nr % 5 == 0) {
      // Zeilenende und Strich enger (6 Zeilen je Zoll) unter dem fünften Namen.
      DruckZeile("\x1B&l6D"_t);
      DruckZeile(Strich(65));
      // Restores the wider spacing for the names that follow; without it the rest of the list
      // would stay at six lines per inch.
      DruckText("\x1B&l4D"_t);
    } else {
      DruckZeile(KurzText());
    }
    ++n;
    ++nr;
  } while (GehoertDazu(n, gruppe));
  DruckText("\f"_t);
  // n now stands one past the run. Beyond the last record there is no next group, which callers
  // recognise by 0.
  return n > Bank::SatzAnzahl ? 0 : n;
}

int InfolisteDrucken(const Text<3>& gruppe, int start) {
  if (start < 1 || start > Bank::SatzAnzahl) return 0;
  int n = start;
  int nr = 1;
  bool weiter = true;
  while (weiter) {
    ListenKopf("\x1B" "E\x1B(10U\x1B(s2Q\x1B&l26A\x1B(s6T\x1B&a5L\x1B(s5H\x1B(s16V\x1B&l4D"_t, gruppe);
    // At most eight entries go on a page, each page with its own heading while nr runs on. A group
    // of 17 gives pages of 8, 8 and 1. A group of exactly 8 clears weiter with its last entry, so
    // no empty page follows.
    for (int aufSeite = 0; weiter && aufSeite < 8; ++aufSeite) {
      InfoEintrag(n, nr);
      ++n;
      ++nr;
      weiter = GehoertDazu(n, gruppe);
    }
    DruckText("\f"_t);
  }
  return n > Bank::SatzAnzahl ? 0 : n;
}

namespace {
enum class Liste { Gruppen, Info };

// Alle Kopien einer Gruppe, dann die nächste Gruppe bis einschließlich bis.
void ListenSenden(Liste art, Text<3> von, int start, const Text<3>& bis, int kopien) {
  // Every copy begins at the same start and so returns the same naechster. For 7a to 7c the loop
  // prints 7a, takes the group of the record after it, and stops once 7c is done. An empty bis
  // stops after the first group, and a reached register end or an abort also stops it.
  for (;;) {
    Text<3> gruppe = von;
    int naechster = 0;
    for (int k = 0; k < kopien; ++k)
      naechster = art == Liste::Gruppen ? GruppenlisteDrucken(gruppe, start)
                                        : InfolisteDrucken(gruppe, start);
    if (bis.Leer() || gruppe == bis || naechster == 0 || DruckAbbruch) return;
    start = naechster;
    von = GruppeVonSatz(Bank::Satz(start));
  }
}

// The questions come before DruckerPruefen, so cancelling them leaves no job to close. Once the
// check has run, DruckerAuftragEnde follows on every path.
void ListenBefehl(Liste art) {
  Text<3> von, bis;
  int start = 0, kopien = 1;
  if (!GruppenBereichFragen(von, start, bis, kopien)) return;
  DruckerPruefen();
  if (!DruckAbbruch) ListenSenden(art, von, start, bis, kopien);
  DruckerAuftragEnde();
}
}  // namespace

void GruppenlistenBefehl() { ListenBefehl(Liste::Gruppen); }
void InfolistenBefehl() { ListenBefehl(Liste::Info); }

}  // namespace Datei
