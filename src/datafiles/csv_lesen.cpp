#include "csv_lesen.h"

#include "../register/bank.h"
#include "kodierung.h"

namespace Datei::CsvLesen {

namespace {

using Zelle = std::u32string;
using Reihe = std::vector<Zelle>;

bool Zeilenende(char32_t c) { return c == '\r' || c == '\n'; }

// Liest Reihe für Reihe nach RFC 4180, nachsichtig: ein Anführungszeichen
// mitten in einem Feld ohne Anführung ist Text, Blanks vor einem
// angeführten Feld fallen weg, Text hinter dem schließenden Zeichen gehört
// noch zum Feld. Ein Zeilenende in einem Feld wird ein Blank.
struct Leser {
  std::u32string_view t;
  char32_t trenner;
  size_t i = 0;

  bool NaechsteReihe(Reihe& r) {
    r.clear();
    if (i >= t.size()) return false;
    Zelle z;
    bool angefuehrt = false, warAngefuehrt = false;
    while (i < t.size()) {
      const char32_t c = t[i];
      if (angefuehrt) {
        ++i;
        if (c == '"') {
          if (i < t.size() && t[i] == '"') {
            z += '"';
            ++i;
          } else {
            angefuehrt = false;
          }
        } else if (Zeilenende(c)) {
          if (c == '\r' && i < t.size() && t[i] == '\n') ++i;
          z += ' ';
        } else {
          z += c;
        }
        continue;
      }
      if (c == '"' && !warAngefuehrt && z.find_first_not_of(U' ') == Zelle::npos) {
        z.clear();
        angefuehrt = warAngefuehrt = true;
        ++i;
        continue;
      }
      if (c == trenner) {
        r.push_back(std::move(z));
        z.clear();
        warAngefuehrt = false;
        ++i;
        continue;
      }
      if (Zeilenende(c)) {
        ++i;
        if (c == '\r' && i < t.size() && t[i] == '\n') ++i;
        break;
      }
      z += c;
      ++i;
    }
    r.push_back(std::move(z));
    return true;
  }
};

bool LeereReihe(const Reihe& r) {
  for (const Zelle& z : r)
    if (z.find_first_not_of(U" \t") != Zelle::npos) return false;
  return true;
}

// Das Trennzeichen, mit dem die ersten Reihen am einheitlichsten in
// mindestens zwei Spalten zerfallen; 0, wenn keines es tut.
char32_t TrennerErkennen(std::u32string_view t) {
  char32_t bester = 0;
  long besteWertung = 0;
  for (char32_t k : {U';', U'\t', U','}) {
    Leser l{t, k};
    Reihe r;
    size_t erste = 0;
    long gleich = 0;
    for (int n = 0; n < 20 && l.NaechsteReihe(r);) {
      if (LeereReihe(r)) continue;
      if (n++ == 0) erste = r.size();
      if (r.size() == erste) ++gleich;
    }
    if (erste < 2) continue;
    const long wertung = gleich * 1000 + long(erste < 999 ? erste : 999);
    if (wertung > besteWertung) {
      besteWertung = wertung;
      bester = k;
    }
  }
  return bester;
}

// Ziele einer Spalte: die Felder 1 bis 18, dazu Teile, die zusammen ein
// Feld ergeben.
enum : int { Keins = 0, Plz = 21, Ort = 22, HausNr = 23 };

struct Name {
  const char* form;
  int ziel;
};
const Name Namen[] = {
    {"gruppe", 1}, {"klasse", 1}, {"kl", 1}, {"lerngruppe", 1}, {"stammgruppe", 1},
    {"klassenbezeichnung", 1},
    {"nachname", 2}, {"name", 2}, {"familienname", 2}, {"zuname", 2},
    {"vorname", 3}, {"rufname", 3}, {"vornamen", 3},
    {"geschlecht", 4}, {"geschl", 4}, {"mw", 4},
    {"telefon", 5}, {"tel", 5}, {"telefonnr", 5}, {"telefonnummer", 5}, {"telnr", 5}, {"fon", 5},
    {"festnetz", 5},
    {"geburtsdat", 6}, {"geburtsdatum", 6}, {"gebdatum", 6}, {"gebdat", 6}, {"geboren", 6},
    {"geburtstag", 6}, {"gebam", 6},
    {"geburtsort", 7}, {"gebort", 7}, {"geborenin", 7},
    {"staatsang", 8}, {"staatsangeh", 8}, {"staatsangehoerigkeit", 8}, {"nationalitaet", 8},
    {"staatsbuergerschaft", 8},
    {"konfession", 9}, {"religion", 9}, {"bekenntnis", 9}, {"konf", 9}, {"rel", 9},
    {"religionszugehoerigkeit", 9}, {"religionsbekenntnis", 9},
    {"erzname", 10}, {"erznachname", 10}, {"erziehungsberechtigter", 10}, {"erziehungsberechtigte", 10},
    {"nameerziehungsberechtigter", 10}, {"nachnameerziehungsberechtigter", 10}, {"elternname", 10},
    {"erzvorname", 11}, {"vornameerziehungsberechtigter", 11}, {"vornameerziehungsberechtigte", 11},
    {"strassenr", 12}, {"strasse", 12}, {"str", 12}, {"strassehausnr", 12}, {"strassehausnummer", 12},
    {"strasseundhausnummer", 12}, {"anschrift", 12}, {"adresse", 12},
    {"hausnummer", HausNr}, {"hausnr", HausNr}, {"nr", HausNr},
    {"plzort", 13}, {"plz", Plz}, {"postleitzahl", Plz}, {"ort", Ort}, {"wohnort", Ort}, {"stadt", Ort},
    {"einschgs", 14}, {"einschulung", 14}, {"einschulunggs", 14}, {"einschulungsdatum", 14},
    {"einschulungsjahr", 14},
    {"abgschule", 15}, {"abgebendeschule", 15}, {"herkunftsschule", 15}, {"vorherigeschule", 15},
    {"grundschule", 15},
    {"eintrigs", 16}, {"eintrittigs", 16}, {"eintritt", 16}, {"eintrittsdatum", 16}, {"aufnahmedatum", 16},
    {"aufnahme", 16},
    {"abgangigs", 17}, {"abgang", 17}, {"abgangsdatum", 17}, {"austritt", 17}, {"austrittsdatum", 17},
    {"abschluss", 18}, {"abschl", 18}, {"schulabschluss", 18},
};

int ZielVon(const Zelle& kopf) {
  const std::u32string form = NamensForm(kopf);
  for (const Name& n : Namen) {
    const std::string_view s = n.form;
    if (s.size() != form.size()) continue;
    bool gleich = true;
    for (size_t k = 0; k < s.size() && gleich; ++k) gleich = char32_t(s[k]) == form[k];
    if (gleich) return n.ziel;
  }
  return Keins;
}

Zelle Getrimmt(const Zelle& z) {
  const size_t a = z.find_first_not_of(U' ');
  if (a == Zelle::npos) return Zelle();
  return z.substr(a, z.find_last_not_of(U' ') - a + 1);
}

bool Ziffern(std::u32string_view s) {
  if (s.empty()) return false;
  for (char32_t c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

Zelle Zweistellig(std::u32string_view s) { return s.size() == 1 ? U"0" + Zelle(s) : Zelle(s); }

// 05.06.1984, 5.6.84 und 1984-06-05 (auch mit Uhrzeit dahinter) werden
// 05.06.84; bei der Einschulung auch ein Jahr allein (1990 wird 90).
Zelle Datum(const Zelle& v, bool jahrAllein) {
  if (jahrAllein && v.size() == 4 && Ziffern(v)) return v.substr(2);
  std::u32string_view s = v;
  const size_t zeit = s.find_first_of(U" T");
  if (s.find(U'-') != std::u32string_view::npos && zeit != std::u32string_view::npos) s = s.substr(0, zeit);
  if (s.size() == 10 && s[4] == '-' && s[7] == '-' && Ziffern(s.substr(0, 4)) && Ziffern(s.substr(5, 2)) &&
      Ziffern(s.substr(8, 2)))
    return Zelle(s.substr(8, 2)) + U"." + Zelle(s.substr(5, 2)) + U"." + Zelle(s.substr(2, 2));
  const size_t p1 = v.find('.'), p2 = p1 == Zelle::npos ? Zelle::npos : v.find('.', p1 + 1);
  if (p2 == Zelle::npos) return v;
  const std::u32string_view t = std::u32string_view(v).substr(0, p1), m = std::u32string_view(v).substr(p1 + 1, p2 - p1 - 1),
                            j = std::u32string_view(v).substr(p2 + 1);
  if (!Ziffern(t) || !Ziffern(m) || t.size() > 2 || m.size() > 2 || !Ziffern(j) || (j.size() != 2 && j.size() != 4))
    return v;
  return Zweistellig(t) + U"." + Zweistellig(m) + U"." + Zelle(j.substr(j.size() - 2));
}

Zelle Klein(Zelle z) {
  for (char32_t& c : z)
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
  return z;
}

// Geschlecht m/w auch ausgeschrieben; Staatsangehörigkeit und Konfession
// sind die ersten drei Buchstaben des Wortes (deutsch, evangelisch).
Zelle Kennung(int feld, const Zelle& v) {
  const Zelle k = Klein(v);
  if (feld == 4) {
    if (k == U"m" || k == U"männlich" || k == U"maennlich") return U"m";
    if (k == U"w" || k == U"weiblich") return U"w";
    return v;
  }
  static const char32_t* const codes[2][5] = {{U"deu", U"tür", U"ita", U"spa", U"son"},
                                              {U"kat", U"eva", U"isl", U"son", U"ohn"}};
  for (const char32_t* c : codes[feld - 8])
    if (k.size() > 3 && k.compare(0, 3, c) == 0) return c;
  return v;
}

struct Umsetzer {
  Ergebnis& e;

  KurzText Cp437(const Zelle& z) {
    KurzText t;
    for (char32_t c : z) {
      if (t.Laenge() == 255) break;
      t += Kodierung::NachCp437(c, e.ersetzt);
    }
    return t;
  }

  // Ein Feldwert in der Form des Registers, auf die Feldlänge gekürzt.
  Bank::FeldText Feld(int feld, Zelle v) {
    for (char32_t& c : v)
      if (c < 0x20) c = ' ';  // kein Tabulator in einer Satzzeile
    v = Getrimmt(v);
    // Eine Formel-Sperre aus dem Export ("'=..."): das Apostroph ist nicht Teil der Daten.
    if (v.size() >= 2 && v[0] == '\'' && (v[1] == '=' || v[1] == '+' || v[1] == '-' || v[1] == '@' || v[1] == '\''))
      v.erase(0, 1);
    if (feld == 6 || feld == 14 || feld == 16 || feld == 17) v = Datum(v, feld == 14);
    if (feld == 4 || feld == 8 || feld == 9) v = Kennung(feld, v);
    KurzText t = Cp437(v);
    if (t.Laenge() > Bank::FeldLaenge[feld]) {
      t.Kuerzen(Bank::FeldLaenge[feld]);
      ++e.gekuerzt;
    }
    Bank::SatzFelder f;
    Bank::FeldUebernehmen(f, feld, t);  // die Gruppe rechtsbündig in drei Zeichen
    return f.Feld[feld];
  }
};

void Auslassen(Ergebnis& e, const KurzText& name) {
  for (const KurzText& n : e.ausgelassen)
    if (n.Bytes() == name.Bytes()) return;
  e.ausgelassen.push_back(name);
}

KurzText SpaltenName(size_t nr) { return "Spalte "_t + Basis::ZahlText(long(nr)); }

}  // namespace

std::u32string NamensForm(std::u32string_view name) {
  std::u32string f;
  for (char32_t c : name) {
    if (c >= 'A' && c <= 'Z') c += 0x20;
    if (c == U'Ä' || c == U'ä') f += U"ae";
    else if (c == U'Ö' || c == U'ö') f += U"oe";
    else if (c == U'Ü' || c == U'ü') f += U"ue";
    else if (c == U'ß' || c == U'ẞ') f += U"ss";
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c > 0x7F) f += c;
  }
  return f;
}

Ergebnis Einlesen(std::string_view roh, size_t maxSaetze) {
  Ergebnis e;
  const Kodierung::Art art = Kodierung::TabelleErkennen(roh);
  if (art == Kodierung::Art::Unlesbar) return e;
  std::u32string text = Kodierung::Entschluesseln(roh, art);
  if (const size_t z = text.find(U'\x1A'); z != std::u32string::npos) text.resize(z);
  std::u32string_view rest = text;

  // "sep=;" in der ersten Zeile nennt das Trennzeichen selbst.
  char32_t trenner = 0;
  if (rest.size() >= 5 && NamensForm(rest.substr(0, 3)) == U"sep" && rest[3] == '=' &&
      (rest.size() == 5 || Zeilenende(rest[5]))) {
    trenner = rest[4];
    rest.remove_prefix(rest.size() > 6 && rest[5] == '\r' && rest[6] == '\n' ? 7 : std::min<size_t>(rest.size(), 6));
  } else {
    trenner = TrennerErkennen(rest);
  }
  if (trenner == 0) return e;

  Leser l{rest, trenner};
  Reihe erste;
  while (l.NaechsteReihe(erste) && LeereReihe(erste)) {
  }
  if (erste.size() < 2) return e;
  e.tabelle = true;

  // Benennt die erste Reihe Spalten? Ja, wenn mindestens zwei Namen
  // bekannt sind oder jeder nicht leere es ist.
  std::vector<int> ziele(erste.size(), Keins);
  int bekannt = 0, benannt = 0;
  for (size_t s = 0; s < erste.size(); ++s) {
    ziele[s] = ZielVon(erste[s]);
    if (ziele[s] != Keins) ++bekannt;
    if (!Getrimmt(erste[s]).empty()) ++benannt;
  }
  const bool kopf = bekannt >= 2 || (bekannt >= 1 && bekannt == benannt);
  Umsetzer u{e};
  if (kopf) {
    // Zwei Spalten für dasselbe Feld: die erste gilt.
    std::vector<bool> vergeben(30, false);
    for (size_t s = 0; s < ziele.size(); ++s) {
      if (ziele[s] == Keins) continue;
      if (vergeben[size_t(ziele[s])]) ziele[s] = Keins;
      else vergeben[size_t(ziele[s])] = true;
    }
    for (size_t s = 0; s < ziele.size(); ++s) {
      if (ziele[s] != Keins || Getrimmt(erste[s]).empty()) continue;
      Auslassen(e, u.Cp437(Getrimmt(erste[s])));
    }
  } else {
    for (size_t s = 0; s < ziele.size(); ++s) ziele[s] = s < Bank::FeldAnzahl ? int(s + 1) : Keins;
  }
  // Die Kopfzeile zählt nicht zu den ersetzten Zeichen der Daten.
  e.ersetzt = 0;

  Reihe r = kopf ? Reihe() : erste;
  bool nochErste = !kopf;
  std::vector<bool> ohneFeldGenannt;
  while (e.zeilen.size() < maxSaetze) {
    if (!nochErste && !l.NaechsteReihe(r)) break;
    nochErste = false;
    if (LeereReihe(r)) continue;
    Zelle felder[Bank::FeldAnzahl + 1], plz, ort, nr;
    for (size_t s = 0; s < r.size(); ++s) {
      const int z = s < ziele.size() ? ziele[s] : Keins;
      if (z >= 1 && z <= Bank::FeldAnzahl) felder[z] = r[s];
      else if (z == Plz) plz = Getrimmt(r[s]);
      else if (z == Ort) ort = Getrimmt(r[s]);
      else if (z == HausNr) nr = Getrimmt(r[s]);
      else if ((s >= ziele.size() || Getrimmt(erste[s]).empty() || !kopf) && !Getrimmt(r[s]).empty()) {
        // Daten in einer Spalte ohne Namen oder jenseits der achtzehn Felder.
        if (ohneFeldGenannt.size() <= s) ohneFeldGenannt.resize(s + 1, false);
        if (!ohneFeldGenannt[s]) Auslassen(e, SpaltenName(s + 1));
        ohneFeldGenannt[s] = true;
      }
    }
    if (Getrimmt(felder[13]).empty() && (!plz.empty() || !ort.empty()))
      felder[13] = plz.empty() ? ort : ort.empty() ? plz : plz + U" " + ort;
    if (!nr.empty()) felder[12] = Getrimmt(felder[12]).empty() ? nr : Getrimmt(felder[12]) + U" " + nr;

    std::string bytes;
    for (int f = 1; f <= Bank::FeldAnzahl; ++f) {
      if (f > 1) bytes += '\t';
      bytes += u.Feld(f, felder[f]).Bytes();
    }
    e.zeilen.push_back(KurzText::Aus(bytes));
  }
  return e;
}

}  // namespace Datei::CsvLesen
