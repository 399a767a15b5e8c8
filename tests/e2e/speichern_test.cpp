// Speichern am echten Programm: lange Namen hinter Kurznamen, Verweise,
// Rechte, zwei Tavos auf einer Datei.
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "e2e/ablauf.h"

using namespace Ablauf;

namespace {

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }

const std::string Jahr2024 = Zeile({"7c", "Zorn", "Anna"}) + "\r\n" + Zeile({"7c", "Adam", "Bert"}) + "\r\n";
const std::string Sortiert2024 = Zeile({"7c", "Adam", "Bert"}) + "\r\n" + Zeile({"7c", "Zorn", "Anna"}) + "\r\n";
const std::string Jahr2025 = Zeile({"8a", "Nagel", "Carl"}) + "\r\n";

struct stat Status(const std::string& pfad) {
  struct stat st {};
  lstat(pfad.c_str(), &st);
  return st;
}

// Bis die Datei da ist (Speichern zeigt nichts, das lange genug stünde).
bool WarteDa(Programm& p, const std::string& pfad, int ms = 3000) {
  return p.s->WarteBis([&] { return access(pfad.c_str(), F_OK) == 0; }, ms);
}

// Zwei lange Namen mit demselben Kurznamenanfang: gespeichert wird die
// geladene Datei unter ihrem langen Namen, die andere bleibt unberührt, auch
// beim zweiten Speichern und mit dem Vorschlag von "speichern unter".
TEST(Speichern, LangeNamenBleibenUndDieNachbardateiAuch) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"schuljahr_2024.tvo", Jahr2024}, {"schuljahr_2025.tvo", Jahr2025}, {"TAVO.INI", "SCHULJ~1.TVO\r\n"}});
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(2)", 8000)) << p.Bild();
  EXPECT_TRUE(p.Zeigt("Jahr: SCHULJ~1")) << p.Bild();
  p.Menu(1, 3);  // speichern
  ASSERT_TRUE(WarteDa(p, o.pfad + "/schuljahr_2024.BAK")) << p.Bild();
  ASSERT_TRUE(p.s->WarteAufRuhe());  // fertig gespeichert
  EXPECT_EQ(o.Lesen("schuljahr_2024.BAK"), Jahr2024);
  EXPECT_EQ(o.Lesen("schuljahr_2024.tvo"), Jahr2024);
  EXPECT_EQ(o.Lesen("schuljahr_2025.tvo"), Jahr2025);

  p.Taste("Strg+F10");  // sortiert: Adam vor Zorn
  p.Menu(1, 3);
  const std::string& sortiert = Sortiert2024;
  EXPECT_TRUE(p.WarteDatei(o, "schuljahr_2024.tvo", sortiert)) << o.Lesen("schuljahr_2024.tvo");
  EXPECT_EQ(o.Lesen("schuljahr_2024.BAK"), Jahr2024);

  p.Menu(1, 4);  // speichern unter, Vorschlag mit Enter
  ASSERT_TRUE(p.Warte("SCHULJ~1.TVO")) << p.Bild();
  p.Taste("Enter");
  EXPECT_TRUE(p.WarteDatei(o, "schuljahr_2024.BAK", sortiert)) << o.Lesen("schuljahr_2024.BAK");
  EXPECT_EQ(o.Lesen("schuljahr_2024.tvo"), sortiert);
  EXPECT_EQ(o.Lesen("schuljahr_2025.tvo"), Jahr2025);
  EXPECT_EQ(o.Namen(), (std::vector<std::string>{"TAVO.INI", "schuljahr_2024.BAK", "schuljahr_2024.tvo",
                                                  "schuljahr_2025.tvo"}));
  p.Menu(1, 1);
  ASSERT_TRUE(p.Warte("verlassen und die Daten speichern?")) << p.Bild();
  p.Taste("Enter");
  EXPECT_EQ(p.Ende(), 0);
  EXPECT_EQ(o.Lesen("schuljahr_2025.tvo"), Jahr2025);
}

// Das Arbeitsverzeichnis hat einen langen Namen; während das Programm läuft,
// erscheint daneben ein Ordner, der früher sortiert: "speichern" und der
// Vorschlag von "speichern unter" bleiben in der geladenen Datei.
TEST(Speichern, NachbarordnerDerFrueherSortiert) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner aussen(std::vector<std::pair<std::string, std::string>>{{"LEER.TXT", ""}});
  const std::string innen = aussen.pfad + "/schule_lang_2024";
  ASSERT_EQ(mkdir(innen.c_str(), 0700), 0);
  aussen.Schreiben("schule_lang_2024/KLASSE.TVO", Jahr2024);
  aussen.Schreiben("schule_lang_2024/TAVO.INI", "KLASSE.TVO\r\n");
  // Das Programm startet im inneren Ordner (Programm nimmt den Pfad beim Start).
  const std::string merk = aussen.pfad;
  aussen.pfad = innen;
  Programm p(aussen);
  aussen.pfad = merk;
  ASSERT_TRUE(p.WarteZeile(1, "1(2)", 8000)) << p.Bild();
  const std::string frueher = aussen.pfad + "/schule_lang_2023";
  ASSERT_EQ(mkdir(frueher.c_str(), 0700), 0);
  aussen.Schreiben("schule_lang_2023/KLASSE.TVO", Jahr2025);
  p.Taste("Strg+F10");
  p.Menu(1, 3);
  ASSERT_TRUE(WarteDa(p, innen + "/KLASSE.BAK")) << p.Bild();
  p.Menu(1, 4);
  ASSERT_TRUE(p.Warte("\\KLASSE.TVO")) << p.Bild();  // welcher Kurzname, zählt nicht; er meint diesen Ordner
  p.Taste("Enter");
  EXPECT_TRUE(p.WarteDatei(aussen, "schule_lang_2024/KLASSE.BAK", Sortiert2024));
  EXPECT_EQ(aussen.Lesen("schule_lang_2024/KLASSE.TVO"), Sortiert2024);
  EXPECT_EQ(aussen.Lesen("schule_lang_2023/KLASSE.TVO"), Jahr2025);
  EXPECT_FALSE(aussen.Da("schule_lang_2023/KLASSE.BAK"));
  p.s->Signal(SIGKILL);
}

// Die Datendatei ist ein Verweis in einen geteilten Ordner: gesichert und
// geschrieben wird dort, der Verweis bleibt ein Verweis.
TEST(Speichern, DurchEinenVerweis) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner geteilt(std::vector<std::pair<std::string, std::string>>{{"klasse.tvo", Jahr2024}});
  Ordner o(std::vector<std::pair<std::string, std::string>>{{"TAVO.INI", "KLASSE.TVO\r\n"}});
  ASSERT_EQ(symlink((geteilt.pfad + "/klasse.tvo").c_str(), (o.pfad + "/KLASSE.TVO").c_str()), 0);
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(2)", 8000)) << p.Bild();
  p.Taste("Strg+F10");
  p.Menu(1, 3);
  ASSERT_TRUE(WarteDa(p, geteilt.pfad + "/KLASSE.BAK")) << p.Bild();
  ASSERT_TRUE(p.s->WarteAufRuhe());  // fertig gespeichert
  EXPECT_TRUE(S_ISLNK(Status(o.pfad + "/KLASSE.TVO").st_mode));
  EXPECT_EQ(o.Lesen("KLASSE.TVO"), geteilt.Lesen("klasse.tvo"));
  EXPECT_NE(geteilt.Lesen("klasse.tvo"), Jahr2024);
  EXPECT_EQ(geteilt.Lesen("KLASSE.BAK"), Jahr2024);
  EXPECT_FALSE(o.Da("KLASSE.BAK"));
  p.s->Signal(SIGKILL);
}

// Rechte 0660 und, wo der Benutzer sie setzen darf, Besitzer und Gruppe bleiben.
TEST(Speichern, RechteUndGruppeBleiben) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"KLASSE.TVO", Jahr2024}, {"TAVO.INI", "KLASSE.TVO\r\n"}});
  const std::string datei = o.pfad + "/KLASSE.TVO";
  ASSERT_EQ(chmod(datei.c_str(), 0660), 0);
  if (geteuid() == 0) {
    // root darf beides setzen: ein anderer Besitzer und eine andere Gruppe
    ASSERT_EQ(chown(datei.c_str(), 4711, 4712), 0);
  } else {
    // eine Zusatzgruppe des Benutzers, wenn es eine gibt
    gid_t gruppen[64];
    const int n = getgroups(64, gruppen);
    for (int i = 0; i < n; ++i)
      if (gruppen[i] != getegid() && chown(datei.c_str(), uid_t(-1), gruppen[i]) == 0) break;
  }
  const struct stat vorher = Status(datei);
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(2)", 8000)) << p.Bild();
  p.Menu(1, 3);
  ASSERT_TRUE(WarteDa(p, o.pfad + "/KLASSE.BAK")) << p.Bild();
  ASSERT_TRUE(p.s->WarteAufRuhe());  // fertig gespeichert
  const struct stat nachher = Status(datei);
  EXPECT_NE(nachher.st_ino, vorher.st_ino);  // neu geschrieben
  EXPECT_EQ(nachher.st_mode & 07777, 0660u);
  EXPECT_EQ(nachher.st_gid, vorher.st_gid);
  if (geteuid() == 0) {
    EXPECT_EQ(nachher.st_uid, vorher.st_uid);
  }
  p.s->Signal(SIGKILL);
}

// Zwei Tavos auf einer Datei: der zweite sagt es beim Laden; speichert
// der erste, fragt der zweite vor dem Überschreiben, "Nein" schreibt nichts.
// Die Sperre vergeht mit dem Prozess, auch bei kill -9.
TEST(Speichern, ZweiTavosAufEinerDatei) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"KLASSE.TVO", Jahr2024}, {"TAVO.INI", "KLASSE.TVO\r\n"}});
  const char* const Hinweis = "Die Datei ist schon in einem anderen Tavo geöffnet!";
  auto erster = std::make_unique<Programm>(o);
  ASSERT_TRUE(erster->WarteZeile(1, "1(2)", 8000)) << erster->Bild();
  EXPECT_FALSE(erster->Zeigt(Hinweis));

  Programm zweiter(o);
  ASSERT_TRUE(zweiter.Warte(Hinweis, 8000)) << zweiter.Bild();
  zweiter.Taste("Enter");
  ASSERT_TRUE(zweiter.WarteZeile(1, "1(2)", 8000)) << zweiter.Bild();

  erster->Taste("Strg+F10");
  erster->Menu(1, 3);
  ASSERT_TRUE(WarteDa(*erster, o.pfad + "/KLASSE.BAK")) << erster->Bild();
  ASSERT_TRUE(erster->s->WarteAufRuhe());
  const std::string vomErsten = o.Lesen("KLASSE.TVO");
  const ino_t knoten = Status(o.pfad + "/KLASSE.TVO").st_ino;
  EXPECT_NE(vomErsten, Jahr2024);

  zweiter.Menu(1, 3);
  ASSERT_TRUE(zweiter.Warte("Die Datei wurde inzwischen von außen geändert! Überschreiben?")) << zweiter.Bild();
  EXPECT_TRUE(zweiter.Zeigt(" Nein ") && zweiter.Zeigt(" Ja "));
  zweiter.Taste("Esc");
  ASSERT_TRUE(zweiter.WarteWeg("Überschreiben?")) << zweiter.Bild();
  ASSERT_TRUE(zweiter.s->WarteAufRuhe());
  EXPECT_EQ(o.Lesen("KLASSE.TVO"), vomErsten);
  EXPECT_EQ(Status(o.pfad + "/KLASSE.TVO").st_ino, knoten);
  EXPECT_EQ(o.Lesen("KLASSE.BAK"), Jahr2024);

  // Der erste stirbt mit kill -9: ein dritter lädt ohne Hinweis (der
  // zweite hält nur die alte Fassung, die jetzt die Sicherung ist).
  erster->s->Signal(SIGKILL);
  erster->Ende();
  erster.reset();
  Programm dritter(o);
  ASSERT_TRUE(dritter.WarteZeile(1, "1(2)", 8000)) << dritter.Bild();
  ASSERT_TRUE(dritter.s->WarteAufRuhe());
  EXPECT_FALSE(dritter.Zeigt(Hinweis)) << dritter.Bild();
  dritter.s->Signal(SIGKILL);
  zweiter.s->Signal(SIGKILL);
}

}  // namespace
