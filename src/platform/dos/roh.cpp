// Den Rest einer zum Lesen offenen Datei roh holen (für Umwandlungen, die die
// ganze Datei sehen müssen, bevor sie Zeilen bilden).
#include <errno.h>
#include <unistd.h>

#include "platform/dos.h"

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

}  // namespace Dos
