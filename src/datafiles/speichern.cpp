// Speichern mit Sicherung der alten Fassung, Speichern unter anderem Namen.
#include "../platform/dos.h"
#include "../register/bank.h"
#include "../register/befehle.h"
#include "../toolkit/inout.h"
#include "datei.h"
#include "intern.h"

namespace Datei {

namespace {
// Die Datei, deren letztes Speichern beim Schreiben scheiterte: sie ist nur
// halb geschrieben, ihre Sicherung hält die letzte ganze Fassung. Ein neuer
// Versuch darf diese Sicherung weder löschen noch durch die halbe ersetzen.
KurzText halbGeschrieben;
}  // namespace

void SpeicherstandVergessen() { halbGeschrieben.Leeren(); }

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

bool DateiVorhanden(const KurzText& name) {
  static Dos::Datei probe;
  if (Dos::Oeffnen(probe, name) != Dos::Ok) return false;
  Dos::Schliessen(probe);
  return true;
}

// Die Datei unter name schreiben, vorher die alte Fassung zur Sicherung machen.
bool SpeichernNach(const KurzText& name) {
  const Dos::NamensTeile teile = Dos::NameZerlegen(name);
  const KurzText sicherung = teile.Verzeichnis + teile.Grundname + ".BAK"_t;
  static Dos::Datei d;
  // Die Sicherung ist die einzige alte Fassung: in diesem Aufruf frisch
  // angelegt, oder schon seit einem gescheiterten Speichern.
  bool sicherungNeu = GleicherName(name, halbGeschrieben);

  for (;;) {
    bool anlegen = true;
    if (!sicherungNeu && !GleicherName(name, sicherung)) {
      Dos::Loeschen(sicherung);
      if (Dos::Umbenennen(name, sicherung) == Dos::Ok)
        sicherungNeu = true;
      else if (DateiVorhanden(name))
        anlegen = false;  // alte Fassung nicht gesichert: nicht überschreiben
    }
    const bool angelegt = anlegen && Dos::Erzeugen(d, name) == Dos::Ok;
    if (!angelegt &&
        !Inout::Meldung("Es gibt Probleme beim Zugriff auf die Disk (evt. schreibgeschützt)!"_t,
                        "Abbruch"_t, "Nochmal"_t))
      return false;
    Bank::ListeZeichnen();
    if (angelegt) break;
  }

  Inout::WarteFensterAuf(35);
  bool gut = SaetzeSchreiben(d, true);
  if (Dos::Schliessen(d) != Dos::Ok) gut = false;
  if (gut)
    halbGeschrieben.Leeren();
  else
    halbGeschrieben = name;
  if (gut)
    Bank::Geaendert = false;
  else
    Inout::Meldung("Es gibt ein Problem beim Speichern (evt. Diskette voll)!"_t, KurzText(), "Ende"_t);
  Inout::WarteFensterZu();
  return gut;
}

}  // namespace

bool Speichern(const KurzText& name) {
  if (!name.Leer()) {
    if (!SpeichernNach(name)) return false;
    RettungenEntfernen(name);
    return true;
  }
  // Noch keine Datei: nach einem Namen fragen; er wird die aktuelle Datei.
  KurzText neu = Arbeitsverzeichnis();
  if (!NameErfragen(neu)) return false;
  if (!SpeichernNach(neu)) return false;
  RettungenEntfernen(neu);
  Bank::DateiName = neu;
  Bank::StatusZeigen();  // die Statuszeile zeigt den neuen Namen gleich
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
  SpeichernNach(vorschlag);
  Bank::Geaendert = true;
}

}  // namespace Datei
