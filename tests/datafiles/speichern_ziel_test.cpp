// Wohin ein Speichern schreiben darf: nie auf ein Gerät, eine Pipe, einen
// Ordner oder einen Verweis ins Leere; nie über eine Datei, die nur in
// TAVO.INI stand; immer in die geladene Datei, wohin das Verzeichnis auch
// wechselt. Dazu der Hinweis auf einen anderen Tavo.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <algorithm>
#include <functional>

#include "hilfe.h"

using namespace Hilfe;

namespace {

const char* const Geraet = "Unter diesem Namen steht ein Gerät oder Ordner, keine Datei!";
const char* const Zugriff = "Es gibt Probleme beim Zugriff auf die Disk (evt. schreibgeschützt)!";

class Ziel : public DateiTest {
 protected:
  // Art und Inhalt jedes Eintrags im Ordner (Verweise nicht verfolgt).
  std::string Zustand() const {
    std::string s;
    for (const std::string& n : Namen()) {
      struct stat st;
      lstat(Pfad(n).c_str(), &st);
      s += n + ":" + std::to_string(st.st_mode & S_IFMT) + ":" + (S_ISREG(st.st_mode) ? Lesen(n) : "") + "\n";
    }
    return s;
  }
  std::vector<std::string> Namen() const {
    std::vector<std::string> v;
    if (DIR* d = opendir(ordner.c_str())) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') v.push_back(e->d_name);
      closedir(d);
    }
    std::sort(v.begin(), v.end());
    return v;
  }
};

TEST_F(Ziel, NieAufGeraetPipeOrdnerOderVerweisInsLeere) {
  struct Fall {
    const char* wozu;
    const char* name;
    std::function<void(const std::string&)> anlegen;
  };
  const Fall faelle[] = {
      {"Pipe", "DRUCK.TVO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }},
      {"Verweis auf ein Gerät", "NULL.TVO", [](const std::string& p) { symlink("/dev/null", p.c_str()); }},
      {"Verweis ins Leere", "LEER.TVO", [](const std::string& p) { symlink("/nirgends/x.tvo", p.c_str()); }},
      {"Ordner", "ORDNER.TVO", [](const std::string& p) { mkdir(p.c_str(), 0700); }},
      {"Druckername", "LPT1", nullptr},
      {"Druckername mit Endung", "PRN.TXT", nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wozu);
    Neustart();
    Schreiben("D.TVO", "alt\r\n");
    if (f.anlegen) f.anlegen(Pfad(f.name));
    AlsGeladen("D.TVO");
    RegisterFuellen({"neu"});
    Bank::Geaendert = false;
    const std::string vorher = Zustand();
    ASSERT_EQ(Unter(f.name, {}).halt, Skript::Halt::Angehalten);
    const int y = ZeileVon(Geraet);
    ASSERT_GT(y, 0) << SchirmText();
    EXPECT_EQ(Skript::Attribut(SpalteVon(y, Geraet), y), 0x30);
    EXPECT_GT(SpalteVon(y + 2, " Abbruch "), 0);
    EXPECT_EQ(Zustand(), vorher);

    Neustart();
    AlsGeladen("D.TVO");
    RegisterFuellen({"neu"});
    ASSERT_EQ(Unter(f.name, {Inout::TasteEnter}).code, -1) << SchirmText();
    EXPECT_EQ(Zustand(), vorher) << "etwas geschrieben, umbenannt oder gelöscht";
    EXPECT_TRUE(Bank::Geaendert);
  }
}

// Eine Sicherung, die kein gewöhnlicher Eintrag ist, wird nicht ersetzt: dann
// wird auch nicht gespeichert (die Zugriffsmeldung, "Abbruch").
TEST_F(Ziel, SicherungAlsPipeVerhindertDasSpeichern) {
  Schreiben("D.TVO", "alt\r\n");
  ASSERT_EQ(mkfifo(Pfad("D.BAK").c_str(), 0600), 0);
  AlsGeladen("D.TVO");
  RegisterFuellen({"neu"});
  Bank::Geaendert = true;
  const std::string vorher = Zustand();
  Tasten({Inout::TasteEsc});
  bool gut = true;
  ASSERT_EQ(Lauf([&] { gut = Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_FALSE(gut);
  EXPECT_EQ(Zustand(), vorher);
  EXPECT_TRUE(Bank::Geaendert);
  (void)Zugriff;
}

// TAVO.INI nennt eine vorhandene Datei, die nicht geladen wurde: "speichern"
// fragt nach einem Namen statt sie zu überschreiben. Einen freien Namen legt
// es an, im Verzeichnis des Starts, auch wenn das Verzeichnis inzwischen
// gewechselt hat.
TEST_F(Ziel, NameAusTavoIniDerNichtGeladenWurde) {
  ASSERT_EQ(mkdir(Pfad("SUB").c_str(), 0700), 0);
  Schreiben("NOTIZ.DAT", "fremd\r\n");
  Schreiben("TAVO.INI", "NOTIZ.DAT\r\n");
  Tasten({Inout::TasteEnter});  // "Datei kann nicht automatisch geladen werden!"
  ASSERT_EQ(Lauf([] { Datei::AutomatischLaden(); }).code, -1) << SchirmText();
  RegisterFuellen({"neu"});
  Bank::Geaendert = true;
  ASSERT_EQ(Lauf([] { Datei::Speichern(Bank::DateiName); }).halt, Skript::Halt::Angehalten);
  EXPECT_TRUE(AufSchirm(" Speichern unter ")) << SchirmText();
  EXPECT_TRUE(AufSchirm("NOTIZ.DAT")) << SchirmText();
  Neustart();
  Tasten({Inout::TasteEnter});
  ASSERT_EQ(Lauf([] { Datei::AutomatischLaden(); }).code, -1);
  RegisterFuellen({"neu"});
  Bank::Geaendert = true;
  Tasten({Inout::TasteEsc});
  bool gut = true;
  ASSERT_EQ(Lauf([&] { gut = Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_FALSE(gut);
  EXPECT_EQ(Lesen("NOTIZ.DAT"), "fremd\r\n");
  EXPECT_FALSE(Da("NOTIZ.BAK"));

  Neustart();
  Schreiben("TAVO.INI", "NEU.TVO\r\n");
  Tasten({Inout::TasteEnter});
  ASSERT_EQ(Lauf([] { Datei::AutomatischLaden(); }).code, -1);
  ASSERT_EQ(Dos::VerzeichnisWechseln("C:\\SUB"_t), Dos::Ok);
  RegisterFuellen({"neu"});
  Nachlauf();
  ASSERT_EQ(Lauf([&] { gut = Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_TRUE(gut);
  EXPECT_EQ(Lesen("NEU.TVO"), "neu\r\n");
  EXPECT_FALSE(Da("SUB/NEU.TVO"));
}

// Mit relativem Namen geladen, dann in einen Unterordner gewechselt (wie
// beim Blättern in der Dateiauswahl): "speichern" schreibt die geladene Datei.
TEST_F(Ziel, RelativGeladenBleibtImOrdnerDesLadens) {
  ASSERT_EQ(mkdir(Pfad("SUB").c_str(), 0700), 0);
  Schreiben("KLASSE.TVO", "oben\r\n");
  Schreiben("SUB/KLASSE.TVO", "unten\r\n");
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Laden("KLASSE.TVO"_t); }).code, -1);
  ASSERT_EQ(Dos::VerzeichnisWechseln("C:\\SUB"_t), Dos::Ok);
  RegisterFuellen({"neu"});
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("KLASSE.TVO"), "neu\r\n");
  EXPECT_EQ(Lesen("KLASSE.BAK"), "oben\r\n");
  EXPECT_EQ(Lesen("SUB/KLASSE.TVO"), "unten\r\n");
  EXPECT_FALSE(Da("SUB/KLASSE.BAK"));
  EXPECT_EQ(Bank::DateiName.Roh(), "KLASSE.TVO");
}

// Hält ein anderer die Sperre, sagt das Laden es gleich; "Nein" auf die
// Frage nach einer Änderung von außen schreibt nichts, "Ja" speichert.
TEST_F(Ziel, AndererTavoUndAenderungVonAussen) {
  Schreiben("D.TVO", "a\r\n");
  const int fremd = open(Pfad("D.TVO").c_str(), O_RDONLY);
  ASSERT_GE(fremd, 0);
  ASSERT_EQ(flock(fremd, LOCK_SH), 0);
  const char* const Hinweis = "Die Datei ist schon in einem anderen Tavo geöffnet!";
  ASSERT_EQ(Lauf([] { Datei::Laden("D.TVO"_t); }).halt, Skript::Halt::Angehalten);
  const int y = ZeileVon(Hinweis);
  ASSERT_GT(y, 0) << SchirmText();
  EXPECT_GT(SpalteVon(y + 2, " Weiter "), 0);
  Neustart();
  Tasten({Inout::TasteEnter});
  ASSERT_EQ(Lauf([] { Datei::Laden("D.TVO"_t); }).code, -1) << SchirmText();
  EXPECT_EQ(Register(), std::vector<std::string>{"a"});
  close(fremd);

  // Ohne fremde Sperre kein Hinweis.
  Neustart();
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Laden("D.TVO"_t); }).code, -1) << SchirmText();

  Schreiben("D.TVO", "von aussen\r\n");
  RegisterFuellen({"neu"});
  Bank::Geaendert = true;
  const char* const Frage = "Die Datei wurde inzwischen von außen geändert! Überschreiben?";
  ASSERT_EQ(Lauf([] { Datei::Speichern(Bank::DateiName); }).halt, Skript::Halt::Angehalten);
  ASSERT_GT(ZeileVon(Frage), 0) << SchirmText();
  Tasten({Inout::TasteEsc});
  bool gut = true;
  ASSERT_EQ(Lauf([&] { gut = Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_FALSE(gut);
  EXPECT_EQ(Lesen("D.TVO"), "von aussen\r\n");
  EXPECT_FALSE(Da("D.BAK"));
  EXPECT_TRUE(Bank::Geaendert);
  EXPECT_EQ(Register(), std::vector<std::string>{"neu"});

  Tasten({Inout::TasteEnter});
  ASSERT_EQ(Lauf([&] { gut = Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_TRUE(gut);
  EXPECT_EQ(Lesen("D.TVO"), "neu\r\n");
  EXPECT_EQ(Lesen("D.BAK"), "von aussen\r\n");
  // Danach ist die eigene Fassung die bekannte: keine Frage mehr.
  Nachlauf();
  ASSERT_EQ(Lauf([&] { gut = Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_TRUE(gut);
}

// Die geladene Datei wird von außen gelöscht, ihr Ordner bleibt: nichts
// wäre zu überschreiben, "speichern" legt sie ohne Frage neu an und lässt
// die Sicherung (die letzte alte Fassung) stehen.
TEST_F(Ziel, VerschwundeneDateiBehaeltIhreSicherung) {
  Schreiben("D.TVO", "v2\r\n");
  Schreiben("D.BAK", "v1\r\n");
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Laden("D.TVO"_t); }).code, -1) << SchirmText();
  ASSERT_EQ(unlink(Pfad("D.TVO").c_str()), 0);
  RegisterFuellen({"v3"});
  Bank::Geaendert = true;
  Nachlauf();
  bool gut = false;
  ASSERT_EQ(Lauf([&] { gut = Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_TRUE(gut);
  EXPECT_EQ(Lesen("D.TVO"), "v3\r\n");
  EXPECT_EQ(Lesen("D.BAK"), "v1\r\n");
}

// Ersetzt ein anderes Programm die Datei (neue Datei, derselbe Name), fragt
// auch "speichern unter" mit ihrem vollen Pfad vor dem Überschreiben.
TEST_F(Ziel, ErsetzteDateiUnterIhremVollenPfad) {
  Schreiben("D.TVO", "v1\r\n");
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Laden("C:\\D.TVO"_t); }).code, -1) << SchirmText();
  Schreiben("NEU.TMP", "von aussen\r\n");
  ASSERT_EQ(rename(Pfad("NEU.TMP").c_str(), Pfad("D.TVO").c_str()), 0);
  RegisterFuellen({"v2"});
  Tasten({Inout::TasteEnter, Inout::TasteEsc});  // Vorschlag C:\D.TVO, dann "Nein"
  ASSERT_EQ(Lauf([] { Datei::SpeichernUnter(); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("D.TVO"), "von aussen\r\n");
  EXPECT_FALSE(Da("D.BAK"));
}

// Ein importierter Text, der ein Verweis in einen anderen Ordner ist: die
// .TVO entsteht neben dem Verweis, wie bei jedem Import.
TEST_F(Ziel, ImportDurchEinenVerweisSpeichertDaneben) {
  ASSERT_EQ(mkdir(Pfad("GETEILT").c_str(), 0700), 0);
  Schreiben("GETEILT/liste.txt", "7c\tA\r\n");
  ASSERT_EQ(symlink(Pfad("GETEILT/liste.txt").c_str(), Pfad("LISTE.TXT").c_str()), 0);
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Laden("LISTE.TXT"_t); }).code, -1) << SchirmText();
  ASSERT_EQ(Register(), std::vector<std::string>{" 7c\tA"});
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("LISTE.TVO"), " 7c\tA\r\n");
  EXPECT_FALSE(Da("GETEILT/LISTE.TVO"));
  EXPECT_EQ(Lesen("GETEILT/liste.txt"), "7c\tA\r\n");
}

// Hilfsdateien, die ein beendeter Tavo liegen ließ, räumt das nächste
// Speichern im Ordner weg; die eines laufenden und ganz frische bleiben.
TEST_F(Ziel, LiegengebliebeneHilfsdateienEinesBeendetenTavo) {
  const pid_t kind = fork();
  if (kind == 0) _exit(0);
  ASSERT_GT(kind, 0);
  waitpid(kind, nullptr, 0);
  const std::string tot = ".tavo-" + std::to_string(kind) + "-3.tmp";
  const std::string lebt = ".tavo-1-3.tmp";  // init läuft immer
  const std::string frisch = ".tavo-" + std::to_string(kind) + "-4.tmp";  // eben erst: vielleicht ein anderer Rechner
  for (const std::string& n : {tot, lebt, frisch}) Schreiben(n, "halb");
  Schreiben(".tavo-x.tmp", "fremd");
  const struct timeval alt[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  for (const std::string& n : {tot, lebt}) utimes(Pfad(n).c_str(), alt);
  Schreiben("D.TVO", "alt\r\n");
  AlsGeladen("D.TVO");
  RegisterFuellen({"neu"});
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_EQ(Lesen("D.TVO"), "neu\r\n");
  EXPECT_FALSE(Da(tot));
  EXPECT_TRUE(Da(lebt));
  EXPECT_TRUE(Da(frisch));
  EXPECT_TRUE(Da(".tavo-x.tmp"));
}

}  // namespace

namespace {

const char* const Geaendert = "Die Datei wurde inzwischen von außen geändert! Überschreiben?";

// Der Ordner der Datei ist fort (Stick gezogen, umbenannt): die Frage nach
// "Nochmal", nicht nach dem Überschreiben; "Abbruch" lässt alles, wie es
// war. Ist der Ordner wieder da, wird dort gespeichert.
TEST_F(Ziel, OrdnerFortFragtNachNochmal) {
  ASSERT_EQ(mkdir(Pfad("STICK").c_str(), 0755), 0);
  Schreiben("STICK/D.TVO", "v1\r\n");
  Nachlauf();
  ASSERT_EQ(Lauf([] { Datei::Laden("C:\\STICK\\D.TVO"_t); }).code, -1) << SchirmText();
  ASSERT_EQ(rename(Pfad("STICK").c_str(), Pfad("WEG").c_str()), 0);
  RegisterFuellen({"v2"});
  Bank::Geaendert = true;
  ASSERT_EQ(Lauf([] { Datei::Speichern(Bank::DateiName); }).halt, Skript::Halt::Angehalten);
  EXPECT_GT(ZeileVon(Zugriff), 0) << SchirmText();
  EXPECT_EQ(ZeileVon(Geaendert), 0) << SchirmText();
  EXPECT_TRUE(AufSchirm(" Nochmal ")) << SchirmText();

  Tasten({Inout::TasteEsc});  // "Abbruch"
  bool gut = true;
  ASSERT_EQ(Lauf([&] { gut = Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_FALSE(gut);
  EXPECT_TRUE(Bank::Geaendert);
  EXPECT_EQ(Lesen("WEG/D.TVO"), "v1\r\n");
  EXPECT_FALSE(Da("STICK"));
  EXPECT_FALSE(Da("D.TVO"));

  ASSERT_EQ(rename(Pfad("WEG").c_str(), Pfad("STICK").c_str()), 0);
  Nachlauf();
  ASSERT_EQ(Lauf([&] { gut = Datei::Speichern(Bank::DateiName); }).code, -1) << SchirmText();
  EXPECT_TRUE(gut);
  EXPECT_EQ(Lesen("STICK/D.TVO"), "v2\r\n");
  EXPECT_EQ(Lesen("STICK/D.BAK"), "v1\r\n");
}

}  // namespace
