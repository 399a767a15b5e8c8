// Speichern mit Sicherung der alten Fassung, Speichern unter anderem Namen.
// Geschrieben wird nur eine gewöhnliche Datei, die geladen oder vom Benutzer
// genannt wurde; die neue Fassung ersetzt die alte erst, wenn sie ganz auf
// der Platte ist.
#include "../platform/dos.h"
#include "../platform/dos_ersetzen.h"
#include "../platform/dos_rettung.h"
#include "../register/bank.h"
#include "../register/befehle.h"
#include "../toolkit/inout.h"
#include "datei.h"
#include "intern.h"
#include "tabelle.h"

namespace Datei {

namespace {
// Die Datei des Registers: geladen oder zuletzt gespeichert, mit ihrer
// Kennung von da an. Ein noch freier Name, den TAVO.INI nennt, zählt auch.
Dos::Ziel eigene;
}  // namespace

const Dos::Ziel& EigeneDatei() { return eigene; }

void DateiMerken(const Dos::Ziel& z) {
  eigene = z;
  // Ihr Ordner bleibt für eine Rettung erreichbar, auch wenn er umbenannt wird.
  Dos::DatenordnerMerken(z);
}

void DateiVergessen() {
  eigene = Dos::Ziel();
  Dos::DatenordnerVergessen();
  Dos::Entsperren();
}

bool GehoertZumRegister(const Dos::Ziel& z) {
  if (!eigene.gueltig) return false;
  Dos::Ziel sicherung;
  return Dos::GleichesZiel(z, eigene) ||
         (Dos::ZielAbleiten(eigene, ".BAK", sicherung) == Dos::Ok && Dos::GleichesZiel(z, sicherung));
}

bool GleicherName(const KurzText& a, const KurzText& b) {
  if (a.Laenge() != b.Laenge()) return false;
  for (int i = 1; i <= a.Laenge(); ++i) {
    uint8_t x = a.An(i), y = b.An(i);
    if (x >= 'a' && x <= 'z') x = uint8_t(x - 32);
    if (y >= 'a' && y <= 'z') y = uint8_t(y - 32);
    if (x != y) return false;
  }
  return true;
}

bool SaetzeSchreiben(Dos::Datei& d, bool mitFortschritt) {
  // Der Vorspann des Fortschritts steht fest; je Satz wird nur die Zahl
  // neu geschrieben (sie wächst nur, das Bild ist dasselbe).
  const KurzText vorspann = "Bereits gespeichert: "_t;
  const KurzText gesamt = "("_t + Basis::ZahlText(Bank::SatzAnzahl) + ")"_t;
  if (mitFortschritt && Bank::SatzAnzahl > 0) Inout::SchreibeXY(2, 1, vorspann);
  KurzText zeile;
  for (int i = 1; i <= Bank::SatzAnzahl; ++i) {
    const uint8_t* block = Bank::SatzTabelle[i];
    zeile.Setzen(block + 1, block[0]);
    const bool fehler = Dos::ZeileSchreiben(d, zeile) != Dos::Ok;
    if (mitFortschritt) Inout::SchreibeXY(uint8_t(2 + vorspann.Laenge()), 1, Basis::ZahlText(i) + gesamt);
    if (fehler) return false;
  }
  return true;
}

namespace {

const KurzText TitelUnter = "Speichern unter"_t;
const KurzText PromptName = "Name: "_t;
constexpr uint8_t NamensFeld = 60;

// Das Arbeitsverzeichnis mit "\" am Ende.
KurzText Arbeitsverzeichnis() {
  Text<79> verz = Dos::AktVerzeichnis();
  if (verz.An(verz.Laenge()) != '\\') verz += '\\';
  return verz;
}

// Fragt nach einem Namen, bis einer kommt oder der Benutzer aufgibt.
bool NameErfragen(KurzText& name) {
  for (;;) {
    KurzText antwort = name;
    if (!Inout::Eingabe(TitelUnter, PromptName, NamensFeld, antwort)) return false;
    if (!antwort.Leer()) {
      name = antwort;
      return true;
    }
  }
}

const KurzText MeldungZugriff = "Es gibt Probleme beim Zugriff auf die Disk (evt. schreibgeschützt)!"_t;
const KurzText MeldungVoll = "Es gibt ein Problem beim Speichern (evt. Diskette voll)!"_t;
const KurzText MeldungGeraet = "Unter diesem Namen steht ein Gerät oder Ordner, keine Datei!"_t;
const KurzText FrageGeaendert = "Die Datei wurde inzwischen von außen geändert! Überschreiben?"_t;

// Schreibt das Register nach name, die alte Fassung wird zur Sicherung.
// fest: die schon bekannte Datei des Registers (name wird nicht neu
// aufgelöst); sonst wird name bei jedem Versuch aufgelöst. wirdEigene: die
// geschriebene Datei ist danach die des Registers.
bool SpeichernNach(const KurzText& name, const Dos::Ziel* fest, bool wirdEigene) {
  static Dos::Datei d;
  Dos::Ziel ziel, sicherung;
  bool gefragt = false;
  for (;;) {
    int f = Dos::Ok;
    if (fest != nullptr) {
      ziel = *fest;
      // Ordner fort (Stick gezogen, umbenannt): die Frage nach "Nochmal",
      // bis er wieder da ist. Geändert heißt nur: unter dem Namen steht
      // etwas anderes als das Geladene oder zuletzt Gespeicherte.
      if (!Dos::ZielErreichbar(ziel)) {
        f = Dos::PfadFehlt;
      } else if (!gefragt && Dos::ZielGeaendert(ziel)) {
        gefragt = true;
        if (!Inout::Meldung(FrageGeaendert, "Nein"_t, "Ja"_t)) return false;
      }
    } else {
      f = Dos::ZielFinden(name, ziel);
    }
    if (f == Dos::Ok) f = Dos::ZielAbleiten(ziel, ".BAK", sicherung);
    if (f == Dos::Ok) f = Dos::ErsetzenAnlegen(d, ziel, sicherung);
    if (f == Dos::KeineDatei) {
      Inout::Meldung(MeldungGeraet, KurzText(), "Abbruch"_t);
      return false;
    }
    const bool angelegt = f == Dos::Ok;
    if (!angelegt && !Inout::Meldung(MeldungZugriff, "Abbruch"_t, "Nochmal"_t)) return false;
    Bank::ListeZeichnen();
    if (angelegt) break;
  }

  Inout::WarteFensterAuf(35);
  bool gut = SaetzeSchreiben(d, true);
  if (gut)
    gut = Dos::ErsetzenAbschliessen(d, ziel, sicherung) == Dos::Ok;
  else
    Dos::ErsetzenVerwerfen(d, ziel);
  if (gut) {
    Bank::Geaendert = false;
    if (fest != nullptr || wirdEigene) {
      DateiMerken(ziel);
      Dos::Sperren(ziel);
    }
  } else {
    Inout::Meldung(MeldungVoll, KurzText(), "Ende"_t);
  }
  Inout::WarteFensterZu();
  return gut;
}

// Nach einem Namen fragen und dorthin speichern; er wird die aktuelle Datei.
bool MitNeuemNamen(const KurzText& vorschlag) {
  KurzText neu = vorschlag;
  if (!NameErfragen(neu)) return false;
  if (!SpeichernNach(neu, nullptr, true)) return false;
  Bank::DateiName = neu;
  Bank::StatusZeigen();  // die Statuszeile zeigt den neuen Namen gleich
  return true;
}

}  // namespace

namespace {
bool SpeichernAufgeloest(const KurzText& name) {
  // Noch keine Datei: nach einem Namen fragen.
  if (name.Leer()) return MitNeuemNamen(Arbeitsverzeichnis());
  if (GleicherName(name, Bank::DateiName)) {
    if (eigene.gueltig) return SpeichernNach(name, &eigene, false);
    // Ein Name, der nicht geladen wurde (TAVO.INI nennt eine fremde Datei
    // oder ein Gerät): nicht überschreiben, sondern nach dem Namen fragen.
    // Einen freien Namen legt "speichern" an.
    Dos::Ziel z;
    const int f = Dos::ZielFinden(name, z);
    if (f == Dos::KeineDatei || (f == Dos::Ok && z.vorhanden)) return MitNeuemNamen(name);
    return SpeichernNach(name, nullptr, true);
  }
  // Ein anderer Name für die Datei des Registers (voller Pfad, Kurzname)?
  Dos::Ziel z;
  if (eigene.gueltig && Dos::ZielFinden(name, z) == Dos::Ok && Dos::GleichesZiel(z, eigene))
    return SpeichernNach(name, &eigene, false);
  return SpeichernNach(name, nullptr, false);
}
}  // namespace

bool Speichern(const KurzText& name) {
  if (!SpeichernAufgeloest(name)) return false;
  // Die Datendatei ist gesichert: ihre Rettungsdateien sind überholt.
  RettungenEntfernen(Bank::DateiName);
  return true;
}

void SpeichernUnter() {
  const KurzText& akt = Bank::DateiName;
  KurzText vorschlag;
  if (akt.An(1) == '\\' || akt.An(2) == ':') {
    vorschlag = akt;  // schon vollständig: nicht noch einmal davorsetzen
  } else {
    const Dos::NamensTeile teile = Dos::NameZerlegen(akt);
    vorschlag = Arbeitsverzeichnis() + teile.Verzeichnis + teile.Grundname + teile.Erweiterung;
  }
  if (!NameErfragen(vorschlag)) return;
  // Eine Tabelle (.CSV, .XLSX) ist eine Kopie in anderem Format: ohne
  // Sicherung, und der Änderungsstand des Registers bleibt.
  if (const Tabelle::Format format = Tabelle::FormatVon(vorschlag); format != Tabelle::Format::Keins) {
    Tabelle::Exportieren(vorschlag, format);
    return;
  }
  Speichern(vorschlag);
  Bank::Geaendert = true;
}

}  // namespace Datei
