/*
 * Writes records straight into the table of Bank, without going through a file, and reads them
 * back for comparison. Slots count from 1, and both fillers set SatzAnzahl last so that it matches
 * the occupied slots, the rule InvarianteHaelt checks.
 */
#include "register.h"

#include <cstdio>

namespace Hilfe {

void Fuellen(const std::vector<std::string>& zeilen) {
  Bank::RegisterInitialisieren();
  int i = 0;
  for (const std::string& z : zeilen) Bank::SatzTabelle[++i] = Bank::BlockAnlegen(Zeile(z));
  Bank::SatzAnzahl = int16_t(i);
}

void RegisterFuellen(const std::vector<std::string>& zeilen) {
  // Stops at the first empty slot, so it relies on the table having no gaps.
  for (int i = 1; i <= Bank::TabellenPlaetze && Bank::SatzTabelle[i] != nullptr; ++i) Bank::PlatzLeeren(i);
  int i = 0;
  for (const std::string& z : zeilen) Bank::SatzTabelle[++i] = Bank::BlockAnlegen(KurzText::Aus(z));
  Bank::SatzAnzahl = int16_t(i);
}

void Nummeriert(int n) {
  std::vector<std::string> v;
  for (int k = 1; k <= n; ++k) {
    char name[16];
    // Padding to four digits makes text order equal number order: N0009 sorts before N0010.
    std::snprintf(name, sizeof name, "N%04d", k);
    v.push_back(std::string("10a\t") + name + "\tVor\tm\t0\t01.01.80");
  }
  Fuellen(v);
}

Bank::SatzFelder Felder(const std::string& gruppe, const std::string& nach, const std::string& vor) {
  // Starting from a copy of LeerSatz gives the remaining fields their empty values.
  Bank::SatzFelder f = Bank::LeerSatz;
  f.Feld[1] = AusUtf8(gruppe);
  f.Feld[2] = AusUtf8(nach);
  f.Feld[3] = AusUtf8(vor);
  return f;
}

std::vector<std::string> Register() {
  std::vector<std::string> v;
  for (int i = 1; i <= Bank::SatzAnzahl; ++i) v.push_back(Bank::Satz(i).Roh());
  return v;
}

bool InvarianteHaelt() {
  for (int i = 1; i <= Bank::TabellenPlaetze; ++i)
    if ((Bank::SatzTabelle[i] != nullptr) != (i <= Bank::SatzAnzahl)) return false;
  return true;
}

}  // namespace Hilfe
