// Dateiauswahl: Verzeichnisliste in fünf Spalten mit Laufwerksleiste.
#pragma once

#include <cstdint>

#include "../platform/text.h"

namespace Inout {

// Ein Eintrag, wie die Verzeichnissuche ihn liefert.
struct VerzeichnisEintrag {
  uint8_t Attribut;
  uint32_t Zeit;
  uint32_t Groesse;
  Text<12> Name;
};
inline constexpr int MaxEintraege = 100;
extern VerzeichnisEintrag EintragListe[MaxEintraege];
extern int EintragAnzahl;
// Laufwerk und Verzeichnis, immer mit "\" am Ende (C:\ oder C:\SCHULE\).
extern Text<79> AuswahlPfad;

// true: eine Datei ist gewählt, pfad = AuswahlPfad + Name; false: abgebrochen,
// pfad bleibt. Laufwerk und Verzeichnis bleiben, wo der Benutzer sie ließ.
bool DateiAuswahl(KurzText& pfad);
// Füllt die Liste für AuswahlPfad (ohne "."), Verzeichnisse zuerst, sortiert.
void VerzeichnisLesen();

}  // namespace Inout
