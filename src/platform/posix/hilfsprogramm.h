// Was die Hilfsprogramme tavo-pcl2pdf und tavo-csv2xlsx teilen: Meldungen
// auf die Fehlerausgabe, Lesen bis zum Ende und eine Zieldatei, die erst
// unter einem Hilfsnamen im selben Ordner entsteht und dann umbenannt wird.
#pragma once

#include <string>

namespace Hilfsprogramm {

// "programm: text" als eine Zeile auf die Fehlerausgabe.
void Melden(const char* programm, const std::string& text);

// Der Text zu errno.
std::string Fehlertext();

// Liest fd bis zum Ende; false bei einem Lesefehler.
bool AllesLesen(int fd, std::string& aus);

// Muster für mkostemp: ".programm-XXXXXX" im Ordner von ziel.
std::string HilfsnameNeben(const std::string& ziel, const char* programm);

// Die fertig geschriebene Hilfsdatei: Rechte nach der umask, auf die Platte,
// geschlossen und unter ziel. gut: das Schreiben davor gelang. Meldet, was
// scheitert; ohne Erfolg ist die Hilfsdatei wieder weg.
bool Ablegen(const char* programm, int fd, const std::string& hilf, const std::string& ziel, bool gut);

}  // namespace Hilfsprogramm
