// Liest einen terminfo-Eintrag mit libtinfo. Eigene Datei: term.h bringt
// Makros mit, die sonst Namen des Programms träfen.
#include <string>

#include "faehigkeiten.h"

#include <term.h>
#include <unistd.h>

namespace Faehigkeiten {
namespace {

// tigetstr returns null for an absent capability and (char*)-1 for a name that is no string
// capability; neither may be dereferenced.
bool Da(const char* s) { return s != nullptr && s != reinterpret_cast<char*>(-1); }

// Wartezeiten ($<5>) gelten nur für langsame Leitungen.
std::string OhneWarten(const char* s) {
  std::string r;
  if (!Da(s)) return r;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* e = p + 2;
      while (*e && *e != '>') ++e;
      // "ab$<5>cd" becomes "abcd": p lands on '>' and the loop's ++p steps past it. An unclosed
      // "$<" is copied as text.
      if (*e == '>') {
        p = e;
        continue;
      }
    }
    r += *p;
  }
  return r;
}

bool Text(const char* name) { return Da(tigetstr(name)); }
// An unknown name gives -1, which would count as true without the comparison.
bool Schalter(const char* name) { return tigetflag(name) > 0; }

}  // namespace

Terminfo Lesen(const std::string& term) {
  Terminfo t;
  if (term.empty()) return t;
  TERMINAL* vorher = cur_term;
  int fehler = 0;
  // With a null error pointer setupterm would end the process on failure instead of returning.
  if (setupterm(term.c_str(), STDOUT_FILENO, &fehler) != 0) {
    set_curterm(vorher);
    return t;
  }
  t.gefunden = true;
  t.cup = Text("cup");
  t.bce = Schalter("bce");
  t.ech = Text("ech");
  t.csr = Text("csr");
  t.civis = Text("civis");
  t.xt = Schalter("XT");
  t.ss = Text("Ss");
  t.be = Text("BE");
  t.kmous = Text("kmous") || Text("XM");
  int f = tigetnum("colors");
  t.farben = f > 0 ? f : -1;
  t.smcup = OhneWarten(tigetstr("smcup"));
  t.rmcup = OhneWarten(tigetstr("rmcup"));
  t.se = OhneWarten(tigetstr("Se"));
  // Freed only now, once the strings are copied into t and cur_term no longer points to this
  // entry.
  TERMINAL* gelesen = set_curterm(vorher);
  del_curterm(gelesen);
  return t;
}

}  // namespace Faehigkeiten
