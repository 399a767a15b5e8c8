#!/bin/sh
# Baut jedes tests/fuzz/fuzz_*.cpp als libFuzzer-Programm (clang++, ASan,
# UBSan) nach build-fuzz/ und lässt es FUZZ_SEKUNDEN (Standard 60) laufen.
# Die nötigen Quellen nennt eine Zeile "// QUELLEN: src/..." im Fuzzer; cairo
# (für den PDF-Drucker hinter LPT1) wird immer dazugebunden.
set -e
cd "$(dirname "$0")/.."
SEKUNDEN=${FUZZ_SEKUNDEN:-60}
CXX=${FUZZ_CXX:-clang++}
command -v "$CXX" >/dev/null 2>&1 || { echo "$CXX fehlt (z.B. apt-get install clang)"; exit 1; }
mkdir -p build-fuzz
fehler=0
for f in tests/fuzz/fuzz_*.cpp; do
  [ -f "$f" ] || continue
  name=$(basename "$f" .cpp)
  quellen=$(sed -n 's,^// QUELLEN:,,p' "$f" | head -n 1)
  echo "== $name: bauen"
  # shellcheck disable=SC2086
  "$CXX" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Isrc -Itests "$f" $quellen $(pkg-config --cflags --libs cairo) -o "build-fuzz/$name"
  mkdir -p "build-fuzz/korpus_$name"
  echo "== $name: $SEKUNDEN s"
  if ! "build-fuzz/$name" -max_total_time="$SEKUNDEN" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/$name-" "build-fuzz/korpus_$name" >"build-fuzz/$name.log" 2>&1; then
    echo "!! $name: Fehler, siehe build-fuzz/$name.log"
    tail -n 30 "build-fuzz/$name.log"
    fehler=1
  else
    grep -E "stat::number_of_executed_units|Done" "build-fuzz/$name.log" | tail -n 2
  fi
done
exit $fehler
