// Signale: jedes setzt nur Marken und weckt das eine Warten des Treibers über
// eine Leitung an sich selbst; die Arbeit geschieht in der nächsten Abfrage.
// Was das Programm sonst beendet, gibt vorher das Terminal zurück.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "../lpt.h"
#include "../pc.h"
#include "terminal.h"

namespace Terminal::Signale {

volatile sig_atomic_t groesseGeaendert = 0, auflegen = 0, unterbrechung = 0, fortgesetzt = 0;

namespace {

int weck[2] = {-1, -1};

void Wecken() {
  int e = errno;
  if (weck[1] >= 0) {
    char c = 1;
    [[maybe_unused]] ssize_t w = write(weck[1], &c, 1);  // voll: schon geweckt
  }
  errno = e;
}

void Absturz(int sig) {
  Sitzung::Zurueckgeben(false);
  signal(sig, SIG_DFL);
  raise(sig);
}

// Beide lassen auch ein Schreiben aufgeben, das auf den Drucker wartet.
void Unterbrechung(int) {
  PC::BreakGedrueckt = true;
  unterbrechung = 1;
  Lpt::Abbrechen();
  Wecken();
}
void Auflegen(int) {
  auflegen = 1;
  Lpt::Abbrechen();
  Wecken();
}
void Fenstergroesse(int) {
  groesseGeaendert = 1;
  Wecken();
}

// Angehalten (kill -TSTP): das Terminal zurückgeben, dann wirklich anhalten.
// Nach SIGSTOP und SIGCONT hat die Shell das Terminal umgestellt und auf den
// Schirm geschrieben: die nächste Abfrage stellt beides wieder her.
void Anhalten(int sig);
void Setzen(int sig, void (*f)(int)) {
  struct sigaction sa {};
  sa.sa_handler = f;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  sigaction(sig, &sa, nullptr);
}
void Anhalten(int sig) {
  int e = errno;
  Sitzung::Anhalten();
  signal(sig, SIG_DFL);
  sigset_t m;
  sigemptyset(&m);
  sigaddset(&m, sig);
  sigprocmask(SIG_UNBLOCK, &m, nullptr);
  raise(sig);
  // weiter nach SIGCONT
  Setzen(sig, Anhalten);
  fortgesetzt = 1;
  Wecken();
  errno = e;
}
void Fortsetzen(int) {
  fortgesetzt = 1;
  Wecken();
}

}  // namespace

void Einrichten() {
  if (weck[0] < 0 && pipe2(weck, O_NONBLOCK | O_CLOEXEC) != 0) weck[0] = weck[1] = -1;
  Setzen(SIGINT, Unterbrechung);
  Setzen(SIGHUP, Auflegen);
  Setzen(SIGTERM, Auflegen);
  Setzen(SIGWINCH, Fenstergroesse);
  Setzen(SIGTSTP, Anhalten);
  Setzen(SIGCONT, Fortsetzen);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU, SIGUSR1, SIGUSR2,
                  SIGALRM, SIGVTALRM, SIGPROF})
    Setzen(sig, Absturz);
  // Über die Dateigrößengrenze hinaus scheitert das Schreiben (EFBIG) und
  // wird als Fehler gemeldet, statt das Programm zu beenden.
  Setzen(SIGXFSZ, SIG_IGN);
}

int WeckFd() { return weck[0]; }

void Entleeren() {
  char puf[64];
  while (weck[0] >= 0 && read(weck[0], puf, sizeof puf) > 0) {
  }
}

}  // namespace Terminal::Signale
