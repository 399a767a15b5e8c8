// Kurznamen, die sich nicht verschieben: Regeln beim ersten Lesen eines
// Ordners, Stabilität über Änderungen daneben, Anlegen und Umbenennen über
// einen Kurznamen.
#include <gtest/gtest.h>
#include <unistd.h>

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

KurzText T(const std::string& s) { return KurzText::Aus(s); }

struct KurznamenTest : Hilfe::LaufwerkTest {
  // Jede Datei hält ihren eigenen Host-Namen: so zeigt Lesen, wer gemeint ist.
  void Anlegen(const std::string& rel) const { std::ofstream(H(rel), std::ios::binary) << rel; }
  // Welcher Host-Eintrag steckt hinter dem DOS-Namen? "" wenn keiner.
  std::string Hinter(const std::string& dos) {
    Dos::Datei d;
    if (Dos::Oeffnen(d, T(dos)) != Dos::Ok) return "";
    KurzText z;
    Dos::ZeileLesen(d, z);
    Dos::Schliessen(d);
    return z.Roh();
  }
  std::vector<std::string> Namen(const std::string& muster = "C:\\*.*") {
    std::vector<std::string> v;
    Dos::Suche s;
    Dos::Eintrag e;
    for (int f = Dos::SucheErste(s, T(muster), 0x37, e); f == Dos::Ok; f = Dos::SucheNaechste(s, e))
      if (e.Name.Roh() != "." && e.Name.Roh() != "..") v.push_back(e.Name.Roh());
    Dos::SucheEnde(s);
    std::sort(v.begin(), v.end());
    return v;
  }
  // Host-Name -> DOS-Name, über die Suche und das Öffnen jedes Namens.
  std::map<std::string, std::string> Zuordnung() {
    std::map<std::string, std::string> m;
    for (const auto& n : Namen()) m[Hinter("C:\\" + n)] = n;
    return m;
  }
};

TEST_F(KurznamenTest, RegelnBeimErstenLesen) {
  struct Fall {
    std::vector<std::string> host;
    std::map<std::string, std::string> dos;  // Host-Name -> erwarteter DOS-Name
  } faelle[] = {
      // gleiche erste sechs Zeichen: Nummern in sortierter Folge
      {{"schuljahr_2025.tvo", "schuljahr_2024.tvo"},
       {{"schuljahr_2024.tvo", "SCHULJ~1.TVO"}, {"schuljahr_2025.tvo", "SCHULJ~2.TVO"}}},
      // gleicher langer Grundname: dieselbe Nummer, andere Erweiterung
      {{"schuljahr_2024.tvo", "schuljahr_2024.bak", "schuljahr_2025.txt"},
       {{"schuljahr_2024.bak", "SCHULJ~1.BAK"}, {"schuljahr_2024.tvo", "SCHULJ~1.TVO"},
        {"schuljahr_2025.txt", "SCHULJ~2.TXT"}}},
      // nur in der Schreibung verschieden: beide bekommen Kurznamen
      {{"klasse.tvo", "KLASSE.TVO", "liste.txt"},
       {{"KLASSE.TVO", "KLASSE~1.TVO"}, {"klasse.tvo", "KLASSE~2.TVO"}, {"liste.txt", "LISTE.TXT"}}},
      // was DOS nicht erlaubt, wird "_"; Leerzeichen und innere Punkte fallen weg
      {{"a+b.txt", "x[1];2.tvo", "Long Name.txt", "v1.2.3.tar.gz", "ab=cd"},
       {{"a+b.txt", "A_B~1.TXT"}, {"x[1];2.tvo", "X_1__2~1.TVO"}, {"Long Name.txt", "LONGNA~1.TXT"},
        {"v1.2.3.tar.gz", "V123TA~1.GZ"}, {"ab=cd", "AB_CD~1"}}},
      // UTF-8: was CP437 hat, bleibt (Ü = 0x9A), anderes wird je Zeichen "_"
      {{"müller.tvo", "Schülerliste 2024.tvo", "日本語.txt"},
       {{"müller.tvo", "M\x9A" "LLER.TVO"}, {"Schülerliste 2024.tvo", "SCH\x9A" "LE~1.TVO"}, {"日本語.txt", "___~1.TXT"}}},
      // mehr als neun: die Nummer verdrängt Zeichen des Grundnamens
      {{"fotoalbum01.jpg", "fotoalbum02.jpg", "fotoalbum03.jpg", "fotoalbum04.jpg", "fotoalbum05.jpg",
        "fotoalbum06.jpg", "fotoalbum07.jpg", "fotoalbum08.jpg", "fotoalbum09.jpg", "fotoalbum10.jpg"},
       {{"fotoalbum01.jpg", "FOTOAL~1.JPG"}, {"fotoalbum09.jpg", "FOTOAL~9.JPG"}, {"fotoalbum10.jpg", "FOTOA~10.JPG"}}},
      // ein echter Name in Kurznamenform zählt mit
      {{"SCHULJ~1.TVO", "schuljahr.tvo"}, {{"SCHULJ~1.TVO", "SCHULJ~1.TVO"}, {"schuljahr.tvo", "SCHULJ~2.TVO"}}},
  };
  for (const auto& f : faelle) {
    fs::remove_all(wurzel);
    fs::create_directory(wurzel);
    Dos::NamenVergessen();
    for (const auto& h : f.host) Anlegen(h);
    auto z = Zuordnung();
    for (const auto& [host, dos] : f.dos) EXPECT_EQ(z[host], dos) << host;
    EXPECT_EQ(z.size(), f.host.size());  // jeder Eintrag unter genau einem Namen
  }
}

TEST_F(KurznamenTest, GegebenerNameBleibtBeiSeinemEintrag) {
  Anlegen("schuljahr_2024.tvo");
  Anlegen("schuljahr_2025.tvo");
  fs::create_directory(H("klassen_2024"));
  Anlegen("klassen_2024/k.tvo");
  EXPECT_EQ(Hinter("C:\\SCHULJ~1.TVO"), "schuljahr_2024.tvo");
  ASSERT_EQ(Dos::VerzeichnisWechseln(T("C:\\KLASSE~1")), Dos::Ok);

  // daneben erscheint, was früher sortiert, und das Gegenüber verschwindet
  Anlegen("schuljahr_2000.tvo");
  fs::create_directory(H("klassen_2000"));
  fs::remove(H("schuljahr_2025.tvo"));
  EXPECT_EQ(Hinter("C:\\SCHULJ~1.TVO"), "schuljahr_2024.tvo");
  EXPECT_EQ(Hinter("C:\\SCHULJ~2.TVO"), "");  // bleibt dem verschwundenen
  EXPECT_EQ(Hinter("C:\\SCHULJ~3.TVO"), "schuljahr_2000.tvo");
  EXPECT_EQ(Dos::AktVerzeichnis().Roh(), "C:\\KLASSE~1");
  EXPECT_EQ(Hinter("K.TVO"), "klassen_2024/k.tvo");
  EXPECT_EQ(Hinter("C:\\KLASSE~1\\K.TVO"), "klassen_2024/k.tvo");

  // ein Neuer bekommt nie einen vergebenen Namen, auch nicht den freien ~2
  Anlegen("schuljahr_2026.tvo");
  EXPECT_EQ(Hinter("C:\\SCHULJ~4.TVO"), "schuljahr_2026.tvo");
  // kommt der Verschwundene wieder, hat er seinen Namen wieder
  Anlegen("schuljahr_2025.tvo");
  EXPECT_EQ(Hinter("C:\\SCHULJ~2.TVO"), "schuljahr_2025.tvo");
  // umbenannt: der alte Name findet nichts, der neue Host-Name einen neuen Kurznamen
  fs::rename(H("schuljahr_2024.tvo"), H("schuljahr_2024_alt.tvo"));
  EXPECT_EQ(Hinter("C:\\SCHULJ~1.TVO"), "");
  EXPECT_EQ(Hinter("C:\\SCHULJ~5.TVO"), "schuljahr_2024.tvo");  // der Inhalt zog mit
  // eine Datei, die wörtlich wie ein vergebener Kurzname heißt, nimmt ihn nicht
  Anlegen("SCHULJ~1.TVO");
  EXPECT_EQ(Hinter("C:\\SCHULJ~1.TVO"), "");
  EXPECT_EQ(Hinter("C:\\SCHULJ~6.TVO"), "SCHULJ~1.TVO");
}

TEST_F(KurznamenTest, UnveraenderterOrdnerGibtImNeuenLaufDieselbenNamen) {
  for (const char* n : {"schuljahr_2025.tvo", "schuljahr_2024.tvo", "Klasse.TVO", "klasse.tvo", "foto 1.jpg"})
    Anlegen(n);
  auto erster = Zuordnung();
  Anlegen("schuljahr_2000.tvo");  // erscheint im ersten Lauf und wird wieder entfernt
  Zuordnung();
  fs::remove(H("schuljahr_2000.tvo"));
  Dos::NamenVergessen();
  EXPECT_EQ(Zuordnung(), erster);
}

// Der DOS-Pfad eines Ordners benennt einen eigenen 8.3-Namen, ohne den
// ganzen Ordner darüber zu benennen; was danach benannt wird, bekommt
// dieselben Namen wie beim Benennen des ganzen Ordners.
TEST_F(KurznamenTest, DosPfadEinesOrdnersUndErstesBenennen) {
  for (const char* o : {"schule", "Klasse", "klasse", "schuljahr_ordner"}) fs::create_directory(H(o));
  Anlegen("schuljahr_2024.tvo");
  KurzText dos;
  ASSERT_TRUE(Dos::HostOrdnerAlsDos(H("schule").c_str(), dos));
  EXPECT_EQ(dos.Roh(), "C:\\SCHULE");
  ASSERT_TRUE(Dos::HostOrdnerAlsDos(H("klasse").c_str(), dos));  // mit Zwilling: Kurzname
  EXPECT_EQ(dos.Roh(), "C:\\KLASSE~2");
  ASSERT_TRUE(Dos::HostOrdnerAlsDos(H("schuljahr_ordner").c_str(), dos));
  EXPECT_EQ(dos.Roh(), "C:\\SCHULJ~2");
  EXPECT_EQ(Namen(), (std::vector<std::string>{"KLASSE~1", "KLASSE~2", "SCHULE", "SCHULJ~1.TVO", "SCHULJ~2"}));
  Dos::NamenVergessen();  // dasselbe in einem neuen Lauf, der zuerst alles benennt
  EXPECT_EQ(Namen(), (std::vector<std::string>{"KLASSE~1", "KLASSE~2", "SCHULE", "SCHULJ~1.TVO", "SCHULJ~2"}));
  EXPECT_FALSE(Dos::HostOrdnerAlsDos(H("fehlt").c_str(), dos));
}

// Der Fall, der Daten kostete: speichern über den Kurznamen benennt die
// Datei zur Sicherung um und schreibt neu, beides unter dem langen Namen.
TEST_F(KurznamenTest, AnlegenUndUmbenennenUeberKurznamenBehaeltLangeNamen) {
  Anlegen("schuljahr_2024.tvo");
  Anlegen("schuljahr_2025.tvo");
  ASSERT_EQ(Hinter("C:\\SCHULJ~1.TVO"), "schuljahr_2024.tvo");
  ASSERT_EQ(Dos::Umbenennen(T("C:\\SCHULJ~1.TVO"), T("C:\\SCHULJ~1.BAK")), Dos::Ok);
  EXPECT_TRUE(fs::exists(H("schuljahr_2024.BAK")));
  Dos::Datei d;
  ASSERT_EQ(Dos::Erzeugen(d, T("SCHULJ~1.TVO")), Dos::Ok);
  ASSERT_EQ(Dos::ZeileSchreiben(d, T("neu")), Dos::Ok);
  ASSERT_EQ(Dos::Schliessen(d), Dos::Ok);
  EXPECT_EQ(Lies("schuljahr_2024.tvo"), "neu\r\n");
  EXPECT_EQ(Lies("schuljahr_2025.tvo"), "schuljahr_2025.tvo");
  EXPECT_EQ(Hinter("C:\\SCHULJ~1.BAK"), "schuljahr_2024.tvo");  // die Sicherung hält den alten Inhalt
  // noch einmal: der vorhandene Eintrag hinter dem Kurznamen wird neu geschrieben
  ASSERT_EQ(Dos::Erzeugen(d, T("C:\\schulj~1.tvo")), Dos::Ok);
  ASSERT_EQ(Dos::Schliessen(d), Dos::Ok);
  EXPECT_EQ(Lies("schuljahr_2024.tvo"), "");
  EXPECT_EQ(Namen(), (std::vector<std::string>{"SCHULJ~1.BAK", "SCHULJ~1.TVO", "SCHULJ~2.TVO"}));
  // ein Name, der kein Kurzname ist, entsteht so wie geschrieben, groß
  ASSERT_EQ(Dos::Erzeugen(d, T("neu.tvo")), Dos::Ok);
  ASSERT_EQ(Dos::Schliessen(d), Dos::Ok);
  EXPECT_TRUE(fs::exists(H("NEU.TVO")));
  ASSERT_EQ(Dos::Umbenennen(T("NEU.TVO"), T("neu.bak")), Dos::Ok);
  EXPECT_TRUE(fs::exists(H("NEU.BAK")));
  // verschwindet der Eintrag hinter einem Kurznamen, entsteht er unter seinem Namen neu
  fs::remove(H("schuljahr_2025.tvo"));
  ASSERT_EQ(Dos::Erzeugen(d, T("SCHULJ~2.TVO")), Dos::Ok);
  ASSERT_EQ(Dos::Schliessen(d), Dos::Ok);
  EXPECT_TRUE(fs::exists(H("schuljahr_2025.tvo")));
  EXPECT_FALSE(fs::exists(H("SCHULJ~2.TVO")));
}

}  // namespace
