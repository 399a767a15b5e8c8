/*
 * Prepares printer tests and helps compare the bytes sent. The fixture resets script driver,
 * screen, colours and register before switching the scripted printer on, and switches it off again
 * at the end. The helpers build expected CP437 bytes and pick group headings out of the output.
 */
#include "druck.h"

#include "platform/cp437.h"
#include "platform/script/skript.h"
#include "printing/druck.h"
#include "programm.h"
#include "register/bank.h"
#include "toolkit/inout.h"

namespace Hilfe {

std::string B(std::string_view utf8) { return Cp437::AusUtf8(utf8); }
std::string Blanks(int n) { return std::string(size_t(n), ' '); }
std::string Striche(int n) {
  std::string s;
  // The stroke takes several bytes in UTF-8 but one in CP437, so the result has n bytes after
  // conversion.
  for (int i = 0; i < n; ++i) s += "─";
  return B(s);
}

std::vector<std::string> Koepfe(const std::string& bytes) {
  std::vector<std::string> k;
  size_t p = 0;
  while ((p = bytes.find("Gruppe ", p)) != std::string::npos) {
    // A heading runs up to the next escape byte: "Gruppe 12" before ESC yields "12". Without an
    // ESC the rest of the output is taken and the search ends.
    size_t e = bytes.find('\x1B', p);
    k.push_back(bytes.substr(p + 7, e - p - 7));
    p = e;
  }
  return k;
}

void DruckTest::SetUp() {
  Skript::Zuruecksetzen();
  Inout::InoutInitialisieren();
  ProgrammFarben();
  Bank::RegisterInitialisieren();
  Lpt::Test::Ein();
  Datei::DruckAbbruch = false;
}

void DruckTest::TearDown() {
  Lpt::Test::Aus();
  Bank::RegisterInitialisieren();
}

}  // namespace Hilfe
