#!/usr/bin/env bash
# Builds the game and starts it under Wine in a game folder: by default the
# build's game/ folder, laid out from the sample game the build makes; with
# --game DIR, the game folder DIR as it stands (a game made with the kit:
# default/ or data/, bmp/, wave/, bgm/, System.ini), played in place.
#   bash tools/run.sh [ARGS...]             the sample game
#   bash tools/run.sh --game DIR [ARGS...]  the game in DIR
# ARGS go to the game as its command line.
set -euo pipefail
# A folder is named as it is given: cd does not look it up along the caller's
# CDPATH (which would also have it print the folder it went to).
unset CDPATH

GAME_FOLDER=
if [ "${1:-}" = --game ]; then
  if [ $# -lt 2 ]; then
    echo "run.sh: --game needs a game folder: bash tools/run.sh --game DIR [ARGS...]" >&2
    exit 2
  fi
  # Checked before anything is built or started: a folder given with a typo
  # gets its one line at once, and nothing is written anywhere.
  if [ ! -d "$2" ]; then
    echo "run.sh: there is no folder '$2'" >&2
    exit 2
  fi
  if [ ! -d "$2/default" ] && [ ! -d "$2/data" ]; then
    echo "run.sh: '$2' is not a game folder: it holds neither default/ nor data/" >&2
    exit 2
  fi
  GAME_FOLDER=$(cd "$2" && pwd)
  shift 2
fi

cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
bash tools/setup.sh
if [ -n "$GAME_FOLDER" ]; then
  # The program runs from the build: nothing is copied into the player's
  # folder, whose own Game.exe stays as it was. The game reads and writes
  # everything in its working folder; Vox.dll is found beside the program.
  bash tools/build.sh Game Vox
  PROGRAM="$PWD/$BUILD_DIR/Game.exe"
  case $BUILD_DIR in /*) PROGRAM="$BUILD_DIR/Game.exe" ;; esac
else
  bash tools/build.sh
  GAME_FOLDER=${GAME_DIR:-$BUILD_DIR/game}
  mkdir -p "$GAME_FOLDER"
  cp "$BUILD_DIR/Game.exe" "$GAME_FOLDER/"
  [ -f "$BUILD_DIR/Vox.dll" ] && cp "$BUILD_DIR/Vox.dll" "$GAME_FOLDER/"
  cp -r "$BUILD_DIR/sample/." "$GAME_FOLDER/"
  PROGRAM=Game.exe
fi
. tools/wine-env.sh
wine_env_setup "$BUILD_DIR"
if [ -z "${DISPLAY:-}" ]; then
  trap wine_env_stop EXIT
  wine_env_start
else
  wine_env_prefix
fi
cd "$GAME_FOLDER"
wine "$PROGRAM" "$@"
