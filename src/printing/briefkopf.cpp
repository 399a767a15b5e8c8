// Der Briefkopf der Schule aus "SCHULE.INI": eine Zeile "Schlüssel=Wert" je
// Angabe, ";" am Anfang und leere Zeilen sind Kommentar. Gelesen beim Start,
// wie TAVO.INI im Arbeitsordner, in CP437, UTF-8 oder UTF-16 (erkannt und
// umgesetzt wie beim Import von Textdateien).
#include <string>
#include <string_view>
#include <vector>

#include "../datafiles/kodierung.h"
#include "../platform/dos.h"
#include "../toolkit/inout.h"
#include "druck.h"

namespace Datei {

Briefkopf Schule;

namespace {

const KurzText DateiName = "SCHULE.INI"_t;
// Mehr hat eine Einstellungsdatei nie; eine größere ist keine.
constexpr size_t HoechstGroesse = 64 * 1024;
// So viele schlechte Zeilen zählt die Meldung einzeln auf.
constexpr int HoechstAufgezaehlt = 10;

using Setzer = void (*)(Briefkopf&, const KurzText&);

struct Schluessel {
  KurzText name;       // wie in Meldungen und Handbuch
  KurzText vergleich;  // klein, ohne Blanks
  KurzText auch;       // ebenso gemeint (so, wie man es schreibt)
  int hoechst;         // Zeichen, die der Platz im Druck fasst
  Setzer setzen;
  bool zahl = false;   // eine Zahl von 1 bis 99
};

// Die Längen halten jede Zeile in der druckbaren Breite von A4 beim Rand
// der Drucke (Bescheinigung: Rand 8, rechter Block ab Spalte 47).
const Schluessel Tabelle[] = {
    {"Schulform"_t, "schulform"_t, {}, 45, [](Briefkopf& b, const KurzText& w) { b.Schulform = w; }},
    {"Schulname"_t, "schulname"_t, {}, 45, [](Briefkopf& b, const KurzText& w) { b.Schulname = w; }},
    {"Strasse"_t, "strasse"_t, "straße"_t, 23, [](Briefkopf& b, const KurzText& w) { b.Strasse = w; }},
    {"Ort"_t, "ort"_t, {}, 23, [](Briefkopf& b, const KurzText& w) { b.Ort = w; }},
    {"Telefon"_t, "telefon"_t, {}, 18, [](Briefkopf& b, const KurzText& w) { b.Telefon = w; }},
    {"Datumsort"_t, "datumsort"_t, {}, 40, [](Briefkopf& b, const KurzText& w) { b.Datumsort = w; }},
    {"Kurzname"_t, "kurzname"_t, {}, 26, [](Briefkopf& b, const KurzText& w) { b.Kurzname = w; }},
    {"Schulart"_t, "schulart"_t, {}, 40, [](Briefkopf& b, const KurzText& w) { b.Schulart = w; }},
    {"Letztes Schuljahr"_t, "letztesschuljahr"_t, {}, 2,
     [](Briefkopf& b, const KurzText& w) { b.LetztesSchuljahr = w; }, true},
};
constexpr int SchluesselAnzahl = int(sizeof Tabelle / sizeof Tabelle[0]);

bool IstBlank(uint8_t c) { return c == ' ' || c == '\t'; }

KurzText OhneRandBlanks(const KurzText& t) {
  int a = 1, e = t.Laenge();
  while (a <= e && IstBlank(t.An(a))) ++a;
  while (e >= a && IstBlank(t.An(e))) --e;
  return t.Kopie(a, e - a + 1);
}

// Schlüssel zum Vergleich: ASCII klein, ohne Blanks ("Letztes Schuljahr").
KurzText Vergleichsform(const KurzText& t) {
  KurzText v;
  for (int i = 1; i <= t.Laenge(); ++i) {
    uint8_t c = t.An(i);
    if (IstBlank(c)) continue;
    if (c >= 'A' && c <= 'Z') c = uint8_t(c - 'A' + 'a');
    v += c;
  }
  return v;
}

// Zeilen einer CP437-Datei: CR LF, CR oder LF beenden eine Zeile, Ctrl-Z die
// Datei; eine Zeile über 255 Zeichen wird gekürzt (und ist damit zu lang).
std::vector<KurzText> Cp437Zeilen(std::string_view roh) {
  std::vector<KurzText> zeilen;
  KurzText zeile;
  bool offen = false;
  for (size_t i = 0; i < roh.size() && roh[i] != '\x1A'; ++i) {
    if (roh[i] == '\r' || roh[i] == '\n') {
      if (roh[i] == '\r' && i + 1 < roh.size() && roh[i + 1] == '\n') ++i;
      zeilen.push_back(zeile);
      zeile.Leeren();
      offen = false;
      continue;
    }
    zeile += uint8_t(roh[i]);
    offen = true;
  }
  if (offen) zeilen.push_back(zeile);
  return zeilen;
}

struct Auswertung {
  Briefkopf kopf;
  std::vector<Text<70>> fehler;  // je schlechte Zeile ein Satz
  int schlecht = 0;
};

Text<70> Fehlerzeile(size_t nr, const KurzText& grund) {
  return DateiName + ", Zeile "_t + Basis::ZahlText(static_cast<long long>(nr)) + ": "_t + grund;
}

// Der Grund, warum ein Wert nicht passt, leer wenn er passt.
KurzText WertFehler(const Schluessel& s, const KurzText& wert) {
  if (wert.Leer()) return s.name + " ohne Wert"_t;
  for (int i = 1; i <= wert.Laenge(); ++i) {
    const uint8_t c = wert.An(i);
    // Ein Steuerbyte (ESC ...) wäre für den Drucker ein Befehl.
    if (c < 0x20 || c == 0x7F) return "Steuerzeichen in "_t + s.name;
  }
  if (s.zahl) {
    const bool zahl = wert.Laenge() <= 2 && wert.An(1) >= '1' && wert.An(1) <= '9' &&
                      (wert.Laenge() == 1 || (wert.An(2) >= '0' && wert.An(2) <= '9'));
    if (!zahl) return s.name + " ist keine Zahl von 1 bis 99"_t;
  }
  if (wert.Laenge() > s.hoechst)
    return s.name + " zu lang (höchstens "_t + Basis::ZahlText(s.hoechst) + " Zeichen)"_t;
  return KurzText();
}

void Auswerten(const std::vector<KurzText>& zeilen, Auswertung& a) {
  size_t gesetzt[SchluesselAnzahl] = {};  // Zeile, in der der Schlüssel stand
  for (size_t nr = 1; nr <= zeilen.size(); ++nr) {
    const KurzText zeile = OhneRandBlanks(zeilen[nr - 1]);
    if (zeile.Leer() || zeile.An(1) == ';') continue;
    KurzText grund;
    const int gleich = zeile.Pos(uint8_t('='));
    int k = -1;
    KurzText wert;
    if (gleich == 0) {
      grund = "kein \"=\" (so: Schlüssel=Wert)"_t;
    } else {
      const KurzText name = Vergleichsform(zeile.Kopie(1, gleich - 1));
      for (int i = 0; i < SchluesselAnzahl && k < 0; ++i)
        if (Tabelle[i].vergleich == name || (!Tabelle[i].auch.Leer() && Tabelle[i].auch == name)) k = i;
      wert = OhneRandBlanks(zeile.Kopie(gleich + 1, 255));
      if (k < 0) {
        grund = "unbekannter Schlüssel \""_t + OhneRandBlanks(zeile.Kopie(1, gleich - 1)) + "\""_t;
      } else {
        // Zweimal derselbe Schlüssel: welcher gemeint ist, wäre geraten.
        if (gesetzt[k] != 0)
          grund = Tabelle[k].name + " steht schon in Zeile "_t + Basis::ZahlText(static_cast<long long>(gesetzt[k]));
        else
          grund = WertFehler(Tabelle[k], wert);
      }
    }
    if (grund.Leer()) {
      Tabelle[k].setzen(a.kopf, wert);
      gesetzt[k] = nr;
      continue;
    }
    ++a.schlecht;
    if (int(a.fehler.size()) < HoechstAufgezaehlt) a.fehler.push_back(Fehlerzeile(nr, grund));
  }
}

void Melden(const Inout::MeldungsZeilen& z) {
  Inout::MeldungsFenster(z, KurzText(), "Weiter"_t);
}

}  // namespace

void BriefkopfLesen() {
  Schule = Briefkopf();
  static Dos::Datei d;
  const int auf = Dos::Oeffnen(d, DateiName);
  if (auf == Dos::DateiFehlt || auf == Dos::PfadFehlt) return;  // wie immer
  Inout::MeldungsZeilen z{};
  std::string roh;
  const int gelesen = auf == Dos::Ok ? Dos::RestLesen(d, roh, HoechstGroesse + 1) : auf;
  if (auf == Dos::Ok) Dos::Schliessen(d);
  if (gelesen != Dos::Ok || roh.size() > HoechstGroesse) {
    z[0] = DateiName + (gelesen != Dos::Ok ? " lässt sich nicht lesen."_t : " ist zu groß (höchstens 64 KB)."_t);
    z[1] = "Die Drucke tragen den bisherigen Briefkopf."_t;
    Melden(z);
    return;
  }

  long ersetzt = 0;
  const Kodierung::Art art = Kodierung::TextErkennen(roh);
  if (art == Kodierung::Art::Unlesbar) {
    z[0] = DateiName + " ist keine Textdatei."_t;
    z[1] = "Die Drucke tragen den bisherigen Briefkopf."_t;
    Melden(z);
    return;
  }
  const std::vector<KurzText> zeilen =
      art == Kodierung::Art::Cp437 ? Cp437Zeilen(roh)
                                   : Kodierung::Zeilen(Kodierung::Entschluesseln(roh, art), size_t(-1), ersetzt);
  Auswertung a;
  Auswerten(zeilen, a);
  Schule = a.kopf;
  if (a.schlecht == 0 && ersetzt == 0) return;

  // Eine Meldung für alles: die schlechten Zeilen, dann was daraus folgt.
  size_t n = 0;
  for (const Text<70>& f : a.fehler) z[n++] = f;
  if (a.schlecht > int(a.fehler.size()))
    z[n++] = "und "_t + Basis::ZahlText(a.schlecht - int(a.fehler.size())) + " weitere schlechte Zeilen"_t;
  if (a.schlecht > 0) z[n++] = "Dort bleibt im Briefkopf der bisherige Text."_t;
  if (ersetzt > 0)
    z[n++] = DateiName + ": "_t + Basis::ZahlText(ersetzt) +
             (ersetzt == 1 ? " Zeichen fehlt dem Drucker, es steht als \"?\"."_t
                           : " Zeichen fehlen dem Drucker, sie stehen als \"?\"."_t);
  Melden(z);
}

}  // namespace Datei
