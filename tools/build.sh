#!/usr/bin/env bash
# Configures and builds the Windows program and its tests into BUILD_DIR
# (default build/), then makes the sample game. Given targets (Game Vox), it
# builds only those, and no sample.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
bash tools/setup.sh build
. tools/arch.sh
game_arch_detect
game_arch_configure "$BUILD_DIR" "$GAME_ARCH"
. tools/compiler-launcher.sh
if [ $# -gt 0 ]; then
  cmake --build "$BUILD_DIR" -j "${BUILD_JOBS:-$(nproc)}" --target "$@"
  exit 0
fi
cmake --build "$BUILD_DIR" -j "${BUILD_JOBS:-$(nproc)}"
# The sample game the program plays, made by our own generator.
bash tools/sample.sh
