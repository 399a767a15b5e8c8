/*
 * Turns console input records into the key, modifier, mouse and break events that the input policy
 * takes up. Eingeben sorts by record type: Shift and Alt go to Umschalttaste on press and release,
 * other keys reach TasteUnten on press only, and a focus change releases the held modifiers.
 * Events are only appended to the caller's list, in order of arrival, so the caller empties it. A
 * record that yields nothing leaves the list as it was.
 */
#include "satzdekoder.h"

#include "../cp437.h"
#include "../terminal/eingabepolitik.h"

namespace Satzdekoder {

namespace {

using Tastendekoder::Ereignis;
using TArt = Tastendekoder::Art;

// Scancodes der Navigationstasten: normal, mit Strg (wie im Terminaldekoder).
struct Nav {
  uint16_t vk;
  uint8_t scan, strg;
};
constexpr Nav NavTasten[] = {{Vk::Pos1, 0x47, 0x77},  {Vk::Auf, 0x48, 0x8D},   {Vk::BildAuf, 0x49, 0x84},
                             {Vk::Links, 0x4B, 0x73}, {Vk::Rechts, 0x4D, 0x74}, {Vk::Ende, 0x4F, 0x75},
                             {Vk::Ab, 0x50, 0x91},    {Vk::BildAb, 0x51, 0x76}, {Vk::Einf, 0x52, 0x92},
                             {Vk::Entf, 0x53, 0x93}};

void Taste(std::vector<Ereignis>& aus, uint16_t wort, bool shift) {
  if (wort == 0) return;
  Ereignis e{TArt::Taste};
  e.taste = wort;
  e.shift = shift;
  aus.push_back(e);
}

void Modifikator(std::vector<Ereignis>& aus, uint16_t code, bool gedrueckt) {
  Ereignis e{TArt::Modifikator};
  e.taste = code;
  e.gedrueckt = gedrueckt;
  aus.push_back(e);
}

// AltGr schickt Strg links und Alt rechts zugleich: das ist kein Alt,
// sondern eine Zeichentaste (@, €, \ auf deutscher Tastatur).
bool AltGr(uint32_t steuer) { return (steuer & AltRechts) && (steuer & StrgLinks); }

// Generic key codes are told apart by other fields: Shift by its scancode, Alt by the extended
// flag, which marks the right one.
void Umschalttaste(const Satz& s, std::vector<Ereignis>& aus) {
  if (s.vk == Vk::Shift || s.vk == Vk::ShiftLinks || s.vk == Vk::ShiftRechts) {
    // Nur das linke Shift zählt (Scancode 42, das rechte ist 54).
    const bool links = s.vk == Vk::ShiftLinks || (s.vk == Vk::Shift && s.scan == ScanShiftLinks);
    if (links) Modifikator(aus, Eingabepolitik::KittyShiftLinks, s.unten);
    return;
  }
  if (s.vk == Vk::Alt || s.vk == Vk::AltLinks || s.vk == Vk::AltRechts) {
    const bool rechts = s.vk == Vk::AltRechts || (s.vk == Vk::Alt && (s.steuer & Erweitert));
    // Only the press is swallowed; the release still goes out, so a right Alt release can arrive
    // without a press before it.
    if (rechts && s.unten && (s.steuer & StrgLinks)) return;  // AltGr
    Modifikator(aus, rechts ? Eingabepolitik::KittyAltRechts : Eingabepolitik::KittyAltLinks, s.unten);
  }
}

// Yields at most one event per call. Function keys, navigation keys and the named keys are settled
// by key code first; only what is left is judged by its character.
void TasteUnten(Zustand& z, const Satz& s, std::vector<Ereignis>& aus) {
  const bool shift = s.steuer & Shift;
  // With AltGr both strg and alt stay false, so an AltGr+Q that carries '@' ends as the plain
  // character 0x40 and not as AltDruck.
  const bool strg = (s.steuer & (StrgLinks | StrgRechts)) && !AltGr(s.steuer);
  const bool alt = (s.steuer & (AltLinks | AltRechts)) && !AltGr(s.steuer);
  if (s.vk >= Vk::F1 && s.vk <= Vk::F12) {
    if (alt) return aus.push_back({TArt::AltDruck});
    const int nr = s.vk - Vk::F1 + 1;
    uint8_t scan;
    // Ctrl wins over Shift. F12 gives 0x86 plain, 0x88 with Shift, 0x8A with Ctrl; F11 and F12
    // need their own row because their codes do not follow on from F10.
    if (nr >= 11) scan = uint8_t((nr == 11 ? 0x85 : 0x86) + (strg ? 4 : shift ? 2 : 0));
    else if (strg) scan = uint8_t(0x5E + nr - 1);
    else if (shift) scan = uint8_t(0x54 + nr - 1);
    else scan = uint8_t(0x3B + nr - 1);
    return Taste(aus, uint16_t(scan << 8), shift);
  }
  for (const Nav& n : NavTasten)
    if (n.vk == s.vk) {
      if (alt) return aus.push_back({TArt::AltDruck});
      // The scancode sits in the high byte above a zero character byte: Ctrl+Left becomes 0x7300.
      return Taste(aus, uint16_t((strg ? n.strg : n.scan) << 8), shift);
    }
  switch (s.vk) {
    case Vk::Enter:
      if (alt) return aus.push_back({TArt::AltDruck});
      return Taste(aus, strg ? 10 : 13, shift);
    // Unlike the other keys in this switch, Esc ignores Alt and gives 27 either way.
    case Vk::Esc: return Taste(aus, 27, shift);
    case Vk::Tab:
      if (alt) return aus.push_back({TArt::AltDruck});
      return Taste(aus, shift ? 0x0F00 : 9, shift);
    case Vk::Rueck:
      if (alt) return aus.push_back({TArt::AltDruck});
      return Taste(aus, 8, shift);
    default: break;
  }
  char16_t c = s.zeichen;
  if (c == 0) {
    // Strg+Buchstabe ohne Zeichen (manche Belegungen): aus dem Tastencode.
    if (strg && !alt && s.vk >= 'A' && s.vk <= 'Z') c = char16_t(s.vk - 'A' + 1);
    else return;
  }
  if (c >= 0xD800 && c <= 0xDBFF) {
    z.hoch = c;  // CP437 hat nichts außerhalb der Grundebene: das Paar fällt weg
    return;
  }
  if (c >= 0xDC00 && c <= 0xDFFF) {
    z.hoch = 0;
    return;
  }
  // Stands before the Break test, so Ctrl+Alt+C with the left Alt counts as AltDruck and does not
  // break.
  if (alt) return aus.push_back({TArt::AltDruck});
  // A Ctrl+C without a character gets here too, since 'C' - 'A' + 1 is 3.
  if (c == 3) return aus.push_back({TArt::Break});
  if (c < 0x20) {
    // Strg+Buchstabe: sein Steuerzeichen (Strg+J ist 10 wie Strg+Enter).
    if (strg && s.vk >= 'A' && s.vk <= 'Z') Taste(aus, c, shift);
    return;
  }
  if (c == 0x7F) return;
  const int b = Cp437::AusUnicode(c);
  if (b < 0x20 || b == 0x7F) return;  // fehlt in CP437, oder ein Glyph auf einem Steuercode
  Taste(aus, uint16_t(b), shift);
}

}  // namespace

void Eingeben(Zustand& z, const Satz& s, std::vector<Ereignis>& aus) {
  switch (s.art) {
    case Art::Taste: {
      if (s.vk == Vk::Shift || s.vk == Vk::ShiftLinks || s.vk == Vk::ShiftRechts || s.vk == Vk::Alt ||
          s.vk == Vk::AltLinks || s.vk == Vk::AltRechts) {
        // A modifier press with repeat count 0 is dropped, a release never is, so no modifier
        // stays held.
        if (s.wiederholung > 0 || !s.unten) Umschalttaste(s, aus);
        return;
      }
      if (s.vk == Vk::Strg) return;
      if (!s.unten) return;
      // A count of 0 still means one keystroke; 200 is cut to 64, which bounds what one record can
      // add.
      const int n = s.wiederholung == 0 ? 1 : s.wiederholung > 64 ? 64 : s.wiederholung;
      for (int i = 0; i < n; ++i) TasteUnten(z, s, aus);
      return;
    }
    case Art::Maus: {
      // Must come before the buttons are read, because a wheel record carries its rotation in the
      // same field.
      if (s.mausArt & MausRad) return;
      Ereignis e{TArt::Maus};
      // The console counts cells from 0, the virtual mouse from 1: cell 79,24 becomes 80,25, and
      // -1 becomes 0 and is dropped below.
      e.spalte = int16_t(s.x + 1);
      e.zeile = int16_t(s.y + 1);
      e.links = (s.knoepfe & KnopfLinks) ? 1 : 0;
      e.shift = s.steuer & Shift;
      if (e.spalte < 1 || e.zeile < 1) return;
      aus.push_back(e);
      return;
    }
    // The releases go out unconditionally, even for keys that were not held.
    case Art::Fokus:
      // Was beim Fokuswechsel gehalten war, gilt als losgelassen.
      Modifikator(aus, Eingabepolitik::KittyShiftLinks, false);
      Modifikator(aus, Eingabepolitik::KittyAltLinks, false);
      Modifikator(aus, Eingabepolitik::KittyAltRechts, false);
      return;
    case Art::Groesse:
    case Art::Sonst: return;
  }
}

}  // namespace Satzdekoder
