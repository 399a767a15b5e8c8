// Die Zusage der Rettung auf Win32 als Eigenschaft: vor jeder Rettung liegen
// unter den zehn Endungen (.SAV, .SA1 … .SA9) zufällig nichts, ältere
// Rettungen oder Ordner. Die Rettung geht in die erste freie Endung, sind
// alle belegt, über die älteste Datei; nie in einen Ordner, nie über die
// Datendatei oder ihre Sicherung, und keine zweite Datei ändert sich.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "dateitest.h"
#include "platform/pc.h"
#include "programm.h"
#include "register.h"
#include "register/bank.h"
#include "schirm.h"

namespace {

using namespace Hilfe;

const char* const Endungen[10] = {".SAV", ".SA1", ".SA2", ".SA3", ".SA4", ".SA5", ".SA6", ".SA7", ".SA8", ".SA9"};

void Zeit(const std::string& pfad, int tage) {
  HANDLE h = CreateFileA(pfad.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  ULARGE_INTEGER t;
  t.QuadPart = (116444736000000000ULL + (400000000ULL + uint64_t(tage) * 86400ULL) * 10000000ULL);
  FILETIME ft{t.LowPart, t.HighPart};
  SetFileTime(h, nullptr, nullptr, &ft);
  CloseHandle(h);
}

class RettungEigenschaft : public DateiTest {};

TEST_F(RettungEigenschaft, ZufaelligeBelegungen) {
  std::filesystem::create_directory(Pfad("DATEN"));
  Schreiben("DATEN/D.TVO", "v1\r\n");
  Schreiben("DATEN/D.BAK", "v0\r\n");
  for (unsigned keim = 1; keim <= 40; ++keim) {
    std::mt19937 zufall(keim);
    // 0 nichts, 1 Datei (mit eigener Zeit), 2 Ordner
    int art[10], tage[10];
    for (int k = 0; k < 10; ++k) {
      const std::string p = Pfad("DATEN/D" + std::string(Endungen[k]));
      std::error_code f;
      std::filesystem::remove_all(p, f);
      // Jeder vierte Keim ohne freie Endung, jeder dreizehnte nur mit Ordnern.
      art[k] = int(zufall() % 10) < 4 ? 0 : int(zufall() % 10) < 8 ? 1 : 2;
      if (keim % 4 == 0 && art[k] == 0) art[k] = 1;
      if (keim % 13 == 0) art[k] = 2;
      tage[k] = int(zufall() % 1000);
      if (art[k] == 1) {
        DateiSchreiben(p, "alt" + std::to_string(k) + "\r\n");
        Zeit(p, tage[k]);
      } else if (art[k] == 2) {
        std::filesystem::create_directory(p);
      }
    }
    std::filesystem::remove(Pfad("D.SAV"));
    // Erwartet: die erste freie Endung, sonst die älteste Datei, sonst der Arbeitsordner.
    int ziel = -1;
    for (int k = 0; k < 10 && ziel < 0; ++k)
      if (art[k] == 0) ziel = k;
    if (ziel < 0)
      for (int k = 0; k < 10; ++k)
        if (art[k] == 1 && (ziel < 0 || tage[k] < tage[ziel])) ziel = k;
    const std::string inhalt = "Satz " + std::to_string(keim) + "\r\n";
    RegisterFuellen({"Satz " + std::to_string(keim)});
    Bank::DateiName = KurzText::Aus("C:\\DATEN\\D.TVO");
    Bank::Geaendert = true;
    ASSERT_EQ(Lauf([] { PC::Notsicherung(); }).code, -1) << SchirmText();
    const std::string was = "Keim " + std::to_string(keim);
    EXPECT_EQ(Lesen("DATEN/D.TVO"), "v1\r\n") << was;
    EXPECT_EQ(Lesen("DATEN/D.BAK"), "v0\r\n") << was;
    for (int k = 0; k < 10; ++k) {
      const std::string rel = "DATEN/D" + std::string(Endungen[k]);
      if (art[k] == 2) {
        EXPECT_TRUE(std::filesystem::is_directory(Pfad(rel))) << was << " " << rel;
      } else if (k == ziel) {
        EXPECT_EQ(Lesen(rel), inhalt) << was << " " << rel;
      } else if (art[k] == 1) {
        EXPECT_EQ(Lesen(rel), "alt" + std::to_string(k) + "\r\n") << was << " " << rel;
      } else {
        EXPECT_FALSE(Da(rel)) << was << " " << rel;
      }
    }
    // Alle zehn Ordner: die Rettung liegt im Arbeitsordner.
    if (ziel < 0) EXPECT_EQ(Lesen("D.SAV"), inhalt) << was;
    else EXPECT_FALSE(Da("D.SAV")) << was;
  }
}

}  // namespace
