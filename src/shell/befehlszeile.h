// Die Befehlszeile: Hilfe, Version oder die Datei, die statt der aus
// TAVO.INI geladen wird.
#pragma once

#include <string>

#include "platform/text.h"

namespace Tavo {

struct Aufruf {
  enum class Art { Starten, Hilfe, Version, Fehler } art = Art::Starten;
  std::string datei;   // Host-Pfad wie angegeben, leer: TAVO.INI
  std::string fehler;  // bei Fehler: was nicht stimmt
};

Aufruf BefehlszeileLesen(int argc, const char* const* argv);
// Kurzhilfe (Deutsch, UTF-8) und Versionszeile.
extern const char* const Hilfetext;
extern const char* const Versionstext;
// Ein Host-Pfad (relativ zum Arbeitsordner oder absolut) als DOS-Name für
// das Laden; erst nach dem Einrichten der DOS-Sicht.
KurzText DosNameVon(const std::string& host);

}  // namespace Tavo
