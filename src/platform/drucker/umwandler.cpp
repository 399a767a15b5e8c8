// tavo-pcl2pdf als Kindprozess: der Auftrag über eine Pipe hinein, das PDF
// über eine zweite heraus. Jeder Fortschritt (angenommene oder gelieferte
// Bytes) setzt die Frist neu; derweil bedient der Treiber das Terminal.
#include "umwandler.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "../monoton.h"
#include "../pc.h"

#ifndef TAVO_BINDIR
#define TAVO_BINDIR "/usr/local/bin"
#endif

extern char** environ;

namespace Umwandler {

namespace {

const char* const Name = "tavo-pcl2pdf";
volatile sig_atomic_t abbrechen = 0;

bool Ausfuehrbar(const std::string& p) { return !p.empty() && access(p.c_str(), X_OK) == 0; }

// Ein laufender Kindprozess samt seinen Pipes.
struct Kind {
  pid_t pid = -1;
  int ein = -1;  // schreiben: seine Standardeingabe
  int aus = -1;  // lesen: seine Standardausgabe
};

bool Starten(const std::string& prog, Kind& k) {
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
  sigset_t leer, alle;
  sigemptyset(&leer);
  sigfillset(&alle);
  posix_spawnattr_setsigmask(&attr, &leer);
  posix_spawnattr_setsigdefault(&attr, &alle);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                      POSIX_SPAWN_SETPGROUP);
  std::string a0 = prog, a1 = "-", a2 = "-";
  char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
  const int rc = posix_spawn(&k.pid, prog.c_str(), &fa, &attr, argv, environ);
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
  return true;
}

// Wartet auf fd, höchstens bis zur Frist ab stillSeit; false: aufgeben.
bool Abwarten(int fd, short was, unsigned long long stillSeit, int fristMs) {
  const unsigned long long jetzt = Monoton::JetztMs();
  const unsigned long long ende = stillSeit + (unsigned long long)fristMs;
  if (jetzt >= ende || abbrechen || PC::BreakGedrueckt) return false;
  const unsigned long long rest = ende - jetzt;
  // Kurze Stücke: ohne Treiber weckt ein Abbruch aus einem Signal sonst nicht.
  PC::GeraetAbwarten(fd, was, int(rest < 100 ? rest : 100));
  return !abbrechen && !PC::BreakGedrueckt;
}

// Alles hinein; false, wenn das Kind nicht mehr liest oder die Frist um ist.
bool Einspeisen(const Kind& k, std::string_view pcl, int fristMs) {
  const char* p = pcl.data();
  size_t n = pcl.size();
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
    if (w < 0 && errno == EAGAIN && Abwarten(k.ein, POLLOUT, still, fristMs)) continue;
    return false;
  }
  return true;
}

// Alles heraus nach fd, bis das Kind seine Ausgabe schließt.
Ablage::Inhalt Abholen(const Kind& k, int fd, int fristMs, size_t& bytes) {
  char puf[65536];
  unsigned long long still = Monoton::JetztMs();
  for (;;) {
    ssize_t n = read(k.aus, puf, sizeof puf);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) return Ablage::Inhalt::Fertig;
    if (n < 0 && errno == EAGAIN) {
      if (!Abwarten(k.aus, POLLIN, still, fristMs)) return Ablage::Inhalt::Fehlgeschlagen;
      continue;
    }
    if (n < 0) return Ablage::Inhalt::Fehlgeschlagen;
    still = Monoton::JetztMs();
    bytes += size_t(n);
    for (const char* q = puf; n > 0;) {
      ssize_t w = write(fd, q, size_t(n));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return Ablage::Inhalt::Schreibfehler;
      q += w;
      n -= w;
    }
  }
}

// Exitcode des Kindes, -1 nach einem Signal oder wenn es nach der Frist noch
// läuft (dann beendet).
int Ernten(const Kind& k, int fristMs, bool beenden) {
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
    if (zuLange || abbrechen || PC::BreakGedrueckt) {
      beenden = true;
      kill(k.pid, SIGKILL);
    } else {
      PC::GeraetAbwarten(-1, 0, 2);
    }
  }
  if (beenden || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

Ablage::Inhalt Lauf(const std::string& prog, std::string_view pcl, int fd, int fristMs) {
  Kind k;
  if (!Starten(prog, k)) return Ablage::Inhalt::Fehlgeschlagen;
  fcntl(k.aus, F_SETFL, fcntl(k.aus, F_GETFL) | O_NONBLOCK);
  const bool eingespeist = Einspeisen(k, pcl, fristMs);
  close(k.ein);
  size_t bytes = 0;
  Ablage::Inhalt inhalt = eingespeist ? Abholen(k, fd, fristMs, bytes) : Ablage::Inhalt::Fehlgeschlagen;
  close(k.aus);
  // Ein Kind, das vor dem Ende aufhörte zu lesen, hat nichts Ganzes geliefert.
  const int code = Ernten(k, fristMs, inhalt != Ablage::Inhalt::Fertig);
  if (inhalt != Ablage::Inhalt::Fertig) return inhalt;
  if (code == 0 && bytes > 0) return Ablage::Inhalt::Fertig;
  if (code == 3 && bytes == 0) return Ablage::Inhalt::Leer;
  return Ablage::Inhalt::Fehlgeschlagen;
}

}  // namespace

std::string Pfad() {
  if (const char* e = std::getenv("TAVO_PCL2PDF"); e != nullptr && *e != '\0')
    return e[0] == '/' ? std::string(e) : std::string();
  char puf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", puf, sizeof puf - 1);
  if (n > 0) {
    std::string selbst(puf, size_t(n));
    size_t schnitt = selbst.rfind('/');
    if (schnitt != std::string::npos) {
      std::string daneben = selbst.substr(0, schnitt + 1) + Name;
      if (Ausfuehrbar(daneben)) return daneben;
    }
  }
  std::string installiert = std::string(TAVO_BINDIR) + "/" + Name;
  return Ausfuehrbar(installiert) ? installiert : std::string();
}

bool Vorhanden() { return Ausfuehrbar(Pfad()); }

void Abbrechen() { abbrechen = 1; }
void Zuruecksetzen() { abbrechen = 0; }

Ablage::Inhalt Umwandeln(std::string_view pcl, int fd, int fristMs) {
  const std::string prog = Pfad();
  if (!Ausfuehrbar(prog)) return Ablage::Inhalt::Fehlgeschlagen;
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
  Ablage::Inhalt inhalt = Lauf(prog, pcl, fd, fristMs);
  sigset_t offen;
  int sig = 0;
  if (!schonWartend && sigpending(&offen) == 0 && sigismember(&offen, SIGPIPE) == 1)
    sigwait(&pipe, &sig);
  pthread_sigmask(SIG_SETMASK, &alt, nullptr);
  sigaction(SIGCHLD, &chldAlt, nullptr);
  return inhalt;
}

}  // namespace Umwandler
