#!/bin/sh
# Installiert, was fehlt: "bau" für das Programm (Compiler, CMake, make,
# pkg-config), "test" dazu libvterm und GoogleTest für die Tests.
# Als root mit apt-get, sonst eine Zeile, was zu installieren ist.
modus="${1:-test}"
fehlt=""
command -v g++ >/dev/null 2>&1 || command -v c++ >/dev/null 2>&1 || fehlt="$fehlt g++"
command -v cmake >/dev/null 2>&1 || fehlt="$fehlt cmake"
command -v make >/dev/null 2>&1 || fehlt="$fehlt make"
command -v pkg-config >/dev/null 2>&1 || fehlt="$fehlt pkg-config"
if [ "$modus" = test ]; then
  pkg-config --exists vterm 2>/dev/null || fehlt="$fehlt libvterm-dev"
  [ -f /usr/include/gtest/gtest.h ] || fehlt="$fehlt libgtest-dev"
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
