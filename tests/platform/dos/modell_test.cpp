// Die DOS-Sicht gegen ein schlichtes Modell: zufällige Folgen (fester Keim)
// von Änderungen am Host-Ordner hinter dem Rücken des Programms (Dateien
// anlegen, löschen, umbenennen, mit Namen, die sich nur in der Schreibung
// unterscheiden oder in den ersten sechs Zeichen gleichen) und von Anlegen und
// Umbenennen über DOS-Namen. Nach jedem Schritt gilt: der Ordner hält genau,
// was das Modell sagt; ein einmal gesehener DOS-Name meint für den ganzen Lauf
// denselben Host-Eintrag (oder keinen, wenn der fort ist), kein Eintrag
// wechselt seinen Namen, kein Name geht an zwei Einträge. Ein Fehlschlag nennt
// den Keim und die kürzeste Folge, die noch fehlschlägt.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ordner.h"
#include "platform/dos.h"

namespace {

namespace fs = std::filesystem;

KurzText T(const std::string& s) { return KurzText::Aus(s); }

// Host-Namen, die einander im Weg stehen.
const std::vector<std::string> HostNamen = {
    "schuljahr_2024.tvo", "schuljahr_2025.tvo", "Schuljahr_2024.TVO", "schuljahr_2024.bak", "schuljahr_2026.txt",
    "schuljahr_2024.BAK", "klasse.tvo",         "KLASSE.TVO",         "Klasse.tvo",         "SCHULJ~1.TVO",
    "SCHULJ~2.BAK",       "schul jahr.tvo",     "a+b.txt",            "archiv.tar.gz",      "x.tvo",
    "NEU1.TVO",           "schuljahr_2000.tvo", "m\xC3\xBCller.tvo",  "M\xC3\xBCLLER.TVO",
};
const std::vector<std::string> NeueDosNamen = {"NEU1.TVO", "neu2.tvo", "NEU3.BAK", "KLASSE.BAK", "X.BAK"};
const std::vector<std::string> Erweiterungen = {"BAK", "TXT", "TVO", ""};

enum class Art { HostAnlegen, HostLoeschen, HostUmbenennen, DosSchreiben, DosUmbenennen };
struct Schritt {
  Art art;
  unsigned a, b, c;
};

// CP437 hier nur für ASCII, ü (0x81) und Ü (0x9A).
std::string AlsDos(const std::string& host) {
  std::string r;
  for (size_t i = 0; i < host.size(); ++i) {
    if (host[i] == '\xC3' && i + 1 < host.size() && (host[i + 1] == '\xBC' || host[i + 1] == '\x9C')) {
      r += host[i + 1] == '\xBC' ? '\x81' : '\x9A';
      ++i;
    } else {
      r += host[i];
    }
  }
  return r;
}
std::string AlsHost(const std::string& dos) {
  std::string r;
  for (char c : dos) r += c == '\x9A' ? std::string("\xC3\x9C") : c == '\x81' ? std::string("\xC3\xBC") : std::string(1, c);
  return r;
}
std::string Gross(std::string dos) {
  for (char& c : dos) {
    if (c >= 'a' && c <= 'z') c = char(c - 32);
    if (c == '\x81') c = '\x9A';
  }
  return dos;
}
std::string GrossVonHost(const std::string& host) { return Gross(AlsDos(host)); }
std::string LangerGrund(const std::string& host) {
  size_t p = host.rfind('.');
  return p == std::string::npos || p == 0 ? host : host.substr(0, p);
}

struct Lauf {
  std::string wurzel;
  std::map<std::string, std::string> inhalt;  // Host-Name -> erste Zeile
  std::map<std::string, std::string> hostVon;  // gesehener DOS-Name -> Host-Name
  std::map<std::string, std::string> dosVon;   // Host-Name -> gesehener DOS-Name
  unsigned zaehler = 0;
  std::string fehler;
  std::vector<std::string> protokoll;  // was wirklich geschah, für die Meldung

  std::string H(const std::string& n) const { return wurzel + "/" + n; }
  std::string Neu(char art) { return std::string(1, art) + std::to_string(++zaehler); }

  bool Frei(const std::string& host) const {
    for (const auto& [h, _] : inhalt)
      if (h == host || GrossVonHost(h) == GrossVonHost(host)) return false;
    return true;
  }
  // Welchen Host-Namen bekommt ein neuer Eintrag unter diesem DOS-Namen?
  std::optional<std::string> ZielFuerNeu(const std::string& dos) const {
    std::string gross = Gross(dos);
    size_t punkt = gross.find('.');
    std::string grund = gross.substr(0, punkt);
    for (const auto& [n, h] : hostVon) {
      if (n.substr(0, n.find('.')) != grund || n.find('~') == std::string::npos) continue;
      if (GrossVonHost(h) == n) continue;  // ein eigener Name, kein Kurzname
      std::string k = LangerGrund(h) + (punkt == std::string::npos ? std::string() : AlsHost(gross.substr(punkt)));
      if (Frei(k)) return k;
      break;
    }
    if (Frei(AlsHost(gross))) return AlsHost(gross);
    return std::nullopt;
  }
  // Ein vorhandener Eintrag, den der Name ohne Kurznamen trifft.
  std::optional<std::string> Vorhanden(const std::string& dos) const {
    std::optional<std::string> ohne;
    for (const auto& [h, _] : inhalt) {
      if (AlsDos(h) == dos) return h;
      if (!ohne && GrossVonHost(h) == Gross(dos)) ohne = h;
    }
    return ohne;
  }

  std::string Lies(const std::string& dos) {
    Dos::Datei d;
    if (Dos::Oeffnen(d, T("C:\\" + dos)) != Dos::Ok) return "";
    KurzText z;
    Dos::ZeileLesen(d, z);
    Dos::Schliessen(d);
    return z.Roh();
  }

  // Die Prüfung nach jedem Schritt; lernt dabei die gezeigten Namen.
  void Pruefen() {
    std::set<std::string> echt;
    for (const auto& e : fs::directory_iterator(wurzel)) echt.insert(e.path().filename().string());
    std::set<std::string> erwartet;
    for (const auto& [h, z] : inhalt) {
      erwartet.insert(h);
      if (Hilfe::DateiLesen(H(h)) != (z[0] == 'D' ? z + "\r\n" : z)) fehler = h + " hält nicht " + z;
    }
    if (echt != erwartet) {
      fehler = "der Ordner hält andere Einträge als das Modell:";
      for (const auto& n : echt)
        if (!erwartet.count(n)) fehler += " +" + n;
      for (const auto& n : erwartet)
        if (!echt.count(n)) fehler += " -" + n;
    }
    Dos::Suche s;
    Dos::Eintrag e;
    std::set<std::string> gezeigt;
    for (int f = Dos::SucheErste(s, T("C:\\*.*"), 0x37, e); f == Dos::Ok; f = Dos::SucheNaechste(s, e)) {
      std::string n = e.Name.Roh();
      if (!gezeigt.insert(n).second) fehler = n + " zweimal gezeigt";
      std::string z = Lies(n), host;
      for (const auto& [h, zz] : inhalt)
        if (zz == z) host = h;
      if (host.empty()) {
        fehler = n + " führt zu keinem bekannten Inhalt";
        continue;
      }
      if (hostVon.count(n) && hostVon[n] != host) fehler = n + " meinte " + hostVon[n] + ", jetzt " + host;
      if (dosVon.count(host) && dosVon[host] != n) fehler = host + " hieß " + dosVon[host] + ", jetzt " + n;
      hostVon[n] = host;
      dosVon[host] = n;
    }
    Dos::SucheEnde(s);
    if (gezeigt.size() != inhalt.size()) fehler = "die Suche zeigt nicht jeden Eintrag genau einmal";
    // Namen verschwundener Einträge finden nichts
    for (const auto& [n, h] : hostVon)
      if (!inhalt.count(h) && !Lies(n).empty()) fehler = n + " findet etwas, obwohl " + h + " fort ist";
  }

  void HostAnlegen(const std::string& h) {
    std::string z = Neu('H');
    Hilfe::DateiSchreiben(H(h), z);
    inhalt[h] = z;
  }

  // Anlegen über einen DOS-Namen: was das Modell erwartet, und was geschah.
  void DosSchreiben(const std::string& dos) {
    std::string gross = Gross(dos);
    std::optional<std::string> ziel;
    if (hostVon.count(gross)) ziel = hostVon[gross];  // da: neu geschrieben; fort: neu angelegt
    else if (!(ziel = Vorhanden(dos))) ziel = ZielFuerNeu(dos);
    Dos::Datei d;
    int f = Dos::Erzeugen(d, T("C:\\" + dos));
    if (!ziel) {
      if (f == Dos::Ok) fehler = "Erzeugen " + dos + " hätte scheitern sollen";
      Dos::Schliessen(d);
      return;
    }
    if (f != Dos::Ok) {
      fehler = "Erzeugen " + dos + " scheiterte mit " + std::to_string(f);
      return;
    }
    std::string z = Neu('D');
    Dos::ZeileSchreiben(d, T(z));
    if (Dos::Schliessen(d) != Dos::Ok) fehler = "Schliessen " + dos;
    inhalt[*ziel] = z;
    if (Lies(dos) != z) fehler = dos + " meint nach dem Anlegen nicht, was geschrieben wurde";
  }

  void DosUmbenennen(const std::string& alt, const std::string& neu) {
    std::string quelle = hostVon[alt];
    std::string gross = Gross(neu);
    std::optional<std::string> ziel;
    if (hostVon.count(gross)) {
      if (!inhalt.count(hostVon[gross])) ziel = hostVon[gross];
    } else if (!Vorhanden(neu)) {
      ziel = ZielFuerNeu(neu);
    }
    int f = Dos::Umbenennen(T("C:\\" + alt), T("C:\\" + neu));
    if (!ziel) {
      if (f == Dos::Ok) fehler = "Umbenennen " + alt + " -> " + neu + " hätte scheitern sollen";
      return;
    }
    if (f != Dos::Ok) {
      fehler = "Umbenennen " + alt + " -> " + neu + " scheiterte mit " + std::to_string(f);
      return;
    }
    std::string z = inhalt[quelle];
    inhalt.erase(quelle);
    inhalt[*ziel] = z;
  }

  void Ausfuehren(const Schritt& s) {
    std::vector<std::string> da;
    for (const auto& [h, _] : inhalt) da.push_back(h);
    std::vector<std::string> gesehen;
    for (const auto& [n, _] : hostVon) gesehen.push_back(n);
    switch (s.art) {
      case Art::HostAnlegen: {
        std::string h = HostNamen[s.a % HostNamen.size()];
        if (!inhalt.count(h)) {
          HostAnlegen(h);
          protokoll.push_back("Host legt " + h + " an");
        }
        break;
      }
      case Art::HostLoeschen:
        if (!da.empty()) {
          std::string h = da[s.a % da.size()];
          fs::remove(H(h));
          inhalt.erase(h);
          protokoll.push_back("Host löscht " + h);
        }
        break;
      case Art::HostUmbenennen:
        if (!da.empty()) {
          std::string h = da[s.a % da.size()], n = HostNamen[s.b % HostNamen.size()];
          if (!inhalt.count(n)) {
            fs::rename(H(h), H(n));
            protokoll.push_back("Host benennt " + h + " in " + n + " um");
            inhalt[n] = inhalt[h];
            inhalt.erase(h);
          }
        }
        break;
      case Art::DosSchreiben: {
        std::string n = DosName(s.b, s.c, gesehen);
        protokoll.push_back("Erzeugen C:\\" + n);
        DosSchreiben(n);
        break;
      }
      case Art::DosUmbenennen: {
        std::vector<std::string> vorhanden;
        for (const auto& n : gesehen)
          if (inhalt.count(hostVon[n])) vorhanden.push_back(n);
        if (!vorhanden.empty()) {
          std::string alt = vorhanden[s.a % vorhanden.size()], neu = DosName(s.b, s.c, gesehen);
          protokoll.push_back("Umbenennen C:\\" + alt + " C:\\" + neu);
          DosUmbenennen(alt, neu);
        }
        break;
      }
    }
    if (fehler.empty()) Pruefen();
  }

  // Ein DOS-Name: ein gesehener, ein gesehener Kurzname mit anderer
  // Erweiterung, oder ein neuer.
  std::string DosName(unsigned b, unsigned c, const std::vector<std::string>& gesehen) const {
    if (b % 3 == 0 && !gesehen.empty()) return gesehen[c % gesehen.size()];
    if (b % 3 == 1 && !gesehen.empty()) {
      std::string n = gesehen[c % gesehen.size()];
      std::string e = Erweiterungen[(c / 7) % Erweiterungen.size()];
      return n.substr(0, n.find('.')) + (e.empty() ? "" : "." + e);
    }
    return NeueDosNamen[c % NeueDosNamen.size()];
  }
};

// Eine Folge von vorn in einem frischen Ordner, als neuer Lauf; der erste
// Fehler und was bis dahin geschah.
std::string Durchspielen(const std::vector<Schritt>& folge, std::vector<std::string>* protokoll = nullptr) {
  Lauf l;
  l.wurzel = Hilfe::OrdnerAnlegen("dosmodell");
  for (int lw = 0; lw < 5; ++lw) Dos::LaufwerkSetzen(lw, "");
  Dos::LaufwerkSetzen(2, l.wurzel.c_str());
  Dos::NamenVergessen();
  Dos::VerzeichnisWechseln(T("C:\\"));
  std::string fehler;
  for (size_t i = 0; i < folge.size() && fehler.empty(); ++i) {
    l.Ausfuehren(folge[i]);
    if (!l.fehler.empty()) fehler = "Schritt " + std::to_string(i + 1) + ": " + l.fehler;
  }
  Hilfe::OrdnerLoeschen(l.wurzel);
  if (protokoll) *protokoll = l.protokoll;
  return fehler;
}

TEST(DosModell, ZufaelligeFolgenHaltenDieNamen) {
  for (unsigned keim = 1; keim <= 50; ++keim) {
    std::mt19937 zufall(keim);
    std::vector<Schritt> folge;
    for (int i = 0; i < 40; ++i) {
      unsigned w = zufall() % 10;
      Art art = w < 3 ? Art::HostAnlegen : w < 4 ? Art::HostLoeschen : w < 5 ? Art::HostUmbenennen
                : w < 8 ? Art::DosSchreiben : Art::DosUmbenennen;
      folge.push_back({art, unsigned(zufall()), unsigned(zufall()), unsigned(zufall())});
    }
    std::string fehler = Durchspielen(folge);
    if (fehler.empty()) continue;
    // verkürzen: jeden Schritt weglassen, der für den Fehler nicht nötig ist
    for (bool weiter = true; weiter;) {
      weiter = false;
      for (size_t i = 0; i < folge.size(); ++i) {
        std::vector<Schritt> kuerzer = folge;
        kuerzer.erase(kuerzer.begin() + long(i));
        std::string f = Durchspielen(kuerzer);
        if (!f.empty()) {
          folge = kuerzer;
          fehler = f;
          weiter = true;
          break;
        }
      }
    }
    std::vector<std::string> protokoll;
    fehler = Durchspielen(folge, &protokoll);
    std::ostringstream s;
    for (const auto& x : protokoll) s << "\n  " << x;
    FAIL() << "Keim " << keim << ": " << fehler << "\nkürzeste Folge:" << s.str();
  }
}

}  // namespace
