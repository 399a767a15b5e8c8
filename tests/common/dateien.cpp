// Dateihelfer der Tests ohne Systemaufrufe, auf Linux und Windows dieselben.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ordner.h"

namespace Hilfe {

bool DateiKopieren(const std::string& quelle, const std::string& ziel) {
  std::error_code fehler;
  const std::filesystem::path q(quelle);
  // ziel must be an existing folder: the name of quelle is appended, so /a/x.csv copied to /tmp/t
  // becomes /tmp/t/x.csv.
  std::filesystem::copy_file(q, std::filesystem::path(ziel) / q.filename(),
                             std::filesystem::copy_options::overwrite_existing, fehler);
  return !fehler;
}

void DateiSchreiben(const std::string& pfad, const std::string& inhalt) {
  std::ofstream(pfad, std::ios::binary) << inhalt;
}

std::string DateiLesen(const std::string& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  std::stringstream s;
  // A file that cannot be opened adds nothing to s, so it reads as "" just like an empty one.
  s << f.rdbuf();
  return s.str();
}

}  // namespace Hilfe
