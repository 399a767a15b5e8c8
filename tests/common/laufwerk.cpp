/*
 * Gives each test an empty temporary folder as drive C: and removes it afterwards. SetUp clears
 * the first five drives before mapping index 2, then drops remembered names and planned errors so
 * that nothing carries over from an earlier test.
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
  for (int lw = 0; lw < 5; ++lw) Dos::LaufwerkSetzen(lw, "");
  Dos::LaufwerkSetzen(2, wurzel.c_str());
  Dos::NamenVergessen();
  ASSERT_EQ(Dos::VerzeichnisWechseln(KurzText::Aus("C:\\")), Dos::Ok);
  Dos::FehlerplanLeeren();
}

void LaufwerkTest::TearDown() {
  Dos::FehlerplanLeeren();
  // With an error code remove_all reports a failure without throwing.
  std::error_code f;
  std::filesystem::remove_all(wurzel, f);
}

std::string LaufwerkTest::Lies(const std::string& rel) const { return DateiLesen(H(rel)); }

}  // namespace Hilfe
