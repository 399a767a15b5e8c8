// Argumente, Ein- und Ausgabe von tavo-pcl2pdf. Eine Zieldatei entsteht erst
// unter einem Hilfsnamen im selben Ordner und wird umbenannt, wenn sie ganz
// auf der Platte ist: unter AUS.PDF steht nie eine halbe Datei.
#include "pcl2pdf.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../posix/hilfsprogramm.h"
#include "pcl.h"
#include "pdf.h"

namespace Pcl2Pdf {

const char* const Hilfetext =
    "Aufruf: tavo-pcl2pdf [EIN.PCL|-] AUS.PDF\n"
    "        tavo-pcl2pdf --help\n"
    "\n"
    "Setzt einen PCL-5-Druckauftrag (Text in Codepage 437/PC-8, wie ihn Tavo und\n"
    "andere DOS-Programme an einen Laserdrucker senden) Seite für Seite als PDF.\n"
    "Ohne EIN.PCL oder mit - liest es die Standardeingabe; AUS.PDF - schreibt auf\n"
    "die Standardausgabe. Unbekannte PCL-Befehle werden übergangen.\n"
    "\n"
    "Exitcode: 0 gut, 1 Fehler beim Lesen oder Schreiben, 2 falscher Aufruf,\n"
    "3 der Auftrag hat keine Seite (es entsteht keine Datei).\n";

// The whole PDF is built in memory before the first byte goes out, so KeineSeite means nothing was
// written to fd. Fehler can leave a partial write behind. fd stays open; closing it is up to the
// caller.
int Umwandeln(std::string_view pcl, int fd) {
  std::vector<Pcl::Seite> seiten = Pcl::Seiten(pcl);
  if (seiten.empty()) return KeineSeite;
  return Pdf::Schreiben(seiten, fd) ? Gut : Fehler;
}

namespace {

constexpr const char* Name = "tavo-pcl2pdf";

void Melden(const std::string& text) { Hilfsprogramm::Melden(Name, text); }

using Hilfsprogramm::AllesLesen;
using Hilfsprogramm::Fehlertext;

// Schreibt in eine Hilfsdatei neben dem Ziel und benennt sie dann um.
int InDatei(std::string_view pcl, const std::string& ziel) {
  std::string hilf = Hilfsprogramm::HilfsnameNeben(ziel, Name);
  // mkostemp fills in the name inside hilf itself, so from here on hilf names the file that really
  // exists.
  int fd = mkostemp(hilf.data(), O_CLOEXEC);
  if (fd < 0) {
    Melden(ziel + ": " + Fehlertext());
    return Fehler;
  }
  const int rc = Umwandeln(pcl, fd);
  // Without pages the empty helper file goes away and ziel stays as it was. Gut and Fehler both go
  // through Ablegen, told apart by its last argument.
  if (rc == KeineSeite) {
    close(fd);
    unlink(hilf.c_str());
    return rc;
  }
  return Hilfsprogramm::Ablegen(Name, fd, hilf, ziel, rc == Gut) ? Gut : Fehler;
}

}  // namespace

int Hauptprogramm(int argc, char** argv) {
  // With argc 0 there is no program name to skip, and the range stays empty.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::fputs(Hilfetext, stdout);
      // fputs may only fill the buffer; a full disk can first show up at the flush.
      return std::fflush(stdout) == 0 ? Gut : Fehler;
    }
  // "-" allein ist ein Name; "--" beendet die Schalter.
  std::vector<std::string> namen;
  bool schalter = true;
  for (const std::string& a : args) {
    // Only the first "--" is swallowed: "-- -x.pcl aus.pdf" gives the names "-x.pcl" and
    // "aus.pdf".
    if (schalter && a == "--") {
      schalter = false;
    } else if (schalter && a.size() > 1 && a[0] == '-') {
      Melden("unbekannte Option: " + a);
      std::fputs(Hilfetext, stderr);
      return Aufruf;
    } else {
      namen.push_back(a);
    }
  }
  // The empty() test must come first, since back() and front() need an element.
  if (namen.empty() || namen.size() > 2 || namen.back().empty() || namen.front().empty()) {
    std::fputs(Hilfetext, stderr);
    return Aufruf;
  }
  // A single name is the target: "A.PDF" alone reads standard input.
  const std::string ein = namen.size() == 2 ? namen[0] : "-";
  const std::string aus = namen.back();
  std::string pcl;
  int fd = ein == "-" ? 0 : open(ein.c_str(), O_RDONLY | O_CLOEXEC);
  // The job is read completely before the target is touched, so a read error leaves an existing
  // PDF intact.
  if (fd < 0 || !AllesLesen(fd, pcl)) {
    Melden(ein + ": " + Fehlertext());
    return Fehler;
  }
  if (fd != 0) close(fd);
  int rc = aus == "-" ? Umwandeln(pcl, 1) : InDatei(pcl, aus);
  if (rc == KeineSeite) Melden("der Auftrag hat keine Seite, keine PDF-Datei geschrieben");
  return rc;
}

}  // namespace Pcl2Pdf
