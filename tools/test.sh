#!/usr/bin/env bash
# Builds everything and runs all tests: the Windows tests under Wine on a virtual
# display, and the data layer natively under the sanitizers.
# Extra arguments go to ctest (for example -R Record or -L gfx).
# Each phase prints its wall time as it ends, and all of them at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}

PHASE_TIMES=()
RUN_START=$SECONDS
# The processor time (user and system, in seconds) of the finished children
# of this script so far: a phase's share of it, set beside its wall time,
# tells what the phase would take on fewer cores (on two cores, at least half
# of it), whatever else the machine was doing.
# children_cpu VAR sets VAR to it (the shell's own `times`, not a subshell's).
CPU_TIMES_FILE=$(mktemp)
trap 'rm -f "$CPU_TIMES_FILE"' EXIT
children_cpu() {
  times >"$CPU_TIMES_FILE"
  printf -v "$1" '%s' "$(tail -n 1 "$CPU_TIMES_FILE" |
    awk '{ s = 0; for (i = 1; i <= NF; i++) { split($i, p, "m"); s += p[1] * 60 + p[2] } printf "%d", s }')"
}
phase_start() {
  PHASE_NAME=$1
  PHASE_START=$SECONDS
  children_cpu PHASE_CPU_START
  echo "== $PHASE_NAME"
}
phase_end() {
  local took=$((SECONDS - PHASE_START)) cpu
  children_cpu cpu
  cpu=$((cpu - PHASE_CPU_START))
  PHASE_TIMES+=("$(printf '%6d s %7d s  %s' "$took" "$cpu" "$PHASE_NAME")")
  echo "== done in $took s ($cpu s of processor time): $PHASE_NAME"
}

# The includes keep to the layers (tools/layer_list.py, the graph of
# tools/game-libraries.cmake), every function is defined beside the header
# that declares it, no code calls the C library's unchecked string functions,
# and the stage and the data files reach the global game data and the stage
# host no more often than their ceilings allow (tools/stage-reaches.txt), and
# the tests change the program's globals only through their keeper; each
# runs alone too. Then the checks themselves are tested on planted faults, the
# compilers' half of the ban (tools/banned_calls.h) among them. What they need
# (Python, the compilers) is installed first: nothing to do once it is. What
# only the tests under Wine need (Wine, the virtual display, the fonts) is
# installed beside the checks and the build (below).
phase_start "layer check: includes against the layer graph, definitions beside their headers, unchecked string calls, reaches past the stage's world; the checks' own test"
# kill_tree PID: the process and everything it started, the process first
# (a shell waiting on a command runs its traps once that command has ended).
kill_tree() {
  local children child
  children=$(pgrep -P "$1" || true)
  kill "$1" 2>/dev/null || true
  for child in $children; do kill_tree "$child"; done
}
# background_cleanup: what runs beside the run ends with it.
background_cleanup() {
  local pid
  for pid in ${WIN32_PID:-} ${TEST_CHECKS_NATIVE_PID:-} ${TEST_CHECKS_PID:-} ${WINE_PREFIX_PID:-} ${DESKTOP_PID:-} ${BESIDE_PID:-} ${FUZZ_PID:-}; do kill_tree "$pid"; done
}
trap 'background_cleanup; rm -f "$CPU_TIMES_FILE"' EXIT
# The checks' own test runs its parts at once on every core, the checks
# themselves (a few seconds, one core each) beside it; its output follows
# theirs. Its parts that need no Windows compiler (Python, g++, CMake, Ninja
# and clang-format alone) start before the compilers' install, at a lower
# priority: the install waits on the network and the disk much of its time,
# and those parts take that time. On a new machine their tools are installed
# first, a smaller install. The others start once the compilers are installed.
mkdir -p "$BUILD_DIR"
TEST_CHECKS_NATIVE_LOG="$BUILD_DIR/test-checks-native.txt"
TEST_CHECKS_LOG="$BUILD_DIR/test-checks.txt"
for tool in python3 g++ cmake ninja clang-format; do
  command -v "$tool" >/dev/null || { bash tools/setup.sh native; break; }
done
nice -n 10 python3 tools/test-checks.py --parts native >"$TEST_CHECKS_NATIVE_LOG" 2>&1 &
TEST_CHECKS_NATIVE_PID=$!
bash tools/setup.sh build
# Where only the 64-bit program can run, the 32-bit one (the game proper) is
# still compiled, so that it never stops building; it is not run here. It
# needs nothing of the rest of the run, so it is built from here on beside
# everything else, at the lowest priority: on the time the checks (one core),
# the tests (waiting on Wine much of their time) and the ends of the other
# builds leave idle. The run waits for it after the tests under Wine; a failure
# to build fails the run. BUILD_JOBS limits its compile jobs too.
. tools/arch.sh
ARCH_GIVEN=${GAME_ARCH:-}
game_arch_detect 2>/dev/null
WIN32_PID=
if [ "$GAME_ARCH" = win64 ]; then
  WIN32_LOG="$BUILD_DIR/win32-build.txt"
  WIN32_START=$SECONDS
  (
    renice -n 19 "$BASHPID" >/dev/null
    game_arch_configure "$BUILD_DIR-win32" win32 -DGAME_TESTS=OFF
    . tools/compiler-launcher.sh
    cmake --build "$BUILD_DIR-win32" -j "${BUILD_JOBS:-$(nproc)}" --target Game Vox layout_check
    python3 tools/check-build-flags.py "$BUILD_DIR-win32"
  ) >"$WIN32_LOG" 2>&1 &
  WIN32_PID=$!
fi
# A new Wine prefix takes its half a minute mostly waiting on Wine's own
# start-up: it is made beside the checks and the build, once Wine is
# installed, on a display of its own that ends with it; the Wine start finds
# it made. The tests that need the desktop to themselves get a copy of it
# (below). Made or not, its display and Wine server end with the job: one
# that failed (a setting Wine did not take; the Wine start then makes the
# prefix again) left its display running to the end of the machine.
# On a new machine Wine is installed first, beside the checks and the build
# as well: the install waits on the disk much of its time, which they do
# not. A run cut short leaves the install to finish (a package manager
# stopped halfway leaves the system's packages half installed): it ignores
# the signals that end the run, and the prefix is made once it has written
# how it ended.
SETUP_STATUS="$BUILD_DIR/setup-run-status"
rm -f "$SETUP_STATUS"
(
  trap '' TERM INT HUP
  rc=0
  bash tools/setup.sh run >"$BUILD_DIR/setup-run.txt" 2>&1 || rc=$?
  echo "$rc" >"$SETUP_STATUS"
) &
SETUP_PID=$!
WINE_PREFIX_PID=
(
  while [ ! -s "$SETUP_STATUS" ]; do sleep 1; done
  [ "$(cat "$SETUP_STATUS")" = 0 ] || exit 1
  . tools/wine-env.sh
  wine_env_setup "$BUILD_DIR" wineprefix
  trap 'exit 1' TERM
  trap 'wine_env_stop' EXIT
  wine_env_start
  wine_env_stop
  wine_env_copy_prefix wineprefix-desktop
) >"$BUILD_DIR/wine-prefix.txt" 2>&1 &
WINE_PREFIX_PID=$!
python3 tools/test-checks.py --parts windows >"$TEST_CHECKS_LOG" 2>&1 &
TEST_CHECKS_PID=$!
python3 tools/check-layers.py
python3 tools/check-definitions.py
python3 tools/check-unsafe-calls.py
python3 tools/count-stage-reaches.py --check
python3 tools/check-test-globals.py
python3 tools/check-named-values.py
# Every file in the house format (.clang-format).
python3 tools/check-format.py
test_checks_rc=0
wait "$TEST_CHECKS_NATIVE_PID" || test_checks_rc=$?
TEST_CHECKS_NATIVE_PID=
wait "$TEST_CHECKS_PID" || test_checks_rc=$?
TEST_CHECKS_PID=
cat "$TEST_CHECKS_NATIVE_LOG" "$TEST_CHECKS_LOG"
[ "$test_checks_rc" -eq 0 ] || exit "$test_checks_rc"
phase_end
phase_start "build: Windows program and tests, sample game"
bash tools/build.sh
phase_end
# What the tests under Wine do not need runs beside them, as they wait on
# Wine, the display and the game's frames for much of their time: the checks
# of what the Windows build made, and the native data layer, built and tested
# under the sanitizers. On two cores the checks and the native build take
# the time the Wine tests leave idle, and the native tests the cores that
# the desktop's tests (one at a time) leave after them. They run at a lower
# priority than the tests under Wine, so that what is timed on the desktop
# keeps its pace, and the native build on idle time only (the scheduler's
# idle policy): at nice 10 the compilers still took a share of the cores,
# and each compile beside a Wine test costs the test processor time (caches,
# Wine's server, the switches between them). In two pairs of runs started
# at the same moment on two cores each, with the renderer's setting below as
# well, the Wine tests and what followed them took 49 s and 23 s less than at
# nice 10 (the Wine tests 880 s against 1,034 s and 935 s against 1,014 s).
# What is left of the build when the Wine tests end runs after them at the
# normal priority (below). The native tests start when the other Wine tests
# have ended, not before: beside them, as many as the cores or more, a native test at
# a lower priority could wait past its time limit. The run waits for all of
# it after the tests under Wine; its output follows there, each step's times
# are listed with the phases ("beside:"), and a failure fails the run.
. tools/host-build.sh
BESIDE_LOG="$BUILD_DIR/beside-wine.txt"
BESIDE_TIMES="$BUILD_DIR/beside-wine-times.txt"
NATIVE_GO="$BUILD_DIR/native-tests-go"
rm -f "$NATIVE_GO" "$BESIDE_TIMES"
BESIDE_START=$SECONDS
(
  renice -n 10 "$BASHPID" >/dev/null
  CPU_TIMES_FILE=$(mktemp)
  PHASE_TIMES=()
  trap 'printf "%s\n" "${PHASE_TIMES[@]}" >"$BESIDE_TIMES"; rm -f "$CPU_TIMES_FILE"' EXIT
  rc=0
  built=true
  phase_start "beside: build: native data layer (sanitizers)"
  if (chrt -i -p 0 "$BASHPID" 2>/dev/null || true; host_build); then
    python3 tools/check-build-flags.py --native "$HOST_BUILD_DIR" || rc=1
    python3 tools/check-layers.py --build "$HOST_BUILD_DIR" || rc=1
  else
    built=false
    rc=1
  fi
  phase_end
  # The mutable globals against their ceiling, read from the declarations
  # and checked against the objects the compiler made
  # (tools/count-globals.py). The layers as the build saw them: the headers
  # each library's objects read (the compiler's dependency output) and what
  # it links (CMake's graph).
  phase_start "beside: globals: the mutable globals against their ceiling; no object trusts another's registers; the unity build's batches"
  python3 tools/count-globals.py --check --objects "$BUILD_DIR" || rc=1
  python3 tools/check-layers.py --build "$BUILD_DIR" || rc=1
  python3 tools/check-build-flags.py "$BUILD_DIR" || rc=1
  python3 tools/check-unity.py "$BUILD_DIR" || rc=1
  phase_end
  while [ ! -e "$NATIVE_GO" ]; do sleep 1; done
  phase_start "beside: native data-layer tests (sanitizers), from the end of the other Wine tests"
  if $built; then
    ctest --test-dir "$HOST_BUILD_DIR" --output-on-failure -j "$(nproc)" "$@" || rc=1
  else
    echo "test.sh: the native build failed; its tests are not run"
  fi
  phase_end
  exit $rc
) >"$BESIDE_LOG" 2>&1 &
BESIDE_PID=$!

phase_start "Wine start"
wait "$SETUP_PID" || true
# An install that ended without saying how (killed outright) leaves the
# prefix job waiting for its word: it is ended, and the prefix made below.
[ -s "$SETUP_STATUS" ] || kill_tree "$WINE_PREFIX_PID"
wait "$WINE_PREFIX_PID" || true
WINE_PREFIX_PID=
# Nothing to do when the install beside the build did everything; its
# failure is shown here, and the install tried again.
if ! bash tools/setup.sh run; then
  cat "$BUILD_DIR/setup-run.txt"
  echo "test.sh: what the tests under Wine need could not be installed (above)"
  exit 1
fi
# The form chosen before Wine was installed (on a new machine, by running a
# 32-bit program of a few bytes) is the one Wine's own 32-bit server tells.
if [ -z "$ARCH_GIVEN" ] && [ "$(unset GAME_ARCH; game_arch_detect 2>/dev/null; echo "$GAME_ARCH")" != "$GAME_ARCH" ]; then
  echo "test.sh: the build is for $GAME_ARCH, but Wine's 32-bit server says otherwise (tools/arch.sh)"
  exit 1
fi
. tools/wine-env.sh
wine_env_setup "$BUILD_DIR" wineprefix
# The software renderer compiles each shader of a test program as the program
# first draws with it, by default with LLVM's optimizations. The tests draw
# small pictures a few times each, where the optimizing compile costs more
# than it saves: the graphics tests' both-back-ends suites in one process took
# 27.5 s of processor time with it and 22.4 s without (same pictures, every
# test passing). Not for the game (tools/run.sh), which draws every frame.
export GALLIVM_PERF=nopt
wine_env_pid_cache
# A run cut short also ends what runs beside the tests.
trap 'background_cleanup; wine_env_stop; rm -f "$CPU_TIMES_FILE"' EXIT
wine_env_start
# Every death of Wine itself that tools/wine-run.sh sees, one a line; the
# folder of its runs' output files starts empty.
export WINE_DEATH_LOG="$WINE_ENV_BUILD/wine-deaths.txt"
: >"$WINE_DEATH_LOG"
rm -rf "$WINE_ENV_BUILD/wine-run-output"
wine_env_hold_desktop
wine_env_pid_cache_loaded
# The sound devices of a new prefix are set up by their first opening: once,
# here, rather than by many tests at the same moment.
timeout 120 bash tools/wine-run.sh "$BUILD_DIR/tests/warm_audio.exe" ||
  echo "test.sh: the sound devices did not open (exit $?); the sound tests will say why"
# ctest lists each test program's tests (running it under Wine) when it first
# reads the build's tests after a build, and writes the list in pieces: a
# second ctest reading the build's tests meanwhile (the desktop's, below)
# would read a list cut short, or write its own over it. They are listed
# here, once, before either runs.
if ! ctest --test-dir "$BUILD_DIR" -N >"$BUILD_DIR/ctest-list.txt" 2>&1; then
  cat "$BUILD_DIR/ctest-list.txt"
  echo "test.sh: the tests could not all be listed (above); the runs below will say which"
fi
phase_end

# The tests that need the desktop (or the input queue) to themselves (the
# serial block) run one at a time on a desktop of their own: a display, a
# Wine prefix and server apart from the other tests', whose windows cannot
# come forward over theirs, take their activation or their keys. They wait
# on the game's frames much of their time, so they run beside the other
# tests under Wine, from the start, and keep their pace at a higher priority
# than those (which leave their waits to them).
# They press keys and read the picture off the screen; the game plays only
# while it is the active application, and under the 32-bit Wine it now and
# then is not although its window is in front (tests/app/sample_game_run.cpp
# tells it again when a key shows nothing). As a safety net a failed one runs
# up to twice more: its first failure stays in the output, one that fails
# every time fails the run, and the closing lines tell which. Play and game
# flow are proven without a window (tests/replays, tests/scenes).
# ctest keeps the state of a run (the list of failed tests the reruns read)
# in the folder it runs in: the block runs in a folder of its own that lists
# the build's tests (ctest_view).
ctest_view() {
  local view="$1/ctest-$2"
  rm -rf "$view"
  mkdir -p "$view/tests"
  cp "$1/CTestTestfile.cmake" "$view/"
  cp "$1/tests/CTestTestfile.cmake" "$view/tests/"
  CTEST_VIEW=$view
}
DESKTOP_LOG="$BUILD_DIR/desktop-tests.txt"
DESKTOP_REPORT="$BUILD_DIR/desktop-tests-report.txt"
DESKTOP_TIMES="$BUILD_DIR/desktop-tests-times.txt"
rm -f "$DESKTOP_REPORT" "$DESKTOP_TIMES"
DESKTOP_START=$SECONDS
(
  CPU_TIMES_FILE=$(mktemp)
  PHASE_TIMES=()
  WINE_ENV_XVFB=
  trap 'exit 1' TERM
  wine_env_setup "$BUILD_DIR" wineprefix-desktop
  trap 'printf "%s\n" "${PHASE_TIMES[@]}" >"$DESKTOP_TIMES"; rm -f "$CPU_TIMES_FILE"; wine_env_stop' EXIT
  wine_env_start
  export WINE_DEATH_LOG="$WINE_ENV_BUILD/wine-deaths-desktop.txt"
  : >"$WINE_DEATH_LOG"
  wine_env_hold_desktop
  timeout 120 bash tools/wine-run.sh "$BUILD_DIR/tests/warm_audio.exe" ||
    echo "test.sh: the sound devices of the desktop's prefix did not open (exit $?); the sound tests will say why"
  ctest_view "$BUILD_DIR" desktop
  . tools/ctest-reruns.sh
  rc=0
  phase_start "beside: Windows tests under Wine that need the desktop to themselves (serial block), on a desktop of their own"
  ctest_with_reruns "Desktop tests (serial block)" 2 "$CTEST_VIEW" -L '_serial$' "$@" || rc=1
  phase_end
  printf '%s' "$RERUN_REPORT" >"$DESKTOP_REPORT"
  exit $rc
) >"$DESKTOP_LOG" 2>&1 &
DESKTOP_PID=$!

# CI also fuzzes every loader for a short while; inputs that fail are kept
# under tests/fuzz and replayed by the native suite from then on. The fuzz
# build and runs take the processor time the tests leave idle (the tests
# under Wine wait on Wine much of their time): they start with the Wine
# tests, run at the lowest priority, and their output follows the desktop's
# tests' and the native tests'. The runs take FUZZ_CI_BUDGET seconds
# (default 60) in all, each target its share of them on this machine's
# cores, at least 5 s (FUZZ_CI_SECONDS sets it); but they end with the tests
# under Wine, never after them: what is running then stops where it is, and
# the targets not yet
# started wait for another run (tools/fuzz.sh starts them in a new order
# each time). Only the fuzz build and its seeds, if not done by then, are
# finished: a target that stops compiling fails the run. Two cores leave no
# time idle: there the build alone took a tenth of the run's processor time
# and no target ever ran before the tests ended, so none is built (the
# native tests compile every target's code and replay every input kept
# for it).
FUZZ_PID=
if [ "${CI:-}" = true ] && [ "$(nproc)" -le 2 ]; then
  echo "== fuzz targets: not built or run on $(nproc) core(s), which the tests keep busy"
elif [ "${CI:-}" = true ]; then
  fuzz_targets=$(grep -c '^fuzz_target(' fuzz/targets.cmake)
  fuzz_seconds=${FUZZ_CI_SECONDS:-$(( ${FUZZ_CI_BUDGET:-60} * $(nproc) / fuzz_targets ))}
  [ "$fuzz_seconds" -ge 5 ] || fuzz_seconds=5
  FUZZ_LOG="$BUILD_DIR/fuzz-ci.txt"
  export FUZZ_STOP_FILE="$BUILD_DIR/fuzz-stop"
  rm -f "$FUZZ_STOP_FILE"
  FUZZ_START=$SECONDS
  nice -n 19 bash tools/fuzz.sh "$fuzz_seconds" >"$FUZZ_LOG" 2>&1 &
  FUZZ_PID=$!
fi
status=0
# A test under Wine waits (on its window, the display, Wine's own server) for
# some of its time: on more than two cores, two more at once than the cores
# keep them busy. On two cores the tests keep both busy by themselves, and each
# test beside another on the same core costs more processor time (caches, Wine's
# server, the switches between them): the Wine tests alone on two cores took
# 1,065-1,140 s of the machine's processor time four at once, 1,027 s three
# at once and 975 s two at once, in about the same wall time (551 s, its
# idle tenth taken by what runs beside them). There they run as many at once
# as there are cores. WINE_TEST_JOBS sets it. Each test program also runs
# whole, twice and shuffled in one process, started first (tests/CMakeLists.txt).
# A failed one runs once more, as the serial block's do: its first failure
# stays in the output, and one that fails again fails the run. The closing
# lines list the two apart: those that failed every time, and those that
# passed on a run again (tools/ctest-reruns.sh).
# wait_beside PID WHAT START: waits for a job that ran beside the tests and
# lists the wait as a phase; the job's exit status. Its processor time counts
# in the phase during which it ended (the shell collects a finished job at
# once), here only when it ends during the wait.
wait_beside() {
  local waited=$SECONDS before after rc=0
  children_cpu before
  wait "$1" || rc=$?
  children_cpu after
  PHASE_TIMES+=("$(printf '%6d s %7d s  %s' "$((SECONDS - waited))" "$((after - before))" \
    "$2, after the Wine tests (all of it: $((SECONDS - $3)) s from its start)")")
  return $rc
}
# collect_beside PID WHAT START LOG TIMES: waits for a job as wait_beside
# does, then shows its output and lists its own phases' times (written by
# the job) after the run's; the job's exit status.
collect_beside() {
  local rc=0
  wait_beside "$1" "$2" "$3" || rc=$?
  cat "$4"
  [ ! -s "$5" ] || mapfile -t -O "${#PHASE_TIMES[@]}" PHASE_TIMES <"$5"
  return $rc
}
# They run at a lower priority than the desktop's tests beside them (above);
# what the run does after them waits on the jobs beside it.
phase_start "Windows tests under Wine"
wine_jobs=$(nproc)
[ "$wine_jobs" -le 2 ] || wine_jobs=$((wine_jobs + 2))
renice -n 4 -p $$ >/dev/null
. tools/ctest-reruns.sh
ctest_with_reruns "Wine tests" 1 "$BUILD_DIR" -j "${WINE_TEST_JOBS:-$wine_jobs}" -LE '_serial$' "$@" || status=1
phase_end
# The native tests take the cores the Wine tests leave.
touch "$NATIVE_GO"
echo "== the tests that need the desktop to themselves (serial block), on a desktop of their own beside the Wine tests"
collect_beside "$DESKTOP_PID" "desktop tests (serial block)" "$DESKTOP_START" "$DESKTOP_LOG" "$DESKTOP_TIMES" ||
  status=1
DESKTOP_PID=
[ ! -s "$DESKTOP_REPORT" ] || RERUN_REPORT+=$(cat "$DESKTOP_REPORT")$'\n'
[ ! -s "$WINE_ENV_BUILD/wine-deaths-desktop.txt" ] || cat "$WINE_ENV_BUILD/wine-deaths-desktop.txt" >>"$WINE_DEATH_LOG"
# The fuzz runs end with the tests under Wine (see above).
[ -z "$FUZZ_PID" ] || touch "$FUZZ_STOP_FILE"
# renice_tree PRIORITY PID: the process and everything it has started so
# far (what they start later inherits it), under the normal policy (the
# native build ran on idle time only). Without the rights to raise a
# priority (not root), nothing changes: the build then goes on with the
# time nothing else wants, which after the tests under Wine is most of it.
renice_tree() {
  local child
  chrt -o -p 0 "$2" >/dev/null 2>&1 || true
  renice -n "$1" -p "$2" >/dev/null 2>&1 || true
  for child in $(pgrep -P "$2" || true); do renice_tree "$1" "$child"; done
}
# Nothing of the tests under Wine runs any more: what still runs beside them
# takes its normal priority back, as the rest of the run had it.
renice_tree 0 "$BESIDE_PID"
echo "== beside the Wine tests: the checks of the Windows build, the native data layer's build and tests"
collect_beside "$BESIDE_PID" "beside the Wine tests: checks, native build and tests" "$BESIDE_START" \
  "$BESIDE_LOG" "$BESIDE_TIMES" || status=1
BESIDE_PID=
if [ -n "$WIN32_PID" ]; then
  echo "== 32-bit program (Game.exe, Vox.dll; not run here), built beside the run"
  if ! wait_beside "$WIN32_PID" "32-bit program" "$WIN32_START"; then
    tail -n 40 "$WIN32_LOG"
    echo "test.sh: the 32-bit program did not build (all of it: $WIN32_LOG)"
    status=1
  fi
  WIN32_PID=
fi
if [ -n "$FUZZ_PID" ]; then
  echo "== fuzz targets (up to $fuzz_seconds s each), built and run beside the tests"
  wait_beside "$FUZZ_PID" "fuzz targets" "$FUZZ_START" || status=1
  FUZZ_PID=
  cat "$FUZZ_LOG"
fi

# Wine's own deaths: after the program had reported its end, the program's
# verdict stood; a program that was not started at all ran again. One that
# died while the program ran was run again too, and that second run may have
# hidden a crash of ours: CI fails on those, a run by hand lists them.
if [ -s "$WINE_DEATH_LOG" ]; then
  echo "== Wine itself died $(grep -c '^[^ ]' "$WINE_DEATH_LOG") time(s):"
  sed 's/^/   /' "$WINE_DEATH_LOG"
  if grep -q '^mid-run' "$WINE_DEATH_LOG" && [ "${CI:-}" = true ]; then
    echo "test.sh: under CI a program that Wine ran a second time fails the run"
    status=1
  fi
fi
# Which tests failed on a first run: those that failed every time (they
# fail the run), apart from those that passed on a run again.
printf '%s' "$RERUN_REPORT"
echo "== wall time and processor time of each phase"
printf '%s\n' "${PHASE_TIMES[@]}"
children_cpu all_cpu
printf '%6d s %7d s  %s\n' "$((SECONDS - RUN_START))" "$all_cpu" "in all"
exit $status
