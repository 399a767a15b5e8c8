// Informationsschirm (zwei Seiten) und der Hinweis auf fehlende Funktionen.
#include "../datafiles/datei.h"
#include "../platform/dos.h"
#include "../platform/pc.h"
#include "../register/bank.h"
#include "../toolkit/inout.h"

namespace Datei {

namespace {

// Tag.Monat.Jahr um Stunde:Minute, dann ein Blank.
KurzText ErstellText(uint32_t stempel) {
  // Only the minute is padded to two digits, so five past nine reads 9:05.
  const Dos::ZeitTeile t = Dos::ZeitEntpacken(stempel);
  using Basis::ZahlText;
  return ZahlText(t.Tag) + "."_t + ZahlText(t.Monat) + "."_t + ZahlText(t.Jahr) + " um "_t +
         ZahlText(t.Stunde) + ":"_t + Basis::ZahlText0(t.Minute, 2) + " "_t;
}

}  // namespace

void InfoAnzeigen(const KurzText& versionsdatum) {
  const Text<8> grundname = Dos::NameZerlegen(Bank::DateiName).Grundname;
  // Whole-number division rounds down: 204799 bytes show as 199 KBytes.
  const long heapKB = PC::HeapFrei() / 1024;
  long long platz = Dos::FreierPlatz();
  // A negative result would otherwise appear on the page as negative disk space.
  if (platz < 0) platz = 0;
  using Basis::ZahlText;

  // Separator rows hold a blank; rows behind the last text keep their empty initial value.
  Inout::MeldungsZeilen seite1{};
  seite1[0] = "       Tavo 0.8     -kw-"_t;
  seite1[1] = " "_t;
  seite1[2] = "   Version       vom "_t + versionsdatum;
  seite1[3] = "   Inout-Unit    vom 27.06.97"_t;
  seite1[4] = "   Bank-Unit     vom 11.11.97"_t;
  seite1[5] = "   Datei-Unit    vom 11.11.97"_t;
  seite1[6] = " "_t;
  seite1[7] = "Dateiname  : "_t + grundname;
  seite1[8] = "Erstellt am: "_t + ErstellText(Bank::DateiZeit);
  seite1[9] = "Freier Hauptspeicher: "_t + ZahlText(heapKB) + " KBytes"_t;
  seite1[10] = "Freier Disk-Speicher: "_t + ZahlText(platz / 1024) + " KBytes"_t;
  seite1[11] = " "_t;
  seite1[12] = "Kurzanleitung:"_t;
  seite1[13] = "Menu aufrufen ...............[ALT]"_t;
  seite1[14] = "Bestätigung einer Funktion...[<─┘]"_t;
  seite1[15] = "Mittlere Taste .......[Strg]+[<─┘]"_t;
  seite1[16] = "Abbruch einer Funktion ......[ESC]"_t;
  // The window returns true for the right-hand button, as in the other questions. "Weiter"
  // therefore ends the display here, and "*" leads on to the internal page.
  if (Inout::MeldungsFenster(seite1, "*"_t, "Weiter"_t)) return;

  // A fresh array, because this page fills only 11 rows and the first one filled 17; reusing it
  // would leave old rows below the text.
  Inout::MeldungsZeilen seite2{};
  seite2[0] = "   Interne Informationen"_t;
  seite2[1] = " "_t;
  seite2[2] = "1. Laden von xxx.TXT-Dateien:"_t;
  seite2[3] = "    IF SatzZeile[1] <> `1` THEN"_t;
  seite2[4] = "      INSERT (SPACE, SatzZeile, 1) "_t;
  seite2[5] = " "_t;
  seite2[6] = "2. Beenden ohne Speichern:"_t;
  seite2[7] = "    ShiftL drücken"_t;
  seite2[8] = " "_t;
  seite2[9] = "3. Sortieren:"_t;
  seite2[10] = "    StrgF10"_t;
  // With a single button there is nothing to decide, so the result is ignored.
  Inout::MeldungsFenster(seite2, KurzText(), "Weiter"_t);
}

// Shared fallback of the menu and button dispatch: menu items without a command of their own, such
// as 17, 36 and 37, end up here.
void NochNichtVerfuegbar() {
  Inout::MeldungsZeilen zeilen{};
  zeilen[0] = "Diese Funktion ist in der Vorversion noch nicht verfügbar!"_t;
  Inout::MeldungsFenster(zeilen, KurzText(), "Weiter"_t);
}

}  // namespace Datei
