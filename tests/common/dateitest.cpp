/*
 * Gives each file test its own folder as working directory and HOME, starts the program there
 * through Neustart, and deletes the folder afterwards.
 */
#include <stdlib.h>
#include "dateitest.h"

#include <unistd.h>

#include "platform/dos.h"
#include "platform/dos_ersetzen.h"

namespace Hilfe {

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
  // The process leaves the folder before it is deleted.
  if (chdir("/") != 0) {}
  OrdnerLoeschen(ordner);
}

}  // namespace Hilfe
