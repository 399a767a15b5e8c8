// Die echte Druckerschnittstelle auf dem Rechner: Gerät, Pipe oder Sammeldatei,
// sonst der PDF-Drucker (auch vor CUPS, auch vor dem Standardziel).
#include "../lpt.h"

#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "pdfdrucker.h"
#include "umwandler.h"
#include "../monoton.h"
#include "../pc.h"

namespace Lpt {

namespace {

// Kandidaten in ihrer Reihenfolge; der erste, der sich öffnen lässt, gilt.
std::vector<std::string> kandidaten;
int fd = -1;
mode_t art = 0;        // Dateityp des offenen Ziels
unsigned geraetMajor = 0;

constexpr unsigned UsbMajor = 180;  // usblp: Status nach USB-Druckerklasse

// Eine Pipe, deren Leser nichts mehr abnimmt, hält das Programm nicht fest:
// so lange ohne Fortschritt, dann ist der Aufruf gescheitert.
int pipeFristMs = 30000;
volatile sig_atomic_t abbrechen = 0;

void Schliessen() {
  if (fd >= 0) close(fd);
  fd = -1;
  art = 0;
}

// Öffnet ohne zu warten (eine Pipe ohne Leser scheitert mit ENXIO, ein
// Druckergerät prüft beim Öffnen nichts) und schreibt danach blockierend,
// damit jeder Aufruf ganz übergeben wird. Eine Datei wird nur ergänzt.
int ZielOeffnen(const std::string& pfad, mode_t& typ, unsigned& major) {
  int f = open(pfad.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (f < 0) return -1;
  struct stat st;
  if (fstat(f, &st) != 0 ||
      !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
    close(f);
    return -1;
  }
  int fl = fcntl(f, F_GETFL);
  if (fl < 0 || fcntl(f, F_SETFL, fl & ~O_NONBLOCK) < 0) {
    close(f);
    return -1;
  }
  typ = st.st_mode & S_IFMT;
  major = S_ISCHR(st.st_mode) ? ::major(st.st_rdev) : 0;
  // Druckerfehler sollen als Fehler des Schreibens zurückkommen, nicht warten.
  if (S_ISCHR(st.st_mode)) ioctl(f, LPABORT, 1);
  return f;
}

// Öffnet den ersten Kandidaten, der geht; das alte Ziel bleibt offen, bis das
// neue steht, damit ein Leser der Pipe kein Dateiende sieht.
bool NeuOeffnen() {
  for (const std::string& k : kandidaten) {
    mode_t typ = 0;
    unsigned maj = 0;
    int f = ZielOeffnen(k, typ, maj);
    if (f >= 0) {
      Schliessen();
      fd = f;
      art = typ;
      geraetMajor = maj;
      return true;
    }
  }
  Schliessen();
  return false;
}

// Antwort des lp-Treibers als Bit 7; -1 = antwortet nicht, -2 = Gerät tot.
int LpStatus() {
  int s = 0;
  if (ioctl(fd, LPGETSTATUS, &s) != 0)
    return (errno == ENOTTY || errno == EINVAL) ? -1 : -2;
  // USB kennt kein Busy-Bit: bereit heißt dort kein Fehler und Papier da.
  if (geraetMajor == UsbMajor) return ((s & 0x08) && !(s & 0x20)) ? StatusBereit : 0;
  return s & StatusBereit;
}

// Gerät: Status des lp-Treibers, wo er antwortet; sonst zählt, dass es offen ist.
uint8_t GeraeteStatus() {
  int s = LpStatus();
  if (s == -2) {
    // Ausgeschaltet oder abgezogen: einmal neu versuchen.
    if (!NeuOeffnen()) return 0;
    s = S_ISCHR(art) ? LpStatus() : StatusBereit;
  }
  if (s == -1) return StatusBereit;
  return s < 0 ? 0 : uint8_t(s);
}

// Wartet auf Platz in der Pipe, solange die Frist ohne Fortschritt (ab
// stillSeit, 0 = eben begonnen) nicht um ist; derweil bedient der Treiber das
// Terminal, und Strg+Untbr bricht ab. false: aufgeben.
bool PlatzAbwarten(unsigned long long& stillSeit) {
  const unsigned long long jetzt = Monoton::JetztMs();
  if (stillSeit == 0) stillSeit = jetzt;
  const unsigned long long ende = stillSeit + (unsigned long long)pipeFristMs;
  if (jetzt >= ende || abbrechen || PC::BreakGedrueckt) return false;
  // Kurze Stücke: ohne Treiber weckt ein Abbruch aus einem Signal sonst nicht.
  const unsigned long long rest = ende - jetzt;
  PC::GeraetAbwarten(fd, POLLOUT, int(rest < 100 ? rest : 100));
  return !abbrechen && !PC::BreakGedrueckt;
}

// Schreibt alles; SIGPIPE einer Pipe ohne Leser wird hier geschluckt und
// bleibt ein Schreibfehler.
bool AllesSchreiben(const uint8_t* p, size_t n) {
  sigset_t pipe, alt;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigset_t wartend;
  sigpending(&wartend);
  bool schonWartend = sigismember(&wartend, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe, &alt);
  bool gut = true;
  bool rohrBruch = false;
  // Pipe: ohne Blockieren schreiben und auf Platz warten; Aufrufe bis
  // PIPE_BUF gehen dabei ganz oder gar nicht hinein.
  const bool istPipe = S_ISFIFO(art);
  int fl = istPipe ? fcntl(fd, F_GETFL) : -1;
  if (fl >= 0) fcntl(fd, F_SETFL, fl | O_NONBLOCK);
  unsigned long long stillSeit = 0;
  while (n > 0) {
    if (abbrechen) {
      gut = false;
      break;
    }
    ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno == EAGAIN && istPipe && PlatzAbwarten(stillSeit)) continue;
    if (w <= 0) {
      rohrBruch = (w < 0 && errno == EPIPE);
      gut = false;
      break;
    }
    p += w;
    n -= size_t(w);
    stillSeit = 0;
  }
  if (fl >= 0) fcntl(fd, F_SETFL, fl);
  if (rohrBruch && !schonWartend) {
    // Ein anstehendes SIGPIPE abholen, ohne zu warten.
    sigset_t offen;
    int sig = 0;
    if (sigpending(&offen) == 0 && sigismember(&offen, SIGPIPE) == 1) sigwait(&pipe, &sig);
  }
  pthread_sigmask(SIG_SETMASK, &alt, nullptr);
  return gut;
}

}  // namespace

void Abbrechen() {
  abbrechen = 1;
  Umwandler::Abbrechen();
}
void PipeFrist(int ms) {
  pipeFristMs = ms;
  PdfDrucker::Frist(ms);
}

namespace {

std::string Absolut(const std::string& wd, const std::string& pfad) {
  if (!pfad.empty() && pfad[0] == '/') return pfad;
  return wd + pfad;
}

bool IstOrdner(const std::string& pfad) {
  struct stat st;
  return stat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Ein Auftrag, den das Programmende unterbricht, behält seine Seiten.
void BeimEnde() { PdfDrucker::Retten(); }

}  // namespace

void Oeffnen() {
  Schliessen();
  abbrechen = 0;
  kandidaten.clear();
  PdfDrucker::Aus();
  static bool angemeldet = false;
  if (!angemeldet) {
    angemeldet = true;
    std::atexit(BeimEnde);
  }
  // Auch ein sehr tiefes Arbeitsverzeichnis; ohne eines gelten Namen relativ.
  std::string wd;
  if (char* p = getcwd(nullptr, 0)) {
    wd = p;
    std::free(p);
    if (wd.back() != '/') wd += '/';
  }
  const char* env = std::getenv("TAVO_LPT1");
  struct stat st;
  if (env != nullptr && *env != '\0') {
    const std::string wert = env;
    if (wert == "cups" || wert.rfind("cups:", 0) == 0) {
      PdfDrucker::Einrichten(wd + "DRUCK", true, PdfDrucker::Weiter::Cups,
                             wert.size() > 5 ? wert.substr(5) : "");
      return;
    }
    const std::string pfad = Absolut(wd, wert);
    if (IstOrdner(pfad)) {
      PdfDrucker::Einrichten(pfad, false, PdfDrucker::Weiter::Nie, "");
      return;
    }
    kandidaten.push_back(pfad);
  } else if (!wd.empty() && lstat("LPT1", &st) == 0) {
    if (IstOrdner(wd + "LPT1")) {
      PdfDrucker::Einrichten(wd + "LPT1", false, PdfDrucker::Weiter::Nie, "");
      return;
    }
    kandidaten.push_back(wd + "LPT1");
  } else {
    for (const std::string& g : Test::GeraeteListe())
      if (lstat(g.c_str(), &st) == 0) kandidaten.push_back(g);
    // Ohne Gerät: das CUPS-Standardziel, wenn es eines gibt (je Auftrag
    // gefragt, damit der Start nicht auf CUPS wartet), sonst nur die Datei.
    if (kandidaten.empty()) {
      PdfDrucker::Einrichten(wd + "DRUCK", true, PdfDrucker::Weiter::StandardzielWennDa, "");
      return;
    }
  }
  NeuOeffnen();
}

void AuftragBeginn() {
  abbrechen = 0;
  Umwandler::Zuruecksetzen();
}

bool PdfHinweis() { return !Test::Aktiv() && PdfDrucker::Aktiv() && PdfDrucker::HinweisFaellig(); }

Ende AuftragEnde() {
  if (Test::Aktiv()) return Test::SkriptEnde();
  if (PdfDrucker::Aktiv()) return PdfDrucker::AuftragEnde();
  // Der Leser einer Pipe sieht das Ende des Auftrags; der nächste öffnet neu.
  Schliessen();
  return Ende::Gut;
}

void AuftragVerwerfen() {
  if (Test::Aktiv()) return;
  if (PdfDrucker::Aktiv()) PdfDrucker::AuftragVerwerfen();
}

uint8_t Status() {
  if (Test::Aktiv()) return Test::SkriptStatus();
  if (PdfDrucker::Aktiv()) return PdfDrucker::Bereit() ? StatusBereit : 0;
  if (fd >= 0 && S_ISCHR(art)) return GeraeteStatus();
  // Pipe und Datei: bereit, wenn sie sich jetzt zum Schreiben öffnen lassen.
  if (!NeuOeffnen()) return 0;
  return S_ISCHR(art) ? GeraeteStatus() : StatusBereit;
}

bool Schreiben(const uint8_t* daten, size_t n) {
  if (Test::Aktiv()) return Test::SkriptSchreiben(daten, n);
  if (PdfDrucker::Aktiv()) return PdfDrucker::Schreiben(daten, n);
  if (fd < 0 && !NeuOeffnen()) return false;
  if (AllesSchreiben(daten, n)) return true;
  // Ein totes Ziel wird beim nächsten Versuch neu geöffnet.
  Schliessen();
  return false;
}

}  // namespace Lpt
