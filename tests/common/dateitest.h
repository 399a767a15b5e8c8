// Fixture der Dateitests: ein frisch gestartetes Programm in einem leeren
// Ordner, der als Laufwerk C: dient; Dateien darin roh lesen und schreiben.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "ordner.h"
#include "platform/script/skript.h"

namespace Hilfe {

// Als hätte das Register die Datei geladen: DateiName und die Datei dahinter.
void AlsGeladen(const std::string& dosname);

class DateiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Frisch gestartet (ohne TAVO.INI: dessen Meldung mit Enter), C: = der Ordner.
  void Neustart();

  // "speichern unter" mit diesem Namen (das Feld erst geleert), dann die Tasten.
  Skript::Ergebnis Unter(const std::string& name, std::initializer_list<uint16_t> danach);

  std::string Pfad(const std::string& name) const { return ordner + "/" + name; }
  void Schreiben(const std::string& name, const std::string& inhalt) const { DateiSchreiben(Pfad(name), inhalt); }
  std::string Lesen(const std::string& name) const { return DateiLesen(Pfad(name)); }
  bool Da(const std::string& name) const { return DateiDa(Pfad(name)); }

  std::string ordner;
};

}  // namespace Hilfe
