# Sourced by the build, run and test scripts: which Windows the game is built
# for here. The game is a 32-bit program; a machine whose kernel cannot run
# 32-bit programs (and so no 32-bit Wine) builds and runs the same sources as
# a 64-bit program instead, and says so.
#   GAME_ARCH=win32|win64 forces the choice.
game_arch_detect() {
  if [ -z "${GAME_ARCH:-}" ]; then
    if [ -x /usr/lib/wine/wineserver32 ] && /usr/lib/wine/wineserver32 --version >/dev/null 2>&1; then
      GAME_ARCH=win32
    elif [ -x /usr/lib/wine/wineserver32 ] || ! kernel_runs_32bit; then
      GAME_ARCH=win64
      echo "arch: this machine cannot run 32-bit programs; building and running the 64-bit program instead" >&2
    else
      GAME_ARCH=win32   # the 32-bit Wine is not installed yet (tools/setup.sh run)
    fi
  fi
  export GAME_ARCH
  case "$GAME_ARCH" in
    win32) GAME_WINE=/usr/bin/wine ;;
    win64) GAME_WINE=/usr/lib/wine/wine64 ;;
    *) echo "arch: GAME_ARCH must be win32 or win64" >&2; return 2 ;;
  esac
  export GAME_WINE
}

# Whether the kernel runs 32-bit x86 programs, asked before Wine is installed
# (tools/test.sh installs it beside the build): the smallest such program, an
# ELF header, one segment to load and the code of exit(42), run once.
kernel_runs_32bit() {
  local probe rc=0
  probe=$(mktemp ./.arch-probe.XXXXXX)
  # ELF header: 32-bit, little-endian, an executable for the 386, entry
  # 0x08048054, one program header at 52.
  printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00' >"$probe"
  printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00' >>"$probe"
  printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00' >>"$probe"
  # The segment: the whole file (93 bytes) at 0x08048000, readable and executable.
  printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08' >>"$probe"
  printf '\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00' >>"$probe"
  # xor ebx,ebx; mov bl,42; xor eax,eax; inc eax; int 0x80
  printf '\x31\xdb\xb3\x2a\x31\xc0\x40\xcd\x80' >>"$probe"
  chmod +x "$probe"
  "$probe" 2>/dev/null || rc=$?
  rm -f "$probe"
  [ "$rc" -eq 42 ]
}

# game_arch_configure DIR ARCH [CMAKE ARGS...]: configures DIR as a build for
# ARCH (win32 or win64) with the mingw-w64 compilers of that architecture,
# unless it is one already; a folder made for the other architecture is made
# anew. Run from the top of the checkout.
game_arch_configure() {
  local dir=$1 arch=$2 toolchain
  shift 2
  case "$arch" in
    win32) toolchain=tools/toolchain-i686-mingw.cmake ;;
    win64) toolchain=tools/toolchain-x86_64-mingw.cmake ;;
    *) echo "arch: no build for '$arch'" >&2; return 2 ;;
  esac
  if [ -f "$dir/build.ninja" ] && [ "$(cat "$dir/.game-arch" 2>/dev/null)" != "$arch" ]; then
    rm -rf "$dir"
  fi
  if [ ! -f "$dir/build.ninja" ]; then
    . tools/compiler-launcher.sh
    compiler_launcher "$dir"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${COMPILER_LAUNCHER[@]}" "$@" >/dev/null
    echo "$arch" > "$dir/.game-arch"
  fi
}
