/*
 * Creates a new temporary folder for each test, lets Einhaengen mount it as a drive, and deletes
 * it afterwards.
 */
#include "laufwerk.h"

#include <stdlib.h>

#include <filesystem>

#include "ordner.h"
#include "platform/dos.h"

namespace Hilfe {

void LaufwerkTest::SetUp() {
  char muster[] = "/tmp/laufwerkXXXXXX";
  ASSERT_NE(mkdtemp(muster), nullptr);
  wurzel = muster;
  Einhaengen();
}

void LaufwerkTest::TearDown() {
  Dos::FehlerplanLeeren();
  std::error_code f;
  std::filesystem::remove_all(wurzel, f);
}

}  // namespace Hilfe
