#!/bin/sh
# Installiert, was fehlt. "bau" (für make run): Compiler, CMake, make,
# pkg-config, ncurses/terminfo und Terminaleinträge für tavo, cairo, qpdf,
# libdeflate und die Schrift für tavo-pcl2pdf, libxlsxwriter. "test" (Vorgabe, für make test)
# dazu libvterm, GoogleTest, Prüfwerkzeuge für PDF, cupsd und lp/lpstat (ohne
# empfohlene Pakete: das volle cups brächte systemd, avahi, ghostscript …),
# clang, Google Benchmark, LibreOffice Calc ohne Oberfläche.
# "windows" (für make windows): MinGW-w64; "windows-test" (für make
# test-windows) dazu Wine und die GoogleTest-Quellen, ohne empfohlene Pakete.
# Als root mit apt-get, sonst eine Zeile, was zu installieren ist.
modus="${1:-test}"
fehlt=""
schlank=""  # ohne empfohlene Pakete
if [ "$modus" = windows ] || [ "$modus" = windows-test ]; then
  command -v cmake >/dev/null 2>&1 || schlank="$schlank cmake"
  command -v make >/dev/null 2>&1 || schlank="$schlank make"
  command -v pkg-config >/dev/null 2>&1 || schlank="$schlank pkg-config"
  command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || schlank="$schlank g++-mingw-w64-x86-64-posix"
  command -v x86_64-w64-mingw32-windres >/dev/null 2>&1 || schlank="$schlank binutils-mingw-w64-x86-64"
  if [ "$modus" = windows-test ]; then
    [ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null 2>&1 || schlank="$schlank wine64"
    [ -f /usr/src/googletest/CMakeLists.txt ] || schlank="$schlank googletest"
  fi
else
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
  [ -x /usr/sbin/cupsd ] || schlank="$schlank cups-daemon"
  command -v lp >/dev/null 2>&1 || schlank="$schlank cups-client"
  command -v clang++ >/dev/null 2>&1 || fehlt="$fehlt clang"
  ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a >/dev/null 2>&1 || fehlt="$fehlt libclang-rt-dev"
  [ -f /usr/include/benchmark/benchmark.h ] || fehlt="$fehlt libbenchmark-dev"
  command -v soffice >/dev/null 2>&1 || schlank="$schlank libreoffice-calc-nogui"
fi
fi
[ -z "$fehlt$schlank" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installiere:$fehlt$schlank"
  apt-get update -qq >/dev/null || { echo "apt-get update fehlgeschlagen"; exit 1; }
  if [ -n "$fehlt" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq $fehlt >/dev/null || {
      echo "Installation von$fehlt fehlgeschlagen"; exit 1; }
  fi
  if [ -n "$schlank" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends $schlank >/dev/null || {
      echo "Installation von$schlank fehlgeschlagen"; exit 1; }
  fi
else
  echo "Bitte installieren:$fehlt$schlank (z.B. sudo apt-get install$fehlt$schlank)"
  exit 1
fi
