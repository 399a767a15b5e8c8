// Ein Laufwerk C: auf einem frischen Ordner für die DOS-Tests auf Windows.
#include "laufwerk.h"

#include <filesystem>

#include "ordner.h"
#include "platform/dos.h"

namespace Hilfe {

void LaufwerkTest::SetUp() {
  wurzel = OrdnerAnlegen("laufwerk");
  ASSERT_FALSE(wurzel.empty());
  Einhaengen();
}

void LaufwerkTest::TearDown() {
  Dos::FehlerplanLeeren();
  OrdnerLoeschen(wurzel);
}

}  // namespace Hilfe
