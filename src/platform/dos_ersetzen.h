// Sicheres Ersetzen einer Datendatei: die neue Fassung entsteht in einer
// versteckten Hilfsdatei im selben Ordner, kommt ganz auf die Platte und
// nimmt erst dann den Namen ein; die alte wird zur Sicherung. Dazu die
// Kennung einer Datei (Gerät und Knoten, Größe, Zeit), an der sich erkennen
// lässt, ob sie sich seit dem Laden geändert hat, und die Sperre, an der ein
// zweiter Tavo sieht, dass die Datei schon offen ist.
#pragma once

#include <cstdint>
#include <string>

#include "dos.h"

namespace Dos {

// Kein DOS-Code: unter dem Namen steht ein Gerät, eine Pipe, ein Ordner,
// ein Verweis ins Leere oder ein reservierter Gerätename (LPT1, PRN, ...).
inline constexpr int KeineDatei = 0x100;

// Die Datei hinter einem DOS-Namen, einmal aufgelöst (Verweise verfolgt).
// Inhalt nur für die DOS-Sicht; gueltig = false: noch keine.
struct Ziel {
  bool gueltig = false;
  bool vorhanden = false;    // gibt es die Datei (beim letzten Blick)?
  std::string ordner, name;  // wo sie liegt oder angelegt wird
  std::string dosname;       // der DOS-Name eines neuen Eintrags (CP437)
  std::string hilfe;         // die Hilfsdatei eines laufenden Ersetzens
  uint64_t geraet = 0, knoten = 0;
  int64_t groesse = 0, zeit = 0;
};

// Löst den Namen auf. Ok: eine gewöhnliche Datei (vorhanden) oder ein
// freier Name; KeineDatei für alles andere; sonst der DOS-Fehler.
int ZielFinden(const KurzText& pfad, Ziel& z);
// Ziel im selben Ordner, Grundname von z, diese Endung (".BAK", ".TVO"):
// bei einem langen Namen dessen langer Grundname.
int ZielAbleiten(const Ziel& z, const char* endung, Ziel& aus);
// Wie ZielAbleiten, aber neben dem Eintrag pfad selbst, auch wenn er ein
// Verweis ist (die .TVO eines importierten Textes liegt neben ihm).
int ZielNeben(const KurzText& pfad, const char* endung, Ziel& aus);
// Die Kennung der geöffneten Datei d übernehmen (sie ist es, die geladen wurde).
void KennungUebernehmen(const Datei& d, Ziel& z);
// Steht unter dem Namen etwas anderes als die Datei mit der Kennung in z
// (geändert, ersetzt, neu da)? Ein verschwundener Name ist nicht geändert.
bool ZielGeaendert(const Ziel& z);
// Ist der Ordner der Datei da, und auf ihrem Gerät, wenn sie selbst fehlt?
// Nicht erreichbar: Ordner umbenannt oder entfernt, Stick gezogen.
bool ZielErreichbar(const Ziel& z);
// Dieselbe Datei: derselbe Ort (auch wenn sie dort inzwischen ersetzt
// wurde) oder dieselbe Datei unter anderem Namen (Gerät und Knoten).
bool GleichesZiel(const Ziel& a, const Ziel& b);

// Legt die Hilfsdatei an (Rechte, wo erlaubt Besitzer und Gruppe, wie die
// Datei, die sie ersetzen wird) und öffnet sie zum Schreiben. Die Zeilen
// schreibt ZeileSchreiben. KeineDatei, wenn Ziel oder Sicherung kein
// gewöhnlicher Eintrag ist; ZugriffVerweigert bei schreibgeschützter Datei.
int ErsetzenAnlegen(Datei& d, Ziel& z, const Ziel& sicherung);
// Schließt und synchronisiert die Hilfsdatei; dann wird die alte Fassung
// zur Sicherung und die neue nimmt den Namen ein (gibt es die Datei noch
// nicht, fällt eine alte Sicherung weg, außer z kannte sie schon). Bei jedem Fehler vor diesem
// Schritt bleiben Datei und Sicherung, wie sie waren. Danach hält z die
// Kennung der neuen Datei.
int ErsetzenAbschliessen(Datei& d, Ziel& z, const Ziel& sicherung);
// Gibt ein begonnenes Ersetzen auf: die Hilfsdatei verschwindet.
void ErsetzenVerwerfen(Datei& d, Ziel& z);
// Der Host-Pfad der Hilfsdatei eines laufenden Ersetzens, für eine
// Bibliothek, die ihre Datei selbst schreibt (dieselbe Datei wie d: das
// Abschließen bringt auch das so Geschriebene auf die Platte).
std::string HilfsPfad(const Ziel& z);

// Sperre auf der Datei, solange das Register aus ihr stammt: geteilt
// gehalten auf einem offenen Deskriptor, sie vergeht mit dem Prozess (auch
// nach kill -9). AndererTavo: hält ein anderer Prozess sie für die offene
// Datei d? Sperren: für die Datei z (geladen oder gespeichert).
bool AndererTavo(const Datei& d);
void Sperren(const Ziel& z);
void Entsperren();

// --- Für Tests ----------------------------------------------------------------
// Ein Abbruch mitten im Ersetzen, wie ihn ein kill -9 hinterließe: am
// n-ten Haltepunkt (ab 1) schließt die DOS-Sicht alles und wirft Abbruch.
// 0 = keiner. HaltepunkteBisher zählt die seit dem letzten Einplanen.
struct Abbruch {};
void AbbruchEinplanen(int haltepunkt);
int HaltepunkteBisher();
// Ersetzen wie auf einem Dateisystem ohne Namenstausch (1) oder auch ohne
// harte Verweise (2); 0 wie es ist.
void WieOhneTausch(int stufe);

}  // namespace Dos
