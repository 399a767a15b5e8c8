// Suche nach dem Anfang des Nach- oder Vornamens, beide Seiten gefaltet.
#include <cstring>

#include "bank.h"
#include "befehle.h"
#include "kopf.h"
#include "../toolkit/inout.h"

namespace Bank {

int NaechsterTreffer(const Text<40>& schluessel, bool nachname, int ab) {
  for (int i = ab < 1 ? 1 : ab; i <= SatzAnzahl; ++i) {
    const uint8_t* b = SatzTabelle[i];
    Intern::Stueck g, n, v;
    Intern::KopfTeile(b + 1, b[0], g, n, v);
    uint8_t kandidat[40];
    int l = Intern::Falten(nachname ? n : v, kandidat, 0);
    if (l >= schluessel.n && std::memcmp(kandidat, schluessel.z, schluessel.n) == 0) return i;
  }
  return 0;
}

namespace {
void TrefferZeigen(int treffer) {
  if (treffer <= 10)
    ListenAnfang = 1;
  else if (treffer > SatzAnzahl - 10)
    ListenAnfang = int16_t(SatzAnzahl - 22);
  else
    ListenAnfang = int16_t(treffer - 10);
  // Bei Treffern kurz vor dem Ende liefe die Liste sonst über das Ende, und
  // ListeZeichnen zöge sie zurück: der Balken stünde nicht mehr auf dem Treffer.
  if (ListenAnfang + 22 > SatzAnzahl) ListenAnfang = int16_t(SatzAnzahl - 22);
  if (ListenAnfang < 1) ListenAnfang = 1;
  BalkenZeile = int16_t(treffer - ListenAnfang);
  AktSatz = int16_t(treffer);
  ListeZeichnen();
}
}  // namespace

void SchuelerSuchen(const KurzText& feldname) {
  const bool nachname = feldname == "Nachname"_t;
  KurzText suchtext;
  for (;;) {
    if (!Inout::Eingabe(" Schüler suchen "_t, feldname + ": "_t, 20, suchtext) || suchtext.Leer()) return;
    Text<40> schluessel = VergleichsSchluessel(suchtext);
    for (int i = NaechsterTreffer(schluessel, nachname, 1); i != 0;
         i = NaechsterTreffer(schluessel, nachname, i + 1)) {
      Text<3> gruppe;
      FeldText nach, vor;
      KopfFelder(Satz(i), gruppe, nach, vor);
      if (Inout::Meldung("Gefunden:   "_t + nach + ", "_t + vor + ", "_t + gruppe + "  "_t,
                         "Weitersuchen"_t, "OK"_t)) {
        TrefferZeigen(i);
        return;
      }
    }
    if (!Inout::Meldung("(Weiterer) Name(n) nicht gefunden!"_t, "Abbruch"_t, "Nochmal"_t)) return;
  }
}

}  // namespace Bank
