// tavo-csv2xlsx: die strenge CSV, das Blatt mit libxlsxwriter, Argumente und
// Dateien. Eine Zieldatei entsteht unter einem Hilfsnamen im selben Ordner
// und wird umbenannt, wenn sie ganz auf der Platte ist.
#include "csv2xlsx.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../platform/cp437.h"
#include "../platform/posix/hilfsprogramm.h"

namespace Csv2Xlsx {

const char* const Hilfetext =
    "Aufruf: tavo-csv2xlsx [--blatt NAME] [--breiten B1,B2,...] [EIN.CSV|-] AUS.XLSX\n"
    "        tavo-csv2xlsx --help\n"
    "\n"
    "Schreibt eine CSV-Tabelle (UTF-8, auch mit Kennung BOM, Trennzeichen \";\",\n"
    "Anführung nach RFC 4180, wie sie Tavo beim Speichern als .CSV schreibt) als\n"
    "Arbeitsmappe mit einem Blatt: erste Zeile fett und fixiert, Autofilter, jede\n"
    "Zelle als Text. Ein Apostroph vor =, +, - oder @ (Tavos Formelsperre) fällt weg.\n"
    "\n"
    "  --blatt NAME      Name des Blatts (sonst der Name von AUS.XLSX ohne Endung)\n"
    "  --breiten LISTE   Mindestbreite jeder Spalte in Zeichen; sonst die längste Zelle\n"
    "\n"
    "Ohne EIN.CSV oder mit - liest es die Standardeingabe; AUS.XLSX - schreibt auf\n"
    "die Standardausgabe. Exitcode: 0 gut, 1 Fehler beim Lesen oder Schreiben,\n"
    "2 falscher Aufruf, 3 keine CSV dieser Form (es entsteht keine Datei).\n";

namespace {

// The lead byte gives the length n, and 0 marks a byte that cannot start a character (0x80 to
// 0xC1, 0xF5 and up). A sequence cut off by the end of the text fails as well.
bool Utf8Gueltig(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : b >= 0xC2 && b < 0xE0 ? 2 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xF0 && b < 0xF5 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    // Überlange Formen und Ersatzzeichen (Surrogate) sind kein UTF-8.
    const auto c1 = static_cast<unsigned char>(n > 1 ? s[i + 1] : 0);
    if ((b == 0xE0 && c1 < 0xA0) || (b == 0xED && c1 >= 0xA0) || (b == 0xF0 && c1 < 0x90) ||
        (b == 0xF4 && c1 >= 0x90))
      return false;
    i += n;
  }
  return true;
}

// Counts every byte that is not a continuation byte, so "Müller" has 7 bytes but 6 characters.
// This relies on text that has passed Utf8Gueltig.
size_t Zeichen(std::string_view s) {
  return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// XML fasst Steuerzeichen außer Tab, CR und LF nicht: sie werden ihre
// Zeichen der Codepage 437, wie das Register sie zeigt (0x01 wird ☺).
void Steuerzeichen(std::string& zelle) {
  const auto steuer = [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && c != '\t' && c != '\r' && c != '\n') || b == 0x7F;
  };
  // Cells without control characters stay as they are and are not rebuilt.
  if (std::none_of(zelle.begin(), zelle.end(), steuer)) return;
  std::string aus;
  // NUL is dropped instead of replaced. The cell later goes to the library as a C string, which
  // would end at a NUL.
  for (char c : zelle)
    if (!steuer(c))
      aus += c;
    else if (c != '\0')
      Cp437::Utf8Anhaengen(aus, Cp437::Glyphe[static_cast<unsigned char>(c)]);
  zelle = std::move(aus);
}

// Takes off exactly one apostrophe, and only before one of the listed characters: "'=1+1" becomes
// "=1+1", "''abc" becomes "'abc", while "'abc" and a lone "'" stay.
void Entsperren(std::string& zelle) {
  if (zelle.size() >= 2 && zelle[0] == '\'' && std::string_view("=+-@'").find(zelle[1]) != std::string_view::npos)
    zelle.erase(0, 1);
}

}  // namespace

// Reads strictly: the first deviation ends it with false and a text in fehler. zeilen may then
// already hold the rows before that place, so callers use it only after true. Each row stored has
// at least one cell; an empty line gives one empty cell.
bool Lesen(std::string_view csv, std::vector<Zeile>& zeilen, std::string& fehler) {
  zeilen.clear();
  if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
  if (!Utf8Gueltig(csv)) {
    fehler = "kein UTF-8";
    return false;
  }
  size_t i = 0, nr = 1;
  // Returns false itself, so a faulty place can report and leave in one statement. nr is the
  // physical line, not the row number.
  const auto Falsch = [&](const char* was) {
    fehler = "Zeile " + std::to_string(nr) + ": " + was;
    return false;
  };
  while (i < csv.size()) {
    Zeile z;
    for (;;) {
      std::string zelle;
      if (i < csv.size() && csv[i] == '"') {
        // A doubled quote stands for one: the inner step and the loop's own step together skip
        // both, so "a""b" in quotes gives a"b. Separators and line breaks inside the quotes belong
        // to the cell.
        for (++i;; ++i) {
          if (i >= csv.size()) return Falsch("Anführung ohne Ende");
          if (csv[i] == '"') {
            if (i + 1 < csv.size() && csv[i + 1] == '"') {
              zelle += '"';
              ++i;
              continue;
            }
            ++i;
            break;
          }
          // A line break inside quotes starts no new row, but it must count here, or later
          // messages would name too early a line.
          if (csv[i] == '\n') ++nr;
          zelle += csv[i];
        }
      } else {
        // The quote is among the stop characters so that ab"c is rejected instead of being taken
        // as text.
        const size_t ende = csv.find_first_of(";\r\n\"", i);
        const size_t bis = ende == std::string_view::npos ? csv.size() : ende;
        zelle.assign(csv.substr(i, bis - i));
        i = bis;
        if (i < csv.size() && csv[i] == '"') return Falsch("Anführungszeichen mitten in einer Zelle");
      }
      // Runs before the control characters are replaced, and for quoted and plain cells alike.
      Entsperren(zelle);
      Steuerzeichen(zelle);
      z.push_back(std::move(zelle));
      // After a separator another cell always follows, even at the end of the input: "a;" gives
      // "a" and an empty cell.
      if (i < csv.size() && csv[i] == ';') {
        ++i;
        continue;
      }
      if (i < csv.size() && csv[i] == '\r') ++i;
      if (i < csv.size() && csv[i] == '\n') {
        ++i;
      } else if (i < csv.size()) {
        // A plain cell stops only at a separator, line end or quote, so apart from a lone CR only
        // a quoted cell can lead here, as in "a"b.
        return Falsch(csv[i - 1] == '\r' ? "CR ohne LF" : "Zeichen nach der Anführung");
      }
      break;
    }
    zeilen.push_back(std::move(z));
    ++nr;
  }
  // Reached with an empty input or one that holds nothing but the BOM.
  if (zeilen.empty()) {
    fehler = "die Tabelle ist leer";
    return false;
  }
  return true;
}

std::string BlattName(std::string_view name) {
  std::string aus;
  size_t zeichen = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool folge = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    // Only lead bytes count, so the continuation bytes of character 31 are still copied and the
    // loop ends at the start of character 32.
    if (!folge && ++zeichen > 31) break;  // 31 Zeichen, nie mitten in einem
    // Replaces characters that are not allowed in sheet names: "7a/7b" becomes "7a_7b". Bytes of
    // multibyte characters never match these ASCII characters.
    aus += std::string_view("[]:*?/\\'").find(c) != std::string_view::npos ? '_' : c;
  }
  // An empty name arrives here when the workbook goes to standard output without --blatt.
  return aus.empty() ? std::string("Register") : aus;
}

bool Schreiben(const std::string& pfad, const std::string& blatt, const std::vector<Zeile>& zeilen,
               const std::vector<int>& breiten) {
  lxw_workbook_options optionen = {};
  // In this mode the library keeps only the current row in memory, so the cells below must be
  // written row by row from top to bottom.
  optionen.constant_memory = LXW_TRUE;
  lxw_workbook* mappe = workbook_new_opt(pfad.c_str(), &optionen);
  if (mappe == nullptr) return false;
  const std::string name = BlattName(blatt);
  lxw_worksheet* b = workbook_add_worksheet(mappe, name.c_str());
  // Jede Zelle ist Text (Zahlenformat "@"): Telefonnummern und Postleitzahlen
  // behalten ihre führenden Nullen, nichts wird Zahl, Datum oder Formel.
  lxw_format* text = workbook_add_format(mappe);
  format_set_num_format(text, "@");
  lxw_format* fett = workbook_add_format(mappe);
  format_set_num_format(fett, "@");
  format_set_bold(fett);
  size_t spalten = 0;
  for (const Zeile& z : zeilen) spalten = std::max(spalten, z.size());
  spalten = std::min<size_t>(spalten, LXW_COL_MAX);
  // Too many rows make the call fail, whereas the column count was capped just above. From here on
  // gut carries the first failure past all further steps to the closing of the workbook.
  bool gut = b != nullptr && !zeilen.empty() && zeilen.size() <= LXW_ROW_MAX;
  const Zeile& kopf = zeilen.empty() ? Zeile() : zeilen[0];
  for (size_t s = 0; gut && s < spalten; ++s) {
    size_t breite = s < kopf.size() ? kopf[s].size() : 0;
    // A given width is raised only by the heading, and longer cells below do not count: 10 with
    // the heading "Ort" gives 10 + 2 = 12. Without one the longest cell decides, up to 80, so a
    // cell of 95 characters gives 82.
    if (s < breiten.size()) {
      breite = std::max(breite, size_t(breiten[s]));
    } else {
      for (const Zeile& z : zeilen)
        if (s < z.size()) breite = std::max(breite, Zeichen(z[s]));
      breite = std::min<size_t>(breite, 80);
    }
    // The text format applies to the whole column, so the empty cells skipped below are text too.
    gut = worksheet_set_column(b, lxw_col_t(s), lxw_col_t(s), double(breite) + 2, text) == LXW_NO_ERROR;
  }
  for (size_t z = 0; gut && z < zeilen.size(); ++z)
    for (size_t s = 0; gut && s < zeilen[z].size() && s < spalten; ++s)
      if (!zeilen[z][s].empty())
        gut = worksheet_write_string(b, lxw_row_t(z), lxw_col_t(s), zeilen[z][s].c_str(), z == 0 ? fett : text) ==
              LXW_NO_ERROR;
  if (gut) {
    worksheet_freeze_panes(b, 1, 0);
    // spalten - 1 needs at least one column; rows from Lesen guarantee that, since none is without
    // cells.
    gut = worksheet_autofilter(b, 0, 0, lxw_row_t(zeilen.size() - 1), lxw_col_t(spalten - 1)) == LXW_NO_ERROR;
  }
  // Schließen schreibt die Datei; es gibt die Mappe auch nach einem Fehler frei.
  const lxw_error f = workbook_close(mappe);
  return gut && f == LXW_NO_ERROR;
}

namespace {

constexpr const char* Name = "tavo-csv2xlsx";

void Melden(const std::string& text) { Hilfsprogramm::Melden(Name, text); }

using Hilfsprogramm::AllesLesen;
using Hilfsprogramm::Fehlertext;

// write may take only part of the bytes, for instance into a pipe, so the rest is offered again.
// An interrupted call is repeated; a result of 0 counts as failure, which keeps the loop from
// running forever.
bool AllesSchreiben(int fd, std::string_view b) {
  while (!b.empty()) {
    ssize_t w = write(fd, b.data(), b.size());
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    b.remove_prefix(size_t(w));
  }
  return true;
}

// Die Mappe unter einem Hilfsnamen (im Ordner von ziel, bei "-" im
// Ordner für Temporäres); dann umbenannt oder auf die Standardausgabe.
int Ausgeben(const std::vector<Zeile>& zeilen, const std::string& blatt, const std::vector<int>& breiten,
             const std::string& ziel) {
  std::string hilf;
  if (ziel == "-") {
    // Only an absolute TMPDIR is used; a relative or empty one falls back to /tmp.
    const char* tmp = std::getenv("TMPDIR");
    hilf = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/tavo-csv2xlsx-XXXXXX";
  } else {
    hilf = Hilfsprogramm::HilfsnameNeben(ziel, Name);
  }
  // Creates the file and writes the chosen name into hilf, so hilf is valid as a path only from
  // here on.
  int fd = mkostemp(hilf.data(), O_CLOEXEC);
  if (fd < 0) {
    Melden((ziel == "-" ? hilf : ziel) + ": " + Fehlertext());
    return Fehler;
  }
  // The library writes through the path while fd stays open on the same file; the branch below
  // reads the finished workbook back through fd.
  int rc = Schreiben(hilf, blatt, zeilen, breiten) ? Gut : Fehler;
  if (ziel == "-") {
    std::string mappe;
    // The whole workbook is in memory before the first byte goes out, so a failed build puts
    // nothing on standard output. The temporary file is removed in either case.
    if (rc == Gut && (lseek(fd, 0, SEEK_SET) != 0 || !AllesLesen(fd, mappe) || !AllesSchreiben(1, mappe))) rc = Fehler;
    close(fd);
    unlink(hilf.c_str());
    if (rc != Gut) Melden("Arbeitsmappe nicht geschrieben");
    return rc;
  }
  // Called after a failed build as well, with false as the last argument, because fd and the
  // temporary file still exist then.
  return Hilfsprogramm::Ablegen(Name, fd, hilf, ziel, rc == Gut) ? Gut : Fehler;
}

bool BreitenLesen(const std::string& liste, std::vector<int>& breiten) {
  breiten.clear();
  size_t i = 0;
  for (;;) {
    size_t ende = liste.find(',', i);
    const std::string teil = liste.substr(i, ende == std::string::npos ? std::string::npos : ende - i);
    // At most three digits, so atoi cannot overflow, and 256 to 999 fall to the check below. Empty
    // parts fail: "8,,12" and "8," are both refused.
    if (teil.empty() || teil.size() > 3 || teil.find_first_not_of("0123456789") != std::string::npos) return false;
    breiten.push_back(std::atoi(teil.c_str()));
    if (breiten.back() > 255) return false;
    if (ende == std::string::npos) return true;
    i = ende + 1;
  }
}

int Falsch(const std::string& was) {
  Melden(was);
  std::fputs(Hilfetext, stderr);
  return Aufruf;
}

}  // namespace

int Hauptprogramm(int argc, char** argv) {
  // With argc 0 there is no program name to skip, and the list stays empty.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  for (const std::string& a : args) {
    // Help wins over everything else before "--", even over a wrong call or as the value of a
    // switch: "--blatt --help" prints the help.
    if (a == "--") break;
    if (a == "--help" || a == "-h") {
      std::fputs(Hilfetext, stdout);
      // Flushing here brings a write error to light while the exit code can still report it.
      return std::fflush(stdout) == 0 ? Gut : Fehler;
    }
  }
  // "-" allein ist ein Name; "--" beendet die Schalter.
  std::vector<std::string> namen;
  std::string blatt;
  bool blattGesetzt = false;
  std::vector<int> breiten;
  bool schalter = true;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    if (schalter && a == "--") {
      schalter = false;
    } else if (schalter && (a == "--blatt" || a == "--breiten")) {
      if (k + 1 >= args.size()) return Falsch(a + " ohne Wert");
      // The value is taken as it stands, even with a leading hyphen: "--blatt -x" names the sheet
      // "-x".
      const std::string& wert = args[++k];
      if (a == "--blatt") {
        blatt = wert;
        blattGesetzt = true;
      } else if (!BreitenLesen(wert, breiten)) {
        return Falsch("--breiten: Zahlen bis 255, durch Kommas getrennt");
      }
    } else if (schalter && a.size() > 1 && a[0] == '-') {
      return Falsch("unbekannte Option: " + a);
    } else {
      namen.push_back(a);
    }
  }
  if (namen.empty() || namen.size() > 2 || namen.back().empty() || namen.front().empty())
    return Falsch("ein oder zwei Dateinamen erwartet");
  // A single name is the output, and the input then comes from standard input.
  const std::string ein = namen.size() == 2 ? namen[0] : "-";
  const std::string aus = namen.back();
  if (!blattGesetzt && aus != "-") {
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is taken.
    // "out/KLASSE.7B.XLSX" gives "KLASSE.7B"; a dot in first place is kept, so ".XLSX" stays
    // whole.
    blatt = aus.substr(aus.rfind('/') + 1);
    if (const size_t punkt = blatt.rfind('.'); punkt != std::string::npos && punkt > 0) blatt.erase(punkt);
  }
  std::string csv;
  int fd = ein == "-" ? 0 : open(ein.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || !AllesLesen(fd, csv)) {
    Melden(ein + ": " + Fehlertext());
    return Fehler;
  }
  if (fd != 0) close(fd);
  std::vector<Zeile> zeilen;
  std::string fehler;
  // The input is read and checked completely before Ausgeben creates anything, so a rejected table
  // leaves an existing target file untouched.
  if (!Lesen(csv, zeilen, fehler)) {
    Melden(ein + ": keine CSV-Tabelle (" + fehler + "), keine Arbeitsmappe geschrieben");
    return KeineTabelle;
  }
  return Ausgeben(zeilen, blatt, breiten, aus);
}

}  // namespace Csv2Xlsx
