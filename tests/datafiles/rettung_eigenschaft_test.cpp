// Die Zusage der Rettungsdateien als Eigenschaft: zufällige Folgen aus
// Ändern, Verweisen (symbolisch, hart, ins Leere) und Ordnern, die jemand an
// Rettungs- und Sicherungsnamen legt, Rettungen (Strg+C, SIGHUP) mit vollem,
// umbenanntem oder entferntem Datenordner, dem nächsten Start mit "Ja" oder
// "Nein" zum Angebot und Speichern. Nach jedem Schritt gleicht der ganze
// Ordnerbaum Byte für Byte dem Modell: keine fremde Datei ändert sich, keine
// Rettung und keine Datendatei geht verloren, jede neue Rettung liegt am
// ersten Ort, der sie annimmt, und der nächste Start bietet sie an.
// Die volle Platte ist eine kleine tmpfs, wo sich eine einhängen lässt, sonst
// ein geplanter Schreibfehler.
#include <errno.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <cstring>
#include <map>
#include <random>
#include <set>

#include "datafiles/baum.h"
#include "datafiles/hilfe.h"

using namespace Baumhilfe;
using namespace Hilfe;

namespace {

const std::string Daten = "PLATTE/DATEN";
const std::string DatenDatei = "PLATTE/DATEN/KLASSE.TVO";
// Die Orte in der Reihenfolge, in der eine Rettung sie versucht.
const std::string Orte[] = {Daten, "ARBEIT", "HEIM", "HEIM/.local/state/tavo"};
const char* const Endungen[] = {".SAV", ".SA1", ".SA2", ".SA3", ".SA4", ".SA5", ".SA6", ".SA7", ".SA8", ".SA9", ".BAK"};
const char* const Angebot = "Es gibt eine Rettungsdatei mit ungesicherten Änderungen:";

std::string OhneStrich(const std::string& p) { return !p.empty() && p.back() == '/' ? p.substr(0, p.size() - 1) : p; }

int64_t Nanos(const decltype(stat::st_mtim)& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

enum class Lage { Da, Umbenannt, Entfernt };

class RettungsEigenschaft : public DateiTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool tmpfs = false;
  Baum baum;  // was auf der Platte stehen muss
  std::vector<std::string> reg;
  bool geaendert = false;
  std::string behalten;            // die mit "Nein" behaltene Rettung
  // Die Rettungen, die der letzte Start sah, solange unter ihrem Namen noch
  // sie selbst stehen (Knotennummern taugen dafür nicht: eine gelöschte gibt
  // ihre frei, eine Kopie kann sie bekommen).
  std::set<std::string> gefunden;
  std::string protokoll;
  bool ersetzt = false;  // Datenordner und -datei wurden von außen neu angelegt:
                         // das Programm hält noch den entfernten Ordner

  void SetUp() override {
    DateiTest::SetUp();
    ASSERT_EQ(mkdir(Pfad("PLATTE").c_str(), 0755), 0);
    if (GetParam()) {
      if (mount("tavo-test", Pfad("PLATTE").c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0)
        GTEST_SKIP() << "Eine tmpfs lässt sich hier nicht einhängen (" << std::strerror(errno)
                     << "); die Folge mit geplantem Schreibfehler prüft dieselbe Zusage.";
      tmpfs = true;
    }
  }
  void TearDown() override {
    Datei::DateiVergessen();
    if (chdir(ordner.c_str()) != 0) {}
    if (tmpfs) umount2(Pfad("PLATTE").c_str(), MNT_DETACH);
    unsetenv("XDG_STATE_HOME");
    DateiTest::TearDown();
  }

  void Leeren(const std::string& rel) {
    Baum b;
    BaumLesen(ordner, rel, b);
    for (auto it = b.rbegin(); it != b.rend(); ++it) {
      const std::string p = Pfad(OhneStrich(it->first));
      if (it->first.back() == '/')
        rmdir(p.c_str());
      else
        unlink(p.c_str());
    }
  }

  void Anfang(std::mt19937& z) {
    Datei::DateiVergessen();
    if (chdir(ordner.c_str()) != 0) {}
    Leeren("PLATTE");
    for (const char* n : {"ARBEIT", "HEIM", "AUSSEN"}) {
      Leeren(n);
      rmdir(Pfad(n).c_str());
      mkdir(Pfad(n).c_str(), 0755);
    }
    rmdir(Pfad(Daten).c_str());
    mkdir(Pfad(Daten).c_str(), 0755);
    for (int k = 0; k < 10; ++k) {
      const std::string f = "AUSSEN/f" + std::to_string(k);
      Schreiben(f, "fremd " + std::to_string(k) + "\r\n");
      const struct timeval t[2] = {{946728000 + 86400 * k, 0}, {946728000 + 86400 * k, 0}};
      utimes(Pfad(f).c_str(), t);
    }
    reg = NeuesRegister(z);
    Schreiben(DatenDatei, AlsDatei(reg));
    Schreiben("ARBEIT/TAVO.INI", "..\\PLATTE\\DATEN\\KLASSE.TVO\r\n");
    setenv("HOME", Pfad("HEIM").c_str(), 1);
    unsetenv("XDG_STATE_HOME");
    if (chdir(Pfad("ARBEIT").c_str()) != 0) {}
    baum.clear();
    BaumLesen(ordner, "", baum);
    behalten.clear();
    gefunden.clear();
    geaendert = false;
  }

  std::vector<std::string> NeuesRegister(std::mt19937& z) {
    static unsigned fassung = 0;
    ++fassung;
    std::vector<std::string> r;
    const unsigned n = z() % 8 == 0 ? 0 : 1 + z() % 30;
    for (unsigned i = 0; i < n; ++i)
      r.push_back(" 7c\tF" + std::to_string(fassung) + "_" + std::to_string(i) + "\t" + std::string(z() % 60, 'x'));
    return r;
  }

  // Der Eintrag unter Rettungsnamen k (10 = Sicherung) im Ort, ohne
  // Groß-/Kleinschreibung; leer = frei. Ordner mit "/" am Ende.
  std::string Belegt(const std::string& ort, int k) const {
    const std::string wunsch = Gross(std::string("KLASSE") + Endungen[k]);
    for (const auto& [p, i] : baum)
      if (Ordner(OhneStrich(p)) == ort && Gross(Name(OhneStrich(p))) == wunsch) return p;
    return "";
  }
  bool IstVerweis(const std::string& p) const { return baum.count(p) && !baum.at(p).empty() && baum.at(p)[0] == '@'; }

  // Die gewöhnlichen Dateien unter Rettungsnamen an allen Orten.
  std::set<std::string> Rettungen() const {
    std::set<std::string> s;
    for (const std::string& o : Orte)
      for (int k = 0; k < 10; ++k) {
        const std::string p = Belegt(o, k);
        if (!p.empty() && p.back() != '/' && !IstVerweis(p)) s.insert(p);
      }
    return s;
  }

  std::string Vergleich() {
    Baum ist;
    BaumLesen(ordner, "", ist);
    if (ist == baum) return "";
    std::string s = "Ordner weicht ab:\n";
    for (const auto& [p, i] : ist)
      if (!baum.count(p))
        s += "  zu viel: " + p + "\n";
      else if (baum.at(p) != i)
        s += "  anders: " + p + " ist [" + i.substr(0, 50) + "] soll [" + baum.at(p).substr(0, 50) + "]\n";
    for (const auto& [p, i] : baum)
      if (!ist.count(p)) s += "  fehlt: " + p + "\n";
    return s;
  }

  // Ein Start im Arbeitsordner; erwartet: die angebotene Rettung (leer: keine).
  // Geschieht alles in einem Takt der Dateizeiten, sind mehrere gleich neu:
  // angeboten wird eine von ihnen.
  std::string Start(const std::string& neueste, bool ja) {
    Skript::Zuruecksetzen();
    auto e = Lauf([] { Tavo::Starten(); });
    std::string erwartet;
    if (neueste.empty()) {
      if (e.code != -1 || ZeileVon(Angebot) > 0) return "unerwartetes Angebot\n" + SchirmText();
    } else {
      struct stat n;
      if (lstat(Pfad(neueste).c_str(), &n) != 0) return "die neue Rettung fehlt";
      // Die Zeile unter der Frage nennt sie, im Arbeitsordner (dem aktuellen
      // Verzeichnis) nur mit Namen.
      const int y = ZeileVon(Angebot);
      std::string gezeigt = y > 0 ? Skript::ZeileText(y + 1) : "";
      const size_t a = gezeigt.find("║ ");
      gezeigt = a == std::string::npos ? "" : gezeigt.substr(a + std::strlen("║ "));
      gezeigt = gezeigt.substr(0, gezeigt.find(' '));
      for (const std::string& p : Rettungen()) {
        struct stat st;
        KurzText dos;
        if (lstat(Pfad(p).c_str(), &st) != 0 || Nanos(st.st_mtim) != Nanos(n.st_mtim) ||
            !Dos::HostPfadAlsDos(Pfad(p).c_str(), dos))
          continue;
        std::string d = Roh(dos);
        if (Ordner(p) == "ARBEIT") d = d.substr(d.rfind('\\') + 1);
        if (d == gezeigt) erwartet = p;
      }
      if (e.halt != Skript::Halt::Angehalten || ZeileVon(Angebot) == 0 || erwartet.empty())
        return "angeboten werden sollte " + neueste + "\n" + SchirmText();
      Skript::Zuruecksetzen();
      Tasten({ja ? Inout::TasteEnter : Inout::TasteEsc});
      if (Lauf([] { Tavo::Starten(); }).code != -1) return "Start hielt an\n" + SchirmText();
    }
    gefunden = Rettungen();
    ersetzt = false;
    if (!erwartet.empty() && ja) {
      reg = Zeilen(baum.at(erwartet));
      geaendert = true;
      behalten.clear();
    } else {
      reg = Zeilen(baum.at(DatenDatei));
      geaendert = false;
      if (!erwartet.empty()) behalten = erwartet;
    }
    if (Register() != reg && !(reg.empty() && Bank::SatzAnzahl == 0)) return "Register nach dem Start falsch";
    return "";
  }

  std::string Pflanzen(std::mt19937& z) {
    const std::string ort = Orte[z() % 3];
    const int k = ort == Daten ? int(z() % 11) : int(z() % 10);
    if (!Belegt(ort, k).empty()) return "nichts";
    std::string name = std::string("KLASSE") + Endungen[k];
    if (z() % 3 == 0)
      for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::string rel = ort + "/" + name;
    const std::string fremd = "AUSSEN/f" + std::to_string(z() % 10);
    switch (z() % 5) {
      case 0:
      case 1: {
        const std::string ziel = z() % 2 ? Pfad(fremd) : "../../AUSSEN/" + Name(fremd);
        if (symlink(ziel.c_str(), Pfad(rel).c_str()) != 0) return "nichts";
        // alt oder eben erst: auch neuer als eine behaltene Rettung
        const long t = 946728000 + long(z() % 4000) * 86400;
        const struct timeval zeit[2] = {{t, 0}, {t, 0}};
        if (z() % 2) lutimes(Pfad(rel).c_str(), zeit);
        baum[rel] = "@" + ziel;
        return "Verweis " + rel + " -> " + ziel;
      }
      case 2:
        if (link(Pfad(fremd).c_str(), Pfad(rel).c_str()) != 0) return "nichts (anderes Dateisystem)";
        baum[rel] = baum.at(fremd);
        return "harter Verweis " + rel + " = " + fremd;
      case 3:
        if (symlink("../AUSSEN/fehlt", Pfad(rel).c_str()) != 0) return "nichts";
        baum[rel] = "@../AUSSEN/fehlt";
        return "Verweis ins Leere " + rel;
      default:
        if (mkdir(Pfad(rel).c_str(), 0755) != 0) return "nichts";
        baum[rel + "/"] = "";
        return "Ordner " + rel;
    }
  }

  // Füllt die tmpfs bis zum letzten Byte.
  void Fuellen() {
    const int fd = open(Pfad("PLATTE/FUELLE").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    static const std::string block(65536, 'f');
    for (size_t n = block.size(); n > 0; n /= 2)
      while (write(fd, block.data(), n) == ssize_t(n)) {
      }
    close(fd);
  }

  std::string Retten(std::mt19937& z) {
    const Lage lage = Lage(z() % 3);
    const bool voll = z() % 3 == 0 && !reg.empty();
    protokoll += lage == Lage::Umbenannt ? " Ordner umbenannt" : lage == Lage::Entfernt ? " Ordner entfernt" : "";
    if (voll) protokoll += " Platte voll";
    const std::string inhalt = AlsDatei(reg);

    // Erwartet: der erste Ort, der sie annimmt, dort der erste freie Name,
    // sonst der älteste gewöhnliche oder Verweis außer der behaltenen.
    std::string neu;
    Baum soll = baum;
    if (geaendert) {
      struct stat b{};
      const bool mitBehalten = !behalten.empty() && lstat(Pfad(behalten).c_str(), &b) == 0;
      // Die volle tmpfs ist der Datenordner; ein geplanter Schreibfehler
      // trifft den ersten Ort, an dem die Rettung entsteht.
      bool vollOffen = voll;
      for (const std::string& ort : Orte) {
        // Den neu angelegten Ordner kennt das Programm nur unter seinem Pfad.
        if (ort == Daten && (lage == Lage::Entfernt || (ersetzt && lage == Lage::Umbenannt))) continue;
        if (vollOffen && (!tmpfs || ort == Daten)) {
          vollOffen = false;
          continue;
        }
        for (int k = 0; k < 10 && neu.empty(); ++k)
          if (Belegt(ort, k).empty()) neu = ort + "/KLASSE" + Endungen[k];
        int64_t aeltester = 0;
        if (neu.empty()) {
          std::string wahl;
          for (int k = 0; k < 10; ++k) {
            const std::string p = Belegt(ort, k);
            struct stat st;
            if (p.back() == '/' || lstat(Pfad(p).c_str(), &st) != 0) continue;
            if (mitBehalten && st.st_dev == b.st_dev && st.st_ino == b.st_ino) continue;
            if (wahl.empty() || Nanos(st.st_mtim) < aeltester) {
              wahl = p;
              aeltester = Nanos(st.st_mtim);
            }
          }
          neu = wahl;
        }
        if (neu.empty()) continue;
        if (ort == Orte[3])
          for (const char* o : {"HEIM/.local/", "HEIM/.local/state/", "HEIM/.local/state/tavo/"}) soll[o] = "";
        soll[neu] = inhalt;
        protokoll += " -> " + neu;
        break;
      }
      if (neu.empty()) return "kein Ort nähme die Rettung an (Modell)";
    }

    // Vor dem Entfernen eine Kopie daneben (neue Knoten, dieselben Zeiten:
    // die Rettungen darin bleiben älter als die neue); sie ersetzt ihn danach.
    if (lage == Lage::Umbenannt && rename(Pfad(Daten).c_str(), Pfad(Daten + "_ALT").c_str()) != 0)
      return "Umbenennen scheitert";
    if (lage == Lage::Entfernt) {
      const std::string kopie = "PLATTE/.KOPIE";
      for (const auto& [p, i] : baum) {
        if (p.rfind(Daten + "/", 0) != 0) continue;
        const std::string alt = Pfad(OhneStrich(p));
        const std::string ziel = Pfad(kopie + OhneStrich(p).substr(Daten.size()));
        if (p.back() == '/')
          mkdir(ziel.c_str(), 0755);
        else if (!i.empty() && i[0] == '@')
          (void)!symlink(i.substr(1).c_str(), ziel.c_str());
        else
          DateiSchreiben(ziel, i);
        struct stat st;
        if (lstat(alt.c_str(), &st) == 0) {
          const decltype(st.st_mtim) t[2] = {st.st_mtim, st.st_mtim};
          utimensat(AT_FDCWD, ziel.c_str(), t, AT_SYMLINK_NOFOLLOW);
        }
      }
      Leeren(Daten);
      if (rmdir(Pfad(Daten).c_str()) != 0) return "Entfernen scheitert";
      // Die Kopien sind neue Dateien, keine gefundenen.
      for (auto it = gefunden.begin(); it != gefunden.end();)
        it = it->rfind(Daten + "/", 0) == 0 ? gefunden.erase(it) : std::next(it);
    }
    if (voll && tmpfs) Fuellen();
    if (voll && !tmpfs) Dos::FehlerEinplanen(Dos::Operation::Schreiben, Dos::DiskVoll);

    Skript::Zuruecksetzen();
    const auto e = Lauf([] { PC::Notsicherung(); });
    Dos::FehlerplanLeeren();
    if (e.code != -1) return "Rettung hielt an\n" + SchirmText();
    if (lage == Lage::Entfernt && DateiDa(Pfad(Daten))) return "Datenordner neu angelegt";
    for (const char* endung : Endungen)
      if (access((std::string("/KLASSE") + endung).c_str(), F_OK) == 0) return "Rettung an der Wurzel";

    if (voll && tmpfs) unlink(Pfad("PLATTE/FUELLE").c_str());
    if (lage == Lage::Umbenannt) rename(Pfad(Daten + "_ALT").c_str(), Pfad(Daten).c_str());
    if (lage == Lage::Entfernt) {
      if (rename(Pfad("PLATTE/.KOPIE").c_str(), Pfad(Daten).c_str()) != 0) return "Wiederherstellen scheitert";
      ersetzt = true;
    }
    baum = soll;
    if (std::string f = Vergleich(); !f.empty()) return f;
    // Ohne Änderung schreibt sie nichts (und das Programm liefe weiter);
    // sonst endet es, und der nächste Start bietet die neue Rettung an.
    if (neu.empty()) return "";
    return Start(neu, z() % 2);
  }

  std::string Speichern() {
    const std::string bak = Belegt(Daten, 10);
    const bool verweis = !bak.empty() && (IstVerweis(bak) || bak.back() == '/');
    // Nach dem Speichern weg sind die Rettungen, die der Start fand, nicht
    // was inzwischen an ihre Stelle trat.
    std::vector<std::string> weg;
    for (const std::string& p : gefunden)
      if (p != behalten) weg.push_back(p);
    Skript::Zuruecksetzen();
    // Eine neu angelegte Datendatei: "von außen geändert", "Ja"; eine
    // Sicherung, die ein Verweis oder Ordner ist: "Abbruch" beim Zugriff.
    if (ersetzt) Skript::Taste(Inout::TasteEnter);
    if (verweis) Skript::Taste(Inout::TasteEsc);
    Nachlauf();
    bool gut = false;
    const auto e = Lauf([&] { gut = Datei::Speichern(Bank::DateiName); });
    if (e.code != -1 || Skript::OffeneSchritte() > 8) return "Speichern hielt an\n" + SchirmText();
    if (gut == verweis) return verweis ? "über einen Verweis gespeichert" : "Speichern scheiterte\n" + SchirmText();
    if (gut) {
      baum[bak.empty() ? Daten + "/KLASSE.BAK" : bak] = baum.at(DatenDatei);
      baum[DatenDatei] = AlsDatei(reg);
      for (const std::string& p : weg) baum.erase(p);
      gefunden.clear();
      geaendert = false;
      ersetzt = false;
    }
    return Vergleich();
  }

  // sparsam: eine Folge ohne Speichern, in der sich die zehn Namen füllen.
  std::string Schritt(std::mt19937& z, bool sparsam) {
    const uint32_t w = z() % (sparsam ? 85 : 100);
    if (w < 25 || (sparsam && w >= 55 && !geaendert)) {
      reg = NeuesRegister(z);
      RegisterFuellen(reg);
      Bank::Geaendert = geaendert = true;
      protokoll = "Ändern (" + std::to_string(reg.size()) + " Zeilen)";
      return "";
    }
    if (w < 55) {
      protokoll = "Pflanzen: ";
      protokoll += Pflanzen(z);
      return Vergleich();
    }
    if (w < 85) {
      protokoll = geaendert ? "Retten" : "Retten ohne Änderung";
      return Retten(z);
    }
    protokoll = "Speichern";
    return Speichern();
  }
};

TEST_P(RettungsEigenschaft, KeineFremdeDateiAendertSichKeineRettungGehtVerloren) {
  for (uint32_t startwert = 1; startwert <= 40; ++startwert) {
    std::mt19937 z(startwert);
    Anfang(z);
    std::vector<std::string> folge;
    std::string fehler = Start("", false);
    const bool sparsam = startwert % 3 == 0;
    for (int i = 0; i < (sparsam ? 90 : 40) && fehler.empty(); ++i) {
      fehler = Schritt(z, sparsam);
      folge.push_back(protokoll);
    }
    if (fehler.empty()) continue;
    std::string s;
    for (size_t i = 0; i < folge.size(); ++i) s += "  " + std::to_string(i + 1) + ". " + folge[i] + "\n";
    ADD_FAILURE() << "Startwert " << startwert << ":\n" << s << fehler;
    return;
  }
}

INSTANTIATE_TEST_SUITE_P(Platten, RettungsEigenschaft, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "VolleTmpfs" : "GeplanterSchreibfehler"; });

}  // namespace
