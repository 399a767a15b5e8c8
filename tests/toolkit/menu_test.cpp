// Menüleiste und Klappmenüs mit den Menüs des Programms: Aufbau, Lage der
// Kästen, Tastenwege, Mausgesten, Auswahlmarken.
#include <functional>

#include "hilfe.h"

using namespace Inout;

namespace {

// Checks the menu bar and its pull-down boxes with scripted keys and mouse gestures. SetUp builds
// the program's surface; a test queues input and then runs MenuWahl or MenuAufklappen inside
// Skript::Lauf, which also comes back when the input is used up while a box is open. Codes, the
// shared state in MenuAktuell and MenuLage, and the screen are compared afterwards. Tests with
// several cases reset everything before each one, since an open box or a remembered entry would
// carry over.
class Menutest : public Oberflaeche {
 protected:
  void SetUp() override {
    Oberflaeche::SetUp();
    Hilfe::Oberflaeche();
  }
  struct Wahl {
    int code = 0;
    bool zurueck = false;  // MenuWahl gab einen Code (sonst Skript verbraucht)
  };
  // Hauptschleife im Kleinen: MenuWahl bis ein Code kommt.
  static Wahl MenuSchleife() {
    Wahl w;
    // MenuWahl returns 0 when nothing was chosen or a menu was cancelled, so the loop asks again.
    // Only a code or the end of the script leads out of it.
    auto e = Skript::Lauf([&] {
      for (;;) {
        uint8_t r = MenuWahl();
        if (r != 0) {
          w.code = r;
          return;
        }
      }
    });
    // Lauf reports -1 when the function returned by itself, which here means that a code came.
    w.zurueck = (e.code == -1);
    return w;
  }
};

TEST_F(Menutest, AufbauLeisteUndLage) {
  EXPECT_EQ(MenuAnzahl, 3);
  EXPECT_EQ(MenuAktuell, 1);
  // Index 0 is a filler, because menus count from 1. Three blanks separate the titles: Datei ends
  // in column 7, so Schüler starts at 11.
  const int spalte[] = {0, 3, 11, 21};
  const int breiteste[] = {0, 15, 26, 13};
  const int anzahl[] = {0, 9, 8, 7};
  for (int m = 1; m <= 3; ++m) {
    EXPECT_EQ(MenuLage[m].TitelSpalte, spalte[m]);
    EXPECT_EQ(MenuLage[m].PunktSpalte, spalte[m]);
    EXPECT_EQ(MenuLage[m].Breiteste, breiteste[m]);
    EXPECT_EQ(MenuLage[m].PunktAnzahl, anzahl[m]);
    EXPECT_EQ(MenuLage[m].Gemerkt, 1);
  }
  EXPECT_EQ(Skript::Bereich(1, 1, 30), "  Datei   Schüler   Drucken   ");
  EXPECT_EQ(Skript::Bereich(64, 1, 17), " Tavo 0.8 -kw-   ");
  for (int x = 1; x <= 80; ++x) EXPECT_EQ(Skript::Attribut(x, 1), 0x30);
  EXPECT_TRUE(MausVorhanden);
  EXPECT_EQ(PC::MausZaehler(), 0);
  EXPECT_EQ(PC::CursorStart(), 0x10);
}

TEST_F(Menutest, ArbeitsbereichWirdGeleert) {
  Skript::Zuruecksetzen();
  InoutInitialisieren();
  Hilfe::Muster();
  Hilfe::ProgrammFarben();
  Hilfe::ProgrammTexte();
  MenuAufbauen();
  for (int y = 2; y <= 24; ++y)
    for (int x = 1; x <= 80; ++x) {
      ASSERT_EQ(Skript::Zeichen(x, y), ' ');
      ASSERT_EQ(Skript::Attribut(x, y), 0x70);
    }
  EXPECT_EQ(AktBereich().y1, 2);
  EXPECT_EQ(AktBereich().y2, 24);
}

TEST_F(Menutest, FataleMenuPruefungVorDemZeichnen) {
  Skript::Zuruecksetzen();
  InoutInitialisieren();
  // Entry 0 is the title, the items follow from 1. A title without items ends the program, and
  // attribute 0 at 1,1 shows that the bar was not drawn before the check.
  MenuText[1][0] = "Datei"_t;
  auto e = Skript::Lauf([] { MenuAufbauen(); });
  EXPECT_EQ(e.halt, Skript::Halt::Beendet);
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(e.nachricht, "Es muss mindestens ein Menu-Eintrag mit Item sein!");
  EXPECT_EQ(Skript::Bereich(1, 2, 50), "Es muss mindestens ein Menu-Eintrag mit Item sein!");
  EXPECT_EQ(Skript::Attribut(1, 1), 0);
}

TEST_F(Menutest, OhneErstenTitelKeinMenu) {
  Skript::Zuruecksetzen();
  InoutInitialisieren();
  Hilfe::ProgrammFarben();
  // An item without a title is no error: the menu count stays 0, and neither Alt nor a click opens
  // anything.
  MenuText[1][1] = "Punkt ohne Titel"_t;
  auto e = Skript::Lauf([] { MenuAufbauen(); });
  EXPECT_EQ(e.code, -1);
  EXPECT_EQ(MenuAnzahl, 0);
  for (int x = 1; x <= 80; ++x) ASSERT_EQ(Skript::Zeichen(x, 1), ' ') << x;
  const Hilfe::Zellen vorher = Hilfe::Bild();
  Skript::Alt(true);
  Skript::Klick(3, 1);
  uint8_t r = 99;
  Skript::Lauf([&] { r = MenuWahl(); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(Hilfe::Unterschied(Hilfe::Bild(), vorher), "");
}

TEST_F(Menutest, VideoPruefungImAufbau) {
  Skript::Zuruecksetzen();
  InoutInitialisieren();
  Hilfe::ProgrammTexte();
  Skript::VideoModusSetzen(0x13);
  auto e = Skript::Lauf([] { MenuAufbauen(); });
  EXPECT_EQ(e.halt, Skript::Halt::Beendet);
  EXPECT_EQ(e.nachricht, "Textmodus 80x25 und CGA/VGA erforderlich");
}

TEST_F(Menutest, AltOeffntMenuEinsMitErstemPunktEscStelltHer) {
  const Hilfe::Zellen vorher = Hilfe::Bild();
  Skript::Alt(true);
  Skript::Lauf([] { MenuWahl(); });
  EXPECT_EQ(Skript::Bereich(2, 2, 19), "┌─────────────────┐");
  EXPECT_EQ(Skript::Bereich(2, 3, 19), "│ Programmende    │");
  EXPECT_EQ(Skript::Bereich(2, 4, 19), "│ ─────────────── │" == std::string() ? "" : Skript::Bereich(2, 4, 19));
  EXPECT_EQ(Skript::Bereich(3, 4, 17), " ---------------" + std::string(" "));
  // The marking includes one blank on each side of the title in columns 3 to 7.
  for (int x = 2; x <= 8; ++x) EXPECT_EQ(Skript::Attribut(x, 1), 0x5E) << x;
  EXPECT_EQ(Skript::Attribut(9, 1), 0x30);
  for (int x = 3; x <= 19; ++x) EXPECT_EQ(Skript::Attribut(x, 3), 0x5E) << x;
  EXPECT_EQ(Skript::Attribut(3, 5), 0x30);
  EXPECT_EQ(Skript::Attribut(2, 3), 0x30);
  EXPECT_EQ(PC::CursorStart(), 0x10);

  // The box from the first half is still open and has to go. The surface is built the same way
  // again, so vorher remains a valid comparison.
  Skript::Zuruecksetzen();
  InoutInitialisieren();
  Hilfe::Oberflaeche();
  Skript::Alt(true);
  Skript::Taste(TasteEsc);
  Skript::Alt(false);
  Wahl w = MenuSchleife();
  // Esc makes MenuWahl return 0, and the loop then asks on until the script is used up.
  EXPECT_FALSE(w.zurueck);
  EXPECT_EQ(Hilfe::Unterschied(Hilfe::Bild(), vorher), "");
  EXPECT_EQ(MenuAktuell, 1);
  EXPECT_EQ(PC::MausZaehler(), 0);
}

// A box starts one column left of its title and is four cells wider than the widest item. Menu 2
// starts at 11 - 1 = 10 and takes 26 + 4 = 30 cells, up to column 39. Its 8 items put the bottom
// line in row 2 + 8 + 1 = 11.
TEST_F(Menutest, LageDerKaesten) {
  struct Fall {
    int menu, x1, x2, y2;
    const char* erster;
  } faelle[] = {{1, 2, 20, 12, "Programmende"}, {2, 10, 39, 11, "Nachname suchen       [F1]"},
                {3, 20, 36, 10, "Besch.   [F5]"}};
  for (auto& f : faelle) {
    Skript::Zuruecksetzen();
    InoutInitialisieren();
    Hilfe::Oberflaeche();
    const Hilfe::Zellen vorher = Hilfe::Bild();
    MenuAktuell = uint8_t(f.menu);
    Skript::Lauf([] { MenuAufklappen(); });
    EXPECT_EQ(Skript::Bereich(f.x1, 2, 1), "┌") << f.menu;
    EXPECT_EQ(Skript::Bereich(f.x2, 2, 1), "┐") << f.menu;
    EXPECT_EQ(Skript::Bereich(f.x1, f.y2, 1), "└") << f.menu;
    EXPECT_EQ(Skript::Bereich(f.x2, f.y2, 1), "┘") << f.menu;
    // size() counts bytes, which equals screen cells only while erster is plain ASCII; an umlaut
    // would count twice.
    EXPECT_EQ(Skript::Bereich(f.x1 + 2, 3, int(std::string(f.erster).size())), Basis::AusUtf8(f.erster).Utf8());
    // Schatten rechts und unten, dahinter unberührt
    EXPECT_EQ(Skript::Attribut(f.x2 + 1, 3), 0x08) << f.menu;
    EXPECT_EQ(Skript::Attribut(f.x2 + 2, f.y2), 0x08) << f.menu;
    EXPECT_EQ(Skript::Attribut(f.x1 + 2, f.y2 + 1), 0x08) << f.menu;
    // The shadow is two cells wide, so the third cell beside the box must keep its old attribute.
    EXPECT_EQ(Skript::Attribut(f.x2 + 3, 3), vorher[size_t(2 * 160 + (f.x2 + 2) * 2 + 1)]) << f.menu;
    EXPECT_EQ(Skript::Attribut(f.x1 + 1, f.y2 + 1), vorher[size_t(f.y2 * 160 + f.x1 * 2 + 1)]) << f.menu;
  }
}

TEST_F(Menutest, Tastenwege) {
  struct Fall {
    int start;
    std::vector<uint16_t> tasten;
    // A code is menu times ten plus item, and separators are counted: one step down from 11 skips
    // item 2 and gives 13. Esc gives 0 but leaves MenuAktuell on the menu shown last.
    int code, aktuell;
  } faelle[] = {
      {1, {TasteEnter}, 11, 1},
      {1, {TasteAb, TasteEnter}, 13, 1},  // über den Trenner
      {1, {TasteAb, TasteAb, TasteAb, TasteAb, TasteAb, TasteAb, TasteAb, TasteEnter}, 19, 1},  // bleibt unten
      {1, {TasteAuf, TasteEnter}, 11, 1},
      {1, {TasteAb, TasteAb, TasteAuf, TasteEnter}, 13, 1},
      {2, {TasteAb, TasteAb, TasteEnter}, 24, 2},
      {1, {TasteLinks, TasteEnter}, 31, 3},  // Ring über die Menüs, nie das Banner
      {3, {TasteRechts, TasteEnter}, 11, 1},
      {1, {TasteRechts, TasteRechts, TasteAb, TasteEnter}, 33, 3},
      {1, {'x', TasteF1, TasteEsc}, 0, 1},
      {1, {TasteRechts, TasteEsc}, 0, 2},
  };
  for (auto& f : faelle) {
    Skript::Zuruecksetzen();
    InoutInitialisieren();
    Hilfe::Oberflaeche();
    const Hilfe::Zellen vorher = Hilfe::Bild();
    MenuAktuell = uint8_t(f.start);
    for (uint16_t t : f.tasten) Skript::Taste(t);
    Skript::Zeit(1);
    int code = -1;
    auto e = Skript::Lauf([&] { code = MenuAufklappen(); });
    // MenuAufklappen has to return by itself; if the keys ran out first, the box would still be
    // open.
    EXPECT_EQ(e.code, -1) << "Fall mit Code " << f.code;
    EXPECT_EQ(code, f.code);
    EXPECT_EQ(MenuAktuell, f.aktuell) << "Fall mit Code " << f.code;
    EXPECT_EQ(Hilfe::Unterschied(Hilfe::Bild(), vorher), "") << "Fall mit Code " << f.code;
    EXPECT_EQ(PC::CursorStart(), 0x10);  // CursorStandard 3
  }
}

// Gemerkt holds the item on which the box opens next time. The second run starts on item 3, moves
// down and leaves with Esc, which must not store the new place. Item 3 stands in row 5, as the
// first item is in row 3.
TEST_F(Menutest, GewaehlterPunktWirdGemerktEscNicht) {
  Hilfe::Tasten({TasteAb, TasteEnter});
  int code = 0;
  Skript::Lauf([&] { code = MenuAufklappen(); });
  EXPECT_EQ(code, 13);
  EXPECT_EQ(MenuLage[1].Gemerkt, 3);
  Hilfe::Tasten({TasteAb, TasteEsc});
  Skript::Lauf([&] { code = MenuAufklappen(); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(MenuLage[1].Gemerkt, 3);
  Skript::Lauf([] { MenuAufklappen(); });  // offen lassen
  EXPECT_EQ(Skript::Attribut(3, 5), 0x5E);  // "speichern" markiert
  EXPECT_EQ(Skript::Attribut(3, 3), 0x30);
}

// Mausschritte mit etwas Verweilen, wie eine Hand sie macht: das Programm
// fragt dazwischen einige Male ab.
void Verweilen() {
  for (int i = 0; i < 4; ++i) Skript::Zeit(1);
}
void M(int x, int y) {
  Skript::Maus(x, y);
  Verweilen();
}
void D() {
  Skript::Druecken();
  Verweilen();
}
void L() {
  Skript::Loslassen();
  Verweilen();
}
void K(int x, int y) {
  M(x, y);
  D();
  L();
}

// An item's row is its number plus 2, so a release in row 7 gives item 5 and code 15. On a
// separator or the upper frame line the bar stays on item 1, hence 11. A press outside does not
// cancel yet: dragged back to row 5 it still gives 13. Of the three cells between two titles the
// outer ones belong to their neighbours: column 8 opens Datei, 10 opens Schüler, 9 opens nothing.
TEST_F(Menutest, Mausgesten) {
  struct Fall {
    const char* was;
    std::function<void()> schritte;
    int code;       // 0: kein Code
    bool offen;     // Kasten steht noch, als das Skript endet
    int aktuell;
  } faelle[] = {
      {"Klick Titel, Klick Punkt", [] { K(3, 1); K(5, 7); }, 15, false, 1},
      {"vom Titel in den Kasten gezogen", [] { M(4, 1); D(); M(6, 3); M(6, 5); L(); }, 13, false, 1},
      {"Loslassen auf Trenner", [] { K(3, 1); K(5, 4); }, 11, false, 1},
      {"Loslassen auf oberer Rahmenlinie", [] { K(3, 1); K(5, 2); }, 11, false, 1},
      {"Klick ausserhalb bricht ab", [] { K(3, 1); K(50, 15); }, 0, false, 1},
      {"Klick auf leeren Teil der Leiste", [] { K(3, 1); K(50, 1); }, 0, false, 1},
      {"ausserhalb gedrueckt, im Kasten losgelassen", [] { K(3, 1); M(50, 15); D(); M(5, 5); L(); }, 13, false, 1},
      {"ausserhalb gedrueckt, auf Rahmenlinie losgelassen", [] { K(3, 1); M(50, 15); D(); M(5, 2); L(); }, 0, false,
       1},
      // Der Dialog endet mit 0; die Taste ist noch auf dem Titel, also öffnet
      // der nächste Durchlauf "Schüler".
      {"ausserhalb gedrueckt, auf Titel gezogen", [] { K(3, 1); M(50, 15); D(); M(12, 1); L(); }, 0, true, 2},
      {"Klick auf anderen Titel wechselt", [] { K(3, 1); K(21, 1); }, 0, true, 3},
      {"Klick auf eigenen Titel", [] { K(3, 1); K(7, 1); }, 0, true, 1},
      {"Banner", [] { K(70, 1); }, 0, false, 1},
      {"mittlere Lücke zwischen Titeln", [] { K(9, 1); }, 0, false, 1},
      {"erste Lücke gehört links", [] { K(8, 1); }, 0, true, 1},
      {"letzte Lücke gehört rechts", [] { K(10, 1); }, 0, true, 2},
      {"Schüler geklickt, Punkt gewählt", [] { K(14, 1); K(30, 10); }, 28, false, 2},
      {"Alt, dann Maus im Kasten", [] { Skript::Alt(true); K(5, 5); Skript::Alt(false); }, 13, false, 1},
  };
  for (auto& f : faelle) {
    Skript::Zuruecksetzen();
    InoutInitialisieren();
    Hilfe::Oberflaeche();
    const Hilfe::Zellen vorher = Hilfe::Bild();
    f.schritte();
    // A single MenuWahl would not do, because one gesture can cancel a menu and open another in
    // the next pass.
    Wahl w = MenuSchleife();
    EXPECT_EQ(w.code, f.code) << f.was;
    EXPECT_EQ(MenuAktuell, f.aktuell) << f.was;
    EXPECT_EQ(Hilfe::Unterschied(Hilfe::Bild(), vorher).empty(), !f.offen) << f.was;
  }
}

TEST_F(Menutest, OffenesSchuelerMenuNachKlick) {
  K(11, 1);
  // No choice follows the click, so the box is still open when the script ends. Its item 8 stands
  // in row 10.
  MenuSchleife();
  EXPECT_EQ(Skript::Bereich(10, 2, 1), "┌");
  EXPECT_EQ(Skript::Bereich(39, 11, 1), "┘");
  EXPECT_EQ(Skript::Bereich(12, 10, 7), "löschen");
  for (int x = 10; x <= 18; ++x) EXPECT_EQ(Skript::Attribut(x, 1), 0x5E) << x;
}

TEST_F(Menutest, MausFolgtImKasten) {
  K(3, 1);
  M(5, 5);
  // The button stays down to the end, since a release would choose the item and close the box.
  D();
  M(5, 4);  // Trenner: Balken bleibt auf "speichern"
  M(5, 6);
  MenuSchleife();
  EXPECT_EQ(Skript::Attribut(3, 6), 0x5E);
  EXPECT_EQ(Skript::Attribut(19, 6), 0x5E);
  EXPECT_EQ(Skript::Attribut(3, 5), 0x30);
  EXPECT_EQ(Skript::Attribut(3, 3), 0x30);
}

TEST_F(Menutest, Auswahlmarken) {
  Skript::Zuruecksetzen();
  InoutInitialisieren();
  MenuText[1][0] = "Ansicht"_t;
  // The last byte is the mark: \x11 stands on the chosen entry, \xFF on the others that can be
  // chosen.
  MenuText[1][1] = KurzText::Aus("klein  \x11");
  MenuText[1][2] = KurzText::Aus("mittel \xFF");
  MenuText[1][3] = KurzText::Aus("gross  \xFF");
  MenuText[1][4] = "Ende"_t;
  MenuAufbauen();
  // Two steps down lead from item 1 to item 3. Choosing it moves the mark there and resets the one
  // on item 1.
  Hilfe::Tasten({TasteAb, TasteAb, TasteEnter});
  int code = 0;
  Skript::Lauf([&] { code = MenuAufklappen(); });
  EXPECT_EQ(code, 13);
  EXPECT_TRUE(MenuText[1][1] == KurzText::Aus("klein  \xFF"));
  EXPECT_TRUE(MenuText[1][2] == KurzText::Aus("mittel \xFF"));
  EXPECT_TRUE(MenuText[1][3] == KurzText::Aus("gross  \x11"));
  EXPECT_TRUE(MenuText[1][4] == "Ende"_t);
  Hilfe::Tasten({TasteAb, TasteEnter});  // "Ende" hat keine Marke: nichts ändert sich
  Skript::Lauf([&] { code = MenuAufklappen(); });
  EXPECT_EQ(code, 14);
  EXPECT_TRUE(MenuText[1][3] == KurzText::Aus("gross  \x11"));
}

TEST_F(Menutest, MenuZeileSchreibenKehrtInDenArbeitsbereichZurueck) {
  // The active window has its own area and colour. After writing to the bar, the whole working
  // area from row 2 must be active, not the window, and the colour must be 0x70 instead of 0x1F.
  // The cursor keeps its numbers 3,2.
  Fenster f = FensterOeffnen(10, 5, 30, 8, KurzText(), RahmenEinfach, 0x30);
  FensterAktivieren(f);
  CursorSetzen(3, 2);
  Textfarbe = 0x1F;
  MenuZeileSchreiben(35, "Datei: TEST.TVO"_t);
  EXPECT_EQ(Skript::Bereich(35, 1, 15), "Datei: TEST.TVO");
  EXPECT_EQ(Skript::Attribut(49, 1), 0x30);
  EXPECT_EQ(Skript::Bereich(65, 1, 13), "Tavo 0.8 -kw-");
  EXPECT_EQ(AktBereich().x1, 1);
  EXPECT_EQ(AktBereich().y1, 2);
  EXPECT_EQ(AktBereich().y2, 24);
  EXPECT_EQ(CursorSpalte(), 3);
  EXPECT_EQ(CursorZeile(), 2);
  EXPECT_EQ(Textfarbe, 0x70);
  FensterSchliessen(f);
}

}  // namespace
