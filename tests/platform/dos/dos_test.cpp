// DOS-Sicht auf einem Wegwerf-Laufwerk: C: ist ein frischer temporärer Ordner.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "laufwerk.h"
#include "platform/dos.h"

namespace {

namespace fs = std::filesystem;

// Taking std::string instead of a char pointer keeps the full length of a path with a NUL byte
// inside, which VerzeichnisseUndLaufwerke depends on.
KurzText T(const std::string& s) { return KurzText::Aus(s); }

// The tests prepare and check files on the host side through H, and act on them on the DOS side
// through paths such as C:\\.
struct DosTest : Hilfe::LaufwerkTest {
  // Binary mode puts CR, LF and 0x1A on disk unchanged. An existing file is emptied first, and the
  // stream closes at the end of the statement, so the bytes are there for the next DOS call. The
  // folder must already exist.
  void Schreib(const std::string& rel, const std::string& inhalt) const {
    std::ofstream(H(rel), std::ios::binary) << inhalt;
  }
  // Alle Einträge einer Suche: Name -> Eintrag.
  std::map<std::string, Dos::Eintrag> Suchen(const std::string& muster, uint8_t maske) {
    // The map sorts by DOS name and so loses the order in which the search delivered the entries.
    // Tests about that order need a loop of their own.
    std::map<std::string, Dos::Eintrag> m;
    Dos::Suche s;
    Dos::Eintrag e;
    for (int f = Dos::SucheErste(s, T(muster), maske, e); f == Dos::Ok; f = Dos::SucheNaechste(s, e))
      m[e.Name.Roh()] = e;
    // The loop stops at the first code other than Ok, so a missing path yields an empty map just
    // like a pattern without matches. The search is closed either way.
    Dos::SucheEnde(s);
    return m;
  }
  // Mask 0x31 is archive 0x20, directory 0x10 and read-only 0x01. Hidden (0x02) and system (0x04)
  // entries are left out unless the caller asks for them.
  std::vector<std::string> Namen(const std::string& muster, uint8_t maske = 0x31) {
    std::vector<std::string> v;
    for (auto& [n, e] : Suchen(muster, maske)) v.push_back(n);
    return v;
  }
};

TEST_F(DosTest, KurznamenUndGrossschreibung) {
  for (const char* n : {"readme.txt", "Long Name.txt", "longname1.txt", "A.TXT", "a.txt", "schüler.tvo",
                        "日本.txt", "archive.tar.gz", "x.abcd"})
    Schreib(n, n);
  // A.TXT and a.txt collide in DOS, so neither keeps the plain name and both get a number. The
  // others are numbered because of a space, a second dot, a foreign character or a part longer
  // than 8.3.
  std::vector<std::string> erwartet = {"A~1.TXT", "A~2.TXT", "ARCHIV~1.GZ", "LONGNA~1.TXT", "LONGNA~2.TXT",
                                       "README.TXT", "SCH\x9A" "LER.TVO", "X~1.ABC", "__~1.TXT"};  // Ü = 0x9A
  // (jedes Zeichen, das CP437 nicht hat, wird "_")
  std::sort(erwartet.begin(), erwartet.end());
  EXPECT_EQ(Namen("C:\\*.*"), erwartet);
  EXPECT_EQ(Namen("C:\\*.*"), erwartet);  // stabil von Liste zu Liste

  // Finden über Host-Namen (ohne Groß-/Kleinschreibung) und über Kurznamen
  struct Fall {
    const char* dos;
    // Each file contains its own host name, so the first line read tells which of several similar
    // files was opened. For C:\\a.txt the exact spelling wins over A.TXT.
    const char* inhalt;
  } faelle[] = {
      {"C:\\README.TXT", "readme.txt"},       {"c:\\ReadMe.txt", "readme.txt"},
      {"C:\\long name.TXT", "Long Name.txt"}, {"C:\\LONGNA~2.TXT", "longname1.txt"},
      {"C:\\a.txt", "a.txt"},                 {"C:\\A~1.TXT", "A.TXT"},
      {"C:\\ARCHIV~1.GZ", "archive.tar.gz"},
  };
  for (const auto& f : faelle) {
    Dos::Datei d;
    KurzText z;
    ASSERT_EQ(Dos::Oeffnen(d, T(f.dos)), Dos::Ok) << f.dos;
    EXPECT_EQ(Dos::ZeileLesen(d, z), Dos::Ok);
    EXPECT_EQ(z.Roh(), f.inhalt) << f.dos;
    Dos::Schliessen(d);
  }
  Dos::Datei d;
  // A missing file in an existing folder and a missing folder on the way give different codes.
  EXPECT_EQ(Dos::Oeffnen(d, T("C:\\FEHLT.TXT")), Dos::DateiFehlt);
  EXPECT_EQ(Dos::Oeffnen(d, T("C:\\FEHLT\\A.TXT")), Dos::PfadFehlt);
}

TEST_F(DosTest, AttributeUndMaske) {
  fs::create_directory(H("Sub"));
  Schreib("Sub/datei.txt", "12345");
  Schreib(".versteckt", "");
  mkfifo(H("rohr").c_str(), 0644);
  // The target is not created, so the link leads nowhere.
  fs::create_symlink(H("fehlt"), H("kaputt"));

  // 0x37 adds hidden (0x02) and system (0x04) to the default mask, so the special entries show up
  // too.
  auto alle = Suchen("C:\\*.*", 0x37);
  EXPECT_EQ(alle["SUB"].Attribut, 0x10);
  // The leading dot makes the file hidden and drops out of the short name: 0x22 is archive 0x20
  // plus hidden 0x02.
  EXPECT_EQ(alle["VERSTE~1"].Attribut, 0x22);
  EXPECT_EQ(alle["ROHR"].Attribut, 0x04);
  EXPECT_EQ(alle["KAPUTT"].Attribut, 0x04);
  // count is used because [] would insert the missing entry itself.
  EXPECT_EQ(alle.count("."), 0u);  // die Wurzel hat kein "." und ".."
  // With the default mask the hidden file, the pipe and the broken link disappear, leaving the
  // folder.
  EXPECT_EQ(Namen("C:\\*.*"), std::vector<std::string>{"SUB"});

  auto unten = Suchen("C:\\SUB\\*.*", 0x31);
  // The size is checked first because the [] lookups below would add missing names with default
  // values.
  ASSERT_EQ(unten.size(), 3u);
  EXPECT_EQ(unten["."].Attribut, 0x10);
  EXPECT_EQ(unten[".."].Attribut, 0x10);
  EXPECT_EQ(unten["DATEI.TXT"].Attribut, 0x20);
  EXPECT_EQ(unten["DATEI.TXT"].Groesse, 5u);
  EXPECT_EQ(Namen("C:\\SUB\\*.TXT"), std::vector<std::string>{"DATEI.TXT"});
  // Each ? stands for one character here: D plus four makes the five letters of DATEI.
  EXPECT_EQ(Namen("C:\\SUB\\D????.*"), std::vector<std::string>{"DATEI.TXT"});

  Dos::Suche s;
  Dos::Eintrag e;
  // The folder exists but nothing matches, which differs from the missing folder in the next
  // check.
  EXPECT_EQ(Dos::SucheErste(s, T("C:\\SUB\\*.BAK"), 0x31, e), Dos::KeineWeiterenDateien);
  EXPECT_EQ(Dos::SucheErste(s, T("C:\\WEG\\*.*"), 0x31, e), Dos::PfadFehlt);

  if (geteuid() != 0) {  // als root halten Rechte nichts auf
    chmod(H("Sub/datei.txt").c_str(), 0444);
    // Without write permission the read-only bit joins the archive bit: 0x20 + 0x01 = 0x21.
    EXPECT_EQ(Suchen("C:\\SUB\\*.*", 0x31)["DATEI.TXT"].Attribut, 0x21);
    // The host would allow this, since unlinking depends on the rights of the folder. The refusal
    // follows the DOS rule for read-only files.
    EXPECT_EQ(Dos::Loeschen(T("C:\\SUB\\DATEI.TXT")), Dos::ZugriffVerweigert);
  }
}

// In einem Ordner voller Dateien kommen die Unterverzeichnisse zuerst, damit
// sie unter den ersten 100 Einträgen der Dateiauswahl bleiben.
TEST_F(DosTest, SucheGibtVerzeichnisseZuerst) {
  fs::create_directory(H("Sub"));
  for (int i = 0; i < 120; ++i) Schreib("Sub/a" + std::to_string(i) + ".txt", "");
  fs::create_directory(H("Sub/\xC3\x84rger"));
  // By name zz would come after the 120 files, so its place at the front shows that directories
  // are really preferred.
  fs::create_directory(H("Sub/zz"));
  std::vector<std::string> reihe;
  Dos::Suche s;
  Dos::Eintrag e;
  for (int f = Dos::SucheErste(s, T("C:\\SUB\\*.*"), 0x31, e); f == Dos::Ok; f = Dos::SucheNaechste(s, e))
    reihe.push_back(e.Name.Roh());
  Dos::SucheEnde(s);
  // 120 files, two folders, "." and ".." make 124.
  ASSERT_EQ(reihe.size(), 124u);
  // Just the set of the first four entries is fixed. Sorting them leaves their order among
  // themselves open.
  std::vector<std::string> vorn(reihe.begin(), reihe.begin() + 4);
  std::sort(vorn.begin(), vorn.end());
  EXPECT_EQ(vorn, (std::vector<std::string>{".", "..", "ZZ", "\x8ERGER"}));
}

// Ein Verzeichnis ohne Leserecht wird nicht das aktuelle: die Dateiauswahl
// stünde dort ohne Einträge und ohne Weg zurück.
TEST_F(DosTest, UnlesbaresVerzeichnisWirdNichtAktuell) {
  if (geteuid() == 0) GTEST_SKIP() << "als root halten Rechte nichts auf";
  fs::create_directory(H("Zu"));
  fs::create_directory(H("Nurx"));
  chmod(H("Zu").c_str(), 0);
  // Mode 0111 allows entering but not listing. A plain chdir would succeed here, so the change has
  // to test for read permission as well.
  chmod(H("Nurx").c_str(), 0111);
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("C:\\ZU")), Dos::PfadFehlt);
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("C:\\NURX")), Dos::PfadFehlt);
  // A refused change leaves the current directory where it was.
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "C:\\");
  chmod(H("Zu").c_str(), 0700);
  chmod(H("Nurx").c_str(), 0700);
  // With the rights restored the same call succeeds, so the refusal came from them and not from
  // the name.
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("C:\\NURX")), Dos::Ok);
}

TEST_F(DosTest, ZeitstempelUndGroesse) {
  Dos::ZeitTeile t{1997, 11, 11, 9, 5, 30};
  uint32_t p = Dos::ZeitPacken(t);
  // Years count from 1980 and seconds in steps of two: 1997 becomes 17 and 30 seconds become 15.
  EXPECT_EQ(p, (17u << 25 | 11u << 21 | 11u << 16 | 9u << 11 | 5u << 5 | 15u));
  // The even number of seconds survives the round trip. An odd one could not, as its lowest bit
  // has no room.
  Dos::ZeitTeile u = Dos::ZeitEntpacken(p);
  EXPECT_EQ(std::vector<int>({u.Jahr, u.Monat, u.Tag, u.Stunde, u.Minute, u.Sekunde}),
            std::vector<int>({1997, 11, 11, 9, 5, 30}));
  // Dates before 1980 become 1 January 1980, 0:00: 1 << 21 for the month plus 1 << 16 for the day
  // is 0x00210000.
  EXPECT_EQ(Dos::ZeitPacken({1975, 6, 1, 12, 0, 0}), 0x00210000u);

  // Sets access and modification time of a host file from local time. tm counts years from 1900
  // and months from 0, hence the subtractions.
  auto stempeln = [&](const std::string& rel, Dos::ZeitTeile z) {
    std::tm tm{};
    tm.tm_year = z.Jahr - 1900;
    tm.tm_mon = z.Monat - 1;
    tm.tm_mday = z.Tag;
    tm.tm_hour = z.Stunde;
    tm.tm_min = z.Minute;
    tm.tm_sec = z.Sekunde;
    // -1 lets mktime find out about daylight saving time. A fixed 0 would shift the summer date by
    // an hour in zones that have it.
    tm.tm_isdst = -1;
    struct timeval tv[2] = {{mktime(&tm), 0}, {mktime(&tm), 0}};
    // ASSERT_EQ returns from the lambda alone, not from the test, and works here because the
    // lambda returns nothing.
    ASSERT_EQ(utimes(H(rel).c_str(), tv), 0);
  };
  Schreib("ALT.TXT", "x");
  Schreib("NEU.TXT", "x");
  stempeln("ALT.TXT", {1975, 6, 1, 12, 0, 0});
  stempeln("NEU.TXT", t);
  auto m = Suchen("C:\\*.*", 0x31);
  EXPECT_EQ(m["ALT.TXT"].Zeit, 0x00210000u);
  EXPECT_EQ(m["NEU.TXT"].Zeit, p);
  Dos::Datei d;
  ASSERT_EQ(Dos::Oeffnen(d, T("C:\\NEU.TXT")), Dos::Ok);
  EXPECT_EQ(Dos::Zeitstempel(d), p);
  Dos::Schliessen(d);

  // über 4 GiB: auf 32 Bit gekappt (dünn besetzte Datei)
  Schreib("GROSS.DAT", "");
  // 5 GiB does not fit into 32 bits, so the size is capped at 0xFFFFFFFF. Where the file system
  // refuses such a file, the check is skipped.
  if (truncate(H("GROSS.DAT").c_str(), 5LL << 30) == 0) {
    EXPECT_EQ(Suchen("C:\\GROSS.DAT", 0x31)["GROSS.DAT"].Groesse, 0xFFFFFFFFu);
  }
  // A negative result stands for failure, as with the removed stick in
  // WechseldatentraegerKommenUndGehen.
  EXPECT_GE(Dos::FreierPlatz(), 0);
}

TEST_F(DosTest, Zeilenregeln) {
  // One below, exactly at and well above the 255 characters a line can hold.
  const std::string x254(254, 'x'), x255(255, 'x'), x300(300, 'x');
  struct Fall {
    std::string roh;
    // CR ends a line and swallows an LF right after it, while a lone LF is ordinary content. 0x1A
    // ends the file wherever it stands. So "a\\r\\r\\nb" gives "a", an empty line and "b". What
    // exceeds 255 characters is dropped up to the line end. The literal with 0x1A before b is
    // split because b would count as a hex digit.
    std::vector<std::string> zeilen;
  } faelle[] = {
      {"", {}},
      {"abc", {"abc"}},
      {"a\rb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\r\n", {"a\nb"}},
      {"\n", {"\n"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\n\x1A" "b\r\n", {"a"}},
      {"a\x1A\r\nb", {"a"}},
      {"\x1A", {}},
      {x254 + "\r\n", {x254}},
      {x255 + "\r\n", {x255}},
      {x300 + "\r\nz", {x255, "z"}},
  };
  for (const auto& f : faelle) {
    Schreib("T.TXT", f.roh);
    Dos::Datei d;
    ASSERT_EQ(Dos::Oeffnen(d, T("C:\\T.TXT")), Dos::Ok);
    std::vector<std::string> gelesen;
    bool ende = false;
    // The limit keeps a reader that makes no progress from looping forever. No case expects more
    // than three lines.
    for (int n = 0; n < 10; ++n) {
      // The end is asked for before each read, so an empty file and one that starts with 0x1A give
      // no line, not an empty one.
      ASSERT_EQ(Dos::DateiEnde(d, ende), Dos::Ok);
      if (ende) break;
      KurzText z;
      ASSERT_EQ(Dos::ZeileLesen(d, z), Dos::Ok);
      gelesen.push_back(z.Roh());
    }
    EXPECT_EQ(gelesen, f.zeilen) << "Fall " << testing::PrintToString(f.roh.substr(0, 12));
    EXPECT_EQ(Dos::Schliessen(d), Dos::Ok);
  }
}

// Eine endlose Zeile (8 GiB, dünn belegt) ist nach 255 Zeichen als zu lang
// erkannt: gelesen ist dann nur ein Puffer, nicht die ganze Datei.
TEST_F(DosTest, ZuLangeZeileEndetSofort) {
  Schreib("ENDLOS.TVO", "");
  // The added range reads as zero bytes and contains no CR, so the line has no end before the end
  // of the file.
  ASSERT_EQ(truncate(H("ENDLOS.TVO").c_str(), 8LL << 30), 0);
  Dos::Datei d;
  ASSERT_EQ(Dos::Oeffnen(d, T("C:\\ENDLOS.TVO")), Dos::Ok);
  KurzText z;
  ASSERT_EQ(Dos::ZeileLesen(d, z), Dos::Ok);
  EXPECT_EQ(z.Laenge(), 255);
  // The position of the host descriptor shows how much was really fetched, read-ahead included.
  EXPECT_LE(lseek(d.fd, 0, SEEK_CUR), 64 * 1024);
  EXPECT_EQ(Dos::Schliessen(d), Dos::Ok);
  // Rest über Puffergrenzen hinweg: die nächste Zeile beginnt nach dem CR LF
  Schreib("LANG.TXT", std::string(10000, 'x') + "\r\nzwei\r\n" + std::string(300, 'y'));
  // Reading an overlong line returns before its end is found, so the rest has to be skipped on a
  // later call. With 10000 characters that rest spans more than a few hundred bytes.
  ASSERT_EQ(Dos::Oeffnen(d, T("C:\\LANG.TXT")), Dos::Ok);
  ASSERT_EQ(Dos::ZeileLesen(d, z), Dos::Ok);
  EXPECT_EQ(z.Roh(), std::string(255, 'x'));
  ASSERT_EQ(Dos::ZeileLesen(d, z), Dos::Ok);
  EXPECT_EQ(z.Roh(), "zwei");
  ASSERT_EQ(Dos::ZeileLesen(d, z), Dos::Ok);
  EXPECT_EQ(z.Roh(), std::string(255, 'y'));
  bool ende = false;
  ASSERT_EQ(Dos::DateiEnde(d, ende), Dos::Ok);
  // The last line has no CR LF and 45 characters too many. They must not pass for a further line,
  // so the end test has to skip them first.
  EXPECT_TRUE(ende);
  EXPECT_EQ(Dos::Schliessen(d), Dos::Ok);
}

// Geräte, Pipes, Sockets, Ordner und Verweise ins Leere werden weder ersetzt
// noch umbenannt noch gelöscht; eine Datei hinter einem Verweis schon.
TEST_F(DosTest, NurGewoehnlicheDateienWerdenErsetztUmbenanntGeloescht) {
  mkfifo(H("LPT1").c_str(), 0644);
  // This link has an existing target, but a device, whereas KAPUTT below has none. Both must be
  // refused.
  fs::create_symlink("/dev/null", H("NUL"));
  fs::create_symlink(H("fehlt"), H("KAPUTT"));
  fs::create_directory(H("SUB"));
  Schreib("echt.tvo", "daten");
  fs::create_symlink(H("echt.tvo"), H("VERWEIS.TVO"));
  Dos::Datei d;
  for (const char* n : {"LPT1", "NUL", "KAPUTT", "SUB"}) {
    std::string p = std::string("C:\\") + n;
    // Opening a pipe for writing blocks until somebody reads from it, so the kind of file must be
    // checked before it is opened.
    EXPECT_EQ(Dos::Erzeugen(d, T(p)), Dos::ZugriffVerweigert) << n;
    EXPECT_EQ(Dos::Umbenennen(T(p), T("C:\\X.BAK")), Dos::ZugriffVerweigert) << n;
    EXPECT_EQ(Dos::Loeschen(T(p)), Dos::ZugriffVerweigert) << n;
  }
  EXPECT_EQ(fs::status(H("LPT1")).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(H("NUL")));
  EXPECT_TRUE(fs::is_symlink(H("KAPUTT")));
  // None of the refused renames left a target behind.
  EXPECT_FALSE(fs::exists(H("X.BAK")));
  auto alle = Suchen("C:\\*.*", 0x37);
  EXPECT_EQ(alle["LPT1"].Attribut, Dos::AttrSystem);
  EXPECT_EQ(alle["NUL"].Attribut, Dos::AttrSystem);
  EXPECT_EQ(alle["VERWEIS.TVO"].Attribut, Dos::AttrArchiv);
  struct Fall {
    const char* pfad;
    int code;
    uint8_t attr;
  } faelle[] = {{"C:\\LPT1", Dos::Ok, Dos::AttrSystem},       {"C:\\nul", Dos::Ok, Dos::AttrSystem},
                {"C:\\KAPUTT", Dos::Ok, Dos::AttrSystem},     {"C:\\SUB", Dos::Ok, Dos::AttrVerzeichnis},
                {"C:\\ECHT.TVO", Dos::Ok, Dos::AttrArchiv},   {"C:\\VERWEIS.TVO", Dos::Ok, Dos::AttrArchiv},
                {"C:\\", Dos::Ok, Dos::AttrVerzeichnis},      {"C:\\FEHLT.TVO", Dos::DateiFehlt, 0},
                {"C:\\WEG\\X.TVO", Dos::PfadFehlt, 0}};
  for (const auto& f : faelle) {
    // The preset 0xFF shows that the attribute is also written on failure, where 0 is expected.
    uint8_t a = 0xFF;
    EXPECT_EQ(Dos::AttributLesen(T(f.pfad), a), f.code) << f.pfad;
    EXPECT_EQ(a, f.attr) << f.pfad;
  }
  // durch den Verweis geschrieben landet es in der Datei dahinter
  ASSERT_EQ(Dos::Erzeugen(d, T("C:\\VERWEIS.TVO")), Dos::Ok);
  ASSERT_EQ(Dos::ZeileSchreiben(d, T("neu")), Dos::Ok);
  ASSERT_EQ(Dos::Schliessen(d), Dos::Ok);
  // The old content is gone and the line has received its CR LF.
  EXPECT_EQ(Lies("echt.tvo"), "neu\r\n");
  // The link survives, so writing went through it and did not put a new file in its place.
  EXPECT_TRUE(fs::is_symlink(H("VERWEIS.TVO")));
}

TEST_F(DosTest, SchreibenErgibtGenauDieBytes) {
  Dos::Datei d;
  ASSERT_EQ(Dos::Erzeugen(d, T("C:\\neu.tvo")), Dos::Ok);
  EXPECT_EQ(Dos::ZeileSchreiben(d, T("a\tb")), Dos::Ok);
  // An empty text still writes its CR LF and so gives an empty line.
  EXPECT_EQ(Dos::ZeileSchreiben(d, KurzText()), Dos::Ok);
  // On disk ü is the single CP437 byte 0x81, not two bytes of UTF-8.
  EXPECT_EQ(Dos::ZeileSchreiben(d, "Müller"_t), Dos::Ok);
  std::string viel;
  for (int i = 0; i < 100; ++i) {  // mehr als ein Puffer voll
    // 100 lines of 200 characters plus CR LF make 20200 bytes, with no byte lost or doubled where
    // the buffer is flushed.
    EXPECT_EQ(Dos::ZeileSchreiben(d, T(std::string(200, char('A' + i % 26)))), Dos::Ok);
    viel += std::string(200, char('A' + i % 26)) + "\r\n";
  }
  EXPECT_EQ(Dos::Schliessen(d), Dos::Ok);
  // A new file gets its host name in capitals, although the path was given in lower case.
  EXPECT_FALSE(fs::exists(H("neu.tvo")));
  EXPECT_EQ(Lies("NEU.TVO"), std::string("a\tb\r\n\r\nM\x81ller\r\n") + viel);

  // eine vorhandene Datei wird unter ihrem Host-Namen ersetzt
  Schreib("liste.tvo", "alt und lang\r\n");
  ASSERT_EQ(Dos::Erzeugen(d, T("C:\\LISTE.TVO")), Dos::Ok);
  // The new content is shorter than the old, so leftovers of the old text would show up in the
  // comparison.
  EXPECT_EQ(Dos::ZeileSchreiben(d, T("n")), Dos::Ok);
  EXPECT_EQ(Dos::Schliessen(d), Dos::Ok);
  EXPECT_EQ(Lies("liste.tvo"), "n\r\n");
  EXPECT_FALSE(fs::exists(H("LISTE.TVO")));

  // ein Ordner, eine Pipe oder ein ungültiger Name wird nicht angelegt
  fs::create_directory(H("ORDNER"));
  mkfifo(H("ROHR").c_str(), 0644);
  EXPECT_EQ(Dos::Erzeugen(d, T("C:\\ORDNER")), Dos::ZugriffVerweigert);
  EXPECT_EQ(Dos::Erzeugen(d, T("C:\\ROHR")), Dos::ZugriffVerweigert);
  // Opening a pipe for reading would also wait for the other end, so it is refused beforehand.
  EXPECT_EQ(Dos::Oeffnen(d, T("C:\\ROHR")), Dos::ZugriffVerweigert);
  EXPECT_EQ(Dos::Erzeugen(d, T("C:\\A*B.TXT")), Dos::PfadFehlt);
  // A name with nothing before the dot is invalid in DOS and gets the same code as a missing
  // folder.
  EXPECT_EQ(Dos::Erzeugen(d, T("C:\\.PROFIL")), Dos::PfadFehlt);
  EXPECT_EQ(Dos::Erzeugen(d, T("C:\\FEHLT\\A.TXT")), Dos::PfadFehlt);
}

TEST_F(DosTest, EingeplanteFehlerKommenZurueck) {
  Schreib("DA.TXT", "zeile\r\n");
  Schreib("ZWEI.TXT", "");
  const int code = Dos::Schreibfehler;
  using Op = Dos::Operation;
  Dos::Datei d;
  KurzText z;
  bool ende;

  // A planned error applies to one operation and is used up by its next call, as the second
  // Oeffnen shows.
  Dos::FehlerEinplanen(Op::Oeffnen, Dos::ZugriffVerweigert);
  EXPECT_EQ(Dos::Oeffnen(d, T("C:\\DA.TXT")), Dos::ZugriffVerweigert);
  EXPECT_EQ(Dos::Oeffnen(d, T("C:\\DA.TXT")), Dos::Ok);  // nur der nächste Aufruf
  Dos::FehlerEinplanen(Op::Lesen, Dos::Lesefehler);
  // The failed read leaves d open, so the following steps go on with the same file.
  EXPECT_EQ(Dos::ZeileLesen(d, z), Dos::Lesefehler);
  Dos::FehlerEinplanen(Op::EndeTest, Dos::Lesefehler);
  EXPECT_EQ(Dos::DateiEnde(d, ende), Dos::Lesefehler);
  Dos::FehlerEinplanen(Op::Schliessen, code);
  EXPECT_EQ(Dos::Schliessen(d), code);
  // The descriptor is given up even when closing reports an error, so d can be used again
  // afterwards.
  EXPECT_EQ(d.fd, -1);

  Dos::FehlerEinplanen(Op::Erzeugen, Dos::DiskVoll);
  EXPECT_EQ(Dos::Erzeugen(d, T("C:\\NEU.TXT")), Dos::DiskVoll);
  // The planned error strikes before anything is created on the host.
  EXPECT_FALSE(fs::exists(H("NEU.TXT")));

  // ein verlorener Schreibvorgang lässt auch das Schließen scheitern
  ASSERT_EQ(Dos::Erzeugen(d, T("C:\\NEU.TXT")), Dos::Ok);
  Dos::FehlerEinplanen(Op::Schreiben, code);
  EXPECT_EQ(Dos::ZeileSchreiben(d, T("a")), code);
  // One error was planned, yet the second write fails too: the code sticks to the file and comes
  // back from Schliessen as well. A caller that checks only the closing still learns of lost data.
  EXPECT_EQ(Dos::ZeileSchreiben(d, T("b")), code);
  EXPECT_EQ(Dos::Schliessen(d), code);

  for (Op op : {Op::Sync, Op::Schliessen}) {
    ASSERT_EQ(Dos::Erzeugen(d, T("C:\\NEU.TXT")), Dos::Ok);
    EXPECT_EQ(Dos::ZeileSchreiben(d, T("a")), Dos::Ok);
    Dos::FehlerEinplanen(op, code);
    // The line was accepted without complaint, so a failed sync or close shows up here for the
    // first time. The result of Schliessen must therefore be checked before a file counts as
    // saved.
    EXPECT_EQ(Dos::Schliessen(d), code);
  }
  // Sync des Ordners beim Umbenennen
  Dos::FehlerEinplanen(Op::Sync, code);
  EXPECT_EQ(Dos::Umbenennen(T("C:\\NEU.TXT"), T("C:\\NEU2.TXT")), code);

  Dos::FehlerEinplanen(Op::Loeschen, Dos::ZugriffVerweigert);
  EXPECT_EQ(Dos::Loeschen(T("C:\\DA.TXT")), Dos::ZugriffVerweigert);
  // The planned refusal takes the place of the operation, so the file is still there.
  EXPECT_TRUE(fs::exists(H("DA.TXT")));
  Dos::FehlerEinplanen(Op::Umbenennen, Dos::ZugriffVerweigert);
  EXPECT_EQ(Dos::Umbenennen(T("C:\\DA.TXT"), T("C:\\DA.BAK")), Dos::ZugriffVerweigert);
  EXPECT_TRUE(fs::exists(H("DA.TXT")));
}

TEST_F(DosTest, LoeschenUndUmbenennen) {
  Schreib("daten.tvo", "1");
  Schreib("DATEN.BAK", "0");
  fs::create_directory(H("SUB"));
  // A POSIX rename would silently replace the target. Here it is refused, and the caller must
  // delete the old backup first, as the next steps do.
  EXPECT_EQ(Dos::Umbenennen(T("C:\\DATEN.TVO"), T("C:\\DATEN.BAK")), Dos::ZugriffVerweigert);  // Ziel da
  EXPECT_EQ(Dos::Loeschen(T("C:\\daten.bak")), Dos::Ok);
  EXPECT_EQ(Dos::Loeschen(T("C:\\daten.bak")), Dos::DateiFehlt);
  // The source is found under its lower-case host name, the target is created in capitals.
  EXPECT_EQ(Dos::Umbenennen(T("C:\\DATEN.TVO"), T("C:\\daten.bak")), Dos::Ok);
  EXPECT_EQ(Lies("DATEN.BAK"), "1");
  EXPECT_FALSE(fs::exists(H("daten.tvo")));
  EXPECT_EQ(Dos::Loeschen(T("C:\\SUB")), Dos::ZugriffVerweigert);
  EXPECT_EQ(Dos::Umbenennen(T("C:\\SUB"), T("C:\\SUB.BAK")), Dos::ZugriffVerweigert);  // nur Dateien
  EXPECT_TRUE(fs::is_directory(H("SUB")));
  // A: now lies inside the tree of C:, on the same host file system. The rename is still refused,
  // because the drive letter decides.
  Dos::LaufwerkSetzen(0, (wurzel + "/SUB").c_str());
  EXPECT_EQ(Dos::Umbenennen(T("C:\\DATEN.BAK"), T("A:\\DATEN.BAK")), Dos::NichtGleichesGeraet);
}

TEST_F(DosTest, VerzeichnisseUndLaufwerke) {
  fs::create_directories(H("Schule/klasse 7"));
  Schreib("Schule/klasse 7/L.TXT", "drin");
  Schreib("OBEN.TXT", "oben");

  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "C:\\");
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("schule")), Dos::Ok);
  // The current directory is reported with DOS names in capitals, however it was typed.
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "C:\\SCHULE");
  // "klasse 7" has just eight characters, but the space cannot stay, so it gets a numbered short
  // name.
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("KLASSE~1")), Dos::Ok);
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "C:\\SCHULE\\KLASSE~1");
  Dos::Datei d;
  EXPECT_EQ(Dos::Oeffnen(d, T("L.TXT")), Dos::Ok);  // relativ zum aktuellen Verzeichnis
  Dos::Schliessen(d);
  // A drive without a backslash after it means relative to the directory of that drive: two steps
  // up from KLASSE~1 is the root.
  EXPECT_EQ(Dos::Oeffnen(d, T("C:..\\..\\OBEN.TXT")), Dos::Ok);
  Dos::Schliessen(d);
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("C:\\SCHULE\\KLASSE~1\\..")), Dos::Ok);
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "C:\\SCHULE");

  // ".." an der Wurzel bleibt an der Wurzel des Laufwerks
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("C:\\..\\..\\..")), Dos::Ok);
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "C:\\");
  EXPECT_EQ(Dos::Oeffnen(d, T("C:\\..\\OBEN.TXT")), Dos::Ok);
  Dos::Schliessen(d);
  // Host-Trennzeichen kommen nie durch
  for (const char* p : {"C:\\SCHULE/KLASSE 7\\L.TXT", "C:\\..\\/etc/passwd", "/etc/passwd"})
    EXPECT_NE(Dos::Oeffnen(d, T(p)), Dos::Ok) << p;
  // The explicit length 13 covers the 11 characters of the path, the NUL and the x. Cut off at the
  // NUL, the name would match the existing OBEN.TXT, so the whole length has to be examined.
  EXPECT_NE(Dos::Oeffnen(d, T(std::string("C:\\OBEN.TXT\0x", 13))), Dos::Ok);
  EXPECT_NE(Dos::Erzeugen(d, T("C:\\A/B")), Dos::Ok);

  // Laufwerke: D: und E: gibt es nicht, der Wechsel scheitert
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("E:")), Dos::UngueltigesLaufwerk);
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("d:")), Dos::UngueltigesLaufwerk);
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("F:")), Dos::UngueltigesLaufwerk);
  // The failed drive changes have left the current drive alone.
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "C:\\");
  // A: gets the folder Schule as its root, so the same host folder can be reached through two
  // letters.
  Dos::LaufwerkSetzen(0, (wurzel + "/Schule").c_str());
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("SCHULE")), Dos::Ok);
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("a:")), Dos::Ok);
  // A newly set drive starts at its root, independent of the directory of C:.
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "A:\\");
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("KLASSE~1")), Dos::Ok);
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("C:")), Dos::Ok);  // C: merkt sich sein Verzeichnis
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "C:\\SCHULE");
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("A:")), Dos::Ok);
  // A: has kept its own directory too while C: was current.
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "A:\\KLASSE~1");

  // verschwundenes Verzeichnis: die Wurzel des Laufwerks
  fs::remove_all(H("Schule/klasse 7"));
  // The remembered directory is checked when it is asked for, so a vanished one does not have to
  // be reported by anybody.
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "A:\\");
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("A:\\WEG")), Dos::PfadFehlt);
  // A file is no valid target for a change of directory and counts as a missing path.
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("C:\\OBEN.TXT")), Dos::PfadFehlt);
}

// A: und B: werden bei jedem Gebrauch nachgesehen: ein eingesteckter Stick
// erscheint, ein abgezogener gibt den Laufwerksfehler, ein bleibender behält
// seinen Buchstaben.
TEST_F(DosTest, WechseldatentraegerKommenUndGehen) {
  fs::create_directory(H("media"));
  // From here on each subfolder of media stands for an inserted stick. While there is none, A: and
  // B: are invalid.
  Dos::WechselOrdnerSetzen(H("media").c_str());
  Dos::Datei d;
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("A:")), Dos::UngueltigesLaufwerk);
  EXPECT_EQ(Dos::Oeffnen(d, T("A:\\K.TVO")), Dos::UngueltigesLaufwerk);

  fs::create_directory(H("media/STICK_B"));
  Schreib("media/STICK_B/K.TVO", "b");
  // No call announces the stick: the change of drive itself finds it and assigns the letter.
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("A:")), Dos::Ok);
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "A:\\");
  ASSERT_EQ(Dos::Oeffnen(d, T("K.TVO")), Dos::Ok);
  Dos::Schliessen(d);
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("B:")), Dos::UngueltigesLaufwerk);
  // ein zweiter, der nach Namen früher käme, verdrängt den ersten nicht
  fs::create_directory(H("media/STICK_A"));
  // STICK_A gets the free letter B: although it sorts before STICK_B, which keeps A:.
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("B:\\")), Dos::Ok);
  EXPECT_EQ(Namen("A:\\*.*"), std::vector<std::string>{"K.TVO"});
  EXPECT_EQ(Namen("B:\\*.*"), std::vector<std::string>{});
  // abgezogen, während er das aktuelle Laufwerk ist
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("A:")), Dos::Ok);
  fs::remove_all(H("media/STICK_B"));
  // The displayed drive stays A: after removal. It does not move silently to another drive, and
  // the accesses below report the error.
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "A:\\");
  EXPECT_EQ(Dos::Oeffnen(d, T("K.TVO")), Dos::UngueltigesLaufwerk);
  EXPECT_EQ(Dos::Erzeugen(d, T("A:\\K.TVO")), Dos::UngueltigesLaufwerk);
  Dos::Suche s;
  Dos::Eintrag e;
  EXPECT_NE(Dos::SucheErste(s, T("A:\\*.*"), 0x31, e), Dos::Ok);
  // The free space is asked for the current drive, which is gone, hence the negative value.
  EXPECT_LT(Dos::FreierPlatz(), 0);
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("B:")), Dos::Ok);  // der zweite bleibt B:
  // der nächste eingesteckte nimmt den frei gewordenen Buchstaben
  fs::create_directory(H("media/STICK_C"));
  Schreib("media/STICK_C/C.TVO", "c");
  EXPECT_EQ(Namen("A:\\*.*"), std::vector<std::string>{"C.TVO"});
}

TEST_F(DosTest, ZuTiefeVerzeichnisseWerdenAbgelehnt) {
  // "C:" + 7 x "\VERZ1234" = 65 Zeichen; die achte Stufe ginge über 66
  std::string p = "";
  for (int i = 0; i < 8; ++i) p += "/VERZ1234";
  fs::create_directories(wurzel + p);
  std::string dos = "C:";
  for (int i = 0; i < 8; ++i) dos += "\\VERZ1234";
  // The names fit 8.3 unchanged, so the DOS path grows by nine characters per level: 2 + 9 * 7 =
  // 65. The eighth level would make 74.
  EXPECT_EQ(Dos::VerzeichnisWechseln(T(dos.substr(0, 2 + 9 * 7))), Dos::Ok);
  EXPECT_EQ(Dos::VerzeichnisWechseln(T(dos)), Dos::PfadFehlt);
  // After the refusal the seventh level is still current.
  EXPECT_EQ(Dos::AktVerzeichnis().Laenge(), 2 + 9 * 7);
}

TEST_F(DosTest, StartImArbeitsverzeichnis) {
  fs::create_directories(H("Home/schule"));
  // With a null pointer getcwd allocates the buffer itself, so it has to be freed below. The
  // working directory belongs to the whole process and must be restored for the other tests.
  char* alt = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(H("Home/schule").c_str()), 0);
  // Must run while the process is in the new folder, because the start directory is taken from
  // there. Afterwards the process may move away again without changing the DOS side.
  Dos::DateisystemInitialisieren();
  std::string echt = fs::canonical(H("Home/schule")).string();
  EXPECT_EQ(chdir(alt), 0);
  free(alt);
  // Das Arbeitsverzeichnis als DOS-Pfad auf C: = "/"
  std::string erwartet = "C:";
  std::stringstream s(echt);
  std::vector<std::string> teile;
  for (std::string t; std::getline(s, t, '/');)
    if (!t.empty()) teile.push_back(t);
  EXPECT_EQ(teile.back(), "schule");
  std::string akt = Dos::AktVerzeichnis().Roh();
  // The folders above Home depend on the temporary directory, so just the start and the last 12
  // characters, the length of \\HOME\\SCHULE, can be compared.
  EXPECT_EQ(akt.substr(0, 3), "C:\\");
  EXPECT_EQ(akt.substr(akt.size() - 12), "\\HOME\\SCHULE");
  // Relative Pfade gehen von dort aus
  Schreib("Home/schule/TAVO.INI", "x");
  Dos::Datei d;
  EXPECT_EQ(Dos::Oeffnen(d, T("TAVO.INI")), Dos::Ok);
  Dos::Schliessen(d);
}

// Ein Arbeitsverzeichnis, das als DOS-Pfad zu lang wäre, wird die Wurzel von
// D: (wie mit SUBST): angezeigt wird D:\, und relative Namen (TAVO.INI, die
// Datendatei, der Vorschlag von "speichern unter") gelten dort.
TEST_F(DosTest, ZuTiefesArbeitsverzeichnisWirdLaufwerkD) {
  std::string tief = "Home";
  // Each level is shortened to eight characters such as VERZEI~1, but with \\HOME eight of them
  // already need 2 + 5 + 72 = 79 characters, more than the 66 allowed.
  for (int i = 0; i < 8; ++i) tief += "/verzeichnis" + std::to_string(i);
  fs::create_directories(H(tief));
  Schreib(tief + "/TAVO.INI", "9798.TVO\r\n");
  char* alt = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(H(tief).c_str()), 0);
  Dos::DateisystemInitialisieren();
  EXPECT_EQ(chdir(alt), 0);
  free(alt);
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "D:\\");
  Dos::Datei d;
  EXPECT_EQ(Dos::Oeffnen(d, T("TAVO.INI")), Dos::Ok);
  Dos::Schliessen(d);
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "D:\\");
  EXPECT_EQ(Dos::Oeffnen(d, T("TAVO.INI")), Dos::Ok);  // auch nach dem Anzeigen
  Dos::Schliessen(d);
  EXPECT_EQ(Dos::Erzeugen(d, T("NEU.TVO")), Dos::Ok);
  EXPECT_EQ(Dos::Schliessen(d), Dos::Ok);
  // The file lies in the deep host folder, so D: really points there and is not just a display
  // name.
  EXPECT_TRUE(fs::exists(H(tief + "/NEU.TVO")));
  // was die Dateiauswahl dort zeigt und wählt, liegt im Arbeitsverzeichnis
  EXPECT_EQ(Namen("D:\\*.*"), (std::vector<std::string>{"NEU.TVO", "TAVO.INI"}));
  EXPECT_EQ(Dos::Erzeugen(d, T("D:\\K.TVO")), Dos::Ok);
  EXPECT_EQ(Dos::Schliessen(d), Dos::Ok);
  EXPECT_TRUE(fs::exists(H(tief + "/K.TVO")));
  // The folders above cannot be reached through D:, just as on other drives.
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("D:\\..")), Dos::Ok);  // die Wurzel bleibt die Wurzel
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "D:\\");
  // C: steht im tiefsten Ordner darüber, der noch passt; ein Wechsel führt wie gewohnt weg
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("C:")), Dos::Ok);
  std::string c = Dos::AktVerzeichnis().Roh();
  EXPECT_LE(c.size(), 66u);
  // Home has a single subfolder, so its short name ends in ~1. The number of further levels that
  // fit depends on the temporary path.
  EXPECT_NE(c.find("\\HOME\\VERZEI~1"), std::string::npos) << c;
  // C: is current now and stands higher up, where no TAVO.INI exists. The relative name works
  // again after the return to D:.
  EXPECT_NE(Dos::Oeffnen(d, T("TAVO.INI")), Dos::Ok);
  EXPECT_EQ(Dos::VerzeichnisWechseln(T("D:")), Dos::Ok);
  EXPECT_EQ(Dos::Oeffnen(d, T("TAVO.INI")), Dos::Ok);
  Dos::Schliessen(d);
}

TEST_F(DosTest, NamenZerlegen) {
  struct Fall {
    // The directory keeps its final backslash or colon and the extension its dot, so the parts can
    // be joined again directly. The base name ends at the first dot and holds up to eight
    // characters, the extension up to four with the dot: ".B.TVO" becomes ".B.T".
    const char *name, *verz, *grund, *erw;
  } faelle[] = {
      {"C:\\DATEN\\LISTE.TXT", "C:\\DATEN\\", "LISTE", ".TXT"},
      {"A.B.TVO", "", "A", ".B.T"},
      {"C:NAME", "C:", "NAME", ""},
      {"LANGERNAME.TVOX", "", "LANGERNA", ".TVO"},
      {"\\", "\\", "", ""},
  };
  for (const auto& f : faelle) {
    Dos::NamensTeile t = Dos::NameZerlegen(T(f.name));
    EXPECT_EQ(t.Verzeichnis.Roh(), f.verz) << f.name;
    EXPECT_EQ(t.Grundname.Roh(), f.grund) << f.name;
    EXPECT_EQ(t.Erweiterung.Roh(), f.erw) << f.name;
  }
  std::string lang(80, 'V');
  // With the backslash the directory has 81 characters and is cut to 67.
  EXPECT_EQ(Dos::NameZerlegen(T(lang + "\\X")).Verzeichnis.Laenge(), 67);
}

}  // namespace
