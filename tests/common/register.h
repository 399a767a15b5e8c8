// Das Register direkt füllen und prüfen: Zeilen aus UTF-8 oder roh, nummerierte
// Sätze, Felder, die Tabelleninvariante.
#pragma once

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/text.h"
#include "register/bank.h"

using Basis::AusUtf8;
using Basis::ZahlText;

namespace Hilfe {

inline Bank::SatzZeile Zeile(const std::string& utf8) { return Bank::SatzZeile(AusUtf8(utf8)); }

// UTF-8 mit echten Tabs (Utf8() zeigt Steuerbytes als ihre Glyphen).
template <int N>
std::string Klar(const Text<N>& t) {
  std::string s;
  for (int i = 0; i < t.Laenge(); ++i) {
    if (t[i] == 9)
      s += '\t';
    else
      Cp437::GlypheAnhaengen(s, t[i]);
  }
  return s;
}

// Legt die Zeilen (UTF-8, echte Tabs) in dieser Reihenfolge in die Plätze
// 1..n, wie das Laden es tut; das Register wird vorher frisch.
void Fuellen(const std::vector<std::string>& zeilen);
// Dasselbe roh (CP437), ohne das Register neu zu starten: nur die Plätze.
void RegisterFuellen(const std::vector<std::string>& zeilen);
// n Sätze "Gruppe\tName<k>\tVorname", Namen aufsteigend.
void Nummeriert(int n);
Bank::SatzFelder Felder(const std::string& gruppe, const std::string& nach, const std::string& vor);
// Zeilen des Registers, roh (CP437).
std::vector<std::string> Register();
// Platz 1..SatzAnzahl belegt, alles darüber leer.
bool InvarianteHaelt();

}  // namespace Hilfe
