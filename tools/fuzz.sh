#!/bin/sh
# Baut die Fuzzer aus tests/fuzz (CMake, clang++, libFuzzer, ASan, UBSan, das
# ganze Programm auf Abdeckung instrumentiert) nach build-fuzz/ und lässt jeden
# FUZZ_SEKUNDEN (Standard 60) laufen. Korpus und Funde bleiben in build-fuzz/.
set -e
cd "$(dirname "$0")/.."
SEKUNDEN=${FUZZ_SEKUNDEN:-60}
JOBS=${JOBS:-6}
command -v clang++ >/dev/null 2>&1 || { echo "clang++ fehlt (z.B. apt-get install clang)"; exit 1; }
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DTAVO_SANITIZE=ON -DTAVO_FUZZ=ON -DTAVO_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$JOBS"
fehler=0
for f in build-fuzz/tests/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  mkdir -p "build-fuzz/korpus_$name"
  echo "== $name: $SEKUNDEN s"
  if ! "$f" -max_total_time="$SEKUNDEN" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/$name-" "build-fuzz/korpus_$name" >"build-fuzz/$name.log" 2>&1; then
    echo "!! $name: Fehler, siehe build-fuzz/$name.log"
    tail -n 30 "build-fuzz/$name.log"
    fehler=1
  else
    grep -E "stat::number_of_executed_units|Done" "build-fuzz/$name.log" | tail -n 2
  fi
done
exit $fehler
