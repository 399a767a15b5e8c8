// Die Bytefolgen, die das Programm wirklich sendet, vom Druckcode gegen die
// geskriptete Schnittstelle erzeugt: Bescheinigung, Gruppenliste, Infoliste.
#pragma once

#include <string>
#include <vector>

#include "hilfe.h"
#include "platform/drucker/pcl.h"

namespace Stroeme {

inline std::string Bescheinigung() {
  Lpt::Test::Ein();
  Hilfe::Fuellen({" 7a\tAbel\tAnna\tw\t\t01.02.90"});
  Bank::AktSatz = 1;
  Skript::DatumSetzen(24, 12, 2003);
  Skript::Taste(Inout::TasteEnter);  // OK
  Skript::Lauf([] { Datei::SchulbescheinigungDrucken(); });
  return Lpt::Test::Gesendet();
}

// n Schüler der Gruppe 7a mit den Namen NameK, VornameK (K ab 1).
inline void Gruppe(int n) {
  std::vector<std::string> z;
  for (int k = 1; k <= n; ++k)
    z.push_back(" 7a\tName" + std::to_string(k) + "\tVorname" + std::to_string(k) +
                "\tw\t0412-" + std::to_string(k) + "\t01.02.90\tStraße " + std::to_string(k));
  Hilfe::Fuellen(z);
  Bank::DateiName = "C:\\SCHULE\\9798.TVO"_t;
}

inline std::string Gruppenliste(int n) {
  Lpt::Test::Ein();
  Gruppe(n);
  Datei::GruppenlisteDrucken("7a"_t, 1);
  return Lpt::Test::Gesendet();
}

inline std::string Infoliste(int n) {
  Lpt::Test::Ein();
  Gruppe(n);
  Datei::InfolisteDrucken("7a"_t, 1);
  return Lpt::Test::Gesendet();
}

// Eine Zeile einer Seite: ihre Zeichen nach x, Lücken als Blanks.
struct Zeile {
  double y = 0;
  std::string text;                      // CP437, eine Stelle je Zelle
  std::vector<const Pcl::Zeichen*> zelle;  // nullptr für Blanks
};

inline std::vector<Zeile> Zeilen(const Pcl::Seite& s) {
  std::vector<Zeile> aus;
  std::vector<const Pcl::Zeichen*> alle;
  for (const Pcl::Zeichen& z : s.zeichen) alle.push_back(&z);
  std::stable_sort(alle.begin(), alle.end(), [](auto a, auto b) {
    return a->y != b->y ? a->y < b->y : a->x < b->x;
  });
  for (const Pcl::Zeichen* z : alle) {
    if (aus.empty() || aus.back().y != z->y) aus.push_back(Zeile{z->y, {}, {}});
    Zeile& l = aus.back();
    if (!l.zelle.empty()) {
      const Pcl::Zeichen* v = l.zelle.back();
      double luecke = (z->x - (v->x + v->breite)) / z->breite;
      for (int i = 0; i < int(luecke + 0.5); ++i) {
        l.text += ' ';
        l.zelle.push_back(nullptr);
      }
    }
    l.text += char(z->code);
    l.zelle.push_back(z);
  }
  return aus;
}

// Das erste Zeichen des Texts (UTF-8) auf der Seite, nullptr wenn er fehlt.
inline const Pcl::Zeichen* Finde(const Pcl::Seite& s, const std::string& utf8) {
  std::string t = Hilfe::B(utf8);
  for (const Zeile& l : Zeilen(s)) {
    size_t p = l.text.find(t);
    if (p != std::string::npos) return l.zelle[p];
  }
  return nullptr;
}

}  // namespace Stroeme
