#!/bin/sh
# Installiert, was Tests, Benchmarks und Fuzzer brauchen, wenn es fehlt.
fehlt=""
pkg-config --exists vterm 2>/dev/null || fehlt="$fehlt libvterm-dev"
[ -f /usr/include/gtest/gtest.h ] || fehlt="$fehlt libgtest-dev"
command -v pkg-config >/dev/null 2>&1 || fehlt="$fehlt pkg-config"
command -v cmake >/dev/null 2>&1 || fehlt="$fehlt cmake"
command -v clang++ >/dev/null 2>&1 || fehlt="$fehlt clang"
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a >/dev/null 2>&1 || fehlt="$fehlt libclang-rt-dev"
[ -f /usr/include/benchmark/benchmark.h ] || fehlt="$fehlt libbenchmark-dev"
pkg-config --exists ncursesw 2>/dev/null || fehlt="$fehlt libncurses-dev"
[ -z "$fehlt" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installiere:$fehlt"
  apt-get update -qq >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $fehlt >/dev/null || {
    echo "Installation von$fehlt fehlgeschlagen"; exit 1; }
else
  echo "Bitte installieren:$fehlt (z.B. sudo apt-get install$fehlt)"
  exit 1
fi
