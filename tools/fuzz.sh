#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang's libFuzzer under ASan and UBSan
# and runs every one of them, in parallel, for SECONDS seconds each (default
# 60). Usage: tools/fuzz.sh [SECONDS] [TARGET...]
# Each target's corpus grows in build-fuzz/corpus/<target>, seeded with the
# files its own writers make. An input that crashes, leaks, runs out of
# memory or time is copied into tests/fuzz/<target>/, where the native test
# suite replays it from then on; the script then fails.
# With FUZZ_STOP_FILE set, the runs end early once that file exists: the
# targets running then stop where they are (what they found is kept as
# above), and those not yet started are not run. The build and the seeds
# are done whole first. The targets start in an order of their own each
# time, so that runs cut short still reach every target over a few runs.
set -uo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
shift || true
FUZZ_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
# Per input: memory (MB) and time (s).
RSS_LIMIT_MB=${FUZZ_RSS_LIMIT_MB:-1024}
INPUT_TIMEOUT=${FUZZ_INPUT_TIMEOUT:-10}
# libFuzzer also writes an input that took 10 s or more (by default) as a
# "slow unit", which this script would keep as a finding: under the time
# limit it is none (a stage played whole took 10 s at the lowest priority
# beside the tests on eight busy cores, and failed a run), and over it the
# input is a timeout, kept as such. So none is reported below the limit,
# and one reported over it is tried alone as a timeout is (below).
SLOW_UNIT=$((INPUT_TIMEOUT + 1))
MAX_LEN=${FUZZ_MAX_LEN:-65536}

# clang and its libFuzzer are installed here, on the first run, not by the
# build's part: nothing else uses them.
{ bash tools/setup.sh build && bash tools/setup.sh fuzz; } || exit 1
. tools/compiler-launcher.sh
if [ ! -f "$FUZZ_DIR/build.ninja" ]; then
  compiler_launcher "$FUZZ_DIR"
  cmake -S fuzz -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${COMPILER_LAUNCHER[@]}" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null || exit 1
fi
cmake --build "$FUZZ_DIR" -j "$(nproc)" >/dev/null || { cmake --build "$FUZZ_DIR"; exit 1; }
# A banned call stops this build as it does the others.
python3 tools/check-build-flags.py --native "$FUZZ_DIR" || exit 1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(sed -n 's/^fuzz_target(\([a-z0-9_]*\).*/\1/p' fuzz/targets.cmake | shuf))
fi
STOP_FILE=${FUZZ_STOP_FILE:-}

# The build's test tune seeds the Ogg target when a Windows build made it.
tune=$(ls build*/fixtures/tune.ogg 2>/dev/null | head -n1)
[ -n "$tune" ] && export FUZZ_OGG_SEED="$PWD/$tune"

run_one() {
  local t=$1 dir="$FUZZ_DIR/runs/$1"
  if [ -n "$STOP_FILE" ] && [ -e "$STOP_FILE" ]; then
    echo "fuzz $t: not run, the tests had ended"
    return 0
  fi
  rm -rf "$dir" && mkdir -p "$dir/artifacts" "$FUZZ_DIR/corpus/$t" "$FUZZ_DIR/seeds/$t"
  "$FUZZ_DIR/replay_$t" --seeds "$FUZZ_DIR/seeds/$t" >/dev/null
  (cd "$dir" && exec "$OLDPWD/$FUZZ_DIR/fuzz_$t" -max_total_time="$SECONDS_EACH" \
     -rss_limit_mb="$RSS_LIMIT_MB" -timeout="$INPUT_TIMEOUT" -report_slow_units="$SLOW_UNIT" -max_len="$MAX_LEN" \
     -print_final_stats=1 -artifact_prefix=artifacts/ -interrupted_exitcode=72 \
     "$OLDPWD/$FUZZ_DIR/corpus/$t" "$OLDPWD/$FUZZ_DIR/seeds/$t") >"$dir/log.txt" 2>&1 &
  local fuzzer=$! told=
  # The stop file ends the run where it is.
  if [ -n "$STOP_FILE" ]; then
    while kill -0 "$fuzzer" 2>/dev/null; do
      if [ -e "$STOP_FILE" ]; then
        kill -INT "$fuzzer" 2>/dev/null
        told=1
        break
      fi
      sleep 0.5
    done
  fi
  wait "$fuzzer"
  local status=$?
  local stopped= clean=false
  [ "$status" = 0 ] && clean=true
  # Interrupted, libFuzzer prints its figures and ends with the code it was
  # given for that: a run that the stop file ended is a clean one (what it
  # found is kept and fails it below), any other interruption is not.
  if grep -q 'libFuzzer: run interrupted' "$dir/log.txt"; then
    stopped=", stopped as the tests ended"
    [ -n "$told" ] && [ "$status" = 72 ] && clean=true
  fi
  local found=0 starved=
  for a in "$dir"/artifacts/*; do
    [ -f "$a" ] || continue
    # The limit is of wall time, and the runs take what the tests leave: a
    # timeout is replayed once alone and kept unless it ends cleanly there
    # within the limit of processor time. So is a slow unit: it took longer
    # than the limit without being called a timeout, which only a run starved
    # of the cores, its watchdog with it, does (on eight busy cores, inputs
    # of 12-47 ms alone took 36-39 s so, four targets at once).
    if [[ $(basename "$a") == timeout-* || $(basename "$a") == slow-unit-* ]] && input_runs_in_time "$t" "$a"; then
      starved=", a $(basename "$a" | sed 's/-[0-9a-f]*$//; s/-/ /') that ran in time alone (the machine's, not kept)"
      continue
    fi
    mkdir -p "tests/fuzz/$t"
    cp "$a" "tests/fuzz/$t/$(basename "$a")"
    found=1
  done
  local execs cov
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log.txt" | tail -n1)
  cov=$(grep -o 'cov: [0-9]*' "$dir/log.txt" | tail -n1)
  echo "fuzz $t: ${execs:-?} executions, ${cov:-cov: ?}, exit $status$stopped$starved$([ $found = 1 ] && echo ", input kept in tests/fuzz/$t")"
  [ $found = 0 ] && { $clean || [ -n "$starved" ]; }
}

# input_runs_in_time TARGET INPUT: whether the input, run once alone, ends
# cleanly within the time limit of processor time (and six times it of wall
# time).
input_runs_in_time() {
  local cpu rc=0 TIMEFORMAT='%U %S'
  cpu=$({ time timeout "$((INPUT_TIMEOUT * 6))" "$FUZZ_DIR/fuzz_$1" -runs=1 "$2" >/dev/null 2>&1; } 2>&1) || rc=$?
  [ "$rc" = 0 ] || return 1
  awk -v limit="$INPUT_TIMEOUT" '{ exit ($1 + $2 < limit) ? 0 : 1 }' <<<"$cpu"
}

export -f run_one input_runs_in_time
export SECONDS_EACH FUZZ_DIR RSS_LIMIT_MB INPUT_TIMEOUT SLOW_UNIT MAX_LEN STOP_FILE
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_one {}' || status=1
[ $status = 0 ] || echo "fuzz.sh: a target failed; see $FUZZ_DIR/runs/<target>/log.txt"
exit $status
