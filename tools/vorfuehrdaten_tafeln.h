// Die festen Tafeln der Vorführdaten: Herkunft der Familien (Namen,
// Geburtsorte, Staatsangehörigkeit, Konfession, Zuzug) und die Orte des
// Einzugsgebiets (Postleitzahl, Vorwahl, Straßen, Grundschulen). Alle Texte
// UTF-8 und nur aus Zeichen, die Codepage 437 kennt.
#pragma once

#include <cstddef>

namespace Vorfuehrdaten {

struct Liste {
  const char* const* p;
  size_t n;
};
template <size_t N>
constexpr Liste L(const char* const (&a)[N]) { return {a, N}; }

struct Herkunft {
  int gewicht;  // Familien je 1000
  Liste nachnamen, jungen, maedchen, vaeter, muetter;
  Liste fern;          // Geburtsorte vor dem Zuzug
  Liste staaten;       // je Familie gezogen; Wiederholung ist Gewicht
  Liste konfessionen;  // ebenso
  int zuzugProzent;    // Anteil der Familien, die erst später herzogen
  int zuzugVon, zuzugBis;
  // Schule vor dem Zuzug im Ausland: "Schule in" + Ort, "Schule Nr." + Nummer
  // und Ort; nullptr: deutsche Familie, frühere Schule aus SchulenUnten/Oben.
  const char* auslandsSchule;
  int vaterProzent;      // Erziehungsberechtigter ist der Vater
};

struct Ort {
  int gewicht;  // Familien je 100
  const char* name;
  Liste plz, strassen, grundschulen, geburtsorte;
  const char* vorwahl;
  int ziffernVon, ziffernBis;  // Stellen der Rufnummer ohne Vorwahl
};

extern const Herkunft Herkuenfte[];
extern const size_t HerkunftAnzahl;
extern const Herkunft& Deutsch;  // für abweichende Namen der Erziehungsberechtigten
extern const Ort Orte[];
extern const size_t OrtAnzahl;

// Frühere Schulen der Zugezogenen aus Deutschland: Klasse 5 und 6, ab Klasse 7.
extern const Liste SchulenUnten, SchulenOben;

}  // namespace Vorfuehrdaten
