// Der Druck über GDI: die Seiten des PCL-Lesers, in eine erweiterte
// Metadatei gezeichnet, stehen Zeichen für Zeichen an den Stellen des
// PCL-Modells (auf 0,5 mm), in der Größe und Stärke ihrer Zelle.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../platform/drucker/stroeme.h"
#include "platform/drucker_win/gdiseiten.h"

namespace {

struct Text {
  double x, y;  // Punkt, vom Papierrand
  wchar_t zeichen;
  int hoehe;    // Schrifthöhe in Geräteeinheiten
  bool fett;
};

struct Sammlung {
  std::vector<Text> texte;
  int dpiX, dpiY;
  LOGFONTW schrift{};
  bool fett = false;
  int hoehe = 0;
  // Indexed by the metafile's handle number; slots skipped when the table grows stay zeroed.
  std::vector<LOGFONTW> angelegt;
};

// Takes the records in playback order: a create record files the font under its handle number, a
// select record makes its height and weight current, and a text record copies both onto its
// characters.
int CALLBACK Satz(HDC, HANDLETABLE*, const ENHMETARECORD* r, int, LPARAM p) {
  auto& s = *reinterpret_cast<Sammlung*>(p);
  if (r->iType == EMR_EXTCREATEFONTINDIRECTW) {
    const auto* f = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(r);
    if (s.angelegt.size() <= f->ihFont) s.angelegt.resize(f->ihFont + 1);
    s.angelegt[f->ihFont] = f->elfw.elfLogFont;
  } else if (r->iType == EMR_SELECTOBJECT) {
    const auto* o = reinterpret_cast<const EMRSELECTOBJECT*>(r);
    // Stock objects carry the high bit in their handle number, so they fall outside the table and
    // leave the current font unchanged.
    if (o->ihObject < s.angelegt.size()) {
      s.hoehe = std::abs(s.angelegt[o->ihObject].lfHeight);
      s.fett = s.angelegt[o->ihObject].lfWeight >= FW_BOLD;
    }
  } else if (r->iType == EMR_EXTTEXTOUTW) {
    const auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(r);
    // offString counts bytes from the start of the record, hence the step through BYTE.
    const wchar_t* z = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(r) + t->emrtext.offString);
    // The whole record shares one reference point, so later glyphs of a longer run would miss the
    // position check. At 96 dpi, x = 48 becomes 36 points.
    for (DWORD i = 0; i < t->emrtext.nChars; ++i)
      s.texte.push_back({t->emrtext.ptlReference.x * 72.0 / s.dpiX, t->emrtext.ptlReference.y * 72.0 / s.dpiY, z[i],
                         s.hoehe, s.fett});
  }
  return 1;
}

Sammlung Zeichnen(const Pcl::Seite& seite) {
  // Without a reference device the metafile uses the current display's resolution, so the dpi is
  // read back from it.
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  Sammlung s;
  s.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
  s.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  GdiSeiten::Zeichnen(dc, seite, s.dpiX, s.dpiY, 0, 0);
  HENHMETAFILE emf = CloseEnhMetaFile(dc);
  EnumEnhMetaFile(nullptr, emf, Satz, &s, nullptr);
  DeleteEnhMetaFile(emf);
  return s;
}

class GdiDruck : public Hilfe::DruckTest {};

void Vergleichen(const std::string& strom) {
  const std::vector<Pcl::Seite> seiten = Pcl::Seiten(strom);
  ASSERT_FALSE(seiten.empty());
  for (const Pcl::Seite& seite : seiten) {
    const Sammlung s = Zeichnen(seite);
    std::vector<const Pcl::Zeichen*> soll;
    for (const Pcl::Zeichen& z : seite.zeichen)
      if (z.code != ' ' && z.code != 0 && z.code != 0xFF) soll.push_back(&z);
    // Pairing by index needs equal counts and the same drawing order; a mismatch ends the
    // comparison here.
    ASSERT_EQ(s.texte.size(), soll.size());
    // About 1.42 points; one pixel at 96 dpi is 0.75 points, so rounding to whole device units
    // fits within it.
    constexpr double HalberMm = 72.0 / 25.4 / 2;
    for (size_t i = 0; i < soll.size(); ++i) {
      const Pcl::Zeichen& z = *soll[i];
      const Text& t = s.texte[i];
      EXPECT_EQ(t.zeichen, wchar_t(Cp437::Glyphe[z.code])) << i;
      EXPECT_NEAR(t.x, z.x, HalberMm) << i;
      EXPECT_NEAR(t.y, z.y, HalberMm) << i;
      EXPECT_NEAR(t.hoehe * 72.0 / s.dpiY, z.groesse, HalberMm) << i;
      EXPECT_EQ(t.fett, z.fett) << i;
    }
  }
}

TEST_F(GdiDruck, BescheinigungAnDenStellenDesModells) { Vergleichen(Stroeme::Bescheinigung()); }
TEST_F(GdiDruck, GruppenlisteAnDenStellenDesModells) { Vergleichen(Stroeme::Gruppenliste(12)); }

}  // namespace
