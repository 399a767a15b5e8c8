// Bildschirmschicht: Ausgabebereich, Textausgabe, Zeilen, Markierungstext,
// Tasten, Maus, Videoprüfung, Programmende und Strg+Untbr.
#include "platform/hardware.h"
#include "hilfe.h"

using namespace Inout;

namespace {

// Takes screen coordinates, whereas CursorSetzen counts from the corner of the output area.
std::string Zeile(int x, int y, int breite) { return Skript::Bereich(x, y, breite); }

TEST_F(Oberflaeche, StartGanzerSchirmUndFarbeUnterDemCursorOhneBlinken) {
  PC::CursorPosition(5, 3);
  // Bit 7 of the attribute is the blink bit. It must not get into the text colour, so 0x9E becomes
  // 0x1E.
  PC::AttributAn(5, 3) = 0x9E;
  InoutInitialisieren();
  EXPECT_EQ(Textfarbe, 0x1E);
  Bereich b = AktBereich();
  EXPECT_EQ(b.x1, 1);
  EXPECT_EQ(b.y1, 1);
  EXPECT_EQ(b.x2, 80);
  EXPECT_EQ(b.y2, 25);
  EXPECT_EQ(CursorSpalte(), 5);
  EXPECT_EQ(CursorZeile(), 3);
  EXPECT_EQ(FarbeArbeit, 0x1F);
  EXPECT_EQ(ArbeitUnten, 25);
  EXPECT_EQ(CursorStandard, 2);
}

TEST_F(Oberflaeche, UngueltigerBereichUndCursorAendernNichts) {
  AusgabebereichSetzen(10, 5, 30, 9);
  CursorSetzen(4, 3);
  // Each row breaks one rule: left edge 0, left beyond right, right edge 81, top 0, top below
  // bottom, bottom 26.
  const uint8_t falsch[][4] = {{0, 1, 80, 25}, {5, 1, 4, 25}, {1, 1, 81, 25},
                               {1, 0, 80, 25}, {1, 5, 80, 4}, {1, 1, 80, 26}};
  for (auto& f : falsch) {
    AusgabebereichSetzen(f[0], f[1], f[2], f[3]);
    Bereich b = AktBereich();
    // Packs the four edges into one decimal number: 10, 5, 30 and 9 give 10053009. A rejected call
    // must leave the area and the cursor as they were.
    EXPECT_EQ(b.x1 * 1000000 + b.y1 * 10000 + b.x2 * 100 + b.y2, 10053009) << int(f[0]) << "," << int(f[1]);
    EXPECT_EQ(CursorSpalte(), 4);
    EXPECT_EQ(CursorZeile(), 3);
  }
  CursorSetzen(22, 1);  // Bereich ist 21 breit
  // The area is 5 rows high, from 5 to 9, so row 6 is outside.
  CursorSetzen(1, 6);
  EXPECT_EQ(CursorSpalte(), 4);
  EXPECT_EQ(CursorZeile(), 3);
  // Screen position is the area's corner plus the cursor minus 1: 10 + 4 - 1 = 13 and 5 + 3 - 1 =
  // 7.
  EXPECT_EQ(PC::CursorX(), 13);
  EXPECT_EQ(PC::CursorY(), 7);
  // A valid area takes effect and puts the cursor in its upper left corner.
  AusgabebereichSetzen(1, 1, 80, 25);
  EXPECT_EQ(CursorSpalte(), 1);
  EXPECT_EQ(CursorZeile(), 1);
}

TEST_F(Oberflaeche, TextUmbruchRollenUndSteuerzeichen) {
  Hilfe::Muster();
  const Hilfe::Zellen vorher = Hilfe::Bild();
  AusgabebereichSetzen(11, 6, 20, 8);
  Textfarbe = 0x4F;
  // The area is 10 columns wide, so the last two of the 12 characters wrap to its second row and
  // the cursor stops in column 3.
  Schreibe("ABCDEFGHIJKL"_t);
  EXPECT_EQ(Zeile(11, 6, 10), "ABCDEFGHIJ");
  EXPECT_EQ(Zeile(11, 7, 2), "KL");
  EXPECT_EQ(Skript::Attribut(20, 6), 0x4F);
  EXPECT_EQ(CursorSpalte(), 3);
  EXPECT_EQ(CursorZeile(), 2);
  EXPECT_EQ(PC::CursorX(), 13);  // Hardware-Cursor folgt
  EXPECT_EQ(PC::CursorY(), 7);

  Schreibe("\x07"_t);  // Piep, keine Zelle
  EXPECT_EQ(Skript::Piepser(), 1);
  EXPECT_EQ(CursorSpalte(), 3);
  // From column 3 the first two backspaces reach column 1 and the third has no effect. They erase
  // nothing: Z replaces K and L stays. The carriage return then goes back to column 1.
  Schreibe("\x08\x08\x08Z\r"_t);  // Rückschritt bleibt in der Zeile
  EXPECT_EQ(Zeile(11, 7, 2), "ZL");
  EXPECT_EQ(CursorSpalte(), 1);
  Schreibe("\n"_t);  // nur eine Zeile tiefer
  EXPECT_EQ(CursorSpalte(), 1);
  EXPECT_EQ(CursorZeile(), 3);

  // Saved before the scroll, because this row must reappear one row higher.
  const std::string zeile7 = Zeile(11, 7, 10);
  SchreibeZeile("unten"_t);  // unter der letzten Zeile: Inhalt rollt hoch
  EXPECT_EQ(Zeile(11, 6, 10), zeile7);
  EXPECT_EQ(Zeile(11, 7, 10), "unten" + Zeile(16, 7, 5));
  EXPECT_EQ(Zeile(11, 8, 10), "          ");
  // The row that scrolls in is blank in the current text colour.
  EXPECT_EQ(Skript::Attribut(15, 8), 0x4F);
  EXPECT_EQ(CursorZeile(), 3);
  // Außerhalb des Bereichs hat sich nichts geändert.
  const Hilfe::Zellen nachher = Hilfe::Bild();
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x)
      if (x < 11 || x > 20 || y < 6 || y > 8) {
        // A row takes 160 bytes and a cell two, first the character, then the attribute.
        size_t i = size_t((y - 1) * 160 + (x - 1) * 2);
        ASSERT_EQ(nachher[i], vorher[i]) << x << "," << y;
        ASSERT_EQ(nachher[i + 1], vorher[i + 1]) << x << "," << y;
      }
}

TEST_F(Oberflaeche, LetzteZelleDesBereichsRolltSofort) {
  AusgabebereichSetzen(1, 1, 4, 2);
  Textfarbe = 0x07;
  // The eighth character fills the last cell and scrolls at once, without waiting for a ninth.
  // "efgh" therefore ends up in the first row, with the cursor in the blank second one.
  Schreibe("abcdefgh"_t);
  EXPECT_EQ(Zeile(1, 1, 4), "efgh");
  EXPECT_EQ(Zeile(1, 2, 4), "    ");
  EXPECT_EQ(CursorSpalte(), 1);
  EXPECT_EQ(CursorZeile(), 2);
}

TEST_F(Oberflaeche, ZeileEinfuegenUndLoeschenInDenSpaltenDesBereichs) {
  Hilfe::Muster();
  AusgabebereichSetzen(5, 10, 9, 13);
  Textfarbe = 0x17;
  for (int i = 1; i <= 4; ++i) {
    CursorSetzen(1, uint8_t(i));
    // Four characters in five columns: a fifth would fill the last cell of the bottom row and
    // scroll the area.
    Schreibe(KurzText::Zeichen(uint8_t('0' + i)) + "bcd"_t);
  }
  const std::string rand = Zeile(4, 11, 1) + Zeile(10, 11, 1);
  CursorSetzen(3, 2);
  // Rows 2 and 3 move down and "4bcd" drops out at the bottom. The whole row opens up although the
  // cursor is in column 3, and it stays there.
  ZeileEinfuegen();
  EXPECT_EQ(Zeile(5, 10, 4) + Zeile(5, 11, 5) + Zeile(5, 12, 4) + Zeile(5, 13, 4), "1bcd     2bcd3bcd");
  EXPECT_EQ(Skript::Attribut(9, 11), 0x17);
  EXPECT_EQ(Zeile(4, 11, 1) + Zeile(10, 11, 1), rand);
  EXPECT_EQ(CursorSpalte(), 3);
  EXPECT_EQ(CursorZeile(), 2);
  // Closes the gap again, but "4bcd" is lost, so the bottom row is blank.
  ZeileLoeschen();
  EXPECT_EQ(Zeile(5, 10, 4) + Zeile(5, 11, 4) + Zeile(5, 12, 4) + Zeile(5, 13, 5), "1bcd2bcd3bcd     ");
  CursorSetzen(1, 4);
  // In the last row nothing can move down; its content is replaced by blanks.
  ZeileEinfuegen();
  EXPECT_EQ(Zeile(5, 12, 4) + Zeile(5, 13, 5), "3bcd     ");
}

TEST_F(Oberflaeche, SchreibeXYMarkiertZwischenZirkumflexen) {
  // A circumflex switches the marking on or off and is not written itself. In "ab^cd" the second
  // one is missing, so the marking lasts to the end; in "a^^b" the pair cancels out.
  struct Fall {
    const char* text;
    const char* zeichen;
    const char* markiert;  // je geschriebenem Zeichen: m markiert, n normal
  } faelle[] = {
      {" ^m^ännlich", " männlich", "nmnnnnnnn"},
      {"ab^cd", "abcd", "nnmm"},
      {"a^^b", "ab", "nn"},
      {"^^^^", "", ""},
  };
  for (auto& f : faelle) {
    Skript::Zuruecksetzen();
    InoutInitialisieren();
    FarbeMarkiert = 0x5E;
    Textfarbe = 0x30;
    KurzText t = Basis::AusUtf8(f.text);
    SchreibeXY(3, 4, t);
    std::string erwartet = f.zeichen;
    KurzText e = Basis::AusUtf8(erwartet);
    // Counts converted characters, not UTF-8 bytes, so that ä is one cell and one letter in the
    // pattern.
    for (int i = 0; i < e.n; ++i) {
      EXPECT_EQ(Skript::Zeichen(3 + i, 4), e.z[i]) << f.text << " " << i;
      EXPECT_EQ(Skript::Attribut(3 + i, 4), f.markiert[i] == 'm' ? 0x5E : 0x30) << f.text << " " << i;
    }
    EXPECT_EQ(Skript::Zeichen(3 + e.n, 4), 0) << f.text;  // nichts darüber hinaus
    // The text colour must come back even if the marking was never switched off.
    EXPECT_EQ(Textfarbe, 0x30);
  }
}

TEST_F(Oberflaeche, LeerzeichenRechteckUndZelle) {
  EXPECT_EQ(Leerzeichen(-3).n, 0);
  EXPECT_EQ(Leerzeichen(0).n, 0);
  EXPECT_TRUE(Leerzeichen(3) == "   "_t);
  Hilfe::Muster();
  const Hilfe::Zellen vorher = Hilfe::Bild();
  // Reaches exactly into the lower right corner, 80,25. It changes the attributes and leaves the
  // characters alone.
  RechteckFaerben(79, 24, 2, 2, 0x5E);
  for (int y = 24; y <= 25; ++y)
    for (int x = 79; x <= 80; ++x) {
      EXPECT_EQ(Skript::Attribut(x, y), 0x5E);
      EXPECT_EQ(Skript::Zeichen(x, y), vorher[size_t((y - 1) * 160 + (x - 1) * 2)]);
    }
  EXPECT_EQ(Skript::Attribut(78, 24), vorher[size_t(23 * 160 + 77 * 2 + 1)]);
  // -1 keeps that half of the cell: first the attribute stays, then the character.
  ZelleSetzen(1, 1, 'Q', -1);
  ZelleSetzen(2, 1, -1, 0x42);
  EXPECT_EQ(Skript::Zeichen(1, 1), 'Q');
  EXPECT_EQ(Skript::Attribut(1, 1), vorher[1]);
  EXPECT_EQ(Skript::Zeichen(2, 1), vorher[2]);
  EXPECT_EQ(Skript::Attribut(2, 1), 0x42);
}

TEST_F(Oberflaeche, CursorFormen) {
  const uint8_t form[4][2] = {{0, 7}, {3, 7}, {6, 7}, {0x10, 0}};
  for (uint8_t t = 0; t < 4; ++t) {
    CursorForm(t);
    EXPECT_EQ(PC::CursorStart(), form[t][0]) << int(t);
    EXPECT_EQ(PC::CursorEnde(), form[t][1]) << int(t);
  }
}

TEST_F(Oberflaeche, TastenCodes) {
  Skript::Zeit(1);  // eine Abfrage ohne Taste
  Skript::Taste(TasteF1);
  Skript::Taste(TasteEnter);
  Skript::Taste(TasteStrgEnter);
  Skript::Tippen("ü");
  Skript::Taste(TasteAb);
  std::vector<int> codes;
  auto e = Skript::Lauf([&] {
    codes.push_back(TasteLesen());
    // Polls without a key return 0 and are skipped here; the one recorded before the loop is
    // intended and counts towards the five.
    while (codes.size() < 5) {
      uint16_t t = TasteLesen();
      if (t != 0) codes.push_back(t);
    }
    // ZeichenLesen delivers an extended key in two parts, first 0, then the code 0x50. TasteLesen
    // returns such a key at once, as with F1 and 0x3B00.
    codes.push_back(ZeichenLesen());
    codes.push_back(ZeichenLesen());
  });
  ASSERT_EQ(e.code, -1);
  EXPECT_EQ(codes, (std::vector<int>{0, 0x3B00, 13, 10, 0x81, 0, 0x50}));
}

TEST_F(Oberflaeche, UmschalttastenUndMaus) {
  Skript::Alt(true);
  Skript::ShiftLinks(true);
  Skript::Maus(12, 7);
  Skript::Druecken();
  bool alt = false, shift = false, links = false;
  uint8_t s = 0, z = 0;
  Skript::Lauf([&] {
    MausInitialisieren();
    alt = AltGedrueckt();
    shift = ShiftLinksGedrueckt();
    MausStatus(s, z, links);  // Maus(12,7)
    MausStatus(s, z, links);  // Druecken
  });
  EXPECT_TRUE(alt);
  EXPECT_TRUE(shift);
  EXPECT_TRUE(MausVorhanden);
  EXPECT_EQ(s, 12);
  EXPECT_EQ(z, 7);
  EXPECT_TRUE(links);
  // A counter of -1 means a hidden pointer. Initialising leaves it hidden until MausAn raises the
  // counter to 0.
  EXPECT_EQ(PC::MausZaehler(), -1);
  MausAn();
  EXPECT_EQ(PC::MausZaehler(), 0);
}

TEST_F(Oberflaeche, OhneMaustreiberBleibtDiePositionUnveraendert) {
  Skript::KeineMaus();
  MausInitialisieren();
  EXPECT_FALSE(MausVorhanden);
  // Start values that no mouse delivers here: the position must survive the call, while the button
  // must be set to false.
  uint8_t s = 33, z = 44;
  bool links = true;
  MausStatus(s, z, links);
  EXPECT_FALSE(links);
  EXPECT_EQ(s, 33);
  EXPECT_EQ(z, 44);
  EXPECT_FALSE(KnopfGedrueckt(1, 1, 80, 25));
}

TEST_F(Oberflaeche, VideoPruefung) {
  for (int modus : {2, 3, 7, 0, 1, 4, 0x13}) {
    Skript::Zuruecksetzen();
    InoutInitialisieren();
    Skript::VideoModusSetzen(uint8_t(modus));
    auto e = Skript::Lauf([] { BildschirmPruefen(); });
    // In these modes the check returns, which the code -1 shows. The others end the program, with
    // exit code 0 in spite of the message.
    if (modus == 2 || modus == 3 || modus == 7) {
      EXPECT_EQ(e.code, -1) << modus;
    } else {
      EXPECT_EQ(e.halt, Skript::Halt::Beendet) << modus;
      EXPECT_EQ(e.code, 0);
      EXPECT_EQ(e.nachricht, "Textmodus 80x25 und CGA/VGA erforderlich");
      // The message is 40 characters long; the 41st column must stay blank.
      EXPECT_EQ(Zeile(1, 1, 41), "Textmodus 80x25 und CGA/VGA erforderlich ");
      EXPECT_EQ(CursorZeile(), 1);  // ohne Zeilenende
    }
  }
}

TEST_F(Oberflaeche, FatalerFehlerSchreibtZwischenZeilenenden) {
  Textfarbe = 0x07;
  CursorSetzen(5, 3);
  auto e = Skript::Lauf([] { FatalerFehler("Kaputt"_t); });
  EXPECT_EQ(e.halt, Skript::Halt::Beendet);
  EXPECT_EQ(e.code, 0);
  // The first line end leads from row 3 to column 1 of row 4, the one after the text to row 5.
  // Nothing is written at the old cursor position.
  EXPECT_EQ(Zeile(1, 4, 7), "Kaputt" + std::string(1, ' '));
  EXPECT_EQ(Skript::Zeichen(5, 3), 0);
  EXPECT_EQ(CursorSpalte(), 1);
  EXPECT_EQ(CursorZeile(), 5);
}

TEST_F(Oberflaeche, ProgrammBeendenHinterlaesstGrauenLeerenSchirm) {
  Hilfe::Muster();
  // A small area and a changed cursor form, so that the end has to clear beyond the area and set
  // the form again.
  AusgabebereichSetzen(3, 3, 10, 10);
  CursorForm(3);
  auto e = Skript::Lauf([] { ProgrammBeenden(); });
  EXPECT_EQ(e.halt, Skript::Halt::Beendet);
  EXPECT_EQ(e.code, 0);
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      ASSERT_EQ(Skript::Zeichen(x, y), ' ');
      ASSERT_EQ(Skript::Attribut(x, y), 0x07);
    }
  EXPECT_EQ(PC::CursorStart(), 6);
  EXPECT_EQ(PC::CursorEnde(), 7);
}

TEST_F(Oberflaeche, StrgUntbrBeimLesenLeertPufferUndEndetMit255) {
  Hilfe::Muster();
  AusgabebereichSetzen(1, 2, 80, 24);
  Textfarbe = 0x70;
  CursorSetzen(10, 5);
  const Hilfe::Zellen vorher = Hilfe::Bild();
  // Two keys wait in the buffer; the break must discard them instead of delivering them first.
  Hardware::TasteEinlegen('a');
  Hardware::TasteEinlegen('b');
  Skript::StrgC();
  auto e = Skript::Lauf([] {
    // The loop has no exit of its own; the break has to end the program from within TasteLesen.
    for (;;) TasteLesen();
  });
  EXPECT_EQ(e.halt, Skript::Halt::Beendet);
  EXPECT_EQ(e.code, 255);
  EXPECT_EQ(e.nachricht, "^C\r\n"_t.Utf8());
  EXPECT_EQ(Hardware::PufferAnzahl(), 0);
  EXPECT_FALSE(PC::BreakGedrueckt);
  // "^C" am Cursor in der Textfarbe, sonst nichts angefasst.
  Hilfe::Zellen nachher = Hilfe::Bild();
  EXPECT_EQ(Zeile(10, 6, 2), "^C");
  EXPECT_EQ(Skript::Attribut(11, 6), 0x70);
  // Puts the two cells of "^C" back to their old content, so that the comparison covers the rest
  // of the screen. The area starts in row 2, so cursor row 5 is screen row 6 and begins at byte 5
  // * 160.
  for (int x : {10, 11}) {
    size_t i = size_t(5 * 160 + (x - 1) * 2);
    nachher[i] = vorher[i];
    nachher[i + 1] = vorher[i + 1];
  }
  EXPECT_EQ(Hilfe::Unterschied(nachher, vorher), "");
  EXPECT_EQ(CursorSpalte(), 1);
  EXPECT_EQ(CursorZeile(), 6);
}

TEST_F(Oberflaeche, StrgUntbrVorDerNaechstenTextausgabe) {
  Textfarbe = 0x07;
  PC::BreakGedrueckt = true;
  auto e = Skript::Lauf([] { Schreibe("Hallo"_t); });
  EXPECT_EQ(e.code, 255);
  // The break is noticed before the first character: "^C" stands where "Hallo" would have begun,
  // and none of its letters appear.
  EXPECT_EQ(Zeile(1, 1, 5), "^C   ");
}

}  // namespace
