// Was welches Terminal bekommt: echte terminfo-Einträge der Datenbank und
// die Umgebung (NO_COLOR, COLORTERM, tmux, screen, Linux-Konsole).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/terminal/faehigkeiten.h"

namespace {

using Faehigkeiten::Cursor;

// The name serves twice: to look up the entry and as TERM in the environment. u is a copy, so a
// test can use one environment with several names.
Faehigkeiten::Terminal Fuer(const std::string& term, Faehigkeiten::Umgebung u = {}) {
  u.term = term;
  return Faehigkeiten::Bestimmen(Faehigkeiten::Lesen(term), u);
}

// Which entries are installed differs between systems. Tests that need a real one ask here first
// and skip instead of failing.
bool EintragDa(const std::string& term) { return Faehigkeiten::Lesen(term).gefunden; }

// One row per terminal: the name and what Bestimmen should make of its entry in an otherwise empty
// environment.
struct Fall {
  const char* term;
  bool zweitschirm, einfarbig, maus, einfuegen, kitty, andereTasten;
  Cursor cursor;
  bool ech, bce, fensterAnfrage;
};

// Was der Eintrag nicht anbietet, wird nicht gesendet: die Linux-Konsole
// verstünde CSI >4;2m als Unterstrich und Halbhell, CSI ?u als Cursor zurück.
const Fall Faelle[] = {
    // term              zweit  einf   maus   einf.  kitty  mOK    cursor                ech    bce    anfrage
    {"xterm-256color",    true,  false, true,  true,  true,  true,  Cursor::Decscusr,     true,  true,  true},
    {"xterm",             true,  false, true,  true,  true,  true,  Cursor::Decscusr,     true,  true,  true},
    {"linux",             false, false, false, false, false, false, Cursor::Linux,        true,  true,  false},
    {"vt100",             false, true,  false, false, false, false, Cursor::Keiner,       false, false, false},
    {"vt220",             false, true,  false, false, false, false, Cursor::Sichtbarkeit, true,  false, false},
    {"dumb",              false, true,  false, false, false, false, Cursor::Keiner,       false, false, false},
    {"screen",            true,  false, true,  true,  false, false, Cursor::Sichtbarkeit, false, false, false},
    {"tmux-256color",     true,  false, true,  true,  true,  true,  Cursor::Decscusr,     true,  true,  false},
    {"rxvt-unicode-256color", true, false, true, true, true, true,  Cursor::Decscusr,     true,  true,  true},
};

TEST(Faehigkeiten, JederEintragBekommtNurWasErAnbietet) {
  for (const Fall& f : Faelle) {
    SCOPED_TRACE(f.term);
    // Skipping leaves the whole test, not just this row: rows after the first missing entry are
    // not checked.
    if (!EintragDa(f.term)) GTEST_SKIP() << "terminfo-Eintrag fehlt: " << f.term;
    const auto t = Fuer(f.term);
    EXPECT_EQ(!t.zweitschirmAn.empty(), f.zweitschirm);
    EXPECT_EQ(t.einfarbig, f.einfarbig);
    EXPECT_EQ(t.maus, f.maus);
    EXPECT_EQ(t.einfuegen, f.einfuegen);
    EXPECT_EQ(t.kittyAbfragen, f.kitty);
    EXPECT_EQ(t.andereTasten, f.andereTasten);
    EXPECT_EQ(t.cursor, f.cursor);
    EXPECT_EQ(t.ech, f.ech);
    EXPECT_EQ(t.bce, f.bce);
    EXPECT_EQ(t.fensterAnfrage, f.fensterAnfrage);
    EXPECT_EQ(t.linux, std::string(f.term) == "linux");
  }
}

TEST(Faehigkeiten, ZweitschirmKommtAusDemEintragOhneWartezeiten) {
  if (!EintragDa("xterm-256color") || !EintragDa("vt100")) GTEST_SKIP();
  const auto x = Fuer("xterm-256color");
  // Only the beginning is compared, since an entry may append further sequences after the switch
  // to the alternate screen.
  EXPECT_EQ(x.zweitschirmAn.rfind("\x1B[?1049h", 0), 0u) << x.zweitschirmAn;
  EXPECT_EQ(x.zweitschirmAus.rfind("\x1B[?1049l", 0), 0u) << x.zweitschirmAus;
  // vt100 hat Wartezeiten ($<5>) in seinen Folgen, aber keinen Zweitschirm.
  EXPECT_TRUE(Fuer("vt100").zweitschirmAn.empty());
}

TEST(Faehigkeiten, DumbHatKeinenFreienCursor) {
  if (!EintragDa("dumb")) GTEST_SKIP();
  EXPECT_FALSE(Fuer("dumb").vollbild);
  // Needs no check for the entry: if vt100 were missing, the small set for unknown terminals would
  // apply, and that has vollbild too.
  EXPECT_TRUE(Fuer("vt100").vollbild);
}

// kitty meldet xterm-kitty; ncurses-term führt den Eintrag (je nach Stand) als kitty.
TEST(Faehigkeiten, KittyEintragWieXterm) {
  const std::string name = EintragDa("xterm-kitty") ? "xterm-kitty" : "kitty";
  if (!EintragDa(name)) GTEST_SKIP() << "ncurses-term fehlt";
  const auto t = Fuer(name);
  EXPECT_TRUE(t.kittyAbfragen);
  EXPECT_TRUE(t.maus);
  EXPECT_FALSE(t.zweitschirmAn.empty());
  EXPECT_EQ(t.cursor, Cursor::Decscusr);
}

TEST(Faehigkeiten, UnbekanntesTermBekommtDenKleinenSatz) {
  const auto t = Fuer("gibt-es-nicht-9");
  // An unknown name still gets full-screen output in colour, but only the basic eight, and nothing
  // that a simple terminal might misread.
  EXPECT_TRUE(t.vollbild);
  EXPECT_TRUE(t.zweitschirmAn.empty());
  EXPECT_FALSE(t.einfarbig);
  EXPECT_FALSE(t.farben16);
  EXPECT_FALSE(t.maus || t.einfuegen || t.kittyAbfragen || t.andereTasten || t.fensterAnfrage);
  EXPECT_EQ(t.cursor, Cursor::Keiner);
  EXPECT_FALSE(t.ech || t.bce || t.rollen);
  // Ein xterm-Name ohne Eintrag (xterm-ghostty) ist ein xterm.
  const auto g = Fuer("xterm-gibt-es-nicht");
  EXPECT_TRUE(g.maus && g.kittyAbfragen && g.andereTasten && g.farben16);
  // Compared in full, unlike the test with the real entry: there is no entry here that could add
  // anything.
  EXPECT_EQ(g.zweitschirmAn, "\x1B[?1049h");
  // Ohne TERM wie unbekannt.
  EXPECT_FALSE(Fuer("").maus);
}

TEST(Faehigkeiten, NoColorUndColortermUndMultiplexer) {
  if (!EintragDa("xterm-256color") || !EintragDa("screen")) GTEST_SKIP();
  Faehigkeiten::Umgebung u;
  // NO_COLOR wins over COLORTERM: with both set the picture is monochrome and 24-bit colour is
  // off. The same u is then changed one field at a time, so each check depends on the values left
  // by the lines before.
  u.noColor = "1";
  u.colorterm = "truecolor";
  EXPECT_TRUE(Fuer("xterm-256color", u).einfarbig);
  EXPECT_FALSE(Fuer("xterm-256color", u).farbe24);
  u.noColor = "";  // leer zählt nicht
  EXPECT_FALSE(Fuer("xterm-256color", u).einfarbig);
  EXPECT_TRUE(Fuer("xterm-256color", u).farbe24);
  u.colorterm = "24bit";
  EXPECT_TRUE(Fuer("xterm-256color", u).farbe24);
  u.colorterm = "yes";
  EXPECT_FALSE(Fuer("xterm-256color", u).farbe24);

  // tmux mit TERM=screen (ältere Vorgabe): tmux kann bce und ECH.
  Faehigkeiten::Umgebung tm;
  // The same entry without this flag has neither bce nor ECH nor the kitty query, as the row
  // "screen" in the table shows. The environment alone makes the difference.
  tm.tmux = true;
  const auto s = Fuer("screen", tm);
  EXPECT_TRUE(s.bce && s.ech && s.kittyAbfragen);
  EXPECT_FALSE(s.fensterAnfrage);
  // In GNU screen mit xterm-TERM außen: keine Fensterbitte.
  Faehigkeiten::Umgebung sc;
  // In the table xterm-256color has both fensterAnfrage and andereTasten; inside screen both must
  // go, although the entry offers them.
  sc.screen = true;
  EXPECT_FALSE(Fuer("xterm-256color", sc).fensterAnfrage);
  EXPECT_FALSE(Fuer("xterm-256color", sc).andereTasten);
}

TEST(Faehigkeiten, LinuxKonsoleAuchUnterAnderemNamen) {
  if (!EintragDa("xterm-256color")) GTEST_SKIP();
  Faehigkeiten::Umgebung u;
  // The flag outweighs the name: mouse, kitty query and paste, which the xterm entry would bring,
  // are off, and the cursor is set the Linux way.
  u.linuxKonsole = true;
  const auto t = Fuer("xterm-256color", u);
  EXPECT_TRUE(t.linux);
  EXPECT_FALSE(t.maus || t.kittyAbfragen || t.andereTasten || t.einfuegen || t.fensterAnfrage);
  EXPECT_EQ(t.cursor, Cursor::Linux);
}

// TERMINFO zeigt auf eine eigene Datenbank: sie gilt.
TEST(Faehigkeiten, EigeneDatenbankUeberTerminfo) {
  if (access("/usr/bin/tic", X_OK) != 0 && access("/bin/tic", X_OK) != 0) GTEST_SKIP() << "tic fehlt";
  // An array and not a pointer to a literal, because mkdtemp writes the final name over the
  // XXXXXX.
  char muster[] = "/tmp/tavo_ti_XXXXXX";
  ASSERT_NE(mkdtemp(muster), nullptr);
  const std::string ordner = muster;
  const std::string quelle = ordner + "/eigen.src";
  FILE* f = fopen(quelle.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // The doubled backslashes leave \E in the file, which tic turns into ESC. The entry names no
  // bce, so ti.bce must come out false below.
  fputs("tavoprobe|Probeterminal der Tests,\n\tcolors#8, cup=\\E[%i%p1%d;%p2%dH, kmous=\\E[<,\n"
        "\tsmcup=\\E[?1049h, rmcup=\\E[?1049l,\n", f);
  fclose(f);
  pid_t p = fork();
  if (p == 0) {
    const char* argv[] = {"tic", "-x", "-o", ordner.c_str(), quelle.c_str(), nullptr};
    execvp("tic", const_cast<char* const*>(argv));
    // Reached only if execvp fails. _exit ends the child at once, so that it does not carry on as
    // a second copy of the test program; the 127 then fails the ASSERT in the parent.
    _exit(127);
  }
  int st = 0;
  // Waits until tic has finished; before that the compiled entry may not be there to read.
  waitpid(p, &st, 0);
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  setenv("TERMINFO", ordner.c_str(), 1);
  const auto ti = Faehigkeiten::Lesen("tavoprobe");
  // Removed straight after reading and before the checks, so that the other tests look in the
  // usual database again.
  unsetenv("TERMINFO");
  EXPECT_TRUE(ti.gefunden);
  EXPECT_TRUE(ti.kmous);
  EXPECT_EQ(ti.farben, 8);
  EXPECT_EQ(ti.smcup, "\x1B[?1049h");
  EXPECT_FALSE(ti.bce);
  // Still reached when a check above fails, because EXPECT does not leave the test.
  std::filesystem::remove_all(ordner);
}

}  // namespace
