// Innenleben der DOS-Sicht: Laufwerkstabelle, Ordnerlisten mit Kurznamen,
// Auflösen von DOS-Pfaden in Host-Pfade. Nur für die Dienste in diesem Ordner.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos.h"

namespace Dos::Intern {

// Ein Eintrag eines Host-Ordners mit seinem DOS-Namen.
struct HostEintrag {
  std::string host;   // Name im Host-Dateisystem (UTF-8 oder roh)
  std::string dos;    // Anzeige in 8.3, Großbuchstaben, CP437
  std::string gross;  // Host-Name in CP437 und Großbuchstaben, leer wenn nicht darstellbar
                      // (in einer OrdnerListe nur, wenn jemand neu benannt wurde)
};

// Großbuchstabe in CP437 (auch die Umlaute mit großem Gegenstück).
uint8_t Gross(uint8_t c);
std::string Gross(const std::string& s);
// Darf das Zeichen (CP437) in einem DOS-Namen stehen? Punkt gilt nicht.
bool NamensZeichen(uint8_t c);
// Host-Name (UTF-8) nach CP437; false, wenn ein Zeichen fehlt oder die Folge ungültig ist.
bool HostNachCp437(const std::string& host, std::string& cp);
// Die Zeichen eines Host-Namensteils für einen Kurznamen, in CP437 und groß:
// Leerzeichen und Punkte fallen weg, was DOS nicht erlaubt oder CP437 nicht
// hat, wird "_" (wie bei Windows).
std::string Brauchbar(std::string_view teil);
// Ist der Name (CP437, Großbuchstaben) ein gültiger 8.3-Name?
bool Gueltig83(std::string_view name);
// Was eine Suche gefunden hat, und der nächste Eintrag daraus.
struct Treffer {
  std::vector<Eintrag> liste;
  size_t naechster = 0;
};
// Ordnet die Treffer hinter den ersten vorne ("." und "..") nach DOS-Namen,
// Verzeichnisse zuerst, hängt sie an die Suche und gibt den ersten; ohne
// Treffer KeineWeiterenDateien (t ist dann freigegeben).
int TrefferGeben(Suche& s, Treffer* t, size_t vorne, Eintrag& e);
// Name oder Muster in die elf Stellen eines FCB: "*" füllt mit "?".
std::string Elf(const std::string& n);
// Passt der Name (ohne "*" und "?") auf das elfstellige Muster?
bool Passt(const std::string& muster11, const std::string& name);

// Ein gelesener Host-Ordner: Einträge in der Folge des Ordners, jeder mit
// seinem DOS-Namen, und die in diesem Lauf dort vergebenen Namen.
struct OrdnerNamen;
struct OrdnerListe {
  std::vector<HostEintrag> eintraege;
  OrdnerNamen* namen = nullptr;
};

// Liest einen Host-Ordner. Beim ersten Lesen eines Ordners werden die
// Kurznamen in der sortierten Folge der Host-Namen vergeben; danach behält
// jeder Host-Name seinen DOS-Namen für den ganzen Lauf, und ein vergebener
// Name geht nie an einen anderen Eintrag. Fehler als DOS-Code.
int OrdnerLesen(const std::string& ordner, OrdnerListe& liste);
// Dasselbe als Liste, sortiert nach Host-Namen.
int OrdnerLesen(const std::string& ordner, std::vector<HostEintrag>& liste);
// Sucht einen DOS-Namen (CP437): zuerst die in diesem Lauf vergebenen Namen
// (ein vergebener Name, dessen Eintrag fehlt, findet nichts), dann den
// genauen Host-Namen, dann den Host-Namen ohne Groß-/Kleinschreibung; -1
// wenn keiner passt.
int Finden(const OrdnerListe& liste, const std::string& dosname);
int Finden(const std::vector<HostEintrag>& liste, const std::string& dosname);
// Host-Name für einen neuen Eintrag unter dem DOS-Namen (CP437), der in der
// Liste nichts findet: ein in diesem Lauf vergebener Name bekommt seinen
// Host-Namen zurück, ein Kurzname mit neuer Erweiterung den langen Grundnamen
// dazu, jeder andere Name sich selbst in Großbuchstaben. false bei einem
// Namen, der unter DOS nicht ginge (PfadFehlt), ZugriffVerweigert, wenn
// schon ein Eintrag so heißt.
int NeuerHostName(const OrdnerListe& liste, const std::string& dosname, std::string& host);
// Ein in diesem Lauf vergebener DOS-Name, ohne den Ordner zu lesen: 1 sein
// Eintrag ist da, 0 er ist fort (host ist dann sein Host-Name, unter dem er
// neu entstünde), -1 der Name ist hier nicht vergeben (dann den Ordner lesen).
int BekannterName(const std::string& ordner, const std::string& dosname, std::string& host);
// DOS-Name eines Eintrags; liest den Ordner nur, wenn der Eintrag in diesem
// Lauf noch keinen hat. false, wenn es den Eintrag nicht gibt.
bool DosNameVon(const std::string& ordner, const std::string& host, std::string& dos);
// Merkt den DOS-Namen eines eben angelegten oder umbenannten Eintrags.
void NameVergeben(const std::string& ordner, const std::string& host, const std::string& dosname);
void NameVergeben(OrdnerListe& liste, const std::string& host, const std::string& dosname);
// Kurzname wie Windows ihn bildet, ohne Nummer: die ersten sechs brauchbaren
// Zeichen des Grundnamens und die ersten drei der letzten Erweiterung, was
// DOS nicht erlaubt als "_"; dazu der lange Grundname des Host-Namens.
struct KurzTeile {
  std::string vorn, erweiterung, langerGrund;
};
KurzTeile KurzZerlegen(const std::string& host);

// Laufwerke: Host-Ordner je Laufwerk (leer = fehlt), aktuelles Verzeichnis je
// Laufwerk als Folge von Host-Namen, aktuelles Laufwerk.
struct Laufwerk {
  std::string wurzel;
  std::vector<std::string> verzeichnis;
};
extern Laufwerk Laufwerke[5];
extern int AktLaufwerk;
void Einrichten();  // beim ersten Gebrauch: Laufwerke bestimmen

// A: und B: neu nachsehen (nur wenn sie von Wechseldatenträgern kommen).
void WechselNachsehen();
void WechselEcht();  // die echten Orte unter /media
void WechselFest();  // von Hand gesetzt: bleiben, wie sie sind

std::string HostPfad(int laufwerk, const std::vector<std::string>& komp);
// Teilt einen Pfad an jedem Trenner ('/' oder '\\'); leere Teile fallen weg.
std::vector<std::string> PfadZerlegen(std::string_view pfad, char trenner);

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

// Ist das eine gewöhnliche Datei (einem Verweis gefolgt)? Ordner, Geräte,
// Pipes, Sockets und Verweise ins Leere nicht.
bool IstGewoehnlich(const std::string& hostpfad);

// Ein Pfad für einen Eintrag, der entstehen oder ersetzt werden soll: der
// vorhandene Eintrag (vorhanden), sonst der Host-Name, unter dem er entsteht
// (ein Name dieses Laufs bekommt seinen Host-Namen zurück, ein Kurzname mit
// neuer Erweiterung den langen Grundnamen, jeder andere sich selbst groß).
// Wer angelegt oder umbenannt hat, ruft danach PlatzVergeben: dann meint der
// DOS-Name den neuen Eintrag.
struct Platz {
  Aufgeloest a;
  std::string host;      // Host-Name im Ordner a.ordnerHost
  std::string hostpfad;  // ganzer Host-Pfad
  bool vorhanden = false;
  bool vergeben = false;  // der DOS-Name ist in diesem Lauf schon vergeben
};
int PlatzAufloesen(const KurzText& pfad, Platz& z);
void PlatzVergeben(const Platz& z);

// Name einer versteckten Hilfsdatei dieses Prozesses (".tavo-<pid>-<n>.tmp"):
// ein liegengebliebener Rest fällt beim nächsten Speichern im Ordner weg.
std::string HilfsName();
// Grundname eines Host-Namens für abgeleitete Namen (Sicherung, Rettung):
// ein 8.3-Name gibt seinen DOS-Grundnamen, ein langer seinen langen.
std::string Grundname(const std::string& host);

// Fehlerplan
int Geplant(Operation op);  // 0 oder der eingeplante Code (dabei verbraucht)
int AusErrno(int e, int standard);

// Zeitstempel aus einer Host-Zeit.
uint32_t AusHostZeit(long long sekunden);

}  // namespace Dos::Intern
