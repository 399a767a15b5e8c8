// Das Programm unter dem Skripttreiber: Läufe, Tasten mit Nachlauf, die
// Farben, Menüs und Knöpfe der Programmschale, Texte roh.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/script/skript.h"
#include "platform/text.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Hilfe {

// Läuft f mit den schon eingereihten Schritten. Ein angehaltener Lauf lässt
// seine Fenster offen: das ist kein Leck (die Heap-Vergleiche der Tests
// fangen echte).
template <class F>
Skript::Ergebnis Lauf(F&& f) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  Skript::Ergebnis e = Skript::Lauf(std::forward<F>(f));
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
  return e;
}

// Der Skripttreiber hält bei der ersten Abfrage nach dem letzten Schritt an,
// auch wenn ein Dialog seine Taste schon hat und nur noch die Maus prüft.
// Ein paar leere Schritte lassen den Befehl zu Ende laufen; wartet er
// danach wieder, hält er trotzdem an.
void Nachlauf();
// Tasten ins Skript, dann Nachlauf: die Dialoge fragen nach einer Taste noch
// die Maus ab, und das Skript darf dort nicht schon enden.
void Tasten(std::initializer_list<uint16_t> tasten);

// Farben, Arbeitsbereich und Cursor der Programmschale (ihre eigene Tabelle).
void ProgrammFarben();
// Menüs und Knöpfe der Programmschale (ihre eigene Tabelle).
void ProgrammTexte();
// Die Oberfläche des Programms mit einer "Liste" (Muster) im Arbeitsbereich.
void Oberflaeche();

std::string Roh(const KurzText& t);
KurzText K(const std::string& roh);

}  // namespace Hilfe

// Frischer Skripttreiber und frisches Modul Inout.
class Oberflaeche : public ::testing::Test {
 protected:
  void SetUp() override;
};
