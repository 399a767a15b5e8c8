// Innenleben der DOS-Sicht: Laufwerkstabelle, Ordnerlisten mit Kurznamen,
// Auflösen von DOS-Pfaden in Host-Pfade. Nur für die Dienste in diesem Ordner.
#pragma once

#include <string>
#include <vector>

#include "platform/dos.h"

namespace Dos::Intern {

// Ein Eintrag eines Host-Ordners mit seinem DOS-Namen.
struct HostEintrag {
  std::string host;   // Name im Host-Dateisystem (UTF-8 oder roh)
  std::string dos;    // Anzeige in 8.3, Großbuchstaben, CP437
  std::string gross;  // Host-Name in CP437 und Großbuchstaben, leer wenn nicht darstellbar
};

// Großbuchstabe in CP437 (auch die Umlaute mit großem Gegenstück).
uint8_t Gross(uint8_t c);
std::string Gross(const std::string& s);
// Darf das Zeichen (CP437) in einem DOS-Namen stehen? Punkt gilt nicht.
bool NamensZeichen(uint8_t c);
// Host-Name (UTF-8) nach CP437; false, wenn ein Zeichen fehlt oder die Folge ungültig ist.
bool HostNachCp437(const std::string& host, std::string& cp);
// Ist der Name (CP437, Großbuchstaben) ein gültiger 8.3-Name?
bool Gueltig83(const std::string& name);

// Liest einen Host-Ordner, sortiert nach Host-Namen, mit DOS-Namen. Fehler als DOS-Code.
int OrdnerLesen(const std::string& ordner, std::vector<HostEintrag>& liste);
// Sucht einen DOS-Namen (CP437) in der Liste; -1 wenn keiner passt.
int Finden(const std::vector<HostEintrag>& liste, const std::string& dosname);

// Laufwerke: Host-Ordner je Laufwerk (leer = fehlt), aktuelles Verzeichnis je
// Laufwerk als Folge von Host-Namen, aktuelles Laufwerk.
struct Laufwerk {
  std::string wurzel;
  std::vector<std::string> verzeichnis;
};
extern Laufwerk Laufwerke[5];
extern int AktLaufwerk;
void Einrichten();  // beim ersten Gebrauch: Laufwerke bestimmen

std::string HostPfad(int laufwerk, const std::vector<std::string>& komp);

// Ein aufgelöster Pfad: Laufwerk, Host-Namen der Ordner bis zum letzten Teil,
// der letzte Teil so wie geschrieben (CP437), leer bei "X:\" oder "X:".
struct Aufgeloest {
  int laufwerk = 0;
  std::vector<std::string> ordner;
  std::string letzter;
  std::string ordnerHost;  // Host-Pfad des Ordners
};
// Löst alles bis auf den letzten Teil auf. "." und ".." im letzten Teil
// werden schon hier verarbeitet (letzter bleibt dann leer).
int OrdnerAufloesen(const KurzText& pfad, Aufgeloest& a);
// Löst den ganzen Pfad auf einen vorhandenen Eintrag auf.
int GanzAufloesen(const KurzText& pfad, Aufgeloest& a, std::string& hostname, std::string& hostpfad);

// Fehlerplan
int Geplant(Operation op);  // 0 oder der eingeplante Code (dabei verbraucht)
int AusErrno(int e, int standard);

// Zeitstempel aus einer Host-Zeit.
uint32_t AusHostZeit(long long sekunden);

}  // namespace Dos::Intern
