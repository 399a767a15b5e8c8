// Erzeugt die Vorführdaten: eine Integrierte Gesamtschule im Schuljahr 1997/98
// östlich von Hannover, Jahrgänge 5 bis 10 mit je vier Gruppen (5a bis 10d) zu
// 26 bis 30 Schülern. Namen, Geburtsorte, Staatsangehörigkeit und Konfession
// passen zur Herkunft der Familie; Einschulung vier Jahre vor Jahrgang 5, das
// Alter dazu; wer noch da ist, hat weder Abgangsdatum noch Abschluss.
// Codepage 437 mit CR LF, sortiert wie das Register. Fester Startwert: jeder
// Lauf gibt dieselbe Datei.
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
bool Prozent(unsigned p) { return Zufall(100) < p; }

template <size_t N>
const char* Eins(const char* const (&liste)[N]) { return liste[Zufall(N)]; }

// Eine Herkunft: Namen der Kinder und Eltern, Geburtsorte außerhalb, wie
// viele Kinder hier geboren sind, Staatsangehörigkeit und Konfessionen.
struct Herkunft {
  const char* const* nachnamen;
  unsigned nNach;
  const char* const* jungen;
  unsigned nJ;
  const char* const* maedchen;
  unsigned nM;
  const char* const* vaeter;
  unsigned nV;
  const char* const* muetter;
  unsigned nMu;
  const char* const* ferne;  // Geburtsorte im Herkunftsland
  unsigned nFerne;
  unsigned hierGeboren;      // Prozent der Kinder, die hier geboren sind
  const char* staat;
  const char* const* konfessionen;  // nach Häufigkeit wiederholt
  unsigned nKonf;
  bool spaetZugezogen;       // Aussiedler: Schulbeginn im Herkunftsland
};

#define LISTE(name, ...) const char* const name[] = {__VA_ARGS__};
#define N(name) name, unsigned(sizeof name / sizeof name[0])

// --- deutsch ---------------------------------------------------------------
LISTE(DeNach, "Müller", "Meyer", "Schmidt", "Schulz", "Schröder", "Wagner", "Becker", "Hoffmann", "Koch",
      "Bauer", "Richter", "Klein", "Wolf", "Neumann", "Schwarz", "Krüger", "Lange", "Meier", "Möller",
      "Hartmann", "Lehmann", "Köhler", "Kühn", "Bäumer", "Brandes", "Ahrens", "Behrens", "Bode", "Busse",
      "Dettmer", "Ernst", "Fricke", "Gerdes", "Harms", "Heine", "Jürgens", "Kahle", "Lampe", "Lüdtke",
      "Meinecke", "Niemann", "Oelkers", "Plate", "Rose", "Sander", "Stünkel", "Thies", "Warnecke",
      "Wehrmann", "Wolters", "Ziegler", "Peters", "Hahn", "Vogt", "Engelke", "Hische", "Rühmann",
      "Schaper", "Bührig", "Dreyer", "Evers", "Grote", "Hennies", "Jacobs", "Kothe", "Lorenz", "Mertens",
      "Nolte", "Pape", "Reinecke", "Seegers", "Tegtmeyer", "Wittig")
LISTE(DeJungen, "Daniel", "Christian", "Michael", "Sebastian", "Jan", "Dennis", "Tobias", "Patrick",
      "Kevin", "Marcel", "Florian", "Philipp", "Stefan", "Sascha", "Marco", "Björn", "Sven", "Timo", "Nils",
      "Lars", "Matthias", "Alexander", "Benjamin", "Dominik", "Jens", "Hendrik", "Malte", "Sören", "Torben",
      "Kai", "André", "Steffen", "Fabian", "Niklas", "Mirko")
LISTE(DeMaedchen, "Julia", "Christina", "Sarah", "Jennifer", "Jessica", "Katharina", "Stefanie", "Sandra",
      "Melanie", "Nadine", "Anna", "Lisa", "Nina", "Vanessa", "Kathrin", "Sabrina", "Laura", "Maren",
      "Janina", "Svenja", "Jana", "Annika", "Wiebke", "Franziska", "Kristin", "Birte", "Carina", "Denise",
      "Jasmin", "Mareike", "Sina", "Tanja", "Anke", "Nicole")
LISTE(DeVaeter, "Thomas", "Michael", "Andreas", "Frank", "Peter", "Klaus", "Jürgen", "Uwe", "Ralf",
      "Detlef", "Bernd", "Hans-Jürgen", "Wolfgang", "Dieter", "Rainer", "Holger", "Matthias", "Heinz",
      "Karl-Heinz", "Günter", "Manfred", "Dirk", "Olaf", "Carsten")
LISTE(DeMuetter, "Sabine", "Petra", "Andrea", "Susanne", "Gabriele", "Birgit", "Monika", "Karin", "Heike",
      "Martina", "Claudia", "Anke", "Angelika", "Ute", "Elke", "Renate", "Bärbel", "Cornelia", "Silke",
      "Kerstin", "Marion", "Doris", "Ingrid", "Christiane")
LISTE(DeFerne, "Braunschweig", "Göttingen", "Bremen", "Hamburg", "Bielefeld", "Magdeburg", "Wolfsburg")
LISTE(DeKonf, "eva", "eva", "eva", "eva", "eva", "eva", "eva", "eva", "eva", "eva", "eva", "eva", "kat",
      "kat", "kat", "ohn", "ohn", "ohn", "ohn", "son")

// --- türkisch --------------------------------------------------------------
LISTE(TrNach, "Yilmaz", "Öztürk", "Kaya", "Demir", "Sahin", "Çelik", "Yildiz", "Aydin", "Arslan", "Dogan",
      "Koç", "Kurt", "Özdemir", "Kiliç", "Aslan", "Çetin", "Polat", "Keskin")
LISTE(TrJungen, "Mehmet", "Murat", "Ali", "Hakan", "Emre", "Serkan", "Volkan", "Erkan", "Burak", "Fatih",
      "Tolga", "Kemal", "Orhan")
LISTE(TrMaedchen, "Ayse", "Fatma", "Elif", "Esra", "Gül", "Derya", "Zeynep", "Melek", "Sibel", "Filiz",
      "Özlem", "Hülya", "Nurcan")
LISTE(TrVaeter, "Mustafa", "Hasan", "Hüseyin", "Ibrahim", "Osman", "Ahmet", "Yusuf", "Süleyman")
LISTE(TrMuetter, "Fatma", "Emine", "Hatice", "Ayse", "Zehra", "Meryem", "Gülsen")
LISTE(TrFerne, "Ankara", "Konya", "Kayseri", "Izmir", "Istanbul", "Sivas", "Trabzon", "Adana")
LISTE(TrKonf, "isl", "isl", "isl", "isl", "isl", "isl", "isl", "isl", "isl", "son")

// --- polnisch ----------------------------------------------------------------
LISTE(PlNach, "Nowak", "Wójcik", "Kaczmarek", "Mazur", "Krawczyk", "Dudek", "Wróbel", "Pawlak", "Sikora",
      "Adamczyk", "Zajac")
LISTE(PlJungen, "Marek", "Tomasz", "Piotr", "Krzysztof", "Pawel", "Dariusz", "Adam", "Lukas")
LISTE(PlMaedchen, "Agnieszka", "Katarzyna", "Magdalena", "Joanna", "Monika", "Anna", "Ewa", "Justyna")
LISTE(PlVaeter, "Jan", "Andrzej", "Stanislaw", "Zbigniew", "Jerzy", "Tadeusz")
LISTE(PlMuetter, "Barbara", "Danuta", "Teresa", "Krystyna", "Halina", "Grazyna")
LISTE(PlFerne, "Kattowitz", "Gleiwitz", "Oppeln", "Danzig", "Posen", "Breslau")
LISTE(PlKonf, "kat", "kat", "kat", "kat", "kat", "kat", "ohn")

// --- russlanddeutsch (Aussiedler) ---------------------------------------------
LISTE(RuNach, "Schmidt", "Wall", "Penner", "Friesen", "Neufeld", "Dick", "Klassen", "Janzen", "Wiebe",
      "Gerber", "Reimer", "Fast", "Hildebrandt", "Dyck", "Martens", "Boldt")
LISTE(RuJungen, "Waldemar", "Viktor", "Eugen", "Alexander", "Andrej", "Dimitri", "Artur", "Roman",
      "Witali", "Sergej", "Eduard", "Johann")
LISTE(RuMaedchen, "Natalie", "Olga", "Irina", "Swetlana", "Tatjana", "Elena", "Lilli", "Viktoria", "Anna",
      "Julia", "Marina", "Oxana")
LISTE(RuVaeter, "Peter", "Jakob", "Heinrich", "Viktor", "Alexander", "Waldemar", "Johann", "David")
LISTE(RuMuetter, "Lydia", "Olga", "Maria", "Helene", "Irina", "Valentina", "Katharina", "Natalja")
LISTE(RuFerne, "Karaganda", "Pawlodar", "Omsk", "Nowosibirsk", "Barnaul", "Zelinograd", "Kustanai",
      "Frunse", "Slawgorod")
LISTE(RuKonf, "eva", "eva", "eva", "eva", "son", "son", "son", "ohn")

// --- jugoslawisch --------------------------------------------------------------
LISTE(YuNach, "Petrovic", "Jovanovic", "Hodzic", "Kovacevic", "Babic", "Horvat", "Mehmedovic", "Nikolic",
      "Maric", "Begic")
LISTE(YuJungen, "Dragan", "Goran", "Mirza", "Amir", "Zoran", "Dejan", "Edin", "Ivan")
LISTE(YuMaedchen, "Jasmina", "Mirela", "Sanela", "Ivana", "Vesna", "Amra", "Dragana", "Maja")
LISTE(YuVaeter, "Zoran", "Milan", "Esad", "Slobodan", "Mehmed", "Josip")
LISTE(YuMuetter, "Vesna", "Mirjana", "Senada", "Ljiljana", "Fatima", "Ruza")
LISTE(YuFerne, "Sarajevo", "Tuzla", "Banja Luka", "Belgrad", "Zagreb", "Mostar", "Bihac")
LISTE(YuKonf, "son", "son", "isl", "isl", "kat")

// --- italienisch ----------------------------------------------------------------
LISTE(ItNach, "Russo", "Esposito", "Lombardi", "Romano", "Greco", "Ferrara", "Colombo", "Ricci")
LISTE(ItJungen, "Marco", "Luca", "Salvatore", "Giuseppe", "Antonio", "Alessandro", "Davide")
LISTE(ItMaedchen, "Francesca", "Giulia", "Antonella", "Maria", "Rosaria", "Valentina", "Angela")
LISTE(ItVaeter, "Giovanni", "Antonio", "Vincenzo", "Salvatore", "Francesco")
LISTE(ItMuetter, "Rosa", "Carmela", "Anna", "Giuseppina", "Lucia")
LISTE(ItFerne, "Palermo", "Bari", "Neapel", "Catania", "Foggia")
LISTE(ItKonf, "kat", "kat", "kat", "kat", "ohn")

// --- portugiesisch ----------------------------------------------------------------
LISTE(PtNach, "Pereira", "Ferreira", "Costa", "Rodrigues", "Oliveira", "Fernandes", "Gonçalves")
LISTE(PtJungen, "Paulo", "Rui", "Nuno", "Pedro", "Carlos", "Ricardo")
LISTE(PtMaedchen, "Ana", "Sandra", "Sofia", "Catarina", "Patrícia", "Sílvia")
LISTE(PtVaeter, "Manuel", "José", "António", "Joaquim", "Fernando")
LISTE(PtMuetter, "Fernanda", "Maria", "Rosa", "Conceiçao", "Lurdes")
LISTE(PtFerne, "Porto", "Braga", "Viseu", "Guarda", "Lissabon")
LISTE(PtKonf, "kat", "kat", "kat", "kat", "ohn")

const Herkunft Deutsch{N(DeNach), N(DeJungen), N(DeMaedchen), N(DeVaeter), N(DeMuetter), N(DeFerne), 90,
                       "deu", N(DeKonf), false};
const Herkunft Tuerkisch{N(TrNach), N(TrJungen), N(TrMaedchen), N(TrVaeter), N(TrMuetter), N(TrFerne), 75,
                         "tür", N(TrKonf), false};
const Herkunft Polnisch{N(PlNach), N(PlJungen), N(PlMaedchen), N(PlVaeter), N(PlMuetter), N(PlFerne), 35,
                        "son", N(PlKonf), false};
const Herkunft Russlanddeutsch{N(RuNach), N(RuJungen), N(RuMaedchen), N(RuVaeter), N(RuMuetter), N(RuFerne),
                               10, "deu", N(RuKonf), true};
const Herkunft Jugoslawisch{N(YuNach), N(YuJungen), N(YuMaedchen), N(YuVaeter), N(YuMuetter), N(YuFerne), 40,
                            "son", N(YuKonf), false};
const Herkunft Italienisch{N(ItNach), N(ItJungen), N(ItMaedchen), N(ItVaeter), N(ItMuetter), N(ItFerne), 80,
                           "ita", N(ItKonf), false};
const Herkunft Portugiesisch{N(PtNach), N(PtJungen), N(PtMaedchen), N(PtVaeter), N(PtMuetter), N(PtFerne),
                             70, "son", N(PtKonf), false};

const Herkunft& HerkunftWaehlen() {
  const unsigned z = Zufall(100);
  if (z < 80) return Deutsch;
  if (z < 88) return Tuerkisch;
  if (z < 92) return Russlanddeutsch;
  if (z < 95) return Polnisch;
  if (z < 97) return Jugoslawisch;
  if (z < 99) return Italienisch;
  return Portugiesisch;
}

// Die Orte des Einzugsgebiets: Postleitzahl, Vorwahl, Straßen, Grundschulen,
// Geburtsort der hier Geborenen (Krankenhaus im Ort oder in Hannover).
struct Ort {
  const char* plzOrt;
  const char* vorwahl;
  unsigned stellen;  // Stellen der Rufnummer nach der Vorwahl
  const char* strassen[8];
  const char* schulen[3];
  const char* geburtsort;
};

const Ort Orte[] = {
    {"31275 Lehrte", "05132", 5,
     {"Burgdorfer Str.", "Iltener Str.", "Manskestr.", "Sedanstr.", "Marktstr.", "Ahltener Str.",
      "Gartenstr.", "Friedhofsweg"},
     {"GS Pestalozzistraße", "GS Albert Schweitzer", "GS Am Lindenplatz"},
     "Lehrte"},
    {"31275 Lehrte", "05175", 4,
     {"Kirchstr.", "Hauptstr.", "Am Kampe", "Lindenweg", "Schulstr.", "Feldstr.", "Im Winkel", "Ringstr."},
     {"GS Hämelerwald", "GS Immensen", "GS Arpke"},
     "Lehrte"},
    {"31319 Sehnde", "05138", 4,
     {"Peiner Str.", "Mittelstr.", "Nordstr.", "Gartenstr.", "Breite Str.", "Am Papenholz", "Lindenstr.",
      "Heinrichstr."},
     {"GS Sehnde", "GS Ilten", "GS Höver"},
     "Sehnde"},
    {"31303 Burgdorf", "05136", 4,
     {"Marktstr.", "Gartenstr.", "Celler Tor", "Uetzer Str.", "Wallgartenstr.", "Feldweg",
      "Rubensplatz", "Hannov. Str."},
     {"GS Burgdorf-Süd", "GS Rubensplatz", "GS Otze"},
     "Burgdorf"},
    {"31311 Uetze", "05173", 4,
     {"Marktstr.", "Katenser Str.", "Bahnhofstr.", "Hindenburgstr.", "Am Schloßpark", "Eichenweg",
      "Dollberger Str.", "Schulweg"},
     {"GS Uetze", "GS Dollbergen", "GS Hänigsen"},
     "Burgdorf"},
    {"30559 Hannover", "0511", 6,
     {"Eisteichweg", "Ostfeldstr.", "Sehnder Str.", "Kreuzbreite", "Am Tönniesberg", "Höveler Str.",
      "Lehrter Str.", "Wülferoder Str."},
     {"GS Anderten", "GS Kirchrode", "GS Misburg"},
     "Hannover"},
};

std::string Zwei(unsigned n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02u", n % 100);
  return b;
}

// Ein Tag im Jahr (1 bis 365) als Tag und Monat.
void TagImJahr(unsigned t, unsigned& tag, unsigned& monat) {
  static const unsigned laenge[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  monat = 0;
  while (t > laenge[monat]) t -= laenge[monat++];
  tag = t;
  ++monat;
}

// Geboren zwischen 1. Juli des Vorjahres und 30. Juni von jahr.
std::string Geburtsdatum(unsigned jahr) {
  unsigned tag, monat;
  TagImJahr(1 + Zufall(365), tag, monat);
  const unsigned j = monat >= 7 ? jahr - 1 : jahr;
  return Zwei(tag) + "." + Zwei(monat) + "." + Zwei(j);
}

// Erster Schultag nach den Sommerferien in Niedersachsen (etwa).
std::string Schulanfang(unsigned jahr) {
  static const char* const tage[] = {"05.08.", "04.08.", "02.08.", "08.08.", "07.08.", "06.08.",
                                     "18.08.", "15.08.", "14.08.", "12.08.", "11.08.", "10.08.",
                                     "09.08.", "07.08.", "05.08.", "04.08.", "03.08.", "01.08."};
  return std::string(tage[jahr % 18]) + Zwei(jahr);
}

std::string Rufnummer(const Ort& o) {
  std::string t = o.vorwahl;
  t += char('2' + Zufall(8));
  for (unsigned k = 1; k < o.stellen; ++k) t += char('0' + Zufall(10));
  return t;
}

std::string Schueler(int stufe, char zug) {
  const Herkunft& h = HerkunftWaehlen();
  const Ort& ort = Orte[Zufall(sizeof Orte / sizeof Orte[0])];
  const bool junge = Zufall(2) == 0;
  const std::string nachname = h.nachnamen[Zufall(h.nNach)];

  // Jahrgang 5 im Sommer 1997: eingeschult 1993, geboren 1986/87. Einige
  // wurden ein Jahr später eingeschult und sind so ein Jahr älter.
  const unsigned einschulung = 93 - unsigned(stufe - 5);
  unsigned geburtsjahr = einschulung - 6;
  if (Prozent(7)) --geburtsjahr;
  const bool hierGeboren = Prozent(h.hierGeboren);
  const std::string geburtsort = hierGeboren ? ort.geburtsort : h.ferne[Zufall(h.nFerne)];

  // Zugezogen erst nach Jahrgang 5: Aussiedler meist, sonst wenige.
  unsigned eintrittJahr = 97 - unsigned(stufe - 5);
  bool spaeter = false;
  if (stufe > 5 && ((h.spaetZugezogen && !hierGeboren && Prozent(70)) || Prozent(5))) {
    spaeter = true;
    eintrittJahr += 1 + Zufall(unsigned(stufe - 5));
    if (eintrittJahr > 97) eintrittJahr = 97;
  }
  std::string einschulungGS;
  std::string abgebende;
  std::string eintritt;
  if (h.spaetZugezogen && !hierGeboren) {
    einschulungGS = Zwei(einschulung);  // im Herkunftsland: nur das Jahr bekannt
    abgebende = spaeter ? "Schule Kasachstan" : ort.schulen[Zufall(3)];
    if (Zufall(3) == 0 && spaeter) abgebende = "Schule Russland";
  } else {
    einschulungGS = Prozent(15) ? Zwei(einschulung) : Schulanfang(einschulung);
    abgebende = ort.schulen[Zufall(3)];
    if (spaeter) {
      static const char* const andere[] = {"HS Lehrte", "RS Lehrte", "OS Sehnde", "RS Burgdorf",
                                           "HS Uetze", "OS Misburg", "RS Peine", "Gym. Lehrte"};
      abgebende = Eins(andere);
    }
  }
  eintritt = Schulanfang(eintrittJahr);
  if (spaeter && Zufall(2) == 0) {
    // Mitten im Schuljahr eintrittJahr/eintrittJahr+1, spätestens Oktober 1997.
    static const unsigned monate[] = {9, 10, 11, 1, 2, 3, 4, 5};
    const unsigned monat = eintrittJahr >= 97 ? 9 + Zufall(2) : monate[Zufall(8)];
    const unsigned jahr = monat >= 8 ? eintrittJahr : eintrittJahr + 1;
    eintritt = Zwei(1 + Zufall(28)) + "." + Zwei(monat) + "." + Zwei(jahr);
  }

  // Erziehungsberechtigt: meist die Mutter, sonst der Vater; wenige
  // Familiennamen weichen ab (wieder verheiratet).
  const bool mutter = Zufall(3) != 0;
  std::string erzName = nachname;
  if (&h == &Deutsch && Prozent(6)) erzName = Eins(DeNach);
  const std::string erzVorname = mutter ? h.muetter[Zufall(h.nMu)] : h.vaeter[Zufall(h.nV)];

  std::string gruppe = std::to_string(stufe) + zug;
  if (gruppe.size() == 2) gruppe = " " + gruppe;
  // Getrennte Anweisungen: die Reihenfolge der Zufallszahlen hängt sonst vom
  // Übersetzer ab.
  std::string strasse = ort.strassen[Zufall(8)];
  strasse += " " + std::to_string(1 + Zufall(80));

  const std::string felder[18] = {gruppe,
                                  nachname,
                                  junge ? h.jungen[Zufall(h.nJ)] : h.maedchen[Zufall(h.nM)],
                                  junge ? "m" : "w",
                                  Rufnummer(ort),
                                  Geburtsdatum(geburtsjahr),
                                  geburtsort,
                                  h.staat,
                                  h.konfessionen[Zufall(h.nKonf)],
                                  erzName,
                                  erzVorname,
                                  strasse,
                                  ort.plzOrt,
                                  einschulungGS,
                                  abgebende,
                                  eintritt,
                                  "",
                                  ""};
  // Höchstlängen der Felder, wie das Formular sie annimmt.
  static const int maxLaenge[18] = {3, 20, 20, 1, 14, 8, 20, 3, 3, 20, 20, 20, 20, 8, 20, 8, 8, 3};
  std::string zeile;
  for (int k = 0; k < 18; ++k) {
    const KurzText feld = Basis::AusUtf8(felder[k]);
    if (feld.Laenge() > maxLaenge[k] || feld.Utf8() != felder[k])
      std::fprintf(stderr, "Feld %d passt nicht: %s\n", k + 1, felder[k].c_str());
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
      const int anzahl = 26 + int(Zufall(5));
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
