// Rettungsdateien: beim Start angeboten, wenn neuer als die Datendatei;
// nach dem Speichern entfernt; landen auch ohne beschreibbaren Datenordner.
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>

#include "hilfe.h"
#include "platform/dos_rettung.h"

using namespace Hilfe;

namespace {

const char* const Angebot = "Es gibt eine Rettungsdatei mit ungesicherten Änderungen:";

class Rettung : public DateiTest {
 protected:
  // Eine Datei auf einen Tag im Jahr 2000 zurückdatieren.
  void Alt(const std::string& name) {
    struct timeval t[2] = {{946728000, 0}, {946728000, 0}};
    ASSERT_EQ(utimes(Pfad(name).c_str(), t), 0);
  }
  // Ein Start in diesem Ordner; C: ist wieder der Testordner.
  Skript::Ergebnis Start() {
    auto e = Lauf([] {
      Tavo::Starten();
    });
    return e;
  }
  void StartBisAngebot() {
    Skript::Zuruecksetzen();
    auto e = Start();
    ASSERT_EQ(e.halt, Skript::Halt::Angehalten) << SchirmText();
    ASSERT_GT(ZeileVon(Angebot), 0) << SchirmText();
  }
  void StartMit(uint16_t taste) {
    Skript::Zuruecksetzen();
    Tasten({taste});
    ASSERT_EQ(Start().code, -1) << SchirmText();
  }
};

TEST_F(Rettung, JaLaedtSieAlsRegisterDerDatendatei) {
  Schreiben("TAVO.INI", "D.TVO\r\n");
  Schreiben("D.TVO", "alt\r\n");
  Alt("D.TVO");
  Schreiben("D.SAV", " 7c\tNeu\r\n");
  StartBisAngebot();
  EXPECT_TRUE(AufSchirm("D.SAV")) << SchirmText();
  EXPECT_TRUE(AufSchirm(" Ja ")) << SchirmText();
  StartMit(Inout::TasteEnter);
  EXPECT_EQ(Register(), std::vector<std::string>{" 7c\tNeu"});
  EXPECT_EQ(Bank::DateiName.Roh(), "D.TVO");
  EXPECT_TRUE(Bank::Geaendert);
  EXPECT_EQ(Lesen("D.TVO"), "alt\r\n");

  // Gespeichert: die .TVO hält es, die Rettung ist überholt und weg.
  Skript::Zuruecksetzen();
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("D.TVO"), " 7c\tNeu\r\n");
  EXPECT_FALSE(Da("D.SAV"));
  EXPECT_FALSE(Bank::Geaendert);
}

TEST_F(Rettung, NeinBehaeltSieAuchNachDemSpeichern) {
  Schreiben("TAVO.INI", "D.TVO\r\n");
  Schreiben("D.TVO", "alt\r\n");
  Alt("D.TVO");
  Schreiben("D.SA3", "neu\r\n");
  StartMit(Inout::TasteEsc);
  EXPECT_EQ(Register(), std::vector<std::string>{"alt"});
  EXPECT_FALSE(Bank::Geaendert);
  Bank::Geaendert = true;
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("D.SA3"), "neu\r\n");
}

// Von Hand geladen: gespeichert wird die .TVO daneben, die Rettung ist dann weg.
TEST_F(Rettung, GeladeneRettungWirdAlsTvoGespeichert) {
  Schreiben("D.TVO", "alt\r\n");
  Schreiben("D.SAV", "neu\r\n");
  ASSERT_EQ(Lauf([] { Datei::Laden("D.SAV"_t); }).code, -1) << SchirmText();
  EXPECT_EQ(Bank::DateiName.Roh(), "D.TVO");
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("D.TVO"), "neu\r\n");
  EXPECT_EQ(Lesen("D.BAK"), "alt\r\n");
  EXPECT_FALSE(Da("D.SAV"));
}

TEST_F(Rettung, AelterAlsDieDatendateiKeinAngebot) {
  Schreiben("TAVO.INI", "D.TVO\r\n");
  Schreiben("D.SAV", "alt\r\n");
  Alt("D.SAV");
  Schreiben("D.TVO", "a\r\n");
  Skript::Zuruecksetzen();
  ASSERT_EQ(Start().code, -1) << SchirmText();
  EXPECT_EQ(ZeileVon(Angebot), 0) << SchirmText();
  EXPECT_EQ(Register(), std::vector<std::string>{"a"});
}

// Der Ordner der Datendatei lässt sich nicht beschreiben (hier: er ist eine
// Datei, das wirkt auch für root): die Rettung geht in den Arbeitsordner, und
// der nächste Start findet sie dort.
TEST_F(Rettung, OhneDatenordnerInDenArbeitsordner) {
  Schreiben("DATEN", "keine Ordner");
  RegisterFuellen({" 5a\tX"});
  Bank::DateiName = "C:\\DATEN\\D.TVO"_t;
  Bank::Geaendert = true;
  ASSERT_EQ(Lauf([] { PC::Notsicherung(); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("D.SAV"), " 5a\tX\r\n");

  Schreiben("TAVO.INI", "C:\\DATEN\\D.TVO\r\n");
  Skript::Zuruecksetzen();
  Tasten({Inout::TasteEnter, Inout::TasteEnter});  // "Ende" der Ladefehlermeldung, dann "Ja"
  ASSERT_EQ(Start().code, -1) << SchirmText();
  EXPECT_EQ(Register(), std::vector<std::string>{" 5a\tX"});
  EXPECT_EQ(Bank::DateiName.Roh(), "C:\\DATEN\\D.TVO");
  EXPECT_TRUE(Bank::Geaendert);
}

// Weder Datenordner noch Arbeitsordner (er liegt auf keinem Laufwerk): der
// Heimatordner.
TEST_F(Rettung, SonstInDenHeimatordner) {
  Schreiben("DATEN", "keine Ordner");
  mkdir(Pfad("HEIM").c_str(), 0755);
  setenv("HOME", Pfad("HEIM").c_str(), 1);
  ASSERT_EQ(chdir("/"), 0);
  RegisterFuellen({"10b\tY"});
  Bank::DateiName = "C:\\DATEN\\NOTE.TVO"_t;
  Bank::Geaendert = true;
  ASSERT_EQ(Lauf([] { PC::Notsicherung(); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("HEIM/NOTE.SAV"), "10b\tY\r\n");
  EXPECT_FALSE(Da("NOTE.SAV"));

  // Ein Speichern, dessen Start sie nie fand, lässt sie liegen: der nächste
  // Start bietet sie an.
  ASSERT_EQ(mkdir(Pfad("D2").c_str(), 0755), 0);
  Bank::DateiName = "C:\\D2\\NOTE.TVO"_t;
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("D2/NOTE.TVO"), "10b\tY\r\n");
  EXPECT_EQ(Lesen("HEIM/NOTE.SAV"), "10b\tY\r\n");
}

// Die Rettung eines anderen Tavo unter dem Namen, unter dem ein Register
// ohne Datei zum ersten Mal gespeichert wird, ist nicht überholt: sie bleibt.
TEST_F(Rettung, FremdeRettungBleibtBeimErstenSpeichernUnterNeuemNamen) {
  StartMit(Inout::TasteEsc);
  EXPECT_EQ(ZeileVon(Angebot), 0) << SchirmText();
  ASSERT_TRUE(Bank::DateiName.Leer());
  Schreiben("NEU.SAV", " 9a\tFremd\r\n");  // ein anderer Tavo endete mit Strg+C
  RegisterFuellen({" 5b\tEigen"});
  Bank::DateiName = "NEU.TVO"_t;  // wie nach dem Namen für "speichern"
  Bank::Geaendert = true;
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("NEU.TVO"), " 5b\tEigen\r\n");
  EXPECT_EQ(Lesen("NEU.SAV"), " 9a\tFremd\r\n");
}

}  // namespace

namespace {

// Hält ein anderer (eine eigene Öffnung der Datei) die Sperre des Registers?
bool Gesperrt(const std::string& pfad) {
  const int fd = open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool belegt = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return belegt;
}

// Die Sperre folgt dem Register: geladen, aus einer Rettung übernommen oder
// eine Rettung von Hand geladen, stets auf der Datendatei.
TEST_F(Rettung, SperreAufDerDatendateiNachJedemWeg) {
  Schreiben("TAVO.INI", "D.TVO\r\n");
  Schreiben("D.TVO", "alt\r\n");
  Alt("D.TVO");
  Schreiben("D.SAV", " 7c\tNeu\r\n");
  StartMit(Inout::TasteEnter);  // "Ja"
  ASSERT_EQ(Register(), std::vector<std::string>{" 7c\tNeu"});
  EXPECT_TRUE(Gesperrt(Pfad("D.TVO")));

  StartMit(Inout::TasteEsc);  // "Nein": die geladene Datendatei
  EXPECT_TRUE(Gesperrt(Pfad("D.TVO")));

  Datei::DateiVergessen();
  EXPECT_FALSE(Gesperrt(Pfad("D.TVO")));
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Laden("D.SAV"_t); }).code, -1) << SchirmText();
  EXPECT_TRUE(Gesperrt(Pfad("D.TVO")));
}

}  // namespace

namespace {

// Die mit "Nein" behaltene Rettung verliert ihren Namen nicht, auch wenn sie
// die älteste der zehn ist: Platz macht die nächstälteste.
// Von Hand geladen: hält ein anderer Tavo die .TVO daneben, kommt der Hinweis.
TEST_F(Rettung, VonHandGeladenSiehtDenAnderenTavoAnDerTvo) {
  Schreiben("D.TVO", "alt\r\n");
  Schreiben("D.SAV", "neu\r\n");
  const int fremd = open(Pfad("D.TVO").c_str(), O_RDONLY);
  ASSERT_GE(fremd, 0);
  ASSERT_EQ(flock(fremd, LOCK_SH), 0);
  ASSERT_EQ(Lauf([] { Datei::Laden("D.SAV"_t); }).halt, Skript::Halt::Angehalten);
  EXPECT_GT(ZeileVon("Die Datei ist schon in einem anderen Tavo geöffnet!"), 0) << SchirmText();
  close(fremd);
}

TEST_F(Rettung, BehalteneRettungMachtKeinenPlatz) {
  Schreiben("TAVO.INI", "D.TVO\r\n");
  Schreiben("D.TVO", "alt\r\n");
  Alt("D.TVO");
  for (int k = 0; k < 10; ++k) {
    const std::string name = k == 0 ? "D.SAV" : "D.SA" + std::to_string(k);
    Schreiben(name, "rettung " + std::to_string(k) + "\r\n");
    const struct timeval t[2] = {{946728000 + 3600 * (k == 4 ? 90 : k), 0}, {946728000 + 3600 * (k == 4 ? 90 : k), 0}};
    ASSERT_EQ(utimes(Pfad(name).c_str(), t), 0);
  }
  StartMit(Inout::TasteEsc);  // angeboten wird D.SA4 (die neueste): "Nein"
  ASSERT_EQ(Datei::BehalteneRettung(), Pfad("D.SA4"));
  const struct timeval uralt[2] = {{946000000, 0}, {946000000, 0}};
  ASSERT_EQ(utimes(Pfad("D.SA4").c_str(), uralt), 0);  // jetzt die älteste
  RegisterFuellen({"neu"});
  Bank::Geaendert = true;
  ASSERT_EQ(Lauf([] { PC::Notsicherung(); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("D.SA4"), "rettung 4\r\n");
  EXPECT_EQ(Lesen("D.SAV"), "neu\r\n");  // die nächstälteste
}

}  // namespace

namespace {

// Eine gelöschte Datei gibt ihre Knotennummer frei, die nächste neue kann
// sie bekommen (ext4 tut das gern). Eine Rettung, die nach der Suche den
// Namen und so die Nummer der gefundenen übernahm, ist nicht die gefundene:
// sie bleibt beim Entfernen nach dem Speichern liegen.
TEST_F(Rettung, NeueDateiMitNummerDerGefundenenBleibt) {
  Schreiben("D.SAV", "gefunden\r\n");
  std::vector<Dos::RettungsFund> funde;
  ASSERT_TRUE(Dos::RettungenSuchen(1, "D", funde));
  ASSERT_EQ(funde.size(), 1u);
  ASSERT_EQ(unlink(Pfad("D.SAV").c_str()), 0);
  Schreiben("D.SAV", "spaeter gerettet\r\n");
  // Wie nach der Wiedervergabe: Gerät und Knoten der neuen Datei.
  struct stat st;
  ASSERT_EQ(lstat(Pfad("D.SAV").c_str(), &st), 0);
  funde[0].geraet = uint64_t(st.st_dev);
  funde[0].knoten = uint64_t(st.st_ino);
  EXPECT_EQ(Dos::RettungEntfernen(funde[0]), Dos::DateiFehlt);
  EXPECT_EQ(Lesen("D.SAV"), "spaeter gerettet\r\n");

  // Die gefundene selbst geht.
  ASSERT_TRUE(Dos::RettungenSuchen(1, "D", funde));
  ASSERT_EQ(funde.size(), 1u);
  EXPECT_EQ(Dos::RettungEntfernen(funde[0]), Dos::Ok);
  EXPECT_FALSE(Da("D.SAV"));
}

}  // namespace
