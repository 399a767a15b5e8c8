// Auftragsweise: Bytes sammeln, am Ende setzen lassen und ablegen, bei CUPS
// weiterreichen.
#include "pdfdrucker.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ablage.h"
#include "cups.h"
#include "umwandler.h"

namespace PdfDrucker {

namespace {
bool aktiv = false;
Weiter weiter = Weiter::Nie;
bool anlegen = false;
bool anStandardziel = false;  // dieser Auftrag geht an das Standardziel
bool hinweisFaellig = false, hinweisGegeben = false;
int fristMs = 30000;
std::string ordner, warteschlange;
std::string auftrag;     // Bytes des laufenden Auftrags
std::string offen;       // bei CUPS: abgelegt, aber von lp noch nicht angenommen
std::string letzte;

// Mehr nimmt ein Auftrag nicht an (ein volles Register braucht unter 2 MB).
constexpr size_t Hoechstens = size_t(64) << 20;

bool OrdnerBereit() {
  struct stat st;
  if (stat(ordner.c_str(), &st) != 0) {
    if (!anlegen || errno != ENOENT || mkdir(ordner.c_str(), 0777) != 0) return false;
    if (stat(ordner.c_str(), &st) != 0) return false;
  }
  return S_ISDIR(st.st_mode) && access(ordner.c_str(), W_OK | X_OK) == 0;
}

bool MitCups() { return weiter == Weiter::Cups || (weiter == Weiter::StandardzielWennDa && anStandardziel); }

// Der Auftrag als Datei; ohne Seiten keine. Der Auftrag bleibt, wenn es scheitert.
Lpt::Ende Ablegen(int frist) {
  if (auftrag.empty()) return Lpt::Ende::Gut;
  if (!OrdnerBereit()) return Lpt::Ende::Schreibfehler;
  Ablage::Ergebnis e = Ablage::Ablegen(
      ordner, [frist](int fd) { return Umwandler::Umwandeln(auftrag, fd, frist); });
  switch (e.inhalt) {
    case Ablage::Inhalt::Fertig: break;
    case Ablage::Inhalt::Leer: auftrag.clear(); return Lpt::Ende::Gut;
    case Ablage::Inhalt::Fehlgeschlagen: return Lpt::Ende::NichtBereit;
    case Ablage::Inhalt::Schreibfehler: return Lpt::Ende::Schreibfehler;
  }
  auftrag.clear();
  letzte = e.pfad;
  if (MitCups()) {
    offen = e.pfad;
  } else if (weiter == Weiter::StandardzielWennDa && !hinweisGegeben) {
    hinweisFaellig = hinweisGegeben = true;
  }
  return Lpt::Ende::Gut;
}
}  // namespace

void Einrichten(const std::string& o, bool neu, Weiter w, const std::string& q) {
  aktiv = true;
  anlegen = neu;
  weiter = w;
  anStandardziel = false;
  hinweisFaellig = hinweisGegeben = false;
  ordner = o;
  warteschlange = q;
  auftrag.clear();
  offen.clear();
}

void Aus() {
  aktiv = false;
  auftrag.clear();
  offen.clear();
}

bool Aktiv() { return aktiv; }

bool Bereit() {
  if (!OrdnerBereit() || !Umwandler::Vorhanden()) return false;
  if (weiter == Weiter::Cups) return Cups::Bereit(warteschlange);
  // Ein Drucker, der erst im Lauf eingerichtet wird, gilt vom nächsten Auftrag an.
  if (weiter == Weiter::StandardzielWennDa && offen.empty()) anStandardziel = Cups::Bereit("");
  return true;
}

bool Schreiben(const uint8_t* daten, size_t n) {
  if (auftrag.size() + n > Hoechstens) return false;
  auftrag.append(reinterpret_cast<const char*>(daten), n);
  return true;
}

Lpt::Ende AuftragEnde() {
  Lpt::Ende e = Ablegen(fristMs);
  if (e != Lpt::Ende::Gut || offen.empty()) return e;
  if (!Cups::Senden(weiter == Weiter::Cups ? warteschlange : "", offen)) return Lpt::Ende::NichtBereit;
  offen.clear();
  return Lpt::Ende::Gut;
}

void AuftragVerwerfen() {
  auftrag.clear();
  offen.clear();  // die Datei bleibt im Ordner
}

void Retten() {
  // Auch nach einem Signal; das Programm wartet aber nicht lange darauf.
  Umwandler::Zuruecksetzen();
  if (aktiv) Ablegen(fristMs < 10000 ? fristMs : 10000);
  offen.clear();
}

const std::string& LetzteDatei() { return letzte; }

bool HinweisFaellig() {
  bool f = hinweisFaellig;
  hinweisFaellig = false;
  return f;
}

void Frist(int ms) { fristMs = ms; }

}  // namespace PdfDrucker
