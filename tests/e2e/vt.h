// Prüfstand für Ende-zu-Ende-Tests: startet ein Programm in einem
// Pseudoterminal und gibt seine Ausgabe in libvterm; Tests lesen Zellen,
// Farben (als PC-Attribut), Cursor und Terminalmodi und schicken Tasten.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace Vt {

// Ein Terminal ohne Programm: Bytes hinein, Zellen heraus.
struct Schirm {
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  int spalten = 80, zeilen = 25;
  bool zweitschirm = false, cursorSichtbar = true;
  int cursorForm = 1;  // 1 Block, 2 Unterstrich, 3 Balken
  int mausModus = 0;   // 0 aus, 1 Klick, 2 Ziehen, 3 Bewegung
  int glocke = 0;

  Schirm(int spalten, int zeilen);
  ~Schirm();
  Schirm(const Schirm&) = delete;
  Schirm& operator=(const Schirm&) = delete;

  void Eingeben(std::string_view bytes);
  std::string Antworten();  // was das Terminal zurückschicken würde
  void Groesse(int spalten, int zeilen);
  std::string Zeile(int y) const;          // 1-basiert, UTF-8, leere Zellen als Blank
  std::string Zelle(int x, int y) const;   // Glyphe als UTF-8
  uint8_t PcAttribut(int x, int y) const;  // Farben zurück als PC-Attribut
  bool Invers(int x, int y) const;
  bool Fett(int x, int y) const;
  int CursorX() const;
  int CursorY() const;
};

struct Optionen {
  std::string programm;  // leer: das Programm des Projekts
  std::vector<std::string> argumente;  // hinter dem Programmnamen
  int spalten = 80, zeilen = 25;
  std::string verzeichnis;            // leer: aktuelles Verzeichnis
  std::vector<std::string> umgebung;  // zusätzlich "NAME=wert"
  std::string term = "xterm-256color";
  std::string colorterm;              // leer: nicht gesetzt
  bool sighupGesperrt = false;        // SIGHUP im Programm gesperrt (geerbte Maske)
  bool latin1 = false;                // das Terminal liest und schickt ISO-8859-1
  bool groesseBefolgen = false;       // folgt der Bitte CSI 8;z;s t wie xterm
  bool antwortenHalten = false;       // Antworten auf Abfragen erst mit AntwortenFreigeben
};

struct Sitzung {
  explicit Sitzung(const Optionen& o = Optionen());
  ~Sitzung();
  Sitzung(const Sitzung&) = delete;
  Sitzung& operator=(const Sitzung&) = delete;

  bool Laeuft() const { return pid > 0; }
  void Senden(std::string_view bytes);
  // Liest Ausgabe bis ms verstrichen sind.
  void Pumpen(int ms);
  bool WarteAufText(std::string_view utf8, int ms);
  // Wartet, bis das Programm alles Geschickte gelesen hat und ohne Frist auf
  // Neues wartet (kein Zeitgeber fällig: Alt, Esc allein, Knopfwiederholung),
  // und holt ab, was es davor schrieb. false, wenn ms verstrichen sind.
  bool WarteAufRuhe(int ms = 3000);
  // Wartet, bis das Programm alles Geschickte gelesen und verarbeitet hat und
  // wieder wartet, auch wenn dabei ein Zeitgeber läuft (Knopf gehalten).
  bool WarteAufWarten(int ms = 3000);
  // Wartet nur, bis das Programm alles Geschickte gelesen hat.
  bool WarteAufAbholen(int ms = 3000);
  // Wartet, bis bedingung() gilt (der Schirm zeigt, was er soll).
  bool WarteBis(const std::function<bool()>& bedingung, int ms = 3000);
  // Wartet, bis eine Zeile text enthält; true bei Erfolg.
  bool WarteAufZeile(int y, std::string_view utf8, int ms);
  std::string Zeile(int y) const { return schirm.Zeile(y); }
  std::string Zelle(int x, int y) const { return schirm.Zelle(x, y); }
  uint8_t PcAttribut(int x, int y) const { return schirm.PcAttribut(x, y); }
  bool Invers(int x, int y) const { return schirm.Invers(x, y); }
  bool Fett(int x, int y) const { return schirm.Fett(x, y); }
  int CursorX() const { return schirm.CursorX(); }
  int CursorY() const { return schirm.CursorY(); }
  bool CursorSichtbar() const { return schirm.cursorSichtbar; }
  int CursorForm() const { return schirm.cursorForm; }
  bool Zweitschirm() const { return schirm.zweitschirm; }
  int MausModus() const { return schirm.mausModus; }
  const std::string& Rohausgabe() const { return roh; }
  void Groesse(int spalten, int zeilen);  // Größe ändern, SIGWINCH
  void GroessenbitteBefolgen();
  int WarteAufEnde(int ms);  // Exitcode, 128+Signal, -1 bei Zeitablauf
  void Signal(int sig);  // danach warten die WarteAuf...() auch auf seine Wirkung
  void Auflegen();  // Master schließen, wie ein fortgegangenes Terminal
  // Schickt die zurückgehaltenen Antworten (ein Terminal, das spät antwortet).
  void AntwortenFreigeben();

  // Liest, was jetzt da ist, ohne zu warten; true, wenn etwas kam.
  bool Abholen();
  bool EingabeGelesen() const;   // nichts mehr im Eingabepuffer des Programms
  // 0: läuft; 1: schläft in poll/select/read mit Frist; 2: ohne Frist;
  // -1: /proc/<pid>/syscall nicht lesbar (dann gilt Stille als Ruhe).
  int Wartezustand() const;
  bool WarteAufZustand(int mindestens, int ms);
  bool Beendet() const;  // fort oder nur noch Zombie
  char Prozesszustand() const;  // wie /proc/<pid>/stat: R, S, T, Z ...; X = fort
  long Wechsel() const;          // Kontextwechsel des Programms bisher
  long wechselBeimSenden = -1;

  Schirm schirm;
  bool groesseBefolgen = false, latin1 = false, antwortenHalten = false;
  std::string gehalten;  // zurückgehaltene Antworten
  size_t geprueft = 0;  // bis hier in roh nach Größenbitten gesucht
  pid_t pid = -1;
  int fd = -1;
  int exitcode = -1;
  std::string roh;
};

// Eingaben, wie Terminals sie schicken.
std::string MausDruck(int x, int y, bool shift = false);
std::string MausLos(int x, int y);
std::string MausZiehen(int x, int y);
// Kitty-Form: CSI code ; mods[:ereignis] u (mods 1 = keine, ereignis 1 drücken, 3 loslassen).
std::string KittyTaste(int code, int mods = 1, int ereignis = 1);
inline constexpr int KittyLinksAlt = 57443, KittyLinksShift = 57441;

}  // namespace Vt
