// Der Satzdekoder der Windows-Konsole: Eingabesätze, wie ReadConsoleInputW sie
// liefert, werden zu denselben Ereignissen wie beim Terminaldekoder.
#include "platform/konsole/satzdekoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/eingabepolitik.h"

namespace {

using Satzdekoder::Satz;
using TArt = Tastendekoder::Art;
namespace Vk = Satzdekoder::Vk;

// Fields it doesn't take, such as wiederholung, keep the defaults of Satz; a case that needs
// another value sets it on the returned copy, as "Wiederholung" does with 3. steuer holds the
// modifiers reported with this one record, which is why the releases of Shift pass none.
Satz Taste(bool unten, uint16_t vk, uint16_t scan, char16_t zeichen = 0, uint32_t steuer = 0) {
  Satz s;
  s.art = Satzdekoder::Art::Taste;
  s.unten = unten;
  s.vk = vk;
  s.scan = scan;
  s.zeichen = zeichen;
  s.steuer = steuer;
  return s;
}

// Ereignisse als kurze Schrift: "T:1c0d" Taste, "M+:57441" Umschalttaste
// gedrückt, "M-" losgelassen, "A" Alt-Akkord, "B" Break, "Maus:x,y,l".
std::string Schrift(const std::vector<Satz>& saetze) {
  // One state for all records of a case, since they belong together: the two surrogate halves come
  // as separate records and must give nothing, while the 'a' after them still gives T:0061. Each
  // call starts afresh, so no held key carries over into the next case.
  Satzdekoder::Zustand z;
  std::vector<Tastendekoder::Ereignis> aus;
  for (const Satz& s : saetze) Satzdekoder::Eingeben(z, s, aus);
  std::string r;
  // Room for the longest form: "Maus:", three 32-bit numbers of up to 11 characters and two commas
  // make 40, plus the closing NUL.
  char puf[48];
  for (const auto& e : aus) {
    switch (e.art) {
      // Four hex digits keep both bytes visible: F1 with scan code 59 (0x3b) gives 3b00, a plain
      // 'a' gives 0061.
      case TArt::Taste: std::snprintf(puf, sizeof puf, "T:%04x", e.taste); break;
      case TArt::Modifikator: std::snprintf(puf, sizeof puf, "M%c:%u", e.gedrueckt ? '+' : '-', e.taste); break;
      case TArt::AltDruck: std::snprintf(puf, sizeof puf, "A"); break;
      case TArt::Break: std::snprintf(puf, sizeof puf, "B"); break;
      case TArt::Maus: std::snprintf(puf, sizeof puf, "Maus:%d,%d,%d", e.spalte, e.zeile, e.links); break;
      // No expected text contains "?", so an event of another kind makes its case fail instead of
      // going unnoticed.
      default: std::snprintf(puf, sizeof puf, "?"); break;
    }
    // The blank stands only between events; no events at all give "", which the cases for ignored
    // input expect.
    if (!r.empty()) r += ' ';
    r += puf;
  }
  return r;
}

// name becomes part of the test's name in GoogleTest, so it must be unique and consist of ASCII
// letters and digits, without blanks.
struct Fall {
  const char* name;
  std::vector<Satz> saetze;
  const char* erwartet;
};

// Bits to be combined with |. Alt with AltR | Erw reports 57449, but with StrgL added it counts as
// AltGr and reports nothing.
constexpr uint32_t ShiftB = Satzdekoder::Shift, StrgL = Satzdekoder::StrgLinks, AltL = Satzdekoder::AltLinks,
                   AltR = Satzdekoder::AltRechts, Erw = Satzdekoder::Erweitert;

// Built at the first call and then kept, so references to its entries stay valid and every index
// means the same case.
const std::vector<Fall>& Faelle() {
  static const std::vector<Fall> f = {
      {"ShiftLinksScan42", {Taste(true, Vk::Shift, 42, 0, ShiftB), Taste(false, Vk::Shift, 42)}, "M+:57441 M-:57441"},
      {"ShiftRechtsScan54ZaehltNicht", {Taste(true, Vk::Shift, 54, 0, ShiftB), Taste(false, Vk::Shift, 54)}, ""},
      {"AltAllein", {Taste(true, Vk::Alt, 56, 0, AltL), Taste(false, Vk::Alt, 56)}, "M+:57443 M-:57443"},
      {"AltRechts", {Taste(true, Vk::Alt, 56, 0, AltR | Erw), Taste(false, Vk::Alt, 56, 0, Erw)}, "M+:57449 M-:57449"},
      {"AltGrIstKeinAlt", {Taste(true, Vk::Alt, 56, 0, AltR | StrgL | Erw), Taste(true, 'Q', 16, u'@', AltR | StrgL)},
       "T:0040"},
      {"AltMitTasteIstAkkord", {Taste(true, 'D', 32, u'd', AltL)}, "A"},
      {"F10IstTaste", {Taste(true, 0x79, 68)}, "T:4400"},
      {"StrgF10", {Taste(true, 0x79, 68, 0, StrgL)}, "T:6700"},
      {"F1", {Taste(true, Vk::F1, 59)}, "T:3b00"},
      {"Enter", {Taste(true, Vk::Enter, 28, u'\r')}, "T:000d"},
      {"StrgEnter", {Taste(true, Vk::Enter, 28, u'\n', StrgL)}, "T:000a"},
      {"StrgJ", {Taste(true, 'J', 36, u'\n', StrgL)}, "T:000a"},
      {"Esc", {Taste(true, Vk::Esc, 1, 27)}, "T:001b"},
      {"Rueck", {Taste(true, Vk::Rueck, 14, 8)}, "T:0008"},
      {"ShiftTab", {Taste(true, Vk::Tab, 15, 9, ShiftB)}, "T:0f00"},
      {"PfeilAuf", {Taste(true, Vk::Auf, 72, 0, Erw)}, "T:4800"},
      {"StrgPos1", {Taste(true, Vk::Pos1, 71, 0, StrgL | Erw)}, "T:7700"},
      {"Entf", {Taste(true, Vk::Entf, 83, 0, Erw)}, "T:5300"},
      {"UmlautNachCp437", {Taste(true, 0xDE, 40, u'ä'), Taste(true, 0xDB, 12, u'ß')}, "T:0084 T:00e1"},
      {"FehltInCp437", {Taste(true, 'E', 18, u'€', AltR | StrgL)}, ""},
      {"GlypheAufSteuercodeFaelltWeg", {Taste(true, 'X', 45, u'←')}, ""},
      {"StrgCIstBreak", {Taste(true, 'C', 46, 3, StrgL)}, "B"},
      {"StrgAohneZeichen", {Taste(true, 'A', 30, 0, StrgL)}, "T:0001"},
      {"LoslassenZaehltNicht", {Taste(false, 'A', 30, u'a')}, ""},
      {"Wiederholung", {[] { Satz s = Taste(true, 'A', 30, u'a'); s.wiederholung = 3; return s; }()}, "T:0061 T:0061 T:0061"},
      {"SurrogatpaarFaelltWeg", {Taste(true, 0, 0, 0xD83D), Taste(true, 0, 0, 0xDE00), Taste(true, 'A', 30, u'a')},
       "T:0061"},
      {"Maus",
       {[] {
         // Records count cells from 0, events from 1: x = 4, y = 2 becomes 5,3. Bit 0 of knoepfe
         // arrives as links = 1.
         Satz s;
         s.art = Satzdekoder::Art::Maus;
         s.x = 4;
         s.y = 2;
         s.knoepfe = 1;
         return s;
       }()},
       "Maus:5,3,1"},
      {"FokusWechselLaesstAltLos",
       {Taste(true, Vk::Alt, 56, 0, AltL), [] {
          // A focus record releases all three modifiers, 57441, 57443 and 57449, although only the
          // left Alt was pressed here.
          Satz s;
          s.art = Satzdekoder::Art::Fokus;
          return s;
        }()},
       "M+:57443 M-:57441 M-:57443 M-:57449"},
      {"MausradZaehltNicht",
       {[] {
         Satz s;
         s.art = Satzdekoder::Art::Maus;
         s.mausArt = Satzdekoder::MausRad;
         s.knoepfe = 0x00780000;
         return s;
       }()},
       ""},
  };
  return f;
}

class Saetze : public testing::TestWithParam<size_t> {};

TEST_P(Saetze, WerdenZuEreignissen) {
  const Fall& f = Faelle()[GetParam()];
  EXPECT_EQ(Schrift(f.saetze), f.erwartet);
}

// The range excludes its end, so it runs over exactly the table's indices; a new entry in Faelle()
// becomes a test by itself.
INSTANTIATE_TEST_SUITE_P(Konsole, Saetze, testing::Range<size_t>(0, Faelle().size()),
                         [](const testing::TestParamInfo<size_t>& i) { return std::string(Faelle()[i.param].name); });

}  // namespace
