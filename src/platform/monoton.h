// Die monotone Uhr der PC-Schicht in Millisekunden: für Fristen und Wartezeiten
// der Treiber und Geräte, unabhängig von der Tageszeit.
#pragma once

#include <chrono>

namespace Monoton {

inline unsigned long long JetztMs() {
  const auto seit = std::chrono::steady_clock::now().time_since_epoch();
  return (unsigned long long)std::chrono::duration_cast<std::chrono::milliseconds>(seit).count();
}

}  // namespace Monoton
