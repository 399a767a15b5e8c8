// Fenster öffnen und schließen: Zeit für das größte Fenster und ein
// Meldungsfenster, und die Bytes, die das Terminal dafür bekommt.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/terminal/bildausgabe.h"
#include "platform/cp437.h"
#include "platform/pc.h"
#include "platform/script/skript.h"
#include "toolkit/inout.h"
#include "shell/oberflaeche.h"

namespace {

using namespace Inout;

// Each benchmark calls this before Liste, so every measurement starts from the same freshly built
// menu and button bar. The texts are filled in before the calls that draw the bars.
void Oberflaeche() {
  Skript::Zuruecksetzen();
  InoutInitialisieren();
  Tavo::FarbenSetzen();  // die Farben der Programmschale
  MenuText[1][0] = "Datei"_t;
  MenuText[1][1] = "Programmende"_t;
  MenuAufbauen();
  KnopfText[1] = " Suchen F1 "_t;
  KnopfLeisteZeichnen();
}

// Eine Schülerliste im Arbeitsbereich, eine Zeile mit dem Balken.
void Liste() {
  // The names repeat every seven rows. Row 9 has class 8b (5 + 9 % 6, 'a' + 9 % 4) and index 2,
  // Schneider.
  static const char* namen[] = {"Mustermann", "Yilmaz", "Schneider", "Kowalski", "Becker", "Öztürk", "Wagner"};
  for (int y = 2; y <= 24; ++y) {
    KurzText z = " "_t + Basis::ZahlText(5 + y % 6) + uint8_t('a' + y % 4) + "  "_t;
    z += Basis::AusUtf8(namen[y % 7]);
    while (z.n < 30) z += ' ';
    // An offset of 3 modulo 7 never hits the same index, so the two names in a row always differ.
    z += Basis::AusUtf8(namen[(y + 3) % 7]);
    while (z.n < 52) z += ' ';
    z += "12.03.2009  Hauptstraße "_t + Basis::ZahlText(y * 3);
    // The output area shrinks to this single row, so clearing and writing leave the other rows
    // alone.
    AusgabebereichSetzen(1, uint8_t(y), 80, uint8_t(y));
    Textfarbe = uint8_t(y == 9 ? 0x5E : 0x70);
    AusgabebereichLoeschen();
    Schreibe(z);
  }
  // Widens the area to the whole list again, so the row 24 area and its colour do not carry over
  // into the windows.
  AusgabebereichSetzen(1, 2, 80, 24);
  Textfarbe = 0x70;
}

void GroesstesFenster(benchmark::State& state) {
  Oberflaeche();
  Liste();
  for (auto _ : state) {
    Fenster f = FensterOeffnen(3, 2, 75, 21, " Schülerdaten "_t, RahmenDoppelt, 0x30);
    FensterAktivieren(f);
    FensterSchliessen(f);
    benchmark::DoNotOptimize(PC::Bildspeicher[0]);
  }
}
BENCHMARK(GroesstesFenster);

void MeldungsFensterAufUndZu(benchmark::State& state) {
  Oberflaeche();
  Liste();
  for (auto _ : state) {
    // The key and the time step are queued before the run, since Meldung waits for an answer
    // inside it.
    Skript::Taste(TasteEnter);
    Skript::Zeit(1);
    bool r = false;
    Skript::Lauf([&] { r = Meldung("Der Drucker reagiert nicht!"_t, "Abbruch"_t, "Nochmal"_t); });
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(MeldungsFensterAufUndZu);

int Geaenderte(const uint8_t* a, const uint8_t* b) {
  int n = 0;
  // A cell is two bytes, character and attribute, so 80 x 25 cells give 4000 bytes. A cell where
  // both differ still counts once.
  for (int i = 0; i < 4000; i += 2) n += (a[i] != b[i] || a[i + 1] != b[i + 1]);
  return n;
}

// Bytes zum Terminal für Öffnen und Schließen, verglichen mit 2 Bytes je
// geänderter Zelle (so groß ist eine Zelle im Bildspeicher).
void Bytes(benchmark::State& state, bool meldung) {
  Oberflaeche();
  Liste();
  Bildausgabe::Zustand z;
  Bildausgabe::Zuruecksetzen(z, 80, 25);
  std::string aus;
  // Brings z level with the list already on screen. This output is cleared in the loop before
  // anything is counted, so the full first picture stays out of the figures.
  Bildausgabe::Zeichnen(z, PC::Bildspeicher, 1, 2, 0x10, 0, aus);
  uint8_t vorher[4000], offen[4000];
  std::memcpy(vorher, PC::Bildspeicher, 4000);
  size_t bytes = 0;
  int zellen = 0;
  for (auto _ : state) {
    Fenster f = meldung ? nullptr : FensterOeffnen(3, 2, 75, 21, " Schülerdaten "_t, RahmenDoppelt, 0x30);
    if (meldung) {
      // Wie MeldungsFenster: Rahmen, eine Zeile, zwei Knöpfe.
      f = FensterOeffnen(23, 11, 31, 5, KurzText(), RahmenDoppelt, FarbeLeiste);
      FensterAktivieren(f);
      SchreibeZeile(" Der Drucker reagiert nicht!"_t);
      Textfarbe = FarbeMarkiert;
      CursorSetzen(2, 3);
      Schreibe(" Abbruch "_t);
      CursorSetzen(20, 3);
      Schreibe(" Nochmal "_t);
    }
    // The open picture must be kept before closing, because zellen compares it with the picture
    // before opening.
    std::memcpy(offen, PC::Bildspeicher, 4000);
    aus.clear();
    Bildausgabe::Zeichnen(z, PC::Bildspeicher, 1, 2, 0x10, 0, aus);
    bytes = aus.size();
    FensterSchliessen(f);
    aus.clear();
    // Also leaves z at the closed picture, so the next round starts from the same state.
    Bildausgabe::Zeichnen(z, PC::Bildspeicher, 1, 2, 0x10, 0, aus);
    bytes += aus.size();
    zellen = Geaenderte(vorher, offen);
  }
  // Auf und zu zusammen gegen die Zellbytes der geänderten Zellen (2 je Zelle).
  state.counters["bytes"] = double(bytes);
  state.counters["zellen"] = double(zellen);
  state.counters["bytes_je_zellbyte"] = double(bytes) / double(2 * zellen);
  // With 155 changed cells the limit is 620 bytes for opening and closing together. The largest
  // window only reports its ratio.
  if (meldung && bytes >= size_t(2 * 2 * zellen))
    state.SkipWithError("Meldung über der Liste: mehr als das Doppelte der geänderten Zellbytes");
}
BENCHMARK_CAPTURE(Bytes, Meldung, true);
BENCHMARK_CAPTURE(Bytes, GroesstesFenster, false);

}  // namespace

BENCHMARK_MAIN();
