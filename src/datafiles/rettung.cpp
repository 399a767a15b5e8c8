// Beim Start eine Rettungsdatei anbieten, die neuer ist als ihre Datendatei;
// nach dem Speichern die überholten Rettungen entfernen.
#include <string>
#include <vector>

#include "../platform/dos.h"
#include "../platform/dos_rettung.h"
#include "../register/bank.h"
#include "../register/befehle.h"
#include "../toolkit/inout.h"
#include "datei.h"
#include "intern.h"

namespace Datei {

namespace {

// Die beim Start angebotene und mit "Nein" für später behaltene Rettung.
Dos::RettungsFund behalten;

// Was die Suchen dieses Laufs je Ort und Grundname fanden. Rettungen
// entstehen nur, wenn ein Tavo endet; nach dem Speichern derselben Datei
// wird ihr Ordner daher nicht noch einmal ganz gelesen (neben Tausenden
// Einträgen kostete das jedes Speichern ein Verzeichnislesen).
struct Gesucht {
  std::string ordner, grund;
  std::vector<Dos::RettungsFund> funde;
};
std::vector<Gesucht> gesucht;

Gesucht& SuchenGemerkt(int ort, const std::string& grund);

// Nur was schon gesucht wurde; nullptr, wenn dieser Lauf dort nie suchte.
Gesucht* SchonGesucht(int ort, const std::string& grund) {
  const std::string ordner = Dos::RettungsOrdner(ort);
  for (Gesucht& g : gesucht)
    if (g.ordner == ordner && g.grund == grund) return &g;
  return nullptr;
}

Gesucht& SuchenGemerkt(int ort, const std::string& grund) {
  if (Gesucht* g = SchonGesucht(ort, grund)) return *g;
  Gesucht g;
  g.ordner = Dos::RettungsOrdner(ort);
  g.grund = grund;
  Dos::RettungenSuchen(ort, grund, g.funde);
  gesucht.push_back(std::move(g));
  return gesucht.back();
}

bool GleicheDatei(const Dos::RettungsFund& f, uint64_t geraet, uint64_t knoten) {
  return f.geraet == geraet && f.knoten == knoten;
}

KurzText ZeitText(uint32_t stempel) {
  const Dos::ZeitTeile t = Dos::ZeitEntpacken(stempel);
  using Basis::ZahlText;
  return ZahlText(t.Tag) + "."_t + ZahlText(t.Monat) + "."_t + ZahlText(t.Jahr) + " um "_t + ZahlText(t.Stunde) +
         ":"_t + Basis::ZahlText0(t.Minute, 2);
}

// Ein langer Pfad wird vorn gekürzt: der Dateiname bleibt zu sehen.
Text<70> Gekuerzt(const KurzText& pfad, int max) {
  if (pfad.Laenge() <= max) return pfad;
  return "..."_t + pfad.Kopie(pfad.Laenge() - max + 4, max - 3);
}

}  // namespace

const std::string& BehalteneRettung() { return behalten.host; }

void RettungAnbieten() {
  behalten = Dos::RettungsFund();
  gesucht.clear();
  // Die Datendatei selbst (sie kann wie eine Rettung heißen) und ihr Alter.
  const Dos::Ziel& datei = EigeneDatei();

  // Von jedem Ort, an den eine Rettung gehen kann, die neueste.
  const std::string grund = RettungsGrund();
  Dos::RettungsFund beste;
  KurzText besterName;
  for (int ort = 0; ort < Dos::RettungsOrte; ++ort) {
    for (const Dos::RettungsFund& f : SuchenGemerkt(ort, grund).funde) {
      if (datei.vorhanden && GleicheDatei(f, datei.geraet, datei.knoten)) continue;
      if (f.zeit < datei.zeit || (!besterName.Leer() && f.zeit <= beste.zeit)) continue;
      KurzText name;
      if (!Dos::HostPfadAlsDos(f.host.c_str(), name)) continue;  // nicht zu laden
      beste = f;
      besterName = name;
    }
  }
  if (besterName.Leer()) return;

  // Im aktuellen Verzeichnis genügt der Name; sonst steht da, wo sie liegt.
  KurzText gezeigt = besterName;
  Text<79> akt = Dos::AktVerzeichnis();
  if (akt.An(akt.Laenge()) != '\\') akt += '\\';
  const Dos::NamensTeile teile = Dos::NameZerlegen(besterName);
  if (GleicherName(teile.Verzeichnis, akt)) gezeigt = teile.Grundname + teile.Erweiterung;

  Inout::MeldungsZeilen zeilen{};
  zeilen[0] = "Es gibt eine Rettungsdatei mit ungesicherten Änderungen:"_t;
  zeilen[1] = Gekuerzt(gezeigt, 60);
  zeilen[2] = "vom "_t + ZeitText(beste.stempel);
  zeilen[3] = " "_t;
  zeilen[4] = "Soll sie jetzt geladen werden? (Nein: sie bleibt liegen)"_t;
  if (!Inout::MeldungsFenster(zeilen, "Nein"_t, "Ja"_t)) {
    behalten = beste;
    return;
  }
  // Geladen wie eine Datendatei, aber als Register der Datendatei: das
  // nächste Speichern schreibt die .TVO, und bis dahin ist es geändert.
  const KurzText dateiName = Bank::DateiName;
  Laden(besterName);
  if (Bank::DateiName.Leer()) {
    // Die Rettung ließ sich nicht lesen (schon gemeldet): die Datendatei wieder.
    if (!dateiName.Leer()) Laden(dateiName);
    return;
  }
  // Gespeichert wird in die Datendatei, wo auch immer die Rettung lag; ein
  // zweiter Tavo sieht an ihr, dass sie offen ist.
  Bank::DateiName = dateiName;
  DateiVergessen();
  Dos::Ziel ziel;
  if (Dos::ZielFinden(dateiName, ziel) == Dos::Ok) {
    DateiMerken(ziel);
    Dos::Sperren(ziel);
  }
  Bank::Geaendert = true;
  Bank::StatusZeigen();
}

void RettungenEntfernen(const KurzText& name) {
  // Eine Datendatei, die selbst wie eine Rettung heißt, bleibt.
  if (IstRettungsEndung(Dos::NameZerlegen(name).Erweiterung)) return;
  // Die Datei selbst ohne neues Auflösen: neben Tausenden Einträgen kostete
  // das jedes Speichern ein Verzeichnislesen.
  const Dos::Ziel& datei = EigeneDatei();
  const std::string grund = RettungsGrund();
  for (int ort = 0; ort < Dos::RettungsOrte; ++ort) {
    // Eine Suche erst jetzt fände auch Rettungen, die nie in dieses Register
    // kamen (ein anderer Tavo, ein Speichern unter einem neuen Namen).
    Gesucht* gemerkt = SchonGesucht(ort, grund);
    if (gemerkt == nullptr) continue;
    Gesucht& g = *gemerkt;
    std::vector<Dos::RettungsFund> bleiben;
    for (const Dos::RettungsFund& f : g.funde) {
      const bool schonen = GleicheDatei(f, behalten.geraet, behalten.knoten) ||
                           (datei.vorhanden && GleicheDatei(f, datei.geraet, datei.knoten));
      const int e = schonen ? Dos::ZugriffVerweigert : Dos::RettungEntfernen(f);
      // Weg oder durch eine andere ersetzt: nicht mehr merken und nicht mehr festhalten.
      if (e != Dos::Ok && e != Dos::DateiFehlt && e != Dos::PfadFehlt) bleiben.push_back(f);
    }
    g.funde = std::move(bleiben);
  }
}

void RettungenVergessen() { gesucht.clear(); }

void RettungenVormerken() {
  const std::string grund = RettungsGrund();
  for (int ort = 0; ort < Dos::RettungsOrte; ++ort) SuchenGemerkt(ort, grund);
}

}  // namespace Datei
