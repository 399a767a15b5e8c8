// Die Windows-Fassung hat kein tavo-csv2xlsx: Arbeitsmappen gibt es hier
// nicht, die Ausfuhr als .CSV schon.
#include "../arbeitsmappe.h"

namespace Arbeitsmappe {

void Frist(int) {}

Stand Bereit() { return Stand::NichtVerfuegbar; }

Stand Schreiben(std::string_view, const std::string&, const std::string&,
                std::string&, int& code) {
  code = -1;
  return Stand::NichtVerfuegbar;
}

}  // namespace Arbeitsmappe
