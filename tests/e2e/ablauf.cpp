/*
 * Runs the program in an emulated terminal inside a throwaway folder and feeds it keys, text and
 * mouse clicks as different terminal families would send them. Ordner prepares the folder;
 * Programm starts a Vt::Sitzung in it, looks up key names in Folgen and waits for quiet after each
 * input, so the next step meets a settled screen. Results are read from the emulated rows or from
 * the folder, by polling against a deadline. Expected records and the certificate are built apart
 * from that, in CP437. The folder goes with its Ordner, which therefore has to outlive the
 * Programm.
 */
#include "e2e/ablauf.h"

#include <dirent.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"
#include "common/ordner.h"

namespace Ablauf {

std::string Cp(std::string_view utf8) { return Cp437::AusUtf8(utf8); }

std::string Zeile(const std::vector<std::string>& felder) {
  std::string z;
  for (size_t i = 0; i < felder.size(); ++i) {
    if (i) z += '\t';
    z += Cp(felder[i]);
  }
  return z;
}

// resize fills up with empty fields and also cuts off from the 19th on, so the record has 18
// fields whatever number was passed: two given fields are followed by 16 empty ones.
std::string Satz18(const std::vector<std::string>& felder) {
  std::vector<std::string> f = felder;
  f.resize(18);
  return Zeile(f);
}

// Day and month without a leading zero, the year with two digits: 5 March 2007 gives 5.3.07.
std::string Heute() {
  std::time_t t = std::time(nullptr);
  std::tm h{};
  localtime_r(&t, &h);
  char s[48];
  std::snprintf(s, sizeof s, "%d.%d.%02d", h.tm_mday, h.tm_mon + 1, (h.tm_year + 1900) % 100);
  return s;
}

// The first literal is split after \x1B because E is a hex digit and would otherwise join the
// escape. Heute() is evaluated here, so a certificate printed before midnight and expected after
// it differs in the date.
std::string BescheinigungJoerg(std::string_view strasse, std::string_view plzOrt, std::string_view ort) {
  return Cp("\x1B" "E\x1B(10U\x1B(s2Q\x1B&l26A\x1B(s6T\x1B&a8L\x1B(s10H\x1B(s12V\x1B&l3D\r\n"
            "Integrierte Gesamtschule                      " + std::string(strasse) + "\r\n"
            "Feldmark-Westen                               " + std::string(plzOrt) + "\r\n"
            "                                              Tel. 0412-377 80915\r\n"
            "\x1B(s5H\x1B(s24V\x1B&l1D\r\n"
            "       Schulbescheinigung\r\n"
            "\x1B(s10H\x1B(s12V\x1B&l3D\r\n"
            "\x1B(s3BJörg Müller\x1B(s0B, geboren am 13.05.85 ist voraussichtlich\r\n"
            "bis zum Ende des 10. Schuljahrs Schüler der Gruppe  7c\r\n"
            "der hiesigen Gesamtschule.\r\n"
            "\n\n" + std::string(ort) + ", den " + Heute() + "\r\n\f");
}

// --- Ordner -------------------------------------------------------------------

Ordner::Ordner(const std::vector<std::pair<std::string, std::string>>& dateien) {
  char vorlage[] = "/tmp/ablXXXXXX";
  // mkdtemp fills in the X characters within vorlage. If it fails, pfad falls back to /tmp itself,
  // which the prefix check in the destructor then keeps from being deleted.
  const char* d = mkdtemp(vorlage);
  pfad = d ? d : "/tmp";
  for (const auto& [name, inhalt] : dateien) Schreiben(name, inhalt);
}

Ordner::~Ordner() {
  if (pfad.rfind("/tmp/abl", 0) != 0) return;
  Hilfe::OrdnerLoeschen(pfad);
}

void Ordner::Schreiben(const std::string& name, const std::string& inhalt) const {
  std::ofstream(pfad + "/" + name, std::ios::binary) << inhalt;
}

std::string Ordner::Lesen(const std::string& name) const {
  std::ifstream f(pfad + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool Ordner::Da(const std::string& name) const { return access((pfad + "/" + name).c_str(), F_OK) == 0; }

std::vector<std::string> Ordner::Namen() const {
  std::vector<std::string> v;
  if (DIR* d = opendir(pfad.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') v.push_back(e->d_name);
    closedir(d);
  }
  std::sort(v.begin(), v.end());
  return v;
}

// --- Tastenfolgen ----------------------------------------------------------------

namespace {

struct Folge {
  const char* name;
  const char* xterm;  // xterm, auch mit modifyOtherKeys
  const char* vte;
  const char* linux_;
  const char* tmux;   // tmux und screen
  const char* kitty;  // Druck; das Loslassen wird daraus gebildet
};

// Was die Terminals für die Tasten schicken. Leer: die Familie kann die
// Taste nicht von einer anderen unterscheiden.
const Folge Folgen[] = {
    {"F1", "\x1BOP", "\x1BOP", "\x1B[[A", "\x1BOP", "\x1B[P"},
    {"F2", "\x1BOQ", "\x1BOQ", "\x1B[[B", "\x1BOQ", "\x1B[Q"},
    {"F5", "\x1B[15~", "\x1B[15~", "\x1B[[E", "\x1B[15~", "\x1B[15~"},
    {"F10", "\x1B[21~", "\x1B[21~", "\x1B[21~", "\x1B[21~", "\x1B[21~"},
    {"Strg+F10", "\x1B[21;5~", "\x1B[21;5~", "", "\x1B[21;5~", "\x1B[21;5~"},
    {"Hoch", "\x1B[A", "\x1BOA", "\x1B[A", "\x1BOA", "\x1B[A"},
    {"Runter", "\x1B[B", "\x1BOB", "\x1B[B", "\x1BOB", "\x1B[B"},
    {"Rechts", "\x1B[C", "\x1BOC", "\x1B[C", "\x1BOC", "\x1B[C"},
    {"Links", "\x1B[D", "\x1BOD", "\x1B[D", "\x1BOD", "\x1B[D"},
    {"Pos1", "\x1B[H", "\x1BOH", "\x1B[1~", "\x1B[1~", "\x1B[H"},
    {"Ende", "\x1B[F", "\x1BOF", "\x1B[4~", "\x1B[4~", "\x1B[F"},
    {"BildAuf", "\x1B[5~", "\x1B[5~", "\x1B[5~", "\x1B[5~", "\x1B[5~"},
    {"BildAb", "\x1B[6~", "\x1B[6~", "\x1B[6~", "\x1B[6~", "\x1B[6~"},
    {"Einfg", "\x1B[2~", "\x1B[2~", "\x1B[2~", "\x1B[2~", "\x1B[2~"},
    {"Entf", "\x1B[3~", "\x1B[3~", "\x1B[3~", "\x1B[3~", "\x1B[3~"},
    {"Enter", "\r", "\r", "\r", "\r", "\x1B[13u"},
    {"Strg+Enter", "\n", "\n", "\n", "\n", "\x1B[13;5u"},
    {"Esc", "\x1B", "\x1B", "\x1B", "\x1B", "\x1B[27u"},
    {"Rueck", "\x7F", "\x7F", "\x7F", "\x7F", "\x1B[127u"},
    {"Tab", "\t", "\t", "\t", "\t", "\x1B[9u"},
};

const Folge* Suchen(std::string_view name) {
  for (const Folge& f : Folgen)
    if (name == f.name) return &f;
  return nullptr;
}

// Kitty: aus dem Druck das Loslassen (Ereignis 3) bilden.
std::string KittyLos(const std::string& druck) {
  // ESC [ 21;5 ~ becomes ESC [ 21;5:3 ~, the modifier stays. ESC [ P has neither number nor
  // modifier and gets 1 for both: ESC [ 1;1:3 P.
  char ende = druck.back();
  std::string mitte = druck.substr(2, druck.size() - 3);  // ohne CSI und Endzeichen
  std::string code = mitte, mods = "1";
  size_t semi = mitte.find(';');
  if (semi != std::string::npos) {
    code = mitte.substr(0, semi);
    mods = mitte.substr(semi + 1);
  }
  if (code.empty()) code = "1";
  return "\x1B[" + code + ";" + mods + ":3" + ende;
}

// The lead byte decides the length, and each following byte adds six bits: ü is C3 BC, so 3
// shifted by six plus 3C gives 252. Expects well-formed UTF-8; a sequence cut off at the end is
// taken with the bytes there are.
void Utf8Zerlegen(std::string_view s, std::vector<std::pair<uint32_t, std::string>>& aus) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    aus.push_back({cp, std::string(s.substr(i, n))});
    i += n;
  }
}

long long JetztMs() {
  using namespace std::chrono;
  return (long long)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Trennlinien der drei Menüs des Programms.
bool Trennlinie(int menu, int punkt) {
  // Separators count as positions, starting from 1, but the selection passes over them; Menu
  // therefore presses no key for them.
  switch (menu) {
    case 1: return punkt == 2 || punkt == 6 || punkt == 8;
    case 2: return punkt == 3 || punkt == 5 || punkt == 7;
    case 3: return punkt == 2 || punkt == 5;
  }
  return false;
}

}  // namespace

const char* FamilienName(Familie f) {
  switch (f) {
    case Familie::Xterm: return "xterm";
    case Familie::XtermMok: return "xterm-modifyOtherKeys";
    case Familie::Vte: return "VTE";
    case Familie::Linux: return "Linux-Konsole";
    case Familie::Tmux: return "tmux";
    case Familie::Screen: return "screen";
    case Familie::Kitty: return "kitty";
  }
  return "?";
}

// --- Programm --------------------------------------------------------------------

Programm::Programm(const Ordner& o, Familie f, int spalten, int zeilen) : familie(f) {
  Vt::Optionen opt;
  opt.verzeichnis = o.pfad;
  opt.spalten = spalten;
  opt.zeilen = zeilen;
  switch (f) {
    case Familie::Xterm: opt.term = "xterm"; break;
    case Familie::XtermMok: opt.term = "xterm-256color"; break;
    case Familie::Vte:
      opt.term = "xterm-256color";
      opt.colorterm = "truecolor";
      opt.umgebung.push_back("VTE_VERSION=7200");
      break;
    case Familie::Linux: opt.term = "linux"; break;
    case Familie::Tmux:
      opt.term = "tmux-256color";
      opt.umgebung.push_back("TMUX=/tmp/tmux-0/default,1,0");
      break;
    case Familie::Screen: opt.term = "screen"; break;
    case Familie::Kitty:
      opt.term = "xterm-kitty";
      opt.umgebung.push_back("KITTY_WINDOW_ID=1");
      break;
  }
  s = std::make_unique<Vt::Sitzung>(opt);
  if (f != Familie::Kitty) return;
  // Kitty beantwortet die Abfrage der Protokollstufe vor der Geräteantwort
  // von libvterm: also selbst lesen und zuerst antworten.
  long long ende = JetztMs() + 3000;
  char puf[65536];
  while (JetztMs() < ende) {
    pollfd p{s->fd, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    ssize_t n = read(s->fd, puf, sizeof puf);
    if (n <= 0) break;
    std::string_view stueck(puf, size_t(n));
    // The query may be split across two reads, so the search covers what arrived before plus the
    // new piece.
    bool frage = (s->roh + std::string(stueck)).find("\x1B[?u") != std::string::npos;
    if (frage) s->Senden("\x1B[?0u");
    // Reading past the session means doing its bookkeeping here: each piece goes into roh and onto
    // the screen, and the emulator's own answers follow the reply to the query.
    s->roh.append(stueck);
    s->schirm.Eingeben(stueck);
    std::string a = s->schirm.Antworten();
    if (!a.empty()) s->Senden(a);
    if (frage) break;
  }
}

Programm::~Programm() = default;

// An unknown name sends nothing and reports nothing, so a typing error shows only in a later
// check. Each repetition waits for quiet before the next. Kitty gets press and release in one go.
void Programm::Taste(std::string_view name, int mal) {
  const Folge* f = Suchen(name);
  if (!f) return;
  for (int k = 0; k < mal; ++k) {
    std::string folge;
    switch (familie) {
      case Familie::Xterm: folge = f->xterm; break;
      case Familie::XtermMok:
        folge = name == "Strg+Enter" ? "\x1B[27;5;13~" : f->xterm;
        break;
      case Familie::Vte: folge = f->vte; break;
      case Familie::Linux: folge = f->linux_; break;
      case Familie::Tmux:
      case Familie::Screen: folge = f->tmux; break;
      case Familie::Kitty: folge = std::string(f->kitty) + KittyLos(f->kitty); break;
    }
    s->Senden(folge);
    // Auch ein einzelnes ESC: in Ruhe ist das Programm erst, wenn es die Taste
    // nicht mehr für den Anfang einer Folge hält.
    s->WarteAufRuhe();
  }
}

// Other families send text as plain bytes. Kitty gets two sequences per character with its code
// point: a becomes ESC [ 97 u and ESC [ 97;1:3 u.
void Programm::Tippen(std::string_view utf8) {
  if (familie != Familie::Kitty) {
    s->Senden(utf8);
    s->WarteAufRuhe();
    return;
  }
  std::vector<std::pair<uint32_t, std::string>> zeichen;
  Utf8Zerlegen(utf8, zeichen);
  std::string folge;
  for (const auto& [cp, roh] : zeichen) {
    std::string c = std::to_string(cp);
    folge += "\x1B[" + c + "u" + "\x1B[" + c + ";1:3u";
  }
  s->Senden(folge);
  s->WarteAufRuhe();
}

// Kitty can report Alt by itself, pressed and released; the other families have no sequence for a
// lone modifier, so Alt+d takes its place.
void Programm::Alt() {
  switch (familie) {
    case Familie::Kitty:
      s->Senden(Vt::KittyTaste(Vt::KittyLinksAlt, 3, 1));
      s->WarteAufWarten();  // das Programm hat das gehaltene Alt gesehen
      s->Senden(Vt::KittyTaste(Vt::KittyLinksAlt, 1, 3));
      break;
    case Familie::XtermMok: s->Senden("\x1B[27;3;100~"); break;  // Alt+d
    default: s->Senden("\x1B" "d"); break;
  }
  s->WarteAufRuhe();
}

void Programm::Menu(int menu, int punkt) {
  Alt();
  // Distance to the right in a ring of three: from 3 to 1 is one step right, from 1 to 3 two,
  // which one step left replaces. Distance 0 presses nothing. The count holds only while the
  // program reopens the menu of the last call, kept in aktMenu.
  int rechts = ((menu - aktMenu) % 3 + 3) % 3;
  if (rechts == 2) Taste("Links");
  else Taste("Rechts", rechts);
  aktMenu = menu;
  // The steps down are counted from item 1, so the bar has to be at the top first. In menu 1, item
  // 4 then takes two presses, for 3 and 4, because 2 is a separator.
  Taste("Hoch", 9);
  for (int p = 2; p <= punkt; ++p)
    if (!Trennlinie(menu, p)) Taste("Runter");
  Taste("Enter");
}

void Programm::Klick(int x, int y) {
  s->Senden(Vt::MausDruck(x, y));
  s->WarteAufWarten();  // losgelassen erst, wenn das Programm den Druck gesehen hat
  s->Senden(Vt::MausLos(x, y));
  s->WarteAufRuhe();
}

// Builds the text from cells instead of searching the row's string, as a byte offset is no column
// once a character has several bytes. The first match from the left is clicked, at its first cell.
bool Programm::KlickText(int y, std::string_view utf8) {
  const int breite = s->schirm.spalten;
  for (int x = 1; x <= breite; ++x) {
    std::string rest;
    for (int k = x; k <= breite && rest.size() < utf8.size() + 8; ++k) rest += s->Zelle(k, y);
    if (rest.rfind(utf8, 0) == 0) {
      Klick(x, y);
      return true;
    }
  }
  return false;
}

bool Programm::Warte(std::string_view t, int ms) { return s->WarteAufText(t, ms); }
bool Programm::WarteZeile(int y, std::string_view t, int ms) { return s->WarteAufZeile(y, t, ms); }

bool Programm::WarteWeg(std::string_view t, int ms) {
  long long ende = JetztMs() + ms;
  for (;;) {
    // Looked at before the deadline is tested, so even ms = 0 checks once.
    if (!Zeigt(t)) return true;
    if (JetztMs() >= ende) return false;
    s->Pumpen(10);
  }
}

void Programm::Ruhe(int ms) { s->Pumpen(ms); }

// Contents are compared, not existence, so a half-written file counts as not yet there. An empty
// inhalt is met by a missing file too, as Lesen returns the same for both.
bool Programm::WarteDatei(const Ordner& o, const std::string& name, const std::string& inhalt, int ms) {
  long long ende = JetztMs() + ms;
  for (;;) {
    if (o.Lesen(name) == inhalt) return true;
    if (JetztMs() >= ende) return false;
    s->Pumpen(20);
  }
}

// Searches row by row; text that wraps onto the next row is not found.
bool Programm::Zeigt(std::string_view t) const {
  for (int y = 1; y <= s->schirm.zeilen; ++y)
    if (s->Zeile(y).find(t) != std::string::npos) return true;
  return false;
}

std::string Programm::Bild() const {
  std::string b;
  for (int y = 1; y <= s->schirm.zeilen; ++y) b += s->Zeile(y) + "\n";
  return b;
}

}  // namespace Ablauf
