// Messplatz unter Windows (kein Test): Start von tavo.exe mit 1.999 Sätzen bis
// zum ganzen ersten Bild, ein Prozessstart ohne Bild (--version) zum
// Vergleich, und die Wecker des Konsolentreibers im Leerlauf (mit
// TAVO_WECKER meldet das Programmende sie auf der Fehlerausgabe).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "konsole.h"

using namespace Konsole;

namespace {

double Ms(LARGE_INTEGER a, LARGE_INTEGER b) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return double(b.QuadPart - a.QuadPart) * 1000.0 / double(f.QuadPart);
}

void Beenden() {
  Satz(true, VK_MENU, 56, 0, LEFT_ALT_PRESSED);
  Warte(L"Programmende");
  Satz(false, VK_MENU, 56);
  Taste(VK_RETURN, 28, L'\r');
  Warte(L"Wollen Sie wirklich");
  Taste(VK_RETURN, 28, L'\r');
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  const std::wstring o = Ordner(false);
  std::string daten;
  for (int i = 1; i <= 1999; ++i)
    daten += " 7a\tName" + std::to_string(i) + "\tVorname" + std::to_string(i) + "\tw\t0412-" + std::to_string(i) +
             "\t01.02.90\tStraße " + std::to_string(i) + "\r\n";
  Schreiben(o + L"\\GROSS.TVO", daten);
  Schreiben(o + L"\\TAVO.INI", "GROSS.TVO\r\n");

  std::vector<double> start, version;
  for (int lauf = 0; lauf < 7; ++lauf) {
    LARGE_INTEGER a, b;
    QueryPerformanceCounter(&a);
    Lauf t(o);
    while (Zeile(1).find(L"1(1999)") == std::wstring::npos) Sleep(0);
    QueryPerformanceCounter(&b);
    start.push_back(Ms(a, b));
    Beenden();
    t.Ende(10000);
    QueryPerformanceCounter(&a);
    Lauf v(o, L"--version");
    v.Ende(10000);
    QueryPerformanceCounter(&b);
    version.push_back(Ms(a, b));
  }
  std::printf("Start bis erstes Bild (1.999 Saetze): Median %.1f ms [%.1f - %.1f]\n", Median(start),
              *std::min_element(start.begin(), start.end()), *std::max_element(start.begin(), start.end()));
  std::printf("Prozessstart ohne Bild (--version):   Median %.1f ms\n", Median(version));

  // Wecker: einmal gleich beenden, einmal nach fünf Sekunden Ruhe.
  SetEnvironmentVariableW(L"TAVO_WECKER", L"1");
  for (int ruhe : {0, 5000}) {
    const std::wstring meldung = o + L"\\wecker.txt";
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE f = CreateFileW(meldung.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
    {
      Lauf t(o, L"", 0, f);
      Warte(L"1(1999)");
      Sleep(DWORD(ruhe));
      Beenden();
      t.Ende(10000);
    }
    CloseHandle(f);
    std::printf("Ruhe %d ms: %s", ruhe, Lesen(meldung).c_str());
  }
  return 0;
}
