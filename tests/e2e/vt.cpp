/*
 * Runs a program on a pseudoterminal and mirrors its output in a libvterm screen that tests can
 * query. Pumpen is the hub: it reads the program's bytes, keeps them raw in roh, feeds them to
 * schirm and sends back the replies libvterm produces. The waiting methods here alternate between
 * checking a condition and calling Pumpen, so the screen moves on only while someone pumps.
 * Senden, Groesse and Signal first store the context switch count, the reference point for judging
 * whether the program has run since.
 */
#include "vt.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "prozess.h"

namespace Vt {
namespace {

long long JetztMs() {
  using namespace std::chrono;
  return (long long)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// libvterm reports mode changes here; the values are copied into the Schirm passed as user data.
// Returning 1 marks the property as handled.
int Eigenschaft(VTermProp prop, VTermValue* val, void* user) {
  Schirm* s = static_cast<Schirm*>(user);
  switch (prop) {
    case VTERM_PROP_ALTSCREEN: s->zweitschirm = val->boolean; break;
    case VTERM_PROP_CURSORVISIBLE: s->cursorSichtbar = val->boolean; break;
    case VTERM_PROP_CURSORSHAPE: s->cursorForm = val->number; break;
    case VTERM_PROP_MOUSE: s->mausModus = val->number; break;
    default: break;
  }
  return 1;
}

int Glocke(void* user) {
  ++static_cast<Schirm*>(user)->glocke;
  return 1;
}

// The entries are positional: the fourth slot receives property changes, the fifth the bell.
// libvterm keeps the pointer, so the table must outlive every Schirm.
const VTermScreenCallbacks Rueckrufe = {nullptr, nullptr, nullptr, Eigenschaft, Glocke, nullptr, nullptr, nullptr};

void Utf8(std::string& s, uint32_t c) {
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
}

// Index is the PC colour number, where bit 0 is blue and bit 2 is red.
constexpr uint32_t Vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

int PcFarbe(const VTermColor& c, bool vorn) {
  if (vorn && VTERM_COLOR_IS_DEFAULT_FG(&c)) return 7;
  if (!vorn && VTERM_COLOR_IS_DEFAULT_BG(&c)) return 0;
  if (VTERM_COLOR_IS_INDEXED(&c)) {
    // Terminal colours have red in bit 0 and blue in bit 2, the PC has them the other way round,
    // so the two bits swap. Index 1 (red) becomes 4, index 12 (bright blue) becomes 8 | 1 = 9.
    int i = c.indexed.idx & 15;
    int a = i & 7;
    return (i & 8) | ((a & 1) << 2) | (a & 2) | ((a & 4) >> 2);
  }
  // A direct colour counts only if it equals a palette entry exactly; otherwise the default 7 or 0
  // is returned.
  uint32_t rgb = (uint32_t(c.rgb.red) << 16) | (uint32_t(c.rgb.green) << 8) | c.rgb.blue;
  for (int i = 0; i < 16; ++i)
    if (Vga[i] == rgb) return i;
  return vorn ? 7 : 0;
}

}  // namespace

Schirm::Schirm(int s, int z) : spalten(s), zeilen(z) {
  vt = vterm_new(z, s);
  vterm_set_utf8(vt, 1);
  screen = vterm_obtain_screen(vt);
  // Set before the reset below, so that the initial modes the reset reports already reach this
  // object.
  vterm_screen_set_callbacks(screen, &Rueckrufe, this);
  vterm_screen_enable_altscreen(screen, 1);
  vterm_screen_reset(screen, 1);
}

Schirm::~Schirm() { vterm_free(vt); }

void Schirm::Eingeben(std::string_view b) {
  if (!b.empty()) vterm_input_write(vt, b.data(), b.size());
  vterm_screen_flush_damage(screen);
}

std::string Schirm::Antworten() {
  std::string s;
  char puf[256];
  size_t n;
  while ((n = vterm_output_read(vt, puf, sizeof puf)) > 0) s.append(puf, n);
  return s;
}

void Schirm::Groesse(int s, int z) {
  spalten = s;
  zeilen = z;
  vterm_set_size(vt, z, s);
}

// Outside the screen the result is an empty string, while an unwritten cell gives a blank. Zeile
// therefore keeps one glyph for each empty column.
std::string Schirm::Zelle(int x, int y) const {
  VTermScreenCell c;
  std::string s;
  if (x < 1 || y < 1 || x > spalten || y > zeilen) return s;
  vterm_screen_get_cell(screen, VTermPos{y - 1, x - 1}, &c);
  if (c.chars[0] == 0) return " ";
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i]; ++i) Utf8(s, c.chars[i]);
  return s;
}

std::string Schirm::Zeile(int y) const {
  std::string s;
  for (int x = 1; x <= spalten; ++x) s += Zelle(x, y);
  return s;
}

// Foreground goes to bits 0-3, background to bits 4-6, blinking to bit 7: yellow (14) on magenta
// (5) gives 0x5E. Coordinates are 1-based and, unlike in Zelle, not checked, so they must lie on
// the screen.
uint8_t Schirm::PcAttribut(int x, int y) const {
  VTermScreenCell c;
  vterm_screen_get_cell(screen, VTermPos{y - 1, x - 1}, &c);
  int a = PcFarbe(c.fg, true) | ((PcFarbe(c.bg, false) & 7) << 4);
  if (c.attrs.blink) a |= 0x80;
  return uint8_t(a);
}

bool Schirm::Invers(int x, int y) const {
  VTermScreenCell c;
  vterm_screen_get_cell(screen, VTermPos{y - 1, x - 1}, &c);
  return c.attrs.reverse;
}

bool Schirm::Fett(int x, int y) const {
  VTermScreenCell c;
  vterm_screen_get_cell(screen, VTermPos{y - 1, x - 1}, &c);
  return c.attrs.bold;
}

int Schirm::CursorX() const {
  VTermPos p;
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
  return p.col + 1;
}
int Schirm::CursorY() const {
  VTermPos p;
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
  return p.row + 1;
}

Sitzung::Sitzung(const Optionen& o)
    : schirm(o.spalten, o.zeilen), groesseBefolgen(o.groesseBefolgen), latin1(o.latin1), antwortenHalten(o.antwortenHalten) {
  // The size is handed to forkpty, so the program finds it correct from its very first query.
  winsize ws{};
  ws.ws_col = uint16_t(o.spalten);
  ws.ws_row = uint16_t(o.zeilen);
  std::string programm = o.programm.empty() ? std::string(TAVO_PROGRAMM) : o.programm;
  pid = forkpty(&fd, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (!o.verzeichnis.empty() && chdir(o.verzeichnis.c_str()) != 0) _exit(126);
    // Rettungsdateien landen zuletzt im Heimatordner: nie im echten.
    if (!o.verzeichnis.empty()) setenv("HOME", o.verzeichnis.c_str(), 1);
    setenv("TERM", o.term.c_str(), 1);
    unsetenv("NO_COLOR");  // nur wo ein Test es setzt
    if (o.colorterm.empty()) unsetenv("COLORTERM");
    else setenv("COLORTERM", o.colorterm.c_str(), 1);
    // putenv stores the pointer itself, hence a copy that is never freed.
    for (const std::string& u : o.umgebung) putenv(strdup(u.c_str()));
    if (o.sighupGesperrt) {
      // A blocked signal mask survives exec, so the program starts with SIGHUP already blocked.
      sigset_t m;
      sigemptyset(&m);
      sigaddset(&m, SIGHUP);
      sigprocmask(SIG_BLOCK, &m, nullptr);
    }
    std::vector<std::string> argv{programm};
    argv.insert(argv.end(), o.argumente.begin(), o.argumente.end());
    Prozess::Ausfuehren(argv);
  }
  // With a blocking descriptor, Senden could hang while the program itself is stuck writing output
  // nobody reads.
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

Sitzung::~Sitzung() { Prozess::Abraeumen(pid, fd); }

void Sitzung::Senden(std::string_view b) {
  wechselBeimSenden = Wechsel();
  while (!b.empty() && fd >= 0) {
    ssize_t n = write(fd, b.data(), b.size());
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) {
        // The input buffer is full: reading output meanwhile lets a program blocked on writing get
        // back to reading.
        Pumpen(1);
        continue;
      }
      return;
    }
    b.remove_prefix(size_t(n));
  }
}

// The deadline is tested only when no data was read, so output already waiting is drained even
// with ms = 0. After Auflegen fd is -1, which poll ignores, and the call merely waits.
void Sitzung::Pumpen(int ms) {
  long long ende = JetztMs() + ms;
  char puf[65536];
  for (;;) {
    long long rest = ende - JetztMs();
    pollfd p{fd, POLLIN, 0};
    int r = poll(&p, 1, rest > 0 ? int(rest) : 0);
    if (r > 0) {
      ssize_t n = read(fd, puf, sizeof puf);
      if (n > 0) {
        roh.append(puf, size_t(n));
        if (latin1) {
          // libvterm kennt kein Latin-1: jedes Byte als sein Zeichen in UTF-8.
          std::string u;
          for (ssize_t i = 0; i < n; ++i) Utf8(u, uint8_t(puf[i]));
          schirm.Eingeben(u);
        } else {
          schirm.Eingeben(std::string_view(puf, size_t(n)));
        }
        // Fetched after every chunk, because a program may be waiting for the reply to its query
        // before it goes on.
        std::string a = schirm.Antworten();
        if (antwortenHalten) gehalten += a;
        else if (!a.empty()) Senden(a);
        if (groesseBefolgen) GroessenbitteBefolgen();
        continue;
      }
      if (rest <= 0) return;
      // Programm fort (EIO): nur noch die Zeit abwarten.
      pollfd leer{-1, 0, 0};
      // poll reports a hung-up terminal at once, so without these naps of at most 5 ms the loop
      // would spin until the deadline.
      poll(&leer, 0, int(rest > 5 ? 5 : rest));
    }
    if (JetztMs() >= ende) return;
  }
}

bool Sitzung::WarteAufText(std::string_view t, int ms) {
  long long ende = JetztMs() + ms;
  for (;;) {
    for (int y = 1; y <= schirm.zeilen; ++y)
      if (schirm.Zeile(y).find(t) != std::string::npos) return true;
    // Tested after the screen, so even ms = 0 gets one look.
    if (JetztMs() >= ende) return false;
    Pumpen(10);
  }
}

bool Sitzung::WarteAufZeile(int y, std::string_view t, int ms) {
  long long ende = JetztMs() + ms;
  for (;;) {
    if (schirm.Zeile(y).find(t) != std::string::npos) return true;
    if (JetztMs() >= ende) return false;
    Pumpen(10);
  }
}

// Wie ein xterm, das Fensteroperationen erlaubt: CSI 8 ; zeilen ; spalten t.
void Sitzung::GroessenbitteBefolgen() {
  for (;;) {
    size_t a = roh.find("\x1B[8;", geprueft);
    if (a == std::string::npos) {
      // A request may be split between two reads. The last four bytes stay unchecked, so an ESC [
      // 8 at the end is found again once the semicolon arrives.
      geprueft = roh.size() > 4 ? roh.size() - 4 : 0;
      return;
    }
    size_t e = roh.find('t', a);
    if (e == std::string::npos) {
      // The start is there but not the final t: resume at the same place with the next chunk.
      geprueft = a;
      return;
    }
    geprueft = e + 1;
    int z = 0, s = 0;
    if (std::sscanf(roh.c_str() + a, "\x1B[8;%d;%dt", &z, &s) == 2 && z > 0 && s > 0) Groesse(s, z);
  }
}

void Sitzung::Groesse(int s, int z) {
  wechselBeimSenden = Wechsel();
  winsize ws{};
  ws.ws_col = uint16_t(s);
  ws.ws_row = uint16_t(z);
  // The screen changes before the program hears of it, so its redraw meets the new dimensions.
  schirm.Groesse(s, z);
  ioctl(fd, TIOCSWINSZ, &ws);
  if (pid > 0) kill(pid, SIGWINCH);
}

int Sitzung::WarteAufEnde(int ms) {
  long long ende = JetztMs() + ms;
  for (;;) {
    if (pid > 0) {
      int st = 0;
      if (waitpid(pid, &st, WNOHANG) == pid) {
        // The process is reaped and its number may be reused; -1 keeps later kill and waitpid
        // calls away from it. A repeated call returns the stored exitcode.
        pid = -1;
        // Death by signal 9 yields 137.
        exitcode = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        // Collects what the program wrote just before it ended.
        Pumpen(20);
        return exitcode;
      }
    } else {
      return exitcode;
    }
    if (JetztMs() >= ende) return -1;
    Pumpen(10);
  }
}

void Sitzung::Signal(int sig) {
  wechselBeimSenden = Wechsel();
  if (pid > 0) kill(pid, sig);
}

void Sitzung::Auflegen() {
  if (fd >= 0) close(fd);
  fd = -1;
}

void Sitzung::AntwortenFreigeben() {
  // Cleared first, so replies arising while Senden pumps go out directly instead of being held
  // again.
  antwortenHalten = false;
  std::string a;
  a.swap(gehalten);
  Senden(a);
}

// SGR form: 4 in the first number means Shift, 32 movement with the button held; a final M is a
// press, a small m a release.
std::string MausDruck(int x, int y, bool shift) {
  return "\x1B[<" + std::to_string(shift ? 4 : 0) + ";" + std::to_string(x) + ";" + std::to_string(y) + "M";
}
std::string MausLos(int x, int y) { return "\x1B[<0;" + std::to_string(x) + ";" + std::to_string(y) + "m"; }
std::string MausZiehen(int x, int y) { return "\x1B[<32;" + std::to_string(x) + ";" + std::to_string(y) + "M"; }
std::string KittyTaste(int code, int mods, int ereignis) {
  std::string s = "\x1B[" + std::to_string(code) + ";" + std::to_string(mods);
  // Pressing is the protocol's default and is left out: code 57443 with mods 1 and event 3 gives
  // 57443;1:3u.
  if (ereignis != 1) s += ":" + std::to_string(ereignis);
  return s + "u";
}

}  // namespace Vt
