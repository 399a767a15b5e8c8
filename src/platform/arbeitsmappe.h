// Arbeitsmappen (.XLSX) schreibt nicht das Register selbst, sondern
// tavo-csv2xlsx, je Ausfuhr als eigener Prozess: so lädt tavo weder
// libxlsxwriter noch zlib noch libcrypto. Unter POSIX in
// src/platform/posix; eine Fassung ohne das Programm (Windows) sagt
// NichtVerfuegbar.
#pragma once

#include <string>
#include <string_view>

namespace Arbeitsmappe {

enum class Stand {
  Gut,
  NichtVerfuegbar,  // diese Fassung schreibt keine Arbeitsmappen
  Fehlt,            // das Programm ist nicht da
  Fehler,           // es meldet einen Fehler (Exitcode) oder lieferte keine Mappe
  Abgestuerzt,      // beendet durch ein Signal oder den Abbruch
  KeineAntwort,     // die Frist ohne Fortschritt verstrich
};

// Ist das Programm da (und kann diese Fassung es überhaupt)?
Stand Bereit();
// Die CSV der Ausfuhr (UTF-8 mit BOM, ";", CR LF) als Arbeitsmappe mit dem
// Blatt blatt und diesen Spaltenbreiten ("4,20,..."), ihre Bytes in mappe.
// code: der Exitcode des Programms (-1: keiner).
Stand Schreiben(std::string_view csv, const std::string& blatt, const std::string& breiten,
                std::string& mappe, int& code);

// Für Tests: so lange ohne Fortschritt, dann gilt das Programm als hängend.
void Frist(int ms);

}  // namespace Arbeitsmappe
