#!/bin/sh
# Installiert, was die Tests brauchen (libvterm, GoogleTest, terminfo), wenn es fehlt.
fehlt=""
pkg-config --exists vterm 2>/dev/null || fehlt="$fehlt libvterm-dev"
[ -f /usr/include/gtest/gtest.h ] || fehlt="$fehlt libgtest-dev"
[ -f /usr/include/term.h ] && [ -e /usr/share/terminfo/k/kitty ] || fehlt="$fehlt libncurses-dev ncurses-term"
command -v pkg-config >/dev/null 2>&1 || fehlt="$fehlt pkg-config"
command -v cmake >/dev/null 2>&1 || fehlt="$fehlt cmake"
[ -z "$fehlt" ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installiere:$fehlt"
  apt-get update -qq >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $fehlt >/dev/null || {
    echo "Installation von$fehlt fehlgeschlagen"; exit 1; }
else
  echo "Bitte installieren:$fehlt (z.B. sudo apt-get install$fehlt)"
  exit 1
fi
