// Frage nach Gruppe oder Bereich und der Gang durch die Gruppen mit Kopien.
#include "hilfe.h"

using namespace Hilfe;

namespace {

using Inout::TasteEnter;
using Inout::TasteEsc;
using Inout::TasteRueck;

// The tests queue all their keys first and then start the command with Skript::Lauf. If the keys
// run out while a window or question is open, code is 0 and the screen can be checked; if the
// command returns, code is -1 and the sent bytes can be checked. That is why many cases run twice,
// the second time with further keys.
class Bereich : public DruckTest {
 protected:
  // The records of a group stand together and the groups follow in order, so 7a-7f covers one
  // unbroken stretch of the register. Groups with one digit carry a leading blank here, while the
  // typed input has none.
  void Sortiert() {
    Fuellen({" 6b\tA\ta", " 6b\tB\tb", " 7a\tC\tc", " 7a\tD\td", " 7b\tE\te", " 7c\tF\tf",
             " 7d\tG\tg", " 7e\tH\th", " 7f\tI\ti", " 7f\tJ\tj", " 8a\tK\tk"});
  }
  // Tippt die Gruppe, bestätigt und läuft bis in die Kopienfrage.
  static Skript::Ergebnis BisZurKopienfrage(const std::string& eingabe) {
    Skript::Tippen(eingabe);
    Skript::Taste(TasteEnter);
    return Skript::Lauf([] { Datei::GruppenlistenBefehl(); });
  }
};

TEST_F(Bereich, GruppenUndBereiche) {
  // For 7f-7a the ends are swapped into order. For 7a-7z the end does not exist, so the range
  // shrinks to its start: the prompt names 7a alone and one list is printed. A slash separates the
  // ends just as a hyphen does.
  struct Fall {
    const char* eingabe;
    const char* prompt;
    std::vector<std::string> koepfe;
  } faelle[] = {
      {"6b", "Anzahl der Kopien der 6b : ", {"6b"}},
      {"7a-7f", "Anzahl der Kopien der 7a-7f : ", {"7a", "7b", "7c", "7d", "7e", "7f"}},
      {"7f-7a", "Anzahl der Kopien der 7a-7f : ", {"7a", "7b", "7c", "7d", "7e", "7f"}},
      {"7a-7z", "Anzahl der Kopien der 7a : ", {"7a"}},
      {"7c/8a", "Anzahl der Kopien der 7c-8a : ", {"7c", "7d", "7e", "7f", "8a"}},
  };
  for (const Fall& f : faelle) {
    // gtest calls SetUp once per test, not once per case, so it is called by hand to start with an
    // empty register and no sent bytes.
    SetUp();
    Sortiert();
    auto e = BisZurKopienfrage(f.eingabe);
    ASSERT_EQ(e.code, 0) << f.eingabe;
    EXPECT_TRUE(AufSchirm(f.prompt)) << f.eingabe;
    EXPECT_TRUE(AufSchirm(" Gruppenlisten ")) << f.eingabe;
    // The printer is not asked for its status while the number of copies is still open.
    EXPECT_EQ(Lpt::Test::Statusabfragen(), 0) << f.eingabe;

    SetUp();
    Sortiert();
    Skript::Tippen(f.eingabe);
    Skript::Taste(TasteEnter);
    // The second Enter accepts the preset number of copies; one head per group in the result shows
    // that it is 1.
    Skript::Taste(TasteEnter);
    e = Skript::Lauf([] { Datei::GruppenlistenBefehl(); });
    EXPECT_EQ(e.code, -1) << f.eingabe;
    EXPECT_EQ(Koepfe(Gesendet()), f.koepfe) << f.eingabe;
  }
}

TEST_F(Bereich, KopienJeGruppeHintereinanderUngueltigeWerdenNeuGefragt) {
  Sortiert();
  Skript::Tippen("7a-7b");
  Skript::Taste(TasteEnter);
  for (const char* falsch : {"0", "-2", "x", ""}) {
    // Two Backspaces clear the longest of these inputs, "-2", as well as the shorter ones.
    Skript::Taste(TasteRueck);
    Skript::Taste(TasteRueck);
    Skript::Tippen(falsch);
    Skript::Taste(TasteEnter);
  }
  Skript::Taste(TasteRueck);
  Skript::Tippen("3");
  // The 3 has been typed but not confirmed, so the run ends with the question still open.
  auto e = Skript::Lauf([] { Datei::GruppenlistenBefehl(); });
  ASSERT_EQ(e.code, 0);  // noch in der Kopienfrage, ohne Meldung
  EXPECT_TRUE(AufSchirm("Anzahl der Kopien der 7a-7b : "));
  EXPECT_FALSE(AufSchirm("Gruppe nicht gefunden"));

  SetUp();
  Sortiert();
  Skript::Tippen("7a-7b");
  Skript::Taste(TasteEnter);
  Skript::Taste(TasteRueck);
  Skript::Tippen("0");
  Skript::Taste(TasteEnter);
  Skript::Taste(TasteRueck);
  Skript::Tippen("3");
  Skript::Taste(TasteEnter);
  e = Skript::Lauf([] { Datei::GruppenlistenBefehl(); });
  EXPECT_EQ(e.code, -1);
  // The copies of a group come out one after the other, 7a three times and then 7b three times,
  // not the whole range three times over.
  EXPECT_EQ(Koepfe(Gesendet()), (std::vector<std::string>{"7a", "7a", "7a", "7b", "7b", "7b"}));
}

TEST_F(Bereich, NichtGefundenFragtMitDerselbenEingabeNeu) {
  Sortiert();
  // Upper and lower case count: the register holds 7a, and 7A does not match it.
  Skript::Tippen("7A");
  Skript::Taste(TasteEnter);
  auto e = Skript::Lauf([] { Datei::GruppenlistenBefehl(); });
  ASSERT_EQ(e.code, 0);
  EXPECT_TRUE(AufSchirm("Gruppe nicht gefunden! (Eingabebeispiele:  6b  oder 7a-7f)"));

  SetUp();
  Sortiert();
  Skript::Tippen("7A");
  Skript::Taste(TasteEnter);
  Skript::Taste(TasteEnter);  // Nochmal
  e = Skript::Lauf([] { Datei::GruppenlistenBefehl(); });
  ASSERT_EQ(e.code, 0);
  EXPECT_TRUE(AufSchirm(" Liste(n) ausdrucken "));
  EXPECT_TRUE(AufSchirm("Gruppe (von-bis):   7A"));

  // Im leeren Register findet keine Eingabe etwas; Abbruch prüft keinen Drucker.
  SetUp();
  Skript::Tippen("7a");
  Skript::Taste(TasteEnter);
  Skript::Taste(TasteEsc);
  e = Skript::Lauf([] { Datei::InfolistenBefehl(); });
  EXPECT_EQ(e.code, -1);
  EXPECT_EQ(Lpt::Test::Statusabfragen(), 0);
  EXPECT_EQ(Gesendet(), "");
}

TEST_F(Bereich, GruppeOhneBuchstabeUndVerstreuteGruppe) {
  // " 7" vor 7a: von und bis werden 7, nur Gruppe 7 wird gedruckt.
  Fuellen({" 7\tA\ta", " 7a\tB\tb", " 7b\tC\tc"});
  auto e = BisZurKopienfrage("7a-7f");
  ASSERT_EQ(e.code, 0);
  EXPECT_TRUE(AufSchirm("Anzahl der Kopien der 7-7 : "));
  SetUp();
  Fuellen({" 7\tA\ta", " 7a\tB\tb", " 7b\tC\tc"});
  Skript::Tippen("7a-7f");
  Skript::Taste(TasteEnter);
  Skript::Taste(TasteEnter);
  e = Skript::Lauf([] { Datei::GruppenlistenBefehl(); });
  EXPECT_EQ(Koepfe(Gesendet()), (std::vector<std::string>{"7"}));

  // Eine verstreute Gruppe: allein nur ihr erster Lauf, im Bereich jeder Lauf.
  SetUp();
  Fuellen({" 7a\tA\ta", " 7a\tB\tb", " 7b\tC\tc", " 7a\tD\td", " 7c\tE\te"});
  Skript::Tippen("7a");
  Skript::Taste(TasteEnter);
  Skript::Taste(TasteEnter);
  Skript::Lauf([] { Datei::GruppenlistenBefehl(); });
  EXPECT_EQ(Koepfe(Gesendet()), (std::vector<std::string>{"7a"}));
  // The first run of 7a has two records. A line numbered 3 would mean that the later record D had
  // been added to the list.
  EXPECT_EQ(Gesendet().find(" 3."), std::string::npos);

  SetUp();
  Fuellen({" 7a\tA\ta", " 7a\tB\tb", " 7b\tC\tc", " 7a\tD\td", " 7c\tE\te"});
  Skript::Tippen("7a-7c");
  Skript::Taste(TasteEnter);
  Skript::Taste(TasteEnter);
  Skript::Lauf([] { Datei::InfolistenBefehl(); });
  // The range follows the register record by record, so 7a gets a second list after 7b instead of
  // being merged with the first.
  EXPECT_EQ(Koepfe(Gesendet()), (std::vector<std::string>{"7a", "7b", "7a", "7c"}));
  // The literal is split after \x1B because E is a hex digit and would otherwise become part of
  // the escape.
  const std::string info = "\x1B" "E\x1B(10U\x1B(s2Q\x1B&l26A\x1B(s6T\x1B&a5L";
  EXPECT_EQ(Gesendet().substr(0, info.size()), info);
}

}  // namespace
