// Warten auf ein Fenster von 80x25: beim Start die Bitte an das Terminal,
// der Hinweis, ein poll auf Tastatur und Weckleitung der Signale, bis die
// Größe reicht oder (beim Start) Esc kommt. Mitten im Lauf wird das Fenster
// nur wieder groß: alle Eingabe außer Strg+C fällt weg (man sähe nicht, was
// sie täte), Strg+C und Signale enden mit der Rettung wie sonst.
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "mindestgroesse.h"
#include "../pc.h"
#include "tastendekoder.h"
#include "terminal.h"

namespace Terminal::Groessenwarten {

namespace {

// So lange bekommt ein Terminal, das der Bitte folgt, bevor der Hinweis kommt.
constexpr unsigned long long BitteMs = 300;

[[noreturn]] void Abbruch(bool lauf) {
  if (lauf) PC::Notsicherung();
  Ausgabe::AbfliessenBis(JetztMs() + 200);
  Sitzung::Zurueckgeben(true);
  SicherSchreiben(Ausgabe::Fd(), "^C\r\n", 4, 200);
  std::exit(255);
}

[[noreturn]] void Aufgelegt(bool lauf) {
  Ausgabe::Verstummen();
  if (lauf) PC::Notsicherung();
  Sitzung::Zurueckgeben(false);
  std::_Exit(255);
}

// lauf: mitten im Lauf (keine Bitte, kein Esc, Rettung beim Abbruch).
bool Warten(const Faehigkeiten::Terminal& art, Zeichensatz::Art zeichen, bool lauf) {
  int s = 0, z = 0;
  Sitzung::Groesse(s, z);
  unsigned long long hinweisAb = JetztMs();
  // Wer das Fenster im Lauf klein zieht, will es so: keine Bitte dagegen.
  if (art.fensterAnfrage && !lauf) {
    Ausgabe::Befehl(Mindestgroesse::Anfrage(s, z));
    hinweisAb += BitteMs;
  }
  bool gezeigt = false;
  Tastendekoder::Zustand dekoder;
  std::vector<Tastendekoder::Ereignis> ereignisse;
  for (;;) {
    if (Signale::auflegen) Aufgelegt(lauf);
    if (Signale::unterbrechung) Abbruch(lauf);
    if (Signale::fortgesetzt && (Sitzung::Aktiv() || Sitzung::Angehalten())) {
      Signale::fortgesetzt = 0;
      Sitzung::Wiederaufnehmen();
      gezeigt = false;
    }
    if (Signale::groesseGeaendert) {
      Signale::groesseGeaendert = 0;
      gezeigt = false;
    }
    const unsigned long long jetzt = JetztMs();
    const bool aktiv = Sitzung::Aktiv();
    if (aktiv) {
      if (!Sitzung::Groesse(s, z)) s = z = 0;
      if (Mindestgroesse::Reicht(s, z)) return true;
      if (!gezeigt && jetzt >= hinweisAb) {
        // Der Cursor bliebe sonst hinter dem Hinweis stehen; das Ende zeigt ihn wieder.
        if (art.cursor != Faehigkeiten::Cursor::Keiner) Ausgabe::Befehl("\x1B[?25l");
        Ausgabe::Befehl(Mindestgroesse::Bild(s, z, zeichen, art.tmux, !lauf));
        gezeigt = true;
      }
      Ausgabe::Weiterschreiben();
    }
    // Warten: auf Tasten, Signale und das Terminal, wenn es Ausgabe nicht
    // gleich nahm; eine Frist nur für ein halbes ESC und die Bitte.
    int ms = -1;
    if (Tastendekoder::Offen(dekoder)) ms = int(Tastendekoder::EscWarteMs);
    else if (aktiv && !gezeigt) ms = hinweisAb > jetzt ? int(hinweisAb - jetzt) : 0;
    pollfd p[3];
    int n = 0, ein = -1, weck = -1, aus = -1;
    if (aktiv) {
      ein = n;
      p[n++] = {Ein, POLLIN, 0};
    }
    if (Signale::WeckFd() >= 0) {
      weck = n;
      p[n++] = {Signale::WeckFd(), POLLIN, 0};
    }
    if (aktiv && Ausgabe::Offen()) {
      aus = n;
      p[n++] = {Ausgabe::Fd(), POLLOUT, 0};
    }
    const int r = poll(p, nfds_t(n), ms);
    if (weck >= 0 && r > 0 && p[weck].revents) Signale::Entleeren();
    if (aus >= 0 && r > 0 && p[aus].revents) Ausgabe::Weiterschreiben();
    if (ein >= 0 && r > 0 && p[ein].revents) {
      char puf[512];
      const ssize_t k = read(Ein, puf, sizeof puf);
      if (k <= 0 && (p[ein].revents & (POLLHUP | POLLERR | POLLNVAL))) Aufgelegt(lauf);
      if (k > 0) {
        std::string bytes(puf, size_t(k));
        if (zeichen != Zeichensatz::Art::Utf8) bytes = Zeichensatz::EingabeNachUtf8(zeichen, bytes);
        Tastendekoder::Eingeben(dekoder, bytes, JetztMs(), ereignisse);
      }
    }
    Tastendekoder::Ruhe(dekoder, JetztMs(), ereignisse);
    for (const auto& e : ereignisse) {
      if (e.art == Tastendekoder::Art::Break) Abbruch(lauf);
      if (e.art == Tastendekoder::Art::Taste && e.taste == 27 && !lauf) return false;
    }
    ereignisse.clear();
  }
}

}  // namespace

bool Abwarten(const Faehigkeiten::Terminal& art, Zeichensatz::Art zeichen) { return Warten(art, zeichen, false); }

void ImLaufAbwarten(const Faehigkeiten::Terminal& art, Zeichensatz::Art zeichen) { Warten(art, zeichen, true); }

}  // namespace Terminal::Groessenwarten
