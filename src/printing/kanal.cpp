// Der Druckerkanal: jeder Auftrag prüft zuerst die Bereitschaft; nach einem
// Abbruch fällt alles Weitere des Auftrags stumm weg. Jeder Druckbefehl ist ein
// Auftrag und wird mit DruckerAuftragEnde abgeschlossen.
#include "../platform/lpt.h"
#include "../toolkit/inout.h"
#include "druck.h"

namespace Datei {

bool DruckAbbruch = false;

// Beim Start ist kein Auftrag abgebrochen.
void DruckerOeffnen() {
  DruckAbbruch = false;
  Lpt::Oeffnen();
}

void DruckerPruefen() {
  Lpt::AuftragBeginn();
  DruckAbbruch = true;
  for (;;) {
    if (Lpt::Status() & Lpt::StatusBereit) {
      DruckAbbruch = false;
      return;
    }
    if (!Inout::Meldung("Der Drucker ist nicht eingeschaltet oder reagiert nicht!"_t,
                        "Abbruch"_t, "Nochmal"_t))
      return;
  }
}

void DruckText(const KurzText& text) {
  if (DruckAbbruch) return;
  for (;;) {
    // Jeder Aufruf wird ganz übergeben; "Nochmal" schickt ihn noch einmal ganz.
    DruckAbbruch = !Lpt::Schreiben(text.data(), size_t(text.size()));
    if (!DruckAbbruch) return;
    if (!Inout::Meldung("Der Drucker reagiert nicht!"_t, "Abbruch"_t, "Nochmal"_t)) return;
  }
}

void DruckerAuftragEnde() {
  for (;;) {
    Lpt::Ende e = Lpt::AuftragEnde();
    if (e == Lpt::Ende::Gut) {
      // Wer keinen Drucker hat, soll wissen, wo der Druck geblieben ist; einmal je Lauf.
      if (Lpt::PdfHinweis())
        Inout::Meldung("Kein Drucker gefunden: gedruckt als PDF in DRUCK"_t, ""_t, "OK"_t);
      return;
    }
    KurzText text = "Der Drucker reagiert nicht!"_t;
    if (e == Lpt::Ende::NichtBereit) text = "Der Drucker ist nicht eingeschaltet oder reagiert nicht!"_t;
    if (!Inout::Meldung(text, "Abbruch"_t, "Nochmal"_t)) {
      Lpt::AuftragVerwerfen();
      return;
    }
  }
}

void DruckZeile(const KurzText& text) {
  KurzText zeile = text;
  zeile += '\r';
  zeile += '\n';
  DruckText(zeile);
}

}  // namespace Datei
