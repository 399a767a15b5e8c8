#!/bin/sh
# make test-windows: die Windows-Tests unter Wine (CTest mit Wine als Emulator).
# Aufruf: tools/wine_tests.sh BAUORDNER JOBS
bau="$1"
jobs="${2:-2}"
TAVO_BAU="$bau" . "$(dirname "$0")/wine_vorbereiten.sh"
cd "$bau" && ctest --output-on-failure -j "$jobs"
code=$?
"$WINESERVER" -k 2>/dev/null
exit $code
