// Signale, mit denen niemand rechnet, und Grenzen des Systems am echten
// Programm: das Terminal kommt immer zurück, ein Schreibfehler bleibt ein
// gemeldeter Fehler.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "e2e/ablauf.h"

namespace {

using namespace Ablauf;

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }

std::string Daten(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += Zeile({" 7c", "Name" + std::to_string(1000 + i), "Vorname", ""}) + "\r\n";
  return s;
}

bool Roh(int fd) {
  termios t{};
  return tcgetattr(fd, &t) == 0 && !(t.c_lflag & ECHO);
}

TEST(Fremdsignale, BeendenDasProgrammMitZurueckgegebenemTerminal) {
  if (!ProgrammDa()) GTEST_SKIP();
  for (int sig : {SIGUSR1, SIGALRM, SIGXCPU}) {
    Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Daten(2)}});
    Programm p(o);
    ASSERT_TRUE(p.WarteZeile(1, "1(2)")) << p.Bild();
    p.Taste("F1");
    ASSERT_TRUE(p.Warte("Nachname:"));
    EXPECT_TRUE(Roh(p.s->fd));
    p.s->Signal(sig);
    EXPECT_EQ(p.Ende(), 128 + sig) << sig;
    EXPECT_FALSE(p.s->Zweitschirm()) << sig;
    EXPECT_FALSE(Roh(p.s->fd)) << sig;
    EXPECT_EQ(o.Lesen("9798.TVO"), Daten(2));
  }
}

// Über die Dateigrößengrenze (ulimit -f) hinaus: die Meldung des Speicherns,
// das Programm läuft weiter, die alte Fassung liegt in der Sicherung.
TEST(Fremdsignale, DateigroessengrenzeIstEinSchreibfehler) {
  if (!ProgrammDa()) GTEST_SKIP();
  const std::string daten = Daten(300);
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", daten}});
  rlimit alt{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
  rlimit klein = alt;
  klein.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
  Programm p(o);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &alt), 0);
  ASSERT_TRUE(p.WarteZeile(1, "1(300)")) << p.Bild();
  p.Menu(1, 3);  // speichern
  EXPECT_TRUE(p.Warte("Es gibt ein Problem beim Speichern")) << p.Bild();
  EXPECT_TRUE(p.s->Laeuft());
  // Die neue Fassung ersetzt die alte erst, wenn sie ganz geschrieben ist.
  EXPECT_EQ(o.Lesen("9798.TVO"), daten);
  EXPECT_FALSE(o.Da("9798.BAK"));
  p.Taste("Enter");
  p.s->Signal(SIGTERM);
  EXPECT_EQ(p.Ende(), 255);
}

// Ein Spooler, der nichts mehr abnimmt: SIGTERM beendet das Programm trotzdem,
// mit Rettungsdatei und zurückgegebenem Terminal.
TEST(Fremdsignale, HaengenderDruckerHaeltSigtermNichtAuf) {
  if (!ProgrammDa()) GTEST_SKIP();
  const std::string daten = Daten(3);
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", daten}});
  const std::string lpt = o.pfad + "/LPT1";
  ASSERT_EQ(mkfifo(lpt.c_str(), 0600), 0);
  int leser = open(lpt.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(leser, 0);
  int voll = open(lpt.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(voll, 0);
  const std::string block(4096, 'x');
  while (write(voll, block.data(), block.size()) > 0) {
  }
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(3)")) << p.Bild();
  p.Taste("Strg+F10");  // eine Änderung, damit gerettet wird
  p.Taste("F5");
  ASSERT_TRUE(p.Warte("Schulbescheinigung")) << p.Bild();
  p.s->Senden("\r");  // in Ruhe kommt das Programm nicht: es wartet mit Frist auf den Drucker
  p.s->WarteAufWarten();
  p.s->Signal(SIGTERM);
  EXPECT_EQ(p.Ende(5000), 255);
  EXPECT_FALSE(p.s->Zweitschirm());
  EXPECT_TRUE(o.Da("9798.SAV"));
  EXPECT_EQ(o.Lesen("9798.TVO"), daten);
  close(voll);
  close(leser);
}

// Angehalten und fortgesetzt, wie eine Shell es mit einem Auftrag tut: die
// Shell stellt das Terminal zeilenweise und schreibt auf den Schirm; danach
// ist das Programm wieder im Rohmodus, zeigt sein ganzes Bild und nimmt Tasten.
TEST(Fremdsignale, AnhaltenUndFortsetzen) {
  if (!ProgrammDa()) GTEST_SKIP();
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Daten(3)}});
  Programm p(o);
  ASSERT_TRUE(p.WarteZeile(1, "1(3)")) << p.Bild();
  int zeile = 2;
  for (int sig : {SIGSTOP, SIGTSTP}) {
    p.s->Signal(sig);
    p.s->WarteAufWarten();  // SIGTSTP hält hier nicht an (verwaiste Prozessgruppe), gilt aber ebenso
    termios t{};
    ASSERT_EQ(tcgetattr(p.s->fd, &t), 0);
    t.c_lflag |= ECHO | ICANON;
    t.c_cc[VMIN] = 1;
    ASSERT_EQ(tcsetattr(p.s->fd, TCSANOW, &t), 0);
    p.s->Signal(SIGCONT);
    p.s->WarteAufRuhe();
    EXPECT_TRUE(Roh(p.s->fd)) << sig;
    EXPECT_TRUE(p.s->Zweitschirm()) << sig;
    p.Taste("Runter");
    EXPECT_TRUE(p.WarteZeile(1, std::to_string(zeile++) + "(3)")) << sig << p.Bild();
  }
  p.s->Signal(SIGTERM);
  EXPECT_EQ(p.Ende(), 255);
}

}  // namespace
