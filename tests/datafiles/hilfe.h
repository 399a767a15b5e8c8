// Helfer der Dateitests: ein frisch gestartetes Programm in einem leeren
// Ordner, der als Laufwerk C: dient; Dateien roh lesen und schreiben.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/datei.h"
#include "datafiles/intern.h"
#include "platform/dos_ersetzen.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/script/skript.h"
#include "register/bank.h"
#include "shell/tavo.h"
#include "toolkit/inout.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Hilfe {

// Läuft f mit den schon eingereihten Schritten. Ein angehaltener Lauf lässt
// seine Fenster offen: das ist kein Leck (die Heap-Vergleiche der Tests
// fangen echte).
template <class F>
Skript::Ergebnis Lauf(F&& f) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  Skript::Ergebnis e = Skript::Lauf(std::forward<F>(f));
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
  return e;
}

inline std::string Roh(const KurzText& t) { return t.Roh(); }
inline KurzText K(const std::string& roh) { return KurzText::Aus(roh); }

// Zeilen des Registers, roh (CP437).
inline std::vector<std::string> Register() {
  std::vector<std::string> v;
  for (int i = 1; i <= Bank::SatzAnzahl; ++i) v.push_back(Bank::Satz(i).Roh());
  return v;
}

// Platz 1..SatzAnzahl belegt, alles darüber leer.
inline bool InvarianteHaelt() {
  for (int i = 1; i <= Bank::TabellenPlaetze; ++i)
    if ((Bank::SatzTabelle[i] != nullptr) != (i <= Bank::SatzAnzahl)) return false;
  return true;
}

inline void RegisterFuellen(const std::vector<std::string>& zeilen) {
  for (int i = 1; i <= Bank::TabellenPlaetze && Bank::SatzTabelle[i] != nullptr; ++i) Bank::PlatzLeeren(i);
  int i = 0;
  for (const std::string& z : zeilen) Bank::SatzTabelle[++i] = Bank::BlockAnlegen(K(z));
  Bank::SatzAnzahl = int16_t(i);
}

// Als hätte das Register die Datei geladen: DateiName und die Datei dahinter.
inline void AlsGeladen(const std::string& dosname) {
  Bank::DateiName = KurzText::Aus(dosname);
  Dos::Ziel z;
  Dos::ZielFinden(Bank::DateiName, z);
  Datei::DateiMerken(z);
}

inline std::string Schirm() {
  std::string s;
  for (int y = 1; y <= 25; ++y) s += Skript::ZeileText(y) + "\n";
  return s;
}
inline bool AufSchirm(const std::string& utf8) { return Schirm().find(utf8) != std::string::npos; }

// Spalte (1-basiert), in der der Text in Zeile y beginnt; 0 wenn nicht da.
inline int SpalteVon(int y, const std::string& utf8) {
  for (int x = 1; x <= 80; ++x)
    if (Skript::Bereich(x, y, 80 - x + 1).rfind(utf8, 0) == 0) return x;
  return 0;
}
inline int ZeileVon(const std::string& utf8) {
  for (int y = 1; y <= 25; ++y)
    if (Skript::ZeileText(y).find(utf8) != std::string::npos) return y;
  return 0;
}

inline int OffeneDateien() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d) != nullptr) ++n;
    closedir(d);
  }
  return n;
}

// Der Skripttreiber hält bei der ersten Abfrage nach dem letzten Schritt an,
// auch wenn ein Dialog seine Taste schon hat und nur noch die Maus prüft.
// Ein paar leere Schritte lassen den Befehl zu Ende laufen; wartet er
// danach wieder, hält er trotzdem an.
inline void Nachlauf() {
  for (int k = 0; k < 8; ++k) Skript::Zeit(0);
}

// Tasten, dann Nachlauf.
inline void Tasten(std::initializer_list<uint16_t> tasten) {
  for (uint16_t t : tasten) Skript::Taste(t);
  Nachlauf();
}

class DateiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char muster[] = "/tmp/tavo-dateien-XXXXXX";
    ASSERT_NE(mkdtemp(muster), nullptr);
    ordner = muster;
    ASSERT_EQ(chdir(ordner.c_str()), 0);
    Neustart();
  }
  void TearDown() override {
    Dos::FehlerplanLeeren();
    if (chdir("/") != 0) {}
    std::string befehl = "rm -rf '" + ordner + "'";
    if (system(befehl.c_str()) != 0) {}
  }

  // Frisch gestartet (ohne TAVO.INI: dessen Meldung mit Enter), C: = der Ordner.
  void Neustart() {
    Skript::Zuruecksetzen();
    Skript::Taste(Inout::TasteEnter);
    Nachlauf();
    auto e = Lauf([] { Tavo::Starten(); });
    ASSERT_EQ(e.code, -1);
    Dos::LaufwerkSetzen(2, ordner.c_str());
    ASSERT_EQ(Dos::VerzeichnisWechseln("C:\\"_t), Dos::Ok);
    Dos::FehlerplanLeeren();
  }

  std::string Pfad(const std::string& name) const { return ordner + "/" + name; }
  void Schreiben(const std::string& name, const std::string& inhalt) const {
    std::ofstream(Pfad(name), std::ios::binary) << inhalt;
  }
  std::string Lesen(const std::string& name) const {
    std::ifstream f(Pfad(name), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  bool Da(const std::string& name) const { return access(Pfad(name).c_str(), F_OK) == 0; }

  std::string ordner;
};


}  // namespace Hilfe
