// Die Konsole nimmt UTF-16-Zellen, keine Locale: vom Zeichensatz des
// Terminaltreibers braucht der mit ihm geteilte Mindestgrößen-Hinweis hier nur
// die Textumwandlung (für seine Terminalfassung, die die Konsole nie schreibt).
#include "../cp437.h"
#include "../terminal/zeichensatz.h"

namespace Zeichensatz {

std::string Text(Art, std::string_view cp437) { return Cp437::NachUtf8(cp437); }

}  // namespace Zeichensatz
