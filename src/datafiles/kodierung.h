// Textdateien anderer Programme (Tabellenkalkulation, Linux-Werkzeuge,
// Schulverwaltung): welche Kodierung sie haben, ihr Inhalt als
// Unicode-Zeichen und von da nach Codepage 437. Rein, ohne Dateizugriff.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "../platform/text.h"

namespace Datei::Kodierung {

enum class Art { Cp437, Utf8, Utf16Le, Utf16Be, Windows1252, Unlesbar };

// Für einen Textimport (.TXT). UTF-16 an seinem BOM, ohne BOM, wenn jedes
// zweite Byte der ersten Zeile null ist. UTF-8 mit BOM, oder gültig mit
// einem Merkmal, das eine CP437-Datei nicht hätte (ein Zeichen aus mehreren
// Bytes, ein LF ohne CR davor); ein einzelnes verirrtes Byte darin wird "?".
// Reines ASCII mit CR LF und alles ohne UTF-8-Zeichen bleibt CP437.
// Unlesbar: NUL-Bytes, oder UTF-8-Zeichen neben mehr als einem ungültigen Byte.
Art TextErkennen(std::string_view roh);

// Für eine Tabelle (.CSV): BOM wie oben; gültiges UTF-8 (auch reines ASCII)
// ist UTF-8, alles andere Windows-1252, wie eine Tabellenkalkulation unter
// Windows "CSV" speichert. Unlesbar: NUL-Bytes oder Steuerzeichen außer
// Tabulator, Zeilenende, Seitenvorschub und Ctrl-Z (Binärdaten).
Art TabelleErkennen(std::string_view roh);

// Die Zeichen der Datei in dieser Kodierung, eins nach dem anderen, ohne BOM.
// Ungültige Folgen werden U+FFFD. Cp437 liefert die Glyphen der Bytes
// (Steuerbytes als sie selbst). Eine Kopie liest von derselben Stelle weiter.
struct Zeichenstrom {
  std::string_view roh;
  Art art = Art::Unlesbar;
  size_t pos = 0;

  Zeichenstrom() = default;
  Zeichenstrom(std::string_view daten, Art a);
  bool Ende() const { return pos >= roh.size() || art == Art::Unlesbar; }
  // Nur, solange nicht Ende(). ASCII in UTF-8 gleich hier, der Rest dahinter.
  char32_t Naechstes() {
    const unsigned char b = static_cast<unsigned char>(roh[pos]);
    if (b < 0x80 && (art == Art::Utf8 || art == Art::Windows1252 || art == Art::Cp437)) {
      ++pos;
      return b;
    }
    return NaechstesSonst();
  }
  char32_t NaechstesSonst();
  char32_t Vorschau() const {
    Zeichenstrom kopie = *this;
    return kopie.Ende() ? 0 : kopie.Naechstes();
  }
};

// Die Bytes bis vor das erste Ctrl-Z (in UTF-16 das Zeichen U+001A).
std::string_view BisCtrlZ(std::string_view roh, Art art);

// Alle Zeichen auf einmal.
std::u32string Entschluesseln(std::string_view roh, Art art);

// Ein Zeichen als CP437-Byte. Was CP437 nicht hat (auch Sonderzeichen, die
// es nur als Steuerbyte kennt, wie • und ♪), wird "?" und in ersetzt gezählt.
uint8_t NachCp437Sonst(char32_t cp, long& ersetzt);
inline uint8_t NachCp437(char32_t cp, long& ersetzt) { return cp < 0x80 ? uint8_t(cp) : NachCp437Sonst(cp, ersetzt); }

// Zeilen in CP437: CR LF, CR und LF beenden eine Zeile, Ctrl-Z den Text;
// höchstens maxZeilen Zeilen, jede höchstens 255 Zeichen (der Rest fällt weg,
// so scheitert eine zu lange Zeile wie sonst).
std::vector<KurzText> Zeilen(std::u32string_view text, size_t maxZeilen, long& ersetzt);

}  // namespace Datei::Kodierung
