// Der Tastendekoder gegen echte Folgen von xterm, VTE, rxvt, Linux-Konsole,
// tmux und Kitty.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/tastendekoder.h"

namespace {

using Tastendekoder::Art;

// Ergebnis als kurze Schrift: Tastenwörter hex, ALT = Alt-Druck, B = Break,
// S = mit Shift, M(x,y,l) = Maus, K+/K- = Modifikator.
std::string Dekodiert(std::string_view bytes) {
  // The decoder keeps its progress in this state; a new one per call stops an unfinished sequence
  // from leaking into the next case.
  Tastendekoder::Zustand z;
  std::vector<Tastendekoder::Ereignis> aus;
  Tastendekoder::Eingeben(z, bytes, 1000, aus);
  // Lets the Esc wait run out. A lone Esc stays pending after Eingeben, since it could be the
  // start of a sequence, and comes out as 1B only through this call.
  Tastendekoder::Ruhe(z, 1000 + Tastendekoder::EscWarteMs, aus);
  std::string s;
  char puf[48];
  for (const auto& e : aus) {
    if (!s.empty()) s += ' ';
    switch (e.art) {
      // Hex without leading zeros, then the flags: Enter is D, with Shift DS, with Alt DA. A lone
      // A is key 0A, not a flag.
      case Art::Taste: std::snprintf(puf, sizeof puf, "%X%s%s", e.taste, e.shift ? "S" : "", e.alt ? "A" : ""); break;
      case Art::Break: std::snprintf(puf, sizeof puf, "B"); break;
      case Art::AltDruck: std::snprintf(puf, sizeof puf, "ALT"); break;
      // Modifier keys are printed in decimal, so the results show the same 57443 that stands in
      // the Kitty sequences.
      case Art::Modifikator: std::snprintf(puf, sizeof puf, "K%d%c", e.taste, e.gedrueckt ? '+' : '-'); break;
      case Art::Maus:
        // In the table the left button is 1 when pressed and 0 when released; the right button and
        // the wheel give -1.
        std::snprintf(puf, sizeof puf, "M(%d,%d,%d%s%s)", e.spalte, e.zeile, e.links, e.shift ? "S" : "",
                      e.alt ? "A" : "");
        break;
      case Art::KittyDa: std::snprintf(puf, sizeof puf, "KITTY"); break;
      case Art::GeraeteAttribute: std::snprintf(puf, sizeof puf, "DA"); break;
    }
    s += puf;
  }
  return s;
}

struct Fall {
  const char* name;
  // The length comes from the literal and ends at the first NUL, so a case cannot contain a zero
  // byte this way.
  std::string_view bytes;
  // Written in the notation of Dekodiert; an empty string means that the bytes must produce no
  // event.
  const char* erwartet;
};

// Modifier fields hold 1 plus the bits: in "\x1B[13;5u" the 5 is 1 + 4 for Ctrl, so Enter becomes
// A, and 129 is 1 + 128 for Num Lock, which changes nothing. X10 mouse bytes carry an offset of
// 32: "#$" is 35 and 36, thus column 3, row 4. Literals are split where a following letter such as
// "d" would extend the hex escape. Rows on unknown or broken sequences end in ordinary text, which
// shows that the decoder finds its way back.
const Fall Faelle[] = {
    {"Text", "aZ1 ", "61 5A 31 20"},
    {"Umlaute UTF-8", "\xC3\xA4\xC3\x9F\xC3\xA9", "84 E1 82"},
    {"fehlt in CP437", "\xE2\x82\xAC" "x", "78"},
    {"Glyphe eines Steuercodes ist keine Taste", "\xE2\x86\x90\xE2\x99\xA5\xC2\xA7", ""},
    {"ungueltiges UTF-8", "\xC3(\xFF\x80\xC0\xAFz", "28 7A"},
    {"Enter, Strg+J, Tab, Rueck", "\r\n\t\x7F\x08", "D A 9 8 8"},
    {"Esc allein", "\x1B", "1B"},
    {"Strg+C", "\x03", "B"},
    {"xterm Pfeile", "\x1B[A\x1B[B\x1B[C\x1B[D", "4800 5000 4D00 4B00"},
    {"xterm SS3 Pfeile, Pos1, Ende", "\x1BOA\x1BOH\x1BOF\x1B[H\x1B[F", "4800 4700 4F00 4700 4F00"},
    {"F1-F4 SS3", "\x1BOP\x1BOQ\x1BOR\x1BOS", "3B00 3C00 3D00 3E00"},
    {"F5-F10 xterm", "\x1B[15~\x1B[17~\x1B[18~\x1B[19~\x1B[20~", "3F00 4000 4100 4200 4300"},
    {"F10 allein ist Alt", "\x1B[21~", "ALT"},
    {"Alt+Enter steht fuer das linke Shift", "\x1B\r\x1B[13;3u\x1B[27;3;13~", "DA DA DA"},
    {"Shift+F10 bleibt eine Taste", "\x1B[21;2~", "5D00S"},
    {"Strg+F10", "\x1B[21;5~", "6700"},
    {"Einf Entf Bild", "\x1B[2~\x1B[3~\x1B[5~\x1B[6~", "5200 5300 4900 5100"},
    {"Strg+F1 xterm", "\x1B[1;5P", "5E00"},
    {"Shift+Pfeil xterm", "\x1B[1;2A", "4800S"},
    {"Alt+Pfeil xterm ist Alt", "\x1B[1;3B", "ALT"},
    {"rxvt Pos1 Ende F1", "\x1B[7~\x1B[8~\x1B[11~", "4700 4F00 3B00"},
    {"rxvt Shift/Strg", "\x1B[a\x1BOd\x1B[2$\x1B[3^", "4800S 7300 5200S 9300"},
    {"rxvt Alt+Pfeil", "\x1B\x1B[A", "ALT"},
    {"Linux F1-F5", "\x1B[[A\x1B[[E\x1B[1~\x1B[4~", "3B00 3F00 4700 4F00"},
    {"Alt-Akkord", "\x1B" "d" "x", "ALT 78"},
    {"Alt+Umlaut", "\x1B\xC3\xB6", "ALT"},
    {"Alt allein mit [", "\x1B[", "ALT"},
    {"modifyOtherKeys Strg+Enter", "\x1B[27;5;13~", "A"},
    {"modifyOtherKeys Shift+Enter", "\x1B[27;2;13~", "DS"},
    {"Kitty Strg+Enter", "\x1B[13;5u", "A"},
    {"Kitty Text mit Shift", "\x1B[97;2;65u\x1B[97:65;2u", "41S 41S"},
    {"Kitty Text Loslassen", "\x1B[97;1:3u", ""},
    {"Kitty Strg+C", "\x1B[99;5u", "B"},
    {"Kitty Esc", "\x1B[27u", "1B"},
    {"Kitty Alt links", "\x1B[57443;3u\x1B[57443;1:3u", "K57443+ K57443-"},
    {"Kitty Pfeil loslassen", "\x1B[1;1:3A\x1B[1;1:1A", "4800"},
    {"Kitty Num-Lock zaehlt nicht", "\x1B[1;129A", "4800"},
    {"Kitty Antwort", "\x1B[?31u\x1B[?62;22c", "KITTY DA"},
    {"tmux Strg+Pfeil", "\x1B[1;5D", "7300"},
    {"Shift+Tab in allen Formen", "\x1B[Z\x1B[27;2;9~", "F00S F00S"},
    {"Kitty Text ohne Modifikatorfeld", "\x1B[228;;228u\x1B[223u", "84 E1"},
    {"SGR-Maus", "\x1B[<0;12;5M\x1B[<32;13;5M\x1B[<0;13;5m", "M(12,5,1) M(13,5,1) M(13,5,0)"},
    {"SGR-Maus Shift, Alt", "\x1B[<4;3;4M\x1B[<8;3;4M\x1B[<8;3;4m", "M(3,4,1S) M(3,4,1A) M(3,4,0)"},
    {"SGR-Maus rechts, Rad", "\x1B[<2;3;4M\x1B[<64;3;4M", "M(3,4,-1) M(3,4,-1)"},
    {"X10-Maus", "\x1B[M #$\x1B[M#!!", "M(3,4,1) M(1,1,0)"},
    {"Einfuegen ohne Steuerzeichen", "\x1B[200~ab\r\n\x1B\x03\tc\x1B[201~\r", "61 62 63 D"},
    {"Einfuegen ohne Alt-Akkord, Maus, Modifikator",
     "\x1B[200~a\x1B\xC7)b\x1B\x1B" "c\x1B[<0;3;1M\x1B[57443;1:1u\x1B[201~x", "61 62 78"},
    {"unbekannte Folgen verschluckt", "\x1B[99z\x1B[?1049h\x1B]0;titel\x07\x1BP1$r\x1B\\x", "78"},
    {"kaputte Folge", "\x1B[12\x01" "a\x1B[1;\xC3" "b", "61 62"},
    {"Strg+C bricht Folge ab", "\x1B[12\x03", "B"},
    {"ueberlange Folge", "\x1B[111111111111111111111111111111111111111111111111111111111111111111A" "q", "71"},
};

TEST(Tastendekoder, Folgen) {
  // EXPECT lets the loop go on after a failure, and the name tells which row it was.
  for (const Fall& f : Faelle) EXPECT_EQ(Dekodiert(f.bytes), f.erwartet) << f.name;
}

// Windows Terminal: jede Taste als CSI Vk;Sc;Uc;Kd;Cs;Rc _, gedrückt (Kd 1)
// und losgelassen (Kd 0). W(...) baut ein Ereignis.
std::string W(int vk, int sc, int uc, int kd, int cs = 0, int rc = 1) {
  // cs is the modifier state and rc the repeat count. With rc 3 one press yields the key three
  // times, as in "Wiederholung".
  return "\x1B[" + std::to_string(vk) + ";" + std::to_string(sc) + ";" + std::to_string(uc) + ";" +
         std::to_string(kd) + ";" + std::to_string(cs) + ";" + std::to_string(rc) + "_";
}
// A full keystroke, with the same modifier state on press and release. The release of an ordinary
// key must add nothing: WTaste(65, 30, 97) gives a single 61.
std::string WTaste(int vk, int sc, int uc, int cs = 0) { return W(vk, sc, uc, 1, cs) + W(vk, sc, uc, 0, cs); }

TEST(Tastendekoder, Win32Eingabe) {
  const struct {
    const char* name;
    // Must own its bytes: they are put together at run time, and a string_view would point into a
    // destroyed temporary. The left and right Shift rows share key code 16 and differ in the scan
    // code, 42 against 54. In "AltGr-Zeichen" the state 9 is left Ctrl (8) plus right Alt (1); the
    // character 64 must then come out as 40 and not as an Alt chord.
    std::string bytes;
    const char* erwartet;
  } faelle[] = {
      {"Buchstabe", WTaste(65, 30, 97), "61"},
      {"linkes Shift mit Buchstabe", W(16, 42, 0, 1, 16) + WTaste(65, 30, 65, 16) + W(16, 42, 0, 0),
       "K57441+ 41S K57441-"},
      {"rechtes Shift", W(16, 54, 0, 1, 16) + W(16, 54, 0, 0), "K57447+ K57447-"},
      {"Alt allein", W(18, 56, 0, 1, 2) + W(18, 56, 0, 0), "K57443+ K57443-"},
      {"rechtes Alt", W(18, 56, 0, 1, 0x101), "K57449+"},
      {"Alt+Buchstabe", W(18, 56, 0, 1, 2) + WTaste(68, 32, 100, 2), "K57443+ ALT"},
      {"Wiederholung", W(40, 80, 0, 1, 0x100, 3), "5000 5000 5000"},
      {"Enter, Esc, Tab, Rueck", WTaste(13, 28, 13) + WTaste(27, 1, 27) + WTaste(9, 15, 9) + WTaste(8, 14, 8),
       "D 1B 9 8"},
      {"Alt+Enter", WTaste(13, 28, 13, 2), "DA"},
      {"Strg+Enter, Strg+J", WTaste(13, 28, 10, 8) + WTaste(74, 36, 10, 8), "A A"},
      {"Strg+C", W(17, 29, 0, 1, 8) + WTaste(67, 46, 3, 8), "B"},
      {"F1, F10, Strg+F10", WTaste(112, 59, 0) + WTaste(121, 68, 0) + WTaste(121, 68, 0, 8), "3B00 ALT 6700"},
      {"Pfeile, Bild, Entf", WTaste(38, 72, 0, 0x100) + WTaste(34, 81, 0, 0x100) + WTaste(46, 83, 0, 0x100),
       "4800 5100 5300"},
      {"Umlaut", WTaste(222, 40, 228), "84"},
      {"AltGr-Zeichen", WTaste(81, 16, 64, 9), "40"},
      {"Strg und Feststelltaste allein", W(17, 29, 0, 1, 8) + W(20, 58, 0, 1, 0x80), ""},
      {"fehlende Felder", "\x1B[65;;97;1_\x1B[_", "61"},
      {"Einfuegen als Tastenfolge", WTaste(65, 30, 97) + WTaste(66, 48, 98) + WTaste(13, 28, 13), "61 62 D"},
      {"Einfuegen mit Klammern", "\x1B[200~" + WTaste(65, 30, 97) + WTaste(13, 28, 13) + WTaste(66, 48, 98) +
                                    "\x1B[201~",
       "61 62"},
  };
  for (const auto& f : faelle) EXPECT_EQ(Dekodiert(f.bytes), f.erwartet) << f.name;
}

TEST(Tastendekoder, EscWartetAufDenRestDerFolge) {
  // Drives the decoder directly, because Dekodiert would let the wait run out before the rest of
  // the sequence arrives.
  Tastendekoder::Zustand z;
  std::vector<Tastendekoder::Ereignis> aus;
  Tastendekoder::Eingeben(z, "\x1B", 0, aus);
  // At time 10 the wait is not over: Esc may neither come out as a key nor be forgotten, so the
  // state stays open.
  Tastendekoder::Ruhe(z, 10, aus);
  EXPECT_TRUE(aus.empty());
  EXPECT_TRUE(Tastendekoder::Offen(z));
  Tastendekoder::Eingeben(z, "[A", 12, aus);
  // ASSERT, because the next line reads aus[0]. Esc from the first call and "[A" from the second
  // must join into one arrow key.
  ASSERT_EQ(aus.size(), 1u);
  EXPECT_EQ(aus[0].taste, 0x4800);
  EXPECT_FALSE(Tastendekoder::Offen(z));
}

TEST(Tastendekoder, EinfuegenOhneEndeEndetNachRuhe) {
  Tastendekoder::Zustand z;
  std::vector<Tastendekoder::Ereignis> aus;
  Tastendekoder::Eingeben(z, "\x1B[200~a", 0, aus);
  // Stands in for the missing end marker. Were the paste still open, the Enter below would be
  // dropped like other control characters in pasted text, and only the "a" would be left.
  Tastendekoder::Ruhe(z, Tastendekoder::EinfuegenWarteMs, aus);
  Tastendekoder::Eingeben(z, "\r", 2000, aus);
  ASSERT_EQ(aus.size(), 2u);
  EXPECT_EQ(aus[1].taste, 13);
}

TEST(Tastendekoder, EinMegabyteEinfuegen) {
  std::string s = "\x1B[200~";
  // 262144 rounds of five bytes, a good megabyte. A round yields two keys, "a" and 84; the line
  // end inside the paste yields none.
  for (int i = 0; i < 1 << 18; ++i) s += "a\xC3\xA4\r\n";
  // This Enter follows the end marker, so it counts as a key and shows that the paste was closed.
  s += "\x1B[201~\r";
  Tastendekoder::Zustand z;
  std::vector<Tastendekoder::Ereignis> aus;
  Tastendekoder::Eingeben(z, s, 0, aus);
  // 2 << 18 is 524288 pasted keys, plus the final Enter.
  ASSERT_EQ(aus.size(), size_t(2 << 18) + 1);
  EXPECT_EQ(aus[0].taste, 'a');
  EXPECT_EQ(aus[1].taste, 0x84);
  EXPECT_EQ(aus.back().taste, 13);
}

}  // namespace
