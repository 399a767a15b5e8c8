// "LPT1" auf Windows: der Auftrag geht durch die Druckerwarteschlange.
// Nennt TAVO_LPT1 eine Warteschlange, bekommt sie die PCL-Bytes roh (ein
// PCL-Drucker). Sonst setzt der PCL-Leser die Seiten, und GDI zeichnet sie
// auf den Standarddrucker (mit "Microsoft Print to PDF" wird es ein PDF).
// Kein Drucker, oder die Warteschlange nimmt den Auftrag nicht: nicht bereit.
#include <windows.h>
#include <winspool.h>

#include <string>
#include <vector>

#include "../lpt.h"
#include "../pc.h"
#include "gdiseiten.h"

namespace Lpt {

namespace {

std::wstring warteschlange;  // leer: der Standarddrucker
bool roh = false;
std::string auftrag;
volatile LONG abbrechen = 0;

std::wstring Standarddrucker() {
  DWORD n = 0;
  GetDefaultPrinterW(nullptr, &n);
  if (n == 0) return {};
  std::wstring name(n, L'\0');
  if (!GetDefaultPrinterW(name.data(), &n)) return {};
  name.resize(n > 0 ? n - 1 : 0);
  return name;
}

std::wstring Drucker() { return warteschlange.empty() ? Standarddrucker() : warteschlange; }

bool Erreichbar(const std::wstring& name) {
  if (name.empty()) return false;
  HANDLE h = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &h, nullptr)) return false;
  ClosePrinter(h);
  return true;
}

bool RohDrucken(const std::wstring& name, const std::string& daten) {
  HANDLE h = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &h, nullptr)) return false;
  DOC_INFO_1W info{const_cast<wchar_t*>(L"Tavo"), nullptr, const_cast<wchar_t*>(L"RAW")};
  bool gut = StartDocPrinterW(h, 1, reinterpret_cast<BYTE*>(&info)) != 0;
  if (gut) {
    gut = StartPagePrinter(h) != 0;
    size_t ab = 0;
    while (gut && ab < daten.size() && !abbrechen) {
      DWORD n = 0;
      const DWORD stueck = DWORD(daten.size() - ab > 65536 ? 65536 : daten.size() - ab);
      gut = WritePrinter(h, const_cast<char*>(daten.data() + ab), stueck, &n) && n == stueck;
      ab += n;
    }
    EndPagePrinter(h);
    if (!gut || abbrechen) AbortPrinter(h);
    else gut = EndDocPrinter(h) != 0;
  }
  ClosePrinter(h);
  return gut && !abbrechen;
}

bool GdiDrucken(const std::wstring& name, const std::string& daten) {
  const std::vector<Pcl::Seite> seiten = Pcl::Seiten(daten);
  HDC dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, nullptr);
  if (dc == nullptr) return false;
  DOCINFOW info{sizeof info, L"Tavo", nullptr, nullptr, 0};
  bool gut = StartDocW(dc, &info) > 0;
  const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  const int vx = GetDeviceCaps(dc, PHYSICALOFFSETX), vy = GetDeviceCaps(dc, PHYSICALOFFSETY);
  for (size_t i = 0; gut && i < seiten.size() && !abbrechen; ++i) {
    PC::Darstellen();
    gut = StartPage(dc) > 0;
    if (gut) GdiSeiten::Zeichnen(dc, seiten[i], dpiX, dpiY, vx, vy);
    if (gut) gut = EndPage(dc) > 0;
  }
  if (gut && !abbrechen) gut = EndDoc(dc) > 0;
  else AbortDoc(dc);
  DeleteDC(dc);
  return gut && !abbrechen;
}

}  // namespace

void Oeffnen() {
  abbrechen = 0;
  auftrag.clear();
  warteschlange.clear();
  roh = false;
  const wchar_t* env = _wgetenv(L"TAVO_LPT1");
  if (env != nullptr && *env != 0) {
    warteschlange = env;
    roh = true;
  }
}

uint8_t Status() {
  if (Test::Aktiv()) return Test::SkriptStatus();
  return Erreichbar(Drucker()) ? StatusBereit : 0;
}

bool Schreiben(const uint8_t* daten, size_t n) {
  if (Test::Aktiv()) return Test::SkriptSchreiben(daten, n);
  if (abbrechen) return false;
  auftrag.append(reinterpret_cast<const char*>(daten), n);
  return true;
}

void AuftragBeginn() {
  abbrechen = 0;
  if (!Test::Aktiv()) auftrag.clear();
}

Ende AuftragEnde() {
  if (Test::Aktiv()) return Test::SkriptEnde();
  // Ein Auftrag ohne Bytes (abgebrochen, bevor etwas kam) ist ohne Drucker fertig.
  if (auftrag.empty()) return Ende::Gut;
  PC::Darstellen();
  const std::wstring name = Drucker();
  if (!Erreichbar(name)) return Ende::NichtBereit;
  const bool gut = roh ? RohDrucken(name, auftrag) : GdiDrucken(name, auftrag);
  if (!gut) return Ende::Schreibfehler;
  auftrag.clear();
  return Ende::Gut;
}

void AuftragVerwerfen() {
  if (Test::Aktiv()) return;
  auftrag.clear();
}

void Abbrechen() { InterlockedExchange(&abbrechen, 1); }
void PipeFrist(int) {}
// Ohne Drucker gibt es hier keinen PDF-Ersatz: nichts zu sagen.
bool PdfHinweis() { return false; }

}  // namespace Lpt
