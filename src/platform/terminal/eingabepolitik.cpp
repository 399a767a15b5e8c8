#include "eingabepolitik.h"

#include "../hardware.h"
#include "../pc.h"

namespace Eingabepolitik {

namespace {

using Tastendekoder::Art;
using Tastendekoder::Ereignis;

// Eine Mausmeldung in die Warteschlange. Ein Druck neben dem Bild (größeres
// Terminal) trifft nichts darin; nur ein schon gehaltener Knopf folgt an den
// Rand. Eine Bewegung ohne neue Zelle ändert nichts und fällt weg.
void Maus(Zustand& z, const Ereignis& e) {
  if (!z.mausDa) return;
  if (e.links == 1 && !z.linksHinten && (e.spalte > PC::Spalten || e.zeile > PC::Zeilen)) return;
  Wartend w{0, false};
  w.maus = true;
  w.spalte = int16_t(e.spalte > PC::Spalten ? PC::Spalten : e.spalte);
  w.zeile = int16_t(e.zeile > PC::Zeilen ? PC::Zeilen : e.zeile);
  w.links = e.links == 1 ? true : e.links == 0 ? false : z.linksHinten;
  // Ein neuer Druck bringt mit, ob Shift (oder, wo das Terminal Shift beim
  // Klick selbst nimmt, Alt) dabei war.
  w.shift = e.links == 1 && !z.linksHinten && (e.shift || e.alt);
  if (w.links == z.linksHinten && w.spalte == z.spalteHinten && w.zeile == z.zeileHinten) return;
  z.linksHinten = w.links;
  z.spalteHinten = w.spalte;
  z.zeileHinten = w.zeile;
  z.wartend.push_back(w);
}

}  // namespace

void Zuruecksetzen(Zustand& z) { z = Zustand{}; }

void Aufnehmen(Zustand& z, const std::vector<Ereignis>& ereignisse) {
  for (const Ereignis& e : ereignisse) {
    ++z.stand;
    switch (e.art) {
      // Alt+Enter gilt, wo das Terminal Shift+Enter nicht schickt, wie Shift.
      case Art::Taste: z.wartend.push_back({e.taste, e.shift || e.alt}); break;
      case Art::Break:
        PC::BreakGedrueckt = true;
        z.wartend.push_back({0, false});
        break;
      case Art::AltDruck:
        // Mit Kitty ist ein gehaltenes Alt schon bekannt: der Akkord fällt nur
        // weg und hält keine folgenden Tasten auf.
        if (z.genau && (z.altLinks || z.altRechts)) break;
        z.wartend.push_back({0, false, true});
        break;
      case Art::Modifikator:
        if (e.taste == KittyAltLinks) z.altLinks = e.gedrueckt;
        if (e.taste == KittyAltRechts) z.altRechts = e.gedrueckt;
        if (e.taste == KittyShiftLinks) z.shiftLinks = e.gedrueckt;
        break;
      case Art::Maus: Maus(z, e); break;
      case Art::KittyDa:
      case Art::GeraeteAttribute: break;
    }
  }
}

void Einlegen(Zustand& z, unsigned long long jetztMs) {
  if (z.altEinmal && jetztMs - z.altEinmalSeit > AltVerfallMs) {
    z.altEinmal = false;
    ++z.stand;
  }
  while (!z.wartend.empty()) {
    const Wartend& w = z.wartend.front();
    if (w.altDruck) {
      if (z.altEinmal) break;
      z.altEinmal = true;
      z.altEinmalSeit = jetztMs;
      z.wartend.pop_front();
      ++z.stand;
      continue;
    }
    if (z.altEinmal || z.mausFrisch) break;
    if (w.maus) {
      if (!z.ruhig) break;
      if (w.links && !Hardware::Maus.links && !z.shiftBekannt) z.shiftMitTaste = w.shift;
      Hardware::Maus.spalte = w.spalte;
      Hardware::Maus.zeile = w.zeile;
      Hardware::Maus.links = w.links;
      z.mausFrisch = true;
    } else {
      if (!Hardware::TasteEinlegen(w.wort)) break;
      if (!z.shiftBekannt) z.shiftMitTaste = w.shift;
    }
    z.ruhig = false;
    z.wartend.pop_front();
    ++z.stand;
  }
}

bool Ruhepunkt(Zustand& z, unsigned long long jetztMs) {
  const unsigned long long vorher = z.stand;
  z.ruhig = true;
  z.mausFrisch = false;
  Einlegen(z, jetztMs);
  return z.stand != vorher;
}

uint8_t Umschaltstatus(Zustand& z, int linuxBits) {
  uint8_t u = 0;
  if (z.altLinks || z.altRechts || z.altEinmal) u |= PC::AltBit;
  if (z.shiftLinks || z.shiftMitTaste) u |= PC::ShiftLinksBit;
  if (z.altEinmal) {
    z.altEinmal = false;
    ++z.stand;
  }
  if (linuxBits >= 0) {
    // Bits des Kerns: 0 Shift, 3 Alt, 4 linkes Shift, 5 rechtes Shift. Eine
    // Tastenbelegung, die beide Shift-Tasten als Shift führt, sagt nicht,
    // welches es ist: dann gilt es als links.
    if (linuxBits & (1 << 3)) u |= PC::AltBit;
    if ((linuxBits & (1 << 4)) || ((linuxBits & (1 << 0)) && !(linuxBits & (1 << 5)))) u |= PC::ShiftLinksBit;
  }
  return u;
}

void NachPause(Zustand& z) {
  z.altLinks = z.altRechts = z.shiftLinks = false;
  if (z.linksHinten) {
    Wartend w{0, false};
    w.maus = true;
    w.spalte = z.spalteHinten;
    w.zeile = z.zeileHinten;
    z.linksHinten = false;
    z.wartend.push_back(w);
  }
  ++z.stand;
}

unsigned long long Frist(const Zustand& z) { return z.altEinmal ? z.altEinmalSeit + AltVerfallMs + 1 : 0; }

unsigned long long NaechsterTick(unsigned long long jetztMs) {
  const unsigned long long t = jetztMs * 182065ULL / 10000000ULL + 1;
  return (t * 10000000ULL + 182064ULL) / 182065ULL;
}

bool Ruhen(Leerlauf& l) {
  if (l.leer < LeerlaufAbfragen) return false;
  l.leer = 0;
  return true;
}

bool TastenDa(const Zustand& z) { return Hardware::PufferAnzahl() > 0 || !z.wartend.empty(); }

void Abgefragt(Leerlauf& l, const Zustand& z, bool neues) {
  const unsigned long long entnommen = Hardware::TastenEntnommen();
  if (neues || z.stand != l.stand || entnommen != l.entnahmen) {
    l.leer = 0;
    l.stand = z.stand;
    l.entnahmen = entnommen;
    return;
  }
  ++l.leer;
}

}  // namespace Eingabepolitik
