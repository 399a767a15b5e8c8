// Erzeugung der Vorführdaten. Stichtag der Einschulung ist der 30. Juni: wer
// bis dahin sechs wird, kommt im August in die Grundschule; nach vier Jahren
// Grundschule folgt Klasse 5 der Gesamtschule. Geschwister teilen Familie,
// Anschrift und Telefon; Zugezogene kommen mitten im Schuljahr dazu.
#include "vorfuehrdaten.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/cp437.h"
#include "register/bank.h"
#include "vorfuehrdaten_tafeln.h"

namespace Vorfuehrdaten {
namespace {

constexpr int Schuljahr = 1997;  // 1997/98

// Every draw advances this one state, so the order of calls fixes the data: an extra or dropped
// Zufall changes what all later draws return. Erzeugen resets it.
uint64_t zustand;

// A linear congruential step modulo 2^64. The shift drops the low bits, which repeat with short
// periods. The result lies in 0 to n - 1, and n must not be 0.
unsigned Zufall(unsigned n) {
  zustand = zustand * 6364136223846793005ULL + 1442695040888963407ULL;
  return unsigned((zustand >> 33) % n);
}
bool Prozent(int p) { return int(Zufall(100)) < p; }
// A value listed twice comes up twice as often; the tables use this for weighting. The list must
// not be empty, or Zufall divides by zero.
const char* Eins(Liste l) { return l.p[Zufall(unsigned(l.n))]; }

// Tage seit dem 1.1.1970.
int Tag(int j, int m, int t) {
  // January and February count as months of the year before, so that the leap day comes last in
  // the counted year. Tag(1970, 1, 1) thus becomes day 306 of 1969, and the sum 719468 - 719468
  // gives 0.
  j -= m <= 2;
  const int era = j / 400;
  const int yoe = j - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t - 1;
  return era * 146097 + (yoe * 365 + yoe / 4 - yoe / 100 + doy) - 719468;
}
struct Datum {
  int j, m, t;
};
// The inverse of Tag. mp counts months from March, so 10 and 11 are January and February, and for
// these the year goes up by one at the end.
Datum Zivil(int z) {
  z += 719468;
  const int era = z / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int t = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (m <= 2), m, t};
}
// Day 0 was a Thursday, hence the 3. The formula holds for z from -3 upwards.
int Wochentag(int z) { return (z + 3) % 7; }  // 0 = Montag

std::string Zwei(int n) {
  char b[4] = {char('0' + n / 10 % 10), char('0' + n % 10), 0, 0};
  return b;
}
std::string Jahr(int j) { return Zwei(j % 100); }
std::string DatumText(int z) {
  const Datum d = Zivil(z);
  return Zwei(d.t) + "." + Zwei(d.m) + "." + Jahr(d.j);
}

// Einschulung am Sonnabend nach Schuljahresbeginn.
int Einschulungstag(int jahr) {
  // 4 August 1993 was a Wednesday, so 1993 gives Saturday, 7 August.
  int z = Tag(jahr, 8, 4);
  while (Wochentag(z) != 5) ++z;
  return z;
}
// Ein Schultag ab z: Montag bis Freitag, nicht in Sommer- und Weihnachtsferien.
int Schultag(int z) {
  // Each jump is tested again, since its target can be a free day too: 24 December 1994 leads to 7
  // January 1995, a Saturday, and from there to Monday the 9th.
  for (;;) {
    const Datum d = Zivil(z);
    if (d.m == 7) z = Tag(d.j, 8, 1);
    else if ((d.m == 12 && d.t >= 22) || (d.m == 1 && d.t < 7)) z = Tag(d.j + (d.m == 12), 1, 7);
    else if (Wochentag(z) >= 5) ++z;
    else return z;
  }
}
int SchuljahrVon(int z) {
  const Datum d = Zivil(z);
  return d.m >= 8 ? d.j : d.j - 1;
}

// Field widths count CP437 bytes, one per character, whereas UTF-8 takes two for ß or ü.
int Cp437Laenge(const std::string& utf8) { return int(Cp437::AusUtf8(utf8).size()); }

struct Familie {
  const Herkunft* h;
  const Ort* ort;
  std::string nachname, erzName, erzVorname, strasse, plzOrt, telefon, gs, fernOrt;
  const char* staat;
  const char* konf;
  int zuzug = 0;  // Tag des Zuzugs; 0: schon immer hier
  // geburten and vornamen grow together at the end of KindAnlegen, so their size is the number of
  // children created so far.
  std::vector<int> geburten;
  std::vector<std::string> vornamen;
};

template <class T>
const T& NachGewicht(const T* tafel, size_t n, int summe) {
  // summe must equal the sum of the weights. With r = 50 in Orte, Garbsen (45) is passed, 5
  // remain, and 5 < 22 picks Seelze.
  int r = int(Zufall(unsigned(summe)));
  for (size_t i = 0; i < n; ++i) {
    if (r < tafel[i].gewicht) return tafel[i];
    r -= tafel[i].gewicht;
  }
  return tafel[n - 1];
}

// Lange Straßennamen kürzt das Büro auf "Str."; passt es dann noch nicht,
// wird eine andere Anschrift gezogen.
std::string Strasse(const Ort& o) {
  for (;;) {
    std::string s = Eins(o.strassen);
    std::string nr = std::to_string(1 + Zufall(Prozent(70) ? 60 : 140));
    if (Prozent(8)) nr += char('a' + Zufall(2));
    if (Cp437Laenge(s + " " + nr) > 20) {
      const size_t p = s.find("straße");
      // The 7 is a byte count: ß takes two bytes in UTF-8. "Davenstedter Straße 12" has 22
      // characters and becomes "Davenstedter Str. 12" with exactly 20; house number 112 would
      // still be too long and leads to a new draw.
      if (p != std::string::npos) s.replace(p, 7, "str.");
      const size_t q = s.find("Straße");
      if (q != std::string::npos) s.replace(q, 7, "Str.");
    }
    if (Cp437Laenge(s + " " + nr) <= 20) return s + " " + nr;
  }
}

Familie NeueFamilie() {
  static const int herkunftSumme = [] {
    int s = 0;
    for (size_t i = 0; i < HerkunftAnzahl; ++i) s += Herkuenfte[i].gewicht;
    return s;
  }();
  Familie f;
  f.h = &NachGewicht(Herkuenfte, HerkunftAnzahl, herkunftSumme);
  f.ort = &NachGewicht(Orte, OrtAnzahl, 100);
  const Herkunft& h = *f.h;
  f.nachname = Eins(h.nachnamen);
  f.erzName = f.nachname;
  // The row is recognised by its address, not by its contents. The loop ends only if the list
  // holds at least two different names.
  if (&h == &Deutsch && Prozent(10))
    while (f.erzName == f.nachname) f.erzName = Eins(Deutsch.nachnamen);
  f.erzVorname = Prozent(h.vaterProzent) ? Eins(h.vaeter) : Eins(h.muetter);
  f.strasse = Strasse(*f.ort);
  f.plzOrt = std::string(Eins(f.ort->plz)) + " " + f.ort->name;
  f.gs = Eins(f.ort->grundschulen);
  f.fernOrt = Eins(h.fern);
  f.staat = Eins(h.staaten);
  f.konf = Eins(h.konfessionen);
  if (Prozent(h.zuzugProzent)) {
    const int von = Tag(h.zuzugVon, 1, 1);
    // Nobody moves in after 30 September 1997. With the at most 34 days added in KindAnlegen, the
    // latest entry is 3 November, still within the school year.
    const int bis = std::min(Tag(h.zuzugBis, 12, 31), Tag(Schuljahr, 9, 30));
    f.zuzug = von + int(Zufall(unsigned(bis - von + 1)));
  }
  // Frisch Zugezogene haben oft noch kein Telefon.
  const bool ohneTelefon = (f.zuzug > Tag(Schuljahr, 3, 1) && Prozent(60)) || Prozent(1);
  if (!ohneTelefon) {
    f.telefon = f.ort->vorwahl;
    const int stellen = f.ort->ziffernVon + int(Zufall(unsigned(f.ort->ziffernBis - f.ort->ziffernVon + 1)));
    // The first digit after the area code is 2 to 9, so no number starts with 0 or 1.
    f.telefon += char('2' + Zufall(8));
    for (int k = 1; k < stellen; ++k) f.telefon += char('0' + Zufall(10));
  }
  return f;
}

// Die Schule vor dem Zuzug, so lang, wie das Feld fasst.
std::string FruehereSchule(const Familie& f, int stufeBeiEintritt) {
  // Without auslandsSchule the family comes from within Germany, and the grade at entry decides
  // between the two school lists.
  if (f.h->auslandsSchule == nullptr) return Eins(stufeBeiEintritt <= 6 ? SchulenUnten : SchulenOben);
  const std::string muster = f.h->auslandsSchule;
  std::vector<std::string> wahl;
  // The candidates run from long to short. "Schule Nr. 12 Omsk" fits with 18 characters; "Schule
  // Nr. 12 Karaganda" has 23, so "Schule in Karaganda" with 19 is taken.
  if (muster.ends_with("Nr.")) wahl.push_back(muster + " " + std::to_string(1 + Zufall(40)) + " " + f.fernOrt);
  wahl.push_back("Schule in " + f.fernOrt);
  wahl.push_back("Schule " + f.fernOrt);
  for (const std::string& s : wahl)
    if (Cp437Laenge(s) <= 20) return s;
  return f.fernOrt;
}

struct Schueler {
  std::string feld[Bank::FeldAnzahl + 1];
};

// Ein Kind der Familie im Jahrgang stufe; zwilling: Geburtstag des
// Geschwisters im selben Jahrgang. false, wenn kein Geburtstag passt.
bool KindAnlegen(Familie& f, int stufe, char zug, int zwilling, Schueler& s) {
  // For grade 10 this gives 1992 and 1988, for grade 5 it gives 1997 and 1993. Regular birthdays
  // for grade 5 then run from 1 July 1986 to 30 June 1987.
  const int eintrittsJahr = Schuljahr - (stufe - 5);
  const int einschulJahr = eintrittsJahr - 4;
  const bool aelter = Prozent(f.zuzug > 0 && f.h->auslandsSchule ? 12 : 4);  // zurückgestellt
  const int von = Tag(einschulJahr - 7 - aelter, 7, 1);
  const int bis = Tag(einschulJahr - 6 - aelter, 6, 30);
  int geburt = zwilling;
  // A twin brings its birthday along and skips the search. Otherwise siblings must be at least 300
  // days apart; after 20 misses the family is left unchanged.
  for (int versuch = 0; geburt == 0 && versuch < 20; ++versuch) {
    const int g = von + int(Zufall(unsigned(bis - von + 1)));
    if (std::all_of(f.geburten.begin(), f.geburten.end(), [g](int x) { return std::abs(g - x) >= 300; }))
      geburt = g;
  }
  if (geburt == 0) return false;

  const bool junge = Prozent(50);
  std::string vorname;
  for (int versuch = 0; versuch < 20; ++versuch) {
    vorname = junge ? Eins(f.h->jungen) : Eins(f.h->maedchen);
    if (std::find(f.vornamen.begin(), f.vornamen.end(), vorname) == f.vornamen.end()) break;
  }
  // Needed because the loop above may also end after 20 tries with a name the family already has.
  if (std::find(f.vornamen.begin(), f.vornamen.end(), vorname) != f.vornamen.end()) return false;

  // A zuzug of 0 is less than any birthday drawn here, so families that were always here get a
  // local birthplace.
  const bool imAusland = f.zuzug > geburt;
  const std::string geburtsort = !imAusland ? Eins(f.ort->geburtsorte) : Prozent(75) ? f.fernOrt : Eins(f.h->fern);

  const int einschulung = Einschulungstag(einschulJahr);
  std::string gs;
  // Wer anderswo eingeschult wurde, von dem kennt das Büro oft nur das Jahr;
  // im Ausland begann die Schule am 1. September.
  if (f.zuzug > einschulung)
    gs = f.h->auslandsSchule && Prozent(50) ? "01.09." + Jahr(einschulJahr) : Jahr(einschulJahr);
  else
    gs = Prozent(70) ? DatumText(einschulung) : Jahr(einschulJahr);

  const int beginn = Tag(eintrittsJahr, 8, 1);
  std::string eintritt = DatumText(beginn);
  std::string abgebend = f.gs;
  if (f.zuzug > beginn) {
    const int tag = Schultag(f.zuzug + 5 + int(Zufall(30)));
    eintritt = DatumText(tag);
    // Turns today's grade into the grade at entry: someone now in grade 8 who came in March 1996,
    // school year 1995, was then in grade 6.
    abgebend = FruehereSchule(f, stufe - (Schuljahr - SchuljahrVon(tag)));
  }

  // Pads to three characters, so that " 5a" is as wide as "10a".
  std::string gruppe = std::to_string(stufe) + zug;
  if (gruppe.size() == 2) gruppe = " " + gruppe;
  // The position is the field number in Bank: 5 is the telephone, 14 the first school enrolment,
  // 16 the entry. Index 0 stays empty.
  const std::string felder[Bank::FeldAnzahl + 1] = {
      "", gruppe, f.nachname, vorname, junge ? "m" : "w", f.telefon, DatumText(geburt), geburtsort,
      f.staat, f.konf, f.erzName, f.erzVorname, f.strasse, f.plzOrt, gs, abgebend, eintritt,
      "",  // Abgang: alle sind noch an der Schule
      ""};
  for (int k = 1; k <= Bank::FeldAnzahl; ++k) s.feld[k] = felder[k];
  f.geburten.push_back(geburt);
  f.vornamen.push_back(vorname);
  return true;
}

std::string Zeile(const Schueler& s, std::string& fehler) {
  std::string zeile;
  for (int k = 1; k <= Bank::FeldAnzahl; ++k) {
    const std::string cp = Cp437::AusUtf8(s.feld[k]);
    // Converting there and back reveals characters that CP437 lacks. Errors are only collected, so
    // one run reports them all.
    if (Cp437::NachUtf8(cp) != s.feld[k]) fehler += "Feld " + std::to_string(k) + " nicht in CP437: " + s.feld[k] + "\n";
    if (int(cp.size()) > Bank::FeldLaenge[k])
      fehler += "Feld " + std::to_string(k) + " zu lang: " + s.feld[k] + "\n";
    if (k > 1) zeile += '\t';
    zeile += cp;
  }
  return zeile;
}

}  // namespace

Ergebnis Erzeugen() {
  zustand = 1997;
  Ergebnis e;
  std::vector<Familie> familien;
  // Von oben nach unten: ältere Geschwister sind schon da, wenn die jüngeren kommen.
  for (int stufe = 10; stufe >= 5; --stufe) {
    const size_t ersteDieserStufe = familien.size();
    for (char zug = 'a'; zug <= 'd'; ++zug) {
      const int anzahl = 26 + int(Zufall(5));
      for (int k = 0; k < anzahl; ++k) {
        Schueler s;
        bool fertig = false;
        if (Prozent(1) && familien.size() > ersteDieserStufe) {
          // A twin joins a family first created in this grade that has one child so far. The
          // reference holds only until the next push_back on familien, which may move the
          // elements.
          Familie& f = familien[ersteDieserStufe + Zufall(unsigned(familien.size() - ersteDieserStufe))];
          if (f.geburten.size() == 1) fertig = KindAnlegen(f, stufe, zug, f.geburten.back(), s);
        }
        if (!fertig && ersteDieserStufe > 0 && Prozent(14)) {
          // Only families from higher grades qualify, so in grade 10 there are none. Three
          // children are the limit.
          Familie& f = familien[Zufall(unsigned(ersteDieserStufe))];
          if (f.geburten.size() < 3) fertig = KindAnlegen(f, stufe, zug, 0, s);
        }
        while (!fertig) {
          familien.push_back(NeueFamilie());
          fertig = KindAnlegen(familien.back(), stufe, zug, 0, s);
        }
        e.zeilen.push_back(Zeile(s, e.fehler));
      }
    }
  }
  // Sorts the finished CP437 lines with the comparison from Bank; equal records keep the order in
  // which they were created.
  std::stable_sort(e.zeilen.begin(), e.zeilen.end(), [](const std::string& a, const std::string& b) {
    return Bank::SatzKleiner(Bank::SatzZeile::Aus(a), Bank::SatzZeile::Aus(b));
  });
  return e;
}

std::string DateiInhalt(const std::vector<std::string>& zeilen) {
  std::string d;
  for (const std::string& z : zeilen) d += z + "\r\n";
  return d;
}

}  // namespace Vorfuehrdaten
