// Laufwerke A: bis E:, aktuelles Verzeichnis je Laufwerk, Auflösen von
// DOS-Pfaden. Host-Pfade entstehen nur hier, aus Namen, die der Host-Ordner
// selbst geliefert hat, oder aus geprüften neuen Namen; ".." kommt nie über
// die Wurzel eines Laufwerks hinaus.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "dos_intern.h"

namespace Dos::Intern {

Laufwerk Laufwerke[5];
int AktLaufwerk = 2;
namespace {
bool eingerichtet = false;
int wartend = -1;  // Laufwerk, dessen Arbeitsverzeichnis vom Start noch ungeprüft ist

// Längster DOS-Pfad eines Verzeichnisses ohne den Schrägstrich am Ende:
// mit ihm passt der Verzeichnisteil eines Dateinamens in 67 Zeichen.
constexpr size_t MaxVerzeichnis = 66;

std::string Wurzelname(int lw) {
  std::string s(1, char('A' + lw));
  s += ':';
  s += '\\';
  return s;
}

bool IstOrdner(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Ein Verzeichnis, dessen Inhalt sich nicht lesen lässt, taugt nicht als
// aktuelles: die Dateiauswahl zeigte dort nichts, nicht einmal "..".
bool Lesbar(const std::string& host) {
  DIR* d = opendir(host.c_str());
  if (!d) return false;
  closedir(d);
  return true;
}

// DOS-Pfad eines Verzeichnisses ("C:\" oder "C:\A\B"); false, wenn ein Teil fehlt.
bool DosPfad(int lw, const std::vector<std::string>& komp, std::string& aus) {
  aus = Wurzelname(lw);
  std::vector<std::string> bisher;
  for (size_t i = 0; i < komp.size(); ++i) {
    std::string dos;
    if (!DosNameVon(HostPfad(lw, bisher), komp[i], dos)) return false;
    if (i > 0) aus += '\\';
    aus += dos;
    bisher.push_back(komp[i]);
  }
  return IstOrdner(HostPfad(lw, komp));
}

void ArbeitsverzeichnisPruefen() {
  if (wartend < 0) return;
  int alt = wartend;
  wartend = -1;
  std::vector<std::string> komp = Laufwerke[alt].verzeichnis;
  std::string dos;
  if (DosPfad(alt, komp, dos) && dos.size() <= MaxVerzeichnis) return;
  // Zu tief für einen DOS-Pfad (oder ein Ordner darüber lässt sich nicht
  // lesen): wie mit SUBST wird das Arbeitsverzeichnis die Wurzel des ersten
  // freien Laufwerks ab D:. Dort öffnet die Dateiauswahl, dort landet der
  // Vorschlag von "speichern unter"; TAVO.INI und relative Namen gelten dort.
  if (!Lesbar(HostPfad(alt, komp))) return;
  for (int lw = 3; lw < 5; ++lw) {
    if (!Laufwerke[lw].wurzel.empty()) continue;
    Laufwerke[lw].wurzel = HostPfad(alt, komp);
    // das alte Laufwerk behält den tiefsten Ordner darüber, der als DOS-Pfad passt
    while (!komp.empty() && !(DosPfad(alt, komp, dos) && dos.size() <= MaxVerzeichnis)) komp.pop_back();
    Laufwerke[alt].verzeichnis = komp;
    if (AktLaufwerk == alt) AktLaufwerk = lw;
    return;
  }
  // kein Laufwerk frei: relative Namen gelten trotzdem dort
}

}  // namespace

void Einrichten() {
  if (!eingerichtet) DateisystemInitialisieren();
}

std::vector<std::string> PfadZerlegen(std::string_view pfad, char trenner) {
  std::vector<std::string> teile;
  size_t i = 0;
  while (i < pfad.size()) {
    size_t j = pfad.find(trenner, i);
    if (j == std::string_view::npos) j = pfad.size();
    if (j > i) teile.emplace_back(pfad.substr(i, j - i));
    i = j + 1;
  }
  return teile;
}

std::string HostPfad(int lw, const std::vector<std::string>& komp) {
  std::string p = Laufwerke[lw].wurzel;
  for (const auto& k : komp) {
    if (p.empty() || p.back() != '/') p += '/';
    p += k;
  }
  return p;
}

int OrdnerAufloesen(const KurzText& pfad, Aufgeloest& a) {
  Einrichten();
  for (int i = 0; i < pfad.Laenge(); ++i)
    if (pfad[i] == '/' || pfad[i] == 0) return PfadFehlt;
  std::string p(pfad.Bytes());
  int lw = AktLaufwerk;
  if (p.size() >= 2 && p[1] == ':') {
    ArbeitsverzeichnisPruefen();  // ein Laufwerk ab D: entsteht vielleicht erst dabei
    uint8_t b = Gross(uint8_t(p[0]));
    if (b < 'A' || b > 'Z') return PfadFehlt;
    lw = b - 'A';
    p.erase(0, 2);
  }
  if (lw < 2) WechselNachsehen();
  if (lw > 4 || Laufwerke[lw].wurzel.empty()) return UngueltigesLaufwerk;
  a = Aufgeloest();
  a.laufwerk = lw;
  if (p.empty() || p[0] != '\\') a.ordner = Laufwerke[lw].verzeichnis;

  const std::vector<std::string> teile = PfadZerlegen(p, '\\');
  OrdnerListe liste;
  for (size_t k = 0; k < teile.size(); ++k) {
    const std::string& t = teile[k];
    bool letzter = k + 1 == teile.size();
    if (t == ".") continue;
    if (t == "..") {
      if (!a.ordner.empty()) a.ordner.pop_back();  // an der Wurzel bleibt es dort
      continue;
    }
    if (letzter) {
      a.letzter = t;
      break;
    }
    std::string host;
    int bekannt = BekannterName(HostPfad(lw, a.ordner), t, host);
    if (bekannt == 0) return PfadFehlt;
    if (bekannt < 0) {
      int f = OrdnerLesen(HostPfad(lw, a.ordner), liste);
      if (f != Ok) return f == DateiFehlt ? PfadFehlt : f;
      int idx = Finden(liste, t);
      if (idx < 0) return PfadFehlt;
      host = liste.eintraege[idx].host;
    }
    a.ordner.push_back(host);
    if (!IstOrdner(HostPfad(lw, a.ordner))) return PfadFehlt;
  }
  a.ordnerHost = HostPfad(lw, a.ordner);
  return Ok;
}

int GanzAufloesen(const KurzText& pfad, Aufgeloest& a, std::string& hostname, std::string& hostpfad) {
  int f = OrdnerAufloesen(pfad, a);
  if (f != Ok) return f;
  hostname.clear();
  hostpfad = a.ordnerHost;
  if (a.letzter.empty()) return Ok;
  int bekannt = BekannterName(a.ordnerHost, a.letzter, hostname);
  if (bekannt == 0) {
    hostname.clear();
    return DateiFehlt;
  }
  if (bekannt < 0) {
    OrdnerListe liste;
    f = OrdnerLesen(a.ordnerHost, liste);
    if (f != Ok) return f == DateiFehlt ? PfadFehlt : f;
    int idx = Finden(liste, a.letzter);
    if (idx < 0) return DateiFehlt;
    hostname = liste.eintraege[idx].host;
  }
  hostpfad = HostPfad(a.laufwerk, a.ordner);
  if (hostpfad.empty() || hostpfad.back() != '/') hostpfad += '/';
  hostpfad += hostname;
  return Ok;
}

int PlatzAufloesen(const KurzText& pfad, Platz& z) {
  z = Platz();
  int f = OrdnerAufloesen(pfad, z.a);
  if (f != Ok) return f;
  if (z.a.letzter.empty()) return ZugriffVerweigert;
  // Ein in diesem Lauf vergebener Name braucht den Ordner nicht zu lesen.
  int bekannt = BekannterName(z.a.ordnerHost, z.a.letzter, z.host);
  z.vorhanden = bekannt > 0;
  z.vergeben = bekannt >= 0;
  if (bekannt < 0) {
    OrdnerListe liste;
    f = OrdnerLesen(z.a.ordnerHost, liste);
    if (f != Ok) return f == DateiFehlt ? PfadFehlt : f;
    int idx = Finden(liste, z.a.letzter);
    if (idx >= 0) {
      z.host = liste.eintraege[idx].host;
      z.vorhanden = z.vergeben = true;
    } else {
      f = NeuerHostName(liste, z.a.letzter, z.host);
      if (f != Ok) return f;
    }
  }
  z.hostpfad = z.a.ordnerHost;
  if (z.hostpfad.back() != '/') z.hostpfad += '/';
  z.hostpfad += z.host;
  return Ok;
}

void PlatzVergeben(const Platz& z) {
  if (!z.vergeben) NameVergeben(z.a.ordnerHost, z.host, z.a.letzter);
}

}  // namespace Dos::Intern

namespace Dos {

using namespace Intern;

void LaufwerkSetzen(int laufwerk, const char* hostordner) {
  if (!eingerichtet) {
    eingerichtet = true;
    for (auto& l : Laufwerke) l = Laufwerk();
    AktLaufwerk = 2;
    WechselFest();
  }
  if (laufwerk < 0 || laufwerk > 4) return;
  wartend = -1;
  if (laufwerk < 2) WechselFest();
  std::string w = hostordner ? hostordner : "";
  while (w.size() > 1 && w.back() == '/') w.pop_back();
  Laufwerke[laufwerk].wurzel = w;
  Laufwerke[laufwerk].verzeichnis.clear();
}

void DateisystemInitialisieren() {
  eingerichtet = true;
  wartend = -1;
  for (auto& l : Laufwerke) l = Laufwerk();
  Laufwerke[2].wurzel.assign(1, '/');
  WechselEcht();
  AktLaufwerk = 2;

  char* cwd = getcwd(nullptr, 0);
  if (!cwd) return;
  std::vector<std::string> komp = PfadZerlegen(cwd, '/');
  std::free(cwd);
  // Liegt das Arbeitsverzeichnis auf einem Stick, ist dessen Laufwerk aktuell.
  for (int lw = 0; lw < 2; ++lw) {
    if (Laufwerke[lw].wurzel.empty()) continue;
    std::vector<std::string> w = PfadZerlegen(Laufwerke[lw].wurzel, '/');
    if (komp.size() >= w.size() && std::equal(w.begin(), w.end(), komp.begin())) {
      AktLaufwerk = lw;
      komp.erase(komp.begin(), komp.begin() + long(w.size()));
      break;
    }
  }
  // Ob der DOS-Pfad passt, zeigt sich erst beim ersten Gebrauch: der Start
  // liest so keinen Ordner über dem Arbeitsverzeichnis (ein Fotoordner mit
  // 16.000 Namen darüber kostet sonst den Start).
  if (!IstOrdner(HostPfad(AktLaufwerk, komp))) return;
  Laufwerke[AktLaufwerk].verzeichnis = komp;
  wartend = AktLaufwerk;
}

Text<79> AktVerzeichnis() {
  Einrichten();
  ArbeitsverzeichnisPruefen();
  if (AktLaufwerk < 2) WechselNachsehen();
  std::string dos;
  Laufwerk& l = Laufwerke[AktLaufwerk];
  if (l.wurzel.empty() || !DosPfad(AktLaufwerk, l.verzeichnis, dos)) {
    // nicht lesbar: die Wurzel des Laufwerks
    l.verzeichnis.clear();
    dos = Wurzelname(AktLaufwerk);
  } else if (dos.size() > MaxVerzeichnis) {
    // zu tief für einen DOS-Pfad (nur das Arbeitsverzeichnis beim Start):
    // gezeigt wird die Wurzel, relative Namen gelten weiter dort
    dos = Wurzelname(AktLaufwerk);
  }
  return Text<79>::Aus(dos);
}

int VerzeichnisWechseln(const KurzText& pfad) {
  Aufgeloest a;
  std::string name, host;
  int f = GanzAufloesen(pfad, a, name, host);
  if (f != Ok) return f == DateiFehlt ? PfadFehlt : f;
  std::vector<std::string> ziel = a.ordner;
  if (!name.empty()) ziel.push_back(name);
  bool nurLaufwerk = pfad.Laenge() == 2 && pfad.An(2) == ':';
  std::string dos;
  if (!DosPfad(a.laufwerk, ziel, dos) || dos.size() > MaxVerzeichnis || !Lesbar(HostPfad(a.laufwerk, ziel))) {
    if (!nurLaufwerk) return PfadFehlt;
    // Laufwerk wählen geht, solange seine Wurzel da ist
    if (!IstOrdner(Laufwerke[a.laufwerk].wurzel)) return UngueltigesLaufwerk;
    ziel.clear();
  }
  Laufwerke[a.laufwerk].verzeichnis = ziel;
  AktLaufwerk = a.laufwerk;
  return Ok;
}

long long FreierPlatz() {
  Einrichten();
  if (AktLaufwerk < 2) WechselNachsehen();
  const Laufwerk& l = Laufwerke[AktLaufwerk];
  if (l.wurzel.empty()) return -1;
  struct statvfs v;
  if (statvfs(HostPfad(AktLaufwerk, l.verzeichnis).c_str(), &v) != 0 && statvfs(l.wurzel.c_str(), &v) != 0)
    return -1;
  return static_cast<long long>(v.f_bavail) * static_cast<long long>(v.f_frsize);
}

}  // namespace Dos
