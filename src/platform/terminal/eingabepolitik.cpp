#include "eingabepolitik.h"

#include "../hardware.h"
#include "../pc.h"

namespace Eingabepolitik {

namespace {

using Tastendekoder::Art;
using Tastendekoder::Ereignis;

void Maus(Zustand& z, const Ereignis& e) {
  if (!z.mausDa) return;
  // Ein Druck neben dem Bild (größeres Terminal) trifft nichts darin; nur
  // ein schon gehaltener Knopf folgt an den Rand.
  if (e.links == 1 && !Hardware::Maus.links && (e.spalte > PC::Spalten || e.zeile > PC::Zeilen)) return;
  Hardware::Maus.spalte = e.spalte > PC::Spalten ? PC::Spalten : e.spalte;
  Hardware::Maus.zeile = e.zeile > PC::Zeilen ? PC::Zeilen : e.zeile;
  if (e.links == 1) {
    if (!Hardware::Maus.links) {
      // Wo das Terminal Shift selbst meldet, sagt das Shift-Bit der Maus
      // nicht, welches es war.
      if (!z.shiftBekannt) z.shiftMitTaste = e.shift;
      z.druckBlicke = 0;
    }
    Hardware::Maus.links = true;
    z.losOffen = false;
  } else if (e.links == 0) {
    if (z.druckBlicke >= DruckBlicke) Hardware::Maus.links = false;
    else z.losOffen = true;
  }
}

}  // namespace

void Zuruecksetzen(Zustand& z) { z = Zustand{}; }

void Aufnehmen(Zustand& z, const std::vector<Ereignis>& ereignisse) {
  for (const Ereignis& e : ereignisse) {
    ++z.stand;
    switch (e.art) {
      case Art::Taste: z.wartend.push_back({e.taste, e.shift}); break;
      case Art::Break:
        PC::BreakGedrueckt = true;
        z.wartend.push_back({0, false});
        break;
      case Art::AltDruck:
        // Mit Kitty ist ein gehaltenes Alt schon bekannt: der Akkord fällt nur
        // weg und hält keine folgenden Tasten auf.
        if (z.kitty && (z.altLinks || z.altRechts)) break;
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
    if (z.altEinmal || !Hardware::TasteEinlegen(w.wort)) break;
    if (!z.shiftBekannt) z.shiftMitTaste = w.shift;
    z.wartend.pop_front();
    ++z.stand;
  }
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

bool MausGelesen(Zustand& z) {
  if (z.losOffen && z.druckBlicke >= DruckBlicke) {
    Hardware::Maus.links = false;
    z.losOffen = false;
    ++z.stand;
  }
  bool links = Hardware::Maus.links;
  if (links && z.druckBlicke < DruckBlicke) {
    ++z.druckBlicke;
    ++z.stand;
  }
  return links;
}

unsigned long long Frist(const Zustand& z) { return z.altEinmal ? z.altEinmalSeit + AltVerfallMs + 1 : 0; }

}  // namespace Eingabepolitik
