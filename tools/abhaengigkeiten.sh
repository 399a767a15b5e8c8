#!/bin/sh
# Installiert, was fehlt. "bau" (für make run): Compiler, CMake, make,
# pkg-config und die Bibliotheken des Programms (cairo, qpdf, libdeflate, ncurses/terminfo,
# libxlsxwriter, Schrift, Terminaleinträge). "test" (Vorgabe, für make test) dazu libvterm,
# GoogleTest, Prüfwerkzeuge für PDF, CUPS, clang, Google Benchmark, LibreOffice Calc.
# Als root mit apt-get, sonst eine Zeile, was zu installieren ist.
modus="${1:-test}"
fehlt=""
command -v g++ >/dev/null 2>&1 || command -v c++ >/dev/null 2>&1 || fehlt="$fehlt g++"
command -v cmake >/dev/null 2>&1 || fehlt="$fehlt cmake"
command -v make >/dev/null 2>&1 || fehlt="$fehlt make"
command -v pkg-config >/dev/null 2>&1 || fehlt="$fehlt pkg-config"
pkg-config --exists cairo 2>/dev/null || fehlt="$fehlt libcairo2-dev"
pkg-config --exists libqpdf 2>/dev/null || fehlt="$fehlt libqpdf-dev"
pkg-config --exists libdeflate 2>/dev/null || fehlt="$fehlt libdeflate-dev"
pkg-config --exists ncursesw 2>/dev/null || fehlt="$fehlt libncurses-dev"
pkg-config --exists xlsxwriter 2>/dev/null || fehlt="$fehlt libxlsxwriter-dev"
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ] || fehlt="$fehlt fonts-dejavu-core"
{ [ -e /usr/share/terminfo/k/kitty ] && { [ -f /usr/share/terminfo/x/xterm-direct ] || [ -f /lib/terminfo/x/xterm-direct ]; }; } || fehlt="$fehlt ncurses-term"
if [ "$modus" = test ]; then
  pkg-config --exists vterm 2>/dev/null || fehlt="$fehlt libvterm-dev"
  [ -f /usr/include/gtest/gtest.h ] || fehlt="$fehlt libgtest-dev"
  [ -f /usr/share/i18n/locales/de_DE ] || fehlt="$fehlt locales"
  command -v pdftotext >/dev/null 2>&1 || fehlt="$fehlt poppler-utils"
  command -v qpdf >/dev/null 2>&1 || fehlt="$fehlt qpdf"
  [ -x /usr/sbin/cupsd ] || fehlt="$fehlt cups"
  command -v lp >/dev/null 2>&1 || fehlt="$fehlt cups-client"
  command -v clang++ >/dev/null 2>&1 || fehlt="$fehlt clang"
  ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a >/dev/null 2>&1 || fehlt="$fehlt libclang-rt-dev"
  [ -f /usr/include/benchmark/benchmark.h ] || fehlt="$fehlt libbenchmark-dev"
  command -v soffice >/dev/null 2>&1 || fehlt="$fehlt libreoffice-calc-nogui"
fi
[ -z "$fehlt" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installiere:$fehlt"
  apt-get update -qq >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $fehlt >/dev/null || {
    echo "Installation von$fehlt fehlgeschlagen"; exit 1; }
else
  echo "Bitte installieren:$fehlt (z.B. sudo apt-get install$fehlt)"
  exit 1
fi
