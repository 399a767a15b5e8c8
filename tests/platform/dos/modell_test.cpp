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

#include <algorithm>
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
// Ordner daneben; jeder hält eine Datei ID, an der er zu erkennen ist.
const std::vector<std::string> OrdnerNamen = {"klassen_2024", "klassen_2025", "Klassen_2024", "KLASSEN", "klassen"};
const std::vector<std::string> NeueDosNamen = {"NEU1.TVO", "neu2.tvo", "NEU3.BAK", "KLASSE.BAK", "X.BAK"};
const std::vector<std::string> Erweiterungen = {"BAK", "TXT", "TVO", ""};

enum class Art { HostAnlegen, HostLoeschen, HostUmbenennen, DosSchreiben, DosUmbenennen, HostOrdner, DosInOrdner };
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
  std::map<std::string, std::string> inhalt;  // Host-Name -> erste Zeile (eines Ordners: seiner ID)
  std::map<std::string, std::map<std::string, std::string>> unter;  // Ordner -> Datei -> erste Zeile
  std::map<std::string, std::string> hostVon;  // gesehener DOS-Name -> Host-Name
  std::map<std::string, std::string> dosVon;   // Host-Name -> gesehener DOS-Name
  // Grundname ("SCHULJ~1") -> der Eintrag, der ihn zuerst trug, und ob als Kurzname
  std::map<std::string, std::pair<std::string, bool>> grundVon;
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
    // ein Kurzname mit neuer Erweiterung: der lange Grundname des Eintrags,
    // dem der Kurzname zuerst gegeben wurde
    if (auto it = grundVon.find(grund); it != grundVon.end() && it->second.second) {
      std::string k = LangerGrund(it->second.first) + (punkt == std::string::npos ? std::string() : AlsHost(gross.substr(punkt)));
      if (Frei(k)) return k;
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
      if (unter.count(h)) {
        std::set<std::string> drin, soll = {"ID"};
        for (const auto& [n, zz] : unter[h]) {
          soll.insert(n);
          if (Hilfe::DateiLesen(H(h + "/" + n)) != zz + "\r\n") fehler = h + "/" + n + " hält nicht " + zz;
        }
        if (fs::is_directory(H(h)))
          for (const auto& e : fs::directory_iterator(H(h))) drin.insert(e.path().filename().string());
        if (drin != soll) fehler = "der Ordner " + h + " hält andere Einträge als das Modell";
        if (Hilfe::DateiLesen(H(h + "/ID")) != z) fehler = h + " ist nicht der Ordner " + z;
      } else if (Hilfe::DateiLesen(H(h)) != (z[0] == 'D' ? z + "\r\n" : z)) {
        fehler = h + " hält nicht " + z;
      }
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
      std::string z = Lies(e.Attribut & Dos::AttrVerzeichnis ? n + "\\ID" : n), host;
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
      grundVon.emplace(n.substr(0, n.find('.')), std::make_pair(host, GrossVonHost(host) != n));
    }
    Dos::SucheEnde(s);
    if (gezeigt.size() != inhalt.size()) fehler = "die Suche zeigt nicht jeden Eintrag genau einmal";
    // Namen verschwundener Einträge finden nichts
    for (const auto& [n, h] : hostVon)
      if (!inhalt.count(h) && (!Lies(n).empty() || !Lies(n + "\\ID").empty()))
        fehler = n + " findet etwas, obwohl " + h + " fort ist";
  }

  void HostAnlegen(const std::string& h) {
    std::string z = Neu('H');
    Hilfe::DateiSchreiben(H(h), z);
    inhalt[h] = z;
  }

  void HostOrdnerAnlegen(const std::string& h) {
    std::string z = Neu('O');
    fs::create_directory(H(h));
    Hilfe::DateiSchreiben(H(h + "/ID"), z);
    inhalt[h] = z;
    unter[h];
  }

  // Eine neue Datei in einem Ordner, über dessen DOS-Namen: sie landet in
  // dem Ordner, den der Name meint, oder nirgends, wenn der fort ist.
  void DosInOrdner(const std::string& ordner, const std::string& datei) {
    std::string h = hostVon[ordner];
    bool da = inhalt.count(h) && unter.count(h);
    Dos::Datei d;
    int f = Dos::Erzeugen(d, T("C:\\" + ordner + "\\" + datei));
    if (!da) {
      if (f == Dos::Ok) fehler = "Erzeugen in " + ordner + " hätte scheitern sollen";
      Dos::Schliessen(d);
      return;
    }
    if (f != Dos::Ok) {
      fehler = "Erzeugen in " + ordner + " scheiterte mit " + std::to_string(f);
      return;
    }
    std::string z = Neu('D');
    Dos::ZeileSchreiben(d, T(z));
    if (Dos::Schliessen(d) != Dos::Ok) fehler = "Schliessen in " + ordner;
    unter[h][AlsHost(Gross(datei))] = z;
  }

  // Anlegen über einen DOS-Namen: was das Modell erwartet, und was geschah.
  void DosSchreiben(const std::string& dos) {
    std::string gross = Gross(dos);
    std::optional<std::string> ziel;
    if (hostVon.count(gross)) ziel = hostVon[gross];  // da: neu geschrieben; fort: neu angelegt
    else if (!(ziel = Vorhanden(dos))) ziel = ZielFuerNeu(dos);
    if (ziel && unter.count(*ziel) && inhalt.count(*ziel)) ziel.reset();  // ein Ordner wird nicht ersetzt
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
    unter.erase(*ziel);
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
    unter.erase(*ziel);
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
      case Art::HostOrdner: {
        std::string h = OrdnerNamen[s.a % OrdnerNamen.size()];
        if (!inhalt.count(h)) {
          HostOrdnerAnlegen(h);
          protokoll.push_back("Host legt den Ordner " + h + " an");
        }
        break;
      }
      case Art::DosInOrdner: {
        std::vector<std::string> ordner;
        for (const auto& [n, h] : hostVon)
          if (OrdnerName(h)) ordner.push_back(n);
        if (!ordner.empty()) {
          std::string o = ordner[s.a % ordner.size()], n = NeueDosNamen[s.c % NeueDosNamen.size()];
          protokoll.push_back("Erzeugen C:\\" + o + "\\" + n);
          DosInOrdner(o, n);
        }
        break;
      }
      case Art::HostLoeschen:
        if (!da.empty()) {
          std::string h = da[s.a % da.size()];
          fs::remove_all(H(h));
          inhalt.erase(h);
          unter.erase(h);
          protokoll.push_back("Host löscht " + h);
        }
        break;
      case Art::HostUmbenennen:
        if (!da.empty()) {
          std::string h = da[s.a % da.size()];
          bool istOrdner = unter.count(h) > 0;
          std::string n = istOrdner ? OrdnerNamen[s.b % OrdnerNamen.size()] : HostNamen[s.b % HostNamen.size()];
          if (!inhalt.count(n)) {
            fs::rename(H(h), H(n));
            protokoll.push_back("Host benennt " + h + " in " + n + " um");
            inhalt[n] = inhalt[h];
            inhalt.erase(h);
            if (istOrdner) {
              unter[n] = unter[h];
              unter.erase(h);
            }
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
          if (inhalt.count(hostVon[n]) && !unter.count(hostVon[n])) vorhanden.push_back(n);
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

  static bool OrdnerName(const std::string& h) {
    return std::find(OrdnerNamen.begin(), OrdnerNamen.end(), h) != OrdnerNamen.end();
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
      const Art arten[] = {Art::HostAnlegen,  Art::HostAnlegen,  Art::HostOrdner,    Art::HostLoeschen,
                           Art::HostUmbenennen, Art::DosSchreiben, Art::DosSchreiben, Art::DosSchreiben,
                           Art::DosUmbenennen, Art::DosInOrdner, Art::DosInOrdner};
      Art art = arten[zufall() % (sizeof arten / sizeof arten[0])];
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
