/*
 * Places each character on its own: its position goes from points to device units, loses the
 * unprintable margin, and becomes the left end of the baseline.
 */
#include "gdiseiten.h"

#include <map>

#include "../cp437.h"

namespace GdiSeiten {

void Zeichnen(HDC dc, const Pcl::Seite& seite, int dpiX, int dpiY, int versatzX, int versatzY) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  // Eine Schrift je Größe und Stärke; die Stelle jedes Zeichens setzt seine Zelle, nicht die Schrift.
  std::map<std::pair<int, bool>, HFONT> schriften;
  HGDIOBJ vorher = nullptr;
  for (const Pcl::Zeichen& z : seite.zeichen) {
    if (z.code == ' ' || z.code == 0 || z.code == 0xFF) continue;
    // At 600 dpi, 12 points give 100 units; passed on negative, this asks for the character
    // height, not the cell height.
    const int hoehe = Einheiten(z.groesse, dpiY);
    const auto schluessel = std::make_pair(hoehe, z.fett);
    HFONT& f = schriften[schluessel];
    if (f == nullptr)
      f = CreateFontW(-hoehe, 0, 0, 0, z.fett ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
    HGDIOBJ alt = SelectObject(dc, f);
    if (vorher == nullptr) vorher = alt;
    const wchar_t c = wchar_t(Cp437::Glyphe[z.code]);
    TextOutW(dc, Einheiten(z.x, dpiX) - versatzX, Einheiten(z.y, dpiY) - versatzY, &c, 1);
  }
  // GDI should not delete a font that is still selected, so the original goes back first; vorher
  // stays null on a page with only blanks.
  if (vorher != nullptr) SelectObject(dc, vorher);
  for (auto& [s, f] : schriften) DeleteObject(f);
}

}  // namespace GdiSeiten
