// Die mitgelieferten Vorführdaten (demo/): genau das, was der Erzeuger
// schreibt, jedes Feld im Format seines Hinweises, und eine Schule, wie es sie
// 1997/98 gab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/ordner.h"
#include "register/bank.h"
#include "vorfuehrdaten.h"

namespace {

using Felder = std::vector<std::string>;  // 1 bis 18, Codepage 437

// Checks the shipped demo data against its generator and against the rules of a plausible school
// register. The file is read once into Inhalt, before the tests run, and they share it. Zeilen
// cuts it into records, Zerlegen cuts a record into numbered fields, and Schueler joins both
// steps; format, class sizes, dates, sorting and family ties are then checked on the result. Dates
// are compared as day counts from Datum and Tage.
const std::string Inhalt = Hilfe::DateiLesen(TAVO_QUELLEN "/demo/9798.TVO");

std::vector<std::string> Zeilen() {
  std::vector<std::string> z;
  for (size_t a = 0; a < Inhalt.size();) {
    const size_t e = Inhalt.find("\r\n", a);
    // A rest without a closing CR LF is dropped and does not count as a record.
    if (e == std::string::npos) break;
    z.push_back(Inhalt.substr(a, e - a));
    a = e + 2;
  }
  return z;
}

Felder Zerlegen(const std::string& zeile) {
  // The empty entry 0 makes the index equal to the field number. Seventeen tabs give fields 1 to
  // 18, and an empty last field is kept.
  Felder f{""};
  size_t a = 0;
  for (size_t t; (t = zeile.find('\t', a)) != std::string::npos; a = t + 1) f.push_back(zeile.substr(a, t - a));
  f.push_back(zeile.substr(a));
  return f;
}

std::vector<Felder> Schueler() {
  std::vector<Felder> s;
  for (const std::string& z : Zeilen()) s.push_back(Zerlegen(z));
  return s;
}

bool Ziffern(const std::string& s) {
  // An empty string does not count as digits. Bytes above 127 can be negative as plain char, which
  // isdigit does not accept, hence unsigned char.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// TT.MM.JJ als Tage seit 1.1.1900 (Jahre 19JJ); -1, wenn es kein Datum ist.
int Tage(int j, int m, int t) {
  static const int bis[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool schalt = j % 4 == 0 && j != 1900;
  // Whole years, then the leap days of finished years, then the days of this year: 1.8.1997 gives
  // 97 * 365 + 96 / 4 + 212 + 1 = 35642. The current year's own leap day is added below, from
  // March on.
  int n = (j - 1900) * 365 + (j - 1901) / 4 + bis[m - 1] + t;
  if (schalt && m > 2) ++n;
  return n;
}
int Datum(const std::string& s) {
  if (s.size() != 8 || s[2] != '.' || s[5] != '.') return -1;
  // Has to come before std::stoi, which throws on text without a number.
  if (!Ziffern(s.substr(0, 2)) || !Ziffern(s.substr(3, 2)) || !Ziffern(s.substr(6, 2))) return -1;
  const int t = std::stoi(s.substr(0, 2)), m = std::stoi(s.substr(3, 2)), j = 1900 + std::stoi(s.substr(6, 2));
  static const int laenge[] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || t < 1 || t > laenge[m] || (m == 2 && t == 29 && j % 4 != 0)) return -1;
  return Tage(j, m, t);
}
// Takes the last two digits, so it works for a full date and for the bare year that field 14 may
// hold.
int Jahr(const std::string& datum) { return 1900 + std::stoi(datum.substr(datum.size() - 2)); }
// stoi skips the leading blank: " 5a" gives 5, "10d" gives 10.
int Stufe(const Felder& f) { return std::stoi(f[1].substr(0, 2)); }

TEST(Vorfuehrdaten, DateienSindGenauWasDerErzeugerSchreibt) {
  const Vorfuehrdaten::Ergebnis e = Vorfuehrdaten::Erzeugen();
  EXPECT_EQ(e.fehler, "");
  EXPECT_TRUE(Vorfuehrdaten::DateiInhalt(e.zeilen) == Inhalt) << "neu erzeugen: cmake --build build --target vorfuehrdaten";
  EXPECT_EQ(Hilfe::DateiLesen(TAVO_QUELLEN "/demo/TAVO.INI"), "9798.TVO\r\n");
  EXPECT_TRUE(Vorfuehrdaten::Erzeugen().zeilen == e.zeilen) << "zweiter Lauf weicht ab";
}

TEST(Vorfuehrdaten, JedesFeldImFormatSeinesHinweises) {
  // With an empty file, size() - 2 would wrap round and substr would throw.
  ASSERT_FALSE(Inhalt.empty());
  EXPECT_EQ(Inhalt.substr(Inhalt.size() - 2), "\r\n");
  const std::set<std::string> staaten = {"deu", "t\x81r", "ita", "spa", "son"};
  const std::set<std::string> konfessionen = {"kat", "eva", "isl", "son", "ohn"};
  for (const std::string& z : Zeilen()) {
    SCOPED_TRACE(z);
    ASSERT_LE(z.size(), 255u);
    // Must stop the test on failure, because the fields up to 18 are indexed below.
    ASSERT_EQ(std::count(z.begin(), z.end(), '\t'), 17);
    EXPECT_TRUE(std::none_of(z.begin(), z.end(), [](unsigned char c) { return c < 32 && c != '\t'; }));
    const Felder f = Zerlegen(z);
    for (int k = 1; k <= Bank::FeldAnzahl; ++k) EXPECT_LE(f[k].size(), Bank::FeldLaenge[k]) << "Feld " << k;
    for (int k : {2, 3, 7, 10, 11, 12, 15}) EXPECT_FALSE(f[k].empty()) << "Feld " << k;
    EXPECT_TRUE(f[4] == "m" || f[4] == "w");
    EXPECT_TRUE(f[5].empty() || (Ziffern(f[5]) && f[5][0] == '0'));
    EXPECT_GE(Datum(f[6]), 0);
    EXPECT_TRUE(staaten.count(f[8]));
    EXPECT_TRUE(konfessionen.count(f[9]));
    EXPECT_TRUE(f[13].size() > 6 && Ziffern(f[13].substr(0, 5)) && f[13][5] == ' ');
    EXPECT_TRUE(Datum(f[14]) >= 0 || (f[14].size() == 2 && Ziffern(f[14])));
    EXPECT_GE(Datum(f[16]), 0);
    EXPECT_EQ(f[17], "") << "Abgangsdatum bei einem Schüler, der noch da ist";
    EXPECT_EQ(f[18], "") << "Abschluss bei einem Schüler, der noch da ist";
  }
}

TEST(Vorfuehrdaten, VierKlassenJeJahrgangMit26Bis30Schuelern) {
  std::map<std::string, int> klassen;
  for (const Felder& f : Schueler()) ++klassen[f[1]];
  std::map<std::string, int> erwartet;
  for (int stufe = 5; stufe <= 10; ++stufe)
    for (char zug = 'a'; zug <= 'd'; ++zug) erwartet[(stufe < 10 ? " " : "") + std::to_string(stufe) + zug] = 0;
  // The same number of classes, together with the lookup in the loop, means exactly the 24
  // expected ones.
  ASSERT_EQ(klassen.size(), erwartet.size());
  for (const auto& [gruppe, anzahl] : klassen) {
    EXPECT_TRUE(erwartet.count(gruppe)) << gruppe;
    EXPECT_GE(anzahl, 26) << gruppe;
    EXPECT_LE(anzahl, 30) << gruppe;
  }
}

// Jahrgang g ist im Herbst 1997 − (g − 5) in die Gesamtschule gekommen und
// vier Jahre vorher in die Grundschule; eingeschult wird, wer bis zum 30. Juni
// sechs ist, Zurückgestellte ein Jahr später mit sieben.
TEST(Vorfuehrdaten, AlterUndSchuljahrePassenZumJahrgang) {
  int zurueckgestellt = 0, zugezogen = 0, alle = 0;
  for (const Felder& f : Schueler()) {
    SCOPED_TRACE(f[1] + " " + f[2] + " " + f[3]);
    ++alle;
    // Class 5 gives 1997 and school start 1993, class 10 gives 1992 and 1988.
    const int eintritt = 1997 - (Stufe(f) - 5);
    const int einschulung = eintritt - 4;
    EXPECT_EQ(Jahr(f[14]), einschulung);
    if (Datum(f[14]) >= 0) {
      const int tag = Datum(f[14]);
      EXPECT_TRUE(tag >= Tage(einschulung, 8, 1) && tag <= Tage(einschulung, 9, 1)) << f[14];
    }
    const int geboren = Datum(f[6]);
    // The window spans two years. For class 5 it runs from 1.7.1985 to 30.6.1987, and those born
    // up to 30.6.1986 count as held back.
    EXPECT_GT(geboren, Tage(einschulung - 8, 6, 30));
    EXPECT_LE(geboren, Tage(einschulung - 6, 6, 30));
    if (geboren <= Tage(einschulung - 7, 6, 30)) ++zurueckgestellt;
    const int ig = Datum(f[16]);
    EXPECT_GE(ig, Tage(eintritt, 8, 1)) << f[16];
    EXPECT_LE(ig, Tage(1997, 11, 30)) << f[16];
    if (ig != Tage(eintritt, 8, 1)) ++zugezogen;
  }
  EXPECT_GT(zurueckgestellt, 0);
  EXPECT_LE(zurueckgestellt * 10, alle) << "höchstens jeder zehnte ist ein Jahr älter";
  EXPECT_GT(zugezogen, 0);
  EXPECT_LE(zugezogen * 10, alle) << "die meisten kommen mit Klasse 5";
}

TEST(Vorfuehrdaten, SortiertWieDasRegister) {
  const std::vector<std::string> z = Zeilen();
  // A record must not be smaller than the one before it; equal neighbours are allowed.
  for (size_t i = 1; i < z.size(); ++i)
    EXPECT_FALSE(Bank::SatzKleiner(Bank::SatzZeile::Aus(z[i]), Bank::SatzZeile::Aus(z[i - 1])))
        << z[i - 1] << "\n" << z[i];
}

// Vorwahl zur Postleitzahl, Staatsangehörigkeit zur Konfession, Geschwister
// mit einer Anschrift.
TEST(Vorfuehrdaten, HerkunftUndAnschriftPassenZusammen) {
  const std::map<std::string, std::string> vorwahl = {
      {"30823", "05131"}, {"30826", "05131"}, {"30827", "05131"}, {"30926", "05137"},
      {"30419", "0511"},  {"30453", "0511"},  {"30455", "0511"},  {"31515", "05031"}, {"30989", "05108"}};
  std::map<std::string, int> konfessionen, staaten;
  std::set<std::string> vorwahlen;
  std::map<std::string, Felder> familie;  // nach Telefonnummer
  const std::vector<Felder> alle = Schueler();
  for (const Felder& f : alle) {
    SCOPED_TRACE(f[2] + " " + f[3]);
    ++konfessionen[f[9]];
    ++staaten[f[8]];
    if (f[8] == "t\x81r") {
      EXPECT_EQ(f[9], "isl");
    }
    if (f[8] == "ita" || f[8] == "spa") {
      EXPECT_EQ(f[9], "kat");
    }
    const std::string plz = f[13].substr(0, 5);
    ASSERT_TRUE(vorwahl.count(plz)) << f[13];
    if (f[5].empty()) continue;
    const std::string& v = vorwahl.at(plz);
    EXPECT_EQ(f[5].substr(0, v.size()), v) << f[13];
    // For a number shorter than its area code the unsigned difference wraps to a huge value, which
    // fails the check too.
    const size_t stellen = f[5].size() - v.size();
    EXPECT_TRUE(stellen >= 4 && stellen <= 7) << f[5];
    vorwahlen.insert(v);
    // emplace keeps the first pupil under a telephone number, and later ones are compared with
    // that entry.
    const auto [es, neu] = familie.emplace(f[5], f);
    if (!neu) {
      for (int k : {2, 8, 9, 10, 11, 12, 13}) EXPECT_EQ(f[k], es->second[k]) << "Geschwister, Feld " << k;
    }
  }
  EXPECT_GE(vorwahlen.size(), 4u);
  EXPECT_LT(familie.size(), alle.size()) << "keine Geschwister";
  for (const auto& [k, n] : konfessionen) {
    if (k != "eva") {
      EXPECT_GT(konfessionen.at("eva"), n) << k;
    }
  }
  // Three quarters or more, multiplied out so that no integer division rounds.
  EXPECT_GE(staaten["deu"] * 4, int(alle.size()) * 3);
  EXPECT_GT(staaten["t\x81r"], 0);
}

}  // namespace
