// Rohe Bytes: den Rest einer zum Lesen offenen Datei holen (für
// Umwandlungen, die die ganze Datei sehen müssen, bevor sie Zeilen bilden)
// und Dateien fremder Formate schreiben.
#include <errno.h>
#include <unistd.h>

#include "../dos_ersetzen.h"
#include "../pc.h"
#include "dos_intern.h"

namespace Dos {

int RestLesen(Datei& d, std::string& ziel, size_t max) {
  ziel.clear();
  if (d.fd < 0 || d.schreiben) return ZugriffVerweigert;
  ziel.append(reinterpret_cast<const char*>(d.puffer + d.pos), d.fuellung - d.pos);
  d.pos = d.fuellung;
  while (ziel.size() < max) {
    ssize_t r = read(d.fd, d.puffer, sizeof d.puffer);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return Lesefehler;
    if (r == 0) break;
    ziel.append(reinterpret_cast<const char*>(d.puffer), size_t(r));
  }
  if (ziel.size() > max) ziel.resize(max);
  d.ende = true;
  return Ok;
}

namespace {
int AllesSchreiben(int fd, const uint8_t* p, size_t n) {
  size_t i = 0;
  while (i < n) {
    ssize_t w = write(fd, p + i, n - i);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return Intern::AusErrno(w < 0 ? errno : ENOSPC, Schreibfehler);
    i += size_t(w);
  }
  return Ok;
}
}  // namespace

int RohSchreiben(Datei& d, std::string_view bytes) {
  if (d.fd < 0 || !d.schreiben) return ZugriffVerweigert;
  if (d.fehler) return d.fehler;
  int f = Intern::Geplant(Operation::Schreiben);
  // Was noch im Puffer der Zeilen steht, kommt zuerst.
  if (f == Ok) {
    PC::Darstellen();
    f = AllesSchreiben(d.fd, d.puffer, d.pos);
    d.pos = 0;
  }
  if (f == Ok) f = AllesSchreiben(d.fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (f != Ok) d.fehler = f;  // auch das Schließen meldet es
  return f;
}

std::string HilfsPfad(const Ziel& z) {
  if (z.hilfe.empty()) return std::string();
  return z.ordner.empty() || z.ordner.back() == '/' ? z.ordner + z.hilfe : z.ordner + "/" + z.hilfe;
}

}  // namespace Dos
