// Weitergabe an CUPS gegen einen echten cupsd, den der Test selbst startet:
// eigener ServerRoot, Unix-Socket, Warteschlangen mit file:-Gerät. Ohne
// Root-Rechte oder ohne cupsd wird übersprungen.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "hilfe.h"
#include "platform/drucker/cups.h"

namespace fs = std::filesystem;
// Passed to posix_spawn below so that cupsd inherits the environment of the test process; POSIX
// leaves this declaration to the program.
extern char** environ;

namespace {

// The literal is split after \x1B because E is a hex digit and would otherwise be read as part of
// the escape.
const std::string Seite = "\x1B" "E\x1B(10UAn CUPS\f";

// Each test gets its own daemon, folder and queues. The fixture also changes process-wide state,
// namely CUPS_SERVER, TAVO_LPT1 and the working directory, so two of these tests must not run at
// once in one process.
class CupsZiel : public ::testing::Test {
 protected:
  void SetUp() override {
    Lpt::Test::Aus();
    // GoogleTest still runs TearDown after a skip; here it finds ordner empty and cupsd at -1 and
    // has nothing to stop or delete.
    if (geteuid() != 0 || !fs::exists("/usr/sbin/cupsd")) GTEST_SKIP() << "cupsd nicht startbar";
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char vorlage[] = "/tmp/tavo-cups-XXXXXX";
    ASSERT_NE(mkdtemp(vorlage), nullptr);
    ordner = vorlage;
    // mkdtemp creates the folder with mode 0700. cupsd runs its helpers under an unprivileged
    // account, which must be able to pass through.
    fs::permissions(ordner, fs::perms(0755));
    for (const char* d : {"etc", "spool", "tmp", "cache", "state", "log", "aus", "arbeit"})
      fs::create_directory(ordner + "/" + d);
    fs::permissions(ordner + "/aus", fs::perms(0777));
    fs::permissions(ordner + "/tmp", fs::perms(01777));
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before cupsd reads it.
    std::ofstream(ordner + "/etc/cupsd.conf")
        << "Listen " << ordner << "/sock\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        << "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n"
        << "</Policy>\n";
    // FileDevice Yes is needed for the file: queues created further down; cupsd refuses such
    // devices by default.
    std::ofstream(ordner + "/etc/cups-files.conf")
        << "ServerRoot " << ordner << "/etc\nRequestRoot " << ordner << "/spool\nTempDir "
        << ordner << "/tmp\nCacheDir " << ordner << "/cache\nStateDir " << ordner
        << "/state\nErrorLog " << ordner << "/log/error_log\nAccessLog " << ordner
        << "/log/access_log\nPageLog " << ordner << "/log/page_log\nPrintcap " << ordner
        << "/printcap\nFileDevice Yes\n";
    // Named strings, because argv keeps only their c_str() pointers and they must live until the
    // spawn.
    std::string c = ordner + "/etc/cupsd.conf", s = ordner + "/etc/cups-files.conf";
    // With -f cupsd stays in the foreground, so the spawned pid is the daemon itself and waitpid
    // and kill reach it.
    std::vector<const char*> argv{"/usr/sbin/cupsd", "-f", "-c", c.c_str(), "-s", s.c_str(),
                                  nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawn(&cupsd, argv[0], &fa, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) GTEST_SKIP() << "cupsd nicht startbar";
    // The CUPS command-line tools read this variable, so every later lpstat, lpadmin or cupsreject
    // talks to the private socket and not to a system daemon.
    setenv("CUPS_SERVER", (ordner + "/sock").c_str(), 1);
    // Warten, bis der Dienst antwortet, mit Frist.
    auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    std::string aus;
    // The exit code alone is not enough: the text is checked too, and "scheduler is not running"
    // does not contain the wanted phrase.
    while (Laeuft() == false || Cups::Ausfuehren({"lpstat", "-r"}, aus, 5000) != 0 ||
           aus.find("scheduler is running") == std::string::npos) {
      // The deadline is looked at only between attempts, so a slow lpstat can stretch the wait
      // beyond 15 seconds.
      if (!Laeuft() || std::chrono::steady_clock::now() > ende) GTEST_SKIP() << "cupsd antwortet nicht";
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (const char* q : {"tavo", "zu"})
      ASSERT_EQ(Befehl({"lpadmin", "-p", q, "-v", "file://" + ordner + "/aus/" + q, "-E", "-m", "raw"}), 0);
    // "zu" exists but takes no jobs, which is a different case from a queue that was never
    // created.
    ASSERT_EQ(Befehl({"cupsreject", "zu"}), 0);
    alt = fs::current_path();
    fs::current_path(ordner + "/arbeit");
  }
  void TearDown() override {
    unsetenv("TAVO_LPT1");
    // The guard matters: kill with pid -1 would signal every process the caller may reach.
    if (cupsd > 0) {
      kill(cupsd, SIGTERM);
      int st = 0;
      waitpid(cupsd, &st, 0);
      unsetenv("CUPS_SERVER");
      Lpt::Oeffnen();
      fs::current_path(alt);
    }
    if (!ordner.empty()) fs::remove_all(ordner);
  }
  // waitpid returns 0 only while the child is still running; an exited child gives its pid and an
  // already collected one -1, both read as false.
  bool Laeuft() {
    int st = 0;
    return waitpid(cupsd, &st, WNOHANG) == 0;
  }
  static int Befehl(const std::vector<std::string>& argv) {
    std::string aus;
    return Cups::Ausfuehren(argv, aus, 15000);
  }
  // Aufträge der Warteschlange, ob fertig oder nicht.
  static int Auftraege(const std::string& q) {
    std::string aus;
    if (Cups::Ausfuehren({"lpstat", "-W", "all", "-o", q}, aus, 5000) != 0) return -1;
    int n = 0;
    for (size_t p = 0; (p = aus.find(q + "-", p)) != std::string::npos; ++p) ++n;
    return n;
  }
  // DRUCK is relative to the fresh "arbeit" folder, so the count starts at 0 in each test; a
  // missing folder also counts as 0.
  int Pdfs() {
    int n = 0;
    if (fs::is_directory("DRUCK"))
      for (const auto& e : fs::directory_iterator("DRUCK")) n += e.path().extension() == ".pdf";
    return n;
  }
  static bool Bereit() { return (Lpt::Status() & Lpt::StatusBereit) != 0; }
  static bool Senden(const std::string& b) {
    return Lpt::Schreiben(reinterpret_cast<const uint8_t*>(b.data()), b.size());
  }
  std::string ordner;
  fs::path alt;
  pid_t cupsd = -1;
};

TEST_F(CupsZiel, WarteschlangeNimmtDenAuftragAn) {
  setenv("TAVO_LPT1", "cups:tavo", 1);
  Lpt::Oeffnen();
  ASSERT_TRUE(Bereit());
  ASSERT_TRUE(Senden(Seite));
  EXPECT_EQ(Lpt::AuftragEnde(), Lpt::Ende::Gut);
  EXPECT_EQ(Auftraege("tavo"), 1);
  EXPECT_EQ(Pdfs(), 1);  // die Datei bleibt in DRUCK
}

TEST_F(CupsZiel, NichtBereitOhneWarteschlangeOderWennSieAblehnt) {
  // In order: an unknown queue, one that rejects jobs, the default target while none is set, and a
  // name that looks like an lp option.
  for (const char* ziel : {"cups:fehlt", "cups:zu", "cups", "cups:-d"}) {
    setenv("TAVO_LPT1", ziel, 1);
    Lpt::Oeffnen();
    EXPECT_FALSE(Bereit()) << ziel;
  }
  // Das Standardziel, sobald es eines gibt
  ASSERT_EQ(Befehl({"lpadmin", "-d", "tavo"}), 0);
  setenv("TAVO_LPT1", "cups", 1);
  Lpt::Oeffnen();
  ASSERT_TRUE(Bereit());
  ASSERT_TRUE(Senden(Seite));
  EXPECT_EQ(Lpt::AuftragEnde(), Lpt::Ende::Gut);
  EXPECT_EQ(Auftraege("tavo"), 1);
}

TEST_F(CupsZiel, AbgelehntAmEndeDannNochmal) {
  setenv("TAVO_LPT1", "cups:tavo", 1);
  Lpt::Oeffnen();
  ASSERT_TRUE(Bereit());
  ASSERT_TRUE(Senden(Seite));
  // The queue closes after the readiness check and the write, so only AuftragEnde can notice the
  // refusal.
  ASSERT_EQ(Befehl({"cupsreject", "tavo"}), 0);
  EXPECT_EQ(Lpt::AuftragEnde(), Lpt::Ende::NichtBereit);
  EXPECT_EQ(Auftraege("tavo"), 0);
  ASSERT_EQ(Befehl({"cupsaccept", "tavo"}), 0);
  EXPECT_EQ(Lpt::AuftragEnde(), Lpt::Ende::Gut);  // dieselbe Datei noch einmal
  EXPECT_EQ(Auftraege("tavo"), 1);
  // Still one PDF after two calls of AuftragEnde: the retry sent the kept file and wrote no second
  // one.
  EXPECT_EQ(Pdfs(), 1);
}

// Ohne TAVO_LPT1, ohne LPT1 und ohne Gerät: das Standardziel bekommt den
// Auftrag, die PDF-Datei bleibt in DRUCK, kein Hinweis. Nimmt es nichts an
// (oder gibt es keines), bleibt es bei der Datei, und einmal kommt der Hinweis.
TEST_F(CupsZiel, OhneAllesDasStandardziel) {
  unsetenv("TAVO_LPT1");
  // An empty device list keeps a printer attached to the test machine from being chosen ahead of
  // the default target.
  Lpt::Test::Geraete({});
  ASSERT_EQ(Befehl({"lpadmin", "-d", "tavo"}), 0);
  Lpt::Oeffnen();
  auto auftrag = [] {
    Lpt::AuftragBeginn();
    if (!Bereit() || !Senden(Seite)) return Lpt::Ende::Schreibfehler;
    return Lpt::AuftragEnde();
  };
  EXPECT_EQ(auftrag(), Lpt::Ende::Gut);
  EXPECT_EQ(Auftraege("tavo"), 1);
  EXPECT_EQ(Pdfs(), 1);
  EXPECT_FALSE(Lpt::PdfHinweis());
  ASSERT_EQ(Befehl({"cupsreject", "tavo"}), 0);
  // A refusal still ends in Gut here, unlike with an explicit "cups:tavo", because the PDF counts
  // as the result.
  EXPECT_EQ(auftrag(), Lpt::Ende::Gut);
  EXPECT_EQ(Pdfs(), 2);
  EXPECT_TRUE(Lpt::PdfHinweis());
  // Asking for the hint uses it up, so the second call is false.
  EXPECT_FALSE(Lpt::PdfHinweis());
  EXPECT_EQ(auftrag(), Lpt::Ende::Gut);
  EXPECT_EQ(Pdfs(), 3);
  EXPECT_FALSE(Lpt::PdfHinweis());  // einmal je Lauf
  // Three jobs ran, but only the first reached the queue; the other two exist as PDFs alone.
  EXPECT_EQ(Auftraege("tavo"), 1);
  Lpt::Test::Geraete({"/dev/usb/lp0", "/dev/lp0"});
}

}  // namespace

namespace {

// Der Exitcode von lp entscheidet: er muss auch ankommen, wenn das Programm
// SIGCHLD ignoriert geerbt hat, und ein hängendes Kind endet nach der Frist.
TEST(Kindprozess, ExitcodeTrotzIgnoriertemSigchldUndFrist) {
  struct sigaction alt {}, ign {};
  // With SIGCHLD ignored the kernel discards the child's status and a plain waitpid fails with
  // ECHILD, so the exit code would be lost.
  ign.sa_handler = SIG_IGN;
  sigemptyset(&ign.sa_mask);
  sigaction(SIGCHLD, &ign, &alt);
  std::string aus;
  EXPECT_EQ(Cups::Ausfuehren({"false"}, aus, 5000), 1);
  EXPECT_EQ(Cups::Ausfuehren({"true"}, aus, 5000), 0);
  EXPECT_EQ(Cups::Ausfuehren({"printf", "ja"}, aus, 5000), 0);
  EXPECT_EQ(aus, "ja");
  // The incomplete expression makes expr exit with 2, and the next check shows that its stderr
  // text lands in aus as well.
  EXPECT_EQ(Cups::Ausfuehren({"expr", "1", "+"}, aus, 5000), 2);  // Fehler auf stderr
  EXPECT_NE(aus.find("expr"), std::string::npos);
  sigaction(SIGCHLD, &alt, nullptr);
  auto start = std::chrono::steady_clock::now();
  // The limit is 200 ms against a 30 second sleep; -1 stands for a timeout and, below, for a
  // program that cannot be started.
  EXPECT_EQ(Cups::Ausfuehren({"sleep", "30"}, aus, 200), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(Cups::Ausfuehren({"/gibt/es/nicht"}, aus, 5000), -1);
}

}  // namespace
