// tavo-csv2xlsx [EIN.CSV|-] AUS.XLSX: die CSV der Ausfuhr des Registers (oder
// jede CSV dieser Form: UTF-8, ";", RFC 4180) als Arbeitsmappe mit einem Blatt.
// tavo startet es je Ausfuhr; so bindet tavo libxlsxwriter nicht.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Csv2Xlsx {

// Exitcodes des Programms; tavo liest sie.
inline constexpr int Gut = 0;
inline constexpr int Fehler = 1;      // Lesen oder Schreiben gescheitert
inline constexpr int Aufruf = 2;      // falsche Argumente
inline constexpr int KeineTabelle = 3;  // keine CSV dieser Form

using Zeile = std::vector<std::string>;

// Liest die CSV streng: UTF-8 (Kennung BOM erlaubt), ";", Zeilenende CR LF
// oder LF, Anführung nach RFC 4180. Die Formelsperre der Ausfuhr (ein
// Apostroph vor =, +, -, @ oder einem Apostroph) fällt weg; Steuerzeichen
// (außer Tab, CR, LF) werden ihre Zeichen der Codepage 437. false mit
// fehler bei allem anderen.
bool Lesen(std::string_view csv, std::vector<Zeile>& zeilen, std::string& fehler);

// Ein Blatt: erste Zeile fett und fixiert, Autofilter, jede Zelle Text ("@"),
// Spaltenbreite max(breiten[s], Kopf) + 2; ohne Breite die längste Zelle.
// Schreibt die Datei pfad selbst.
bool Schreiben(const std::string& pfad, const std::string& blatt, const std::vector<Zeile>& zeilen,
               const std::vector<int>& breiten);

// Ein Blattname, wie ihn eine Mappe erlaubt: höchstens 31 Zeichen, keines von
// []:*?/\' ; leer wird "Register".
std::string BlattName(std::string_view name);

int Hauptprogramm(int argc, char** argv);

extern const char* const Hilfetext;

}  // namespace Csv2Xlsx
