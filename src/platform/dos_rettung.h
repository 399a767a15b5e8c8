// Rettungsdateien auf der Platte: wo sie entstehen dürfen, wie sie
// entstehen (immer neu, nie durch einen Verweis, nie über eine andere
// Datei), wie sie sich beim Start wiederfinden lassen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dos.h"
#include "dos_ersetzen.h"

namespace Dos {

// Orte in der Reihenfolge der Versuche: der Ordner der Datendatei (ein seit
// dem Laden gehaltener Deskriptor: auch umbenannt bleibt er erreichbar), der
// Arbeitsordner, der Heimatordner ($HOME), der Zustandsordner
// ($XDG_STATE_HOME/tavo, sonst ~/.local/state/tavo). Nie die Wurzel "/",
// jeder Ordner nur einmal.
inline constexpr int RettungsOrte = 4;

// Den Ordner der Datei des Registers festhalten, mit dem Grundnamen ihrer
// Rettungen (wie bei der Sicherung: ein langer Name gibt seinen langen).
void DatenordnerMerken(const Ziel& z);
void DatenordnerVergessen();
// Grundname der Rettungen (Host-Name): der der gemerkten Datei, sonst ersatz.
std::string RettungsGrund(const std::string& ersatz);

// Eine Rettung im Entstehen: eine versteckte Hilfsdatei im Ort.
struct Rettung {
  int ordner = -1;
  std::string hilfe;
};
// Legt die Hilfsdatei an Ort ort neu an (nie durch einen Verweis) und
// öffnet sie zum Schreiben; Fehler, wenn es den Ort nicht gibt oder er
// nichts annimmt.
int RettungAnlegen(Datei& d, Rettung& r, int ort);
// Bringt die Hilfsdatei ganz auf die Platte und gibt ihr den ersten freien
// der zehn Namen grund + ".SAV", ".SA1" bis ".SA9" (ohne Groß-/Klein-
// schreibung frei). Sind alle belegt, nimmt sie den Namen der ältesten
// gewöhnlichen Datei oder des ältesten Verweises, nie den der Rettung
// behalten (Host-Pfad, leer = keine): nur dieser Name geht, nichts wird
// durch ihn geschrieben. Bei jedem Fehler bleibt der Ort, wie er war.
int RettungAbschliessen(Datei& d, Rettung& r, const std::string& grund, const std::string& behalten);
void RettungVerwerfen(Datei& d, Rettung& r);

// Hält eine gefundene Datei fest, ohne sie zu öffnen: solange sie gehalten
// wird, vergibt ihr Dateisystem ihre Knotennummer nicht neu. Gerät und
// Knoten allein erkennen sie nicht wieder, sobald sie gelöscht ist.
struct Festhalten;

struct RettungsFund {
  std::string host;  // ganzer Host-Pfad
  int64_t zeit = 0;  // Änderungszeit in Nanosekunden
  uint32_t stempel = 0;  // dieselbe als DOS-Zeitstempel
  uint64_t geraet = 0, knoten = 0;
  std::shared_ptr<const Festhalten> halt;  // leer: nicht festzuhalten, bleibt
};
// Host-Pfad des Ortes ort (leer: keiner), um Suchen wiederzuerkennen.
std::string RettungsOrdner(int ort);
// Die Rettungen zu grund an Ort ort: gewöhnliche Dateien unter den zehn
// Namen, keine Verweise. false, wenn es den Ort nicht gibt.
bool RettungenSuchen(int ort, const std::string& grund, std::vector<RettungsFund>& funde);
// Löscht den Namen einer gefundenen Rettung (nur eine gewöhnliche,
// beschreibbare Datei, und nur sie selbst). DateiFehlt, wenn unter dem
// Namen nicht mehr sie steht.
int RettungEntfernen(const RettungsFund& f);

}  // namespace Dos
