// Fixture der Bildschirmtests: Oberfläche wie beim Programmstart, leeres
// Register, Skripttreiber frisch.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/script/skript.h"
#include "programm.h"
#include "register.h"
#include "schirm.h"
#include "register/befehle.h"
#include "shell/tavo.h"
#include "toolkit/inout.h"

class Bildschirm : public ::testing::Test {
 protected:
  void SetUp() override {
    Skript::Zuruecksetzen();
    PC::Initialisieren();
    Inout::InoutInitialisieren();
    Bank::RegisterInitialisieren();
    Tavo::OberflaecheAufbauen();
  }
  void TearDown() override { Bank::RegisterInitialisieren(); }

  // Listenzeile i (1..23) ohne Spalte 80.
  static std::string Listenzeile(int i) { return Skript::Bereich(1, i + 1, 79); }

  // Attribute der Spalten 2..79 einer Bildschirmzeile, alle gleich farbe?
  static bool ZeileFarbe(int y, uint8_t farbe) {
    for (int x = 2; x <= 79; ++x)
      if (Skript::Attribut(x, y) != farbe) return false;
    return true;
  }

  // Bildschirmzeile des Balkens (nur eine Zeile trägt 0x5E), 0 wenn keine.
  static int BalkenAufSchirm() {
    int gefunden = 0;
    for (int y = 2; y <= 24; ++y)
      if (ZeileFarbe(y, 0x5E)) gefunden = gefunden ? -1 : y;
    return gefunden;
  }
};
