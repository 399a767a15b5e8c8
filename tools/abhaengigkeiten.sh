#!/bin/sh
# Installiert, was Bau, Tests, Benchmarks und Fuzzer brauchen (libvterm, GoogleTest,
# cairo, Prüfwerkzeuge für PDF, CUPS, clang, Google Benchmark, ncurses), wenn es fehlt.
fehlt=""
pkg-config --exists vterm 2>/dev/null || fehlt="$fehlt libvterm-dev"
[ -f /usr/include/gtest/gtest.h ] || fehlt="$fehlt libgtest-dev"
[ -e /usr/share/terminfo/k/kitty ] || fehlt="$fehlt ncurses-term"
[ -f /usr/share/i18n/locales/de_DE ] || fehlt="$fehlt locales"
command -v pkg-config >/dev/null 2>&1 || fehlt="$fehlt pkg-config"
pkg-config --exists cairo 2>/dev/null || fehlt="$fehlt libcairo2-dev"
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ] || fehlt="$fehlt fonts-dejavu-core"
command -v pdftotext >/dev/null 2>&1 || fehlt="$fehlt poppler-utils"
command -v qpdf >/dev/null 2>&1 || fehlt="$fehlt qpdf"
[ -x /usr/sbin/cupsd ] || fehlt="$fehlt cups"
command -v lp >/dev/null 2>&1 || fehlt="$fehlt cups-client"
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
