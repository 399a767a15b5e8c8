// Wo Rettungsdateien liegen dürfen und wie sie heißen: neben der Datendatei,
// sonst im Arbeitsordner, sonst im Heimatordner; Endungen .SAV, .SA1 bis .SA9.
#include "../platform/dos.h"
#include "../register/bank.h"
#include "intern.h"

namespace Datei {

namespace {

const Text<4> Endungen[RettungsEndungen] = {".SAV"_t, ".SA1"_t, ".SA2"_t, ".SA3"_t, ".SA4"_t,
                                            ".SA5"_t, ".SA6"_t, ".SA7"_t, ".SA8"_t, ".SA9"_t};

void OrdnerStamm(const KurzText& ordner, const Text<8>& grundname, KurzText& stamm) {
  stamm = ordner;
  if (stamm.An(stamm.Laenge()) != '\\') stamm += '\\';
  stamm += grundname;
}

// Relativ Geschriebenes auf das aktuelle Verzeichnis beziehen: derselbe
// Ordner hat dann nur eine Schreibweise.
KurzText Vollstaendig(const KurzText& verzeichnis) {
  if (verzeichnis.An(2) == ':') return verzeichnis;
  const Text<79> akt = Dos::AktVerzeichnis();
  if (verzeichnis.An(1) == '\\') return akt.Kopie(1, 2) + verzeichnis;
  KurzText v = akt;
  if (v.An(v.Laenge()) != '\\') v += '\\';
  return v + verzeichnis;
}

// Jeder Ordner nur einmal; relativ Geschriebenes bleibt relativ (kurze Wege
// durch die DOS-Sicht, das aktuelle Verzeichnis ist der Arbeitsordner).
void Hinzu(const KurzText& stamm, KurzText staemme[RettungsOrte], int& n) {
  const Dos::NamensTeile neu = Dos::NameZerlegen(stamm);
  const KurzText voll = Vollstaendig(neu.Verzeichnis);
  for (int i = 0; i < n; ++i)
    if (GleicherName(Vollstaendig(Dos::NameZerlegen(staemme[i]).Verzeichnis), voll)) return;
  if (GleicherName(voll, Vollstaendig(KurzText())))
    staemme[n++] = neu.Grundname;
  else
    staemme[n++] = stamm;
}

}  // namespace

KurzText VollerName(const KurzText& name) {
  if (name.Leer()) return name;
  const Dos::NamensTeile teile = Dos::NameZerlegen(name);
  return Vollstaendig(teile.Verzeichnis) + teile.Grundname + teile.Erweiterung;
}

bool DieselbeDatei(const KurzText& a, const KurzText& b) {
  return GleicherName(a, b) || GleicherName(VollerName(a), VollerName(b));
}

Text<4> RettungsEndung(int k) { return Endungen[k]; }

bool IstRettungsEndung(const KurzText& endung) {
  for (const Text<4>& e : Endungen)
    if (GleicherName(endung, e)) return true;
  return false;
}

int RettungsStaemme(const KurzText& dateiName, KurzText staemme[RettungsOrte]) {
  Text<8> grundname = "TAVO"_t;
  int n = 0;
  if (!dateiName.Leer()) {
    const Dos::NamensTeile teile = Dos::NameZerlegen(dateiName);
    grundname = teile.Grundname;
    Hinzu(teile.Verzeichnis + teile.Grundname, staemme, n);
  }
  KurzText ordner, stamm;
  if (Dos::ArbeitsordnerAlsDos(ordner)) {
    OrdnerStamm(ordner, grundname, stamm);
    Hinzu(stamm, staemme, n);
  }
  if (Dos::HeimordnerAlsDos(ordner)) {
    OrdnerStamm(ordner, grundname, stamm);
    Hinzu(stamm, staemme, n);
  }
  return n;
}

}  // namespace Datei
