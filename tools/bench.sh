#!/usr/bin/env bash
# Builds the benchmarks and runs each of them several times, then prints every
# figure's median and spread (minimum to maximum over the runs):
#   the play step of the crowded stage, natively (release build with debug
#   information, build-bench/) and under Wine;
#   a sample stage's screen per frame on each back end under Wine (play step
#   and drawing, the drawing alone, the present without pacing), its file's
#   load and its set-up;
#   the busy frame on each back end, and its floor: the same frame through
#   Direct3D with the fewest draw calls (the ratio is printed), by a program
#   of its own and, turn about with the sprite batch, on the game's own
#   device in one process (the median ratio of the turns is printed); on
#   Direct3D also drawn at once, without the draw queue (the ratio is printed);
#   the game's start to its first presented frame, and each step of it (the
#   steps the game notes for the benchmark, from the process's start to the
#   title's first frame), beside its floor: the least Direct3D program's start
#   to its first frame, the two started turn about (the ratio of the start to
#   the floor and the system report's one second is printed);
#   the idle game's share of a core on its title, world map and paused stage,
#   each beside its floor (the least Direct3D program, start_floor);
#   the game's memory in the same three places on each back end, beside the
#   floor's measured the same way: the resident set and its anonymous part
#   (MB), MEM_SECONDS after the place has settled.
# RUNS (default 5) sets the runs of each; STAGES the sample stages drawn;
# PARTS (default "frames idle memory") the parts run.
# Benchmarks are timings, not tests: on a busy machine the spread shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-5}
STAGES=${STAGES:-Meadow.stg4_001 Castle.stg4_000}
BUILD_DIR=${BUILD_DIR:-build}
BENCH_HOST_DIR=${BENCH_HOST_DIR:-build-bench}
JOBS=${JOBS:-4}
IDLE_ROUNDS=${IDLE_ROUNDS:-5}
IDLE_SECONDS=${IDLE_SECONDS:-8}
MEM_ROUNDS=${MEM_ROUNDS:-2}
MEM_SECONDS=${MEM_SECONDS:-8}
PARTS=${PARTS:-frames idle memory}
part() { case " $PARTS " in *" $1 "*) return 0 ;; *) return 1 ;; esac; }

if part frames || [ ! -f "$BUILD_DIR/build.ninja" ]; then
  bash tools/build.sh >/dev/null
else
  # The idle game and its memory need only the program, its floor and the sample game.
  cmake --build "$BUILD_DIR" -j "$JOBS" --target Game Vox >/dev/null
  bash tools/sample.sh >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$JOBS" --target start_floor idle_bench >/dev/null
if part frames; then
  cmake --build "$BUILD_DIR" -j "$JOBS" --target play_step_bench stage_draw_bench blit_bench d3d_floor_bench startup_bench >/dev/null
  if [ ! -f "$BENCH_HOST_DIR/build.ninja" ]; then
    . tools/compiler-launcher.sh
    compiler_launcher "$BENCH_HOST_DIR"
    cmake -S . -B "$BENCH_HOST_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-g -fno-omit-frame-pointer" \
      "${COMPILER_LAUNCHER[@]}" >/dev/null
  fi
  cmake --build "$BENCH_HOST_DIR" -j "$JOBS" --target play_step_bench >/dev/null
fi

results=$(mktemp)
log=$(mktemp)
trap 'rm -f "$results" "$log"' EXIT

# run LABEL COMMAND...: the BENCH lines of one run, each figure named LABEL.KEY.
run() {
  local label=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    echo "bench: $label: $* failed:" >&2
    tail -n 5 "$log" >&2
  fi
  sed -n "s/^BENCH \([^ ]*\) \([^ ]*\).*/$label.\1 \2/p" "$log" | tr -d '\r' | tee -a "$results"
}

echo "bench: $RUNS runs each; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
if part frames; then
  for _ in $(seq "$RUNS"); do run native "$BENCH_HOST_DIR/tests/host/play_step_bench"; done
fi

. tools/wine-env.sh
wine_env_setup "$BUILD_DIR"
trap 'wine_env_stop; rm -f "$results" "$log"' EXIT
wine_env_start >/dev/null
exe() { bash tools/wine-run.sh "$BUILD_DIR/tests/$1.exe" "${@:2}"; }
if part frames; then
  for _ in $(seq "$RUNS"); do
    run wine exe play_step_bench
    for stage in $STAGES; do
      run "wine.${stage%%.*}" exe stage_draw_bench d3d "$stage"
      run "wine.${stage%%.*}" exe stage_draw_bench ddraw "$stage"
    done
    run wine exe blit_bench
    run wine exe d3d_floor_bench
  done
  # The game and its floor, RUNS starts each.
  run wine exe startup_bench "$RUNS"
fi

# The processor time (clock ticks, user and system, all threads) of a process.
ticks() {
  local v
  v=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $12 + $13 }')
  echo "${v:-0}"
}
# The Linux processes of this run's Wine whose command line holds the text.
wine_processes() {
  local f p
  for f in $(grep -lsF -- "$1" /proc/[0-9]*/cmdline); do
    p=${f#/proc/}
    p=${p%/cmdline}
    if { tr '\0' '\n' <"/proc/$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then echo "$p"; fi
  done
}
# measure_idle WHAT PROGRAM SECONDS: the share of a core the program's
# process, the Wine server and the X server took together over the seconds,
# as a BENCH line idle.WHAT_share.
measure_idle() {
  local what=$1 program=$2 seconds=$3 game servers p t k hz t0 t1
  game=$(wine_processes "$program")
  servers="$(wine_processes wineserver) $WINE_ENV_XVFB"
  hz=$(getconf CLK_TCK)
  declare -A before=()
  t0=$(date +%s.%N)
  for p in $game $servers; do before[$p]=$(ticks "$p"); done
  if [ "${IDLE_THREADS:-0}" = 1 ]; then
    for t in $(for p in $game; do echo /proc/$p/task/*; done); do before[${t#/proc/}]=$(ticks "${t#/proc/}"); done
  fi
  sleep "$seconds"
  declare -A after=()
  for k in "${!before[@]}"; do after[$k]=$(ticks "$k"); done
  t1=$(date +%s.%N)
  # share KEYS...: the share of a core the processes or threads took.
  share() {
    local sum=0 k
    for k in "$@"; do sum=$((sum + ${after[$k]:-0} - ${before[$k]:-0})); done
    awk -v s="$sum" -v hz="$hz" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.3f", s / hz / (t1 - t0) }'
  }
  echo "idle.${what}_share $(share $game $servers)" | tee -a "$results"
  if [ "${IDLE_THREADS:-0}" = 1 ]; then
    echo "  $program $(share $game), Wine server $(share $(wine_processes wineserver)), X server $(share "$WINE_ENV_XVFB")"
    for t in "${!before[@]}"; do
      case $t in */task/*) echo "    $(share "$t") $(cat "/proc/$t/comm" 2>/dev/null)" ;; esac
    done | sort -nr | awk '$1 > 0'
  fi
}

# drive_places MEASURE ARGS...: runs idle_bench with the arguments (rounds,
# seconds, then the back end) and, for each IDLE line it prints (the program
# it has just left settled, and for how long), calls MEASURE with the place,
# the program and the seconds, then tells it to go on. MEASURE is called
# after the floor too, with the place the floor stood beside.
drive_places() {
  local measure=$1 idle_log idle_done idle_driver seen=0 lines what program seconds place=
  shift
  idle_log=$(mktemp)
  # ...and the driver waits for this file before it closes the program measured.
  idle_done=$(mktemp -u)
  wine "$BUILD_DIR/tests/idle_bench.exe" "$1" "$2" "Z:${idle_done//\//\\}" "${@:3}" >"$idle_log" 2>&1 </dev/null &
  idle_driver=$!
  while kill -0 "$idle_driver" 2>/dev/null; do
    lines=$(grep -c '^IDLE ' "$idle_log" || true)
    if [ "$lines" -gt "$seen" ]; then
      seen=$((seen + 1))
      read -r _ what program seconds < <(grep '^IDLE ' "$idle_log" | tr -d '\r' | sed -n "${seen}p")
      "$measure" "$what" "$program" "$seconds" "$place"
      touch "$idle_done"
      place=$what
    fi
    sleep 0.1
  done
  wait "$idle_driver" || { echo "bench: idle_bench failed:" >&2; grep -v '^IDLE ' "$idle_log" | tail -n 20 >&2; }
  rm -f "$idle_log" "$idle_done"
}

# The idle game and its floor: the share of a core, and its ratio to the
# floor measured next to it.
idle_place() {
  measure_idle "$1" "$2" "$3"
  if [ "$1" = floor ] && [ -n "$4" ]; then
    awk -v p="$4" '$1 == "idle." p "_share" { g = $2 } $1 == "idle.floor_share" { f = $2 }
      END { if (f > 0) printf "idle.%s_over_floor %.3f\n", p, g / f }' <(tail -n 2 "$results") | tee -a "$results"
  fi
}
if part idle; then drive_places idle_place "$IDLE_ROUNDS" "$IDLE_SECONDS"; fi

# The memory of the game and of its floor once left the seconds: the resident
# set and its anonymous part (MB) of the program's process, as lines
# mem.BACKEND.PLACE_rss and _anon (the floor: mem.floor_rss and _anon,
# whichever back end the game beside it ran on).
memory_place() {
  local p label kb
  sleep "$3"
  label=mem.$MEM_BACKEND.$1
  [ "$1" = floor ] && label=mem.floor
  for p in $(wine_processes "$2"); do
    for kb in VmRSS:rss RssAnon:anon; do
      awk -v k="${kb%%:*}:" -v l="${label}_${kb#*:}" '$1 == k { printf "%s %.1f\n", l, $2 / 1024 }' "/proc/$p/status"
    done
  done | tee -a "$results"
}
if part memory; then
  for MEM_BACKEND in d3d ddraw; do drive_places memory_place "$MEM_ROUNDS" "$MEM_SECONDS" "$MEM_BACKEND"; done
fi
echo "bench: load after: $(cut -d' ' -f1-3 /proc/loadavg)"

awk '
{ v[$1] = v[$1] " " $2; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
END {
  printf "%-44s %10s %10s %10s %4s\n", "figure (ms; mem.: MB)", "median", "min", "max", "runs"
  for (i = 1; i <= n; ++i) {
    k = order[i]; c = split(substr(v[k], 2), a, " ")
    for (x = 1; x <= c; ++x) for (y = x + 1; y <= c; ++y) if (a[y] + 0 < a[x] + 0) { t = a[x]; a[x] = a[y]; a[y] = t }
    med[k] = (c % 2) ? a[(c + 1) / 2] : (a[c / 2] + a[c / 2 + 1]) / 2
    printf "%-44s %10.3f %10.3f %10.3f %4d\n", k, med[k], a[1], a[c], c
  }
  f = "wine.busy_frame_d3d_floor_ms"
  if (med[f] > 0) {
    printf "\nbusy frame over its Direct3D floor: sprite batch %.2fx, blit by blit %.2fx\n",
      med["wine.busy_frame_d3d_batch_ms"] / med[f], med["wine.busy_frame_d3d_blits_ms"] / med[f]
  }
  d = "wine.busy_frame_d3d_batch_over_device_floor"
  if (med[d] > 0) printf "sprite batch over its floor on the same device, turn about in one process: %.2fx\n", med[d]
  o = "wine.busy_frame_d3d_batch_at_once_ms"
  if (med[o] > 0) {
    printf "busy frame queued over drawn at once: sprite batch %.2fx, blit by blit %.2fx\n",
      med["wine.busy_frame_d3d_batch_ms"] / med[o], med["wine.busy_frame_d3d_blits_ms"] / med["wine.busy_frame_d3d_blits_at_once_ms"]
  }
  for (i = 1; i <= n; ++i) if (order[i] ~ /^idle\..*_over_floor$/) {
    if (!idle) printf "\nthe idle game over its floor (share of a core with its servers, median of %d pairs):\n", split(substr(v[order[i]], 2), a, " ")
    idle = 1
    p = order[i]; sub(/^idle\./, "", p); sub(/_over_floor$/, "", p)
    printf "  %-8s %.2fx (%.3f against %.3f)\n", p, med[order[i]], med["idle." p "_share"], med["idle.floor_share"]
  }
  if (med["mem.floor_rss"] > 0) {
    printf "\nmemory of the game beside its floor (%.0f MB resident, %.0f MB anonymous), MB:\n", med["mem.floor_rss"], med["mem.floor_anon"]
    for (i = 1; i <= n; ++i) if (order[i] ~ /^mem\.(d3d|ddraw)\..*_rss$/) {
      p = substr(order[i], 1, length(order[i]) - 4)
      printf "  %-20s resident %6.0f (+%4.0f), anonymous %6.0f (+%4.0f)\n", substr(p, 5), med[p "_rss"],
        med[p "_rss"] - med["mem.floor_rss"], med[p "_anon"], med[p "_anon"] - med["mem.floor_anon"]
    }
  }
  s = "wine.startup_floor_ms"
  if (med[s] > 0) {
    printf "start to the first frame over its floor and the one-second clock measurement: %.2fx (%.0f ms / (%.0f ms + 1000 ms))\n",
      med["wine.startup_first_frame_ms"] / (med[s] + 1000), med["wine.startup_first_frame_ms"], med[s]
  }
}' "$results"
