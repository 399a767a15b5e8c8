// Was die Laufwerk-Fixture auf Linux und Windows gleich tut.
#include "laufwerk.h"
#include "ordner.h"
#include "platform/dos.h"

namespace Hilfe {

void LaufwerkTest::Einhaengen() {
  for (int lw = 0; lw < 5; ++lw) Dos::LaufwerkSetzen(lw, "");
  Dos::LaufwerkSetzen(2, wurzel.c_str());
  Dos::NamenVergessen();
  ASSERT_EQ(Dos::VerzeichnisWechseln(KurzText::Aus("C:\\")), Dos::Ok);
  Dos::FehlerplanLeeren();
}

std::string LaufwerkTest::Lies(const std::string& rel) const { return DateiLesen(H(rel)); }

}  // namespace Hilfe
