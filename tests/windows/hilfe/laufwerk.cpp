// Ein Laufwerk C: auf einem frischen Ordner für die DOS-Tests auf Windows.
#include "laufwerk.h"

#include <filesystem>

#include "ordner.h"
#include "platform/dos.h"

namespace Hilfe {

void LaufwerkTest::SetUp() {
  wurzel = OrdnerAnlegen("laufwerk");
  ASSERT_FALSE(wurzel.empty());
  for (int lw = 0; lw < 5; ++lw) Dos::LaufwerkSetzen(lw, "");
  Dos::LaufwerkSetzen(2, wurzel.c_str());
  Dos::NamenVergessen();
  ASSERT_EQ(Dos::VerzeichnisWechseln(KurzText::Aus("C:\\")), Dos::Ok);
  Dos::FehlerplanLeeren();
}

void LaufwerkTest::TearDown() {
  Dos::FehlerplanLeeren();
  OrdnerLoeschen(wurzel);
}

std::string LaufwerkTest::Lies(const std::string& rel) const { return DateiLesen(H(rel)); }

}  // namespace Hilfe
