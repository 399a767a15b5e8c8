// Textdateien zeilenweise: Lesen mit CR als Zeilenende und Ctrl-Z als Ende,
// Anlegen und Schreiben mit CR LF, Schließen mit FlushFileBuffers. Die offene
// Datei ist ein Windows-Handle hinter einem C-Deskriptor (_open_osfhandle),
// so bleibt Dos::Datei dieselbe Struktur wie unter Linux.
#include <io.h>

#include <cstring>

#include "../pc.h"
#include "win_intern.h"

namespace Dos {

using namespace Win;

namespace Win {

namespace {
// One planned error code per operation, indexed by its Operation value; 0 means none.
int plan[9] = {};
}

// Takes the planned code and clears it, so each planned error strikes once: the first call for
// that operation gets the code, the next gets 0 and goes on to the real work.
int Geplant(Operation op) {
  int& p = plan[int(op)];
  const int f = p;
  p = 0;
  return f;
}

}  // namespace Win

// A second plan for the same operation replaces the first, they do not queue; code 0 withdraws it.
void FehlerEinplanen(Operation op, int code) { plan[int(op)] = code; }
void FehlerplanLeeren() { std::memset(plan, 0, sizeof plan); }

namespace {

// The handle stays the property of the descriptor: it is for reading, writing and queries, and
// only _close may end it.
HANDLE Griff(const Datei& d) { return d.fd < 0 ? INVALID_HANDLE_VALUE : HANDLE(_get_osfhandle(d.fd)); }

// Makes sure a byte is waiting at d.pos without consuming it: 1 = there is one, 0 = end, -1 =
// error, with the code in fehler. It reads from disk only when the buffer is used up, so a return
// of 1 may have replaced the whole buffer and set pos to 0.
int Vorschau(Datei& d, int& fehler) {
  fehler = Ok;
  if (d.pos < d.fuellung) return 1;
  if (d.ende) return 0;
  PC::Darstellen();
  if (int f = Geplant(Operation::Lesen)) {
    fehler = f;
    return -1;
  }
  DWORD n = 0;
  if (!ReadFile(Griff(d), d.puffer, sizeof d.puffer, &n, nullptr)) {
    fehler = Lesefehler;
    return -1;
  }
  d.pos = 0;
  d.fuellung = n;
  if (n == 0) {
    d.ende = true;
    return 0;
  }
  return 1;
}

// Liest bis zum Zeilenende; zeile == nullptr: nur überspringen.
int BisZeilenende(Datei& d, KurzText* zeile) {
  // Only CR ends a line. An LF right after it goes with it; an LF standing alone is kept in the
  // text as an ordinary character.
  for (;;) {
    int fehler;
    const int v = Vorschau(d, fehler);
    if (v < 0) return fehler;
    if (v == 0) return Ok;
    const uint8_t c = d.puffer[d.pos];
    if (c == 0x1A) {
      d.ende = true;
      // The buffer has to be emptied as well: Vorschau looks at pos < fuellung before it looks at
      // ende, and would otherwise hand out the bytes behind the Ctrl-Z.
      d.pos = d.fuellung;
      return Ok;
    }
    ++d.pos;
    if (c == '\r') {
      // Vorschau is asked again because CR may have been the last byte of the buffer, with its LF
      // still on disk.
      if (Vorschau(d, fehler) > 0 && d.puffer[d.pos] == '\n') ++d.pos;
      return Ok;
    }
    if (zeile != nullptr) {
      if (zeile->Laenge() < 255) {
        *zeile += c;
      } else {
        d.rest = true;  // der Rest dieser Zeile kommt beim nächsten Lesen weg
        // The 256th character goes back into the buffer. Of a line of 300 characters the caller
        // gets 255 and the next call skips 45; a line of exactly 255 meets its CR first and never
        // sets rest.
        --d.pos;
        return Ok;
      }
    }
  }
}

// Closes without writing out: lines still in the buffer are lost, so a file being written must go
// through Schliessen first.
void Zuruecksetzen(Datei& d) {
  if (d.fd >= 0) _close(d.fd);
  d.fd = -1;
  d.ordner = -1;
  d.schreiben = d.ende = d.rest = false;
  d.fehler = 0;
  d.pos = d.fuellung = 0;
}

// Takes over h in either case: on success _close closes it along with the descriptor, on failure
// it is closed here. Callers must not close it again.
int Anbinden(Datei& d, HANDLE h, bool schreiben) {
  const int fd = _open_osfhandle(intptr_t(h), schreiben ? 0 : 0x0000 /* _O_RDONLY */);
  if (fd < 0) {
    CloseHandle(h);
    return ZuvieleOffen;
  }
  d.fd = fd;
  d.schreiben = schreiben;
  return Ok;
}

// While writing, fuellung counts the bytes waiting from the start of the buffer and pos is not
// used. The buffer is empty afterwards even on failure, so a failed block is not tried again.
int PufferSchreiben(Datei& d) {
  if (d.fuellung == 0) return Ok;
  PC::Darstellen();
  if (int f = Geplant(Operation::Schreiben)) {
    d.fuellung = 0;
    return f;
  }
  DWORD n = 0;
  const bool gut = WriteFile(Griff(d), d.puffer, d.fuellung, &n, nullptr) && n == d.fuellung;
  const DWORD e = GetLastError();
  d.fuellung = 0;
  // Only a full disk keeps its own code; everything else becomes Schreibfehler.
  return gut ? Ok : AusFehler(e, Schreibfehler) == DiskVoll ? DiskVoll : Schreibfehler;
}

}  // namespace

int Oeffnen(Datei& d, const KurzText& pfad) {
  Zuruecksetzen(d);
  PC::Darstellen();
  if (int f = Geplant(Operation::Oeffnen)) return f;
  Ort o;
  if (int f = OrdnerAufloesen(pfad, o)) return f;
  if (o.letzter.empty()) return DateiFehlt;
  if (Geraetename(o.letzter)) return DateiFehlt;
  std::wstring host;
  WIN32_FIND_DATAW info;
  if (NameFinden(o.ordnerHost, o.letzter, host, &info) != Ok) return DateiFehlt;
  if (!Gewoehnlich(info.dwFileAttributes)) return ZugriffVerweigert;
  HANDLE h = CreateFileW(Lang(Verbinden(o.ordnerHost, host)).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return AusFehler(GetLastError(), DateiFehlt);
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return ZugriffVerweigert;
  }
  return Anbinden(d, h, false);
}

int ZeileLesen(Datei& d, KurzText& zeile) {
  // At the end of the file the result is Ok with an empty line, the same as for a blank line; only
  // DateiEnde tells them apart.
  zeile = KurzText();
  if (d.fd < 0 || d.schreiben) return ZugriffVerweigert;
  if (d.rest) {
    d.rest = false;
    if (int f = BisZeilenende(d, nullptr)) return f;
  }
  return BisZeilenende(d, &zeile);
}

int DateiEnde(Datei& d, bool& ende) {
  // Set before any error return, so a loop that only watches ende stops on errors too.
  ende = true;
  if (d.fd < 0 || d.schreiben) return ZugriffVerweigert;
  if (int f = Geplant(Operation::EndeTest)) return f;
  // The cut-off tail must go first, otherwise an overlong last line would count as more to read.
  if (d.rest) {
    d.rest = false;
    if (int f = BisZeilenende(d, nullptr)) return f;
  }
  int fehler;
  const int v = Vorschau(d, fehler);
  if (v < 0) return fehler;
  // Ctrl-Z is only looked at, not consumed; ZeileLesen meets it again.
  ende = v == 0 || d.puffer[d.pos] == 0x1A;
  return Ok;
}

int Erzeugen(Datei& d, const KurzText& pfad) {
  Zuruecksetzen(d);
  if (int f = Geplant(Operation::Erzeugen)) return f;
  Ort o;
  if (int f = OrdnerAufloesen(pfad, o)) return f;
  if (o.letzter.empty()) return PfadFehlt;
  if (Geraetename(o.letzter)) return ZugriffVerweigert;
  std::wstring host;
  WIN32_FIND_DATAW info;
  const bool vorhanden = NameFinden(o.ordnerHost, o.letzter, host, &info) == Ok;
  if (vorhanden && !Gewoehnlich(info.dwFileAttributes)) return ZugriffVerweigert;
  if (!vorhanden) host = NeuerName(o.ordnerHost, o.letzter);
  // Neu: CREATE_NEW (was inzwischen entstand, bleibt); vorhanden: nie durch
  // einen Verweis, erst geleert, wenn sicher eine gewöhnliche Datei offen ist.
  HANDLE h = CreateFileW(Lang(Verbinden(o.ordnerHost, host)).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         vorhanden ? OPEN_EXISTING : CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return AusFehler(GetLastError(), PfadFehlt);
  BY_HANDLE_FILE_INFORMATION bi;
  // Checked again on the open handle, since the entry may have been exchanged after NameFinden
  // looked.
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &bi) ||
      !Gewoehnlich(bi.dwFileAttributes)) {
    CloseHandle(h);
    return ZugriffVerweigert;
  }
  // The file pointer is at 0 right after opening, so this cuts the file to nothing.
  if (vorhanden && !SetEndOfFile(h)) {
    const DWORD e = GetLastError();
    CloseHandle(h);
    return AusFehler(e, Schreibfehler);
  }
  if (!vorhanden) NameVergeben(o.ordnerHost, host, o.letzter);
  return Anbinden(d, h, true);
}

int ZeileSchreiben(Datei& d, const KurzText& text) {
  if (d.fd < 0 || !d.schreiben) return ZugriffVerweigert;
  const std::string_view b = text.Bytes();
  // Fills the buffer piecewise and writes it out only when full: with 3 bytes free, 10 bytes go in
  // as 3, then 7. An error may therefore belong to earlier lines; the first one stays in d.fehler
  // and is returned by every later call.
  auto anhaengen = [&d](const uint8_t* p, size_t n) {
    while (n > 0) {
      if (d.fuellung == sizeof d.puffer)
        if (int f = PufferSchreiben(d)) {
          if (d.fehler == 0) d.fehler = f;
          return;
        }
      const size_t k = std::min<size_t>(n, sizeof d.puffer - d.fuellung);
      std::memcpy(d.puffer + d.fuellung, p, k);
      d.fuellung += unsigned(k);
      p += k;
      n -= k;
    }
  };
  anhaengen(reinterpret_cast<const uint8_t*>(b.data()), b.size());
  anhaengen(reinterpret_cast<const uint8_t*>("\r\n"), 2);
  return d.fehler;
}

int Schliessen(Datei& d) {
  if (d.fd < 0) return Ok;
  int code = Ok;
  if (d.schreiben) {
    if (int f = PufferSchreiben(d)) code = f;
    if (d.fehler) code = d.fehler;
    if (int f = Geplant(Operation::Schliessen)) code = f;
    PC::Darstellen();
    // Synchronised even after an earlier error, but such an error keeps precedence over a failed
    // flush.
    if (int f = Geplant(Operation::Sync)) code = f;
    else if (!FlushFileBuffers(Griff(d)) && code == Ok) code = Schreibfehler;
    if (code != Ok && code != DiskVoll) code = Schreibfehler;
  }
  if (_close(d.fd) != 0 && d.schreiben && code == Ok) code = Schreibfehler;
  // _close has already released the descriptor; without this Zuruecksetzen would close the same
  // number twice.
  d.fd = -1;
  Zuruecksetzen(d);
  return code;
}

// Ctrl-Z is an ordinary byte here. Whatever lies beyond max is dropped, and the file then counts
// as read to its end.
int RestLesen(Datei& d, std::string& ziel, size_t max) {
  ziel.clear();
  if (d.fd < 0 || d.schreiben) return ZugriffVerweigert;
  ziel.append(reinterpret_cast<const char*>(d.puffer + d.pos), d.fuellung - d.pos);
  d.pos = d.fuellung;
  while (ziel.size() < max) {
    DWORD n = 0;
    if (!ReadFile(Griff(d), d.puffer, sizeof d.puffer, &n, nullptr)) return Lesefehler;
    if (n == 0) break;
    ziel.append(reinterpret_cast<const char*>(d.puffer), n);
  }
  if (ziel.size() > max) ziel.resize(max);
  d.ende = true;
  return Ok;
}

int RohSchreiben(Datei& d, std::string_view bytes) {
  if (d.fd < 0 || !d.schreiben) return ZugriffVerweigert;
  if (d.fehler) return d.fehler;
  int f = Geplant(Operation::Schreiben);
  // Was noch im Puffer der Zeilen steht, kommt zuerst.
  if (f == Ok) f = PufferSchreiben(d);
  PC::Darstellen();
  size_t i = 0;
  while (f == Ok && i < bytes.size()) {
    // WriteFile takes a 32-bit length, so at most 16 MiB go at once: 40 MiB become 16, 16 and 8. A
    // partial write continues at i.
    const DWORD stueck = DWORD(std::min<size_t>(bytes.size() - i, size_t(1) << 24));
    DWORD n = 0;
    if (!WriteFile(Griff(d), bytes.data() + i, stueck, &n, nullptr) || n == 0)
      f = AusFehler(GetLastError(), Schreibfehler) == DiskVoll ? DiskVoll : Schreibfehler;
    i += n;
  }
  if (f != Ok) d.fehler = f;  // auch das Schließen meldet es
  return f;
}

uint32_t Zeitstempel(const Datei& d) {
  FILETIME ft;
  if (d.fd < 0 || !GetFileTime(Griff(d), nullptr, nullptr, &ft)) return ZeitPacken({1980, 1, 1, 0, 0, 0});
  return AusDateizeit(ft);
}

int Loeschen(const KurzText& pfad) {
  if (int f = Geplant(Operation::Loeschen)) return f;
  Ort o;
  if (int f = OrdnerAufloesen(pfad, o)) return f;
  if (o.letzter.empty() || Geraetename(o.letzter)) return DateiFehlt;
  std::wstring host;
  WIN32_FIND_DATAW info;
  if (NameFinden(o.ordnerHost, o.letzter, host, &info) != Ok) return DateiFehlt;
  if (!Gewoehnlich(info.dwFileAttributes) || (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
    return ZugriffVerweigert;
  if (!DeleteFileW(Lang(Verbinden(o.ordnerHost, host)).c_str())) return AusFehler(GetLastError(), ZugriffVerweigert);
  return Ok;
}

int Umbenennen(const KurzText& alt, const KurzText& neu) {
  if (int f = Geplant(Operation::Umbenennen)) return f;
  Ort a, n;
  if (int f = OrdnerAufloesen(alt, a)) return f;
  if (int f = OrdnerAufloesen(neu, n)) return f;
  if (a.laufwerk != n.laufwerk) return NichtGleichesGeraet;
  if (a.letzter.empty() || n.letzter.empty() || Geraetename(a.letzter) || Geraetename(n.letzter)) return PfadFehlt;
  std::wstring host, schon;
  WIN32_FIND_DATAW info;
  if (NameFinden(a.ordnerHost, a.letzter, host, &info) != Ok) return DateiFehlt;
  if (!Gewoehnlich(info.dwFileAttributes)) return ZugriffVerweigert;
  // Never overwrites; renaming a file to its present name is refused for the same reason.
  if (NameFinden(n.ordnerHost, n.letzter, schon, nullptr) == Ok) return ZugriffVerweigert;
  const std::wstring neuHost = NeuerName(n.ordnerHost, n.letzter);
  // Without MOVEFILE_REPLACE_EXISTING the move also fails if the target name was taken since the
  // check.
  if (!MoveFileExW(Lang(Verbinden(a.ordnerHost, host)).c_str(), Lang(Verbinden(n.ordnerHost, neuHost)).c_str(),
                   MOVEFILE_WRITE_THROUGH))
    return AusFehler(GetLastError(), ZugriffVerweigert);
  NameVergeben(n.ordnerHost, neuHost, n.letzter);
  return Ok;
}

}  // namespace Dos
