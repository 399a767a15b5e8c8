// Wie Rettungsdateien heißen: Grundname der Datendatei (ohne eine: TAVO),
// Endungen .SAV, .SA1 bis .SA9. Wo sie liegen dürfen, weiß die DOS-Sicht.
#include <string>

#include "../platform/dos.h"
#include "../platform/dos_rettung.h"
#include "../register/bank.h"
#include "intern.h"

namespace Datei {

namespace {

const Text<4> Endungen[RettungsEndungen] = {".SAV"_t, ".SA1"_t, ".SA2"_t, ".SA3"_t, ".SA4"_t,
                                            ".SA5"_t, ".SA6"_t, ".SA7"_t, ".SA8"_t, ".SA9"_t};

}  // namespace

Text<4> RettungsEndung(int k) { return Endungen[k]; }

bool IstRettungsEndung(const KurzText& endung) {
  for (const Text<4>& e : Endungen)
    if (GleicherName(endung, e)) return true;
  return false;
}

std::string RettungsGrund() {
  // Gehört eine Datei zum Register, gibt sie den Namen (wie bei der
  // Sicherung); sonst der Grundname, den DateiName nennt.
  std::string ersatz = "TAVO";
  if (!Bank::DateiName.Leer()) {
    const Text<8> g = Dos::NameZerlegen(Bank::DateiName).Grundname;
    if (!g.Leer()) ersatz = g.Utf8();
  }
  return Dos::RettungsGrund(ersatz);
}

}  // namespace Datei
