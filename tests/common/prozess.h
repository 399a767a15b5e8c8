// Ein Kindprozess im Pseudoterminal von außen gesehen (aus /proc): ob er
// wartet und mit welcher Frist, wie oft er den Kern gewechselt hat; dazu
// Starten per execv und Abräumen. Gemeinsam für die Tests am echten
// Programm und den Messplatz der Benchmarks.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace Prozess {

// 0 läuft (oder wartet anders), 1 wartet auf Eingabe mit Frist, 2 ohne
// Frist; -1: /proc/<pid>/syscall nicht lesbar.
int Wartezustand(pid_t pid);

// Freiwillige (und auf Wunsch unfreiwillige) Kontextwechsel bisher; -1 ohne
// Prozess.
long Kontextwechsel(pid_t pid, bool auchUnfreiwillig);

// Im Kind nach fork: argv[0] mit diesen Argumenten ausführen; kehrt nie
// zurück (127, wenn execv scheitert).
[[noreturn]] void Ausfuehren(const std::vector<std::string>& argv);

// Beendet den Prozess (SIGKILL), wartet auf ihn und schließt fd.
void Abraeumen(pid_t pid, int fd);

}  // namespace Prozess
