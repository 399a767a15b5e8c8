// Beliebige Bytes als Datendatei: kein Absturz, keine Zeile mit 255 oder mehr
// Zeichen im Register, nach jedem gescheiterten Laden ein leeres Register,
// und jeder Block kommt zurück. Byte 0 wählt Import (.TXT) und knappen Speicher.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "datafiles/datei.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/script/skript.h"
#include "register/bank.h"
#include "toolkit/inout.h"

namespace {

// Empty until Einrichten has run, which makes it the marker for one-time setup.
std::string ordner;

void Einrichten() {
  char muster[] = "/tmp/tavo-fuzz-laden-XXXXXX";
  if (mkdtemp(muster) == nullptr) abort();
  ordner = muster;
  // Registered after ordner was constructed, so the handler runs before the string is destroyed.
  std::atexit([] {
    std::error_code f;
    std::filesystem::remove_all(ordner, f);
  });
  Skript::Zuruecksetzen();
  Inout::InoutInitialisieren();
  Bank::RegisterInitialisieren();
  Dos::LaufwerkSetzen(2, ordner.c_str());
  Dos::VerzeichnisWechseln("C:\\"_t);
}

void Pruefen(bool bedingung) {
  if (!bedingung) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (ordner.empty()) Einrichten();
  if (groesse == 0) return 0;
  // Bit 0 selects import, bit 1 scarce memory, bits 2-7 how scarce.
  const uint8_t wahl = daten[0];
  const bool import = wahl & 1;
  const std::string name = import ? "F.TXT" : "F.TVO";
  FILE* f = std::fopen((ordner + "/" + name).c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(daten + 1, 1, groesse - 1, f);
  std::fclose(f);

  Skript::Zuruecksetzen();
  const long frei = PC::HeapFrei();
  // Standard minus free is what is already in use; on top come 5000 to 9032 bytes. For wahl = 10
  // that is 5000 + 2 * 64 = 5128.
  if (wahl & 2) PC::HeapBudgetSetzen(PC::HeapBudgetStandard - frei + 5000 + long(wahl >> 2) * 64);
  Skript::Taste(Inout::TasteEnter);  // die Fehlermeldung, falls eine kommt
  for (int k = 0; k < 8; ++k) Skript::Zeit(0);
  Skript::Lauf([&] { Datei::Laden(KurzText::Aus(name)); });

  Pruefen(Bank::SatzAnzahl >= 0 && Bank::SatzAnzahl <= Bank::HoechstZahl);
  for (int i = 1; i <= Bank::TabellenPlaetze; ++i) {
    const uint8_t* b = Bank::SatzTabelle[i];
    // Slots 1 to SatzAnzahl are filled without gaps and the rest are null; the clearing loop below
    // stops at the first null and relies on this.
    Pruefen((b != nullptr) == (i <= Bank::SatzAnzahl));
    // The first byte of a block is its line length.
    if (b != nullptr) Pruefen(b[0] <= 254);
    if (b != nullptr && import) Pruefen(b[0] >= 1);
  }
  if (Bank::DateiName.Leer()) Pruefen(Bank::SatzAnzahl == 0);

  for (int i = 1; i <= Bank::TabellenPlaetze && Bank::SatzTabelle[i] != nullptr; ++i) Bank::PlatzLeeren(i);
  Bank::SatzAnzahl = 0;
  // The budget must be back at its standard before the comparison, which then shows whether every
  // block was returned.
  PC::HeapBudgetSetzen(PC::HeapBudgetStandard);
  Pruefen(PC::HeapFrei() == PC::HeapBudgetStandard);
  // The process handles many inputs, so no name may carry over into the next run.
  Bank::DateiName.Leeren();
  return 0;
}
