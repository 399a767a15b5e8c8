// Die Zusage des Speicherns auf Win32 als Eigenschaft: zufällige Folgen (fester
// Keim) aus Speichern mit Sicherung unter drei Namen, eingeplanten Fehlern
// (Anlegen, Schreiben, Schließen, Synchronisieren, Einsetzen), Abbrüchen
// mitten im Ersetzen wie durch einen harten Prozessabbruch und Änderungen am
// Ordner hinter dem Rücken des Programms. Nach jedem Schritt hält der Ordner
// Byte für Byte, was ein schlichtes Modell sagt; Hilfsdateien bleiben nur
// nach einem Abbruch liegen. Ein Fehlschlag nennt Keim und Schritt.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "laufwerk.h"
#include "ordner.h"
#include "platform/dos.h"
#include "platform/dos_ersetzen.h"

namespace {

using Baum = std::map<std::string, std::string>;  // Name (klein) -> Inhalt

std::string Klein(std::string s) {
  for (char& c : s) c = char(std::tolower((unsigned char)c));
  return s;
}

// Der Ordner; Hilfsdateien eines Abbruchs nur, wenn sie erlaubt sind.
Baum Lesen(const std::string& wurzel, bool hilfeErlaubt, bool& hilfeGesehen) {
  Baum b;
  hilfeGesehen = false;
  WIN32_FIND_DATAA d;
  HANDLE h = FindFirstFileA((wurzel + "\\*").c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return b;
  do {
    const std::string n = d.cFileName;
    if (n == "." || n == "..") continue;
    if (n.rfind(".tavo-", 0) == 0) {
      hilfeGesehen = true;
      if (hilfeErlaubt) continue;
    }
    b[Klein(n)] = Hilfe::DateiLesen(wurzel + "\\" + n);
  } while (FindNextFileA(h, &d));
  FindClose(h);
  return b;
}

std::string Zeigen(const Baum& b) {
  std::ostringstream s;
  for (const auto& [n, i] : b) s << "  " << n << " (" << i.size() << " Bytes)\n";
  return s.str();
}

struct Name {
  const char* dos;   // wie das Programm ihn schreibt
  const char* host;  // wie er entsteht (klein verglichen)
  const char* bak;
};
// Ein kurzer, ein zweiter kurzer und ein langer, der über seinen Kurznamen gespeichert wird.
const Name Namen[] = {{"KLASSE.TVO", "klasse.tvo", "klasse.bak"},
                      {"9798.TVO", "9798.tvo", "9798.bak"},
                      {"", "schuljahr_2024.tvo", "schuljahr_2024.bak"}};

class ErsetzenEigenschaft : public Hilfe::LaufwerkTest {};

TEST_F(ErsetzenEigenschaft, ZufaelligeFolgenHaltenDatenUndSicherung) {
  Hilfe::DateiSchreiben(H("schuljahr_2024.tvo"), "lang\r\n");
  Baum modell;
  modell["schuljahr_2024.tvo"] = "lang\r\n";
  // Der Kurzname des langen Namens, wie die Suche ihn zeigt.
  std::string kurz;
  {
    Dos::Suche s;
    Dos::Eintrag e;
    for (int f = Dos::SucheErste(s, KurzText::Aus("C:\\*.TVO"), 0x21, e); f == Dos::Ok; f = Dos::SucheNaechste(s, e))
      if (std::string(e.Name.Bytes()).find('~') != std::string::npos) kurz = std::string(e.Name.Bytes());
    Dos::SucheEnde(s);
  }
  ASSERT_FALSE(kurz.empty());

  for (unsigned keim = 1; keim <= 12; ++keim) {
    std::mt19937 zufall(keim);
    bool abbruchBisher = false;
    auto wurf = [&zufall](int n) { return int(zufall() % unsigned(n)); };
    for (int schritt = 1; schritt <= 30; ++schritt) {
      std::ostringstream was;
      bool abbruch = false;
      const int art = wurf(10);
      if (art < 2) {
        // Hinter dem Rücken: eine fremde Datei, oder Datei bzw. Sicherung fort.
        const Name& n = Namen[wurf(3)];
        const int w = wurf(3);
        if (w == 0) {
          const std::string inhalt = "fremd" + std::to_string(schritt) + "\r\n";
          Hilfe::DateiSchreiben(H("FREMD.TXT"), inhalt);
          modell["fremd.txt"] = inhalt;
          was << "Host schreibt FREMD.TXT";
        } else {
          const std::string weg = w == 1 ? n.host : n.bak;
          if (weg == "schuljahr_2024.tvo") continue;  // der lange Name bleibt, sein Kurzname zählt
          DeleteFileA(H(weg).c_str());
          modell.erase(weg);
          was << "Host löscht " << weg;
        }
      } else {
        const int wahl = wurf(3);
        const Name& n = Namen[wahl];
        const std::string dos = wahl == 2 ? kurz : n.dos;
        std::string inhalt;
        for (int z = wurf(400); z >= 0; --z) inhalt += "Zeile " + std::to_string(keim * 1000 + unsigned(schritt)) + "\r\n";
        const int stoerung = wurf(8);  // 0-2 keine, 3-6 ein Fehler, 7 Abbruch
        was << "Speichern " << dos << " (" << inhalt.size() << " Bytes, Störung " << stoerung << ")";
        static const Dos::Operation ops[] = {Dos::Operation::Erzeugen, Dos::Operation::Schreiben,
                                             Dos::Operation::Sync, Dos::Operation::Umbenennen};
        if (stoerung >= 3 && stoerung <= 6) Dos::FehlerEinplanen(ops[stoerung - 3], Dos::Schreibfehler);
        if (stoerung == 7) Dos::AbbruchEinplanen(1 + wurf(4));
        Dos::Ziel z, bak;
        ASSERT_EQ(Dos::ZielFinden(KurzText::Aus(dos), z), Dos::Ok) << was.str();
        ASSERT_EQ(Dos::ZielAbleiten(z, ".BAK", bak), Dos::Ok);
        ASSERT_EQ(Klein(bak.name), n.bak);
        const bool alt = modell.count(n.host) > 0;
        const std::string alterInhalt = alt ? modell[n.host] : "";
        int code = Dos::Ok;
        Dos::Datei d;
        try {
          code = Dos::ErsetzenAnlegen(d, z, bak);
          if (code == Dos::Ok) {
            std::istringstream zeilen(inhalt);
            std::string zeile;
            while (std::getline(zeilen, zeile)) {
              zeile.pop_back();  // CR
              Dos::ZeileSchreiben(d, KurzText::Aus(zeile));
            }
            code = Dos::ErsetzenAbschliessen(d, z, bak);
          }
        } catch (const Dos::Abbruch&) {
          abbruch = true;
        }
        Dos::AbbruchEinplanen(0);
        Dos::FehlerplanLeeren();
        auto gelungen = [&] {
          if (alt) modell[n.bak] = alterInhalt;
          else modell.erase(n.bak);
          modell[n.host] = inhalt;
        };
        if (abbruch) {
          // Die Datei ist ganz: alt oder neu, und zur neuen gehört die Sicherung.
          bool h = false;
          const Baum ist = Lesen(wurzel, true, h);
          auto it = ist.find(n.host);
          if (it != ist.end() && it->second == inhalt && (!alt || alterInhalt != inhalt)) gelungen();
          ASSERT_TRUE(it == ist.end() ? !alt : (it->second == inhalt || it->second == alterInhalt))
              << "Keim " << keim << " Schritt " << schritt << ": " << was.str() << " – Datei halb";
        } else if (code == Dos::Ok) {
          ASSERT_LE(stoerung, 2) << "Keim " << keim << " Schritt " << schritt << ": " << was.str()
                                 << " – Fehler als Erfolg gemeldet";
          gelungen();
        } else {
          ASSERT_GE(stoerung, 3) << "Keim " << keim << " Schritt " << schritt << ": " << was.str() << " – Code " << code;
        }
      }
      bool hilfe = false;
      const Baum ist = Lesen(wurzel, true, hilfe);
      ASSERT_TRUE(ist == modell) << "Keim " << keim << " Schritt " << schritt << ": " << was.str() << "\nOrdner:\n"
                             << Zeigen(ist) << "Modell:\n" << Zeigen(modell);
      // Hilfsdateien lässt nur ein Abbruch liegen.
      abbruchBisher = abbruchBisher || abbruch;
      ASSERT_TRUE(abbruchBisher || !hilfe) << "Keim " << keim << " Schritt " << schritt << ": " << was.str()
                                           << " – Hilfsdatei liegen geblieben";
    }
    // Aufräumen für den nächsten Keim: Hilfsdateien fort, Modell wie Ordner.
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA((wurzel + "\\.tavo-*").c_str(), &d);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        SetFileAttributesA((wurzel + "\\" + d.cFileName).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA((wurzel + "\\" + d.cFileName).c_str());
      } while (FindNextFileA(h, &d));
      FindClose(h);
    }
  }
}

}  // namespace
