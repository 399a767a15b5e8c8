// Die DOS-Sicht auf das Dateisystem des Rechners: Laufwerke, aktuelles
// Verzeichnis, Namen ohne Groß-/Kleinschreibung mit Kurznamen, Attribute,
// DOS-Zeitstempel, freier Platz. Jeder Dienst meldet Fehler als Ergebnis (ein
// DOS-Fehlercode, 0 = in Ordnung); keiner gibt etwas aus oder fragt nach.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text.h"

namespace Dos {

// DOS-Fehlercodes, wie die Dienste sie zurückgeben.
enum Fehler : int {
  Ok = 0,
  DateiFehlt = 2,
  PfadFehlt = 3,
  ZuvieleOffen = 4,
  ZugriffVerweigert = 5,
  UngueltigesLaufwerk = 15,
  NichtGleichesGeraet = 17,
  KeineWeiterenDateien = 18,
  Schreibfehler = 29,
  Lesefehler = 30,
  DiskVoll = 39,
};

// Attribute einer Suche und eines Eintrags.
inline constexpr uint8_t AttrNurLesen = 0x01;
inline constexpr uint8_t AttrVersteckt = 0x02;
inline constexpr uint8_t AttrSystem = 0x04;
inline constexpr uint8_t AttrVerzeichnis = 0x10;
inline constexpr uint8_t AttrArchiv = 0x20;

// --- Textdateien ------------------------------------------------------------
// Eine offene Datei; Inhalt nur für die Dienste in dos/. Schliessen ohne offene
// Datei tut nichts und meldet Ok.
struct Datei {
  int fd = -1;
  int ordner = -1;        // Ordner einer neu geschriebenen Datei, für fsync
  bool schreiben = false;
  bool ende = false;      // Ctrl-Z oder Dateiende erreicht
  bool rest = false;      // der Rest einer zu langen Zeile steht noch aus
  int fehler = 0;         // erster Schreibfehler
  unsigned pos = 0, fuellung = 0;
  uint8_t puffer[4096];
};

// Öffnet zum Lesen (nur gewöhnliche Dateien).
int Oeffnen(Datei& d, const KurzText& pfad);
// Liest eine Zeile: endet an CR (ein LF direkt danach gehört dazu); ein LF
// ohne CR davor gehört zum Text; höchstens 255 Zeichen, der Rest einer
// längeren Zeile wird übersprungen (so liefert eine zu lange Zeile genau 255
// Zeichen). Das Überspringen geschieht erst beim nächsten Lesen: wer an einer
// zu langen Zeile aufhört, liest keinen Rest (auch keinen von Gigabytes).
// Ctrl-Z beendet die Datei. Am Ende: leere Zeile, Ok.
int ZeileLesen(Datei& d, KurzText& zeile);
// Dateiende: true am Ende der Daten oder an einem Ctrl-Z.
int DateiEnde(Datei& d, bool& ende);
// Legt an (ersetzt eine vorhandene Datei, auch eine mit anders geschriebenem
// Namen, nie einen Ordner, ein Gerät, eine Pipe oder einen Socket:
// ZugriffVerweigert). Ein Kurzname dieses Laufs legt den Host-Namen dahinter
// an (mit neuer Erweiterung den langen Grundnamen: SCHULJ~1.BAK ist
// schuljahr_2024.BAK), jeder andere neue Name entsteht in Großbuchstaben.
int Erzeugen(Datei& d, const KurzText& pfad);
// Schreibt den Text und CR LF.
int ZeileSchreiben(Datei& d, const KurzText& text);
// Schließt; beim Schreiben: Rest schreiben, auf die Platte bringen (fsync),
// dann den Ordner synchronisieren. Jeder Fehler dabei ist ein Schreibfehler.
int Schliessen(Datei& d);
// Liest den Rest einer zum Lesen offenen Datei roh (höchstens max Bytes);
// danach steht sie am Ende.
int RestLesen(Datei& d, std::string& ziel, size_t max);
// Schreibt die Bytes unverändert (ohne Zeilenende) in eine zum Schreiben
// offene Datei, für Dateien fremder Formate.
int RohSchreiben(Datei& d, std::string_view bytes);
// Zeitstempel der offenen Datei im gepackten DOS-Format.
uint32_t Zeitstempel(const Datei& d);

// Löscht eine Datei (schreibgeschützte nicht, wie bei DOS; Ordner, Geräte,
// Pipes und Verweise ins Leere auch nicht).
int Loeschen(const KurzText& pfad);
// Benennt eine gewöhnliche Datei um, nur auf demselben Laufwerk, nie über
// einen vorhandenen Namen; der neue Name wie bei Erzeugen. Der Ordner wird
// danach synchronisiert.
int Umbenennen(const KurzText& alt, const KurzText& neu);

// --- Zeit -------------------------------------------------------------------
struct ZeitTeile {
  int Jahr, Monat, Tag, Stunde, Minute, Sekunde;
};
ZeitTeile ZeitEntpacken(uint32_t stempel);
uint32_t ZeitPacken(const ZeitTeile& t);

// --- Verzeichnisse ------------------------------------------------------------
// "C:\" an der Wurzel, sonst "C:\SCHULE"; höchstens 79 Zeichen. Ein beim
// Start übernommenes Arbeitsverzeichnis, das als DOS-Pfad zu lang ist, ist
// die Wurzel des ersten freien Laufwerks ab D: (wie mit SUBST).
Text<79> AktVerzeichnis();
// Pfad (auch mit ".."), oder "X:" allein: macht Laufwerk X aktuell. Ein Pfad
// mit Laufwerk macht dieses Laufwerk ebenfalls aktuell. Verzeichnisse, deren
// DOS-Pfad länger als 66 Zeichen wäre, werden abgelehnt (PfadFehlt).
int VerzeichnisWechseln(const KurzText& pfad);

struct Eintrag {
  uint8_t Attribut = 0;
  uint32_t Zeit = 0;
  uint32_t Groesse = 0;
  Text<12> Name;
};
struct Suche {
  void* intern = nullptr;  // gehört dos.cpp
};
// Muster: Verzeichnis gefolgt von "*.*". Maske wie bei DOS: Einträge mit
// Verzeichnis-, Versteckt- oder System-Bit erscheinen nur, wenn die Maske es
// enthält. Ein Unterverzeichnis liefert auch "." und "..".
int SucheErste(Suche& s, const KurzText& muster, uint8_t maske, Eintrag& e);
int SucheNaechste(Suche& s, Eintrag& e);
void SucheEnde(Suche& s);

// Attribute eines Eintrags wie bei der Suche (0x04 für Pipes, Geräte, Sockets
// und Verweise ins Leere, 0x10 für Ordner, 0x20 für gewöhnliche Dateien).
int AttributLesen(const KurzText& pfad, uint8_t& attribut);

// DOS-Pfad eines Host-Ordners (absolut, z.B. der Heimatordner): "C:\HOME\ANNA"
// oder "C:\"; false, wenn er auf keinem Laufwerk liegt, fehlt oder als
// DOS-Pfad zu lang wäre.
bool HostOrdnerAlsDos(const char* host, KurzText& dos);
// Ebenso für einen vorhandenen Eintrag gleich welcher Art, mit seinem
// DOS-Namen (Kurzname bei langen Namen).
bool HostPfadAlsDos(const char* host, KurzText& dos);

// Freier Platz des aktuellen Laufwerks in Bytes, negativ wenn nicht feststellbar.
long long FreierPlatz();

// --- Namen ------------------------------------------------------------------
// Zerlegt einen Namen: Verzeichnisteil bis einschließlich des letzten "\" oder
// ":" (höchstens 67), Grundname bis zum ersten "." (höchstens 8), Erweiterung
// ab diesem "." (höchstens 4, mit dem Punkt).
struct NamensTeile {
  Text<67> Verzeichnis;
  Text<8> Grundname;
  Text<4> Erweiterung;
};
NamensTeile NameZerlegen(const KurzText& name);

// --- Für Tests ----------------------------------------------------------------
// Lesen: ZeileLesen; EndeTest: DateiEnde; Sync: das nächste fsync (Datei
// oder Ordner).
enum class Operation { Oeffnen, Lesen, Erzeugen, Schreiben, Schliessen, Sync, Loeschen, Umbenennen, EndeTest };
// Der nächste Aufruf dieser Operation schlägt mit dem Code fehl.
void FehlerEinplanen(Operation op, int code);
void FehlerplanLeeren();
// Laufwerk (0 = A bis 4 = E) auf einen Host-Ordner legen, leer = kein Laufwerk.
// Vor dem ersten Einrichten gerufen, sind alle anderen Laufwerke leer.
void LaufwerkSetzen(int laufwerk, const char* hostordner);
// A: und B: aus den Unterordnern dieses Ordners (nach Namen, ohne Prüfung,
// ob eingehängt), bei jedem Gebrauch nachgesehen wie die echten.
void WechselOrdnerSetzen(const char* ordner);
// Laufwerke neu bestimmen (C: = "/", A:/B: Wechseldatenträger) und das
// aktuelle Verzeichnis aus dem Arbeitsverzeichnis des Prozesses nehmen.
void DateisystemInitialisieren();
// Vergisst alle in diesem Lauf vergebenen Kurznamen, wie ein neuer Lauf.
void NamenVergessen();

}  // namespace Dos
