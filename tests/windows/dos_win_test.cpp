// Die DOS-Sicht auf Win32: reservierte Gerätenamen werden nie als Dateien
// geöffnet, lange Namen erscheinen mit ihrem 8.3-Namen und sind darüber zu
// öffnen, lange Pfade gehen, neue Dateien entstehen nur neu (nie durch einen
// Verweis), die Laufwerksliste sind die echten Laufwerke.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "laufwerk.h"
#include "ordner.h"
#include "platform/dos.h"
#include "platform/dos_ersetzen.h"

namespace {

using Hilfe::LaufwerkTest;

// The Dos calls take their names and lines as KurzText, so the tests convert each std::string here
// first.
KurzText T(const std::string& s) { return KurzText::Aus(s); }

struct Geraet {
  const char* name;
};
class Geraetenamen : public LaufwerkTest, public testing::WithParamInterface<Geraet> {};

// Kein Dienst öffnet, legt an, löscht oder benennt unter einem Gerätenamen.
TEST_P(Geraetenamen, SindNieDateien) {
  const std::string n = GetParam().name;
  // All calls below get the same name. Apart from ZielFinden they only have to fail, with whatever
  // error code.
  Dos::Datei d;
  EXPECT_NE(Dos::Oeffnen(d, T(n)), Dos::Ok);
  EXPECT_NE(Dos::Erzeugen(d, T(n)), Dos::Ok);
  // Closed although both calls above are expected to fail: a file that Erzeugen did open would
  // otherwise stay open during the next steps.
  Dos::Schliessen(d);
  Dos::Ziel z;
  EXPECT_EQ(Dos::ZielFinden(T("C:\\" + n), z), Dos::KeineDatei);
  EXPECT_NE(Dos::Loeschen(T(n)), Dos::Ok);
  // ALT.TVO really exists, so the renaming can only fail because of its target name. Reading it
  // afterwards shows that the failed attempt left the source as it was.
  Hilfe::DateiSchreiben(H("ALT.TVO"), "x\r\n");
  EXPECT_NE(Dos::Umbenennen(T("ALT.TVO"), T(n)), Dos::Ok);
  EXPECT_EQ(Lies("ALT.TVO"), "x\r\n");
}

// An extension does not turn a device into a file, and case does not matter: nul.tvo is still NUL,
// and com9.txt is still COM9.
INSTANTIATE_TEST_SUITE_P(Win32, Geraetenamen,
                         testing::Values(Geraet{"CON"}, Geraet{"PRN"}, Geraet{"AUX"}, Geraet{"NUL"},
                                         Geraet{"nul.tvo"}, Geraet{"COM1"}, Geraet{"com9.txt"}, Geraet{"LPT1"},
                                         Geraet{"LPT1.TVO"}, Geraet{"lpt3.bak"}, Geraet{"CONIN$"},
                                         Geraet{"CON.SAV"}),
                         [](const testing::TestParamInfo<Geraet>& i) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, and each name just once. CONIN$ becomes CONIN_ and nul.tvo
                           // becomes nul_tvo; no two entries of the list fall together this way.
                           std::string s;
                           // The cast is needed because isalnum is undefined for negative char
                           // values.
                           for (const char* p = i.param.name; *p; ++p)
                             s += std::isalnum((unsigned char)*p) ? *p : '_';
                           return s;
                         });

TEST_F(LaufwerkTest, LangerNameMitKurznamenGefundenUndGeoeffnet) {
  Hilfe::DateiSchreiben(H("schuljahr_2024.tvo"), "lang\r\n");
  Hilfe::DateiSchreiben(H("kurz.tvo"), "kurz\r\n");
  Dos::Suche s;
  Dos::Eintrag e;
  std::vector<std::string> namen;
  // SucheErste delivers the first entry and SucheNaechste each further one in the same e; any
  // result other than Ok ends the loop.
  for (int f = Dos::SucheErste(s, T("C:\\*.*"), 0x31, e); f == Dos::Ok; f = Dos::SucheNaechste(s, e))
    namen.push_back(std::string(e.Name.Bytes()));
  // ASSERT instead of EXPECT, because namen[0] and namen[1] are accessed below. The order counts
  // as well: KURZ.TVO has to come first.
  ASSERT_EQ(namen.size(), 2u);
  EXPECT_EQ(namen[0], "KURZ.TVO");
  const std::string kurz = namen[1];
  // Twelve is 8 characters, the dot and 3 more. schuljahr_2024 has 14 characters before its dot,
  // so it cannot appear unshortened.
  EXPECT_LE(kurz.size(), 12u);
  EXPECT_NE(kurz.find('~'), std::string::npos) << kurz;
  EXPECT_EQ(kurz.substr(kurz.size() - 4), ".TVO");
  // Über den Kurznamen zu öffnen, auch klein geschrieben.
  for (const std::string& n : {kurz, std::string("c:\\") + kurz}) {
    Dos::Datei d;
    // The first round opens by the bare name in the current directory, the second by a full path
    // with a small drive letter.
    ASSERT_EQ(Dos::Oeffnen(d, T(n)), Dos::Ok) << n;
    KurzText z;
    ASSERT_EQ(Dos::ZeileLesen(d, z), Dos::Ok);
    // The file holds "lang\r\n"; ZeileLesen hands over the line without its line end.
    EXPECT_EQ(std::string(z.Bytes()), "lang");
    Dos::Schliessen(d);
  }
  // Die Sicherung daneben bekommt den langen Grundnamen.
  Dos::Ziel z, bak;
  ASSERT_EQ(Dos::ZielFinden(T(kurz), z), Dos::Ok);
  // Only the extension is exchanged. z was found through the short name, yet schuljahr_2024 keeps
  // its full length and its small letters.
  ASSERT_EQ(Dos::ZielAbleiten(z, ".BAK", bak), Dos::Ok);
  EXPECT_EQ(bak.name, "schuljahr_2024.BAK");
}

TEST_F(LaufwerkTest, NeueDateiInGrossbuchstabenUndNieDurchEinenOrdner) {
  Dos::Datei d;
  ASSERT_EQ(Dos::Erzeugen(d, T("neu.tvo")), Dos::Ok);
  ASSERT_EQ(Dos::ZeileSchreiben(d, T("eins")), Dos::Ok);
  ASSERT_EQ(Dos::Schliessen(d), Dos::Ok);
  // ZeileSchreiben was given only "eins"; the "\r\n" is added by the call. The file is read after
  // Schliessen, once everything has been written.
  EXPECT_EQ(Lies("NEU.TVO"), "eins\r\n");
  // "NEU." ist "NEU": kein Name mit Punkt am Ende auf der Platte.
  ASSERT_EQ(Dos::Erzeugen(d, T("ohne.")), Dos::Ok);
  ASSERT_EQ(Dos::Schliessen(d), Dos::Ok);
  EXPECT_TRUE(Hilfe::DateiDa(H("OHNE")));
  EXPECT_EQ(Dos::Oeffnen(d, T("OHNE.")), Dos::Ok);
  Dos::Schliessen(d);
  std::filesystem::create_directory(H("ORDNER.SAV"));
  // Here the exact error counts, and the folder must still be a folder afterwards, not replaced by
  // a file.
  EXPECT_EQ(Dos::Erzeugen(d, T("ORDNER.SAV")), Dos::ZugriffVerweigert);
  EXPECT_TRUE(std::filesystem::is_directory(H("ORDNER.SAV")));
}

// Ein Verweis unter dem Namen einer Rettung wird nie verfolgt: das Ziel bleibt.
TEST_F(LaufwerkTest, RettungNieDurchEinenVerweis) {
  Hilfe::DateiSchreiben(H("ZIEL.TXT"), "bleibt\r\n");
  const std::wstring verweis = std::filesystem::path(H("9798.SAV")).wstring();
  const std::wstring ziel = std::filesystem::path(H("ZIEL.TXT")).wstring();
  // The result is not looked at here, because the attributes below decide. The flag permits links
  // without administrator rights where Windows is in developer mode.
  CreateSymbolicLinkW(verweis.c_str(), ziel.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  // GetFileAttributesW describes the link itself and not its target, so the reparse bit shows
  // whether a link was really created.
  const DWORD a = GetFileAttributesW(verweis.c_str());
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_REPARSE_POINT))
    GTEST_SKIP() << "keine Verweise auf diesem Datenträger (Fehler " << GetLastError() << ")";
  Dos::Datei d;
  EXPECT_NE(Dos::Erzeugen(d, T("9798.SAV")), Dos::Ok);
  Dos::Schliessen(d);
  Dos::Ziel z;
  EXPECT_EQ(Dos::ZielFinden(T("9798.SAV"), z), Dos::KeineDatei);
  EXPECT_EQ(Lies("ZIEL.TXT"), "bleibt\r\n");
}

// Löscht einen Baum über lange Pfade (std::filesystem kann es hier nicht).
void BaumLoeschen(const std::wstring& lang) {
  // Works depth first, because RemoveDirectoryW only removes empty folders. lang must already
  // start with \\?\, since that prefix lifts the MAX_PATH limit for all calls here.
  WIN32_FIND_DATAW d;
  HANDLE h = FindFirstFileW((lang + L"\\*").c_str(), &d);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring n = d.cFileName;
      // The search also returns the folder itself and its parent, which must not be descended
      // into. In a do-while loop continue still evaluates the condition, so FindNextFileW moves
      // on.
      if (n == L"." || n == L"..") continue;
      if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) BaumLoeschen(lang + L"\\" + n);
      else DeleteFileW((lang + L"\\" + n).c_str());
    } while (FindNextFileW(h, &d));
    // Has to happen before RemoveDirectoryW: an open search handle keeps the folder in use.
    FindClose(h);
  }
  RemoveDirectoryW(lang.c_str());
}

// Ein Ordner tiefer als MAX_PATH: ein Laufwerk darauf, Speichern und Laden gehen.
TEST(DosWin, LangePfade) {
  std::wstring tief = std::filesystem::path(Hilfe::OrdnerAnlegen("lang")).wstring();
  const std::wstring basis = tief;
  // Each round adds 39 characters, the backslash included. A start of 60 characters reaches 411
  // after nine rounds, well beyond the 260 of MAX_PATH. CreateDirectoryW creates just one level
  // per call, hence one call per round.
  while (tief.size() < 400) {
    tief += L"\\ein_recht_langer_ordnername_0123456789";
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + tief).c_str(), nullptr)) << GetLastError();
  }
  // u8string yields char8_t in C++20, so the bytes are copied into an ordinary string for
  // LaufwerkSetzen.
  const std::u8string u8 = std::filesystem::path(tief).u8string();
  // Drives count from 0 for A:, so 2 is C:.
  Dos::LaufwerkSetzen(2, std::string(u8.begin(), u8.end()).c_str());
  ASSERT_EQ(Dos::VerzeichnisWechseln(T("C:\\")), Dos::Ok);
  Dos::Ziel z, bak;
  // TIEF.TVO does not exist yet; ZielFinden must return Ok for a new name too. Both rounds below
  // use the same z and bak.
  ASSERT_EQ(Dos::ZielFinden(T("C:\\TIEF.TVO"), z), Dos::Ok);
  ASSERT_EQ(Dos::ZielAbleiten(z, ".BAK", bak), Dos::Ok);
  // After the first round TIEF.TVO holds "erste". The second round writes "zweite" there, and the
  // earlier content has to end up in TIEF.BAK.
  for (const char* inhalt : {"erste", "zweite"}) {
    Dos::Datei d;
    ASSERT_EQ(Dos::ErsetzenAnlegen(d, z, bak), Dos::Ok);
    ASSERT_EQ(Dos::ZeileSchreiben(d, T(inhalt)), Dos::Ok);
    ASSERT_EQ(Dos::ErsetzenAbschliessen(d, z, bak), Dos::Ok);
  }
  Dos::Datei d;
  ASSERT_EQ(Dos::Oeffnen(d, T("C:\\TIEF.TVO")), Dos::Ok);
  KurzText zeile;
  ASSERT_EQ(Dos::ZeileLesen(d, zeile), Dos::Ok);
  EXPECT_EQ(std::string(zeile.Bytes()), "zweite");
  Dos::Schliessen(d);
  ASSERT_EQ(Dos::Oeffnen(d, T("C:\\TIEF.BAK")), Dos::Ok);
  ASSERT_EQ(Dos::ZeileLesen(d, zeile), Dos::Ok);
  EXPECT_EQ(std::string(zeile.Bytes()), "erste");
  Dos::Schliessen(d);
  Dos::LaufwerkSetzen(2, "");
  // Starts at basis and not at tief, so that the uppermost folder goes too.
  BaumLoeschen(L"\\\\?\\" + basis);
  EXPECT_EQ(GetFileAttributesW(basis.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Die echten Laufwerke: C: gibt es immer, ein nie vergebener Buchstabe nicht.
TEST(DosWin, EchteLaufwerke) {
  Dos::DateisystemInitialisieren();
  // Bit 0 stands for A:, so bit 2 is C:.
  const DWORD maske = GetLogicalDrives();
  EXPECT_TRUE(maske & (1u << 2));
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("C:")), Dos::Ok);
  EXPECT_EQ(Dos::AktVerzeichnis().An(1), 'C');
  // Only the first free letter is tried. With C: and D: present the mask is 0xC, and A: is tested
  // at once. If all 26 letters are taken, nothing is checked here.
  for (int lw = 0; lw < 26; ++lw)
    if (!(maske & (1u << lw))) {
      const std::string n = std::string(1, char('A' + lw)) + ":";
      EXPECT_EQ(Dos::VerzeichnisWechseln(T(n)), Dos::UngueltigesLaufwerk) << n;
      break;
    }
}

}  // namespace
