// Terminalfolgen von xterm, VTE, rxvt, Linux-Konsole, tmux, Kitty und
// Windows Terminal (win32-input-mode) nach PC-Tastenwörtern (Scancode * 256
// + Zeichen).
#include "tastendekoder.h"

#include "../cp437.h"

namespace Tastendekoder {
namespace {

// Modifikatorbits wie in den Parametern der Terminals (Wert - 1).
constexpr int ModShift = 1, ModAlt = 2, ModStrg = 4;

// The order is part of the logic: Pos1 to Entf are the row numbers of NavScan, and F1 must stay
// last because F2 to F12 are formed as F1 + 1 to F1 + 11.
enum Funktionstaste { Pos1, Auf, BildAuf, Links, Rechts, Ende, Ab, BildAb, Einf, Entf, F1 };
// Scancodes: normal, mit Strg.
constexpr uint8_t NavScan[10][2] = {{0x47, 0x77}, {0x48, 0x8D}, {0x49, 0x84}, {0x4B, 0x73}, {0x4D, 0x74},
                                    {0x4F, 0x75}, {0x50, 0x91}, {0x51, 0x76}, {0x52, 0x92}, {0x53, 0x93}};

// Bis zu sechs Felder (Windows Terminal schickt sechs) mit je drei Unterfeldern.
constexpr int Felder = 6;
// da tells a missing number from a written 0, so that Feld can supply a default. anzahl counts the
// fields sent and may be larger than Felder.
struct Parameter {
  int wert[Felder][3];
  bool da[Felder][3];
  int anzahl;
};

// "1;5:3" -> Felder mit Unterfeldern; false bei fremden Zeichen.
bool Zerlegen(const uint8_t* p, int n, Parameter& par) {
  par = {};
  int f = 0, u = 0;
  for (int i = 0; i < n; ++i) {
    uint8_t c = p[i];
    if (c >= '0' && c <= '9') {
      // Surplus fields and subfields are read over without being stored. The cap below keeps
      // endless digits from overflowing.
      if (f < Felder && u < 3) {
        long v = long(par.wert[f][u]) * 10 + (c - '0');
        par.wert[f][u] = v > 1000000 ? 1000000 : int(v);
        par.da[f][u] = true;
      }
    } else if (c == ';') {
      // "1;5:3" ends with wert[0][0] = 1, wert[1][0] = 5, wert[1][1] = 3 and anzahl = 2. Empty
      // input also counts as one field, with nothing in da.
      ++f;
      u = 0;
    } else if (c == ':') {
      ++u;
    } else {
      return false;
    }
  }
  par.anzahl = f + 1;
  return true;
}

// The range check comes before the access, so callers may pass a field number taken from anzahl.
int Feld(const Parameter& p, int f, int u, int standard) {
  return (f < Felder && u < 3 && p.da[f][u]) ? p.wert[f][u] : standard;
}

// Keys pass through here so that the Alt prefix and paste mode act in one place. After an ESC
// prefix the next key becomes a single AltDruck: ESC ESC [ A reports AltDruck, not Auf. Mouse and
// modifier events leave the prefix standing.
void Aus(Zustand& z, std::vector<Ereignis>& aus, Ereignis e) {
  if (z.altVorsatz && (e.art == Art::Taste || e.art == Art::AltDruck)) {
    z.altVorsatz = false;
    if (!z.einfuegen) aus.push_back({Art::AltDruck});
    return;
  }
  if (z.einfuegen) {
    // Eingefügter Text drückt nie Enter, Esc, Alt, eine Befehlstaste oder die Maus.
    if (e.art == Art::Taste && (e.taste < 0x20 || e.taste == 0x7F || e.taste > 0xFF)) return;
    // Enter, Tab and words with a scancode are already gone; what remains of a paste are the
    // characters 0x20 to 0xFF except 0x7F.
    if (e.art == Art::Break || e.art == Art::AltDruck || e.art == Art::Maus || e.art == Art::Modifikator)
      return;
  }
  aus.push_back(e);
}

void Taste(Zustand& z, std::vector<Ereignis>& aus, uint16_t wort, bool shift = false, bool alt = false) {
  // The word 0 stands for no key and produces no event.
  if (wort == 0) return;
  Ereignis e{Art::Taste};
  e.taste = wort;
  e.shift = shift;
  e.alt = alt;
  Aus(z, aus, e);
}

void AltDruck(Zustand& z, std::vector<Ereignis>& aus) { Aus(z, aus, {Art::AltDruck}); }

// mods: Bits wie oben (Parameter - 1).
void Funktion(Zustand& z, std::vector<Ereignis>& aus, int t, int mods) {
  // Alt wins over Shift and Ctrl: whatever the function key, only AltDruck is reported and the key
  // itself is lost.
  bool shift = mods & ModShift, strg = mods & ModStrg;
  if (mods & ModAlt) return AltDruck(z, aus);
  if (t >= F1) {
    int nr = t - F1 + 1;  // 1..12
    // F10 öffnet das Menü in jedem Terminal, auch wo Alt allein ankommt.
    if (nr == 10 && !strg && !shift) return AltDruck(z, aus);
    uint8_t scan;
    // F11 and F12 have their own block in steps of two: Ctrl+F11 is 0x85 + 4 = 0x89, Shift+F12 is
    // 0x86 + 2 = 0x88. The ten others run in sequence, so Ctrl+F5 is 0x5E + 4 = 0x62.
    if (nr >= 11) scan = uint8_t((nr == 11 ? 0x85 : 0x86) + (strg ? 4 : shift ? 2 : 0));
    else if (strg) scan = uint8_t(0x5E + nr - 1);
    else if (shift) scan = uint8_t(0x54 + nr - 1);
    else scan = uint8_t(0x3B + nr - 1);
    return Taste(z, aus, uint16_t(scan << 8), shift);
  }
  // Shift changes only the flag, not the scancode; Ctrl picks the second column, so Ctrl+Links
  // gives 0x7300.
  Taste(z, aus, uint16_t(NavScan[t][strg ? 1 : 0] << 8), shift);
}

// Ein Zeichen (Unicode) mit Modifikatoren.
void Zeichen(Zustand& z, std::vector<Ereignis>& aus, uint32_t cp, int mods) {
  if (mods & ModAlt) return AltDruck(z, aus);
  if (mods & ModStrg) {
    if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z')) {
      // The low five bits make upper and lower case equal: 'c' (0x63) and 'C' (0x43) both give 3.
      // That value becomes Break and goes straight into aus, so a pending Alt prefix cannot turn
      // it into AltDruck.
      uint16_t c = uint16_t(cp & 0x1F);
      if (c == 3) {
        if (!z.einfuegen) aus.push_back({Art::Break});
        return;
      }
      return Taste(z, aus, c);
    }
    // Ctrl with anything but a letter has no key word here and is dropped.
    return;
  }
  if (cp < 0x20 || cp == 0x7F) return;
  // b is signed, so a negative result would be dropped by the next test too.
  int b = Cp437::AusUnicode(cp);
  // Glyphen auf Steuercodes (← ist 0x1B) wären Esc, Enter ...: fallen weg.
  if (b < 0x20 || b == 0x7F) return;
  Taste(z, aus, uint16_t(b), mods & ModShift);
}

// Tasten mit eigener Bedeutung im Kitty- und modifyOtherKeys-Format.
void Code(Zustand& z, std::vector<Ereignis>& aus, uint32_t code, int mods, uint32_t text) {
  bool shift = mods & ModShift;
  switch (code) {
    case 13:
    case 57414:  // KP_ENTER
      // Alt+Enter ist kein Menüakkord: es steht, wo Shift+Enter nicht
      // ankommt, für das linke Shift.
      return Taste(z, aus, (mods & ModStrg) ? 10 : 13, shift, mods & ModAlt);
    // Alt is not looked at here: Alt+Esc in these formats stays Esc, unlike Tab and Backspace
    // below.
    case 27: return Taste(z, aus, 27, shift);
    case 9:
      if (mods & ModAlt) return AltDruck(z, aus);
      // Shift+Tab is scancode 0x0F without a character, the same word that CSI Z yields.
      return Taste(z, aus, shift ? 0x0F00 : 9, shift);
    case 8:
    case 127:
      if (mods & ModAlt) return AltDruck(z, aus);
      return Taste(z, aus, 8, shift);
    default: break;
  }
  if (code >= 57399 && code <= 57416) {  // Ziffernblock mit Zeichen
    // The index is code - 57399, so 57409 gives '.'. The '\r' at 57414 only holds its place,
    // because the switch above has already handled that code. Shift is removed since the character
    // is settled.
    static const char kp[] = "0123456789./*-+\r=,";
    return Zeichen(z, aus, text ? text : uint32_t(kp[code - 57399]), mods & ~ModShift);
  }
  if (code >= 57417 && code <= 57426) {
    // The order follows the codes: 57421 is index 4, BildAuf.
    static const Funktionstaste kp[] = {Links, Rechts, Auf, Ab, BildAuf, BildAb, Pos1, Ende, Einf, Entf};
    return Funktion(z, aus, kp[code - 57417], mods);
  }
  // This must stay behind the two keypad ranges, which also lie above 57344.
  if (code >= 57344) return;  // übrige Funktionstasten: ohne Bedeutung
  // The text sent along wins over the key code, because it already includes Shift and layout: code
  // 49 with text 33 is '!', not '1'.
  if (text) return Zeichen(z, aus, text, mods);
  Zeichen(z, aus, code, mods);
}

int Modifikatoren(const Parameter& p, int feld) {
  // The terminals send the bits plus 1, so a missing field means 1, no modifier. 133 gives 132,
  // and the mask leaves 4, Ctrl. An explicit 0 would give -1 and is raised to 0.
  int m = Feld(p, feld, 0, 1) - 1;
  if (m < 0) m = 0;
  return m & (ModShift | ModAlt | ModStrg);  // Feststell- und Num-Bits zählen nicht
}

// The second subfield is the kind of event, 3 being release. Where it is missing, the key counts
// as pressed.
bool Loslassen(const Parameter& p, int feld) { return Feld(p, feld, 1, 1) == 3; }

void Maus(Zustand& z, std::vector<Ereignis>& aus, int b, int x, int y, bool los) {
  Ereignis e{Art::Maus};
  e.spalte = int16_t(x < 1 ? 1 : x > 32767 ? 32767 : x);
  e.zeile = int16_t(y < 1 ? 1 : y > 32767 ? 32767 : y);
  // With bit 64 or 128 set (wheel, extra buttons) the low two bits do not name the left button;
  // such reports carry only the position. The motion bit 32 is not tested, so dragging with b = 32
  // still reports links = 1.
  bool andere = (b & (64 | 128)) != 0;
  int knopf = b & 3;
  if (!andere && knopf == 0) {
    e.links = los ? 0 : 1;
    e.shift = !los && (b & 4);
    e.alt = !los && (b & 8);
  } else if (!andere && knopf == 3 && los) {
    e.links = 0;
  }
  Aus(z, aus, e);
}

// Windows Terminal (win32-input-mode): jede Taste beim Drücken und beim
// Loslassen als CSI Vk;Sc;Uc;Kd;Cs;Rc _ (virtueller Tastencode, Scancode,
// Zeichen, gedrückt, Zustand der Umschalttasten, Wiederholungen). Alt und
// die Shift-Tasten kommen dabei allein, wie bei Kitty: als Modifikator.
void Win32(Zustand& z, std::vector<Ereignis>& aus, const Parameter& par) {
  const int vk = Feld(par, 0, 0, 0), sc = Feld(par, 1, 0, 0), uc = Feld(par, 2, 0, 0);
  const bool runter = Feld(par, 3, 0, 0) == 1;
  const int cs = Feld(par, 4, 0, 0);
  int mal = Feld(par, 5, 0, 1);
  // A repeat count of 0 or less still counts as one key press.
  if (mal < 1) mal = 1;
  if (mal > 32) mal = 32;  // eine gehaltene Taste flutet den Puffer nicht
  constexpr int RechtsAlt = 0x01, LinksAlt = 0x02, RechtsStrg = 0x04, LinksStrg = 0x08, Shift = 0x10,
                Erweitert = 0x100;
  // Modifiers are reported both when pressed and when released, so these branches must come before
  // the early return for released keys. The codes are the ones the CSI u form uses, so the
  // receiver sees one set.
  auto umschalt = [&](int code) {
    Ereignis e{Art::Modifikator};
    e.taste = uint16_t(code);
    e.gedrueckt = runter;
    Aus(z, aus, e);
  };
  // Shift: links Scancode 42, rechts 54 (oder die seitengenauen Codes).
  if (vk == 0x10 || vk == 0xA0 || vk == 0xA1) return umschalt(vk == 0xA0 || (vk == 0x10 && sc == 42) ? 57441 : 57447);
  // The general Alt code 0x12 does not name the side; the extended bit in cs marks the right key.
  if (vk == 0x12 || vk == 0xA4 || vk == 0xA5)
    return umschalt(vk == 0xA5 || (vk == 0x12 && (cs & Erweitert)) ? 57449 : 57443);
  // Strg, Feststell-, Num- und Rollen-Taste, Windows-Tasten: ohne eigene Wirkung.
  if (vk == 0x11 || vk == 0xA2 || vk == 0xA3 || vk == 0x14 || vk == 0x90 || vk == 0x91 || vk == 0x5B || vk == 0x5C)
    return;
  if (!runter) return;
  // With AltGr the bits for Ctrl and right Alt arrive together with the character: for '@' with cs
  // = 0x09 both are taken out again below. Otherwise Zeichen would report AltDruck instead of '@'.
  int mods = 0;
  if (cs & Shift) mods |= ModShift;
  if (cs & (RechtsAlt | LinksAlt)) mods |= ModAlt;
  if (cs & (RechtsStrg | LinksStrg)) mods |= ModStrg;
  // AltGr (Strg und rechtes Alt) mit einem Zeichen ist nur das Zeichen.
  if (uc >= 0x20 && (cs & RechtsAlt) && (cs & (RechtsStrg | LinksStrg))) mods &= ~(ModAlt | ModStrg);
  for (int i = 0; i < mal; ++i) {
    // continue belongs to the for loop and starts the next repetition; break leaves only the
    // switch and leads to the tests below it.
    switch (vk) {
      case 0x0D: Code(z, aus, 13, mods, 0); continue;
      case 0x1B: Code(z, aus, 27, mods, 0); continue;
      case 0x09: Code(z, aus, 9, mods, 0); continue;
      case 0x08: Code(z, aus, 8, mods, 0); continue;
      case 0x21: Funktion(z, aus, BildAuf, mods); continue;
      case 0x22: Funktion(z, aus, BildAb, mods); continue;
      case 0x23: Funktion(z, aus, Ende, mods); continue;
      case 0x24: Funktion(z, aus, Pos1, mods); continue;
      case 0x25: Funktion(z, aus, Links, mods); continue;
      case 0x26: Funktion(z, aus, Auf, mods); continue;
      case 0x27: Funktion(z, aus, Rechts, mods); continue;
      case 0x28: Funktion(z, aus, Ab, mods); continue;
      case 0x2D: Funktion(z, aus, Einf, mods); continue;
      case 0x2E: Funktion(z, aus, Entf, mods); continue;
      default: break;
    }
    // The virtual codes run without gaps: 0x74 is F1 + 4, hence F5.
    if (vk >= 0x70 && vk <= 0x7B) {
      Funktion(z, aus, F1 + (vk - 0x70), mods);
    } else if ((mods & ModStrg) && vk >= 'A' && vk <= 'Z') {
      // Mit Strg steht in Uc der Steuercode; die Taste sagt, welcher Buchstabe.
      Zeichen(z, aus, uint32_t(vk - 'A' + 'a'), mods);
    } else if (uc >= 0x20 && uc != 0x7F) {
      Zeichen(z, aus, uint32_t(uc), mods);
    }
  }
}

// Byte has already set lage back to Grund before this call. Where more bytes must follow the final
// one, lage is set anew here, and Byte then keeps the Alt prefix for them.
void CsiAusfuehren(Zustand& z, std::vector<Ereignis>& aus, uint8_t f) {
  const uint8_t* p = z.folge;
  int n = z.n;
  // An overlong sequence is dropped whole, as its stored part could pass for a different, valid
  // one.
  if (z.zuLang) return;
  if (n == 0 && f == '[') {
    z.lage = Lage::LinuxF;
    return;
  }
  // Only the bare CSI M is followed by three raw bytes; with '<' in front the numbers are in the
  // parameters.
  if (n == 0 && f == 'M') {
    z.lage = Lage::X10Maus;
    z.x10n = 0;
    return;
  }
  Parameter par;
  if (n > 0 && (p[0] == '<' || p[0] == '?' || p[0] == '>' || p[0] == '=')) {
    if (!Zerlegen(p + 1, n - 1, par)) return;
    if (p[0] == '<' && (f == 'M' || f == 'm'))
      return Maus(z, aus, Feld(par, 0, 0, 0), Feld(par, 1, 0, 1), Feld(par, 2, 0, 1), f == 'm');
    // These are the replies to the two queries PC::Initialisieren sends. Only their arrival is
    // reported; the numbers in them are not evaluated.
    if (p[0] == '?' && f == 'u') return aus.push_back({Art::KittyDa});
    if (p[0] == '?' && f == 'c') return aus.push_back({Art::GeraeteAttribute});
    return;
  }
  if (!Zerlegen(p, n, par)) return;
  switch (f) {
    case '~':
    case '^':
    case '@':
    case '$': {
      // The final byte can itself stand for modifiers, as in rxvt: CSI 5^ is Ctrl+BildAuf and
      // gives 0x8400.
      int k = Feld(par, 0, 0, 0);
      // The markers 200 and 201 enclose pasted text; between them Aus filters the events.
      if (f == '~' && k == 200) { z.einfuegen = true; return; }
      if (f == '~' && k == 201) { z.einfuegen = false; return; }
      if (Loslassen(par, 1)) return;
      int mods = Modifikatoren(par, 1);
      if (f == '^') mods |= ModStrg;
      if (f == '@') mods |= ModStrg | ModShift;
      if (f == '$') mods |= ModShift;
      // In modifyOtherKeys form the key is in the third field: CSI 27;5;99~ is Ctrl with 'c' and
      // ends as Break.
      if (f == '~' && k == 27) return Code(z, aus, uint32_t(Feld(par, 2, 0, 0)), mods, 0);
      int t;
      switch (k) {
        case 1: case 7: t = Pos1; break;
        case 2: t = Einf; break;
        case 3: t = Entf; break;
        case 4: case 8: t = Ende; break;
        case 5: t = BildAuf; break;
        case 6: t = BildAb; break;
        // The numbers have gaps at 16 and 22, hence three ranges: 19 is F1 + 5 + 2, which is F8.
        case 11: case 12: case 13: case 14: case 15: t = F1 + k - 11; break;
        case 17: case 18: case 19: case 20: case 21: t = F1 + 5 + k - 17; break;
        case 23: case 24: t = F1 + 10 + k - 23; break;
        default: return;
      }
      return Funktion(z, aus, t, mods);
    }
    case 'A': case 'B': case 'C': case 'D': case 'H': case 'F': case 'P': case 'Q': case 'R': case 'S': {
      // The modifiers are in the second field: CSI 1;5C is Ctrl+Rechts, 0x7400. Without parameters
      // the defaults apply, a press without modifiers.
      if (Loslassen(par, 1)) return;
      int t;
      switch (f) {
        case 'A': t = Auf; break;
        case 'B': t = Ab; break;
        case 'C': t = Rechts; break;
        case 'D': t = Links; break;
        case 'H': t = Pos1; break;
        case 'F': t = Ende; break;
        case 'P': t = F1; break;
        case 'Q': t = F1 + 1; break;
        case 'R': t = F1 + 2; break;
        default: t = F1 + 3; break;
      }
      return Funktion(z, aus, t, Modifikatoren(par, 1));
    }
    case 'Z': return Taste(z, aus, 0x0F00, true);  // Shift+Tab wie in den anderen Formen
    // Lower-case letters mean Shift here, but Ctrl after ESC O in Ss3Ausfuehren.
    case 'a': return Funktion(z, aus, Auf, ModShift);
    case 'b': return Funktion(z, aus, Ab, ModShift);
    case 'c': return Funktion(z, aus, Rechts, ModShift);
    case 'd': return Funktion(z, aus, Links, ModShift);
    case 'u': {
      int code = Feld(par, 0, 0, 0);
      bool los = Loslassen(par, 1);
      // Tested before los ends the case, because a modifier must also report its release.
      if ((code >= 57441 && code <= 57452) || code == 57453 || code == 57454) {
        Ereignis e{Art::Modifikator};
        e.taste = uint16_t(code);
        e.gedrueckt = !los;
        return Aus(z, aus, e);
      }
      if (los) return;
      int mods = Modifikatoren(par, 1);
      uint32_t text = uint32_t(Feld(par, 2, 0, 0));
      // Without text the shifted key from the first field's second subfield serves instead: CSI
      // 97:65;2u gives 'A'. Otherwise 'a' would arrive with the Shift flag.
      if (!text && (mods & ModShift) && par.da[0][1]) text = uint32_t(Feld(par, 0, 1, 0));
      return Code(z, aus, uint32_t(code), mods, text);
    }
    case '_': return Win32(z, aus, par);
    default: return;
  }
}

void Ss3Ausfuehren(Zustand& z, std::vector<Ereignis>& aus, uint8_t f) {
  Parameter par;
  if (z.zuLang || !Zerlegen(z.folge, z.n, par)) return;
  // The modifier is in the last field, however many there are: both ESC O 5P and ESC O 1;5P are
  // Ctrl+F1. For a plain ESC O P the field is empty and means none.
  int mods = Modifikatoren(par, par.anzahl - 1);
  switch (f) {
    case 'A': return Funktion(z, aus, Auf, mods);
    case 'B': return Funktion(z, aus, Ab, mods);
    case 'C': return Funktion(z, aus, Rechts, mods);
    case 'D': return Funktion(z, aus, Links, mods);
    case 'H': return Funktion(z, aus, Pos1, mods);
    case 'F': return Funktion(z, aus, Ende, mods);
    case 'P': case 'Q': case 'R': case 'S': return Funktion(z, aus, F1 + (f - 'P'), mods);
    case 'M': return Taste(z, aus, (mods & ModStrg) ? 10 : 13, mods & ModShift);
    case 'a': return Funktion(z, aus, Auf, ModStrg);
    case 'b': return Funktion(z, aus, Ab, ModStrg);
    case 'c': return Funktion(z, aus, Rechts, ModStrg);
    case 'd': return Funktion(z, aus, Links, ModStrg);
    default:
      // 'j' to 'y' are the sixteen keypad characters in the order of the string: 't' is index 10,
      // '4'.
      if (f >= 'j' && f <= 'y') return Zeichen(z, aus, uint32_t("*+,-./0123456789"[f - 'j']), mods);
      return;
  }
}

void Grund(Zustand& z, std::vector<Ereignis>& aus, uint8_t b);

// Ein Byte, das eine Folge abbricht: ESC beginnt eine neue, Strg+C gilt
// immer, alles andere gehört zur verworfenen Folge.
void Abbruch(Zustand& z, std::vector<Ereignis>& aus, uint8_t b) {
  // The state is reset before Grund runs, since Grund may set it again: after ESC [1 a new ESC [A
  // is still read as Auf.
  z.lage = Lage::Grund;
  z.altVorsatz = false;
  if (b == 0x1B || b == 0x03) Grund(z, aus, b);
}

void Grund(Zustand& z, std::vector<Ereignis>& aus, uint8_t b) {
  if (b >= 0x80) {
    // The lead byte tells how many bytes follow; its remaining bits are the top of the code point.
    if ((b & 0xE0) == 0xC0) { z.cp = b & 0x1F; z.utf8Rest = 1; }
    else if ((b & 0xF0) == 0xE0) { z.cp = b & 0x0F; z.utf8Rest = 2; }
    else if ((b & 0xF8) == 0xF0) { z.cp = b & 0x07; z.utf8Rest = 3; }
    else return;  // ungültiges Startbyte fällt weg
    // utf8Rest is counted down, so the full length is kept for the check at the end.
    z.utf8Laenge = uint8_t(z.utf8Rest + 1);
    z.lage = Lage::Utf8;
    return;
  }
  switch (b) {
    case 0x1B:
      z.lage = Lage::Esc;
      return;
    case 0x03:
      // As in Zeichen, Break bypasses Aus so that an Alt prefix cannot replace it; within a paste
      // it is dropped.
      if (!z.einfuegen) aus.push_back({Art::Break});
      z.altVorsatz = false;
      return;
    // Raw mode switches ICRNL off, so Enter (13) and line feed (10) arrive as different bytes and
    // stay different words.
    case 0x0D: return Taste(z, aus, 13);
    case 0x0A: return Taste(z, aus, 10);
    case 0x7F:
    case 0x08: return Taste(z, aus, 8);
    case 0x00: return;
    // What is left is plain ASCII and control codes, passed on as they are: Ctrl+A is 1. The byte
    // does not tell whether Shift was held, so the flag stays false.
    default: return Taste(z, aus, b);
  }
}

// The whole state is in z, so a sequence may be split between two reads at any byte.
void Byte(Zustand& z, std::vector<Ereignis>& aus, uint8_t b) {
  switch (z.lage) {
    case Lage::Grund: return Grund(z, aus, b);
    case Lage::Utf8: {
      // An incomplete character is dropped, but the byte that ended it is read again as a fresh
      // start and is not lost.
      if ((b & 0xC0) != 0x80) {
        z.lage = Lage::Grund;
        return Grund(z, aus, b);
      }
      // For ö the bytes C3 B6 give 3, then 3 * 64 + 0x36 = 0xF6.
      z.cp = (z.cp << 6) | (b & 0x3F);
      if (--z.utf8Rest > 0) return;
      z.lage = Lage::Grund;
      uint32_t cp = z.cp;
      // Smallest value per length, to reject overlong forms: C0 AF would be '/' (0x2F) in two
      // bytes, below 0x80, and is dropped.
      static const uint32_t mindest[5] = {0, 0, 0x80, 0x800, 0x10000};
      if (cp < mindest[z.utf8Laenge] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
      return Zeichen(z, aus, cp, 0);
    }
    case Lage::Esc:
      z.n = 0;
      z.zuLang = false;
      switch (b) {
        case '[': z.lage = Lage::Csi; return;
        case 'O': z.lage = Lage::Ss3; return;
        // These open control strings whose content is skipped. n = 1 marks that nothing but the
        // opening has come, which Ruhe needs to recognise Alt with that character.
        case 'P': case ']': case '_': case '^': case 'X':
          z.lage = Lage::Zeichenkette;
          z.escImString = false;
          z.n = 1;
          return;
        case 0x1B:
          // ESC ESC: Alt mit Esc oder Alt vor einer Folge (rxvt).
          z.altVorsatz = true;
          z.lage = Lage::Esc;
          return;
        // Ctrl+C right after ESC stays Break instead of becoming an Alt chord.
        case 0x03:
          z.lage = Lage::Grund;
          return Grund(z, aus, b);
        case 0x0D:
          // Alt+Enter (ESC CR in xterm, VTE, Konsole, tmux): wie oben.
          z.lage = Lage::Grund;
          z.altVorsatz = false;
          return Taste(z, aus, 13, false, true);
        default:
          z.lage = Lage::Grund;
          // Alt with a non-ASCII character: its remaining bytes are still to come, so only the
          // prefix is noted, and Aus makes the finished character an AltDruck.
          if (b >= 0x80) {
            z.altVorsatz = true;
            return Grund(z, aus, b);
          }
          z.altVorsatz = false;
          return AltDruck(z, aus);
      }
    case Lage::Csi:
    case Lage::Ss3: {
      // Remembered now because lage is overwritten before the value is used.
      bool ss3 = z.lage == Lage::Ss3;
      // '$' is normally an intermediate byte. It ends the sequence only after a leading digit, as
      // in rxvt's CSI 5$ for Shift+BildAuf.
      bool rxvtDollar = b == '$' && !ss3 && z.n > 0 && z.folge[0] >= '0' && z.folge[0] <= '9';
      if ((b >= 0x40 && b <= 0x7E) || rxvtDollar) {
        z.lage = Lage::Grund;
        if (ss3) Ss3Ausfuehren(z, aus, b);
        else CsiAusfuehren(z, aus, b);
        // If LinuxF or X10Maus has been set, the sequence is still running and keeps its prefix.
        if (z.lage == Lage::Grund) z.altVorsatz = false;
        return;
      }
      if (b >= 0x20 && b <= 0x3F) {
        // When folge is full, bytes are still consumed up to the final one; otherwise the rest
        // would appear as typed characters.
        if (z.n < sizeof z.folge) z.folge[z.n++] = b;
        else z.zuLang = true;
        return;
      }
      return Abbruch(z, aus, b);
    }
    case Lage::LinuxF:
      z.lage = Lage::Grund;
      // ESC [[A to ESC [[E are F1 to F5 of the Linux console.
      if (b >= 'A' && b <= 'E') Funktion(z, aus, F1 + (b - 'A'), 0);
      else if (b == 0x1B || b == 0x03) Grund(z, aus, b);
      z.altVorsatz = false;
      return;
    case Lage::X10Maus:
      // All three bytes are taken raw, so 0x03 or 0x1B is a coordinate here and not a key.
      z.x10[z.x10n++] = b;
      if (z.x10n == 3) {
        z.lage = Lage::Grund;
        // Each value is sent with 32 added: 0x20 0x21 0x21 is the left button at column 1, row 1.
        // Low bits 3 mean release, without naming the button.
        int cb = z.x10[0] - 32;
        Maus(z, aus, cb < 0 ? 3 : cb, z.x10[1] - 32, z.x10[2] - 32, (cb & 3) == 3);
        z.altVorsatz = false;
      }
      return;
    case Lage::Zeichenkette:
      if (z.escImString) {
        z.escImString = false;
        // ESC and backslash end the string. Any other byte shows that the ESC began a new
        // sequence, so it is handled as if that ESC had just been read.
        if (b == '\\') {
          z.lage = Lage::Grund;
          z.altVorsatz = false;
          return;
        }
        z.lage = Lage::Esc;
        return Byte(z, aus, b);
      }
      if (b == 0x07) {
        z.lage = Lage::Grund;
        z.altVorsatz = false;
        return;
      }
      if (b == 0x1B) {
        z.escImString = true;
        return;
      }
      if (b == 0x03) return Abbruch(z, aus, b);
      // Only the difference between 1 and more matters to Ruhe; the cap keeps the counter from
      // running on through long strings.
      if (z.n < 255) ++z.n;
      return;
  }
}

}  // namespace

// Events are appended to aus; emptying it is up to the caller. An empty read leaves letztesMs
// alone, so it does not prolong the wait in Ruhe.
void Eingeben(Zustand& z, std::string_view bytes, unsigned long long jetztMs, std::vector<Ereignis>& aus) {
  if (bytes.empty()) return;
  z.letztesMs = jetztMs;
  for (unsigned char b : bytes) Byte(z, aus, b);
}

void Ruhe(Zustand& z, unsigned long long jetztMs, std::vector<Ereignis>& aus) {
  // If the given time lies before the last input, the pause counts as 0 instead of wrapping to a
  // huge number.
  unsigned long long still = jetztMs >= z.letztesMs ? jetztMs - z.letztesMs : 0;
  if (z.lage != Lage::Grund && still >= EscWarteMs) {
    Lage l = z.lage;
    z.lage = Lage::Grund;
    // A lone ESC and the start of a sequence look alike; only the pause decides. The key goes
    // through Aus, which turns it into AltDruck after ESC ESC and drops it within a paste.
    if (l == Lage::Esc) {
      // Ein einzelnes ESC ist die Esc-Taste (nach ESC ESC: Alt+Esc).
      Taste(z, aus, 27);
    } else if ((l == Lage::Zeichenkette && z.n == 1 && !z.escImString) ||
               ((l == Lage::Csi || l == Lage::Ss3) && z.n == 0)) {
      // Nur die Einleitung kam: das war Alt mit P, ], [, O ...
      z.altVorsatz = false;
      if (!z.einfuegen) aus.push_back({Art::AltDruck});
    }
    // Other half sequences disappear without an event, and their prefix must not affect the next
    // key.
    z.altVorsatz = false;
  }
  // If the end marker 201 never comes, the pause ends the paste; otherwise Enter, Esc and Ctrl+C
  // would stay blocked.
  if (z.einfuegen && still >= EinfuegenWarteMs) z.einfuegen = false;
}

// While this is true the caller must call Ruhe again even without new input, as Warten does by
// limiting its poll to EscWarteMs.
bool Offen(const Zustand& z) { return z.lage != Lage::Grund || z.einfuegen; }

}  // namespace Tastendekoder
