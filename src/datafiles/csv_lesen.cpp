#include "csv_lesen.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "../platform/cp437.h"
#include "../register/bank.h"
#include "kodierung.h"

namespace Datei::CsvLesen {

namespace {

// Gelesen wird auf den Bytes (UTF-8 oder Windows-1252; UTF-16 wird vorher
// UTF-8): Trennzeichen, Anführungszeichen und Zeilenenden sind ASCII und
// stehen nie mitten in einem Zeichen. Erst die Felder werden entschlüsselt.
struct Reihe {
  std::vector<std::string_view> zellen;  // in den Text der Datei oder in kopien
  std::deque<std::string> kopien;        // angeführte Zellen (ihre Adressen bleiben)
  size_t size() const { return zellen.size(); }
  std::string_view operator[](size_t k) const { return zellen[k]; }
};

bool Zeilenende(char c) { return c == '\r' || c == '\n'; }

// Liest Reihe für Reihe nach RFC 4180, nachsichtig: ein Anführungszeichen
// mitten in einem Feld ohne Anführung ist Text, Blanks vor einem
// angeführten Feld fallen weg, Text hinter dem schließenden Zeichen gehört
// noch zum Feld. Ein Zeilenende in einem Feld wird ein Blank. Eine Zelle
// ohne Anführung ist ein Ausschnitt des Textes, ohne Kopie.
struct Leser {
  std::string_view t;
  char trenner;
  size_t i = 0;
  bool ende[256] = {};  // Trennzeichen, CR, LF: dort endet eine Zelle ohne Anführung

  Leser(std::string_view text, char k) : t(text), trenner(k) {
    for (unsigned char c : {static_cast<unsigned char>(k), uint8_t('\r'), uint8_t('\n')}) ende[c] = true;
  }

  // Ein CR LF ist ein Zeilenende: das LF nach einem CR gehört dazu.
  void LfNachCr(char c) {
    if (c == '\r' && i < t.size() && t[i] == '\n') ++i;
  }

  bool NaechsteReihe(Reihe& r) {
    r.zellen.clear();
    r.kopien.clear();
    if (i >= t.size()) return false;
    for (;;) {
      size_t b = i;
      while (b < t.size() && t[b] == ' ') ++b;
      if (b < t.size() && t[b] == '"') {
        std::string& z = r.kopien.emplace_back();
        i = b + 1;
        while (i < t.size()) {
          const char c = t[i++];
          if (c == '"') {
            if (i >= t.size() || t[i] != '"') break;
            z += '"';
            ++i;
          } else if (Zeilenende(c)) {
            LfNachCr(c);
            z += ' ';
          } else {
            z += c;
          }
        }
        while (i < t.size() && !ende[static_cast<unsigned char>(t[i])]) z += t[i++];
        r.zellen.push_back(z);
      } else {
        const size_t a = i;
        while (i < t.size() && !ende[static_cast<unsigned char>(t[i])]) ++i;
        r.zellen.push_back(t.substr(a, i - a));
      }
      if (i >= t.size()) return true;
      const char c = t[i++];
      if (c == trenner) continue;
      LfNachCr(c);
      return true;
    }
  }
};

bool LeereReihe(const Reihe& r) {
  for (std::string_view z : r.zellen)
    for (char c : z)
      if (c != ' ' && c != '\t') return false;
  return true;
}

// Das Trennzeichen, mit dem die ersten Reihen am einheitlichsten in
// mindestens zwei Spalten zerfallen; 0, wenn keines es tut.
char TrennerErkennen(std::string_view t) {
  char bester = 0;
  long besteWertung = 0;
  for (char k : {';', '\t', ','}) {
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

std::string_view Getrimmt(std::string_view z) {
  while (!z.empty() && z.front() == ' ') z.remove_prefix(1);
  while (!z.empty() && z.back() == ' ') z.remove_suffix(1);
  return z;
}

bool Ziffern(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string Zweistellig(std::string_view s) { return s.size() == 1 ? "0" + std::string(s) : std::string(s); }

// 05.06.1984, 5.6.84 und 1984-06-05 (auch mit Uhrzeit dahinter) werden
// 05.06.84; bei der Einschulung auch ein Jahr allein (1990 wird 90).
// Ziffern und Zeichen sind ASCII, in UTF-8 wie in Windows-1252.
bool Datum(std::string_view v, bool jahrAllein, std::string& neu) {
  if (jahrAllein && v.size() == 4 && Ziffern(v)) {
    neu = v.substr(2);
    return true;
  }
  std::string_view s = v;
  // 1984-06-05 00:00:00 oder 1984-06-05T00:00: die Uhrzeit fällt weg.
  if (s.size() > 10 && s[4] == '-' && (s[10] == ' ' || s[10] == 'T')) s = s.substr(0, 10);
  if (s.size() == 10 && s[4] == '-' && s[7] == '-' && Ziffern(s.substr(0, 4)) && Ziffern(s.substr(5, 2)) &&
      Ziffern(s.substr(8, 2))) {
    neu = std::string(s.substr(8, 2)) + "." + std::string(s.substr(5, 2)) + "." + std::string(s.substr(2, 2));
    return true;
  }
  const size_t p1 = v.find('.'), p2 = p1 == v.npos ? v.npos : v.find('.', p1 + 1);
  if (p2 == v.npos) return false;
  const std::string_view t = v.substr(0, p1), m = v.substr(p1 + 1, p2 - p1 - 1), j = v.substr(p2 + 1);
  if (!Ziffern(t) || !Ziffern(m) || t.size() > 2 || m.size() > 2 || !Ziffern(j) || (j.size() != 2 && j.size() != 4))
    return false;
  if (t.size() == 2 && m.size() == 2 && j.size() == 2) return false;  // schon TT.MM.JJ
  neu = Zweistellig(t) + "." + Zweistellig(m) + "." + std::string(j.substr(j.size() - 2));
  return true;
}

std::u32string Zeichen(std::string_view bytes, Kodierung::Art art) {
  Kodierung::Zeichenstrom z;  // ohne BOM-Prüfung: eine Zelle, kein Dateianfang
  z.roh = bytes;
  z.art = art;
  std::u32string t;
  while (!z.Ende()) t += z.Naechstes();
  return t;
}

std::u32string Klein(std::u32string z) {
  for (char32_t& c : z)
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
  return z;
}

// Geschlecht ausgeschrieben wird m oder w; Staatsangehörigkeit und Konfession
// sind die ersten drei Buchstaben des Wortes (deutsch, evangelisch). Die
// Kennung kommt als UTF-8.
bool Kennung(int feld, std::string_view v, Kodierung::Art art, std::string& neu) {
  if (v.size() <= 3) return false;
  const std::u32string k = Klein(Zeichen(v, art));
  if (feld == 4) {
    if (k == U"männlich" || k == U"maennlich") neu = "m";
    else if (k == U"weiblich") neu = "w";
    else return false;
    return true;
  }
  static const char32_t* const codes[2][5] = {{U"deu", U"tür", U"ita", U"spa", U"son"},
                                              {U"kat", U"eva", U"isl", U"son", U"ohn"}};
  for (const char32_t* c : codes[feld - 8])
    if (k.compare(0, 3, c) == 0) {
      neu.clear();
      for (const char32_t* p = c; *p != 0; ++p) Cp437::Utf8Anhaengen(neu, *p);
      return true;
    }
  return false;
}

int ZielVon(std::string_view kopf, Kodierung::Art art) {
  const std::u32string form = NamensForm(Zeichen(kopf, art));
  for (const Name& n : Namen) {
    const std::string_view s = n.form;
    if (s.size() != form.size()) continue;
    bool gleich = true;
    for (size_t k = 0; k < s.size() && gleich; ++k) gleich = char32_t(s[k]) == form[k];
    if (gleich) return n.ziel;
  }
  return Keins;
}

struct Umsetzer {
  Ergebnis& e;
  Kodierung::Art art;
  std::string neu;

  KurzText Cp437(std::string_view bytes) {
    KurzText t;
    Kodierung::Zeichenstrom z;
    z.roh = bytes;
    z.art = art;
    while (!z.Ende() && t.Laenge() < 255) t += Kodierung::NachCp437(z.Naechstes(), e.ersetzt);
    return t;
  }

  // Ein Feldwert in der Form des Registers, auf die Feldlänge gekürzt, an t angehängt.
  void Feld(int feld, std::string_view v, KurzText& t) {
    // Eine Formel-Sperre aus dem Export ("'=..."): das Apostroph ist nicht
    // Teil der Daten. Der Export setzt es nur vor das erste Zeichen.
    if (v.size() >= 2 && v[0] == '\'' && (v[1] == '=' || v[1] == '+' || v[1] == '-' || v[1] == '@' || v[1] == '\''))
      v.remove_prefix(1);
    v = Getrimmt(v);
    Kodierung::Art a = art;
    // Wo ein Feld seine eigene Form hat (Datum, Kennung), steht sie in neu, als UTF-8.
    if ((feld == 6 || feld == 14 || feld == 16 || feld == 17) && Datum(v, feld == 14, neu)) v = neu;
    if ((feld == 4 || feld == 8 || feld == 9) && Kennung(feld, v, art, neu)) {
      v = neu;
      a = Kodierung::Art::Utf8;
    }
    const int max = Bank::FeldLaenge[feld];
    // Die Gruppe rechtsbündig in drei Zeichen, wie das Formular sie ablegt;
    // ihre Länge in Zeichen zählt erst, wenn sie umgesetzt ist.
    const int vorn = t.Laenge();
    bool ascii = true;  // der häufige Fall: Byte für Byte
    for (char c : v) ascii = ascii && static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
      const size_t m = std::min(v.size(), size_t(max));
      if (m > 0) std::memcpy(t.z + t.n, v.data(), m);  // passt: 18 Felder zu höchstens 20 und 17 Tabulatoren
      t.n = uint8_t(t.n + m);
      if (v.size() > m) ++e.gekuerzt;
      if (feld == 1 && m > 0 && m < 3) t.Einfuegen(m == 1 ? "  "_t : " "_t, vorn + 1);
      return;
    }
    Kodierung::Zeichenstrom z;
    z.roh = v;
    z.art = a;
    int n = 0;
    for (; !z.Ende() && n < max; ++n) {
      const char32_t c = z.Naechstes();
      t += c < 0x20 ? uint8_t(' ') : Kodierung::NachCp437(c, e.ersetzt);  // kein Tabulator im Satz
    }
    if (!z.Ende()) ++e.gekuerzt;
    if (feld == 1 && n > 0 && n < 3) t.Einfuegen(n == 1 ? "  "_t : " "_t, vorn + 1);
  }
};

void Auslassen(Ergebnis& e, KurzText name) {
  if (name.Laenge() > 30) {  // für die Meldung genügt der Anfang
    name.Kuerzen(27);
    name += "..."_t;
  }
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
  Kodierung::Art art = Kodierung::TabelleErkennen(roh);
  if (art == Kodierung::Art::Unlesbar) return e;
  std::string_view text = Kodierung::BisCtrlZ(roh, art);
  std::string utf8;  // UTF-16 als UTF-8
  if (art == Kodierung::Art::Utf16Le || art == Kodierung::Art::Utf16Be) {
    for (Kodierung::Zeichenstrom z(text, art); !z.Ende();) Cp437::Utf8Anhaengen(utf8, z.Naechstes());
    text = utf8;
    art = Kodierung::Art::Utf8;
  } else if (art == Kodierung::Art::Utf8 && text.substr(0, 3) == "\xEF\xBB\xBF") {
    text.remove_prefix(3);
  }

  // "sep=;" in der ersten Zeile nennt das Trennzeichen selbst.
  char trenner = 0;
  if (text.size() >= 5 && (text[0] | 0x20) == 's' && (text[1] | 0x20) == 'e' && (text[2] | 0x20) == 'p' &&
      text[3] == '=' && static_cast<unsigned char>(text[4]) < 0x80 && (text.size() == 5 || Zeilenende(text[5]))) {
    trenner = text[4];
    text.remove_prefix(text.size() > 6 && text[5] == '\r' && text[6] == '\n' ? 7 : std::min<size_t>(text.size(), 6));
  } else {
    trenner = TrennerErkennen(text);
  }
  if (trenner == 0) return e;

  Leser l{text, trenner};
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
    ziele[s] = ZielVon(erste[s], art);
    if (ziele[s] != Keins) ++bekannt;
    if (!Getrimmt(erste[s]).empty()) ++benannt;
  }
  const bool kopf = bekannt >= 2 || (bekannt >= 1 && bekannt == benannt);
  Umsetzer u{e, art, {}};
  if (kopf) {
    // Zwei Spalten für dasselbe Feld: die erste gilt.
    std::vector<bool> vergeben(30, false);
    for (size_t s = 0; s < ziele.size(); ++s) {
      if (ziele[s] == Keins) continue;
      if (vergeben[size_t(ziele[s])]) ziele[s] = Keins;
      else vergeben[size_t(ziele[s])] = true;
    }
    for (size_t s = 0; s < ziele.size(); ++s)
      if (ziele[s] == Keins && !Getrimmt(erste[s]).empty()) Auslassen(e, u.Cp437(Getrimmt(erste[s])));
  } else {
    for (size_t s = 0; s < ziele.size(); ++s) ziele[s] = s < Bank::FeldAnzahl ? int(s + 1) : Keins;
  }
  // Die Kopfzeile zählt nicht zu den ersetzten Zeichen der Daten.
  e.ersetzt = 0;

  Reihe r;
  if (!kopf) r = erste;
  bool nochErste = !kopf;
  std::vector<bool> ohneFeldGenannt;
  std::string plzOrt, strasse;
  size_t zeilen = 1;  // so viele Reihen höchstens: jede endet mit einem LF oder CR
  for (const char* p = text.data(); !text.empty() && (p = static_cast<const char*>(std::memchr(p, '\n', size_t(text.data() + text.size() - p)))) != nullptr; ++p)
    ++zeilen;
  if (zeilen == 1) zeilen = text.size() / 16 + 1;  // nur CR als Zeilenende
  e.zeilen.reserve(std::min(maxSaetze, zeilen));
  while (e.zeilen.size() < maxSaetze) {
    if (!nochErste && !l.NaechsteReihe(r)) break;
    nochErste = false;
    if (LeereReihe(r)) continue;
    std::string_view felder[Bank::FeldAnzahl + 1], plz, ort, nr;
    for (size_t s = 0; s < r.size(); ++s) {
      const int z = s < ziele.size() ? ziele[s] : Keins;
      if (z >= 1 && z <= Bank::FeldAnzahl) felder[z] = r[s];
      else if (z == Plz) plz = Getrimmt(r[s]);
      else if (z == Ort) ort = Getrimmt(r[s]);
      else if (z == HausNr) nr = Getrimmt(r[s]);
      else if ((s >= ziele.size() || !kopf || Getrimmt(erste[s]).empty()) && !Getrimmt(r[s]).empty()) {
        // Daten in einer Spalte ohne Namen oder jenseits der achtzehn Felder.
        if (ohneFeldGenannt.size() <= s) ohneFeldGenannt.resize(s + 1, false);
        if (!ohneFeldGenannt[s]) Auslassen(e, SpaltenName(s + 1));
        ohneFeldGenannt[s] = true;
      }
    }
    if (Getrimmt(felder[13]).empty() && (!plz.empty() || !ort.empty())) {
      plzOrt = std::string(plz) + (plz.empty() || ort.empty() ? "" : " ") + std::string(ort);
      felder[13] = plzOrt;
    }
    if (!nr.empty()) {
      const std::string_view str = Getrimmt(felder[12]);
      strasse = std::string(str) + (str.empty() ? "" : " ") + std::string(nr);
      felder[12] = strasse;
    }

    KurzText zeile;
    for (int f = 1; f <= Bank::FeldAnzahl; ++f) {
      if (f > 1) zeile += '\t';
      u.Feld(f, felder[f], zeile);
    }
    e.zeilen.push_back(zeile);
  }
  return e;
}

}  // namespace Datei::CsvLesen
