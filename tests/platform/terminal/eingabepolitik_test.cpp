// Die Eingabepolitik gegen Abläufe aus Terminalbytes und Zeiten: was das
// Programm danach als Taste, Umschaltstatus und Maus sieht.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal/eingabepolitik.h"
#include "platform/hardware.h"
#include "platform/pc.h"

namespace {

// Ein Schritt zur Zeit ms: "ein:<bytes>" kommt vom Terminal, "ruhe" ist eine
// Abfrage ohne Bytes; "taste" nimmt eine Taste aus dem BIOS-Puffer (hex,
// "-" wenn leer), "umschalt" liest den Umschaltstatus ("A" Alt, "S" linkes
// Shift, "-" nichts), "maus" liest den linken Knopf ("1"/"0"), "wo" die
// Stelle ("x,y"); "ruht" ist das Programm, das mit allem fertig ist.
struct Schritt {
  // Time is handed in by the test and no clock is read, so limits can be hit to the millisecond.
  unsigned long long ms;
  std::string was;
  std::string erwartet;
};

struct Fall {
  const char* name;
  bool kitty;
  std::vector<Schritt> schritte;
};

// One simulated session. Decoder and policy live in the object, but the BIOS buffer and the mouse
// are global in Hardware; hence the reset in the constructor, and hence two sessions cannot run
// side by side.
struct Lauf {
  Tastendekoder::Zustand dekoder;
  Eingabepolitik::Zustand politik;
  // -1 means there is no kernel shift state; only the Linux console test puts real bits here.
  int linuxBits = -1;

  explicit Lauf(bool kitty) {
    Hardware::Zuruecksetzen();
    Eingabepolitik::Zuruecksetzen(politik);
    politik.mausDa = true;
    // With kitty the terminal reports the modifier keys themselves. Without it, Shift has to be
    // inferred from the modifiers of a key or click.
    politik.genau = politik.shiftBekannt = kitty;
  }

  // The leading :: is needed: inside the class, the plain name Schritt means this method and not
  // the struct.
  std::string Schritt(const ::Schritt& s) {
    std::vector<Tastendekoder::Ereignis> ev;
    if (s.was.rfind("ein:", 0) == 0 || s.was == "ruhe") {
      if (s.was != "ruhe") Tastendekoder::Eingeben(dekoder, std::string_view(s.was).substr(4), s.ms, ev);
      // Runs after bytes as well as on an empty poll, at the same time ms. A lone ESC at 0
      // therefore stays open at first; the case EinzelnesEscNachDerWartezeit sees nothing at 29 ms
      // and the key 1B at 30 ms.
      Tastendekoder::Ruhe(dekoder, s.ms, ev);
      // First the events join the queue, then Einlegen passes on what may go to the program at
      // this time. An empty poll needs both too, since it can release keys held back earlier.
      Eingabepolitik::Aufnehmen(politik, ev);
      Eingabepolitik::Einlegen(politik, s.ms);
      return "";
    }
    if (s.was == "taste") {
      if (Hardware::PufferAnzahl() == 0) return "-";
      char puf[8];
      // Hex without leading zeros, in capitals: Enter (0x0D) reads "D", the letter q reads "71".
      std::snprintf(puf, sizeof puf, "%X", Hardware::TasteNehmen());
      return puf;
    }
    if (s.was == "umschalt") {
      // Not a mere query: reading the state counts as the program having seen a pending Alt press.
      // That ends the Alt press and lets the keys behind it through on the next poll.
      uint8_t u = Eingabepolitik::Umschaltstatus(politik, linuxBits);
      std::string r;
      if (u & PC::AltBit) r += 'A';
      if (u & PC::ShiftLinksBit) r += 'S';
      return r.empty() ? "-" : r;
    }
    if (s.was == "maus") return Hardware::Maus.links ? "1" : "0";
    if (s.was == "wo") return std::to_string(Hardware::Maus.spalte) + "," + std::to_string(Hardware::Maus.zeile);
    if (s.was == "ruht") {
      // Moves the mouse on by at most one stage: in DoppelklickWirdZweiKlicks the button reads 1,
      // 0, 1, 0 with one rest between each pair.
      Eingabepolitik::Ruhepunkt(politik, s.ms);
      return "";
    }
    // No case expects "?", so a mistyped step name fails instead of passing unnoticed.
    return "?";
  }
};

const std::vector<Fall>& Faelle() {
  // The bytes follow the usual terminal protocols. Mouse: ESC [ < button ; column ; row, ending in
  // M for press and m for release; 32 added to the button means motion, 4 Shift, 8 Alt. Kitty
  // keys: ESC [ code ; modifiers u, where 2 is Shift, 3 is Alt and a trailing :3 is a release. In
  // a new case, a hex digit straight after \x1b would be swallowed by the escape: Alt+a must be
  // written as two literals, "\x1b" "a".
  static const std::vector<Fall> f = {
      {"AltAkkordHaeltDieFolgendeTasteBisZumLesen", false,
       {{0, "ein:\x1bxq", ""}, {1, "taste", "-"}, {1, "umschalt", "A"}, {2, "ruhe", ""}, {2, "taste", "71"},
        {2, "umschalt", "-"}}},
      {"UngelesenerAltDruckVerfaellt", false,
       {{0, "ein:\x1b[21~q", ""}, {100, "ruhe", ""}, {100, "taste", "-"}, {250, "ruhe", ""}, {250, "taste", "-"},
        {251, "ruhe", ""}, {251, "taste", "71"}, {251, "umschalt", "-"}}},
      {"ZweiAltDrueckeWerdenEinzelnGesehen", false,
       {{0, "ein:\x1bx\x1by", ""}, {1, "umschalt", "A"}, {2, "ruhe", ""}, {2, "umschalt", "A"},
        {3, "umschalt", "-"}}},
      {"EinzelnesEscNachDerWartezeit", false,
       {{0, "ein:\x1b", ""}, {29, "ruhe", ""}, {29, "taste", "-"}, {30, "ruhe", ""}, {30, "taste", "1B"}}},
      // Ein Klick in einem Lesen: gedrückt, bis das Programm damit ruht, gleich
      // wie oft es dazwischen nach der Maus fragt; dann los.
      {"SchnellerKlickGiltBisZurRuhe", false,
       {{0, "ruht", ""}, {0, "ein:\x1b[<0;10;5M\x1b[<0;10;5m", ""}, {1, "maus", "1"}, {1, "maus", "1"},
        {1, "maus", "1"}, {1, "maus", "1"}, {1, "maus", "1"}, {2, "ruht", ""}, {2, "maus", "0"}}},
      {"KlickVorDerErstenRuheWartet", false,
       {{0, "ein:\x1b[<0;10;5M\x1b[<0;10;5m", ""}, {1, "maus", "0"}, {1, "ruht", ""}, {1, "maus", "1"}}},
      {"GehaltenerKnopfGehtBeimLoslassenSofortHoch", false,
       {{0, "ruht", ""}, {0, "ein:\x1b[<0;10;5M", ""}, {1, "maus", "1"}, {1, "ruht", ""}, {1, "maus", "1"},
        {2, "ein:\x1b[<0;10;5m", ""}, {2, "maus", "0"}}},
      {"DoppelklickWirdZweiKlicks", false,
       {{0, "ruht", ""}, {0, "ein:\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<0;10;5M\x1b[<0;10;5m", ""}, {1, "maus", "1"},
        {1, "ruht", ""}, {1, "maus", "0"}, {2, "ruht", ""}, {2, "maus", "1"}, {3, "ruht", ""}, {3, "maus", "0"}}},
      {"ZiehenZeigtJedeZelle", false,
       {{0, "ruht", ""}, {0, "ein:\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<32;11;5M\x1b[<32;12;6M\x1b[<0;12;6m", ""},
        {1, "wo", "10,5"}, {1, "ruht", ""}, {1, "wo", "11,5"}, {2, "ruht", ""}, {2, "wo", "12,6"}, {2, "maus", "1"},
        {3, "ruht", ""}, {3, "maus", "0"}}},
      // Getippt, dann geklickt, dann getippt: in dieser Reihenfolge.
      {"TastenUndKlickInDerReihenfolge", false,
       {{0, "ruht", ""}, {0, "ein:ab\x1b[<0;10;5M\x1b[<0;10;5mc", ""}, {1, "maus", "0"}, {1, "taste", "61"},
        {1, "taste", "62"}, {1, "maus", "0"}, {1, "ruht", ""}, {1, "maus", "1"}, {1, "taste", "-"},
        {2, "ruht", ""}, {2, "maus", "0"}, {2, "taste", "-"}, {3, "ruht", ""}, {3, "taste", "63"}}},
      {"DruckNebenDemBildTrifftNichts", false,
       {{0, "ruht", ""}, {0, "ein:\x1b[<0;81;5M", ""}, {1, "maus", "0"}}},
      {"GehaltenerKnopfFolgtAnDenRand", false,
       {{0, "ruht", ""}, {0, "ein:\x1b[<0;79;5M\x1b[<32;90;30M", ""}, {1, "ruht", ""}, {1, "wo", "80,25"},
        {1, "maus", "1"}}},
      {"ShiftDerTasteGiltOhneKittyAlsLinks", false,
       {{0, "ein:\x1b[13;2u", ""}, {1, "umschalt", "S"}, {1, "taste", "D"}}},
      {"ShiftKlickGiltOhneKittyAlsLinks", false,
       {{0, "ruht", ""}, {0, "ein:\x1b[<4;10;5M", ""}, {1, "umschalt", "S"}}},
      // Wo Shift+Klick und Shift+Enter beim Terminal bleiben (VTE, xterm): Alt.
      {"AltKlickGiltOhneKittyAlsLinks", false,
       {{0, "ruht", ""}, {0, "ein:\x1b[<8;10;5M", ""}, {1, "umschalt", "S"}}},
      {"AltEnterGiltOhneKittyAlsLinks", false, {{0, "ein:\x1b\r", ""}, {1, "umschalt", "S"}, {1, "taste", "D"}}},
      {"KittyAltEnterIstNichtLinks", true, {{0, "ein:\x1b[13;3u", ""}, {1, "umschalt", "-"}, {1, "taste", "D"}}},
      // Kitty meldet die Umschalttasten selbst: nur das linke Shift zählt.
      {"KittyRechtesShiftMitEnterIstNichtLinks", true,
       {{0, "ein:\x1b[57447;2u\x1b[13;2u", ""}, {1, "umschalt", "-"}, {1, "taste", "D"}}},
      {"KittyLinkesShiftMitEnter", true,
       {{0, "ein:\x1b[57441;2u\x1b[13;2u", ""}, {1, "umschalt", "S"}, {2, "ein:\x1b[57441;1:3u", ""},
        {2, "umschalt", "-"}}},
      {"KittyShiftKlickOhneLinkesShift", true,
       {{0, "ruht", ""}, {0, "ein:\x1b[<4;10;5M", ""}, {1, "umschalt", "-"}}},
      {"KittyGehaltenesAltHaeltKeineTasteAuf", true,
       {{0, "ein:\x1b[57443;3u\x1b[120;3u\x1b[113u", ""}, {1, "umschalt", "A"}, {1, "taste", "71"},
        {2, "ein:\x1b[57443;3:3u", ""}, {2, "umschalt", "-"}}},
      {"StrgCIstBreakUndEineTaste", false, {{0, "ein:\x03", ""}, {1, "taste", "0"}}},
  };
  return f;
}

// Empty fixture for the table. Its tests run as Faelle/Politik, apart from the plain tests of the
// suite Politik below.
class Politik : public ::testing::TestWithParam<Fall> {};

TEST_P(Politik, Ablauf) {
  const Fall& f = GetParam();
  // A new session for each case; within the case the steps build on one another and must run in
  // table order.
  Lauf lauf(f.kitty);
  for (size_t i = 0; i < f.schritte.size(); ++i) {
    const Schritt& s = f.schritte[i];
    // EXPECT rather than ASSERT, so the steps after a failure still run and show how the sequence
    // went on.
    EXPECT_EQ(lauf.Schritt(s), s.erwartet) << "Schritt " << i << " (" << s.ms << " ms, " << s.was << ")";
  }
}

// The case name becomes part of the test name, so googletest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, Politik, ::testing::ValuesIn(Faelle()),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST(Politik, StrgCSetztBreak) {
  Lauf lauf(false);
  // The flag is global: cleared here so that the check proves something, and again at the end so
  // that no later test finds it set.
  PC::BreakGedrueckt = false;
  lauf.Schritt({0, "ein:\x03", ""});
  EXPECT_TRUE(PC::BreakGedrueckt);
  PC::BreakGedrueckt = false;
}

// Linux-Konsole: der Umschaltzustand des Kerns, je Bit.
TEST(Politik, LinuxKonsoleUmschaltbits) {
  // As the table shows, 0x01 is Shift without a side, 0x10 the left one, 0x20 the right one, 0x08
  // Alt. Shift without a side counts as left (0x01 gives S), but not once the right one is
  // reported alone (0x21 gives nothing); with both held (0x31) the left one counts.
  struct {
    int bits;
    const char* erwartet;
  } faelle[] = {{0x00, "-"}, {0x01, "S"}, {0x10, "S"}, {0x11, "S"}, {0x20, "-"}, {0x21, "-"}, {0x31, "S"},
                {0x08, "A"}, {0x09, "AS"}};
  for (const auto& f : faelle) {
    Lauf lauf(false);
    lauf.politik.shiftBekannt = true;
    lauf.linuxBits = f.bits;
    EXPECT_EQ(lauf.Schritt({0, "umschalt", ""}), f.erwartet) << f.bits;
  }
}

// Mehr Tasten als der BIOS-Puffer fasst warten davor, nichts geht verloren.
TEST(Politik, WarteschlangeVorDemBiosPuffer) {
  Lauf lauf(false);
  std::string viel(1000, 'a');
  lauf.Schritt({0, "ein:" + viel, ""});
  EXPECT_EQ(Hardware::PufferAnzahl(), Hardware::PufferPlaetze);
  int genommen = 0;
  // The limit on rounds keeps the test from hanging if keys get lost. Each round empties the
  // buffer and refills it with one poll, so ten rounds reach 1000 only if the buffer holds at
  // least 100 keys.
  for (int runde = 0; runde < 10 && genommen < 1000; ++runde) {
    while (Hardware::PufferAnzahl() > 0) {
      EXPECT_EQ(Hardware::TasteNehmen(), 'a');
      ++genommen;
    }
    lauf.Schritt({1, "ruhe", ""});
  }
  EXPECT_EQ(genommen, 1000);
  EXPECT_TRUE(lauf.politik.wartend.empty());
}

TEST(Politik, FristNurBeiUngelesenemAltDruck) {
  Lauf lauf(false);
  EXPECT_EQ(Eingabepolitik::Frist(lauf.politik), 0u);
  lauf.Schritt({1000, "ein:\x1bx", ""});
  // 0 means that nothing is due. Otherwise it is the first millisecond after the limit, matching
  // UngelesenerAltDruckVerfaellt: still held at 250 ms, released at 251.
  EXPECT_EQ(Eingabepolitik::Frist(lauf.politik), 1000 + Eingabepolitik::AltVerfallMs + 1);
  lauf.Schritt({1001, "umschalt", ""});
  EXPECT_EQ(Eingabepolitik::Frist(lauf.politik), 0u);
}

// Beide Treiber ruhen erst nach so vielen Abfragen ohne Neues; eine Eingabe,
// ein neues Bild, ein geänderter Stand oder eine genommene Taste zählt neu.
TEST(Politik, LeerlaufRuhtErstNachLeerenAbfragen) {
  Hardware::Zuruecksetzen();
  Eingabepolitik::Zustand z;
  Eingabepolitik::Zuruecksetzen(z);
  Eingabepolitik::Leerlauf l;
  // Asks before it counts: the n-th question comes after n - 1 empty polls and must still say no.
  // Only the poll after it completes the number.
  auto leereAbfragen = [&](int n) {
    for (int i = 0; i < n; ++i) {
      EXPECT_FALSE(Eingabepolitik::Ruhen(l)) << "Abfrage " << i;
      Eingabepolitik::Abgefragt(l, z, false);
    }
  };
  Eingabepolitik::Abgefragt(l, z, true);
  leereAbfragen(Eingabepolitik::LeerlaufAbfragen);
  EXPECT_TRUE(Eingabepolitik::Ruhen(l));
  EXPECT_FALSE(Eingabepolitik::Ruhen(l));  // danach zählt es neu

  // Three empty polls are already counted here. If the news in the next line did not reset them,
  // Ruhen would say yes three polls early and the helper would fail.
  leereAbfragen(3);
  Eingabepolitik::Abgefragt(l, z, true);
  leereAbfragen(Eingabepolitik::LeerlaufAbfragen);
  EXPECT_TRUE(Eingabepolitik::Ruhen(l));

  leereAbfragen(3);
  // The poll itself reports nothing new (false), so only the changed stand can restart the count.
  ++z.stand;
  Eingabepolitik::Abgefragt(l, z, false);
  leereAbfragen(Eingabepolitik::LeerlaufAbfragen);
  EXPECT_TRUE(Eingabepolitik::Ruhen(l));

  leereAbfragen(3);
  ASSERT_TRUE(Hardware::TasteEinlegen('a'));
  EXPECT_TRUE(Eingabepolitik::TastenDa(z));
  // The key is put in and taken out between two polls. The buffer is empty again when Abgefragt
  // runs, yet the count has to restart.
  Hardware::TasteNehmen();
  EXPECT_FALSE(Eingabepolitik::TastenDa(z));
  Eingabepolitik::Abgefragt(l, z, false);
  leereAbfragen(Eingabepolitik::LeerlaufAbfragen);
  EXPECT_TRUE(Eingabepolitik::Ruhen(l));
}

// Der nächste Tick ist die erste Millisekunde, in der die Uhr (18,2 Ticks je
// Sekunde, wie PC::Ticks sie zählt) um eins weiter steht.
TEST(Politik, NaechsterTickIstDieErsteMillisekundeDesFolgenden) {
  // Integer division, so the tick changes on whole milliseconds: 54 * 182065 = 9831510 gives tick
  // 0, 55 * 182065 = 10013575 gives tick 1. Even the largest value below, times 182065, stays well
  // within 64 bits.
  auto tick = [](unsigned long long ms) { return ms * 182065ULL / 10000000ULL; };
  for (unsigned long long jetzt : {0ULL, 1ULL, 54ULL, 55ULL, 56ULL, 109ULL, 110ULL, 999ULL, 86399999ULL,
                                   1000000000000ULL}) {
    const unsigned long long t = Eingabepolitik::NaechsterTick(jetzt);
    EXPECT_GT(t, jetzt) << jetzt;
    EXPECT_EQ(tick(t), tick(jetzt) + 1) << jetzt;
    // Together with the line above this pins t down: at t the clock is one further, a millisecond
    // earlier it is not. From 0 or 54 that is 55, from 55 or 109 it is 110.
    EXPECT_EQ(tick(t - 1), tick(jetzt)) << jetzt;
  }
}

}  // namespace
