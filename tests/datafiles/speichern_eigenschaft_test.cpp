// Die Zusage des Speicherns als Eigenschaft: zufällige Folgen aus Laden,
// Importieren, Ändern, "speichern", "speichern unter" (mit Vorschlag oder
// anderem Namen), Programmende mit Speichern und Ordnerwechsel, dazwischen
// ändern sich die anderen Einträge des Ordners; eingeplante Fehler (Anlegen,
// Schreiben, Schließen, Synchronisieren, Einsetzen, volle Platte) und
// Abbrüche wie durch kill -9. Nach jedem Schritt muss der ganze Ordnerbaum
// Byte für Byte dem Modell gleichen. Ein Fehlschlag nennt den Startwert und
// die kürzeste Folge, die noch scheitert.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <regex>

#include "datafiles/baum.h"
#include "datafiles/hilfe.h"
#include "platform/dos/dos_intern.h"

using namespace Baumhilfe;
using namespace Hilfe;

namespace {

// Erst wenn die DOS-Sicht Kurznamen für den ganzen Lauf festhält, dürfen
// lange Namen neben der Datei entstehen, verschwinden und umbenannt werden.
constexpr bool KurznamenFest = true;

// Ein Name, unter dem sich nichts anlegen lässt.
const std::string Gesperrt = "<gesperrt>";

// The name is split at its first dot, so a second dot ends up in the extension and the character
// check rejects it. The base needs 1 to 8 characters and the extension 1 to 3 if there is a dot at
// all: "KLASSE.TVO" passes, while "SCHULJAHR_2024.TVO" fails with 14 characters before the dot.
// Case is not checked, so callers pass the name through Gross first.
bool Gueltig83(const std::string& n) {
  const size_t p = n.find('.');
  const std::string g = n.substr(0, p), e = p == std::string::npos ? "" : n.substr(p + 1);
  if (g.empty() || g.size() > 8 || (p != std::string::npos && (e.empty() || e.size() > 3))) return false;
  for (char c : g + e)
    if (c <= ' ' || std::strchr("\"*+,./:;<=>?[\\]|", c)) return false;
  return true;
}

// An empty part adds no slash. The root of the test folder is "", so its entries get plain names
// such as "KLASSE.TVO", in the same form as the keys of baum.
std::string Verbinden(const std::string& o, const std::string& n) {
  return o.empty() ? n : n.empty() ? o : o + "/" + n;
}

// ArtName indexes its table with the enum value, so a new kind needs its name at the same position
// there.
enum class Art { Laden, Aendern, Speichern, Unter, UnterVorschlag, Ende, Fremd, Neben, Wechseln };
// The order matters twice: StoerungName uses it as an index, and Erzeugen draws a fault as 1 + st
// % 7, which relies on Keine being 0 and exactly seven faults following it.
enum class Stoerung { Keine, Erzeugen, Schreiben, Schliessen, Sync, Umbenennen, Voll, Abbruch };

// A step holds raw random numbers instead of finished names. They are interpreted against the tree
// as it stands when the step runs, so a sequence can still be executed after earlier steps have
// been left out.
struct Schritt {
  Art art;
  uint32_t a, b, c;
  Stoerung stoerung;
  // This number settles the details of a save: the answer to "changed from outside" (s % 2), the
  // answer after a failed create (s % 3), the size limit in bytes (s % 9000) and the argument for
  // the planned abort (1 + s % 6).
  uint32_t s;
};

const char* ArtName(Art a) {
  static const char* const n[] = {"Laden", "Aendern", "Speichern", "Unter", "UnterVorschlag",
                                  "Ende",  "Fremd",   "Neben",     "Wechseln"};
  return n[int(a)];
}
const char* StoerungName(Stoerung s) {
  static const char* const n[] = {"", "Erzeugen", "Schreiben", "Schliessen", "Sync", "Umbenennen", "Voll", "Abbruch"};
  return n[int(s)];
}

// schritt counts from 0 and serves to cut the sequence; the failure message adds 1.
struct Fehlschlag {
  size_t schritt;
  std::string was;
};

// Each step acts on the real program and on this model. Register and change flag are compared
// after every step in Folge, the folder tree at the end of each save in SpeichernLauf. A step that
// changes the disk must therefore make the same change in baum, or a later save reports the
// difference.
class Eigenschaft : public DateiTest {
 protected:
  // Modell
  Baum baum;
  std::vector<std::string> reg;
  bool geaendert = false;
  std::string eigene;  // relativer Host-Pfad der Datei des Registers, leer = keine
  // Set when Art::Fremd has written to the own file since it was loaded or saved. The next save to
  // that file then has to expect an additional question.
  bool eigeneFremd = false;
  bool vorschlagIstEigene = false;  // der Vorschlag von "speichern unter" meint die eigene Datei
  std::string verz;                 // aktuelles Verzeichnis, relativ
  std::string ladeVerz;             // das aktuelle Verzeichnis, als die Datei dazukam
  // The counter goes into every generated line, as in "F3_0", so content from an earlier change
  // cannot pass for the current one. Anfang resets it, which gives a repeated sequence the same
  // texts.
  unsigned fassung = 0;
  std::string protokoll;
  bool neugestartet = false;  // im laufenden Schritt (Abbruch oder Programmende)
  int stufe = 0;              // Dateisystem wie ohne Namenstausch (1), auch ohne harte Verweise (2)

  // Every run of a sequence, including each attempt at shortening it, starts from this same state.
  // The program lets go of its file before the tree is cleared. The two schuljahr files agree in
  // their first letters and are too long for 8.3, so they compete for similar short names.
  void Anfang() {
    Dos::Entsperren();
    Datei::DateiVergessen();
    BaumLeeren();
    baum.clear();
    auto datei = [&](const std::string& n, const std::vector<std::string>& z) {
      Schreiben(n, AlsDatei(z));
      baum[n] = AlsDatei(z);
    };
    if (mkdir(Pfad("SUB").c_str(), 0777) != 0) {}
    baum["SUB/"] = "";
    datei("schuljahr_2024.tvo", {" 7c\tJahr2024", "10a\tB"});
    datei("schuljahr_2025.tvo", {" 8a\tJahr2025"});
    datei("KLASSE.TVO", {" 5a\tKlasse"});
    datei("liste.txt", {"7c\tListe", "10b\tX"});
    datei("SUB/INNEN.TVO", {" 6b\tInnen"});
    datei("D.BAK", {"alte Sicherung"});
    // Eine Datendatei als Verweis in einen geteilten Ordner.
    if (mkdir(Pfad("GETEILT").c_str(), 0777) != 0) {}
    baum["GETEILT/"] = "";
    datei("GETEILT/ziel.tvo", {" 9c\tGeteilt"});
    if (symlink("GETEILT/ziel.tvo", Pfad("VERWEIS.TVO").c_str()) != 0) {}
    baum["VERWEIS.TVO"] = "@GETEILT/ziel.tvo";
    ModellNeustart();
    fassung = 0;
    protokoll.clear();
  }

  // The tree is walked backwards because a folder such as "SUB/" sorts before its contents
  // "SUB/INNEN.TVO". Files are gone by the time rmdir reaches their folder, which would fail on a
  // folder that is not empty. For a symbolic link, unlink removes the link and leaves its target.
  void BaumLeeren() {
    Baum b;
    BaumLesen(ordner, "", b);
    for (auto it = b.rbegin(); it != b.rend(); ++it) {
      const std::string p = Pfad(it->first.back() == '/' ? it->first.substr(0, it->first.size() - 1) : it->first);
      if (it->first.back() == '/')
        rmdir(p.c_str());
      else
        unlink(p.c_str());
    }
  }

  // Das Programm frisch gestartet: im Modell ist nichts geladen, nichts
  // geändert, kein Verzeichnis gewählt.
  void ModellNeustart() {
    // baum is left alone here: a restart loses what was in memory, while the files on disk stay as
    // they are.
    Neustart();
    reg.clear();
    geaendert = false;
    eigene.clear();
    eigeneFremd = false;
    vorschlagIstEigene = false;
    verz.clear();
  }

  // The flag tells Ausfuehren that the program state was reset in the middle of a step. Without
  // it, the code after a save would give the fresh model an own file or a change flag again.
  void Neustart2() {
    neugestartet = true;
    ModellNeustart();
  }

  std::vector<std::string> Dateien(const std::string& ordnerRel) const {
    std::vector<std::string> v;
    for (const auto& [p, i] : baum)
      if (p.back() != '/' && Ordner(p) == ordnerRel) v.push_back(p);
    return v;
  }
  bool IstOrdner(const std::string& rel) const { return baum.count(rel + "/") > 0; }
  // Links are stored as "@" plus their target. This works because no file content written by these
  // steps starts with "@"; new test content has to keep to that.
  bool IstVerweis(const std::string& rel) const {
    auto it = baum.find(rel);
    return it != baum.end() && !it->second.empty() && it->second[0] == '@';
  }
  // Die Datei hinter einem Eintrag: bei einem Verweis sein Ziel.
  std::string Hinter(const std::string& rel) const {
    // The target is relative to the folder of the link, so "VERWEIS.TVO" leads to
    // "GETEILT/ziel.tvo". One level is followed; a link to another link would not be resolved to
    // its end.
    return IstVerweis(rel) ? Verbinden(Ordner(rel), baum.at(rel).substr(1)) : rel;
  }
  // Eintrag im Ordner ohne Groß-/Kleinschreibung (die Testnamen sind ASCII).
  std::string Passend(const std::string& ordnerRel, const std::string& name) const {
    for (const auto& [p, i] : baum) {
      std::string q = p.back() == '/' ? p.substr(0, p.size() - 1) : p;
      if (Ordner(q) == ordnerRel && Gross(Name(q)) == Gross(name)) return q;
    }
    return "";
  }
  // Grundname wie die DOS-Sicht ihn nimmt, dazu eine Endung.
  std::string Abgeleitet(const std::string& rel, const std::string& endung) const {
    // A valid 8.3 name gives an upper-case base, a long name keeps its spelling up to the last
    // dot: with ".BAK", "Klasse.tvo" becomes "KLASSE.BAK" and "schuljahr_2024.tvo" becomes
    // "schuljahr_2024.BAK".
    const std::string n = Name(rel);
    std::string grund;
    if (Gueltig83(Gross(n))) {
      grund = Gross(n).substr(0, n.find('.'));
    } else {
      const size_t p = n.rfind('.');
      grund = p == std::string::npos || p == 0 ? n : n.substr(0, p);
    }
    // An exact match goes before one that differs in case, since both can exist side by side on
    // the host. If just "schuljahr_2024.bak" is there, that entry is returned, and the model
    // expects the backup under its existing spelling.
    if (baum.count(Verbinden(Ordner(rel), grund + endung))) return Verbinden(Ordner(rel), grund + endung);
    const std::string da = Passend(Ordner(rel), grund + endung);
    return da.empty() ? Verbinden(Ordner(rel), grund + endung) : da;
  }
  std::string DosName(const std::string& rel) const {
    // The DOS name comes from a fresh reading of the real folder, because a short name depends on
    // what the DOS view has assigned and cannot be derived from the model.
    std::vector<Dos::Intern::HostEintrag> liste;
    Dos::Intern::OrdnerLesen(Verbinden(ordner, Ordner(rel)), liste);
    for (const auto& h : liste)
      if (h.host == Name(rel)) return h.dos;
    return Gross(Name(rel));  // noch nicht da: so, wie man ihn schreibt
  }
  std::string DosPfad(const std::string& rel) const {
    // The folder part is translated as one single name, so this handles entries in the root and
    // one level below: "SUB/INNEN.TVO" becomes "C:\SUB\INNEN.TVO".
    return Ordner(rel).empty() ? "C:\\" + DosName(rel) : "C:\\" + DosName(Ordner(rel)) + "\\" + DosName(rel);
  }
  // Was ein eingegebener Name im Ordner jetzt meint (die Auflösung der DOS-Sicht).
  std::string Aufloesen(const std::string& ordnerRel, const std::string& dos) const {
    // An existing entry wins, and a link counts as its target, because that is the file a save
    // changes. Otherwise the result is the host name a new file would get, or Gesperrt if none can
    // be created.
    Dos::Intern::OrdnerListe liste;
    Dos::Intern::OrdnerLesen(Verbinden(ordner, ordnerRel), liste);
    const int i = Dos::Intern::Finden(liste, dos);
    if (i >= 0) return Hinter(Verbinden(ordnerRel, liste.eintraege[size_t(i)].host));
    std::string neu;
    // Kein neuer Eintrag möglich (etwa ein Kurzname dieses Laufs, dessen
    // langen Namen es jetzt anders geschrieben gibt): Gesperrt.
    if (Dos::Intern::NeuerHostName(liste, dos, neu) != Dos::Ok) return Gesperrt;
    return Verbinden(ordnerRel, neu);
  }

  // Ein Name für neue Einträge daneben: nie die eigene Datei, ihre Sicherung
  // oder etwas, das ihnen ohne Groß-/Kleinschreibung gleicht.
  std::string NeuerName(std::mt19937& z, const std::string& ordnerRel, bool ordnerName) {
    static const char* const lang[] = {"schuljahr_2023.tvo", "Schuljahr_2024.TVO", "schuljahr_2026.tvo",
                                       "SCHULJ~1.TVO",       "schulj_x.tvo",       "ein langer name.txt",
                                       "schuljahr_2024.bak", "Klasse.tvo",         "klassenliste.txt"};
    static const char* const kurz[] = {"A1.TVO", "ALT.TVO", "B.TXT", "NEU.TVO", "X.BAK", "ZZ.DAT", "K2.TVO"};
    static const char* const ordnerNamen[] = {"AAA", "ORDNER", "ein ordner", "schuljahr_ordner"};
    std::string n;
    // Twenty attempts bound the search, since most candidates may already exist. An empty result
    // means that no name was found, and callers then do nothing or use a fallback.
    for (int versuch = 0; versuch < 20; ++versuch) {
      if (ordnerName)
        n = ordnerNamen[z() % (KurznamenFest ? 4 : 2)];
      else if (KurznamenFest && z() % 2)
        n = lang[z() % 9];
      else
        n = kurz[z() % 7];
      // About a third of the file names get a number from 0 to 99 in front, such as "42NEU.TVO",
      // so that the short lists yield more different names.
      if (!ordnerName && z() % 3 == 0) n = std::to_string(z() % 100) + n;
      if (!Gueltig83(Gross(n)) && !KurznamenFest) continue;
      if (!KurznamenFest && !Passend(ordnerRel, n).empty()) continue;  // sonst entstünden Kurznamen
      const std::string rel = Verbinden(ordnerRel, n);
      if (baum.count(rel) || baum.count(rel + "/")) continue;
      if (!eigene.empty() && Ordner(eigene) == ordnerRel) {
        if (Gross(n) == Gross(Name(eigene)) || Gross(n) == Gross(Name(Abgeleitet(eigene, ".BAK")))) continue;
      }
      return rel;
    }
    return "";
  }

  // Einträge neben der Datei: anlegen, löschen, umbenennen, Ordner.
  std::string Nebenan(uint32_t a, uint32_t b) {
    // The generator is seeded from the step's own number, so the draws do not depend on how many
    // steps ran before. That keeps a step similar when the sequence is shortened.
    std::mt19937 z(a);
    const std::string o = b % 3 == 0 ? "SUB" : "";
    const std::string bak = eigene.empty() ? "" : Abgeleitet(eigene, ".BAK");
    // These entries must stay as they are: the own file and its backup, because the model of a
    // save builds on them, "SUB/", because other steps go there, and links. Names that match the
    // own file or backup apart from case are spared as well.
    auto geschuetzt = [&](const std::string& p) {
      if (p == eigene || p == bak || p == "SUB/" || IstVerweis(p)) return true;
      if (!KurznamenFest && !Gueltig83(Gross(Name(p.back() == '/' ? p.substr(0, p.size() - 1) : p)))) return true;
      return !eigene.empty() && Ordner(eigene) == Ordner(p) &&
             (Gross(Name(p)) == Gross(Name(eigene)) || Gross(Name(p)) == Gross(Name(bak)));
    };
    // Folders are candidates only while they hold no files, because rmdir would fail on the others
    // and the model would lose an entry that still exists.
    std::vector<std::string> fremde;
    for (const auto& [p, i] : baum)
      if (!geschuetzt(p) && Ordner(p.back() == '/' ? p.substr(0, p.size() - 1) : p) == o &&
          (p.back() != '/' || !Dateien(p.substr(0, p.size() - 1)).size()))
        fremde.push_back(p);
    switch (z() % 4) {
      case 0: {
        const std::string n = NeuerName(z, o, false);
        if (n.empty()) return "nichts";
        const std::string inhalt = AlsDatei({" 9z\tNeben" + std::to_string(z() % 1000)});
        Schreiben(n, inhalt);
        baum[n] = inhalt;
        return "neu " + n;
      }
      case 1: {
        const std::string n = NeuerName(z, o, true);
        if (n.empty() || mkdir(Pfad(n).c_str(), 0777) != 0) return "nichts";
        baum[n + "/"] = "";
        return "Ordner " + n;
      }
      case 2: {
        if (fremde.empty()) return "nichts";
        const std::string p = fremde[z() % fremde.size()];
        if (p.back() == '/') {
          rmdir(Pfad(p.substr(0, p.size() - 1)).c_str());
        } else {
          unlink(Pfad(p).c_str());
        }
        baum.erase(p);
        return "weg " + p;
      }
      default: {
        if (fremde.empty()) return "nichts";
        const std::string p = fremde[z() % fremde.size()];
        if (p.back() == '/') {
          // ein leerer Ordner bekommt einen anderen Namen
          const std::string alt = p.substr(0, p.size() - 1);
          const std::string n = NeuerName(z, o, true);
          if (n.empty() || rename(Pfad(alt).c_str(), Pfad(n).c_str()) != 0) return "nichts";
          baum.erase(p);
          baum[n + "/"] = "";
          return "Ordner umbenannt " + alt + " -> " + n;
        }
        const std::string n = NeuerName(z, o, false);
        if (n.empty() || rename(Pfad(p).c_str(), Pfad(n).c_str()) != 0) return "nichts";
        baum[n] = baum[p];
        baum.erase(p);
        return "umbenannt " + p + " -> " + n;
      }
    }
  }

  // Das Modell eines Speicherns nach ziel. Ergebnis: ob es gelingt;
  // tasten: die Antworten auf die Meldungen, die dabei erscheinen.
  struct Vorhersage {
    bool gelingt = false;
    std::vector<uint16_t> tasten;
    Baum danach, mitte;  // mitte: eingesetzt, Sicherung noch nicht
    Baum ohneDatei;      // ohne Tausch und harte Verweise: alt schon Sicherung, neu noch nicht da
  };
  // The checks stand in the order in which the messages are expected, since the answers are queued
  // in that order. Each early return leaves danach equal to the present tree: a refused or
  // cancelled save must change nothing. Stoerung::Abbruch is predicted like an undisturbed save,
  // and SpeichernLauf handles the abort itself.
  Vorhersage Vorhersagen(const std::string& ziel, bool eigen, Stoerung st, uint32_t s, size_t groesse) {
    Vorhersage v;
    v.danach = v.mitte = baum;
    if (ziel == Gesperrt) {
      v.tasten.push_back(Inout::TasteEsc);  // Zugriff: Abbruch
      return v;
    }
    // An odd s answers "yes" and goes on, an even one stops here. Answers can add up: with s = 3
    // and a failed create, Enter comes first and then Esc, because 3 % 3 is 0, and nothing is
    // saved.
    if (eigen && eigeneFremd) {
      const bool ja = s % 2;
      v.tasten.push_back(ja ? Inout::TasteEnter : Inout::TasteEsc);
      if (!ja) return v;
    }
    const std::string bak = Abgeleitet(ziel, ".BAK");
    if (IstOrdner(ziel) || ziel == "LPT1") {
      v.tasten.push_back(Inout::TasteEnter);  // Gerät oder Ordner
      return v;
    }
    if (IstOrdner(bak)) {
      v.tasten.push_back(Inout::TasteEsc);  // Zugriff: Abbruch
      return v;
    }
    bool schreibt = true;
    switch (st) {
      // The planned fault strikes once. After Enter the save goes on and is expected to succeed,
      // after Esc it is given up.
      case Stoerung::Erzeugen:
        v.tasten.push_back(s % 3 ? Inout::TasteEnter : Inout::TasteEsc);
        if (s % 3 == 0) return v;
        break;
      // An empty register has no bytes to write, so the planned write fault does not occur and the
      // save is expected to succeed.
      case Stoerung::Schreiben: schreibt = reg.empty(); break;
      case Stoerung::Schliessen: case Stoerung::Sync: case Stoerung::Umbenennen: schreibt = false; break;
      // The size limit is s % 9000 bytes. With s = 9500 it is 500: a register of 480 or exactly
      // 500 bytes still fits, one of 501 does not.
      case Stoerung::Voll: schreibt = groesse <= s % 9000; break;
      default: break;
    }
    if (!schreibt) {
      v.tasten.push_back(Inout::TasteEnter);  // Diskette voll
      return v;
    }
    v.gelingt = true;
    const bool da = baum.count(ziel) > 0;
    v.danach[ziel] = v.mitte[ziel] = AlsDatei(reg);
    v.ohneDatei = v.mitte;
    // When the target is itself the backup name, as with "D.BAK", there is no separate backup.
    // Otherwise the old content moves to the backup. If the target did not exist before, a backup
    // already lying under that name is expected to disappear.
    if (bak != ziel) {
      if (da) {
        v.danach[bak] = v.ohneDatei[bak] = baum.at(ziel);
        v.ohneDatei.erase(ziel);
      } else {
        v.danach.erase(bak);
      }
    }
    return v;
  }

  // Führt ein Speichern aus; lauf ruft den Befehl. Gibt leer oder den Fehler.
  template <class F>
  std::string SpeichernLauf(const std::string& ziel, bool eigen, const Schritt& sch, std::vector<uint16_t> vorher,
                            F&& lauf, bool ende, bool& gelungen) {
    // The prediction has to be made before the run, as it reads the tree and the register as they
    // are before saving.
    const Vorhersage v = Vorhersagen(ziel, eigen, sch.stoerung, sch.s, AlsDatei(reg).size());
    // Answers to the dialogs come first, then those to messages raised by the save itself; the
    // script hands them out in this order.
    for (uint16_t t : vorher) Skript::Taste(t);
    for (uint16_t t : v.tasten) Skript::Taste(t);
    const bool mitTasten = !vorher.empty() || !v.tasten.empty();
    Nachlauf();
    rlimit alt{};
    // The old limit is kept because RLIMIT_FSIZE applies to the whole process. It is restored
    // right after the run, otherwise the test's own writes in later steps would fail too.
    getrlimit(RLIMIT_FSIZE, &alt);
    switch (sch.stoerung) {
      case Stoerung::Erzeugen: Dos::FehlerEinplanen(Dos::Operation::Erzeugen, Dos::ZugriffVerweigert); break;
      case Stoerung::Schreiben: Dos::FehlerEinplanen(Dos::Operation::Schreiben, Dos::DiskVoll); break;
      case Stoerung::Schliessen: Dos::FehlerEinplanen(Dos::Operation::Schliessen, Dos::Schreibfehler); break;
      case Stoerung::Sync: Dos::FehlerEinplanen(Dos::Operation::Sync, Dos::Schreibfehler); break;
      case Stoerung::Umbenennen: Dos::FehlerEinplanen(Dos::Operation::Umbenennen, Dos::ZugriffVerweigert); break;
      case Stoerung::Voll: {
        rlimit r = alt;
        r.rlim_cur = rlim_t(sch.s % 9000);
        setrlimit(RLIMIT_FSIZE, &r);
        break;
      }
      case Stoerung::Abbruch: Dos::AbbruchEinplanen(int(1 + sch.s % 6)); break;
      default: break;
    }
    bool abgebrochen = false;
    Skript::Ergebnis e{Skript::Halt::Angehalten, 0, {}};
    try {
      e = Lauf(lauf);
    } catch (const Dos::Abbruch&) {
      abgebrochen = true;
    }
    setrlimit(RLIMIT_FSIZE, &alt);
    // Faults and aborts that did not come up in this run are cleared, so that they cannot strike a
    // later step whose prediction knows nothing of them.
    Dos::FehlerplanLeeren();
    Dos::AbbruchEinplanen(0);

    Baum ist;
    BaumLesen(ordner, "", ist);
    if (abgebrochen) {
      // Wie nach kill -9: höchstens versteckte Hilfsdateien bleiben; Datei
      // und Sicherung sind wie vorher, eingesetzt oder ganz fertig.
      static const std::regex hilfe(R"((.*/)?\.tavo-\d+-\d+\.tmp)");
      // Left-over helper files are removed from disk and from the tree just read, so that both
      // still agree when ist becomes the new model.
      for (auto it = ist.begin(); it != ist.end();) {
        if (std::regex_match(it->first, hilfe)) {
          unlink(Pfad(it->first).c_str());
          it = ist.erase(it);
        } else {
          ++it;
        }
      }
      if (ist != baum && ist != v.mitte && ist != v.danach && (stufe < 2 || ist != v.ohneDatei))
        return "nach dem Abbruch: " + Unterschied(ist, v.danach);
      // Several states are allowed after an abort, so the model takes over the one actually found.
      // gelungen stays false, which keeps the caller from recording the target as the own file.
      baum = ist;
      Neustart2();
      gelungen = false;
      return "";
    }
    gelungen = v.gelingt;
    // When the program is ending, a successful save must really end it. If the save fails or is
    // cancelled, the program must carry on, so the ordinary return code -1 is expected.
    if (ende && v.gelingt) {
      if (e.halt != Skript::Halt::Beendet) return "Programm nicht beendet\n" + SchirmText();
    } else if (e.code != -1) {
      return "unerwarteter Halt\n" + SchirmText();
    }
    if (mitTasten && Skript::OffeneSchritte() > 8) return "eine erwartete Meldung kam nicht\n" + SchirmText();
    if (ist != v.danach) return Unterschied(ist, v.danach);
    baum = ist;
    if (ende && v.gelingt) {
      Neustart2();
      return "";
    }
    if (v.gelingt) geaendert = false;
    // Saving under another name leaves the mark in place: the own file is still the one changed
    // from outside, and a later save to it has to ask.
    if (v.gelingt && eigen) eigeneFremd = false;
    return "";
  }

  // Contents are cut to 60 bytes for the message, so two entries can look alike in it and still
  // differ further on.
  static std::string Unterschied(const Baum& ist, const Baum& soll) {
    std::string s;
    for (const auto& [p, i] : ist)
      if (!soll.count(p))
        s += "  zu viel: " + p + "\n";
      else if (soll.at(p) != i)
        s += "  anders: " + p + " ist [" + i.substr(0, 60) + "] soll [" + soll.at(p).substr(0, 60) + "]\n";
    for (const auto& [p, i] : soll)
      if (!ist.count(p)) s += "  fehlt: " + p + "\n";
    return "Ordner weicht ab:\n" + s;
  }

  std::vector<uint16_t> NameTippen(const std::string& dos) {
    // The backspaces clear whatever name the dialog suggests before the new one is typed; the
    // count of 80 limits how long that suggestion may be.
    std::vector<uint16_t> t(80, Inout::TasteRueck);
    // The conversion through uint8_t prevents sign extension. Where char is signed, the byte 0xE4
    // would otherwise become key 0xFFE4 instead of 0x00E4.
    for (char c : dos) t.push_back(uint8_t(c));
    t.push_back(Inout::TasteEnter);
    return t;
  }

  // Ein Name für "speichern unter" oder den Namensdialog: eine vorhandene
  // Datei, die eigene mit vollem Pfad, ein neuer Name, ein Ordner, LPT1.
  std::string Zielname(uint32_t a, std::string& ziel) {
    // The result is the text to type, while ziel receives the host path that the model expects it
    // to mean. Every case that finds nothing suitable leaves the switch with break and ends at the
    // fallback NAME.TVO.
    std::mt19937 z(a);
    const std::string o = z() % 4 == 0 ? "SUB" : "";
    const std::string praefix = o.empty() ? "C:\\" : "C:\\SUB\\";
    switch (z() % 6) {
      case 0:
      case 1: {
        const auto d = Dateien(o);
        if (d.empty()) break;
        const std::string eintrag = d[z() % d.size()];
        if (!baum.count(Hinter(eintrag))) break;  // Verweis ins Leere (nach einem Abbruch ohne Tausch)
        ziel = Hinter(eintrag);
        return DosPfad(eintrag);
      }
      case 2:
        // Without a file on disk, DosName can only return the name as written. That is enough for
        // an 8.3 name but not for a long one, so that case uses the fallback.
        if (eigene.empty() || (!baum.count(eigene) && !Gueltig83(Gross(Name(eigene))))) break;
        ziel = eigene;
        return DosPfad(eigene);
      case 3: {
        const std::string n = NeuerName(z, o, false);
        if (n.empty() || !Gueltig83(Gross(Name(n)))) break;
        ziel = Aufloesen(o, Gross(Name(n)));  // auch ein Kurzname eines anderen Eintrags
        return praefix + Gross(Name(n));
      }
      case 4:
        ziel = "SUB";
        return "C:\\SUB";
      default:
        ziel = "LPT1";
        return "C:\\LPT1";
    }
    ziel = Aufloesen("", "NAME.TVO");
    return "C:\\NAME.TVO";
  }

  // A step that finds nothing to work on returns empty and counts as passed. This matters for
  // shortening, where the steps that prepared a file may have been left out.
  std::string Ausfuehren(const Schritt& sch) {
    protokoll = ArtName(sch.art);
    neugestartet = false;
    switch (sch.art) {
      case Art::Laden: {
        std::vector<std::string> kandidaten;
        for (const auto& [p, i] : baum) {
          if (p.back() == '/' || !baum.count(Hinter(p))) continue;
          const std::string g = Gross(Name(p));
          const size_t punkt = DosName(p).rfind('.');
          const std::string erw = punkt == std::string::npos ? "" : DosName(p).substr(punkt);
          if ((erw == ".TVO" || erw == ".TXT") && g.find('.') == g.rfind('.')) kandidaten.push_back(p);
        }
        if (kandidaten.empty()) return "";
        const std::string p = kandidaten[sch.a % kandidaten.size()];
        // relativ, wenn die Datei im aktuellen Verzeichnis liegt
        const bool relativ = sch.b % 2 && Ordner(p) == verz;
        const std::string name = relativ ? DosName(p) : DosPfad(p);
        protokoll += " " + name + " (" + p + ")";
        const KurzText n = K(name);
        auto e = Lauf([&] { Datei::Laden(n); });
        if (e.code != -1) return "Laden hielt an\n" + SchirmText();
        const bool import = DosName(p).substr(DosName(p).rfind('.')) == ".TXT";
        reg.clear();
        for (std::string z : Zeilen(baum.at(Hinter(p)))) {
          // An import puts a blank before every line that does not start with "1", empty lines
          // included. From liste.txt, "7c" becomes " 7c" while "10b" stays as it is.
          if (import && (z.empty() || z[0] != '1')) z = " " + z;
          reg.push_back(z);
        }
        if (Register() != reg) return "Register nach dem Laden falsch";
        // An import belongs to the .TVO beside it, so "liste.txt" gives "LISTE.TVO", which need
        // not exist yet. For a loaded link the own file is the target, because that is where a
        // save writes.
        eigene = import ? Abgeleitet(p, ".TVO") : Hinter(p);
        eigeneFremd = false;
        geaendert = false;
        vorschlagIstEigene = !import || Gueltig83(Gross(Name(p)));
        ladeVerz = verz;
        return "";
      }
      case Art::Aendern: {
        std::mt19937 z(sch.a);
        reg.clear();
        // One draw in three allows up to 89 lines, the others at most 5. Together with line
        // lengths up to 89 this gives registers on both sides of the size limit, and 0 lines
        // covers the empty register.
        const unsigned n = z() % 3 == 0 ? z() % 90 : z() % 6;
        ++fassung;
        for (unsigned i = 0; i < n; ++i)
          reg.push_back((z() % 4 ? " 7c\tF" : "10a\tF") + std::to_string(fassung) + "_" + std::to_string(i) + "\t" +
                        std::string(z() % 90, 'x'));
        RegisterFuellen(reg);
        Bank::Geaendert = geaendert = true;
        protokoll += " " + std::to_string(n) + " Zeilen";
        return "";
      }
      case Art::Fremd: {
        if (eigene.empty() || !baum.count(eigene)) return "";
        // The register keeps its old content; only disk and tree get the extra line. If the next
        // save is confirmed, the backup must therefore hold this changed version and not the one
        // that was loaded.
        const std::string neu = baum.at(eigene) + "fremd\r\n";
        Schreiben(eigene, neu);
        baum[eigene] = neu;
        eigeneFremd = true;
        protokoll += " " + eigene;
        return "";
      }
      case Art::Neben:
        protokoll += " " + Nebenan(sch.a, sch.b);
        return "";
      case Art::Wechseln: {
        verz = verz.empty() && IstOrdner("SUB") ? "SUB" : "";
        if (Dos::VerzeichnisWechseln(verz.empty() ? "C:\\"_t : "C:\\SUB"_t) != Dos::Ok) return "Wechseln scheitert";
        protokoll += " nach " + (verz.empty() ? std::string("C:\\") : verz);
        return "";
      }
      case Art::Speichern:
      case Art::Ende: {
        const bool ende = sch.art == Art::Ende;
        if (ende && !geaendert) {
          Skript::Taste(Inout::TasteEnter);
          Nachlauf();
          auto e = Lauf([] { Datei::ProgrammEnde(); });
          if (e.halt != Skript::Halt::Beendet) return "Ende ohne Änderung beendet nicht\n" + SchirmText();
          Neustart2();
          return "";
        }
        std::vector<uint16_t> vorher;
        if (ende) vorher.push_back(Inout::TasteEnter);  // "Ja"
        std::string ziel = eigene;
        bool eigen = true;
        if (Bank::DateiName.Leer()) {
          // Namensdialog: der genannte Name wird die Datei des Registers.
          const std::string dos = Zielname(sch.b, ziel);
          for (uint16_t t : NameTippen(dos)) vorher.push_back(t);
          eigen = false;
          protokoll += " Name " + dos + " (" + ziel + ")";
        } else {
          protokoll += " (" + eigene + ")";
        }
        if (eigene.empty() && eigen) return "";
        if (sch.stoerung != Stoerung::Keine) protokoll += std::string(" Störung ") + StoerungName(sch.stoerung);
        bool gelungen = false;
        const std::string f = SpeichernLauf(
            ziel, eigen, sch, vorher,
            [&] {
              if (ende)
                Datei::ProgrammEnde();
              else
                Datei::Speichern(Bank::DateiName);
            },
            ende, gelungen);
        // The own file changes only after a completed save in a program that is still running.
        // After a failure the register stays without a name, and after a restart it has been
        // forgotten.
        if (!f.empty() || !gelungen || ende || neugestartet) return f;
        if (!eigen) {
          eigene = ziel;
          eigeneFremd = false;
          vorschlagIstEigene = true;
          ladeVerz = verz;
        }
        return "";
      }
      case Art::Unter:
      case Art::UnterVorschlag: {
        std::string ziel;
        std::vector<uint16_t> tasten;
        std::string dos;
        const std::string vorschlag =
            (Bank::DateiName.An(1) == '\\' || Bank::DateiName.An(2) == ':' ? std::string()
                                                                            : Dos::AktVerzeichnis().Roh()) +
            Bank::DateiName.Roh();
        if (sch.art == Art::UnterVorschlag && !eigene.empty()) {
          // Der Vorschlag meint die eigene Datei, solange er nicht relativ in
          // einem anderen Verzeichnis steht.
          const bool relativ = !(Bank::DateiName.An(1) == '\\' || Bank::DateiName.An(2) == ':');
          // A relative name follows the current directory. If "KLASSE.TVO" was loaded in the root
          // and the step runs in SUB, the suggestion means a file of that name in SUB, so it is
          // resolved there again.
          if (relativ && verz != ladeVerz)
            ziel = Aufloesen(verz, Bank::DateiName.Roh());
          else if (vorschlagIstEigene)
            ziel = eigene;
          else
            return "";
          tasten.push_back(Inout::TasteEnter);
          dos = vorschlag;
        } else {
          dos = Zielname(sch.b, ziel);
          tasten = NameTippen(dos);
        }
        protokoll += " " + dos + " (" + ziel + ")";
        if (sch.stoerung != Stoerung::Keine) protokoll += std::string(" Störung ") + StoerungName(sch.stoerung);
        // The resolved path decides, not the way the name was entered. Typing the full path of the
        // own file counts as saving it and can raise the question about outside changes.
        const bool eigen = !eigene.empty() && ziel == eigene;
        bool gelungen = false;
        const std::string f =
            SpeichernLauf(ziel, eigen, sch, tasten, [] { Datei::SpeichernUnter(); }, false, gelungen);
        if (!f.empty()) return f;
        if (!neugestartet) geaendert = true;  // nach "speichern unter" immer
        return "";
      }
    }
    return "";
  }

  // Führt die Folge von vorn aus; leer oder der erste Fehlschlag.
  bool Folge(const std::vector<Schritt>& f, Fehlschlag& fs, std::vector<std::string>* text = nullptr) {
    Anfang();
    for (size_t i = 0; i < f.size(); ++i) {
      std::string was = Ausfuehren(f[i]);
      if (text) text->push_back(protokoll);
      // The double negation compares truth values, so any value other than zero in the program's
      // flag equals true in the model.
      if (was.empty() && !Bank::Geaendert != !geaendert) was = "Geaendert weicht ab";
      // An empty register is judged by the record count alone, whatever lines Register returns for
      // it.
      if (was.empty() && Register() != reg && !(reg.empty() && Bank::SatzAnzahl == 0)) was = "Register weicht ab";
      if (!was.empty()) {
        fs = {i, was};
        return false;
      }
    }
    return true;
  }

  // Each step takes six numbers from the generator, whatever its kind. An additional draw would
  // shift all later ones, and a known start value would then produce a different sequence.
  static std::vector<Schritt> Erzeugen(uint32_t startwert, int laenge) {
    std::mt19937 z(startwert);
    std::vector<Schritt> f;
    for (int i = 0; i < laenge; ++i) {
      Schritt s{};
      const uint32_t w = z() % 100;
      s.art = w < 14   ? Art::Laden
              : w < 30 ? Art::Aendern
              : w < 46 ? Art::Speichern
              : w < 58 ? Art::Unter
              : w < 66 ? Art::UnterVorschlag
              : w < 72 ? Art::Ende
              : w < 76 ? Art::Fremd
              : w < 94 ? Art::Neben
                       : Art::Wechseln;
      s.a = z();
      s.b = z();
      s.c = z();
      const uint32_t st = z() % 100;
      // Of 100 values, 55 give no fault. The rest are spread over the seven kinds: st = 60 gives 1
      // + 60 % 7 = 5, which is Umbenennen. Steps that do not save ignore the value.
      s.stoerung = st < 55 ? Stoerung::Keine : Stoerung(1 + st % 7);
      s.s = z();
      f.push_back(s);
    }
    return f;
  }
};

// Je Teil 100 Startwerte, damit die Teile nebeneinander laufen; dazu
// Dateisysteme ohne Namenstausch und ohne harte Verweise (dort darf ein
// Abbruch die Datendatei fehlen lassen, solange die Sicherung sie hält).
class EigenschaftTeil : public Eigenschaft, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void TearDown() override {
    // The setting is put back so that tests running later in the same process see the normal file
    // system again.
    Dos::WieOhneTausch(0);
    Eigenschaft::TearDown();
  }
};

TEST_P(EigenschaftTeil, JedeFolgeLaesstNurDieGespeicherteDateiUndIhreSicherungAnders) {
  stufe = GetParam().second;
  Dos::WieOhneTausch(stufe);
  // A write beyond RLIMIT_FSIZE sends SIGXFSZ, which ends the process by default. Once the signal
  // is ignored, the write fails with an error instead, and the program can treat it like a full
  // disk.
  signal(SIGXFSZ, SIG_IGN);
  // Part 2, for example, runs start values 201 to 300, so the parts do not overlap.
  const uint32_t erster = uint32_t(GetParam().first) * 100 + 1;
  for (uint32_t startwert = erster; startwert < erster + 100; ++startwert) {
    std::vector<Schritt> folge = Erzeugen(startwert, 24);
    Fehlschlag fs;
    if (Folge(folge, fs)) continue;
    // Verkürzen: Schritte weglassen, solange es weiter scheitert.
    folge.resize(fs.schritt + 1);
    // Each round drops single steps and replays the rest from the beginning. If it still fails,
    // the sequence is cut after the step that failed now, and the search starts over. It ends when
    // every single omission makes the sequence pass. The remaining failure may differ from the
    // first one found.
    for (bool kuerzer = true; kuerzer;) {
      kuerzer = false;
      for (size_t i = 0; i < folge.size(); ++i) {
        std::vector<Schritt> probe = folge;
        probe.erase(probe.begin() + long(i));
        Fehlschlag f2;
        if (!Folge(probe, f2)) {
          probe.resize(f2.schritt + 1);
          folge = probe;
          kuerzer = true;
          break;
        }
      }
    }
    std::vector<std::string> text;
    // This last replay collects the step texts and sets fs to match the shortened sequence, as its
    // values may still come from the original run.
    Folge(folge, fs, &text);
    std::string s;
    for (size_t i = 0; i < text.size(); ++i) s += "  " + std::to_string(i + 1) + ". " + text[i] + "\n";
    ADD_FAILURE() << "Startwert " << startwert << ", kürzeste Folge:\n" << s << "Schritt " << fs.schritt + 1 << ": " << fs.was;
    return;
  }
}

// Each pair is a part number and a file system stage. Every part has its own number, so stages 1
// and 2 run other start values than the three parts at stage 0.
INSTANTIATE_TEST_SUITE_P(Startwerte, EigenschaftTeil,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 0}, std::pair{3, 1},
                                           std::pair{4, 2}),
                         [](const auto& p) {
                           return "Teil" + std::to_string(p.param.first) + "Stufe" +
                                  std::to_string(p.param.second);
                         });

}  // namespace
