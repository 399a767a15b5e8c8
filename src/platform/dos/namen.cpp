// Namen: 8.3-Prüfung, Kurznamen wie Windows sie bildet, Suche ohne Groß-/
// Kleinschreibung, Zerlegen eines Namens.
#include <dirent.h>
#include <errno.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "dos_intern.h"

namespace Dos::Intern {

uint8_t Gross(uint8_t c) {
  if (c >= 'a' && c <= 'z') return uint8_t(c - 32);
  switch (c) {
    case 0x87: return 0x80;  // ç
    case 0x81: return 0x9A;  // ü
    case 0x82: return 0x90;  // é
    case 0x84: return 0x8E;  // ä
    case 0x86: return 0x8F;  // å
    case 0x91: return 0x92;  // æ
    case 0x94: return 0x99;  // ö
    case 0xA4: return 0xA5;  // ñ
    default: return c;
  }
}

std::string Gross(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = char(Gross(uint8_t(c)));
  return r;
}

bool NamensZeichen(uint8_t c) {
  if (c <= 0x20 || c == 0x7F) return false;
  return std::strchr("\"*+,./:;<=>?[\\]|", c) == nullptr;
}

bool HostNachCp437(const std::string& u, std::string& cp) {
  cp.clear();
  size_t i = 0;
  while (i < u.size()) {
    uint32_t z = 0;
    if (!Cp437::Utf8Lesen(u, i, z) || z == 0) return false;
    int b = Cp437::AusUnicode(z);
    if (b < 0) return false;
    cp += char(b);
  }
  return true;
}

bool Gueltig83(const std::string& n) {
  size_t punkt = n.find('.');
  std::string grund = n.substr(0, punkt);
  std::string erw = punkt == std::string::npos ? std::string() : n.substr(punkt + 1);
  if (grund.empty() || grund.size() > 8) return false;
  if (punkt != std::string::npos && (erw.empty() || erw.size() > 3)) return false;
  for (char c : grund)
    if (!NamensZeichen(uint8_t(c))) return false;
  for (char c : erw)
    if (!NamensZeichen(uint8_t(c))) return false;
  return true;
}

namespace {

// Die brauchbaren Zeichen eines Host-Namensteils, in CP437 und groß.
std::string Brauchbar(const std::string& teil) {
  std::string r;
  size_t i = 0;
  while (i < teil.size()) {
    // Zeichen für Zeichen umwandeln; was fehlt, fällt weg
    size_t j = i + 1;
    while (j < teil.size() && (static_cast<unsigned char>(teil[j]) & 0xC0) == 0x80) ++j;
    std::string cp;
    if (HostNachCp437(teil.substr(i, j - i), cp) && cp.size() == 1) {
      uint8_t c = Gross(uint8_t(cp[0]));
      if (NamensZeichen(c)) r += char(c);
    }
    i = j;
  }
  return r;
}

std::string Kurzname(const std::string& host, std::set<std::string>& vergeben) {
  size_t anfang = host.find_first_not_of('.');
  std::string rest = anfang == std::string::npos ? std::string() : host.substr(anfang);
  size_t punkt = rest.rfind('.');
  std::string grund = Brauchbar(rest.substr(0, punkt));
  std::string erw = punkt == std::string::npos ? std::string() : Brauchbar(rest.substr(punkt + 1));
  if (grund.empty()) grund.assign(1, '_');
  if (erw.size() > 3) erw.resize(3);
  for (unsigned nr = 1;; ++nr) {
    std::string ziffern = std::to_string(nr);
    size_t platz = 7 - ziffern.size();
    std::string name = grund.substr(0, std::min<size_t>(6, platz)) + "~" + ziffern;
    if (!erw.empty()) name += "." + erw;
    if (vergeben.insert(name).second) return name;
  }
}

}  // namespace

int OrdnerLesen(const std::string& ordner, std::vector<HostEintrag>& liste) {
  liste.clear();
  DIR* d = opendir(ordner.c_str());
  if (!d) return AusErrno(errno, PfadFehlt);
  while (dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    HostEintrag h;
    h.host = e->d_name;
    liste.push_back(std::move(h));
  }
  closedir(d);
  std::sort(liste.begin(), liste.end(),
            [](const HostEintrag& a, const HostEintrag& b) { return a.host < b.host; });

  // Gültige 8.3-Namen, die ohne Groß-/Kleinschreibung nur einmal vorkommen,
  // erscheinen selbst; alle anderen bekommen Kurznamen in sortierter Folge.
  std::vector<std::string> kandidat(liste.size());
  std::set<std::string> einmal, doppelt;
  for (size_t i = 0; i < liste.size(); ++i) {
    std::string cp;
    if (HostNachCp437(liste[i].host, cp)) {
      liste[i].gross = Gross(cp);
      if (Gueltig83(liste[i].gross)) {
        kandidat[i] = liste[i].gross;
        if (!einmal.insert(kandidat[i]).second) doppelt.insert(kandidat[i]);
      }
    }
  }
  std::set<std::string> vergeben;
  for (size_t i = 0; i < liste.size(); ++i)
    if (!kandidat[i].empty() && !doppelt.count(kandidat[i])) {
      liste[i].dos = kandidat[i];
      vergeben.insert(kandidat[i]);
    }
  for (auto& h : liste)
    if (h.dos.empty()) h.dos = Kurzname(h.host, vergeben);
  return Ok;
}

int Finden(const std::vector<HostEintrag>& liste, const std::string& dosname) {
  // Zuerst der genaue Host-Name, dann der angezeigte DOS-Name, dann der
  // Host-Name ohne Groß-/Kleinschreibung.
  std::string gross = Gross(dosname);
  for (size_t i = 0; i < liste.size(); ++i) {
    std::string cp;
    if (HostNachCp437(liste[i].host, cp) && cp == dosname) return int(i);
  }
  for (size_t i = 0; i < liste.size(); ++i)
    if (liste[i].dos == gross) return int(i);
  for (size_t i = 0; i < liste.size(); ++i)
    if (!liste[i].gross.empty() && liste[i].gross == gross) return int(i);
  return -1;
}

}  // namespace Dos::Intern

namespace Dos {

NamensTeile NameZerlegen(const KurzText& name) {
  NamensTeile t;
  int schnitt = 0;
  for (int i = 1; i <= name.Laenge(); ++i)
    if (name.An(i) == '\\' || name.An(i) == ':') schnitt = i;
  t.Verzeichnis = name.Kopie(1, schnitt);
  KurzText rest = name.Kopie(schnitt + 1, 255);
  int punkt = rest.Pos(uint8_t('.'));
  if (punkt == 0) {
    t.Grundname = rest;
  } else {
    t.Grundname = rest.Kopie(1, punkt - 1);
    t.Erweiterung = rest.Kopie(punkt, 255);
  }
  return t;
}

}  // namespace Dos
