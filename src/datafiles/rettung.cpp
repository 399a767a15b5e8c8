// Beim Start eine Rettungsdatei anbieten, die neuer ist als ihre Datendatei;
// nach dem Speichern die überholten Rettungen entfernen.
#include "../platform/dos.h"
#include "../register/bank.h"
#include "../register/befehle.h"
#include "../toolkit/inout.h"
#include "datei.h"
#include "intern.h"

namespace Datei {

namespace {

// Die beim Start angebotene und mit "Nein" für später behaltene Rettung.
KurzText behalten;

struct Fund {
  KurzText name;
  uint32_t zeit;
};

// Die Rettungsdateien zu einem Stamm (Ordner und Grundname), mit einer
// einzigen Suche im Ordner statt eines Öffnens je Endung.
int Suchen(const KurzText& stamm, Fund funde[RettungsEndungen]) {
  const Dos::NamensTeile teile = Dos::NameZerlegen(stamm);
  Dos::Suche suche;
  Dos::Eintrag e;
  int n = 0;
  // nur der Grundname: in einem Ordner mit Tausenden Einträgen wird so nicht
  // jeder einzelne angesehen
  for (int f = Dos::SucheErste(suche, teile.Verzeichnis + teile.Grundname + ".*"_t, 0, e);
       f == Dos::Ok && n < RettungsEndungen;
       f = Dos::SucheNaechste(suche, e)) {
    const Dos::NamensTeile t = Dos::NameZerlegen(e.Name);
    if (GleicherName(t.Grundname, teile.Grundname) && IstRettungsEndung(t.Erweiterung))
      funde[n++] = {teile.Verzeichnis + e.Name, e.Zeit};
  }
  Dos::SucheEnde(suche);
  return n;
}

// Was die Suchen dieses Laufs je Stamm fanden. Rettungen entstehen nur, wenn
// ein Tavo endet; nach dem Speichern derselben Datei wird ihr Ordner daher
// nicht noch einmal ganz gelesen (neben Tausenden Einträgen kostete das jedes
// Speichern ein Verzeichnislesen).
struct Gesucht {
  KurzText stamm;
  Fund funde[RettungsEndungen];
  int n = 0;
};
constexpr int GesuchtPlaetze = 2 * RettungsOrte;
Gesucht gesucht[GesuchtPlaetze];
int gesuchtAnzahl = 0;

Gesucht& SuchenGemerkt(const KurzText& stamm) {
  const KurzText voll = VollerName(stamm);
  for (int i = 0; i < gesuchtAnzahl; ++i)
    if (GleicherName(gesucht[i].stamm, voll)) return gesucht[i];
  // Voll: der älteste Platz wird neu belegt.
  Gesucht& g = gesuchtAnzahl < GesuchtPlaetze ? gesucht[gesuchtAnzahl++] : gesucht[0];
  g.stamm = voll;
  g.n = Suchen(stamm, g.funde);
  return g;
}

bool Stempel(const KurzText& name, uint32_t& zeit) {
  static Dos::Datei d;
  if (Dos::Oeffnen(d, name) != Dos::Ok) return false;
  zeit = Dos::Zeitstempel(d);
  Dos::Schliessen(d);
  return true;
}

KurzText ZeitText(uint32_t stempel) {
  const Dos::ZeitTeile t = Dos::ZeitEntpacken(stempel);
  using Basis::ZahlText;
  return ZahlText(t.Tag) + "."_t + ZahlText(t.Monat) + "."_t + ZahlText(t.Jahr) + " um "_t + ZahlText(t.Stunde) +
         ":"_t + Basis::ZahlText0(t.Minute, 2);
}

// Ein langer Pfad wird vorn gekürzt: der Dateiname bleibt zu sehen.
Text<70> Gekuerzt(const KurzText& pfad, int max) {
  if (pfad.Laenge() <= max) return pfad;
  return "..."_t + pfad.Kopie(pfad.Laenge() - max + 4, max - 3);
}

}  // namespace

void RettungAnbieten() {
  behalten.Leeren();
  gesuchtAnzahl = 0;
  KurzText staemme[RettungsOrte];
  const int n = RettungsStaemme(Bank::DateiName, staemme);
  uint32_t datei = 0;
  if (!Bank::DateiName.Leer()) Stempel(Bank::DateiName, datei);

  KurzText beste;
  uint32_t besteZeit = 0;
  for (int i = 0; i < n; ++i) {
    const Gesucht& g = SuchenGemerkt(staemme[i]);
    for (int k = 0; k < g.n; ++k) {
      const Fund& f = g.funde[k];
      if (DieselbeDatei(f.name, Bank::DateiName)) continue;
      // Gleich alt zählt mit: DOS-Zeiten sind nur auf 2 Sekunden genau.
      if (f.zeit >= datei && (beste.Leer() || f.zeit > besteZeit)) {
        beste = f.name;
        besteZeit = f.zeit;
      }
    }
  }
  if (beste.Leer()) return;

  Inout::MeldungsZeilen zeilen{};
  zeilen[0] = "Es gibt eine Rettungsdatei mit ungesicherten Änderungen:"_t;
  zeilen[1] = Gekuerzt(beste, 60);
  zeilen[2] = "vom "_t + ZeitText(besteZeit);
  zeilen[3] = " "_t;
  zeilen[4] = "Soll sie jetzt geladen werden? (Nein: sie bleibt liegen)"_t;
  if (!Inout::MeldungsFenster(zeilen, "Nein"_t, "Ja"_t)) {
    behalten = beste;
    return;
  }
  // Geladen wie eine Datendatei, aber als Register der Datendatei: das
  // nächste Speichern schreibt die .TVO, und bis dahin ist es geändert.
  const KurzText dateiName = Bank::DateiName;
  Laden(beste);
  if (Bank::DateiName.Leer()) {
    // Die Rettung ließ sich nicht lesen (schon gemeldet): die Datendatei wieder.
    if (!dateiName.Leer()) Laden(dateiName);
    return;
  }
  // Gespeichert wird in die Datendatei, wo auch immer die Rettung lag.
  Bank::DateiName = dateiName;
  DateiVergessen();
  Dos::Ziel ziel;
  if (Dos::ZielFinden(dateiName, ziel) == Dos::Ok) DateiMerken(ziel);
  Bank::Geaendert = true;
  Bank::StatusZeigen();
}

void RettungenEntfernen(const KurzText& name) {
  // Eine Datendatei, die selbst wie eine Rettung heißt, bleibt.
  if (IstRettungsEndung(Dos::NameZerlegen(name).Erweiterung)) return;
  KurzText staemme[RettungsOrte];
  const int n = RettungsStaemme(name, staemme);
  for (int i = 0; i < n; ++i) {
    Gesucht& g = SuchenGemerkt(staemme[i]);
    int bleiben = 0;
    for (int k = 0; k < g.n; ++k) {
      if (DieselbeDatei(g.funde[k].name, behalten)) {
        g.funde[bleiben++] = g.funde[k];
        continue;
      }
      const int f = Dos::Loeschen(g.funde[k].name);
      if (f != Dos::Ok && f != Dos::DateiFehlt && f != Dos::PfadFehlt) g.funde[bleiben++] = g.funde[k];
    }
    g.n = bleiben;
  }
}

}  // namespace Datei
