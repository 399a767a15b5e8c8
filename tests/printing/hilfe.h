// Helfer der Drucktests: Register füllen, Bytes aus UTF-8, Bildschirm durchsuchen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/lpt.h"
#include "platform/pc.h"
#include "platform/script/skript.h"
#include "printing/druck.h"
#include "register/bank.h"
#include "toolkit/inout.h"

namespace Hilfe {

// Erwartete Druckerbytes: UTF-8 im Test, CP437 auf der Leitung.
inline std::string B(std::string_view utf8) { return Cp437::AusUtf8(utf8); }
inline std::string Blanks(int n) { return std::string(size_t(n), ' '); }
inline std::string Striche(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "─";
  return B(s);
}

// Legt die Zeilen (UTF-8, echte Tabs) in die Plätze 1..n.
inline void Fuellen(const std::vector<std::string>& zeilen) {
  Bank::RegisterInitialisieren();
  int i = 0;
  for (const std::string& z : zeilen)
    Bank::SatzTabelle[++i] = Bank::BlockAnlegen(Bank::SatzZeile(Basis::AusUtf8(z)));
  Bank::SatzAnzahl = int16_t(i);
}

// Steht der Text (UTF-8) irgendwo auf dem Schirm?
inline bool AufSchirm(const std::string& utf8) {
  for (int y = 1; y <= 25; ++y)
    if (Skript::ZeileText(y).find(utf8) != std::string::npos) return true;
  return false;
}

// Folge der Listenköpfe "Gruppe xx" in den gesendeten Bytes.
inline std::vector<std::string> Koepfe(const std::string& bytes) {
  std::vector<std::string> k;
  size_t p = 0;
  while ((p = bytes.find("Gruppe ", p)) != std::string::npos) {
    size_t e = bytes.find('\x1B', p);
    k.push_back(bytes.substr(p + 7, e - p - 7));
    p = e;
  }
  return k;
}

// Gemeinsamer Aufbau: frischer Skripttreiber, Oberfläche, geskripteter Drucker.
class DruckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Skript::Zuruecksetzen();
    Inout::InoutInitialisieren();
    Inout::FarbeArbeit = 0x70;
    Inout::FarbeLeiste = 0x30;
    Inout::FarbeMarkiert = 0x5E;
    Inout::FarbeSchatten = 0x08;
    Inout::ArbeitOben = 2;
    Inout::ArbeitUnten = 24;
    Inout::CursorStandard = 3;
    Bank::RegisterInitialisieren();
    Lpt::Test::Ein();
    Datei::DruckAbbruch = false;
  }
  void TearDown() override {
    Lpt::Test::Aus();
    Bank::RegisterInitialisieren();
  }
  static const std::string& Gesendet() { return Lpt::Test::Gesendet(); }
};

}  // namespace Hilfe
