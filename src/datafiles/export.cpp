// "speichern unter" mit einem Tabellennamen: eine Kopie des Registers als
// CSV oder Arbeitsmappe. Das Register bleibt an seine Datendatei gebunden,
// behält seinen Änderungsstand, und keine Sicherung wird angelegt oder
// ersetzt. Eine vorhandene Datei wird erst nach Rückfrage ersetzt, dann in
// einem Schritt (daneben schreiben, auf die Platte bringen, umbenennen).
#include "../platform/arbeitsmappe.h"
#include "../platform/dos.h"
#include "../platform/dos_ersetzen.h"
#include "../register/bank.h"
#include "../register/befehle.h"
#include "../toolkit/inout.h"
#include "intern.h"
#include "tabelle.h"

namespace Datei::Tabelle {

namespace {
// The three questions and refusals below are shown by Exportieren itself; only the workbook texts
// go through MappeMelden, which can add a reason as a second line.
const KurzText FrageUeberschreiben = "Die Datei gibt es schon. Überschreiben?"_t;
const KurzText MeldungEigene = "Das ist die Datendatei des Registers oder ihre Sicherung!"_t;
const KurzText MeldungZugriff = "Es gibt Probleme beim Zugriff auf die Disk (evt. schreibgeschützt)!"_t;
const KurzText MeldungVoll = "Es gibt ein Problem beim Speichern (evt. Diskette voll)!"_t;
const KurzText MeldungGeraet = "Unter diesem Namen steht ein Gerät oder Ordner, keine Datei!"_t;

const KurzText MeldungMappe = "Die Arbeitsmappe ließ sich nicht schreiben."_t;

// Warum tavo-csv2xlsx keine Mappe lieferte, als zweite Zeile der Meldung.
KurzText MappenGrund(Arbeitsmappe::Stand s, int code) {
  switch (s) {
    case Arbeitsmappe::Stand::Fehlt:
      return "Das Programm tavo-csv2xlsx ist nicht installiert."_t;
    case Arbeitsmappe::Stand::KeineAntwort:
      return "Das Programm tavo-csv2xlsx antwortet nicht."_t;
    case Arbeitsmappe::Stand::Abgestuerzt:
      return "Das Programm tavo-csv2xlsx wurde abgebrochen oder ist abgestürzt."_t;
    default:
      if (code == 0) return "Das Programm tavo-csv2xlsx lieferte keine Arbeitsmappe."_t;
      return "Das Programm tavo-csv2xlsx meldet Fehler "_t + Basis::ZahlText(code) + "."_t;
  }
}

// NichtVerfuegbar gets one line of its own and never reaches MappenGrund. For the other states
// MappenGrund supplies the second line, and it looks at code only in its default branch.
void MappeMelden(Arbeitsmappe::Stand s, int code) {
  Inout::MeldungsZeilen zeilen{};
  if (s == Arbeitsmappe::Stand::NichtVerfuegbar) {
    zeilen[0] = "Arbeitsmappen (.XLSX) schreibt diese Fassung nicht; bitte .CSV wählen."_t;
  } else {
    zeilen[0] = MeldungMappe;
    zeilen[1] = MappenGrund(s, code);
  }
  Inout::MeldungsFenster(zeilen, KurzText(), "Abbruch"_t);
}

// The sheet is named after the register's own file, not after the export target: a register kept
// in LISTE.TVO gives the sheet LISTE, whatever name was typed. The fallback keeps the name from
// being empty.
std::string BlattName() {
  const Dos::NamensTeile teile = Dos::NameZerlegen(Bank::DateiName);
  return teile.Grundname.Leer() ? std::string("Register") : teile.Grundname.Utf8();
}
}  // namespace

bool Exportieren(const KurzText& name, Format format) {
  static Dos::Datei d;
  // Ohne das Programm entsteht gar nichts, auch keine Frage.
  if (format == Format::Xlsx) {
    const Arbeitsmappe::Stand s = Arbeitsmappe::Bereit();
    if (s != Arbeitsmappe::Stand::Gut) {
      MappeMelden(s, -1);
      return false;
    }
  }
  const Dos::Ziel keineSicherung;
  Dos::Ziel ziel;
  // Remembers the "Ja" across retries: if creating the file then fails, "Nochmal" resolves the
  // name again without asking twice. A file that turns up only between two attempts still brings
  // the question.
  bool gefragt = false;
  for (;;) {
    int f = Dos::ZielFinden(name, ziel);
    // Comes before the overwrite question and runs again in each round, so a "Ja" cannot release
    // the register's own file.
    if (f == Dos::Ok && GehoertZumRegister(ziel)) {
      Inout::Meldung(MeldungEigene, KurzText(), "Abbruch"_t);
      return false;
    }
    if (f == Dos::Ok && ziel.vorhanden && !gefragt) {
      if (!Inout::Meldung(FrageUeberschreiben, "Nein"_t, "Ja"_t)) return false;
      gefragt = true;
    }
    if (f == Dos::Ok) f = Dos::ErsetzenAnlegen(d, ziel, keineSicherung);
    // f may come from either call: a failed ZielFinden skips ErsetzenAnlegen and arrives here with
    // its own code. KeineDatei ends the export at once, while other errors offer a retry.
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
  // Stays Gut for CSV, which lets the end tell a failed conversion from a failed write.
  Arbeitsmappe::Stand mappe = Arbeitsmappe::Stand::Gut;
  int code = -1;
  bool gut;
  if (format == Format::Csv) {
    gut = Dos::RohSchreiben(d, CsvText()) == Dos::Ok;
  } else {
    std::string bytes;
    mappe = Arbeitsmappe::Schreiben(CsvText(), BlattName(), Breiten(), bytes, code);
    gut = mappe == Arbeitsmappe::Stand::Gut && Dos::RohSchreiben(d, bytes) == Dos::Ok;
  }
  // The replacement is begun by now, so each path must finish or discard it. The result of
  // finishing goes back into gut, so a failure in this last step is reported and returned like a
  // failed write.
  if (gut)
    gut = Dos::ErsetzenAbschliessen(d, ziel, keineSicherung) == Dos::Ok;
  else
    Dos::ErsetzenVerwerfen(d, ziel);
  if (mappe != Arbeitsmappe::Stand::Gut)
    MappeMelden(mappe, code);
  else if (!gut)
    Inout::Meldung(MeldungVoll, KurzText(), "Ende"_t);
  Inout::WarteFensterZu();
  return gut;
}

}  // namespace Datei::Tabelle
