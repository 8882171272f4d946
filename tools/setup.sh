#!/usr/bin/env bash
# Installs, from Debian's packages, what building and testing the game needs.
# Does nothing (quickly) when everything is already there.
#   bash tools/setup.sh         the build's and the run's parts
#   bash tools/setup.sh build   what the checks and the builds need: the
#                               compilers, CMake, the test framework
#   bash tools/setup.sh native  of those, what the checks' parts that need no
#                               Windows compiler use: Python, g++, CMake,
#                               Ninja, clang-format
#   bash tools/setup.sh run     what running the game and its tests needs
#                               beyond that: Wine, a virtual display, fonts
#   bash tools/setup.sh fuzz    what the fuzz targets' build needs beyond the
#                               build's part: clang and its libFuzzer
# tools/test.sh installs the native part first where it is missing (a small
# install; those checks then run during the rest of the build's part), then
# the build's part, then the run's part while the checks and the build run;
# tools/fuzz.sh the fuzz part, which nothing else uses (on a new machine whose
# tests run on two cores, and so are not fuzzed, some ten packages, a
# 10-second install on two cores with the build's part already there).
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi

NATIVE_PACKAGES=(cmake ninja-build clang-format python3 g++)
BUILD_PACKAGES=("${NATIVE_PACKAGES[@]}" g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
                mingw-w64-i686-dev g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                mingw-w64-x86-64-dev googletest libstb-dev sox libsox-fmt-base)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
RUN_PACKAGES=(wine wine64 xvfb xauth locales fonts-ipafont-gothic fonts-ipafont-mincho x11-utils)
# The 32-bit Wine and the 32-bit libraries the game loads in it, where the game
# runs as the 32-bit program it ships as (tools/arch.sh). A machine whose
# kernel cannot run 32-bit programs runs the 64-bit build instead: there they
# are some 180 packages (950 MB) that nothing can run, whose install took 59 s
# of processor time on two cores from the package cache alone.
RUN_PACKAGES_32=(wine32:i386 libgl1-mesa-dri:i386 libgl1:i386 libglx-mesa0:i386 libasound2:i386
                 libasound2-plugins:i386)
case "${1:-all}" in
  all) wanted=("${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}") ;;
  build) wanted=("${BUILD_PACKAGES[@]}") ;;
  native) wanted=("${NATIVE_PACKAGES[@]}") ;;
  run) wanted=("${RUN_PACKAGES[@]}") ;;
  fuzz) wanted=("${FUZZ_PACKAGES[@]}") ;;
  *) echo "setup: no part '$1' (build, native, run, fuzz, or nothing for the first two)" >&2; exit 2 ;;
esac
if [ "${1:-all}" = all ] || [ "$1" = run ]; then
  . tools/arch.sh
  game_arch_detect 2>/dev/null
  if [ "$GAME_ARCH" = win32 ]; then
    wanted+=("${RUN_PACKAGES_32[@]}")
  fi
fi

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
if { [ "${1:-all}" = all ] || [ "$1" = run ]; } && ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$'; then
  $SUDO sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen ja_JP.UTF-8 >/dev/null
fi
