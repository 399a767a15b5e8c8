// Wechseldatenträger als A: und B:: die unter /media/<benutzer>/ und
// /run/media/<benutzer>/ eingehängten Datenträger, bei jedem Gebrauch der
// Laufwerke nachgesehen. Ein Datenträger behält seinen Buchstaben, solange er
// eingehängt ist; ein frei gewordener Buchstabe geht an den nächsten, der
// dazukommt (nach Namen), wie eine neu eingelegte Diskette.
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "dos_intern.h"

namespace Dos::Intern {

namespace {

enum class Herkunft { Fest, Echt, Test };
Herkunft herkunft = Herkunft::Fest;
std::vector<std::string> basen;  // Ordner, in denen Datenträger hängen

// Die Datenträger, sortiert nach Namen; echte nur, wenn eingehängt (ein
// anderes Gerät als der Ordner darüber).
std::vector<std::string> Datentraeger() {
  std::vector<std::pair<std::string, std::string>> gefunden;
  for (const auto& basis : basen) {
    struct stat oben;
    if (stat(basis.c_str(), &oben) != 0) continue;
    DIR* d = opendir(basis.c_str());
    if (!d) continue;
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      std::string pfad = basis + "/" + n;
      struct stat st;
      if (stat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
          (herkunft == Herkunft::Test || st.st_dev != oben.st_dev))
        gefunden.emplace_back(n, pfad);
    }
    closedir(d);
  }
  std::sort(gefunden.begin(), gefunden.end());
  std::vector<std::string> r;
  for (auto& g : gefunden) r.push_back(std::move(g.second));
  return r;
}

}  // namespace

void WechselNachsehen() {
  if (herkunft == Herkunft::Fest) return;
  std::vector<std::string> da = Datentraeger();
  bool frei[2] = {true, true};
  for (int lw = 0; lw < 2; ++lw) {
    auto it = std::find(da.begin(), da.end(), Laufwerke[lw].wurzel);
    if (!Laufwerke[lw].wurzel.empty() && it != da.end()) {
      frei[lw] = false;  // noch eingehängt: behält seinen Buchstaben
      da.erase(it);
    }
  }
  size_t naechster = 0;
  for (int lw = 0; lw < 2; ++lw) {
    if (!frei[lw]) continue;
    std::string neu = naechster < da.size() ? da[naechster++] : std::string();
    if (neu != Laufwerke[lw].wurzel) {
      Laufwerke[lw].wurzel = neu;
      Laufwerke[lw].verzeichnis.clear();
    }
  }
}

void WechselEcht() {
  herkunft = Herkunft::Echt;
  basen.clear();
  struct passwd* pw = getpwuid(getuid());
  if (pw && pw->pw_name && *pw->pw_name) {
    basen.push_back(std::string("/media/") + pw->pw_name);
    basen.push_back(std::string("/run/media/") + pw->pw_name);
  }
  WechselNachsehen();
}

void WechselFest() { herkunft = Herkunft::Fest; }

}  // namespace Dos::Intern

namespace Dos {

void WechselOrdnerSetzen(const char* ordner) {
  Intern::Einrichten();
  Intern::herkunft = Intern::Herkunft::Test;
  Intern::basen.assign(1, ordner ? ordner : "");
  Intern::WechselNachsehen();
}

}  // namespace Dos
