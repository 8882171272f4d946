# Sourced by tools/test.sh: a ctest run whose failed tests run again, and the
# closing lines that tell a test that failed every time (a failure: the run
# fails) from one that passed on a later run.
#   ctest_with_reruns WHAT TRIES DIR CTEST_ARGS...
# runs the tests of the build DIR that CTEST_ARGS select; each one that fails
# runs again, up to TRIES more times until it passes. Returns 1 when any test
# failed every time. RERUN_REPORT gathers the closing lines of every call
# (WHAT names its tests there), empty when every test passed at once.
RERUN_REPORT=

ctest_with_reruns() {
  local what=$1 tries=$2 dir=$3 failed_log first again passed name
  shift 3
  failed_log="$dir/Testing/Temporary/LastTestsFailed.log"
  # The list of failed tests is written by a run with a failure and left as
  # it was by one without: no list from an earlier run is read as this one's.
  rm -f "$failed_log"
  if ctest --test-dir "$dir" --output-on-failure "$@"; then
    return 0
  fi
  # One test a line, "number:name".
  first=$(sed 's/^[0-9]*://' "$failed_log" 2>/dev/null || true)
  if [ -z "$first" ]; then
    RERUN_REPORT+="== $what: ctest failed without naming a failed test: FAILED (see its output above)"$'\n'
    return 1
  fi
  if [ "$tries" = 1 ]; then
    echo "== $what: the failures, each run once more"
  else
    echo "== $what: the failures, each run again until it passes (at most $tries times)"
  fi
  again=
  if ! ctest --test-dir "$dir" --output-on-failure --rerun-failed --repeat "until-pass:$tries"; then
    # A rerun that failed without a failed test (ctest itself) left the
    # list as it was: every test on it counts as failed again.
    again=$(sed 's/^[0-9]*://' "$failed_log" 2>/dev/null || true)
    [ -n "$again" ] || again=$first
  fi
  passed=
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    printf '%s\n' "$again" | grep -Fxq -- "$name" || passed+="   $name"$'\n'
  done <<<"$first"
  if [ -n "$again" ]; then
    RERUN_REPORT+="== $what that failed on their first run and on every run again: FAILED (see their output above):"$'\n'
    RERUN_REPORT+=$(printf '%s\n' "$again" | sed 's/^/   /')$'\n'
  fi
  if [ -n "$passed" ]; then
    RERUN_REPORT+="== $what that failed on their first run and passed on a run again (see their output above):"$'\n'
    RERUN_REPORT+=$passed
  fi
  [ -z "$again" ]
}
