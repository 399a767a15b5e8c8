// Kleine Helfer der Registertests: Zeilen aus UTF-8, Register direkt füllen.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/script/skript.h"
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

// Legt die Zeilen in dieser Reihenfolge in die Plätze 1..n, wie das Laden es tut.
inline void Fuellen(const std::vector<std::string>& zeilen) {
  Bank::RegisterInitialisieren();
  int i = 0;
  for (const std::string& z : zeilen) Bank::SatzTabelle[++i] = Bank::BlockAnlegen(Zeile(z));
  Bank::SatzAnzahl = int16_t(i);
}

// n Sätze "Gruppe\tName<k>\tVorname", Namen aufsteigend.
inline void Nummeriert(int n) {
  std::vector<std::string> v;
  for (int k = 1; k <= n; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "N%04d", k);
    v.push_back(std::string("10a\t") + name + "\tVor\tm\t0\t01.01.80");
  }
  Fuellen(v);
}

inline Bank::SatzFelder Felder(const std::string& gruppe, const std::string& nach,
                               const std::string& vor) {
  Bank::SatzFelder f = Bank::LeerSatz;
  f.Feld[1] = AusUtf8(gruppe);
  f.Feld[2] = AusUtf8(nach);
  f.Feld[3] = AusUtf8(vor);
  return f;
}

// Prüft die Tabellen-Invariante: 1..SatzAnzahl belegt, alles darüber leer.
inline bool InvarianteHaelt() {
  for (int i = 1; i <= Bank::TabellenPlaetze; ++i)
    if ((Bank::SatzTabelle[i] != nullptr) != (i <= Bank::SatzAnzahl)) return false;
  return true;
}

}  // namespace Hilfe
