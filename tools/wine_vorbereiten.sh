#!/bin/sh
# Richtet ein Wine-Präfix unter dem Bauordner ein (einmal, ohne Grafik:
# Graphics=null, damit die Konsole ohne Bildschirm läuft) und startet den
# wineserver samt einem ersten Programm außerhalb von CTest: sonst erbten
# Wines Hintergrundprozesse die Ausgabe von CTest und hielten sie offen.
# Aufruf: TAVO_BAU=BAUORDNER . tools/wine_vorbereiten.sh   (setzt WINEPREFIX, WINEDEBUG, WINE)
bau="${TAVO_BAU:-$1}"
WINEPREFIX="$(cd "$bau" && pwd)/wine"
WINEDEBUG=-all
WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || WINE="$(command -v wine64 || command -v wine)"
WINESERVER=/usr/lib/wine/wineserver
[ -x "$WINESERVER" ] || WINESERVER="$(command -v wineserver)"
export WINEPREFIX WINEDEBUG WINE WINESERVER
if [ ! -f "$WINEPREFIX/.tavo-bereit" ]; then
  rm -rf "$WINEPREFIX"
  # Ohne Mono und Gecko: sonst fragte der erste Start nach ihrer Installation.
  WINEDLLOVERRIDES="mscoree,mshtml=" timeout 300 "$WINE" wineboot -i </dev/null >/dev/null 2>&1
  "$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f </dev/null >/dev/null 2>&1
  "$WINESERVER" -w
  touch "$WINEPREFIX/.tavo-bereit"
fi
"$WINESERVER" -p </dev/null >/dev/null 2>&1
"$WINE" cmd /c exit </dev/null >/dev/null 2>&1
