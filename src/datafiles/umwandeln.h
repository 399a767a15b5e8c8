// Textdateien in UTF-8 (mit oder ohne BOM, Zeilenende LF oder CR LF) für den
// Import nach Codepage 437 umsetzen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "../platform/text.h"

namespace Datei::Umwandeln {

// Gültiges UTF-8 mit einem Merkmal, das eine CP437-Datei nicht hätte: BOM,
// ein Zeichen aus mehreren Bytes oder ein LF ohne CR davor. Reines ASCII mit
// CR LF bleibt beim gewohnten Weg (das Ergebnis wäre dasselbe).
bool IstUtf8Text(std::string_view roh);

// Zeilen in CP437: CR LF, CR und LF beenden eine Zeile, Ctrl-Z die Datei;
// höchstens maxZeilen Zeilen, jede höchstens 255 Zeichen (der Rest fällt weg,
// so scheitert eine zu lange Zeile wie sonst). Zeichen ohne Gegenstück werden
// "?" und in ersetzt gezählt.
std::vector<KurzText> Utf8Zeilen(std::string_view roh, size_t maxZeilen, long& ersetzt);

}  // namespace Datei::Umwandeln
