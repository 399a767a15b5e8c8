// Eigenschaft: dieselbe aufgezeichnete Eingabe (Tasten, Klicks, Ziehen,
// Einfügen) wirkt gleich, ob das Terminal sie in einem Stück schickt, Byte
// für Byte oder an zufälligen Stellen geteilt mit kurzen Pausen: gleiches
// Bild, gleiche Dateien am Ende. Jeder Klick wirkt genau einmal, getippte
// Tasten gehen nicht verloren.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "e2e/ablauf.h"

namespace {

using namespace Ablauf;

bool ProgrammDa() { return access(TAVO_PROGRAMM, X_OK) == 0; }

const std::string Daten = Zeile({" 8a", "Zander", "Zoe", ""}) + "\r\n" + Zeile({" 7c", "Abel", "Anna", ""}) + "\r\n";

std::string Klick(int x, int y) { return Vt::MausDruck(x, y) + Vt::MausLos(x, y); }

// Die Aufzeichnung (xterm). Kein Esc allein darin: ein Terminal schickt es
// nie dicht vor weiteren Bytes.
std::string Aufzeichnung() {
  std::string a;
  // Formular zu Zander, ein Zeichen ins Feld, dann gleich Klick auf "Ende".
  a += "\r" "Q" + Klick(70, 22);
  // Suche mit eingefügtem Namen; auf "OK" gedrückt, fortgezogen, anderswo
  // losgelassen (nichts); dann ein schneller Klick auf "OK".
  a += "\x1BOP" "\x1B[200~abel\x1B[201~" "\r";
  a += Vt::MausDruck(49, 14) + Vt::MausZiehen(49, 10) + Vt::MausZiehen(30, 5) + Vt::MausLos(30, 5);
  a += Klick(49, 14);
  // Suche nach Zander, Enter auf "OK" und gleich danach Pfeil ab.
  a += "\x1BOP" "zan" "\r" "\r" "\x1B[B";
  // In der Liste auf Zander gedrückt und über Abel losgelassen.
  a += Vt::MausDruck(10, 2) + Vt::MausZiehen(10, 3) + Vt::MausLos(10, 3);
  // Sortieren.
  a += "\x1B[21;5~";
  return a;
}
// Programmende mit Speichern: F10, Enter auf "Programmende", Enter auf "Ja".
const char* Schluss = "\x1B[21~" "\r" "\r";

struct Ergebnis {
  std::string bild, tvo, bak;
  int ende = -1;
  bool operator==(const Ergebnis&) const = default;
};

std::string Abbild(const Programm& p) {
  std::string b;
  for (int y = 1; y <= 25; ++y) {
    for (int x = 1; x <= 80; ++x) b += p.s->Zelle(x, y) + char('A' + p.Farbe(x, y) % 26);
    b += '\n';
  }
  return b;
}

// schnitte: Stellen, an denen die Aufzeichnung geteilt wird; pausen[i] ms
// nach dem Stück i. byteweise: nach jedem Stück warten, bis das Programm es
// gelesen hat (jedes Stück kommt dann in einem eigenen Lesen an).
Ergebnis Lauf(const std::string& a, const std::vector<size_t>& schnitte, const std::vector<int>& pausen,
              bool byteweise) {
  Ergebnis e;
  Ordner o({{"TAVO.INI", "9798.TVO\r\n"}, {"9798.TVO", Daten}});
  Programm p(o);
  if (!p.WarteZeile(1, "1(2)") || !p.s->WarteAufRuhe()) return e;
  size_t von = 0;
  for (size_t i = 0; i <= schnitte.size(); ++i) {
    const size_t bis = i < schnitte.size() ? schnitte[i] : a.size();
    p.s->Senden(std::string_view(a).substr(von, bis - von));
    von = bis;
    if (byteweise) p.s->WarteAufAbholen();
    if (i < pausen.size() && pausen[i] > 0) p.Ruhe(pausen[i]);
  }
  p.s->WarteAufRuhe(4000);
  e.bild = Abbild(p);
  p.s->Senden(Schluss);
  e.ende = p.Ende(4000);
  e.tvo = o.Lesen("9798.TVO");
  e.bak = o.Lesen("9798.BAK");
  return e;
}

std::string Schnitte(const std::vector<size_t>& s) {
  std::string t;
  for (size_t k : s) t += (t.empty() ? "" : ",") + std::to_string(k);
  return t;
}

TEST(Klickfolge, InEinemStueckWieErwartet) {
  if (!ProgrammDa()) GTEST_SKIP();
  const Ergebnis e = Lauf(Aufzeichnung(), {}, {}, false);
  EXPECT_EQ(e.ende, 0);
  // Zander geändert (Formular mit "Ende" verlassen), dann sortiert; die alte Datei ist die Sicherung.
  EXPECT_EQ(e.tvo, Zeile({" 7c", "Abel", "Anna", ""}) + "\r\n" + Satz18({" 8Q", "Zander", "Zoe"}) + "\r\n")
      << e.bild;
  EXPECT_EQ(e.bak, Daten);
  // Ging der Pfeil gleich nach dem Enter auf "OK" verloren, stünde der Balken
  // noch auf Zander, der Druck dort öffnete das Formular, und weder das
  // Sortieren noch das Programmende kämen an (Exitcode und Datei oben).
}

TEST(Klickfolge, GeteiltWieInEinemStueck) {
  if (!ProgrammDa()) GTEST_SKIP();
  const std::string a = Aufzeichnung();
  const Ergebnis ganz = Lauf(a, {}, {}, false);
  ASSERT_EQ(ganz.ende, 0) << ganz.bild;

  std::vector<size_t> jede;
  for (size_t k = 1; k < a.size(); ++k) jede.push_back(k);
  const Ergebnis byteweise = Lauf(a, jede, {}, true);
  EXPECT_EQ(byteweise.bild, ganz.bild);
  EXPECT_TRUE(byteweise == ganz) << "Byte für Byte";

  // Zufällige Teilungen; TAVO_SAAT wählt einen einzelnen Startwert.
  std::vector<unsigned> saaten = {1, 2, 3, 4, 5, 6};
  if (const char* s = std::getenv("TAVO_SAAT")) saaten = {unsigned(std::strtoul(s, nullptr, 10))};
  for (unsigned saat : saaten) {
    std::mt19937 zufall(saat);
    std::vector<size_t> schnitte;
    for (size_t k = 1; k < a.size(); ++k)
      if (zufall() % 6 == 0) schnitte.push_back(k);
    std::vector<int> pausen;
    for (size_t i = 0; i < schnitte.size(); ++i) pausen.push_back(int(zufall() % 9));
    if (Lauf(a, schnitte, pausen, false) == ganz) continue;
    // Die kürzeste Teilung suchen, die noch abweicht: Schnitte einzeln
    // fortlassen (ohne Pausen, jedes Stück in einem eigenen Lesen), begrenzt.
    std::vector<size_t> kurz = schnitte;
    int versuche = 0;
    for (size_t i = 0; i < kurz.size() && versuche < 16; ++versuche) {
      std::vector<size_t> ohne = kurz;
      ohne.erase(ohne.begin() + long(i));
      if (!(Lauf(a, ohne, {}, true) == ganz)) kurz = ohne;
      else ++i;
    }
    ADD_FAILURE() << "Startwert " << saat << " weicht ab; kürzeste gefundene Teilung: " << Schnitte(kurz);
    break;  // ein Befund genügt; die übrigen Startwerte kosten nur Zeit
  }
}

}  // namespace
