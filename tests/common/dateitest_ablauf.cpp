// Was der Rahmen der Dateitests auf Linux und Windows gleich tut: eine Datei
// als geladen merken, Tavo neu starten, "speichern unter".
#include "datafiles/datei.h"
#include "datafiles/intern.h"
#include "dateitest.h"
#include "platform/dos.h"
#include "platform/dos_ersetzen.h"
#include "platform/script/skript.h"
#include "programm.h"
#include "register/bank.h"
#include "shell/tavo.h"
#include "toolkit/inout.h"

namespace Hilfe {

void AlsGeladen(const std::string& dosname) {
  Bank::DateiName = KurzText::Aus(dosname);
  Dos::Ziel z;
  Dos::ZielFinden(Bank::DateiName, z);
  Datei::DateiMerken(z);
}

void DateiTest::Neustart() {
  Skript::Zuruecksetzen();
  Skript::Taste(Inout::TasteEnter);
  Nachlauf();
  auto e = Lauf([] { Tavo::Starten(); });
  ASSERT_EQ(e.code, -1);
  Dos::LaufwerkSetzen(2, ordner.c_str());
  ASSERT_EQ(Dos::VerzeichnisWechseln("C:\\"_t), Dos::Ok);
  Dos::FehlerplanLeeren();
}

Skript::Ergebnis DateiTest::Unter(const std::string& name, std::initializer_list<uint16_t> danach) {
  for (int k = 0; k < 80; ++k) Skript::Taste(Inout::TasteRueck);
  Skript::Tippen(name);
  Skript::Taste(Inout::TasteEnter);
  for (uint16_t t : danach) Skript::Taste(t);
  Nachlauf();
  return Lauf([] { Datei::SpeichernUnter(); });
}

}  // namespace Hilfe
