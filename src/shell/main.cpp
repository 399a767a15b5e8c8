/*
 * Turns the parsed command line into an exit or a start: help and version go to stdout with code
 * 0, a wrong call goes to stderr with the help text and code 2, and otherwise the program runs in
 * its endless main loop.
 */
#include <cstdio>

#include "shell/befehlszeile.h"
#include "shell/tavo.h"

int main(int argc, char** argv) {
  const Tavo::Aufruf a = Tavo::BefehlszeileLesen(argc, argv);
  switch (a.art) {
    case Tavo::Aufruf::Art::Hilfe: std::fputs(Tavo::Hilfetext, stdout); return 0;
    case Tavo::Aufruf::Art::Version: std::fputs(Tavo::Versionstext, stdout); return 0;
    case Tavo::Aufruf::Art::Fehler:
      std::fprintf(stderr, "tavo: %s\n\n%s", a.fehler.c_str(), Tavo::Hilfetext);
      return 2;
    case Tavo::Aufruf::Art::Starten: break;
  }
  Tavo::Programm(a.datei);
}
