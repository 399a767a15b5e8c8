// Textimporte, wie das Büro sie macht: aus der Tabellenkalkulation als
// Unicode-Text (UTF-16), als UTF-8, aus alten Programmen in CP437. Für jede
// Datei die Sätze oder die Meldung, nie Sätze aus Zeichenmüll.
#include "hilfe.h"
#include "utf16.h"

using namespace Hilfe;

namespace {

const char* const Formatfehler = "Es gibt Probleme beim Laden von Disk! (Formatfehler)";

struct Fall {
  const char* wozu;
  std::string inhalt;
  const char* meldung;  // nullptr: keine
  std::vector<std::string> zeilen;  // CP437; leer bei der Fehlermeldung
};

// Drei Schüler, wie die Tabellenkalkulation sie als Text schreibt.
const std::string Drei = "7c\tMüller\tJörg\r\n10a\tÖzdemir\tAyla\r\n5b\tStraße\tÉmile\r\n";
const std::vector<std::string> DreiCp437 = {" 7c\tM\x81ller\tJ\x94rg", "10a\t\x99zdemir\tAyla",
                                            " 5b\tStra\xE1" "e\t\x90mile"};
const std::string F17 = "7c\tA\tB\tm\t05131\t01.02.85\tO\tdeu\teva\tE\tF\tS\tP\t91\tG\t01.08.97\t";
const std::string F19 = F17 + "\tHS\tzuviel";
const std::string Lang = "7c\t" + std::string(30, 'L') + "\tVorname";
const char* const Ersetzt2 = "Beim Einlesen wurden 2 Zeichen ohne Gegenstück durch \"?\" ersetzt.";

const Fall Faelle[] = {
    {"UTF-16LE mit BOM (Unicode-Text)", Utf16(Drei, true, true), nullptr, DreiCp437},
    {"UTF-16BE mit BOM", Utf16(Drei, false, true), nullptr, DreiCp437},
    {"UTF-16LE ohne BOM", Utf16(Drei, true, false), nullptr, DreiCp437},
    {"UTF-16LE, nur CR", Utf16("7c\tA\r5b\tB\r", true, true), nullptr, {" 7c\tA", " 5b\tB"}},
    {"UTF-16LE, Zeichen ohne Gegenstück", Utf16("7c\tŁódź\r\n", true, true), Ersetzt2, {" 7c\t?\xA2" "d?"}},
    {"UTF-16 mit NUL-Zeichen", Utf16(std::string("7c\tA\0B\r\n", 8), true, true), Formatfehler, {}},
    {"UTF-8 mit BOM", "\xEF\xBB\xBF" + Drei, nullptr, DreiCp437},
    {"UTF-8 ohne BOM", Drei, nullptr, DreiCp437},
    {"UTF-8, nur LF", "7c\tM\xC3\xBCller\n5b\tB\n", nullptr, {" 7c\tM\x81ller", " 5b\tB"}},
    {"CP437", "7c\tM\x81ller\r\n10a\t\x99z\r\n", nullptr, {" 7c\tM\x81ller", "10a\t\x99z"}},
    {"CP437, nur CR", "7c\tA\r5b\tB\r", nullptr, {" 7c\tA", " 5b\tB"}},
    {"NUL-Bytes", std::string("7c\tA\r\n\0\0\0\0", 10), Formatfehler, {}},
    {"UTF-8 neben ungültigen Bytes", "7c\tM\xC3\xBCller\r\n5b\t\x81\x84\x94\r\n", Formatfehler, {}},
    // Der Import prüft keine Felder: 17 und 19 Felder und zu lange Felder
    // kommen unverändert an (das Formular zeigt höchstens 20 Zeichen).
    {"17 Felder", F17 + "\r\n", nullptr, {" " + F17}},
    {"19 Felder", F19 + "\r\n", nullptr, {" " + F19}},
    {"UTF-16 mit zu langem Feld", Utf16(Lang + "\r\n", true, true), nullptr, {" " + Lang}},
    {"UTF-16, zu lange Zeile", Utf16("7c\t" + std::string(260, 'x') + "\r\n", true, true), Formatfehler, {}},
};

class Import : public DateiTest {};

TEST_F(Import, WieImBuero) {
  for (const Fall& f : Faelle) {
    SCOPED_TRACE(f.wozu);
    Neustart();
    Schreiben("KLASSE.TXT", f.inhalt);
    Bank::DateiName = "ALT.TVO"_t;
    if (f.meldung != nullptr) {
      ASSERT_EQ(Lauf([] { Datei::Laden("KLASSE.TXT"_t); }).halt, Skript::Halt::Angehalten);
      EXPECT_GT(ZeileVon(f.meldung), 0) << SchirmText();
      Neustart();
      Tasten({Inout::TasteEnter});
    }
    ASSERT_EQ(Lauf([] { Datei::Laden("KLASSE.TXT"_t); }).code, -1) << SchirmText();
    EXPECT_EQ(Register(), f.zeilen);
    EXPECT_EQ(Bank::DateiName.Roh(), f.zeilen.empty() && f.meldung == Formatfehler ? "" : "KLASSE.TVO");
    EXPECT_FALSE(Bank::Geaendert);
    EXPECT_TRUE(InvarianteHaelt());
  }
}

}  // namespace
