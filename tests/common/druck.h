// Drucktests: Bytes aus UTF-8, Listenköpfe, ein geskripteter Drucker vor
// frischer Oberfläche.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/lpt.h"

namespace Hilfe {

// Erwartete Druckerbytes: UTF-8 im Test, CP437 auf der Leitung.
std::string B(std::string_view utf8);
std::string Blanks(int n);
std::string Striche(int n);
// Folge der Listenköpfe "Gruppe xx" in den gesendeten Bytes.
std::vector<std::string> Koepfe(const std::string& bytes);

// Frischer Skripttreiber, Oberfläche der Programmschale, leeres Register,
// geskripteter Drucker.
class DruckTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  static const std::string& Gesendet() { return Lpt::Test::Gesendet(); }
};

}  // namespace Hilfe
