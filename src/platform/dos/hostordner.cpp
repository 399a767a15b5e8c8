// Ein Ordner des Rechners als DOS-Pfad (für Ablagen außerhalb des
// aktuellen Verzeichnisses: Arbeitsordner, Heimatordner).
#include <sys/stat.h>

#include <algorithm>

#include "platform/dos.h"
#include "dos_intern.h"

namespace Dos {

using namespace Intern;

namespace {

// Die Namen eines Host-Pfads ohne ".".
std::vector<std::string> Teile(const std::string& host) {
  std::vector<std::string> teile = PfadZerlegen(host, '/');
  std::erase(teile, std::string("."));
  return teile;
}

}  // namespace

namespace {

bool Abbilden(const char* host, bool nurOrdner, KurzText& dos) {
  if (host == nullptr || host[0] != '/') return false;
  Einrichten();
  const std::vector<std::string> ziel = Teile(host);
  // Das Laufwerk mit der längsten passenden Wurzel (ein Stick vor C:).
  int lw = -1;
  size_t tiefe = 0;
  for (int k = 0; k < 5; ++k) {
    if (Laufwerke[k].wurzel.empty()) continue;
    const std::vector<std::string> w = Teile(Laufwerke[k].wurzel);
    if (w.size() > ziel.size() || !std::equal(w.begin(), w.end(), ziel.begin())) continue;
    if (lw < 0 || w.size() > tiefe) {
      lw = k;
      tiefe = w.size();
    }
  }
  if (lw < 0) return false;
  std::string aus(1, char('A' + lw));
  aus += ":\\";
  std::vector<std::string> bisher;
  for (size_t i = tiefe; i < ziel.size(); ++i) {
    if (ziel[i] == "..") return false;
    // schon benannte Ordner werden nicht noch einmal gelesen
    std::string name;
    if (!DosNameVon(HostPfad(lw, bisher), ziel[i], name)) return false;
    if (i > tiefe) aus += '\\';
    aus += name;
    bisher.push_back(ziel[i]);
  }
  struct stat st;
  if (stat(HostPfad(lw, bisher).c_str(), &st) != 0 || (nurOrdner && !S_ISDIR(st.st_mode))) return false;
  // Ein Dateiname muss noch dahinter passen (Verzeichnisteil höchstens 67).
  if (aus.size() > (nurOrdner ? 66u : 79u)) return false;
  dos = KurzText::Aus(aus);
  return true;
}

}  // namespace

bool HostOrdnerAlsDos(const char* host, KurzText& dos) { return Abbilden(host, true, dos); }
bool HostPfadAlsDos(const char* host, KurzText& dos) { return Abbilden(host, false, dos); }

}  // namespace Dos
