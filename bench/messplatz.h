// Messplatz für Programme im Pseudoterminal: starten, Bytes schicken, die
// Ausgabe bis zur Ruhe zählen (alles gelesen, das Programm schläft ohne
// Frist, aus /proc gelesen), Kontextwechsel und Rechenzeit des Programms.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace Messplatz {

struct Ergebnis {
  size_t bytes = 0;        // Ausgabe seit dem Senden
  double msLetztes = 0;    // Senden bis zum letzten Byte vor der Ruhe
  bool ruhig = false;      // Ruhe erreicht (sonst Frist abgelaufen)
};

struct Sitzung {
  // argv[0] ist das Programm; umgebung zusätzlich "NAME=wert".
  Sitzung(const std::vector<std::string>& argv, const std::vector<std::string>& umgebung,
          const std::string& ordner, int spalten = 80, int zeilen = 25);
  ~Sitzung();
  Sitzung(const Sitzung&) = delete;
  Sitzung& operator=(const Sitzung&) = delete;

  // Schickt die Bytes und misst bis zur Ruhe (höchstens fristMs).
  Ergebnis Senden(std::string_view bytes, int fristMs = 3000);
  // Misst ohne zu senden (etwa das erste Bild nach dem Start).
  Ergebnis Messen(int fristMs = 3000);
  // Liest ms lang alles, was kommt (Leerlauf beobachten).
  void Lesen(int ms);

  // Wartet höchstens ms auf Ausgabe und nimmt einen Happen an; false, wenn
  // nichts kam.
  bool Lies(int ms);
  // Liest, bis text in aus steht; false nach ms.
  bool Warte(const std::string& text, int ms = 5000);
  // Holt alles ab, was bis zu einer Pause von ms kommt.
  void Leeren(int ms);
  // Schreibt bytes ohne zu messen; false, wenn nicht alles ging.
  bool Schreiben(std::string_view bytes);

  long Wechsel() const;        // freiwillige und unfreiwillige Kontextwechsel bisher
  long Aufwachen() const;      // freiwillige: so oft hat es geschlafen und ist aufgewacht
  double CpuSekunden() const;  // Rechenzeit des Programms bisher
  int Wartezustand() const;    // 0 läuft, 1 schläft mit Frist, 2 ohne Frist

  Ergebnis MessenSeit(double schonMs, int fristMs);

  pid_t pid = -1;
  int fd = -1;
  std::string aus;  // alles, was das Programm geschrieben hat
};

// Median, kleinster und größter Wert.
struct Streuung {
  double min = 0, median = 0, max = 0;
};
Streuung Streuen(std::vector<double> werte);

}  // namespace Messplatz
