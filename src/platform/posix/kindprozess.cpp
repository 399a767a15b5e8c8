// Ein Hilfsprogramm als Kindprozess (posix_spawn), mit Frist und Abbruch.
#include "../kindprozess.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "../monoton.h"
#include "../pc.h"
#include "spawn_signale.h"

#ifndef TAVO_BINDIR
#define TAVO_BINDIR "/usr/local/bin"
#endif

extern char** environ;

namespace Kindprozess {

namespace {

struct Kind {
  pid_t pid = -1;
  int ein = -1;  // schreiben: seine Standardeingabe
  int aus = -1;  // lesen: seine Standardausgabe
};

bool Starten(const std::vector<std::string>& args, Kind& k) {
  int ein[2], aus[2];
  if (pipe2(ein, O_CLOEXEC) != 0) return false;
  if (pipe2(aus, O_CLOEXEC) != 0) {
    close(ein[0]);
    close(ein[1]);
    return false;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, ein[0], 0);
  posix_spawn_file_actions_adddup2(&fa, aus[1], 1);
  // Das Terminal gehört dem Register: Meldungen des Kindes gehen nirgendwohin.
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Keine geerbten Signalmasken, eine eigene Prozessgruppe: Signale des
  // Terminals gelten dem Register, das über den Auftrag entscheidet.
  posix_spawnattr_setpgroup(&attr, 0);
  Posix::SignaleFrisch(attr, POSIX_SPAWN_SETPGROUP);
  std::vector<std::string> kopie = args;
  std::vector<char*> argv;
  for (std::string& a : kopie) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int rc = posix_spawn(&k.pid, kopie[0].c_str(), &fa, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  close(ein[0]);
  close(aus[1]);
  if (rc != 0) {
    close(ein[1]);
    close(aus[0]);
    return false;
  }
  k.ein = ein[1];
  k.aus = aus[0];
  fcntl(k.ein, F_SETFL, fcntl(k.ein, F_GETFL) | O_NONBLOCK);
  fcntl(k.aus, F_SETFL, fcntl(k.aus, F_GETFL) | O_NONBLOCK);
  return true;
}

struct Lauf {
  int fristMs;
  const volatile sig_atomic_t* abbruch;
  bool fristUm = false;

  bool Abgebrochen() const { return (abbruch != nullptr && *abbruch) || PC::BreakGedrueckt; }

  // Wartet auf fd, höchstens bis zur Frist ab stillSeit; false: aufgeben.
  bool Abwarten(int fd, short was, unsigned long long stillSeit) {
    const unsigned long long jetzt = Monoton::JetztMs();
    const unsigned long long ende = stillSeit + (unsigned long long)fristMs;
    if (jetzt >= ende) fristUm = true;
    if (fristUm || Abgebrochen()) return false;
    const unsigned long long rest = ende - jetzt;
    // Kurze Stücke: ohne Treiber weckt ein Abbruch aus einem Signal sonst nicht.
    PC::GeraetAbwarten(fd, was, int(rest < 100 ? rest : 100));
    return !Abgebrochen();
  }

  // Alles hinein; false, wenn das Kind nicht mehr liest oder die Frist um ist.
  bool Einspeisen(const Kind& k, std::string_view ein) {
    const char* p = ein.data();
    size_t n = ein.size();
    unsigned long long still = Monoton::JetztMs();
    while (n > 0) {
      ssize_t w = write(k.ein, p, n);
      if (w > 0) {
        p += w;
        n -= size_t(w);
        still = Monoton::JetztMs();
        continue;
      }
      if (w < 0 && errno == EINTR) continue;
      if (w < 0 && errno == EAGAIN && Abwarten(k.ein, POLLOUT, still)) continue;
      return false;
    }
    return true;
  }

  // Alles heraus an ziel, bis das Kind seine Ausgabe schließt.
  Ende Abholen(const Kind& k, const std::function<bool(const char*, size_t)>& ziel, size_t& bytes) {
    char puf[65536];
    unsigned long long still = Monoton::JetztMs();
    for (;;) {
      ssize_t n = read(k.aus, puf, sizeof puf);
      if (n < 0 && errno == EINTR) continue;
      if (n == 0) return Ende::Fertig;
      if (n < 0 && errno == EAGAIN) {
        if (!Abwarten(k.aus, POLLIN, still)) return Ende::Fehlgeschlagen;
        continue;
      }
      if (n < 0) return Ende::Fehlgeschlagen;
      still = Monoton::JetztMs();
      bytes += size_t(n);
      if (!ziel(puf, size_t(n))) return Ende::Schreibfehler;
    }
  }

  // Exitcode des Kindes, -1 nach einem Signal oder wenn es nach der Frist
  // noch läuft (dann beendet).
  int Ernten(const Kind& k, bool beenden) {
    if (beenden) kill(k.pid, SIGKILL);
    const unsigned long long still = Monoton::JetztMs();
    int status = 0;
    for (;;) {
      pid_t w = waitpid(k.pid, &status, beenden ? 0 : WNOHANG);
      if (w < 0 && errno == EINTR) continue;
      if (w == k.pid) break;
      if (w < 0) return -1;
      // Nach dem Ende seiner Ausgabe ist es gleich fertig: kurze Stücke.
      const bool zuLange = Monoton::JetztMs() >= still + (unsigned long long)fristMs;
      if (zuLange || Abgebrochen()) {
        fristUm = fristUm || zuLange;
        beenden = true;
        kill(k.pid, SIGKILL);
      } else {
        PC::GeraetAbwarten(-1, 0, 2);
      }
    }
    if (beenden || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
};

Ergebnis Ausfuehren(const std::vector<std::string>& argv, std::string_view ein,
                    const std::function<bool(const char*, size_t)>& ziel, int fristMs,
                    const volatile sig_atomic_t* abbruch) {
  Ergebnis e;
  Kind k;
  if (argv.empty() || !Ausfuehrbar(argv[0]) || !Starten(argv, k)) return e;
  e.gestartet = true;
  Lauf lauf{fristMs, abbruch};
  const bool eingespeist = lauf.Einspeisen(k, ein);
  close(k.ein);
  e.ende = eingespeist ? lauf.Abholen(k, ziel, e.bytes) : Ende::Fehlgeschlagen;
  close(k.aus);
  // Ein Kind, das vor dem Ende aufhörte zu lesen, hat nichts Ganzes geliefert.
  e.code = lauf.Ernten(k, e.ende != Ende::Fertig);
  e.frist = lauf.fristUm;
  return e;
}

}  // namespace

bool Ausfuehrbar(const std::string& p) { return !p.empty() && access(p.c_str(), X_OK) == 0; }

std::string Finden(const char* name, const char* umgebung) {
  if (const char* e = std::getenv(umgebung); e != nullptr && *e != '\0')
    return e[0] == '/' ? std::string(e) : std::string();
  char puf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", puf, sizeof puf - 1);
  if (n > 0) {
    std::string selbst(puf, size_t(n));
    size_t schnitt = selbst.rfind('/');
    if (schnitt != std::string::npos) {
      std::string daneben = selbst.substr(0, schnitt + 1) + name;
      if (Ausfuehrbar(daneben)) return daneben;
    }
  }
  std::string installiert = std::string(TAVO_BINDIR) + "/" + name;
  return Ausfuehrbar(installiert) ? installiert : std::string();
}

Ergebnis Filtern(const std::vector<std::string>& argv, std::string_view ein,
                 const std::function<bool(const char*, size_t)>& ziel, int fristMs,
                 const volatile sig_atomic_t* abbruch) {
  // Ein geerbtes SIGCHLD = SIG_IGN nähme waitpid den Exitcode; ein Kind, das
  // nicht mehr liest, gibt beim Schreiben EPIPE statt SIGPIPE.
  struct sigaction chldAlt {}, chldDfl {};
  chldDfl.sa_handler = SIG_DFL;
  sigemptyset(&chldDfl.sa_mask);
  sigaction(SIGCHLD, &chldDfl, &chldAlt);
  sigset_t pipe, alt, wartend;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigpending(&wartend);
  const bool schonWartend = sigismember(&wartend, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe, &alt);
  Ergebnis e = Ausfuehren(argv, ein, ziel, fristMs, abbruch);
  sigset_t offen;
  int sig = 0;
  if (!schonWartend && sigpending(&offen) == 0 && sigismember(&offen, SIGPIPE) == 1)
    sigwait(&pipe, &sig);
  pthread_sigmask(SIG_SETMASK, &alt, nullptr);
  sigaction(SIGCHLD, &chldAlt, nullptr);
  return e;
}

}  // namespace Kindprozess
