// Das Register als Tabelle für Tabellenkalkulationen: eine Kopfzeile mit den
// Feldnamen des Formulars, dann ein Satz je Zeile, jedes Feld eine Zelle in
// UTF-8. Geschrieben als CSV (csv_schreiben.cpp); eine Arbeitsmappe macht
// tavo-csv2xlsx aus eben dieser CSV (platform/arbeitsmappe.h).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "../platform/text.h"
#include "../register/bank.h"

namespace Datei::Tabelle {

using Zeile = std::array<std::string, Bank::FeldAnzahl>;

// Die Feldnamen, wie das Formular sie zeigt ("Gruppe", ... "Abschluß").
Zeile Kopf();
// Die Sätze 1 bis SatzAnzahl, Feld für Feld, so wie das Register sie hält.
std::vector<Zeile> Saetze();
// Die achtzehn Felder einer Satzzeile (Index 1 bis 18) wie Bank::SatzZerlegen
// sie bildet, als Ausschnitte der Zeile, ohne Kopie.
void FelderVon(std::string_view zeile, std::string_view (&felder)[Bank::FeldAnzahl + 1]);
// Die größte Länge jedes Feldes (für Spaltenbreiten).
inline int FeldBreite(int spalte) { return Bank::FeldLaenge[spalte + 1]; }

// Das Register als CSV: UTF-8 mit BOM, ";" als Trennzeichen, CR LF; Felder mit ";", '"' oder
// Zeilenende in Anführungszeichen (RFC 4180). Eine Zelle, die mit =, +, -
// oder @ beginnt, bekommt ein Apostroph davor: sie bleibt Text und wird
// keine Formel (der Import nimmt es wieder weg).
std::string CsvText();

// Die Spaltenbreiten einer Arbeitsmappe nach den Feldlängen ("4,20,...").
std::string Breiten();

// Die Art einer Tabellendatei nach der Endung des Namens.
enum class Format { Keins, Csv, Xlsx };
Format FormatVon(const KurzText& name);

// "speichern unter" mit einem Namen .CSV oder .XLSX: eine Kopie des
// Registers in diesem Format; nie eine Sicherung, das Register bleibt an
// seine Datei gebunden.
bool Exportieren(const KurzText& name, Format format);

}  // namespace Datei::Tabelle
