/*
 * Observes a process from outside by parsing text under /proc, and starts or ends children.
 * Wartezustand compares the system call a process is in with a table chosen per architecture,
 * while Kontextwechsel adds up counters from the status file. The functions share no state: the
 * proc file is opened anew per call, so two calls can describe different moments.
 */
#include "prozess.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

namespace Prozess {
namespace {

// Systemaufrufe, in denen ein Programm auf Eingabe wartet, und welches
// Argument seine Frist trägt: als Zahl (negativ = ohne) oder als Zeiger
// (0 = ohne); read ohne Frist.
struct Warteaufruf {
  long nummer;
  int fristArg;
  bool zeiger;
};
#if defined(__x86_64__)
// System call numbers belong to one architecture, so a new platform needs its own table and not an
// added row.
constexpr Warteaufruf Warteaufrufe[] = {{7, 2, false},   {271, 2, true}, {23, 4, true},  {270, 4, true},
                                        {232, 3, false}, {281, 3, false}, {441, 3, true}, {0, -1, false}};
#elif defined(__aarch64__)
constexpr Warteaufruf Warteaufrufe[] = {{73, 2, true}, {72, 4, true}, {22, 3, false}, {441, 3, true}, {63, -1, false}};
#else
constexpr Warteaufruf Warteaufrufe[] = {{-1, -1, false}};  // unbekannt: nie in Ruhe, nur die Frist gilt
#endif

}  // namespace

int Wartezustand(pid_t pid) {
  if (pid <= 0) return 0;
  std::ifstream f("/proc/" + std::to_string(pid) + "/syscall");
  std::string erstes;
  if (!(f >> erstes)) return -1;  // nicht lesbar (etwa ohne ptrace-Recht)
  if (erstes == "running") return 0;
  const long nummer = std::strtol(erstes.c_str(), nullptr, 10);
  unsigned long long arg[6] = {};
  for (unsigned long long& a : arg) {
    std::string t;
    // A process blocked outside a system call reports -1 and just two further values, so the line
    // ends early here and counts as not waiting for input.
    if (!(f >> t)) return 0;
    a = std::strtoull(t.c_str(), nullptr, 16);
  }
  for (const Warteaufruf& w : Warteaufrufe) {
    if (w.nummer != nummer) continue;
    // Descriptors 0 to 2 are taken as the terminal; a read on descriptor 5, say from a pipe,
    // yields 0.
    if (w.fristArg < 0) return arg[0] <= 2 ? 2 : 0;  // read auf dem Terminal
    const unsigned long long frist = arg[w.fristArg];
    // A numeric timeout is a 32-bit int in a 64-bit register. The value 0xffffffff has to be cut
    // to 32 bits to become -1; read whole it would be a large positive timeout.
    return (w.zeiger ? frist == 0 : int(uint32_t(frist)) < 0) ? 2 : 1;
  }
  return 0;
}

long Kontextwechsel(pid_t pid, bool auchUnfreiwillig) {
  if (pid <= 0) return -1;
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string zeile;
  long summe = 0;
  // Matching at the start of the line keeps the two counters apart, since
  // "nonvoluntary_ctxt_switches:" contains the other name.
  while (std::getline(f, zeile))
    if (zeile.rfind("voluntary_ctxt_switches:", 0) == 0 ||
        (auchUnfreiwillig && zeile.rfind("nonvoluntary_ctxt_switches:", 0) == 0))
      summe += std::strtol(zeile.c_str() + zeile.find(':') + 1, nullptr, 10);
  return summe;
}

void Ausfuehren(const std::vector<std::string>& argv) {
  std::vector<char*> a;
  // The pointers borrow the strings in argv, which stay alive because execv replaces the process
  // image or fails before this scope ends.
  for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  if (!argv.empty()) execv(a[0], a.data());
  // _exit skips the exit handlers and stdio buffers the child inherited from its parent.
  _exit(127);
}

void Abraeumen(pid_t pid, int fd) {
  // With pid 0 or -1, kill would reach a whole group of processes; waitpid afterwards removes the
  // zombie.
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (fd >= 0) close(fd);
}

}  // namespace Prozess
