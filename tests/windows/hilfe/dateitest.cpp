// Der Rahmen der Dateitests auf Windows: Arbeitsordner und Heimatordner
// (USERPROFILE) sind ein frischer Ordner, C: liegt darauf.
#include "dateitest.h"

#include <windows.h>

#include <cstdlib>

#include "platform/dos.h"
#include "platform/dos_ersetzen.h"

namespace Hilfe {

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

}  // namespace Hilfe
