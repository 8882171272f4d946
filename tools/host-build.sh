# Sourced by the scripts: the native build of the data layer (the record and
# file classes, their sanitizer tests and the sample game's generator).
HOST_BUILD_DIR=${HOST_BUILD_DIR:-${BUILD_DIR:-build}-host}

# Configures HOST_BUILD_DIR when needed, then builds the given targets (all
# when none are given).
host_build() {
  . tools/compiler-launcher.sh
  if [ ! -f "$HOST_BUILD_DIR/build.ninja" ]; then
    # Programs linked at a fixed address: the sanitizers' checks carry millions
    # of pointers to their data, which a position-independent program fixes up
    # at every start (half of a test's 0.6 s, and every test is a process).
    # The sanitizers on every object, the C decoder's too
    # (tools/check-build-flags.py --native holds the build to it).
    # A function with more than 200 memory reads and writes (a test's body,
    # its checks one after another) checks each through a call into the
    # address sanitizer's library rather than with the check written out in
    # place: the same check, the same report, but the compiler's work on such
    # bodies was most of the build's. On two cores: 264 s of processor time
    # against 332 s for the whole build (a batch of tests 42 s against 59 s),
    # the native tests within a few seconds either way (small functions, the
    # data layer's loops among them, keep their checks in place).
    local sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer"
    sanitizers+=" --param=asan-instrumentation-with-call-threshold=200"
    compiler_launcher "$HOST_BUILD_DIR"
    cmake -S . -B "$HOST_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${COMPILER_LAUNCHER[@]}" \
      -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_C_FLAGS="$sanitizers" \
      -DCMAKE_EXE_LINKER_FLAGS="-no-pie" >/dev/null
  fi
  if [ $# -gt 0 ]; then
    cmake --build "$HOST_BUILD_DIR" -j "${BUILD_JOBS:-$(nproc)}" --target "$@"
  else
    cmake --build "$HOST_BUILD_DIR" -j "${BUILD_JOBS:-$(nproc)}"
  fi
}
