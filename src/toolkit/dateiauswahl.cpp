// Dateiauswahl: Fenster mit den Einträgen des aktuellen Verzeichnisses in fünf
// Spalten, Kopfzeile mit Pfad und Laufwerksleiste, Fußzeile mit Name, Größe
// und Zeitstempel des Eintrags unter dem Balken.
#include "dateiauswahl.h"

#include "../platform/dos.h"
#include "inout.h"
#include "intern.h"

namespace Inout {

// Lets the user walk through drives and directories until a file is picked or the dialog is
// cancelled. DateiAuswahl repeats one pass: PfadHolen takes over the current directory,
// VerzeichnisLesen fills and sorts the shared list, and Durchgang shows it in a window and returns
// a Wahl. A drive or directory choice changes the current directory and starts the next pass, a
// file ends the loop. Drawing and mouse hits compute cells from the same grid of five columns, 14
// cells wide, so their numbers must be changed together.
VerzeichnisEintrag EintragListe[MaxEintraege];
int EintragAnzahl = 0;
Text<79> AuswahlPfad;

void Intern::DateiauswahlZuruecksetzen() {
  for (auto& e : EintragListe) e = {};
  EintragAnzahl = 0;
  AuswahlPfad.Leeren();
}

namespace {

// Neu means that the directory must be read again, after a drive letter or a directory entry was
// chosen.
enum class Ausgang { Abbruch, Neu, Datei };

// At most one of laufwerk and eintrag is set; -1 means not chosen.
struct Wahl {
  Ausgang ausgang = Ausgang::Neu;
  int laufwerk = -1;  // 0-4 bei einem Laufwerksbuchstaben
  int eintrag = -1;   // bei Enter oder Klick auf einen Eintrag
};

bool IstVerzeichnis(const VerzeichnisEintrag& e) { return (e.Attribut & Dos::AttrVerzeichnis) != 0; }

// Verzeichnisse vor Dateien: ihr Schlüssel beginnt mit 0x01.
Text<12> Schluessel(const VerzeichnisEintrag& e) {
  Text<12> k;
  if (IstVerzeichnis(e)) k += uint8_t(0x01);
  k += e.Name;
  return k;
}

// Quicksort over the inclusive range links to rechts, which must not be empty.
void Sortieren(int links, int rechts) {
  int i = links, j = rechts;
  // The key is copied because the middle entry itself may be swapped away during the loop.
  const Text<12> mitte = Schluessel(EintragListe[(links + rechts) / 2]);
  do {
    while (Schluessel(EintragListe[i]) < mitte) ++i;
    while (mitte < Schluessel(EintragListe[j])) --j;
    if (i <= j) {
      VerzeichnisEintrag t = EintragListe[i];
      EintragListe[i] = EintragListe[j];
      EintragListe[j] = t;
      ++i;
      --j;
    }
  } while (i <= j);
  if (links < j) Sortieren(links, j);
  if (i < rechts) Sortieren(i, rechts);
}

int ListenZeilen() {
  // Rounds up to full rows of five: 5 entries give 1 row, 6 give 2, 100 give 20. An empty list
  // still gets one row.
  int r = (EintragAnzahl - 1) / 5 + 1;
  if (r < 1) r = 1;
  if (r > 20) r = 20;
  return r;
}

void PfadHolen() {
  AuswahlPfad = Dos::AktVerzeichnis();
  if (AuswahlPfad.Leer()) AuswahlPfad = Text<79>::Aus("C:\\");
  if (AuswahlPfad.An(AuswahlPfad.Laenge()) != '\\') AuswahlPfad += '\\';
}

Text<13> AnzeigeName(const VerzeichnisEintrag& e) {
  Text<13> t = e.Name;
  if (IstVerzeichnis(e)) t += '\\';
  return t;
}

// "^" in Namen und Pfaden ist ein erlaubtes Zeichen, würde aber die Markierung
// umschalten: als Blank schreiben und danach in die Zelle setzen.
KurzText OhneCaret(const KurzText& t, bool merken[255]) {
  KurzText r = t;
  for (int i = 0; i < r.Laenge(); ++i) {
    merken[i] = r[i] == '^';
    if (merken[i]) r[i] = ' ';
  }
  return r;
}
void CaretsSetzen(const bool merken[255], int anzahl, int x, int y) {
  for (int i = 0; i < anzahl; ++i)
    if (merken[i]) ZelleSetzen(uint8_t(x + i), uint8_t(y), '^', -1);
}

void KopfZeile(Fenster f) {
  KurzText p = AuswahlPfad;
  // Keeps the end of a long path: with 60 characters, 18 to 60 remain, which makes 46 with the
  // dots.
  if (p.Laenge() > 45) p = "..."_t + p.Kopie(p.Laenge() - 42, 43);
  bool carets[255] = {};
  KurzText k = " "_t + OhneCaret(p, carets) + " "_t;
  // Pads so that the drive letters stay in place for MausTreffer. Blank, path, blank and padding
  // make 49 cells from column 7, so after one more blank the A stands in column 57.
  for (int i = 0; i < 47 - p.Laenge(); ++i) k += uint8_t(0xCD);
  k += " ^A^ ^B^ ^C^ ^D^ ^E^ ^Abbruch^ "_t;
  KopfZeileSchreiben(f, k);
  // The text starts at Spalte + 2 and opens with a blank, hence + 3 for the first path character.
  CaretsSetzen(carets, p.Laenge(), f->Spalte + 3, f->Zeile);
}

KurzText StempelText(uint32_t stempel) {
  Dos::ZeitTeile t = Dos::ZeitEntpacken(stempel);
  using Basis::ZahlText;
  return ZahlText(t.Tag) + "."_t + ZahlText(t.Monat) + "."_t + ZahlText(t.Jahr) + " um "_t + ZahlText(t.Stunde) +
         ":"_t + Basis::ZahlText0(t.Minute, 2) + " "_t;
}

void FussZeile(Fenster f, int balken) {
  if (EintragAnzahl == 0) return;  // leere Liste: der Rahmen bleibt, wie er ist
  const VerzeichnisEintrag& e = EintragListe[balken];
  bool carets[255] = {};
  KurzText vorn = IstVerzeichnis(e) ? " Verzeichnis "_t : " Datei "_t;
  KurzText t = vorn + OhneCaret(e.Name, carets);
  if (IstVerzeichnis(e))
    t += "\\ vom "_t;
  else
    t += " mit "_t + Basis::ZahlText(e.Groesse) + " Bytes vom "_t;
  t += StempelText(e.Zeit);
  FussZeileSchreiben(f, t, 1);
  CaretsSetzen(carets, e.Name.Laenge(), f->Spalte + 2 + vorn.Laenge(), f->Zeile + f->Hoehe - 1);
}

void BalkenFaerben(Fenster f, int i, uint8_t farbe) {
  // Also covers the empty list, where the bar stands at 0 but no entry exists.
  if (i < 0 || i >= EintragAnzahl) return;
  // Entry 7 lies in column 2, row 1 of the grid: window position 29, 2, which is screen cell 34, 4
  // for the window opened at 5, 2.
  FensterRechteckFaerben(f, uint8_t((i % 5) * 14 + 1), uint8_t(i / 5 + 1), 14, 1, farbe);
}

void ListeZeichnen() {
  for (int i = 0; i < EintragAnzahl; ++i) {
    Text<13> n = AnzeigeName(EintragListe[i]);
    // Zelle für Zelle: so rollt auch der letzte Eintrag nichts
    for (int k = 0; k < n.Laenge(); ++k) ZelleSetzen(uint8_t((i % 5) * 14 + 7 + k), uint8_t(i / 5 + 3), n[k], FarbeLeiste);
  }
  // A full list gets >>> over the end of its last name, since further entries may have been left
  // out. It also appears with exactly 100 entries.
  if (EintragAnzahl == MaxEintraege) {
    int i = MaxEintraege - 1;
    int ende = (i % 5) * 14 + 7 + AnzeigeName(EintragListe[i]).Laenge() - 1;
    for (int k = 0; k < 3; ++k) ZelleSetzen(uint8_t(ende - 2 + k), uint8_t(i / 5 + 3), '>', FarbeLeiste);
  }
}

// Ein Mausblick: Treffer auf Laufwerk, "Abbruch" oder einen Eintrag.
bool MausTreffer(Fenster f, int& balken, Wahl& w) {
  uint8_t s = 0, z = 0;
  bool links = false;
  MausStatus(s, z, links);
  if (!links || s < 6 || s > 75 || z < 2 || z > ListenZeilen() + 3) return false;
  if (z == 2) {
    // The letters stand in every second column: 57 gives drive 0, 59 gives 1, 65 gives 4. The gaps
    // between them do not count as hits.
    if (s >= 57 && s <= 65 && (s - 57) % 2 == 0) {
      w = {Ausgang::Neu, (s - 57) / 2, -1};
      return true;
    }
    if (s >= 67 && s <= 73) {
      w = {Ausgang::Abbruch, -1, -1};
      return true;
    }
    return false;
  }
  // Inverse of the drawing grid: column 34, row 4 gives 1 * 5 + 28 / 14 = 7. The last row may be
  // partly empty, so the index still needs the check against EintragAnzahl.
  int index = (z - 3) * 5 + (s - 6) / 14;
  if (index >= EintragAnzahl) return false;
  if (index != balken) {
    BalkenFaerben(f, balken, FarbeLeiste);
    // balken belongs to the caller, so dragging with the button held moves the bar along.
    balken = index;
    BalkenFaerben(f, balken, FarbeMarkiert);
  }
  w = {IstVerzeichnis(EintragListe[index]) ? Ausgang::Neu : Ausgang::Datei, -1, index};
  return true;
}

// The outer loop redraws bar, header and footer after each move; the inner one polls keyboard and
// mouse until something happens.
Wahl Auswahlschleife(Fenster f) {
  int balken = 0;
  for (;;) {
    BalkenFaerben(f, balken, FarbeMarkiert);
    KopfZeile(f);
    FussZeile(f, balken);
    int neu = balken;
    bool bewegt = false, fertig = false;
    Wahl w;
    while (!bewegt && !fertig) {
      if (TasteWartet()) {
        uint16_t taste = ZeichenLesen();
        // Extended keys arrive as 0 followed by a second byte; shifting it gives codes such as
        // TasteLinks = 0x4B00.
        if (taste == 0) taste = uint16_t(ZeichenLesen() << 8);
        switch (taste) {
          case TasteLinks:
            bewegt = true;
            if (balken > 0) neu = balken - 1;
            break;
          case TasteRechts:
            bewegt = true;
            if (balken + 1 < EintragAnzahl) neu = balken + 1;
            break;
          case TasteAuf:
            bewegt = true;
            if (balken >= 5) neu = balken - 5;
            break;
          case TasteAb:
            bewegt = true;
            // Moves down only if an entry lies there: with 12 entries the bar stays on 8, because
            // 13 is past the end.
            if (balken + 5 < EintragAnzahl) neu = balken + 5;
            break;
          case TasteEnter:
            if (EintragAnzahl > 0) {  // leere Liste: nichts zu wählen
              w = {IstVerzeichnis(EintragListe[balken]) ? Ausgang::Neu : Ausgang::Datei, -1, balken};
              fertig = true;
            }
            break;
          case TasteEsc:
            w = {Ausgang::Abbruch, -1, -1};
            fertig = true;
            break;
          default:
            if ((taste >= 'A' && taste <= 'E') || (taste >= 'a' && taste <= 'e')) {
              // The mask turns small letters into capitals: c is 0x63, becomes 0x43 and gives
              // drive 2.
              w = {Ausgang::Neu, (taste & 0xDF) - 'A', -1};
              fertig = true;
            }
        }
      }
      Wahl m;
      if (MausTreffer(f, balken, m)) {
        // warten, solange der Knopf auf einer aktiven Stelle bleibt
        while (MausTreffer(f, balken, m)) {
        }
        // A miss leaves m untouched, so it still holds the last hit before the button was released
        // or left the active cells.
        return m;
      }
    }
    if (fertig) return w;
    if (neu != balken) {
      BalkenFaerben(f, balken, FarbeLeiste);
      balken = neu;
    }
  }
}

Wahl Durchgang() {
  MausAus();
  CursorForm(3);
  const int r = ListenZeilen();
  Fenster f = FensterOeffnen(5, 2, 72, uint8_t(r + 2), KurzText(), RahmenDoppelt, FarbeLeiste);
  FensterAktivieren(f);
  ListeZeichnen();
  MausAn();
  Wahl w = Auswahlschleife(f);
  FensterSchliessen(f);
  CursorForm(CursorStandard);
  return w;
}

void Piep() { SchreibeZeichen(7); }

}  // namespace

// Stops at MaxEintraege and sorts just what was read, so in a larger directory the search order
// decides which entries appear.
void VerzeichnisLesen() {
  EintragAnzahl = 0;
  Dos::Suche s;
  Dos::Eintrag e;
  const KurzText muster = AuswahlPfad + "*.*"_t;
  for (int f = Dos::SucheErste(s, muster, 0x31, e); f == Dos::Ok && EintragAnzahl < MaxEintraege;
       f = Dos::SucheNaechste(s, e)) {
    // The entry ".." stays in the list when the search delivers it, and choosing it leads to the
    // parent directory.
    if (e.Name == "."_t) continue;
    EintragListe[EintragAnzahl++] = {e.Attribut, e.Zeit, e.Groesse, e.Name};
  }
  Dos::SucheEnde(s);
  if (EintragAnzahl > 1) Sortieren(0, EintragAnzahl - 1);
}

bool DateiAuswahl(KurzText& pfad) {
  for (;;) {
    PfadHolen();
    VerzeichnisLesen();
    Wahl w = Durchgang();
    Text<12> name;
    bool verzeichnis = false;
    // Name and kind are copied before the list is emptied below; after that the index no longer
    // refers to a valid entry.
    if (w.eintrag >= 0) {
      name = EintragListe[w.eintrag].Name;
      verzeichnis = IstVerzeichnis(EintragListe[w.eintrag]);
    }
    EintragAnzahl = 0;
    switch (w.ausgang) {
      case Ausgang::Abbruch:
        return false;
      case Ausgang::Datei:
        pfad = AuswahlPfad + name;
        return true;
      case Ausgang::Neu:
        if (w.laufwerk >= 0) {
          KurzText lw;
          lw += uint8_t('A' + w.laufwerk);
          lw += ':';
          // A failed change needs no further handling: the next pass asks for the current
          // directory again and shows that.
          if (Dos::VerzeichnisWechseln(lw) != Dos::Ok) Piep();
        } else if (verzeichnis) {
          // verschwunden seit dem Lesen: Piep, das Verzeichnis wird neu gelesen
          if (Dos::VerzeichnisWechseln(AuswahlPfad + name) != Dos::Ok) Piep();
        }
        break;
    }
  }
}

}  // namespace Inout
