// Beliebige Bytes an den PCL-Leser und durch tavo-pcl2pdf (Pcl2Pdf::Umwandeln,
// der Kern seines main): kein Absturz, kein Hängen, und jedes gesetzte Zeichen
// liegt mit seiner ganzen Zelle auf dem Papier, mit einer Größe, die die
// Teilung erlaubt.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include "platform/drucker/pcl.h"
#include "platform/drucker/pcl2pdf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t n) {
  std::string_view bytes(reinterpret_cast<const char*>(daten), n);
  std::vector<Pcl::Seite> seiten = Pcl::Seiten(bytes);
  // Jede Seite braucht mindestens ein Byte (FF, ESC E oder Text).
  if (seiten.size() > n) abort();
  size_t zeichen = 0;
  for (const Pcl::Seite& s : seiten) {
    if (!(s.breite > 0 && s.hoehe > 0)) abort();
    for (const Pcl::Zeichen& z : s.zeichen) {
      if (!std::isfinite(z.x) || !std::isfinite(z.y)) abort();
      if (z.x < 0 || z.x + z.breite > s.breite + 1e-6) abort();
      if (z.y < 0 || z.y > s.hoehe + 1e-6) abort();
      if (!(z.breite > 0) || !(z.groesse > 0) || z.groesse > 120.0 / 0.1) abort();
      if (z.code == ' ') abort();  // Blanks werden nicht gesetzt
      ++zeichen;
    }
  }
  // Ein gesetztes Zeichen kostet mindestens ein Byte.
  if (zeichen > n) abort();
  // Das ganze Programm: Seiten setzen und das PDF schreiben.
  static int nichts = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const int rc = Pcl2Pdf::Umwandeln(bytes, nichts);
  if (rc != (seiten.empty() ? Pcl2Pdf::KeineSeite : Pcl2Pdf::Gut)) abort();
  return 0;
}
