// Laden und Importieren einer Datendatei: alles oder nichts.
#include "../platform/dos.h"
#include "../platform/dos_ersetzen.h"
#include "../platform/pc.h"
#include "../register/bank.h"
#include "../register/befehle.h"
#include "../toolkit/dateiauswahl.h"
#include "../toolkit/inout.h"
#include "datei.h"
#include "intern.h"
#include "csv_lesen.h"
#include "kodierung.h"

namespace Datei {

void RegisterLeeren() {
  for (int i = 1; i <= Bank::TabellenPlaetze && Bank::SatzTabelle[i] != nullptr; ++i)
    Bank::PlatzLeeren(i);
}

namespace {

const KurzText EndungTvo = ".TVO"_t;
const KurzText EndungTxt = ".TXT"_t;
const KurzText EndungCsv = ".CSV"_t;

void ListeNeu(int anzahl) {
  Bank::Geaendert = false;
  Bank::AktSatz = 1;
  Bank::SatzAnzahl = int16_t(anzahl);
  Bank::ListenAnfang = 1;
  Bank::BalkenZeile = 0;
  Bank::StatusZeigen();
  Bank::ListeZeichnen();
}

KurzText FehlerGrund(bool formatFehler, bool leseFehler) {
  KurzText grund;
  if (formatFehler) grund = "Formatfehler"_t;
  if (leseFehler) grund = "Lesefehler"_t;
  if (PC::HeapFrei() < SpeicherReserve) grund = "Speichermangel"_t;
  return grund;
}

// Was von einer Tabelle nicht ins Register kam: Spalten ohne Feld (mit
// Namen, so viele Zeilen die Meldung fasst) und gekürzte Felder.
void TabellenHinweis(const CsvLesen::Ergebnis& t) {
  if (t.ausgelassen.empty() && t.gekuerzt == 0) return;
  Inout::MeldungsZeilen zeilen;
  size_t z = 0;
  if (!t.ausgelassen.empty()) {
    zeilen[z++] = "Diese Spalten passen zu keinem Feld und wurden nicht übernommen:"_t;
    Text<70> zeile;
    for (size_t k = 0; k < t.ausgelassen.size(); ++k) {
      const KurzText teil = t.ausgelassen[k] + (k + 1 < t.ausgelassen.size() ? ","_t : KurzText());
      if (!zeile.Leer() && zeile.Laenge() + 1 + teil.Laenge() > 64) {
        if (z == 12) {  // mehr passt nicht in die Meldung
          zeile = " ..."_t;
          break;
        }
        zeilen[z++] = zeile;
        zeile.Leeren();
      }
      zeile += " "_t;
      zeile += teil;
    }
    zeilen[z++] = zeile;
  }
  if (t.gekuerzt > 0) {
    if (z > 0) zeilen[z++] = " "_t;  // Abstand (eine leere Zeile beendete die Meldung)
    zeilen[z++] = t.gekuerzt == 1 ? "1 Feld war zu lang und wurde gekürzt."_t
                                  : Basis::ZahlText(t.gekuerzt) + " Felder waren zu lang und wurden gekürzt."_t;
  }
  Inout::MeldungsFenster(zeilen, KurzText(), "Weiter"_t);
}

}  // namespace

void Laden(const KurzText& name) {
  // Kopie: name kann DateiName selbst sein, und der wird unten gesetzt.
  KurzText pfad = name;
  const bool automatisch = !pfad.Leer();
  static Dos::Datei d;
  Dos::NamensTeile teile;
  bool import = false;
  bool csv = false;  // eine Tabelle: die Sätze macht CsvLesen
  bool rettung = false;  // eine Rettungsdatei: gespeichert wird die .TVO daneben

  for (;;) {
    if (!automatisch && !Inout::DateiAuswahl(pfad)) return;
    teile = Dos::NameZerlegen(pfad);
    const bool offen = Dos::Oeffnen(d, pfad) == Dos::Ok;
    // Endungen ohne Groß-/Kleinschreibung wie bei DOS; eine Rettungsdatei
    // lädt wie eine Datendatei (und wird unter .TVO gespeichert).
    const KurzText endung = teile.Erweiterung;
    rettung = IstRettungsEndung(endung);
    const bool tvo = GleicherName(endung, EndungTvo) || rettung;
    const bool txt = GleicherName(endung, EndungTxt);
    csv = GleicherName(endung, EndungCsv);
    if (offen && (tvo || txt || csv)) {
      import = txt || csv;
      break;
    }
    if (offen) Dos::Schliessen(d);
    if (automatisch) {
      // Ein noch freier Name bleibt die Datei des Registers: "speichern"
      // legt sie dort an, wo der Name jetzt hinzeigt.
      Dos::Ziel frei;
      if (Dos::ZielFinden(pfad, frei) == Dos::Ok && !frei.vorhanden) DateiMerken(frei);
      Inout::Meldung("Datei kann nicht automatisch geladen werden!"_t, KurzText(), "Ende"_t);
      return;
    }
    if (!Inout::Meldung("Datei kann nicht geladen werden!"_t, "Ende"_t, "Nochmal"_t)) return;
  }

  bool anderer = Dos::AndererTavo(d);
  if (!anderer && rettung) {
    // Eine Rettung gehört zur .TVO daneben: hält ein anderer Tavo die, ist
    // dort das Register schon offen.
    Dos::Datei tvo;
    if (Dos::Oeffnen(tvo, teile.Verzeichnis + teile.Grundname + EndungTvo) == Dos::Ok) {
      anderer = Dos::AndererTavo(tvo);
      Dos::Schliessen(tvo);
    }
  }
  if (anderer)
    Inout::Meldung("Die Datei ist schon in einem anderen Tavo geöffnet!"_t, KurzText(), "Weiter"_t);
  if (!automatisch &&
      !Inout::Meldung("Die aktuellen Daten werden beim Laden überschrieben!"_t, "Ende"_t, "Weiter"_t)) {
    Dos::Schliessen(d);
    return;
  }

  Bank::DateiName = teile.Verzeichnis + teile.Grundname + EndungTvo;
  // Die Datei des Registers ist ab jetzt fest, wohin das Arbeitsverzeichnis
  // auch wechselt: die geladene, beim Import und bei einer Rettung die .TVO daneben.
  DateiVergessen();
  Dos::Ziel geladen;
  if (Dos::ZielFinden(pfad, geladen) == Dos::Ok) {
    Dos::KennungUebernehmen(d, geladen);
    Dos::Ziel ziel = geladen;
    if (!(import || rettung) || Dos::ZielNeben(pfad, ".TVO", ziel) == Dos::Ok) DateiMerken(ziel);
    // Eine Rettung gehört zur .TVO daneben: an ihr sieht ein zweiter Tavo das Register.
    Dos::Sperren(rettung && ziel.vorhanden ? ziel : geladen);
  }
  Bank::DateiZeit = Dos::Zeitstempel(d);
  RegisterLeeren();
  Bank::SatzAnzahl = 0;
  if (!automatisch) Inout::WarteFensterAuf(26);

  // Ein Import wird ganz gelesen und nach seiner Kodierung umgesetzt: UTF-8,
  // UTF-16 (Tabellenkalkulation, Linux-Werkzeuge) nach CP437, eine Tabelle
  // (.CSV) über ihre Spalten. Eine CP437-Datei liest sich Zeile für Zeile wie
  // bisher, eine .TVO immer.
  KurzText grund;
  std::vector<KurzText> umgesetzt;
  size_t naechste = 0;
  long ersetzt = 0;
  bool zeilenFertig = false;
  CsvLesen::Ergebnis tabelle;
  if (import) {
    std::string roh;
    const bool gelesen = Dos::RestLesen(d, roh, size_t(8) << 20) == Dos::Ok;
    const Kodierung::Art art = gelesen && !csv ? Kodierung::TextErkennen(roh) : Kodierung::Art::Cp437;
    if (!gelesen && csv) {
      zeilenFertig = true;
      grund = FehlerGrund(false, true);
    } else if (csv) {
      zeilenFertig = true;
      tabelle = CsvLesen::Einlesen(roh, size_t(Bank::HoechstZahl));
      umgesetzt = std::move(tabelle.zeilen);
      ersetzt = tabelle.ersetzt;
      if (!tabelle.tabelle) grund = FehlerGrund(true, false);
    } else if (art == Kodierung::Art::Unlesbar) {
      // Keine der Kodierungen, die Tavo liest: nie Sätze aus Zeichenmüll.
      zeilenFertig = true;
      grund = FehlerGrund(true, false);
    } else if (art != Kodierung::Art::Cp437) {
      zeilenFertig = true;
      umgesetzt = Kodierung::Zeilen(Kodierung::Entschluesseln(roh, art), size_t(Bank::HoechstZahl) + 1, ersetzt);
    } else {
      Dos::Schliessen(d);
      if (Dos::Oeffnen(d, pfad) != Dos::Ok) {
        zeilenFertig = true;  // nicht wieder zu öffnen: ein Lesefehler
        grund = FehlerGrund(false, true);
      }
    }
  }

  int i = 1;
  while (grund.Leer()) {
    bool ende = false;
    if (zeilenFertig) {
      ende = naechste >= umgesetzt.size();
    } else if (Dos::DateiEnde(d, ende) != Dos::Ok) {
      grund = FehlerGrund(false, true);
      break;
    }
    if (ende || i > Bank::HoechstZahl) break;

    KurzText zeile;
    bool leseFehler = false;
    if (zeilenFertig)
      zeile = umgesetzt[naechste++];
    else
      leseFehler = Dos::ZeileLesen(d, zeile) != Dos::Ok;
    // Die Gruppe einer Tabelle ist schon rechtsbündig.
    if (import && !csv && zeile.An(1) != '1') zeile.Einfuegen(uint8_t(' '), 1);

    const bool zuLang = zeile.Laenge() >= 255;
    uint8_t* block = nullptr;
    if (!zuLang && !leseFehler && PC::HeapFrei() >= SpeicherReserve) block = Bank::BlockAnlegen(zeile);
    if (block == nullptr) {
      grund = FehlerGrund(zuLang, leseFehler);
      if (grund.Leer()) grund = "Speichermangel"_t;  // Block nicht bekommen
      break;
    }
    Bank::SatzTabelle[i] = block;
    if (!automatisch) Inout::SchreibeXY(2, 1, "Bereits geladen: "_t + Basis::ZahlText(i));
    ++i;
  }

  if (grund.Leer()) {
    Dos::Schliessen(d);
    if (!automatisch) Inout::WarteFensterZu();
    ListeNeu(i - 1);
    // Von Hand geladen, als hätte der Start sie gefunden: nach dem Speichern überholt.
    if (rettung) RettungenVormerken();
    if (ersetzt > 0)
      Inout::Meldung("Beim Einlesen wurden "_t + Basis::ZahlText(ersetzt) +
                         " Zeichen ohne Gegenstück durch \"?\" ersetzt."_t,
                     KurzText(), "Weiter"_t);
    if (csv) TabellenHinweis(tabelle);
    return;
  }

  Inout::Meldung("Es gibt Probleme beim Laden von Disk! ("_t + grund + ")"_t, KurzText(), "Abbruch"_t);
  Bank::DateiName.Leeren();
  DateiVergessen();
  Dos::Schliessen(d);
  RegisterLeeren();
  if (!automatisch) Inout::WarteFensterZu();
  ListeNeu(0);
}

}  // namespace Datei
