// Text fester Länge: Bytes in Codepage 437, höchstens N Zeichen, jede Zuweisung
// und jedes Anhängen schneidet am Maximum ab. Vergleiche laufen Byte für Byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cp437.h"

namespace Basis {

template <int N>
struct Text {
  static_assert(N >= 1 && N <= 255, "Texte fassen 1 bis 255 Zeichen");
  static constexpr int Max = N;

  uint8_t n = 0;
  uint8_t z[N] = {};

  constexpr Text() = default;
  constexpr Text(const Text&) = default;
  constexpr Text& operator=(const Text&) = default;

  template <int M>
  constexpr Text(const Text<M>& t) { Setzen(t.z, t.n); }
  template <int M>
  constexpr Text& operator=(const Text<M>& t) {
    Setzen(t.z, t.n);
    return *this;
  }

  // Rohe Bytes (schon CP437), abgeschnitten.
  static constexpr Text Aus(std::string_view s) {
    Text t;
    t.Setzen(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    return t;
  }
  static constexpr Text Zeichen(uint8_t c) {
    Text t;
    t.z[0] = c;
    t.n = 1;
    return t;
  }

  constexpr void Setzen(const uint8_t* p, size_t len) {
    if (len > size_t(N)) len = N;
    for (size_t i = 0; i < len; ++i) z[i] = p[i];
    n = uint8_t(len);
  }

  constexpr int size() const { return n; }
  constexpr int Laenge() const { return n; }
  constexpr bool Leer() const { return n == 0; }
  constexpr const uint8_t* data() const { return z; }
  constexpr uint8_t operator[](int i) const { return z[i]; }
  constexpr uint8_t& operator[](int i) { return z[i]; }
  // Die Stelle i, 1-basiert wie in den Algorithmen des Programms.
  constexpr uint8_t An(int i) const { return (i >= 1 && i <= n) ? z[i - 1] : 0; }
  std::string_view Bytes() const { return {reinterpret_cast<const char*>(z), n}; }
  std::string Roh() const { return std::string(Bytes()); }
  std::string Utf8() const { return Cp437::NachUtf8(Bytes()); }

  constexpr void Leeren() { n = 0; }
  constexpr void Kuerzen(int len) {
    if (len < 0) len = 0;
    if (len < n) n = uint8_t(len);
  }
  constexpr Text& operator+=(uint8_t c) {
    if (n < N) z[n++] = c;
    return *this;
  }
  constexpr Text& operator+=(char c) { return *this += uint8_t(c); }
  template <int M>
  constexpr Text& operator+=(const Text<M>& t) {
    for (int i = 0; i < t.n && n < N; ++i) z[n++] = t.z[i];
    return *this;
  }

  // Teiltext ab Stelle pos (1-basiert), höchstens anz Zeichen.
  constexpr Text Kopie(int pos, int anz) const {
    Text t;
    if (pos < 1) pos = 1;
    for (int i = pos; i <= n && anz > 0; ++i, --anz) t.z[t.n++] = z[i - 1];
    return t;
  }
  // Löscht anz Zeichen ab Stelle pos (1-basiert).
  constexpr void Loeschen(int pos, int anz) {
    if (pos < 1 || pos > n || anz <= 0) return;
    if (anz > n - pos + 1) anz = n - pos + 1;
    for (int i = pos - 1; i + anz < n; ++i) z[i] = z[i + anz];
    n = uint8_t(n - anz);
  }
  // Fügt t vor Stelle pos (1-basiert) ein; was über N hinausgeht, fällt weg.
  template <int M>
  constexpr void Einfuegen(const Text<M>& t, int pos) {
    if (pos < 1) pos = 1;
    if (pos > n + 1) pos = n + 1;
    Text<255> rest = Kopie(pos, 255);
    n = uint8_t(pos - 1);
    *this += t;
    *this += rest;
  }
  constexpr void Einfuegen(uint8_t c, int pos) { Einfuegen(Text<1>::Zeichen(c), pos); }
  // Erste Stelle (1-basiert) von t, 0 wenn nicht enthalten.
  template <int M>
  constexpr int Pos(const Text<M>& t) const {
    if (t.n == 0) return 0;
    for (int i = 0; i + t.n <= n; ++i) {
      int k = 0;
      while (k < t.n && z[i + k] == t.z[k]) ++k;
      if (k == t.n) return i + 1;
    }
    return 0;
  }
  constexpr int Pos(uint8_t c) const {
    for (int i = 0; i < n; ++i)
      if (z[i] == c) return i + 1;
    return 0;
  }
};

using KurzText = Text<255>;

template <int A, int B>
constexpr bool operator==(const Text<A>& a, const Text<B>& b) {
  if (a.n != b.n) return false;
  for (int i = 0; i < a.n; ++i)
    if (a.z[i] != b.z[i]) return false;
  return true;
}

// Byteweise; ein Anfangsstück ist kleiner als der längere Text.
template <int A, int B>
constexpr int Vergleich(const Text<A>& a, const Text<B>& b) {
  int m = a.n < b.n ? a.n : b.n;
  for (int i = 0; i < m; ++i)
    if (a.z[i] != b.z[i]) return a.z[i] < b.z[i] ? -1 : 1;
  return a.n == b.n ? 0 : (a.n < b.n ? -1 : 1);
}
template <int A, int B>
constexpr bool operator<(const Text<A>& a, const Text<B>& b) { return Vergleich(a, b) < 0; }

template <int A, int B>
constexpr KurzText operator+(const Text<A>& a, const Text<B>& b) {
  KurzText t = a;
  t += b;
  return t;
}
template <int A>
constexpr KurzText operator+(const Text<A>& a, uint8_t c) {
  KurzText t = a;
  t += c;
  return t;
}

// Zahl dezimal, ohne führende Blanks.
KurzText ZahlText(long long wert);
// Zahl mit mindestens breite Stellen, vorn mit Nullen aufgefüllt.
KurzText ZahlText0(long long wert, int breite);
// Laufzeit-Umwandlung von UTF-8 (Tests, Dateinamen); Fehlendes fällt weg.
inline KurzText AusUtf8(std::string_view s) { return KurzText::Aus(Cp437::AusUtf8(s)); }

namespace Literal {
template <size_t L>
struct Utf8Literal {
  char s[L];
  consteval Utf8Literal(const char (&a)[L]) {
    for (size_t i = 0; i < L; ++i) s[i] = a[i];
  }
};

// Ein Literal mit einem Zeichen, das CP437 nicht hat, übersetzt nicht.
template <Utf8Literal S>
consteval KurzText Bauen() {
  KurzText t;
  const std::string_view s(S.s, sizeof(S.s) - 1);
  size_t i = 0;
  while (i < s.size()) {
    uint32_t cp = 0;
    if (!Cp437::Utf8Lesen(s, i, cp)) throw "ungueltiges UTF-8 im Literal";
    int b = Cp437::AusUnicode(cp);
    if (b < 0) throw "Zeichen fehlt in Codepage 437";
    if (t.n == 255) throw "Literal laenger als 255 Zeichen";
    t += uint8_t(b);
  }
  return t;
}
template <Utf8Literal S>
inline constexpr KurzText Wert = Bauen<S>();

// Jedes Literal ist ein fester Wert, der Operator gibt ihn als Referenz:
// clang 14 kopierte bei "a"_t : "b"_t im Bedingungsausdruck als Wert den
// Inhalt des einen mit der Länge des anderen.
template <Utf8Literal S>
constexpr const KurzText& operator""_t() {
  return Wert<S>;
}
}  // namespace Literal

}  // namespace Basis

using Basis::KurzText;
using Basis::Text;
using namespace Basis::Literal;
