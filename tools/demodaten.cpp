// Schreibt die Vorführdaten nach <ordner>/9798.TVO und <ordner>/TAVO.INI.
// Aufruf: demodaten <ordner>
#include <cstdio>
#include <string>

#include "vorfuehrdaten.h"

namespace {

// A short write, as on a full disk, counts as failure, and so does an error that surfaces only
// when fclose flushes the buffer.
bool Schreiben(const std::string& pfad, const std::string& inhalt) {
  FILE* f = std::fopen(pfad.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ganz = std::fwrite(inhalt.data(), 1, inhalt.size(), f) == inhalt.size();
  // fclose stands first so that the file is closed even after a short write; the other way round
  // && would skip it.
  return std::fclose(f) == 0 && ganz;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: demodaten <ordner>\n");
    return 2;
  }
  const Vorfuehrdaten::Ergebnis e = Vorfuehrdaten::Erzeugen();
  if (!e.fehler.empty()) {
    std::fprintf(stderr, "%s", e.fehler.c_str());
    return 1;
  }
  const std::string ordner = argv[1];
  // || stops at the first failure, so TAVO.INI is written only once the data file it names is
  // complete.
  if (!Schreiben(ordner + "/" + Vorfuehrdaten::DateiName, Vorfuehrdaten::DateiInhalt(e.zeilen)) ||
      !Schreiben(ordner + "/TAVO.INI", Vorfuehrdaten::Einstellungen)) {
    std::fprintf(stderr, "Kann nicht nach %s schreiben\n", ordner.c_str());
    return 1;
  }
  std::printf("%zu Schüler geschrieben\n", e.zeilen.size());
  return 0;
}
