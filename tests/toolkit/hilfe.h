// Gemeinsames für die Tests der Oberfläche: frischer Zustand, Bildschirmmuster,
// die Menüs und Knöpfe des Programms, Vergleich des Bildspeichers.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/script/skript.h"
#include "toolkit/inout.h"

namespace Hilfe {

using Schirm = std::vector<uint8_t>;

inline Schirm Bild() { return Schirm(PC::Bildspeicher, PC::Bildspeicher + sizeof PC::Bildspeicher); }

// Erste abweichende Zelle als Text, leer wenn beide gleich sind.
inline std::string Unterschied(const Schirm& a, const Schirm& b) {
  for (size_t i = 0; i < a.size(); i += 2)
    if (a[i] != b[i] || a[i + 1] != b[i + 1]) {
      int x = int(i / 2 % 80) + 1, y = int(i / 160) + 1;
      return "Zelle (" + std::to_string(x) + "," + std::to_string(y) + "): " + std::to_string(a[i]) + "/" +
             std::to_string(a[i + 1]) + " statt " + std::to_string(b[i]) + "/" + std::to_string(b[i + 1]);
    }
  return "";
}

// Jede Zelle anders in Zeichen und Farbe, damit Sichern/Zurückschreiben auffällt.
inline void Muster(int y1 = 1, int y2 = 25) {
  for (int y = y1; y <= y2; ++y)
    for (int x = 1; x <= 80; ++x) {
      PC::ZeichenAn(x, y) = uint8_t('!' + (x * 7 + y * 13) % 90);
      PC::AttributAn(x, y) = uint8_t((x * 11 + y * 29) & 0xFF);
    }
}

// Menüs und Knöpfe, wie das Programm sie füllt.
inline void ProgrammTexte() {
  using Inout::MenuText;
  const KurzText s15 = "---------------"_t, s26 = "--------------------------"_t, s13 = "-------------"_t;
  MenuText[1][0] = "Datei"_t;
  MenuText[1][1] = "Programmende"_t;
  MenuText[1][2] = s15;
  MenuText[1][3] = "speichern"_t;
  MenuText[1][4] = "speichern unter"_t;
  MenuText[1][5] = "laden"_t;
  MenuText[1][6] = s15;
  MenuText[1][7] = "Jahreswechsel"_t;
  MenuText[1][8] = s15;
  MenuText[1][9] = "Information"_t;
  MenuText[2][0] = "Schüler"_t;
  MenuText[2][1] = "Nachname suchen       [F1]"_t;
  MenuText[2][2] = "Vorname suchen        [F2]"_t;
  MenuText[2][3] = s26;
  MenuText[2][4] = "Info und bearbeiten  [<─┘]"_t;
  MenuText[2][5] = s26;
  MenuText[2][6] = "neu eingeben  [Strg]+[<─┘]"_t;
  MenuText[2][7] = s26;
  MenuText[2][8] = "löschen"_t;
  MenuText[3][0] = "Drucken"_t;
  MenuText[3][1] = "Besch.   [F5]"_t;
  MenuText[3][2] = s13;
  MenuText[3][3] = "Gruppenlisten"_t;
  MenuText[3][4] = "Infolisten"_t;
  MenuText[3][5] = s13;
  MenuText[3][6] = "Statistik 1"_t;
  MenuText[3][7] = "Statistik 2"_t;
  MenuText[4][0] = Inout::Leerzeichen(34) + "Tavo 0.8 -kw-"_t;
  Inout::KnopfText[1] = "   \x1E   "_t;
  Inout::KnopfText[2] = "   \x1F   "_t;
  Inout::KnopfText[3] = " Bild \x1E "_t;
  Inout::KnopfText[4] = " Bild \x1F "_t;
  Inout::KnopfText[5] = " Suchen F1 "_t;
  Inout::KnopfText[6] = " Besch. F5 "_t;
  Inout::KnopfText[7] = " Infos <─┘ "_t;
}

// Tasten ins Skript und danach ein leerer Schritt: die Dialoge fragen nach
// einer Taste noch die Maus ab, und das Skript darf dort nicht schon enden.
inline void Tasten(std::initializer_list<uint16_t> tasten) {
  for (uint16_t t : tasten) Skript::Taste(t);
  Skript::Zeit(1);
}

inline void ProgrammFarben() {
  Inout::FarbeArbeit = 0x70;
  Inout::FarbeLeiste = 0x30;
  Inout::FarbeSchatten = 0x08;
  Inout::FarbeMarkiert = 0x5E;
  Inout::ArbeitUnten = 24;
  Inout::CursorStandard = 3;
}

// Die Oberfläche des Programms mit einer "Liste" (Muster) im Arbeitsbereich.
inline void Oberflaeche() {
  ProgrammFarben();
  ProgrammTexte();
  Inout::MenuAufbauen();
  Inout::KnopfLeisteZeichnen();
  Muster(2, 24);
}

}  // namespace Hilfe

class Oberflaeche : public ::testing::Test {
 protected:
  void SetUp() override {
    Skript::Zuruecksetzen();
    Inout::InoutInitialisieren();
  }
};
