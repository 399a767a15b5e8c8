// Befehlszeile lesen: --help, --version, eine Datei; alles andere ist ein Fehler.
#include "shell/befehlszeile.h"

#include <stdlib.h>

#include <cstring>

#include "platform/dos.h"

namespace Tavo {

const char* const Hilfetext =
    "Aufruf: tavo [DATEI]\n"
    "        tavo --help | --version\n"
    "\n"
    "Schülerverwaltung für das Schulbüro, im Terminal (mindestens 80x25 Zeichen).\n"
    "\n"
    "Ohne DATEI lädt tavo die Datendatei, die in der ersten Zeile von TAVO.INI\n"
    "im Arbeitsordner steht. Mit DATEI wird statt dessen diese geladen: eine\n"
    "Datendatei (.TVO), eine Textdatei zum Einlesen (.TXT), eine Tabelle\n"
    "(.CSV) oder eine Rettungsdatei (.SAV, .SA1 bis .SA9).\n"
    "\n"
    "  -h, --help     diese Hilfe zeigen\n"
    "      --version  Version zeigen\n"
    "\n"
    "Strg+C bricht ab; ungesicherte Änderungen landen dann in einer\n"
    "Rettungsdatei, die der nächste Start zum Laden anbietet.\n"
    "Mehr dazu: man tavo\n";

const char* const Versionstext = "Tavo 0.8 (Version vom 11.11.97)\n";

Aufruf BefehlszeileLesen(int argc, const char* const* argv) {
  Aufruf a;
  bool nurNamen = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!nurNamen && std::strcmp(arg, "--") == 0) {
      nurNamen = true;
    } else if (!nurNamen && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
      a.art = Aufruf::Art::Hilfe;
      return a;
    } else if (!nurNamen && std::strcmp(arg, "--version") == 0) {
      a.art = Aufruf::Art::Version;
      return a;
    } else if (!nurNamen && arg[0] == '-' && arg[1] != 0) {
      a.art = Aufruf::Art::Fehler;
      a.fehler = std::string("unbekannte Option: ") + arg;
      return a;
    } else if (!a.datei.empty()) {
      a.art = Aufruf::Art::Fehler;
      a.fehler = "nur eine Datei möglich";
      return a;
    } else if (arg[0] == 0) {
      a.art = Aufruf::Art::Fehler;
      a.fehler = "leerer Dateiname";
      return a;
    } else {
      a.datei = arg;
    }
  }
  return a;
}

KurzText DosNameVon(const std::string& host) {
  // Schon ein DOS-Name (mit Laufwerk oder "\\"): so wie er ist.
  if (host.find('\\') != std::string::npos || (host.size() >= 2 && host[1] == ':')) return Basis::AusUtf8(host);
  const size_t schnitt = host.rfind('/');
  const std::string ordner = schnitt == std::string::npos ? "." : (schnitt == 0 ? "/" : host.substr(0, schnitt));
  const std::string name = schnitt == std::string::npos ? host : host.substr(schnitt + 1);
  KurzText dos;
  char* voll = realpath(ordner.c_str(), nullptr);
  // Eine vorhandene Datei mit ihrem DOS-Namen (ein langer Name als Kurzname;
  // ein Verweis bleibt der Verweis, nicht sein Ziel).
  if (voll != nullptr && Dos::HostPfadAlsDos((std::string(voll) + "/" + name).c_str(), dos)) {
    free(voll);
    return dos;
  }
  const bool gefunden = voll != nullptr && Dos::HostOrdnerAlsDos(voll, dos);
  free(voll);
  // Nicht zu finden: der Name bleibt, wie er ist, und das Laden meldet es.
  if (!gefunden) return Basis::AusUtf8(host);
  if (dos.An(dos.Laenge()) != '\\') dos += '\\';
  return dos + Basis::AusUtf8(name);
}

}  // namespace Tavo
