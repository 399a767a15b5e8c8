// Die DOS-Sicht am echten Programm: eine Datei, die unter ihrem Kurznamen
// geladen wurde, wird unter ihrem langen Namen gespeichert und trifft nie
// ihre Nachbarin; ein zu tiefes Arbeitsverzeichnis wird Laufwerk D:, und
// Dateiauswahl und "speichern unter" bleiben dort.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "e2e/ablauf.h"

namespace {

using namespace Ablauf;

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }
#define PROGRAMM_NOETIG() \
  if (!ProgrammDa()) GTEST_SKIP() << "Programm " TAVO_PROGRAMM " noch nicht gebaut"

const std::string Jahr2024 = Zeile({" 7c", "Abel", "Anna", "w"}) + "\r\n";
const std::string Jahr2025 = Zeile({" 8a", "Zander", "Zoe", "w"}) + "\r\n";

// Der Fall, der Daten kostete: SCHULJ~1.TVO ist schuljahr_2024.tvo, auch
// nachdem die Sicherung entstand und eine Nachbarin erschien, die früher sortiert.
TEST(Laufwerke, SpeichernUeberKurznamenTrifftDenLangenNamen) {
  PROGRAMM_NOETIG();
  Ordner o({{"TAVO.INI", "SCHULJ~1.TVO\r\n"},
            {"schuljahr_2024.tvo", Jahr2024},
            {"schuljahr_2025.tvo", Jahr2025}});
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(1)")) << p.Bild();
  ASSERT_TRUE(p.Warte("Abel")) << p.Bild();
  p.Menu(1, 3);  // speichern
  ASSERT_TRUE(p.WarteDatei(o, "schuljahr_2024.BAK", Jahr2024)) << p.Bild();
  o.Schreiben("schuljahr_2000.tvo", Jahr2025);  // erscheint, während das Programm läuft
  p.Menu(1, 3);  // noch einmal speichern
  ASSERT_TRUE(p.WarteDatei(o, "schuljahr_2024.tvo", Jahr2024)) << p.Bild();
  ASSERT_TRUE(p.s->WarteAufRuhe());  // fertig gespeichert
  EXPECT_EQ(o.Lesen("schuljahr_2025.tvo"), Jahr2025);
  EXPECT_EQ(o.Lesen("schuljahr_2000.tvo"), Jahr2025);
  EXPECT_EQ(o.Lesen("schuljahr_2024.BAK"), Jahr2024);
  // keine Datei unter dem Kurznamen
  for (const auto& n : o.Namen()) EXPECT_EQ(n.find('~'), std::string::npos) << n;
  // die Dateiauswahl zeigt die Kurznamen
  p.Menu(1, 5);  // laden
  ASSERT_TRUE(p.Warte("SCHULJ~1.BAK")) << p.Bild();
  EXPECT_TRUE(p.Zeigt("SCHULJ~1.TVO")) << p.Bild();
  EXPECT_TRUE(p.Zeigt("SCHULJ~2.TVO")) << p.Bild();
  EXPECT_TRUE(p.Zeigt("SCHULJ~3.TVO")) << p.Bild();
}

TEST(Laufwerke, ZuTiefesArbeitsverzeichnisWirdLaufwerkD) {
  PROGRAMM_NOETIG();
  Ordner o;
  std::string tief = o.pfad;
  for (int i = 0; i < 8; ++i) {
    tief += "/verzeichnis" + std::to_string(i);
    ASSERT_EQ(mkdir(tief.c_str(), 0755), 0);
  }
  const std::string rel = tief.substr(o.pfad.size() + 1) + "/";
  o.Schreiben(rel + "TAVO.INI", "9798.TVO\r\n");
  o.Schreiben(rel + "9798.TVO", Jahr2024);
  const std::string wurzel = o.pfad;
  o.pfad = tief;  // das Programm startet im tiefen Ordner
  Programm p(o);
  o.pfad = wurzel;
  ASSERT_TRUE(p.WarteZeile(1, "1(1)")) << p.Bild();
  p.Menu(1, 5);  // laden: die Auswahl öffnet im Arbeitsverzeichnis
  ASSERT_TRUE(p.Warte(" D:\\ ")) << p.Bild();
  EXPECT_TRUE(p.Zeigt("9798.TVO")) << p.Bild();
  EXPECT_TRUE(p.Zeigt("TAVO.INI")) << p.Bild();
  p.Taste("Esc");
  ASSERT_TRUE(p.WarteWeg(" D:\\ ")) << p.Bild();
  p.Menu(1, 4);  // speichern unter: der Vorschlag liegt dort
  ASSERT_TRUE(p.Warte("D:\\9798.TVO")) << p.Bild();
  p.Taste("Enter");
  EXPECT_TRUE(p.WarteDatei(o, rel + "9798.BAK", Jahr2024)) << p.Bild();
  EXPECT_EQ(o.Lesen(rel + "9798.TVO"), Jahr2024);
  EXPECT_EQ(access("/9798.TVO", F_OK), -1);  // nichts in der Wurzel des Rechners
}

// Eine Datendatei aus einer endlosen Zeile (8 GiB, dünn belegt): die
// Formatmeldung kommt sofort, nicht nach dem Lesen der ganzen Datei.
TEST(Laufwerke, EndloseZeileGibtSofortDieFormatmeldung) {
  PROGRAMM_NOETIG();
  Ordner o({{"TAVO.INI", "ENDLOS.TVO\r\n"}, {"ENDLOS.TVO", ""}});
  ASSERT_EQ(truncate((o.pfad + "/ENDLOS.TVO").c_str(), 8LL << 30), 0);
  Programm p(o);
  EXPECT_TRUE(p.Warte("Formatfehler", 3000)) << p.Bild();
}

// Dasselbe als TAVO.INI: gleich die Meldung, die Datei nicht laden zu können.
TEST(Laufwerke, EndloseEinstellungsdateiHaeltDenStartNichtAuf) {
  PROGRAMM_NOETIG();
  Ordner o({{"TAVO.INI", ""}, {"LEER.TXT", ""}});
  ASSERT_EQ(truncate((o.pfad + "/TAVO.INI").c_str(), 8LL << 30), 0);
  Programm p(o);
  EXPECT_TRUE(p.Warte("Datei kann nicht automatisch geladen werden!", 3000)) << p.Bild();
}

}  // namespace
