// Rettungen am echten Programm: eine beim Start übernommene Rettung hält die
// Sperre der Datendatei; ein verschwundener Datenordner beim Programmende
// fragt nach "Nochmal", und nach seiner Rückkehr wird dort gespeichert.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "e2e/ablauf.h"

using namespace Ablauf;

namespace {

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }

const std::string Alt = Zeile({"7c", "Zorn", "Anna"}) + "\r\n";
const std::string Gerettet = Zeile({"7c", "Zorn", "Anna"}) + "\r\n" + Zeile({"7c", "Adam", "Bert"}) + "\r\n" +
                             Zeile({"8a", "Nagel", "Carl"}) + "\r\n";
const char* const Angebot = "Es gibt eine Rettungsdatei mit ungesicherten Änderungen:";
const char* const Hinweis = "Die Datei ist schon in einem anderen Tavo geöffnet!";

void Zurueckdatieren(const std::string& pfad) {
  const struct timeval t[2] = {{946728000, 0}, {946728000, 0}};
  ASSERT_EQ(utimes(pfad.c_str(), t), 0);
}

// "Ja" zum Angebot: das Register gehört der .TVO, und ein zweiter Tavo auf
// ihr bekommt den Hinweis.
TEST(Rettung, UebernommenDannZweiterTavoBekommtDenHinweis) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"KLASSE.TVO", Alt}, {"TAVO.INI", "KLASSE.TVO\r\n"}});
  Zurueckdatieren(o.pfad + "/KLASSE.TVO");
  o.Schreiben("KLASSE.SAV", Gerettet);

  Programm erster(o);
  ASSERT_TRUE(erster.Warte(Angebot, 8000)) << erster.Bild();
  EXPECT_TRUE(erster.Zeigt("KLASSE.SAV")) << erster.Bild();
  erster.Taste("Enter");  // "Ja"
  ASSERT_TRUE(erster.WarteZeile(1, "1(3)", 8000)) << erster.Bild();
  EXPECT_FALSE(erster.Zeigt(Hinweis));

  Programm zweiter(o);
  ASSERT_TRUE(zweiter.Warte(Hinweis, 8000)) << zweiter.Bild();
  zweiter.Taste("Enter");
  // Die Rettung liegt noch und ist neuer: auch ihm wird sie angeboten.
  ASSERT_TRUE(zweiter.Warte(Angebot, 8000)) << zweiter.Bild();
  zweiter.Taste("Esc");
  ASSERT_TRUE(zweiter.WarteZeile(1, "1(1)", 8000)) << zweiter.Bild();
  EXPECT_EQ(o.Lesen("KLASSE.TVO"), Alt);
  zweiter.s->Signal(SIGKILL);
  erster.s->Signal(SIGKILL);
}

// Der Datenordner verschwindet während des Laufs (Stick gezogen): beim
// Programmende die Frage nach "Nochmal" statt "von außen geändert"; ist er
// wieder da, speichert "Nochmal" dort und das Programm endet.
TEST(Rettung, OrdnerFortBeimEndeDannNochmal) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o;
  o.Schreiben("TAVO.INI", "STICK\\KLASSE.TVO\r\n");
  ASSERT_EQ(mkdir((o.pfad + "/STICK").c_str(), 0755), 0);
  o.Schreiben("STICK/KLASSE.TVO", Gerettet);
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(3)", 8000)) << p.Bild();
  p.Taste("Strg+F10");  // sortieren: geändert
  ASSERT_EQ(rename((o.pfad + "/STICK").c_str(), (o.pfad + "/WEG").c_str()), 0);

  p.Menu(1, 1);  // Programmende
  ASSERT_TRUE(p.Warte("Wollen Sie wirklich das Programm verlassen und die Daten speichern?")) << p.Bild();
  p.Taste("Enter");
  ASSERT_TRUE(p.Warte("Es gibt Probleme beim Zugriff auf die Disk (evt. schreibgeschützt)!")) << p.Bild();
  EXPECT_FALSE(p.Zeigt("von außen geändert")) << p.Bild();
  EXPECT_TRUE(p.Zeigt(" Nochmal ")) << p.Bild();

  ASSERT_EQ(rename((o.pfad + "/WEG").c_str(), (o.pfad + "/STICK").c_str()), 0);
  p.Taste("Enter");  // "Nochmal"
  EXPECT_EQ(p.Ende(8000), 0) << p.Bild();
  EXPECT_EQ(o.Lesen("STICK/KLASSE.BAK"), Gerettet);
  const std::string neu = o.Lesen("STICK/KLASSE.TVO");
  EXPECT_EQ(neu.size(), Gerettet.size());
  EXPECT_NE(neu, Gerettet);  // sortiert
  EXPECT_FALSE(o.Da("KLASSE.SAV"));
}

}  // namespace
