// Die Zusage der Rettung auf Win32 als Eigenschaft: vor jeder Rettung liegen
// unter den zehn Endungen (.SAV, .SA1 … .SA9) zufällig nichts, ältere
// Rettungen, schreibgeschützte, Verweise (wo der Datenträger sie kann) oder
// Ordner, eine davon die behaltene. Die Rettung geht in die erste freie
// Endung, sind alle belegt, über den ältesten Namen einer beschreibbaren
// Datei oder eines Verweises, nie über die behaltene; nie in einen Ordner,
// nie durch einen Verweis, und keine zweite Datei ändert sich. Dazu die
// Orte: ein fehlender oder doppelter Ort gibt an den nächsten, nie eine Wurzel.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "dateitest.h"
#include "platform/dos_rettung.h"
#include "platform/pc.h"
#include "programm.h"
#include "register.h"
#include "register/bank.h"
#include "schirm.h"

namespace {

using namespace Hilfe;

const char* const Endungen[10] = {".SAV", ".SA1", ".SA2", ".SA3", ".SA4", ".SA5", ".SA6", ".SA7", ".SA8", ".SA9"};

void Zeit(const std::string& pfad, int tage) {
  HANDLE h = CreateFileA(pfad.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  ULARGE_INTEGER t;
  t.QuadPart = (116444736000000000ULL + (400000000ULL + uint64_t(tage) * 86400ULL) * 10000000ULL);
  FILETIME ft{t.LowPart, t.HighPart};
  SetFileTime(h, nullptr, nullptr, &ft);
  CloseHandle(h);
}

class RettungEigenschaft : public DateiTest {};

TEST_F(RettungEigenschaft, ZufaelligeBelegungen) {
  std::filesystem::create_directory(Pfad("DATEN"));
  Schreiben("DATEN/D.TVO", "v1\r\n");
  Schreiben("DATEN/D.BAK", "v0\r\n");
  for (unsigned keim = 1; keim <= 40; ++keim) {
    std::mt19937 zufall(keim);
    // 0 nichts, 1 Datei (mit eigener Zeit), 2 Ordner
    int art[10], tage[10];
    for (int k = 0; k < 10; ++k) {
      const std::string p = Pfad("DATEN/D" + std::string(Endungen[k]));
      std::error_code f;
      std::filesystem::remove_all(p, f);
      // Jeder vierte Keim ohne freie Endung, jeder dreizehnte nur mit Ordnern.
      art[k] = int(zufall() % 10) < 4 ? 0 : int(zufall() % 10) < 8 ? 1 : 2;
      if (keim % 4 == 0 && art[k] == 0) art[k] = 1;
      if (keim % 13 == 0) art[k] = 2;
      tage[k] = int(zufall() % 1000);
      if (art[k] == 1) {
        DateiSchreiben(p, "alt" + std::to_string(k) + "\r\n");
        Zeit(p, tage[k]);
      } else if (art[k] == 2) {
        std::filesystem::create_directory(p);
      }
    }
    std::filesystem::remove(Pfad("D.SAV"));
    // Erwartet: die erste freie Endung, sonst die älteste Datei, sonst der Arbeitsordner.
    int ziel = -1;
    for (int k = 0; k < 10 && ziel < 0; ++k)
      if (art[k] == 0) ziel = k;
    if (ziel < 0)
      for (int k = 0; k < 10; ++k)
        if (art[k] == 1 && (ziel < 0 || tage[k] < tage[ziel])) ziel = k;
    const std::string inhalt = "Satz " + std::to_string(keim) + "\r\n";
    RegisterFuellen({"Satz " + std::to_string(keim)});
    AlsGeladen("C:\\DATEN\\D.TVO");
    Bank::Geaendert = true;
    ASSERT_EQ(Lauf([] { PC::Notsicherung(); }).code, -1) << SchirmText();
    const std::string was = "Keim " + std::to_string(keim);
    EXPECT_EQ(Lesen("DATEN/D.TVO"), "v1\r\n") << was;
    EXPECT_EQ(Lesen("DATEN/D.BAK"), "v0\r\n") << was;
    for (int k = 0; k < 10; ++k) {
      const std::string rel = "DATEN/D" + std::string(Endungen[k]);
      if (art[k] == 2) {
        EXPECT_TRUE(std::filesystem::is_directory(Pfad(rel))) << was << " " << rel;
      } else if (k == ziel) {
        EXPECT_EQ(Lesen(rel), inhalt) << was << " " << rel;
      } else if (art[k] == 1) {
        EXPECT_EQ(Lesen(rel), "alt" + std::to_string(k) + "\r\n") << was << " " << rel;
      } else {
        EXPECT_FALSE(Da(rel)) << was << " " << rel;
      }
    }
    // Alle zehn Ordner: die Rettung liegt im Arbeitsordner.
    if (ziel < 0) EXPECT_EQ(Lesen("D.SAV"), inhalt) << was;
    else EXPECT_FALSE(Da("D.SAV")) << was;
  }
}

std::wstring W(const std::string& p) { return std::filesystem::path(std::filesystem::u8path(p)).wstring(); }

// Ein Verweis auf eine Datei; false, wo der Datenträger (oder Wine) keine kann.
bool Verweis(const std::string& pfad, const std::string& ziel) {
  CreateSymbolicLinkW(W(pfad).c_str(), W(ziel).c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  const DWORD a = GetFileAttributesW(W(pfad).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT);
}

void Entfernen(const std::string& p) {
  SetFileAttributesW(W(p).c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!DeleteFileW(W(p).c_str())) RemoveDirectoryW(W(p).c_str());
}

// Eine Rettung am Ort ort über die DOS-Dienste; Ok oder der Fehler.
int Retten(int ort, const std::string& inhalt, const std::string& behalten = {}) {
  Dos::Datei d;
  Dos::Rettung r;
  int f = Dos::RettungAnlegen(d, r, ort);
  if (f != Dos::Ok) return f;
  Dos::ZeileSchreiben(d, KurzText::Aus(inhalt));
  return Dos::RettungAbschliessen(d, r, "D", behalten);
}

// Keine Hilfsdatei bleibt liegen, gleich wie die Rettung ausging.
bool OhneHilfsdatei(const std::string& ordner) {
  WIN32_FIND_DATAW f;
  HANDLE h = FindFirstFileW(W(ordner + "/.tavo-*").c_str(), &f);
  if (h == INVALID_HANDLE_VALUE) return true;
  FindClose(h);
  return false;
}

// Unmittelbar an den DOS-Diensten, mit allen Arten von Belegung.
TEST_F(RettungEigenschaft, ZehnNamenMitSchreibgeschuetztenVerweisenUndBehaltener) {
  std::filesystem::create_directory(Pfad("DATEN"));
  Schreiben("DATEN/D.TVO", "v1\r\n");
  Schreiben("DATEN/ANDERS.TXT", "anders\r\n");
  const bool verweise = Verweis(Pfad("DATEN/PROBE.LNK"), Pfad("DATEN/ANDERS.TXT"));
  Entfernen(Pfad("DATEN/PROBE.LNK"));
  Dos::Ziel z;
  ASSERT_EQ(Dos::ZielFinden("C:\\DATEN\\D.TVO"_t, z), Dos::Ok);
  Dos::DatenordnerMerken(z);
  // 0 nichts, 1 Datei, 2 Ordner, 3 schreibgeschützte Datei, 4 Verweis auf ANDERS.TXT
  enum { Frei, Datei, Ordner, NurLesen, Link };
  for (unsigned keim = 1; keim <= 60; ++keim) {
    std::mt19937 zufall(keim * 7919u);
    int art[10], tage[10];
    for (int k = 0; k < 10; ++k) {
      const std::string p = Pfad("DATEN/D" + std::string(Endungen[k]));
      Entfernen(p);
      art[k] = int(zufall() % 5);
      if (keim % 3 == 0 && art[k] == Frei) art[k] = Datei;  // oft ohne freie Endung
      if (art[k] == Link && !verweise) art[k] = Datei;
      tage[k] = int(zufall() % 1000);
      if (art[k] == Datei || art[k] == NurLesen) {
        DateiSchreiben(p, "alt" + std::to_string(k) + "\r\n");
        Zeit(p, tage[k]);
        if (art[k] == NurLesen) SetFileAttributesW(W(p).c_str(), FILE_ATTRIBUTE_READONLY);
      } else if (art[k] == Ordner) {
        std::filesystem::create_directory(p);
      } else if (art[k] == Link) {
        ASSERT_TRUE(Verweis(p, Pfad("DATEN/ANDERS.TXT")));
      }
    }
    // Die behaltene: eine der beschreibbaren Dateien, wenn es eine gibt.
    int behalten = -1;
    for (int k = int(zufall() % 10), n = 0; n < 10 && behalten < 0; ++n, k = (k + 1) % 10)
      if (art[k] == Datei && keim % 2 == 0) behalten = k;
    int ziel = -1;
    for (int k = 0; k < 10 && ziel < 0; ++k)
      if (art[k] == Frei) ziel = k;
    if (ziel < 0)
      for (int k = 0; k < 10; ++k)
        if ((art[k] == Datei || art[k] == Link) && k != behalten && (ziel < 0 || tage[k] < tage[ziel])) ziel = k;
    const std::string inhalt = "Satz " + std::to_string(keim);
    const std::string b = behalten < 0 ? std::string() : Pfad("DATEN/D" + std::string(Endungen[behalten]));
    const std::string was = "Keim " + std::to_string(keim);
    EXPECT_EQ(Retten(0, inhalt, b), ziel < 0 ? Dos::ZugriffVerweigert : Dos::Ok) << was;
    EXPECT_EQ(Lesen("DATEN/D.TVO"), "v1\r\n") << was;
    EXPECT_EQ(Lesen("DATEN/ANDERS.TXT"), "anders\r\n") << was;
    EXPECT_TRUE(OhneHilfsdatei(Pfad("DATEN"))) << was;
    for (int k = 0; k < 10; ++k) {
      const std::string rel = "DATEN/D" + std::string(Endungen[k]);
      const DWORD a = GetFileAttributesW(W(Pfad(rel)).c_str());
      if (k == ziel) {
        EXPECT_EQ(Lesen(rel), inhalt + "\r\n") << was << " " << rel;
        EXPECT_FALSE(a & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_HIDDEN)) << was << " " << rel;
      } else if (art[k] == Ordner) {
        EXPECT_TRUE(a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY)) << was << " " << rel;
      } else if (art[k] == Datei || art[k] == NurLesen) {
        EXPECT_EQ(Lesen(rel), "alt" + std::to_string(k) + "\r\n") << was << " " << rel;
      } else if (art[k] == Link) {
        EXPECT_TRUE(a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT)) << was << " " << rel;
      } else {
        EXPECT_EQ(a, INVALID_FILE_ATTRIBUTES) << was << " " << rel;
      }
    }
  }
  for (int k = 0; k < 10; ++k) Entfernen(Pfad("DATEN/D" + std::string(Endungen[k])));
  Dos::DatenordnerVergessen();
}

// Welcher Ort eine Rettung nimmt: ein fehlender, doppelter oder eine Wurzel gibt weiter.
TEST_F(RettungEigenschaft, OrteOhneWurzelUndOhneDoppel) {
  std::filesystem::create_directory(Pfad("DATEN"));
  std::filesystem::create_directory(Pfad("HEIM"));
  Schreiben("DATEN/D.TVO", "v1\r\n");
  wchar_t w[MAX_PATH];
  GetSystemWindowsDirectoryW(w, MAX_PATH);
  const std::string wurzel = std::string(1, char(w[0])) + ":\\";
  struct Fall {
    const char* name;
    std::string heim;    // USERPROFILE
    bool datenordner;    // DatenordnerMerken für DATEN
    int ort;
    int erwartet;
    std::string ordner;  // wo die Rettung liegt (leer: nirgends)
  };
  const Fall faelle[] = {
      {"Datenordner", Pfad("HEIM"), true, 0, Dos::Ok, "DATEN"},
      {"kein Datenordner", Pfad("HEIM"), false, 0, Dos::PfadFehlt, ""},
      {"Arbeitsordner", Pfad("HEIM"), false, 1, Dos::Ok, "."},
      {"Heim", Pfad("HEIM"), false, 2, Dos::Ok, "HEIM"},
      {"Heim wie Arbeitsordner", ordner, false, 2, Dos::PfadFehlt, ""},
      {"Heim an der Wurzel", wurzel, false, 2, Dos::PfadFehlt, ""},
      {"Heim fehlt", Pfad("FEHLT"), false, 2, Dos::PfadFehlt, ""},
  };
  for (const Fall& f : faelle) {
    _putenv_s("USERPROFILE", f.heim.c_str());
    if (f.datenordner) {
      Dos::Ziel z;
      ASSERT_EQ(Dos::ZielFinden("C:\\DATEN\\D.TVO"_t, z), Dos::Ok);
      Dos::DatenordnerMerken(z);
    } else {
      Dos::DatenordnerVergessen();
    }
    const bool wurzelVorher = std::filesystem::exists(wurzel + "D.SAV");
    EXPECT_EQ(Retten(f.ort, f.name), f.erwartet) << f.name;
    if (!f.ordner.empty()) {
      EXPECT_EQ(Lesen(f.ordner + "/D.SAV"), std::string(f.name) + "\r\n") << f.name;
      std::filesystem::remove(Pfad(f.ordner + "/D.SAV"));
    }
    EXPECT_EQ(std::filesystem::exists(wurzel + "D.SAV"), wurzelVorher) << f.name;
    EXPECT_TRUE(OhneHilfsdatei(ordner) && OhneHilfsdatei(Pfad("HEIM")) && OhneHilfsdatei(Pfad("DATEN"))) << f.name;
  }
  Dos::DatenordnerVergessen();
  _putenv_s("USERPROFILE", ordner.c_str());
}

// Der Datenordner wird nach dem Laden umbenannt: die Rettung findet ihn unter
// seinem neuen Namen, und die Suche beim nächsten Start dort.
TEST_F(RettungEigenschaft, UmbenannterDatenordner) {
  std::filesystem::create_directory(Pfad("DATEN"));
  Schreiben("DATEN/D.TVO", "v1\r\n");
  Dos::Ziel z;
  ASSERT_EQ(Dos::ZielFinden("C:\\DATEN\\D.TVO"_t, z), Dos::Ok);
  Dos::DatenordnerMerken(z);
  if (!MoveFileExW(W(Pfad("DATEN")).c_str(), W(Pfad("NEU")).c_str(), 0))
    GTEST_SKIP() << "gehaltener Ordner lässt sich hier nicht umbenennen (Fehler " << GetLastError() << ")";
  // Wine nennt für einen Griff den Pfad beim Öffnen, nicht den nach dem Umbenennen.
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr &&
      Dos::RettungsOrdner(0).empty())
    GTEST_SKIP() << "unter Wine folgt der Pfad eines Griffs dem Umbenennen nicht";
  EXPECT_EQ(Retten(0, "umbenannt"), Dos::Ok);
  EXPECT_EQ(Lesen("NEU/D.SAV"), "umbenannt\r\n");
  std::vector<Dos::RettungsFund> funde;
  ASSERT_TRUE(Dos::RettungenSuchen(0, "D", funde));
  ASSERT_EQ(funde.size(), 1u);
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::u8path(funde[0].host), W(Pfad("NEU/D.SAV")))) << funde[0].host;
  EXPECT_EQ(Dos::RettungEntfernen(funde[0]), Dos::Ok);
  EXPECT_FALSE(Da("NEU/D.SAV"));
  Dos::DatenordnerVergessen();
}

}  // namespace
