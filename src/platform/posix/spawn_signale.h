// Gemeinsam für jedes Kind, das das Programm startet (lp/lpstat, die
// Hilfsprogramme): es erbt keine blockierten oder umgelenkten Signale.
#pragma once

#include <signal.h>
#include <spawn.h>

namespace Posix {

// weitere: zusätzliche POSIX_SPAWN_*-Schalter (z. B. eine eigene Prozessgruppe).
inline void SignaleFrisch(posix_spawnattr_t& attr, short weitere = 0) {
  sigset_t leer, alle;
  sigemptyset(&leer);
  sigfillset(&alle);
  posix_spawnattr_setsigmask(&attr, &leer);
  posix_spawnattr_setsigdefault(&attr, &alle);
  posix_spawnattr_setflags(&attr, short(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | weitere));
}

}  // namespace Posix
