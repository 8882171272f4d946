#!/usr/bin/env bash
# The run script plays a player's own game folder in place:
#   bash run_game_folder_test.sh BUILD_DIR
# A folder that is not a game folder gets one line and nothing else happens.
# A game folder whose path has a space and Japanese characters, as a player
# has it before the first start (no data/), named from the folder above it
# while CDPATH leads to another game folder of that name: the game asks to
# make its data and, answered yes, reaches the title's first frame in that
# folder; its own Game.exe and every file it held stay as they were, and
# nothing appears in it but what the game writes anyway.
# Runs under the test command's Wine (DISPLAY and WINEPREFIX set).
set -uo pipefail
unset CDPATH
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
run_pid=
end_game() {
  [ -n "$run_pid" ] || return 0
  if kill -0 "$run_pid" 2>/dev/null; then
    # The game's own way out: its window is asked to close.
    timeout 30 wine taskkill /IM Game.exe >/dev/null 2>&1
    for _ in $(seq 1 100); do kill -0 "$run_pid" 2>/dev/null || break; sleep 0.2; done
    kill -KILL -- "-$run_pid" 2>/dev/null
  fi
  wait "$run_pid" 2>/dev/null
  run_pid=
}
trap 'end_game; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Every file under a folder with its checksum, one a line.
listing() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum); }

parent="$work/ゲーム"
folder="$parent/My Game"
mkdir -p "$folder"
cp -r "$build/sample/." "$folder/"
# The program that came with the game.
printf 'MZ: the game folder'"'"'s own program, not ours\r\n' >"$folder/Game.exe"
# Another game folder of the same name, where CDPATH leads.
decoy="$work/decoy"
mkdir -p "$decoy/My Game/default"
before=$(listing "$work")

# Not a game folder: a typo, a folder with neither default/ nor data/.
for wrong in "$parent/My Gmae" "$parent"; do
  out=$(BUILD_DIR="$build" bash "$top/tools/run.sh" --game "$wrong" 2>&1)
  rc=$?
  [ "$rc" -eq 2 ] || fail "'$wrong': exit $rc, not 2"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "'$wrong': more than one line: $out"
  case $out in *"$wrong"*) ;; *) fail "'$wrong': the line does not name the folder: $out" ;; esac
  [ "$(listing "$work")" = "$before" ] || fail "'$wrong': something was written"
done

# The game folder itself, named from the folder above it, up to the title's
# first frame; the first start's question answered yes.
marks="$work/marks.txt"
wine "$build/tests/answer_yes.exe" >"$work/answer.log" 2>&1 &
answer_pid=$!
(cd "$parent" && CDPATH="$decoy" GAME_STARTUP_MARKS="Z:${marks//\//\\}" BUILD_DIR="$build" \
  exec setsid bash "$top/tools/run.sh" --game "My Game") >"$work/run.log" 2>&1 &
run_pid=$!
for _ in $(seq 1 600); do
  grep -q '^first_frame' "$marks" 2>/dev/null && break
  kill -0 "$run_pid" 2>/dev/null || break
  sleep 0.2
done
grep -q '^first_frame' "$marks" 2>/dev/null || fail "the title's first frame was not reached: $(cat "$work/run.log")"
grep -q '^App : ver ' "$folder/Report_Game.txt" 2>/dev/null || fail "no report log in the game folder"
wait "$answer_pid" || fail "the first start asked nothing"
[ -d "$folder/data" ] || fail "the first start made no data folder"
end_game
rm -f "$marks" "$work/run.log" "$work/answer.log"

after=$(listing "$work")
# Every file the folder held is as it was, the program among them...
while IFS= read -r line; do
  grep -qxF -- "$line" <<<"$after" || fail "changed or gone: ${line#*  }"
done <<<"$before"
# ...and what is new is only what the game writes anyway.
while IFS= read -r line; do
  grep -qxF -- "$line" <<<"$before" && continue
  case ${line#*  } in
    "./ゲーム/My Game/Report_Game.txt" | "./ゲーム/My Game/Window.dat" | \
      "./ゲーム/My Game/data/"* | "./ゲーム/My Game/user_data/"*) ;;
    *) fail "the run wrote ${line#*  }" ;;
  esac
done <<<"$after"

[ "$failures" -eq 0 ] && echo "run.sh --game: passed" && exit 0
exit 1
