/*
 * Runs a program in a pseudoterminal and measures how much output a batch of input causes and how
 * long it takes until the program is quiet again. The constructor forks the child; from then on
 * the methods share its pid, the master side fd and the growing buffer aus. Senden writes the
 * input, waits for a sign that the child has run, then hands over to MessenSeit, which reads until
 * the child sleeps without a timeout or the deadline passes. Streuen condenses repeated
 * measurements.
 */
#include "messplatz.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include "prozess.h"

namespace Messplatz {
namespace {

using Uhr = std::chrono::steady_clock;
double MsSeit(Uhr::time_point t) { return std::chrono::duration<double, std::milli>(Uhr::now() - t).count(); }

}  // namespace

Sitzung::Sitzung(const std::vector<std::string>& argv, const std::vector<std::string>& umgebung,
                 const std::string& ordner, int spalten, int zeilen) {
  winsize ws{};
  // The size is set before the fork, so the child sees it from its first query.
  ws.ws_col = uint16_t(spalten);
  ws.ws_row = uint16_t(zeilen);
  pid = forkpty(&fd, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (!ordner.empty() && chdir(ordner.c_str()) != 0) _exit(126);
    unsetenv("COLORTERM");
    // putenv keeps the pointer itself, so each string gets its own copy.
    for (const std::string& u : umgebung) putenv(strdup(u.c_str()));
    Prozess::Ausfuehren(argv);
  }
  // MessenSeit reads until nothing is left; on a blocking fd that last read would hang.
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

Sitzung::~Sitzung() { Prozess::Abraeumen(pid, fd); }

long Sitzung::Wechsel() const { return Prozess::Kontextwechsel(pid, true); }
long Sitzung::Aufwachen() const { return Prozess::Kontextwechsel(pid, false); }

double Sitzung::CpuSekunden() const {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The program name in parentheses may itself contain spaces or ")", so fields are counted from
  // the last one. The first field after it is number 3; 150 + 50 ticks at 100 per second give 2.0.
  const size_t k = s.rfind(')');
  if (k == std::string::npos) return 0;
  std::istringstream rest(s.substr(k + 2));
  std::string feld;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> feld; ++i) {
    if (i == 14) utime = std::stoull(feld);
    if (i == 15) stime = std::stoull(feld);
  }
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Unlesbar zählt wie laufend: dann gilt nur die Frist.
int Sitzung::Wartezustand() const {
  const int z = Prozess::Wartezustand(pid);
  return z < 0 ? 0 : z;
}

void Sitzung::Lesen(int ms) {
  const auto start = Uhr::now();
  char puf[65536];
  for (;;) {
    // Elapsed time is cut to whole milliseconds: 9.7 of 10 leaves 1, so poll never spins with a
    // zero timeout.
    const int rest = ms - int(MsSeit(start));
    if (rest <= 0) return;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, rest) > 0) {
      ssize_t n = read(fd, puf, sizeof puf);
      if (n > 0) aus.append(puf, size_t(n));
      else return;
    }
  }
}

bool Sitzung::Lies(int ms) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return false;
  char puf[65536];
  ssize_t n = read(fd, puf, sizeof puf);
  if (n <= 0) return false;
  aus.append(puf, size_t(n));
  return true;
}

bool Sitzung::Warte(const std::string& text, int ms) {
  const auto start = Uhr::now();
  // Searches all of aus, so text from earlier output matches at once.
  while (aus.find(text) == std::string::npos) {
    const int rest = ms - int(MsSeit(start));
    if (rest <= 0 || !Lies(rest)) return false;
  }
  return true;
}

void Sitzung::Leeren(int ms) {
  // The pause starts anew after each chunk; steady output keeps this loop running.
  while (Lies(ms)) {
  }
}

bool Sitzung::Schreiben(std::string_view bytes) {
  return write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
}

Ergebnis Sitzung::Messen(int fristMs) { return MessenSeit(0, fristMs); }

Ergebnis Sitzung::MessenSeit(double schonMs, int fristMs) {
  Ergebnis e;
  const auto start = Uhr::now();
  char puf[65536];
  int ruhig = 0;
  for (;;) {
    bool neu = false;
    for (;;) {
      ssize_t n = read(fd, puf, sizeof puf);
      if (n <= 0) break;
      aus.append(puf, size_t(n));
      e.bytes += size_t(n);
      // Overwritten per chunk, so the last one counts: 4 ms already spent plus 6 here give 10.
      e.msLetztes = schonMs + MsSeit(start);
      neu = true;
    }
    // Zweimal hintereinander ohne Frist schlafend und nichts Neues: Ruhe.
    ruhig = (!neu && Wartezustand() == 2) ? ruhig + 1 : 0;
    if (ruhig >= 2) {
      e.ruhig = true;
      return e;
    }
    if (MsSeit(start) >= fristMs) return e;
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, 1);
  }
}

Ergebnis Sitzung::Senden(std::string_view bytes, int fristMs) {
  // Taken before writing, or a quick reaction would already be in the count and go unnoticed.
  const long vorher = Wechsel();
  const auto start = Uhr::now();
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n <= 0) break;
    bytes.remove_prefix(size_t(n));
  }
  // Erst wenn das Programm seit dem Senden gelaufen ist, zählt seine Ruhe:
  // Ausgabe kam, oder es hat wieder geschlafen. Dazwischen auf die Ausgabe
  // warten statt /proc im Kreis zu lesen (das nähme ihm einen Kern).
  while (MsSeit(start) < fristMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 1) > 0 || Wechsel() != vorher) break;
  }
  return MessenSeit(MsSeit(start), fristMs);
}

Streuung Streuen(std::vector<double> werte) {
  Streuung s;
  if (werte.empty()) return s;
  std::sort(werte.begin(), werte.end());
  s.min = werte.front();
  s.max = werte.back();
  const size_t n = werte.size();
  // Sorted 1, 2, 4, 9 gives (2 + 4) / 2 = 3; 1, 2, 9 gives 2.
  s.median = n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
  return s;
}

}  // namespace Messplatz
