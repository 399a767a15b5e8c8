// lp und lpstat als Kindprozesse: feste Argumentlisten, Meldungen auf Englisch
// (LC_ALL=C), damit die Antwort von lpstat lesbar bleibt.
#include "cups.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <sstream>

#include "../monoton.h"
#include "../pc.h"
#include "../posix/spawn_signale.h"

extern char** environ;

namespace Cups {

namespace {

// Mit Vorzeichen: die Restzeit einer Frist darf negativ werden.
long long JetztMs() { return (long long)Monoton::JetztMs(); }

// Die eigene Umgebung, nur die Sprache auf C gestellt.
std::vector<std::string> Umgebung() {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    if (std::strncmp(*e, "LC_ALL=", 7) == 0 || std::strncmp(*e, "LANG=", 5) == 0 ||
        std::strncmp(*e, "LANGUAGE=", 9) == 0)
      continue;
    env.push_back(*e);
  }
  env.push_back("LC_ALL=C");
  return env;
}

std::vector<char*> Zeiger(std::vector<std::string>& v) {
  std::vector<char*> p;
  for (std::string& s : v) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

int Starten(const std::vector<std::string>& argv, std::string& ausgabe, int fristMs);

// Der Name des Standardziels aus "system default destination: NAME".
std::string Standardziel() {
  std::string aus;
  if (Ausfuehren({"lpstat", "-d"}, aus, 5000) != 0) return {};
  const std::string marke = "system default destination: ";
  size_t p = aus.find(marke);
  if (p == std::string::npos) return {};
  size_t a = p + marke.size();
  size_t e = aus.find_first_of("\r\n", a);
  return aus.substr(a, e == std::string::npos ? std::string::npos : e - a);
}

}  // namespace

bool GueltigerName(const std::string& n) {
  if (n.empty() || n.size() > 127 || n[0] == '-') return false;
  for (unsigned char c : n)
    if (c <= 0x20 || c >= 0x7F || c == '/' || c == '#' || c == '\\' || c == '\'' || c == '"')
      return false;
  return true;
}

int Ausfuehren(const std::vector<std::string>& argv, std::string& ausgabe, int fristMs) {
  ausgabe.clear();
  // Ein geerbtes SIGCHLD = SIG_IGN nähme waitpid den Exitcode: solange das
  // Kind läuft, gilt die Grundeinstellung.
  struct sigaction chldAlt {}, chldDfl {};
  chldDfl.sa_handler = SIG_DFL;
  sigemptyset(&chldDfl.sa_mask);
  sigaction(SIGCHLD, &chldDfl, &chldAlt);
  int rc = Starten(argv, ausgabe, fristMs);
  sigaction(SIGCHLD, &chldAlt, nullptr);
  return rc;
}

namespace {
int Starten(const std::vector<std::string>& argv, std::string& ausgabe, int fristMs) {
  int rohr[2];
  if (pipe2(rohr, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, rohr[1], 1);
  posix_spawn_file_actions_adddup2(&fa, rohr[1], 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  Posix::SignaleFrisch(attr);
  std::vector<std::string> args = argv, env = Umgebung();
  std::vector<char*> a = Zeiger(args), e = Zeiger(env);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, a[0], &fa, &attr, a.data(), e.data());
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  close(rohr[1]);
  if (rc != 0) {
    close(rohr[0]);
    return -1;
  }
  long long ende = JetztMs() + fristMs;
  bool zuLange = false;
  char puf[1024];
  for (;;) {
    long long rest = ende - JetztMs();
    if (rest <= 0) {
      zuLange = true;
      break;
    }
    // Derweil bedient der Treiber das Terminal; Strg+Untbr gibt auf.
    if (PC::BreakGedrueckt) {
      zuLange = true;
      break;
    }
    if (PC::GeraetAbwarten(rohr[0], POLLIN, int(rest < 100 ? rest : 100)) == 0) continue;
    ssize_t n = read(rohr[0], puf, sizeof puf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (ausgabe.size() < 65536) ausgabe.append(puf, size_t(n));
  }
  close(rohr[0]);
  if (zuLange) kill(pid, SIGKILL);
  int status = 0;
  pid_t w;
  while ((w = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (w != pid || zuLange || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
}  // namespace

bool Bereit(const std::string& warteschlange) {
  std::string ziel = warteschlange.empty() ? Standardziel() : warteschlange;
  if (!GueltigerName(ziel)) return false;
  std::string aus;
  if (Ausfuehren({"lpstat", "-a", ziel}, aus, 5000) != 0) return false;
  // "NAME accepting requests since ..." oder "NAME not accepting requests ..."
  std::istringstream zeilen(aus);
  std::string zeile;
  while (std::getline(zeilen, zeile))
    if (zeile.compare(0, ziel.size() + 1, ziel + " ") == 0)
      return zeile.compare(ziel.size() + 1, 9, "accepting") == 0;
  return false;
}

bool Senden(const std::string& warteschlange, const std::string& pdf) {
  if (!warteschlange.empty() && !GueltigerName(warteschlange)) return false;
  std::vector<std::string> argv{"lp", "-t", "Tavo"};
  if (!warteschlange.empty()) {
    argv.push_back("-d");
    argv.push_back(warteschlange);
  }
  // Der Pfad ist absolut: er kann nicht als Schalter gelesen werden.
  argv.push_back(pdf);
  std::string aus;
  return Ausfuehren(argv, aus, 20000) == 0;
}

}  // namespace Cups
