// Geskriptete Druckerschnittstelle: Bereitschaft und Schreibfehler nach Plan,
// die gesendeten Bytes bleiben zum Nachsehen liegen.
#include "../lpt.h"

namespace Lpt::Test {

namespace {
// While this is set, Status, Schreiben and AuftragEnde in Lpt answer from this script before they
// consider the PDF printer or an open target.
bool aktiv = false;
bool bereit = true;
int nichtBereit = 0;
int fehlerAb = 0;      // Nummer des ersten scheiternden Aufrufs, 0 = keiner
int fehlerBis = 0;     // letzter scheiternder Aufruf
int aufrufe = 0;
int abfragen = 0;
std::string gesendet;
int auftraege = 0;
int endeFehler = 0;
Ende endeArt = Ende::Gut;
std::vector<std::string> geraete{"/dev/usb/lp0", "/dev/lp0"};
}  // namespace

// The device list survives this reset; endeArt does too, but has no effect while endeFehler is 0.
void Ein() {
  aktiv = true;
  bereit = true;
  nichtBereit = 0;
  fehlerAb = fehlerBis = 0;
  aufrufe = abfragen = 0;
  gesendet.clear();
  auftraege = endeFehler = 0;
}

void Aus() { aktiv = false; }
bool Aktiv() { return aktiv; }
void Bereit(bool b) { bereit = b; }
void NichtBereitFuer(int n) { nichtBereit = n > 0 ? n : 0; }

void SchreibFehler(int n, int anzahl) {
  if (n < 1 || anzahl < 1) {
    fehlerAb = fehlerBis = 0;
    return;
  }
  // Counted from the calls already made: after 3 calls, SchreibFehler(2, 2) makes calls 5 and 6
  // fail.
  fehlerAb = aufrufe + n;
  fehlerBis = fehlerAb + anzahl - 1;
}

const std::string& Gesendet() { return gesendet; }
void GesendetLeeren() { gesendet.clear(); }
int Schreibaufrufe() { return aufrufe; }
int Statusabfragen() { return abfragen; }

uint8_t SkriptStatus() {
  ++abfragen;
  // The countdown outranks bereit and is used up by polling: NichtBereitFuer(2) gives 0 twice,
  // then bereit decides.
  if (nichtBereit > 0) {
    --nichtBereit;
    return 0;
  }
  return bereit ? StatusBereit : 0;
}

bool SkriptSchreiben(const uint8_t* daten, size_t n) {
  ++aufrufe;
  // A failed call still counts in aufrufe but leaves no bytes in gesendet.
  if (fehlerAb > 0 && aufrufe >= fehlerAb && aufrufe <= fehlerBis) return false;
  gesendet.append(reinterpret_cast<const char*>(daten), n);
  return true;
}

}  // namespace Lpt::Test

namespace Lpt::Test {

int Auftraege() { return auftraege; }
void EndeMeldet(Ende e, int n) {
  endeArt = e;
  endeFehler = n > 0 ? n : 0;
}
// Lpt::Oeffnen reads this list even when the script is off; an empty one leads to the PDF printer.
void Geraete(const std::vector<std::string>& pfade) { geraete = pfade; }
const std::vector<std::string>& GeraeteListe() { return geraete; }

Ende SkriptEnde() {
  ++auftraege;
  if (endeFehler > 0) {
    --endeFehler;
    return endeArt;
  }
  return Ende::Gut;
}

}  // namespace Lpt::Test
