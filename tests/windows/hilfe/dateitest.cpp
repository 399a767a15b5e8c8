// Der Rahmen der Dateitests auf Windows: Arbeitsordner und Heimatordner
// (USERPROFILE) sind ein frischer Ordner, C: liegt darauf.
#include "dateitest.h"

#include <windows.h>

#include <cstdlib>

#include "datafiles/intern.h"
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

void DateiTest::SetUp() {
  ordner = OrdnerAnlegen("tavo-dateien");
  ASSERT_FALSE(ordner.empty());
  ASSERT_TRUE(SetCurrentDirectoryA(ordner.c_str()));
  _putenv_s("USERPROFILE", ordner.c_str());
  Neustart();
}

void DateiTest::TearDown() {
  Dos::FehlerplanLeeren();
  Dos::Entsperren();
  wchar_t t[MAX_PATH];
  GetTempPathW(MAX_PATH, t);
  SetCurrentDirectoryW(t);
  OrdnerLoeschen(ordner);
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

}  // namespace Hilfe
