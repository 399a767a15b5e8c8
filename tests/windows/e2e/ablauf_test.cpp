// tavo.exe in der Windows-Konsole: Startbild, Menü mit Alt allein gehalten,
// Ende ohne Speichern mit dem linken Shift, Speichern mit Sicherung, die
// Sperre für einen zweiten tavo.exe, die Rettung nach Strg+C, die Konsole
// danach wie vorher.
#include <gtest/gtest.h>

#include "konsole.h"

namespace {

using namespace Konsole;

constexpr WORD ScanAlt = 56, ScanShiftL = 42, ScanShiftR = 54, ScanEnter = 28;

void AltHalten() { Satz(true, VK_MENU, ScanAlt, 0, LEFT_ALT_PRESSED); }
void AltLos() { Satz(false, VK_MENU, ScanAlt, 0, 0); }
void Enter(DWORD steuer = 0) { Taste(VK_RETURN, ScanEnter, L'\r', steuer); }

// Datei-Menü mit Alt allein, "Programmende" ist der erste Punkt.
void Programmende() {
  AltHalten();
  ASSERT_TRUE(Warte(L"Programmende")) << Utf8(Bild());
  AltLos();
  Enter();
  ASSERT_TRUE(Warte(L"Wollen Sie wirklich das Programm verlassen"));
}

// Eine Änderung: Schüler ansehen, ein Zeichen im Vornamen anhängen.
void Aendern() {
  Enter();
  ASSERT_TRUE(Warte(L"Information und Bearbeitung")) << Utf8(Bild());
  Taste(VK_DOWN, 80, 0, ENHANCED_KEY);
  Taste(VK_DOWN, 80, 0, ENHANCED_KEY);
  Taste(VK_END, 79, 0, ENHANCED_KEY);
  Tippen(L"x");
  Enter();
  ASSERT_TRUE(WarteWeg(L"Information und Bearbeitung"));
}

DWORD Eingabemodus() {
  HANDLE h = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  DWORD m = 0;
  GetConsoleMode(h, &m);
  CloseHandle(h);
  return m;
}

TEST(Konsole, StartbildMitDemodaten) {
  const std::wstring o = Ordner(true);
  const std::wstring vorher = Bild();
  const DWORD modusVorher = Eingabemodus();
  Lauf t(o);
  ASSERT_TRUE(Warte(L"Jahr: 9798")) << "Startbild fehlt";
  // Maus an, Schnellbearbeitung aus, Strg+C als Taste, solange es läuft.
  const DWORD modus = Eingabemodus();
  EXPECT_TRUE(modus & ENABLE_MOUSE_INPUT);
  EXPECT_FALSE(modus & ENABLE_QUICK_EDIT_MODE);
  EXPECT_FALSE(modus & ENABLE_PROCESSED_INPUT);
  EXPECT_NE(Zeile(1).find(L"Datei"), std::wstring::npos);
  EXPECT_NE(Zeile(25).find(L"Suchen F1"), std::wstring::npos);
  // Menüleiste schwarz auf Türkis wie unter Linux.
  EXPECT_EQ(Attribut(3, 1) & 0xF0, 0x30);
  // CP437-Zeichen unter 0x20 kommen als ihre Glyphen (0x1E ▲, 0x1F ▼).
  EXPECT_NE(Zeile(25).find(L"   ▲   "), std::wstring::npos) << Utf8(Zeile(25));
  EXPECT_NE(Zeile(25).find(L"   ▼   "), std::wstring::npos);
  Programmende();
  Enter();
  EXPECT_EQ(t.Ende(10000), 0);
  // Der eigene Bildschirmpuffer ist fort: die Konsole zeigt, was vorher war,
  // mit dem Eingabemodus von vorher.
  EXPECT_EQ(Bild(), vorher);
  EXPECT_EQ(Eingabemodus(), modusVorher);
}

// Ohne Drucker (Wine hat keinen): der Kasten "nicht bereit", Abbruch beendet den Druck.
TEST(Konsole, OhneDruckerDerKastenNichtBereit) {
  Lauf t(Ordner(true));
  ASSERT_TRUE(Warte(L"Jahr: 9798"));
  Taste(VK_F5, 63);
  // Die Bereitschaft wird vor der Frage geprüft.
  if (!Warte(L"Der Drucker ist nicht eingeschaltet oder reagiert nicht!", 5000))
    GTEST_SKIP() << "hier gibt es einen Drucker";
  EXPECT_NE(Bild().find(L"Abbruch"), std::wstring::npos);
  EXPECT_NE(Bild().find(L"Nochmal"), std::wstring::npos);
  Taste(VK_ESCAPE, 1, 27);
  ASSERT_TRUE(WarteWeg(L"Der Drucker ist nicht eingeschaltet"));
  ASSERT_TRUE(Warte(L"Jahr: 9798"));
}

TEST(Konsole, MenuBleibtOffenSolangeAltGehaltenIst) {
  Lauf t(Ordner(true));
  ASSERT_TRUE(Warte(L"Jahr: 9798"));
  AltHalten();
  ASSERT_TRUE(Warte(L"speichern unter"));
  // Ohne weitere Eingabe bleibt es offen, auch über die Verfallszeit eines Akkords.
  Sleep(600);
  EXPECT_NE(Bild().find(L"speichern unter"), std::wstring::npos);
  Taste(VK_ESCAPE, 1, 27);
  AltLos();
  ASSERT_TRUE(WarteWeg(L"speichern unter"));
}

TEST(Konsole, EndeOhneSpeichernMitLinkemShift) {
  const std::wstring o = Ordner(true);
  const std::string original = Lesen(o + L"\\9798.TVO");
  Lauf t(o);
  ASSERT_TRUE(Warte(L"Jahr: 9798"));
  Aendern();
  Programmende();
  ASSERT_TRUE(Warte(L"und die Daten speichern?"));
  Satz(true, VK_SHIFT, ScanShiftL, 0, SHIFT_PRESSED);
  Enter(SHIFT_PRESSED);
  EXPECT_EQ(t.Ende(10000), 0);
  Satz(false, VK_SHIFT, ScanShiftL);
  EXPECT_EQ(Lesen(o + L"\\9798.TVO"), original);
  EXPECT_FALSE(Da(o + L"\\9798.BAK"));
}

TEST(Konsole, RechtesShiftSpeichertMitSicherung) {
  const std::wstring o = Ordner(true);
  const std::string original = Lesen(o + L"\\9798.TVO");
  Lauf t(o);
  ASSERT_TRUE(Warte(L"Jahr: 9798"));
  Aendern();
  Programmende();
  Satz(true, VK_SHIFT, ScanShiftR, 0, SHIFT_PRESSED);
  Enter(SHIFT_PRESSED);
  EXPECT_EQ(t.Ende(20000), 0);
  Satz(false, VK_SHIFT, ScanShiftR);
  EXPECT_EQ(Lesen(o + L"\\9798.BAK"), original);
  const std::string neu = Lesen(o + L"\\9798.TVO");
  EXPECT_NE(neu, original);
  EXPECT_EQ(neu.size(), original.size() + 1);
}

// Hält ein anderer die Datei? Probeweise ganz sperren, wo Tavo geteilt sperrt.
bool Gesperrt(const std::wstring& datei) {
  HANDLE h = CreateFileW(datei.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  OVERLAPPED o{};
  o.OffsetHigh = 0x7FFFFFF0;
  const bool frei = LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &o);
  if (frei) UnlockFileEx(h, 0, 1, 0, &o);
  // Gehalten ist die Sperre geteilt; das kurze ganze Sperren, mit dem ein
  // Tavo beim Laden nach einem anderen sieht, zählt nicht.
  const bool geteilt = !frei && LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &o);
  if (geteilt) UnlockFileEx(h, 0, 1, 0, &o);
  CloseHandle(h);
  return geteilt;
}

TEST(Konsole, ZweiterTavoSiehtDieSperre) {
  const std::wstring o = Ordner(true);
  // Der erste in einer eigenen Konsole; er hält die Datei, solange er läuft.
  Lauf erster(o, L"", CREATE_NEW_CONSOLE);
  const ULONGLONG bis = GetTickCount64() + 20000;
  // Einmal geteilt gesehen genügt: beim Start sieht er selbst kurz ganz nach.
  bool gesperrt = false;
  while (!(gesperrt = Gesperrt(o + L"\\9798.TVO")) && GetTickCount64() < bis) Sleep(10);
  ASSERT_TRUE(gesperrt) << "der erste Tavo sperrt nicht";
  Lauf zweiter(o);
  ASSERT_TRUE(Warte(L"Die Datei ist schon in einem anderen Tavo geöffnet!"));
  Enter();
  ASSERT_TRUE(Warte(L"Jahr: 9798"));
  ASSERT_TRUE(WarteWeg(L"in einem anderen Tavo"));
  Programmende();
  Enter();
  EXPECT_EQ(zweiter.Ende(10000), 0);
  // Ohne den ersten sieht ein neuer Tavo keine Sperre mehr.
  TerminateProcess(erster.pi.hProcess, 1);
  EXPECT_EQ(erster.Ende(5000), 1);
  EXPECT_FALSE(Gesperrt(o + L"\\9798.TVO"));
}

TEST(Konsole, StrgCRettetUngesicherteAenderungen) {
  const std::wstring o = Ordner(true);
  const std::string original = Lesen(o + L"\\9798.TVO");
  Lauf t(o);
  ASSERT_TRUE(Warte(L"Jahr: 9798"));
  Aendern();
  Taste('C', 46, 3, LEFT_CTRL_PRESSED);
  EXPECT_EQ(t.Ende(10000), 255);
  EXPECT_EQ(Lesen(o + L"\\9798.TVO"), original);
  const std::string rettung = Lesen(o + L"\\9798.SAV");
  EXPECT_EQ(rettung.size(), original.size() + 1);
}

TEST(Konsole, StrgUntbrRettetWieEinSignal) {
  const std::wstring o = Ordner(true);
  const std::string original = Lesen(o + L"\\9798.TVO");
  Lauf t(o);
  ASSERT_TRUE(Warte(L"Jahr: 9798"));
  Aendern();
  // Strg+Untbr kommt als Steuerereignis auf einem anderen Thread, an alle
  // Prozesse der Konsole: dieses Testprogramm lässt es vorbeigehen.
  SetConsoleCtrlHandler([](DWORD) -> BOOL { return TRUE; }, TRUE);
  if (!GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0))
    GTEST_SKIP() << "Diese Konsole verschickt keine Steuerereignisse (Wine ohne Fenster): Fehler " << GetLastError();
  EXPECT_EQ(t.Ende(10000), 255);
  EXPECT_EQ(Lesen(o + L"\\9798.TVO"), original);
  EXPECT_EQ(Lesen(o + L"\\9798.SAV").size(), original.size() + 1);
}

// Das unsichtbare Fenster, das ein tavo.exe für das Ende der Sitzung hält.
HWND SitzungsFenster(DWORD pid) {
  struct Suche {
    DWORD pid;
    HWND f;
  } s{pid, nullptr};
  const ULONGLONG bis = GetTickCount64() + 10000;
  while (s.f == nullptr && GetTickCount64() < bis) {
    EnumWindows(
        [](HWND f, LPARAM p) -> BOOL {
          auto* gesucht = reinterpret_cast<Suche*>(p);
          DWORD wer = 0;
          GetWindowThreadProcessId(f, &wer);
          wchar_t klasse[64];
          if (wer == gesucht->pid && GetClassNameW(f, klasse, 64) && std::wstring(klasse) == L"TavoSitzungsende") {
            gesucht->f = f;
            return FALSE;
          }
          return TRUE;
        },
        LPARAM(&s));
    if (s.f == nullptr) Sleep(10);
  }
  return s.f;
}

// Abmelden: WM_ENDSESSION an das Fenster; der Hauptthread rettet, dann erst endet der Prozess.
TEST(Konsole, AbmeldenRettetUngesicherteAenderungen) {
  const std::wstring o = Ordner(true);
  const std::string original = Lesen(o + L"\\9798.TVO");
  Lauf t(o);
  ASSERT_TRUE(Warte(L"Jahr: 9798"));
  Aendern();
  const HWND f = SitzungsFenster(t.pi.dwProcessId);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(SendMessageTimeoutW(f, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, nullptr));
  // Die Antwort auf WM_ENDSESSION kommt erst, wenn der Prozess schon fort ist.
  SendMessageTimeoutW(f, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 8000, nullptr);
  EXPECT_EQ(t.Ende(10000), 255);
  EXPECT_EQ(Lesen(o + L"\\9798.TVO"), original);
  EXPECT_EQ(Lesen(o + L"\\9798.SAV").size(), original.size() + 1);
}

// Ein Fenster kleiner als 80x25: Tavo vergrößert es, wo die Konsole das
// kann, sonst zeigt es den Hinweis, bis es groß genug ist.
TEST(Konsole, ZuKleinesFenster) {
  Zellen();  // die eigene Konsole des Tests
  HANDLE aus = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO vorher;
  ASSERT_TRUE(GetConsoleScreenBufferInfo(aus, &vorher));
  SMALL_RECT klein{0, 0, 59, 19};
  ASSERT_TRUE(SetConsoleWindowInfo(aus, TRUE, &klein));
  Lauf t(Ordner(true));
  ASSERT_TRUE(Warte(L"Jahr: 9798"));
  // Das Bild steht in einem Fenster von 80x25 (Wines Konsole lässt sich vergrößern).
  HANDLE sein = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info;
  ASSERT_TRUE(GetConsoleScreenBufferInfo(sein, &info));
  CloseHandle(sein);
  EXPECT_GE(info.srWindow.Right - info.srWindow.Left + 1, 80);
  EXPECT_GE(info.srWindow.Bottom - info.srWindow.Top + 1, 25);
  TerminateProcess(t.pi.hProcess, 1);
  t.Ende(5000);
  SetConsoleWindowInfo(aus, TRUE, &vorher.srWindow);
  CloseHandle(aus);
}

// Eine Datei auf tavo.exe gezogen: ihr ganzer Windows-Pfad als Argument, mit
// langen Ordnernamen; gespeichert wird wieder dort.
TEST(Konsole, DateiMitGanzemPfadAlsArgument) {
  const std::wstring o = Ordner(true);
  const std::wstring ziel = o + L"\\Schuljahr 1997-98";
  CreateDirectoryW(ziel.c_str(), nullptr);
  MoveFileW((o + L"\\9798.TVO").c_str(), (ziel + L"\\9798.TVO").c_str());
  const std::string original = Lesen(ziel + L"\\9798.TVO");
  Lauf t(o, L"\"" + ziel + L"\\9798.TVO\"");
  ASSERT_TRUE(Warte(L"Jahr: 9798")) << Utf8(Bild());
  Aendern();
  Programmende();
  Enter();
  EXPECT_EQ(t.Ende(20000), 0);
  EXPECT_EQ(Lesen(ziel + L"\\9798.BAK"), original);
  EXPECT_EQ(Lesen(ziel + L"\\9798.TVO").size(), original.size() + 1);
}

// Ein Dateiname ohne Ordner gilt im Arbeitsordner (über den langen Namen
// des Ordners zu seinem DOS-Pfad), auch neben einer TAVO.INI, die anderes nennt.
TEST(Konsole, DateinameImArbeitsordnerAlsArgument) {
  const std::wstring o = Ordner(true);
  MoveFileW((o + L"\\9798.TVO").c_str(), (o + L"\\9899.TVO").c_str());
  Lauf t(o, L"9899.TVO");
  ASSERT_TRUE(Warte(L"Jahr: 9899")) << Utf8(Bild());
  Programmende();
  Enter();
  EXPECT_EQ(t.Ende(10000), 0);
}

}  // namespace
