// Das Register als Arbeitsmappe (Office Open XML) mit libxlsxwriter; nur
// diese Datei kennt die Bibliothek.
#include <xlsxwriter.h>

#include "tabelle.h"

namespace Datei::Tabelle {

bool XlsxSchreiben(const std::string& hostPfad, const std::string& blatt, const Zeile& kopf,
                   const std::vector<Zeile>& saetze) {
  lxw_workbook_options optionen = {};
  optionen.constant_memory = LXW_TRUE;
  lxw_workbook* mappe = workbook_new_opt(hostPfad.c_str(), &optionen);
  if (mappe == nullptr) return false;
  // Ein Blattname darf höchstens 31 Zeichen und keines von []:*?/\ haben.
  std::string name = blatt.substr(0, 31);
  for (char& c : name)
    if (std::string_view("[]:*?/\\'").find(c) != std::string_view::npos) c = '_';
  if (name.empty()) name = "Register";
  lxw_worksheet* b = workbook_add_worksheet(mappe, name.c_str());
  // Jede Zelle ist Text (Zahlenformat "@"): Telefonnummern und Postleitzahlen
  // behalten ihre führenden Nullen, nichts wird Zahl, Datum oder Formel.
  lxw_format* text = workbook_add_format(mappe);
  format_set_num_format(text, "@");
  lxw_format* fett = workbook_add_format(mappe);
  format_set_num_format(fett, "@");
  format_set_bold(fett);
  bool gut = b != nullptr;
  for (size_t s = 0; gut && s < kopf.size(); ++s) {
    const lxw_col_t spalte = lxw_col_t(s);
    const double breite = double(std::max<size_t>(size_t(FeldBreite(int(s))), kopf[s].size())) + 2;
    gut = worksheet_set_column(b, spalte, spalte, breite, text) == LXW_NO_ERROR &&
          worksheet_write_string(b, 0, spalte, kopf[s].c_str(), fett) == LXW_NO_ERROR;
  }
  for (size_t z = 0; gut && z < saetze.size(); ++z)
    for (size_t s = 0; gut && s < saetze[z].size(); ++s)
      if (!saetze[z][s].empty())
        gut = worksheet_write_string(b, lxw_row_t(z + 1), lxw_col_t(s), saetze[z][s].c_str(), text) ==
              LXW_NO_ERROR;
  if (gut) {
    worksheet_freeze_panes(b, 1, 0);
    gut = worksheet_autofilter(b, 0, 0, lxw_row_t(saetze.size()), lxw_col_t(kopf.size() - 1)) == LXW_NO_ERROR;
  }
  // Schließen schreibt die Datei; es gibt die Mappe auch nach einem Fehler frei.
  const lxw_error f = workbook_close(mappe);
  return gut && f == LXW_NO_ERROR;
}

}  // namespace Datei::Tabelle
