#!/bin/sh
# make test-windows: die Windows-Tests unter Wine (CTest mit Wine als Emulator).
# Aufruf: tools/wine_tests.sh BAUORDNER JOBS
bau="$1"
jobs="${2:-2}"
TAVO_BAU="$bau" . "$(dirname "$0")/wine_vorbereiten.sh"
# Ohne Terminal als Eingabe: Wine hängt die Tests sonst an die Konsole des Terminals.
cd "$bau" && ctest --output-on-failure -j "$jobs" </dev/null
code=$?
"$WINESERVER" -k 2>/dev/null
exit $code
