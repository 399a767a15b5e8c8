// Innenleben der DOS-Sicht auf Win32: ein DOS-Pfad ist hier schon fast ein
// Windows-Pfad. Laufwerke sind die echten Laufwerke (Tests legen ein
// Laufwerk auf einen Ordner), Namen werden ohne Groß-/Kleinschreibung über
// die langen Namen und die 8.3-Namen des Datenträgers gefunden; wo er keine
// hat, vergibt diese Schicht eigene wie unter Linux. Intern ist alles UTF-16;
// lange Pfade gehen über "\\?\".
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"

namespace Dos::Win {

std::wstring Breit(std::string_view utf8);
std::string Utf8(std::wstring_view w);
std::wstring AusCp437(std::string_view cp);
// false, wenn ein Zeichen in CP437 fehlt.
bool NachCp437(std::wstring_view w, std::string& cp);

struct Laufwerk {
  std::wstring wurzel;                    // mit "\" am Ende, leer = fehlt
  std::vector<std::wstring> verzeichnis;  // Host-Namen unter der Wurzel
};
inline constexpr int LaufwerkAnzahl = 26;
extern Laufwerk Laufwerke[LaufwerkAnzahl];
extern int AktLaufwerk;
void Einrichten();
bool LaufwerkDa(int lw);

// Reservierter Gerätename (CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$,
// CONOUT$), mit beliebiger Erweiterung und Leerzeichen davor.
bool Geraetename(std::string_view name);

// Ganzer Host-Pfad für Windows, lang möglich ("\\?\C:\...", "\\?\UNC\...").
std::wstring Lang(const std::wstring& pfad);
std::wstring Verbinden(const std::wstring& ordner, const std::wstring& name);
std::wstring HostPfad(int lw, const std::vector<std::wstring>& komp);

// Ein Pfad, aufgelöst bis auf den letzten Teil (der bleibt, wie geschrieben).
struct Ort {
  int laufwerk = 0;
  std::vector<std::wstring> ordner;
  std::wstring ordnerHost;  // ohne "\\?\"
  std::string letzter;      // CP437, leer bei "X:\" und nach "." / ".."
};
int OrdnerAufloesen(const KurzText& pfad, Ort& o);

// Sucht den DOS-Namen (CP437) im Ordner: langer Name, 8.3-Name des
// Datenträgers, eigener Kurzname. Ok und host, sonst DateiFehlt.
int NameFinden(const std::wstring& ordnerHost, const std::string& dosname, std::wstring& host,
               WIN32_FIND_DATAW* daten = nullptr);
// DOS-Name eines Eintrags (CP437, groß); f aus FindExInfoStandard, damit der
// 8.3-Name des Datenträgers dabei ist.
std::string DosName(const std::wstring& ordnerHost, const WIN32_FIND_DATAW& f);
// Host-Name eines neuen Eintrags unter dem DOS-Namen: ein in diesem Lauf
// vergebener Name bekommt seinen Host-Namen zurück, ein Kurzname mit neuer
// Erweiterung den langen Grundnamen dazu, jeder andere sich selbst groß.
std::wstring NeuerName(const std::wstring& ordnerHost, const std::string& dosname);
// Merkt den DOS-Namen eines eben angelegten oder umbenannten Eintrags.
void NameVergeben(const std::wstring& ordnerHost, const std::wstring& host, const std::string& dosname);
void NamenVergessen();
// Für Tests: die 8.3-Namen des Datenträgers übergehen, wie auf einem
// Datenträger ohne sie (Netzlaufwerk, 8.3-Namen abgeschaltet).
void DatentraegerKurznamen(bool an);

// Attribute wie bei DOS; true, wenn der Eintrag eine gewöhnliche Datei ist
// (kein Ordner, kein Analysepunkt/Verweis, kein Gerät).
uint8_t Attribut(const WIN32_FIND_DATAW& f);
bool Gewoehnlich(DWORD attribute);

// Name einer versteckten Hilfsdatei dieses Prozesses (".tavo-<pid>-<n>.tmp").
std::wstring HilfsName();
// Grundname eines Host-Namens (UTF-8) für Sicherung und Rettung: ein
// 8.3-Name gibt seinen DOS-Grundnamen, ein langer seinen langen.
std::string Grundname(const std::string& name);

int AusFehler(DWORD e, int standard);
int Geplant(Operation op);
uint32_t AusDateizeit(const FILETIME& ft);

}  // namespace Dos::Win
