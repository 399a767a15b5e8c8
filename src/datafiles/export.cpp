// "speichern unter" mit einem Tabellennamen: eine Kopie des Registers als
// CSV oder Arbeitsmappe. Das Register bleibt an seine Datendatei gebunden,
// behält seinen Änderungsstand, und keine Sicherung wird angelegt oder
// ersetzt. Eine vorhandene Datei wird erst nach Rückfrage ersetzt, dann in
// einem Schritt (daneben schreiben, auf die Platte bringen, umbenennen).
#include "../platform/dos.h"
#include "../platform/dos_ersetzen.h"
#include "../register/bank.h"
#include "../register/befehle.h"
#include "../toolkit/inout.h"
#include "intern.h"
#include "tabelle.h"

namespace Datei::Tabelle {

namespace {
const KurzText FrageUeberschreiben = "Die Datei gibt es schon. Überschreiben?"_t;
const KurzText MeldungEigene = "Das ist die Datendatei des Registers oder ihre Sicherung!"_t;
const KurzText MeldungZugriff = "Es gibt Probleme beim Zugriff auf die Disk (evt. schreibgeschützt)!"_t;
const KurzText MeldungVoll = "Es gibt ein Problem beim Speichern (evt. Diskette voll)!"_t;
const KurzText MeldungGeraet = "Unter diesem Namen steht ein Gerät oder Ordner, keine Datei!"_t;
#ifdef _WIN32
const KurzText MeldungKeineMappe = "Arbeitsmappen (.XLSX) schreibt diese Fassung nicht; bitte .CSV wählen."_t;
#endif

#ifndef _WIN32
std::string BlattName() {
  const Dos::NamensTeile teile = Dos::NameZerlegen(Bank::DateiName);
  return teile.Grundname.Leer() ? std::string("Register") : teile.Grundname.Utf8();
}
#endif
}  // namespace

bool Exportieren(const KurzText& name, Format format) {
#ifdef _WIN32
  // Die Windows-Fassung bindet keinen Schreiber für Arbeitsmappen: vor
  // jedem Zugriff auf die Platte sagen, was geht.
  if (format == Format::Xlsx) {
    Inout::Meldung(MeldungKeineMappe, KurzText(), "Abbruch"_t);
    return false;
  }
#endif
  static Dos::Datei d;
  const Dos::Ziel keineSicherung;
  Dos::Ziel ziel;
  bool gefragt = false;
  for (;;) {
    int f = Dos::ZielFinden(name, ziel);
    if (f == Dos::Ok && GehoertZumRegister(ziel)) {
      Inout::Meldung(MeldungEigene, KurzText(), "Abbruch"_t);
      return false;
    }
    if (f == Dos::Ok && ziel.vorhanden && !gefragt) {
      if (!Inout::Meldung(FrageUeberschreiben, "Nein"_t, "Ja"_t)) return false;
      gefragt = true;
    }
    if (f == Dos::Ok) f = Dos::ErsetzenAnlegen(d, ziel, keineSicherung);
    if (f == Dos::KeineDatei) {
      Inout::Meldung(MeldungGeraet, KurzText(), "Abbruch"_t);
      return false;
    }
    if (f == Dos::Ok) break;
    if (!Inout::Meldung(MeldungZugriff, "Abbruch"_t, "Nochmal"_t)) return false;
    Bank::ListeZeichnen();
  }

  Inout::WarteFensterAuf(35);
  Inout::SchreibeXY(2, 1, "Bereits gespeichert: "_t + Basis::ZahlText(Bank::SatzAnzahl) + "("_t +
                              Basis::ZahlText(Bank::SatzAnzahl) + ")"_t);
#ifdef _WIN32
  bool gut = Dos::RohSchreiben(d, CsvText()) == Dos::Ok;
#else
  bool gut = format == Format::Csv ? Dos::RohSchreiben(d, CsvText()) == Dos::Ok
                                   : XlsxSchreiben(Dos::HilfsPfad(ziel), BlattName(), Kopf(), Saetze());
#endif
  if (gut)
    gut = Dos::ErsetzenAbschliessen(d, ziel, keineSicherung) == Dos::Ok;
  else
    Dos::ErsetzenVerwerfen(d, ziel);
  if (!gut) Inout::Meldung(MeldungVoll, KurzText(), "Ende"_t);
  Inout::WarteFensterZu();
  return gut;
}

}  // namespace Datei::Tabelle
