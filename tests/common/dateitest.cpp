/*
 * Runs file tests against a freshly started program whose drive C: is a temporary folder. SetUp
 * creates the folder and makes it both current directory and HOME before Neustart runs the program
 * start with scripted keys and maps the drive. TearDown clears planned errors, leaves the folder
 * and deletes it.
 */
#include <stdlib.h>
#include "dateitest.h"

#include <unistd.h>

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
  ASSERT_EQ(chdir(ordner.c_str()), 0);
  // Rettungsdateien im Heimatordner: nie im echten.
  setenv("HOME", ordner.c_str(), 1);
  Neustart();
}

void DateiTest::TearDown() {
  Dos::FehlerplanLeeren();
  if (chdir("/") != 0) {}
  OrdnerLoeschen(ordner);
}

void DateiTest::Neustart() {
  Skript::Zuruecksetzen();
  // The key must be queued before Lauf, because the start itself reads it.
  Skript::Taste(Inout::TasteEnter);
  Nachlauf();
  auto e = Lauf([] { Tavo::Starten(); });
  ASSERT_EQ(e.code, -1);
  // Drives count from 0, so 2 is C:.
  Dos::LaufwerkSetzen(2, ordner.c_str());
  ASSERT_EQ(Dos::VerzeichnisWechseln("C:\\"_t), Dos::Ok);
  Dos::FehlerplanLeeren();
}

}  // namespace Hilfe
