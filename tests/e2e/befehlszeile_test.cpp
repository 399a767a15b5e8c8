// Die Befehlszeile am echten Programm: Hilfe, Version, Fehler mit Exitcode 2,
// eine Datei statt der aus TAVO.INI; Strg+C mit Änderungen hinterlässt die
// Rettungsdatei, die der nächste Start anbietet.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/ablauf.h"
#include "e2e/vt.h"

// Checks the command line from outside in two ways. Calls without a terminal run as a spawned
// process whose exit code, stdout and stderr are compared with a table of cases. Calls with a
// terminal run in a pseudoterminal session and are judged by screen lines and by the files in a
// fresh folder. The rescue tests need two runs on the same folder, strictly one after the other:
// the first is ended with Ctrl+C, and the files it leaves are the input of the second.
extern char** environ;

namespace {

struct Ausgang {
  // Stays -1 when a pipe or the start itself fails, so it differs from every expected exit code in
  // the table.
  int code = -1;
  std::string aus, fehler;
};

// Ohne Terminal und ohne Shell: argv direkt, stdout und stderr getrennt.
Ausgang Aufrufen(const std::vector<std::string>& argumente) {
  Ausgang a;
  int aus[2], fehler[2];
  if (pipe(aus) != 0 || pipe(fehler) != 0) return a;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, aus[1], 1);
  posix_spawn_file_actions_adddup2(&fa, fehler[1], 2);
  // Standard input comes from /dev/null, so the result does not depend on whether the test runner
  // has a terminal.
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv{const_cast<char*>(TAVO_PROGRAMM)};
  // Only pointers are stored; the strings belong to argumente, which outlives the spawn call. An
  // empty argument stays a separate entry of length zero.
  for (const std::string& s : argumente) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int r = posix_spawn(&pid, TAVO_PROGRAMM, &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // The parent must give up its write ends, otherwise the reads below would never see end of file
  // after the child has exited.
  close(aus[1]);
  close(fehler[1]);
  if (r == 0) {
    pollfd p[2] = {{aus[0], POLLIN, 0}, {fehler[0], POLLIN, 0}};
    int offen = 2;
    // Both pipes are drained in turn, since a child blocked on a full stderr pipe would never
    // finish stdout. Five seconds without any event also end the loop.
    while (offen > 0 && poll(p, 2, 5000) > 0) {
      for (int k = 0; k < 2; ++k) {
        // A hang-up can arrive with data still in the pipe, so it leads to a read as well; only a
        // read of 0 or an error counts as the end.
        if (!(p[k].revents & (POLLIN | POLLHUP))) continue;
        char puf[4096];
        const ssize_t n = read(p[k].fd, puf, sizeof puf);
        if (n <= 0) {
          // poll skips negative descriptors, so a finished pipe is not counted twice in offen. The
          // real descriptor is still closed through aus or fehler.
          p[k].fd = -1;
          --offen;
        } else {
          (k == 0 ? a.aus : a.fehler).append(puf, size_t(n));
        }
      }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A death by signal is mapped as shells do it: signal 11 gives 139.
    a.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  close(aus[0]);
  close(fehler[0]);
  return a;
}

// One row of the table. The expected texts need only occur somewhere in the stream, but nullptr
// demands that the stream is completely empty.
struct Fall {
  const char* name;
  std::vector<std::string> argumente;
  int code;
  const char* aufStdout;  // nullptr: stdout leer
  const char* aufStderr;  // nullptr: stderr leer
};

class Befehlszeile : public ::testing::TestWithParam<Fall> {};

TEST_P(Befehlszeile, AusgabeUndExitcode) {
  const Fall& f = GetParam();
  const Ausgang a = Aufrufen(f.argumente);
  EXPECT_EQ(a.code, f.code) << a.aus << a.fehler;
  if (f.aufStdout) EXPECT_NE(a.aus.find(f.aufStdout), std::string::npos) << a.aus;
  else EXPECT_EQ(a.aus, "");
  if (f.aufStderr) EXPECT_NE(a.fehler.find(f.aufStderr), std::string::npos) << a.fehler;
  else EXPECT_EQ(a.fehler, "");
}

// The first field becomes part of the test name, so it must be unique and made of letters and
// digits. HilfeVorDatei pins down that --help wins even after a file name.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Befehlszeile,
    ::testing::Values(
        Fall{"Hilfe", {"--help"}, 0, "Aufruf: tavo [DATEI]", nullptr},
        Fall{"HilfeKurz", {"-h"}, 0, "Aufruf: tavo [DATEI]", nullptr},
        Fall{"HilfeVorDatei", {"X.TVO", "--help"}, 0, "Aufruf: tavo [DATEI]", nullptr},
        Fall{"Version", {"--version"}, 0, "Tavo 0.8", nullptr},
        Fall{"Unbekannt", {"--farbe"}, 2, nullptr, "unbekannte Option: --farbe"},
        Fall{"UnbekanntKurz", {"-x"}, 2, nullptr, "Aufruf: tavo [DATEI]"},
        Fall{"ZweiDateien", {"A.TVO", "B.TVO"}, 2, nullptr, "nur eine Datei"},
        Fall{"LeererName", {""}, 2, nullptr, "leerer Dateiname"},
        // Ohne Terminal: die Meldung des Bildschirmtests, wie ohne Argumente.
        Fall{"DateiOhneTerminal", {"X.TVO"}, 0, nullptr, "Textmodus 80x25"}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

const std::string Satz = Ablauf::Satz18({" 7c", "Kaya", "Elif", "w"});

// "tavo DATEI" lädt diese statt der aus TAVO.INI, auch klein geschrieben und
// in einem Unterordner.
TEST(BefehlszeileDatei, LaedtStattTavoIni) {
  // Both files are loadable, and the one from TAVO.INI carries a different name, so loading the
  // wrong one would show as "Falsch".
  Ablauf::Ordner o({{"TAVO.INI", "ANDERS.TVO\r\n"}, {"ANDERS.TVO", Ablauf::Satz18({"10a", "Falsch"}) + "\r\n"}});
  ASSERT_EQ(mkdir((o.pfad + "/daten").c_str(), 0755), 0);
  o.Schreiben("daten/klasse.tvo", Satz + "\r\n");
  Vt::Optionen opt;
  opt.verzeichnis = o.pfad;
  opt.umgebung = {"HOME=" + o.pfad};
  opt.argumente = {"daten/klasse.tvo"};
  Vt::Sitzung s(opt);
  ASSERT_TRUE(s.WarteAufText("Kaya", 8000)) << s.Zeile(1);
  // The heading shows the file name in capitals, without folder and extension.
  EXPECT_TRUE(s.WarteAufZeile(1, "Jahr: KLASSE", 2000)) << s.Zeile(1);
  EXPECT_EQ(s.Zeile(2).find("Falsch"), std::string::npos);
}

// Ein langer Linux-Name kommt als sein Kurzname an.
TEST(BefehlszeileDatei, LangerNameAlsKurzname) {
  Ablauf::Ordner o;
  o.Schreiben("Schuljahr 1997.tvo", Satz + "\r\n");
  Vt::Optionen opt;
  opt.verzeichnis = o.pfad;
  opt.argumente = {o.pfad + "/Schuljahr 1997.tvo"};
  Vt::Sitzung s(opt);
  ASSERT_TRUE(s.WarteAufText("Kaya", 8000)) << s.Zeile(1);
  // Six letters of the name in capitals plus "~1": "Schuljahr 1997" becomes SCHULJ~1.
  EXPECT_TRUE(s.WarteAufZeile(1, "Jahr: SCHULJ~1", 2000)) << s.Zeile(1);
}

TEST(BefehlszeileDatei, FehltMitDerMeldungDesAutomatischenLadens) {
  Ablauf::Ordner o;
  Vt::Optionen opt;
  opt.verzeichnis = o.pfad;
  opt.umgebung = {"HOME=" + o.pfad};
  opt.argumente = {"FEHLT.TVO"};
  Vt::Sitzung s(opt);
  EXPECT_TRUE(s.WarteAufText("Datei kann nicht automatisch geladen werden!", 8000));
}

// Strg+C mit einer Änderung (sortiert): die Rettungsdatei steht Byte für
// Byte da, Datendatei und Sicherung bleiben; der nächste Start bietet sie an,
// "Ja" bringt das Register zurück.
TEST(StrgC, RettungUndAngebotBeimNaechstenStart) {
  const std::string zander = Ablauf::Satz18({"10a", "Zander", "Tim", "m"});
  // Deliberately unsorted, 10a before 7c, so that sorting really changes the register.
  const std::string alt = zander + "\r\n" + Satz + "\r\n";
  Ablauf::Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", alt}, {"9798.BAK", "vorher\r\n"}});
  // An old time stamp on the data file makes the rescue file written later clearly the newer one.
  struct timeval t[2] = {{946728000, 0}, {946728000, 0}};
  ASSERT_EQ(utimes((o.pfad + "/9798.TVO").c_str(), t), 0);
  Vt::Optionen opt;
  opt.verzeichnis = o.pfad;
  opt.umgebung = {"HOME=" + o.pfad};
  {
    Vt::Sitzung s(opt);
    ASSERT_TRUE(s.WarteAufZeile(2, "Zander", 8000)) << s.Zeile(2);
    s.Senden("\x1B[21;5~");  // Strg+F10: sortieren
    ASSERT_TRUE(s.WarteAufZeile(2, "Kaya", 3000)) << s.Zeile(2);
    s.Senden("\x03");
    // The files may be read only after the program has ended, as the rescue is written on the way
    // out.
    EXPECT_EQ(s.WarteAufEnde(5000), 255);
  }
  EXPECT_EQ(o.Lesen("9798.TVO"), alt);
  EXPECT_EQ(o.Lesen("9798.BAK"), "vorher\r\n");
  // The rescue holds the sorted order from memory, while the data file above keeps the old one.
  EXPECT_EQ(o.Lesen("9798.SAV"), Satz + "\r\n" + zander + "\r\n");

  Vt::Sitzung s(opt);
  ASSERT_TRUE(s.WarteAufText("Es gibt eine Rettungsdatei", 8000));
  s.Senden("\r");  // "Ja"
  ASSERT_TRUE(s.WarteAufZeile(2, "Kaya", 3000)) << s.Zeile(2);
  EXPECT_TRUE(s.WarteAufZeile(3, "Zander", 3000)) << s.Zeile(3);
  // Accepting the rescue changes only the register in memory; the file on disk keeps its old order
  // until it is saved.
  EXPECT_EQ(o.Lesen("9798.TVO"), alt);
}

}  // namespace

namespace {

// Der Ordner der Datendatei ist beim Abbruch fort (entfernt, eine Datei steht
// an seiner Stelle; das wirkt auch für root): die Rettung geht in den
// Arbeitsordner, der nächste Start findet sie dort, und nach dem Speichern
// ist sie weg.
TEST(StrgC, OhneDatenordnerInDenArbeitsordner) {
  const std::string zander = Ablauf::Satz18({"10a", "Zander", "Tim", "m"});
  const std::string kaya = Ablauf::Satz18({" 7c", "Kaya", "Elif", "w"});
  const std::string alt = zander + "\r\n" + kaya + "\r\n";
  const std::string sortiert = kaya + "\r\n" + zander + "\r\n";
  Ablauf::Ordner o;
  o.Schreiben("TAVO.INI", "DATEN\\9798.TVO\r\n");
  ASSERT_EQ(mkdir((o.pfad + "/DATEN").c_str(), 0755), 0);
  o.Schreiben("DATEN/9798.TVO", alt);
  {
    Ablauf::Programm p(o);
    ASSERT_TRUE(p.WarteZeile(2, "Zander", 8000)) << p.Bild();
    p.Taste("Strg+F10");
    ASSERT_TRUE(p.WarteZeile(2, "Kaya", 3000)) << p.Bild();
    // The file has to go first, because rmdir removes only empty folders. By now the register is
    // loaded and sorted.
    ASSERT_EQ(unlink((o.pfad + "/DATEN/9798.TVO").c_str()), 0);
    ASSERT_EQ(rmdir((o.pfad + "/DATEN").c_str()), 0);
    o.Schreiben("DATEN", "kein Ordner");
    p.s->Senden("\x03");
    EXPECT_EQ(p.Ende(5000), 255);
  }
  // The rescue keeps its base name but lies directly in the working folder.
  EXPECT_EQ(o.Lesen("9798.SAV"), sortiert);
  EXPECT_EQ(o.Lesen("DATEN"), "kein Ordner");

  ASSERT_EQ(unlink((o.pfad + "/DATEN").c_str()), 0);
  ASSERT_EQ(mkdir((o.pfad + "/DATEN").c_str(), 0755), 0);
  o.Schreiben("DATEN/9798.TVO", alt);
  // The data file was just written anew and would otherwise be younger than the rescue file.
  struct timeval t[2] = {{946728000, 0}, {946728000, 0}};
  ASSERT_EQ(utimes((o.pfad + "/DATEN/9798.TVO").c_str(), t), 0);
  Ablauf::Programm p(o);
  ASSERT_TRUE(p.Warte("Es gibt eine Rettungsdatei", 8000)) << p.Bild();
  p.Taste("Enter");  // "Ja"
  ASSERT_TRUE(p.WarteZeile(2, "Kaya", 3000)) << p.Bild();
  p.Menu(1, 3);  // Datei, speichern
  EXPECT_TRUE(p.WarteDatei(o, "DATEN/9798.TVO", sortiert, 5000)) << p.Bild();
  // The rescue file may disappear slightly after the data file is complete, so this allows up to
  // 40 pauses of 50 ms, about 2 seconds.
  for (int k = 0; k < 40 && o.Da("9798.SAV"); ++k) p.Ruhe(50);
  EXPECT_FALSE(o.Da("9798.SAV"));
  // Saving turned the previous content, in its unsorted order, into the backup.
  EXPECT_EQ(o.Lesen("DATEN/9798.BAK"), alt);
}

}  // namespace
