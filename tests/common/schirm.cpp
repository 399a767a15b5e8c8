/*
 * Reads the 80 by 25 text screen in two forms: as raw bytes from PC::Bildspeicher, a character and
 * an attribute per cell, and as UTF-8 text through Skript. Coordinates count from 1, which leaves
 * 0 free to mean "not found".
 */
#include "schirm.h"

#include "platform/pc.h"
#include "platform/script/skript.h"

namespace Hilfe {

Zellen Bild() { return Zellen(PC::Bildspeicher, PC::Bildspeicher + sizeof PC::Bildspeicher); }

std::string Unterschied(const Zellen& a, const Zellen& b) {
  if (a.size() != b.size()) return "verschieden groß";
  for (size_t i = 0; i < a.size(); i += 2)
    if (a[i] != b[i] || a[i + 1] != b[i + 1]) {
      // A row takes 160 bytes, so byte 162 is cell 81, giving x = 2 and y = 2.
      int x = int(i / 2 % 80) + 1, y = int(i / 160) + 1;
      return "Zelle (" + std::to_string(x) + "," + std::to_string(y) + "): " + std::to_string(a[i]) + "/" +
             std::to_string(a[i + 1]) + " statt " + std::to_string(b[i]) + "/" + std::to_string(b[i + 1]);
    }
  return "";
}

void Muster(int y1, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = 1; x <= 80; ++x) {
      // The remainder keeps characters between 33 and 122; cell (1,1) gets 33 + 20 = 53.
      PC::ZeichenAn(x, y) = uint8_t('!' + (x * 7 + y * 13) % 90);
      PC::AttributAn(x, y) = uint8_t((x * 11 + y * 29) & 0xFF);
    }
}

std::string SchirmText() {
  std::string s;
  for (int y = 1; y <= 25; ++y) s += Skript::ZeileText(y) + "\n";
  return s;
}

bool AufSchirm(const std::string& utf8) { return SchirmText().find(utf8) != std::string::npos; }

int SpalteVon(int y, const std::string& utf8) {
  // Tests column by column because a glyph can take several bytes in UTF-8, so a byte offset from
  // find would not be the column.
  for (int x = 1; x <= 80; ++x)
    if (Skript::Bereich(x, y, 80 - x + 1).rfind(utf8, 0) == 0) return x;
  return 0;
}

int ZeileVon(const std::string& utf8) {
  for (int y = 1; y <= 25; ++y)
    if (Skript::ZeileText(y).find(utf8) != std::string::npos) return y;
  return 0;
}

}  // namespace Hilfe
