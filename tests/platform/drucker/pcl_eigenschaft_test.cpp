// Eigenschaft des PCL-Lesers über gesäte Zufallsfolgen aus Text, Zeilenenden,
// Seitenvorschüben, Rücksetzen und Zeilenabständen: kein Zeichen geht verloren
// oder kommt hinzu, die Reihenfolge bleibt, jedes liegt im Textbereich seiner
// Seite, und auf einer Seite läuft die Grundlinie nie zurück.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/drucker/pcl.h"

namespace {

TEST(PclEigenschaft, NichtsGehtVerloren) {
  for (unsigned saat = 1; saat <= 300; ++saat) {
    std::mt19937 zufall(saat);
    auto wuerfel = [&](int n) { return int(zufall() % unsigned(n)); };
    std::string bytes = "\x1B" "E";
    std::string soll;  // alle gesetzten Zeichen in Folge
    int spalte = 0;
    for (int schritt = 0; schritt < 400; ++schritt) {
      switch (wuerfel(10)) {
        case 0: bytes += "\r\n"; spalte = 0; break;
        case 1: bytes += "\n"; break;
        case 2: bytes += "\f"; break;
        case 3: bytes += "\x1B" "E"; spalte = 0; break;
        case 4: {
          static const char* lpi[] = {"1", "2", "3", "4", "6", "8", "12"};
          bytes += std::string("\x1B&l") + lpi[wuerfel(7)] + "D";
          break;
        }
        case 5: bytes += "\r"; spalte = 0; break;
        default: {
          // ein Wort, das noch in die Zeile passt (höchstens 77 Zellen)
          int n = 1 + wuerfel(8);
          if (spalte + n + 1 > 77) {
            bytes += "\r\n";
            spalte = 0;
          }
          for (int k = 0; k < n; ++k) {
            char c = char(0x21 + wuerfel(0x5E));
            bytes += c;
            soll += c;
          }
          bytes += ' ';
          spalte += n + 1;
        }
      }
    }
    std::string ist;
    for (const Pcl::Seite& s : Pcl::Seiten(bytes)) {
      double vorher = 0;
      for (const Pcl::Zeichen& z : s.zeichen) {
        ist += char(z.code);
        ASSERT_GE(z.y, 36.0 - 1e-9) << "Saat " << saat;
        ASSERT_LE(z.y, 11.19 * 72 + 1e-9) << "Saat " << saat;
        ASSERT_GE(z.y, vorher) << "Saat " << saat;
        vorher = z.y;
      }
    }
    ASSERT_EQ(ist, soll) << "Saat " << saat;
  }
}

}  // namespace
