// Das Register als CSV für deutsche Tabellenkalkulationen.
#include "../platform/cp437.h"
#include "tabelle.h"

namespace Datei::Tabelle {

namespace {

bool Formelanfang(uint8_t c) { return c == '=' || c == '+' || c == '-' || c == '@'; }

// UTF-8 jedes CP437-Bytes, einmal gebildet.
struct Utf8Tabelle {
  std::string zeichen[256];
  Utf8Tabelle() {
    for (int b = 0; b < 256; ++b) {
      if (b < 0x80)
        zeichen[b] = char(b);
      else
        Cp437::Utf8Anhaengen(zeichen[b], Cp437::Glyphe[b]);
    }
  }
};

void Zelle(std::string& aus, std::string_view cp437) {
  static const Utf8Tabelle utf8;
  // Eine Formel-Sperre; auch ein Apostroph vor einem solchen Zeichen bekommt
  // eins, damit der Import genau den Wert zurückgibt.
  const auto b = [&](size_t i) { return i < cp437.size() ? uint8_t(cp437[i]) : uint8_t(0); };
  const bool sperre = Formelanfang(b(0)) || (b(0) == '\'' && (Formelanfang(b(1)) || b(1) == '\''));
  bool anfuehren = false, ascii = true;
  for (char c : cp437) {
    anfuehren = anfuehren || c == ';' || c == '"' || c == '\r' || c == '\n';
    ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  }
  if (anfuehren) aus += '"';
  if (sperre) aus += '\'';
  if (ascii && !anfuehren) {
    aus += cp437;  // der häufige Fall am Stück
  } else {
    for (char c : cp437) {
      if (c == '"') aus += '"';
      if (static_cast<unsigned char>(c) < 0x80)
        aus += c;
      else
        aus += utf8.zeichen[uint8_t(c)];
    }
  }
  if (anfuehren) aus += '"';
}

}  // namespace

std::string CsvText() {
  std::string aus = "\xEF\xBB\xBF";
  aus.reserve(size_t(Bank::SatzAnzahl + 1) * 160);
  const Zeile kopf = Kopf();
  for (size_t s = 0; s < kopf.size(); ++s) {
    if (s > 0) aus += ';';
    aus += kopf[s];  // die Feldnamen brauchen keine Anführung
  }
  aus += "\r\n";
  std::string_view felder[Bank::FeldAnzahl + 1];
  for (int n = 1; n <= Bank::SatzAnzahl; ++n) {
    const uint8_t* block = Bank::SatzTabelle[n];
    FelderVon(std::string_view(reinterpret_cast<const char*>(block + 1), block[0]), felder);
    for (int f = 1; f <= Bank::FeldAnzahl; ++f) {
      if (f > 1) aus += ';';
      Zelle(aus, felder[f]);
    }
    aus += "\r\n";
  }
  return aus;
}

}  // namespace Datei::Tabelle
