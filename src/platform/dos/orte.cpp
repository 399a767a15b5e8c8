// Arbeits- und Heimatordner als DOS-Pfade (für die Orte der Rettungsdateien).
#include <stdlib.h>
#include <unistd.h>

#include "platform/dos.h"

namespace Dos {

bool ArbeitsordnerAlsDos(KurzText& dos) {
  char* cwd = getcwd(nullptr, 0);
  if (cwd == nullptr) return false;
  const bool gut = HostOrdnerAlsDos(cwd, dos);
  free(cwd);
  return gut;
}

bool HeimordnerAlsDos(KurzText& dos) { return HostOrdnerAlsDos(getenv("HOME"), dos); }

}  // namespace Dos
