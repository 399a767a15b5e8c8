// Der Zeichensatz der Locale (LC_CTYPE) für das, was auf das Terminal geht
// und was getippt kommt: UTF-8, ISO-8859-1 oder ISO-8859-15. Bildschirmbytes
// sind Codepage 437; was der Zeichensatz nicht hat, erscheint als ähnliches
// Zeichen ('+', '-', '|' für Rahmen) oder '?'. Rein bis auf Ermitteln().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zeichensatz {

enum class Art : uint8_t {
  Utf8,
  Latin1,  // ISO-8859-1
  Latin9,  // ISO-8859-15 (mit Euro)
  Ascii,   // anderer 8-Bit-Satz: nur die 95 druckbaren ASCII-Zeichen sind sicher
};

// Aus dem Namen, den nl_langinfo(CODESET) meldet. Die C-Locale ("ANSI_X3.4-1968")
// sagt nichts über das Terminal: dort bleibt es bei UTF-8.
Art AusCodeset(std::string_view codeset);
// Der Zeichensatz der Locale aus der Umgebung (LC_ALL, LC_CTYPE, LANG), über
// setlocale(LC_CTYPE, "") und nl_langinfo(CODESET); die Locale des Programms
// bleibt danach, wie sie war.
Art Ermitteln();

// Hängt das Bildschirmbyte b (CP437, keine Steuerzeichen mehr: 0x00 und 0xFF
// sind schon Blanks) im Zeichensatz an.
void Anhaengen(Art a, std::string& aus, uint8_t b);
// Bytes, die Anhaengen für b schreibt.
int Laenge(Art a, uint8_t b);
// Ein CP437-Text im Zeichensatz (Hinweise und Meldungen vor und nach dem Lauf).
std::string Text(Art a, std::string_view cp437);

// Getipptes Byte des Zeichensatzes (ab 0x80) als Unicode; 0 wenn es kein
// Zeichen ist (C1-Steuerbereich).
char32_t ByteNachUnicode(Art a, uint8_t b);
// Getippte Bytes nach UTF-8 für den Tastendekoder: ASCII bleibt, Latin-Bytes
// werden ihre Zeichen, C1-Bytes fallen weg. Bei UTF-8 unverändert.
std::string EingabeNachUtf8(Art a, std::string_view bytes);

}  // namespace Zeichensatz
