// Fixture der DOS-Sicht auf einem Wegwerf-Laufwerk: C: ist ein frischer
// temporärer Ordner, die anderen Laufwerke sind leer, keine Namen gemerkt,
// kein Fehlerplan; Dateien darin roh lesen.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace Hilfe {

struct LaufwerkTest : ::testing::Test {
  void SetUp() override;
  void TearDown() override;

  // Host-Pfad zu rel unter C:\.
  std::string H(const std::string& rel) const { return wurzel + "/" + rel; }
  std::string Lies(const std::string& rel) const;
  // C: auf wurzel, die anderen Laufwerke leer, keine Namen, kein Fehlerplan.
  void Einhaengen();

  std::string wurzel;
};

}  // namespace Hilfe
