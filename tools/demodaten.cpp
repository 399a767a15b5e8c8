// Erzeugt die Vorführdaten: erfundene Schüler der Gruppen 5a bis 10d, alle
// achtzehn Felder gefüllt, Codepage 437 mit CR LF, nach Gruppe und Name
// sortiert wie das Register. Fester Startwert: jeder Lauf gibt dieselbe Datei.
// Aufruf: demodaten <ordner>   schreibt <ordner>/9798.TVO und <ordner>/TAVO.INI
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/text.h"
#include "register/bank.h"

namespace {

uint64_t zustand = 1997;

unsigned Zufall(unsigned n) {
  zustand = zustand * 6364136223846793005ULL + 1442695040888963407ULL;
  return unsigned((zustand >> 33) % n);
}

template <size_t N>
const char* Eins(const char* const (&liste)[N]) { return liste[Zufall(N)]; }

const char* const Nachnamen[] = {
    "Müller", "Schäfer", "Krüger", "Weiß", "Köhler", "Jäger", "Schröder", "Möller",
    "Strauß", "Kühn", "Böhm", "Günther", "Hoffmann", "Schulze", "Meyer", "Wagner",
    "Becker", "Fischer", "Lange", "Krause", "Hahn", "Vogt", "Peters", "Brandt",
    "Groß", "Bäumer", "Lübke", "Dreßler", "Heßling", "Sommer", "Engel", "Rüdiger",
    "Mueller", "Mulder", "Özdemir", "Öztürk", "Demir", "Kaya", "Çelik", "Rossi",
    "Esposito", "Bianchi", "García", "Martínez", "López", "Nowak", "Kowalski", "Ahrens"};
const char* const JungenNamen[] = {
    "Jan", "Sebastian", "Björn", "Sören", "Jens", "Tobias", "Florian", "Matthias",
    "André", "René", "Dirk", "Timo", "Marco", "Kai", "Lars", "Jörg", "Mehmet", "Ali",
    "Giuseppe", "José", "Hauke", "Malte", "Sven", "Niklas"};
const char* const MaedchenNamen[] = {
    "Jessica", "Sandra", "Nicole", "Anja", "Katrin", "Jennifer", "Stefanie", "Maren",
    "Frauke", "Jülide", "Ayse", "Zeynep", "Maria", "Carmen", "Lucía", "Anne",
    "Änne", "Sünje", "Ines", "Britta", "Meike", "Tanja", "Wiebke", "Kerstin"};
const char* const ElternVornamen[] = {
    "Hans", "Jürgen", "Günter", "Monika", "Ursula", "Renate", "Wolfgang", "Bärbel",
    "Hülya", "Mustafa", "Klaus", "Gisela", "Horst", "Doris", "Peter", "Jutta"};
const char* const Strassen[] = {
    "Lindenstraße", "Am Mühlenbach", "Schloßallee", "Gartenweg", "Bülowstraße",
    "Hölderlinweg", "Ahornstraße", "Kastanienallee", "Am Südhang", "Große Straße",
    "Fußweg", "Rosenhöhe"};
const char* const Orte[] = {
    "31134 Hildesheim", "30851 Langenhagen", "30916 Isernhagen", "31275 Lehrte",
    "30880 Laatzen", "30952 Ronnenberg", "30989 Gehrden", "30823 Garbsen"};
const char* const Geburtsorte[] = {
    "Hannover", "Hildesheim", "Celle", "Braunschweig", "Göttingen", "Lüneburg",
    "Osnabrück", "Münster", "Köln", "Izmir", "Ankara", "Neapel", "Palermo", "Sevilla"};
const char* const Schulen[] = {
    "GS Lindenhof", "GS Am Mühlenteich", "GS Nordstadt", "GS Kleefeld", "GS Südstadt",
    "GS Groß-Buchholz", "GS Friedrichstraße"};
const char* const Staaten[] = {"deu", "deu", "deu", "deu", "deu", "tür", "tür", "ita", "spa", "son"};
const char* const Konfessionen[] = {"kat", "eva", "eva", "eva", "isl", "son", "ohn"};
const char* const Abschluesse[] = {"HS", "RS", "ABI"};

std::string Zwei(unsigned n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02u", n % 100);
  return b;
}

std::string Datum(unsigned jahr) { return Zwei(1 + Zufall(28)) + "." + Zwei(1 + Zufall(12)) + "." + Zwei(jahr); }

std::string Schueler(int stufe, char zug) {
  const bool junge = Zufall(2) == 0;
  const std::string nachname = Eins(Nachnamen);
  const unsigned geboren = 86 - unsigned(stufe - 5);  // Schuljahr 97/98
  std::string gruppe = std::to_string(stufe) + zug;
  if (gruppe.size() == 2) gruppe = " " + gruppe;
  std::string telefon = "0511";
  for (int k = 0; k < 6; ++k) telefon += char('0' + Zufall(10));
  const unsigned einschulung = geboren + 6;
  const std::string gs = Zufall(3) == 0 ? Zwei(einschulung) : "01.08." + Zwei(einschulung);

  const std::string felder[18] = {
      gruppe,
      nachname,
      junge ? Eins(JungenNamen) : Eins(MaedchenNamen),
      junge ? "m" : "w",
      telefon,
      Datum(geboren),
      Eins(Geburtsorte),
      Eins(Staaten),
      Eins(Konfessionen),
      nachname,
      Eins(ElternVornamen),
      std::string(Eins(Strassen)) + " " + std::to_string(1 + Zufall(99)),
      Eins(Orte),
      gs,
      Eins(Schulen),
      "01.08." + Zwei(97 - unsigned(stufe - 5)),
      "31.07." + Zwei(97 + unsigned(11 - stufe)),
      Eins(Abschluesse)};
  std::string zeile;
  for (int k = 0; k < 18; ++k) {
    const KurzText feld = Basis::AusUtf8(felder[k]);
    if (feld.Laenge() > 20) std::fprintf(stderr, "Feld %d zu lang: %s\n", k + 1, felder[k].c_str());
    if (k > 0) zeile += '\t';
    zeile += feld.Roh();
  }
  return zeile;
}

bool Schreiben(const std::string& pfad, const std::vector<std::string>& zeilen) {
  FILE* f = std::fopen(pfad.c_str(), "wb");
  if (f == nullptr) return false;
  for (const std::string& z : zeilen) std::fprintf(f, "%s\r\n", z.c_str());
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: demodaten <ordner>\n");
    return 2;
  }
  std::vector<std::string> zeilen;
  for (int stufe = 5; stufe <= 10; ++stufe)
    for (char zug = 'a'; zug <= 'd'; ++zug) {
      const int anzahl = 12 + int(Zufall(6));
      for (int k = 0; k < anzahl; ++k) zeilen.push_back(Schueler(stufe, zug));
    }
  std::stable_sort(zeilen.begin(), zeilen.end(), [](const std::string& a, const std::string& b) {
    return Bank::SatzKleiner(Bank::SatzZeile::Aus(a), Bank::SatzZeile::Aus(b));
  });
  const std::string ordner = argv[1];
  if (!Schreiben(ordner + "/9798.TVO", zeilen) || !Schreiben(ordner + "/TAVO.INI", {"9798.TVO"})) {
    std::fprintf(stderr, "Kann nicht nach %s schreiben\n", ordner.c_str());
    return 1;
  }
  std::printf("%zu Schüler geschrieben\n", zeilen.size());
  return 0;
}
