// Auftragsweise: Bytes sammeln, am Ende als PDF ablegen, bei CUPS weiterreichen.
#include "pdfdrucker.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "cups.h"
#include "pcl.h"
#include "pdf.h"

namespace PdfDrucker {

namespace {
bool aktiv = false;
bool mitCups = false;
bool anlegen = false;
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

// Die Seiten des Auftrags als Datei; false, wenn das Schreiben scheiterte.
bool Ablegen() {
  if (auftrag.empty()) return true;
  std::vector<Pcl::Seite> seiten = Pcl::Seiten(auftrag);
  if (seiten.empty()) {
    auftrag.clear();
    return true;
  }
  if (!OrdnerBereit()) return false;
  std::string pfad = Pdf::Ablegen(ordner, seiten);
  if (pfad.empty()) return false;
  auftrag.clear();
  letzte = pfad;
  if (mitCups) offen = pfad;
  return true;
}
}  // namespace

void Einrichten(const std::string& o, bool neu, bool cups, const std::string& w) {
  aktiv = true;
  anlegen = neu;
  mitCups = cups;
  ordner = o;
  warteschlange = w;
  auftrag.clear();
  offen.clear();
}

void Aus() {
  aktiv = false;
  auftrag.clear();
  offen.clear();
}

bool Aktiv() { return aktiv; }

bool Bereit() { return OrdnerBereit() && (!mitCups || Cups::Bereit(warteschlange)); }

bool Schreiben(const uint8_t* daten, size_t n) {
  if (auftrag.size() + n > Hoechstens) return false;
  auftrag.append(reinterpret_cast<const char*>(daten), n);
  return true;
}

Lpt::Ende AuftragEnde() {
  if (!Ablegen()) return Lpt::Ende::Schreibfehler;
  if (offen.empty()) return Lpt::Ende::Gut;
  if (!Cups::Senden(warteschlange, offen)) return Lpt::Ende::NichtBereit;
  offen.clear();
  return Lpt::Ende::Gut;
}

void AuftragVerwerfen() {
  auftrag.clear();
  offen.clear();  // die Datei bleibt im Ordner
}

void Retten() {
  if (aktiv) Ablegen();
  offen.clear();
}

const std::string& LetzteDatei() { return letzte; }

}  // namespace PdfDrucker
