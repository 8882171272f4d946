#!/usr/bin/env bash
# Installs, from Debian's packages, what building and testing the game needs.
# Does nothing (quickly) when everything is already there.
#   bash tools/setup.sh         everything
#   bash tools/setup.sh build   what the checks and the builds need: the
#                               compilers, CMake, the test framework (the
#                               fuzz targets' build too)
#   bash tools/setup.sh run     what running the game and its tests needs
#                               beyond that: Wine, a virtual display, fonts
# tools/test.sh installs the second part while the checks and the build run.
set -euo pipefail

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

BUILD_PACKAGES=(cmake ninja-build g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
                mingw-w64-i686-dev g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                mingw-w64-x86-64-dev googletest libstb-dev sox libsox-fmt-base clang-format python3 g++
                clang libclang-rt-14-dev)
RUN_PACKAGES=(wine wine32:i386 wine64 xvfb xauth locales fonts-ipafont-gothic fonts-ipafont-mincho
              libgl1-mesa-dri:i386 libgl1:i386 libglx-mesa0:i386 libasound2:i386 libasound2-plugins:i386 x11-utils)
case "${1:-all}" in
  all) wanted=("${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}") ;;
  build) wanted=("${BUILD_PACKAGES[@]}") ;;
  run) wanted=("${RUN_PACKAGES[@]}") ;;
  *) echo "setup: no part '$1' (build, run, or nothing for both)" >&2; exit 2 ;;
esac

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for p in "${wanted[@]}"; do
  have_pkg "$p" || need+=("$p")
done

if [ ${#need[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]}"
  if [[ " ${need[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# The game's texts are Shift-JIS; Wine picks code page 932 from a Japanese locale.
if [ "${1:-all}" != build ] && ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$'; then
  $SUDO sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen ja_JP.UTF-8 >/dev/null
fi
