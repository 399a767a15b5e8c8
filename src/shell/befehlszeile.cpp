// Befehlszeile lesen: --help, --version, eine Datei; alles andere ist ein Fehler.
#include "shell/befehlszeile.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/dos.h"

namespace Tavo {

// Turns the process arguments into an Aufruf and a host path into the DOS-style name used for
// loading. BefehlszeileLesen only classifies: it prints nothing and opens nothing, so acting on
// art, datei and fehler is left to the caller. DosNameVon does ask the file system and the Dos
// layer, so its result depends on what exists on disk when it is called.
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
    "Den Briefkopf der Drucke nimmt tavo aus SCHULE.INI im Arbeitsordner, eine\n"
    "Angabe je Zeile (fehlt eine, bleibt der eingebaute Text), zum Beispiel:\n"
    "  Schulform=Integrierte Gesamtschule\n"
    "  Schulname=Am Lindenhof\n"
    "  Strasse=Lindenallee 4\n"
    "  Ort=30159 Hannover\n"
    "  Telefon=0511-123 456\n"
    "  Datumsort=Hannover\n"
    "  Kurzname=IGS Am Lindenhof\n"
    "  Schulart=Gesamtschule\n"
    "  Letztes Schuljahr=10\n"
    "\n"
    "  -h, --help     diese Hilfe zeigen\n"
    "      --version  Version zeigen\n"
    "\n"
    "Strg+C bricht ab; ungesicherte Änderungen landen dann in einer\n"
    "Rettungsdatei, die der nächste Start zum Laden anbietet.\n"
    "Mehr dazu: man tavo\n";

const char* const Versionstext = "Tavo 0.8 (Version vom 11.11.97)\n";

// The first argument that decides ends the scan: "--version a b" yields Version and the names are
// not looked at, while "a b --help" already fails at b.
Aufruf BefehlszeileLesen(int argc, const char* const* argv) {
  Aufruf a;
  bool nurNamen = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!nurNamen && std::strcmp(arg, "--") == 0) {
      // From here on a leading '-' no longer marks an option, so "-- -x.TVO" loads "-x.TVO"; a
      // second "--" would itself be taken as a file name.
      nurNamen = true;
    } else if (!nurNamen && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
      a.art = Aufruf::Art::Hilfe;
      return a;
    } else if (!nurNamen && std::strcmp(arg, "--version") == 0) {
      a.art = Aufruf::Art::Version;
      return a;
    } else if (!nurNamen && arg[0] == '-' && arg[1] != 0) {
      // A lone "-" has no second character, skips this branch and ends up as a file name.
      a.art = Aufruf::Art::Fehler;
      a.fehler = std::string("unbekannte Option: ") + arg;
      return a;
    } else if (!a.datei.empty()) {
      a.art = Aufruf::Art::Fehler;
      a.fehler = "nur eine Datei möglich";
      return a;
    } else if (arg[0] == 0) {
      // An empty name has to be refused, because an empty datei tells Starten to load the file
      // from TAVO.INI.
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
  // "K.TVO" gives folder ".", "/K.TVO" gives "/", and "a/b/K.TVO" gives "a/b".
  const std::string ordner = schnitt == std::string::npos ? "." : (schnitt == 0 ? "/" : host.substr(0, schnitt));
  const std::string name = schnitt == std::string::npos ? host : host.substr(schnitt + 1);
  KurzText dos;
  std::error_code fehler;
  // The error_code overload reports a missing folder through fehler instead of throwing. Only the
  // folder is resolved, so a link in the last component keeps its own name.
  const std::filesystem::path pfad = std::filesystem::canonical(std::filesystem::path(std::u8string(ordner.begin(), ordner.end())), fehler);
  const std::u8string u8 = pfad.u8string();
  const std::string voll(u8.begin(), u8.end());
  // Eine vorhandene Datei mit ihrem DOS-Namen (ein langer Name als Kurzname;
  // ein Verweis bleibt der Verweis, nicht sein Ziel).
  if (!fehler && Dos::HostPfadAlsDos((voll + "/" + name).c_str(), dos)) return dos;
  const bool gefunden = !fehler && Dos::HostOrdnerAlsDos(voll.c_str(), dos);
  // Nicht zu finden: der Name bleibt, wie er ist, und das Laden meldet es.
  if (!gefunden) return Basis::AusUtf8(host);
  // A drive root already ends in a backslash, a subfolder may not; exactly one must stand before
  // the name.
  if (dos.An(dos.Laenge()) != '\\') dos += '\\';
  return dos + Basis::AusUtf8(name);
}

}  // namespace Tavo
