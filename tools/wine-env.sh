# Sourced by the build and test scripts: the environment in which the game and
# its tests run under Wine, laid out the way a Japanese Windows user's machine is.
#   wine_env_setup BUILD_DIR [PREFIX]
#                              -> exports the variables; the prefix is
#                                 BUILD_DIR/PREFIX (by default the one named
#                                 by WINE_ENV_PREFIX_NAME, else "wineprefix":
#                                 a script run by a test takes the test's)
#   wine_env_start             -> virtual display, the prefix made when it is
#                                 not, persistent wineserver
#   wine_env_stop              -> ends both
#   wine_env_copy_prefix TO    -> a copy of the (made, idle) prefix as
#                                 BUILD_DIR/TO: a desktop of its own for
#                                 programs that run beside the others
#   wine_env_hold_desktop      -> the Wine desktop kept up until
#                                 wine_env_stop (tests/hold_desktop.exe)
#   wine_env_pid_cache         -> the process-number cache built, checked
#                                 and named for the programs the tests run
#                                 (WINE_ENV_PID_CACHE, tools/wine-run.sh)
wine_env_setup() {
  local build
  build=$(cd "$1" && pwd)
  export WINE_ENV_PREFIX_NAME=${2:-${WINE_ENV_PREFIX_NAME:-wineprefix}}
  export WINEPREFIX="$build/$WINE_ENV_PREFIX_NAME"
  . "$(dirname "${BASH_SOURCE[0]}")/arch.sh"
  game_arch_detect
  export WINEARCH="$GAME_ARCH"
  # "wine" (and the helpers that call it by name) runs the loader of that
  # architecture: without a 32-bit loader, the 64-bit one runs the 64-bit build.
  mkdir -p "$build/wine-bin"
  printf '#!/bin/sh\nexec %s "$@"\n' "$GAME_WINE" > "$build/wine-bin/wine"
  printf '#!/bin/sh\nexec %s "$@"\n' "$GAME_WINE" > "$build/wine-bin/wine-stable"
  printf '#!/bin/sh\nexec %s wineboot.exe "$@"\n' "$GAME_WINE" > "$build/wine-bin/wineboot"
  chmod +x "$build/wine-bin/wine" "$build/wine-bin/wine-stable" "$build/wine-bin/wineboot"
  case ":$PATH:" in *":$build/wine-bin:"*) ;; *) export PATH="$build/wine-bin:$PATH" ;; esac
  if [ "$GAME_ARCH" = win64 ]; then export WINELOADER="$GAME_WINE"; fi
  export WINEDEBUG=${WINEDEBUG:--all}
  # Large allocations on transparent huge pages (the kernel gives them only
  # where asked: madvise). The first drawing of each Direct3D device takes a
  # 64 MB buffer, from which Wine hands out its smaller ones, and the software
  # renderer zeroes all of it as it is made: in 4 KB pages that is 16 384
  # page faults for every device, in every test that draws; in 2 MB pages it
  # is 32.
  # And memory once taken is kept for the next allocation (no mapping of
  # its own for a large one, none given back): the software renderer takes
  # and frees buffers of a frame's size as it draws, and each one given back
  # came again as new pages, zeroed by the kernel, 2 MB at a time. A whole
  # test program's run of the sample stages' and the screens' pictures took
  # 9% less processor time, the tests one a process 3% less.
  # Set once, however often the environment is set up in one shell.
  local tunable
  for tunable in glibc.malloc.hugetlb=1 glibc.malloc.mmap_max=0 glibc.malloc.trim_threshold=4294967295; do
    case ":${GLIBC_TUNABLES:-}:" in
      *:"$tunable":*) ;;
      *) export GLIBC_TUNABLES=${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}$tunable ;;
    esac
  done
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  # DirectSound opens on a null ALSA output: nothing is heard, nothing fails.
  export ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:$build/asound-null.conf"
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' > "$build/asound-null.conf"
  WINE_ENV_BUILD="$build"
}

wine_env_prefix() {
  if [ ! -f "$WINEPREFIX/.game-prefix-ready-5" ] || [ "$(cat "$WINEPREFIX/.game-arch" 2>/dev/null)" != "$WINEARCH" ]; then
    echo "wine-env: creating the Wine prefix in $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    timeout 300 wineboot -i >/dev/null 2>&1 || true
    timeout 60 wineserver -w || true
    # No crash dialog: a crashed test must fail, not wait for a click.
    timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # Direct3D without Wine's command-stream thread, for the game and every
    # test program: between two frames that thread waits busily for the next
    # one, and the drawing thread busily for it. Alone, that is a core's worth
    # of time for a game that draws little and sleeps the rest of the frame;
    # with more programs drawing than cores (tests in parallel on two cores)
    # the spinning pairs take the cores from each other and a picture test
    # that draws for 3 s takes minutes.
    timeout 60 wine reg add 'HKCU\Software\Wine\Direct3D' /v csmt /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # No window manager runs on the virtual display: windows are not left to
    # one. A window the manager would handle is, on hiding, waited for until
    # the manager has withdrawn it, which here ends only by Wine's 2 s time
    # limit (at every exit of the game, every dialog or box closed).
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    # The face names the game asks for map to the installed Japanese fonts:
    # the Japanese faces of its face list and their English names.
    local sub='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    for face in 'ＭＳ ゴシック' 'ＭＳ Ｐゴシック' 'MS Gothic' 'MS PGothic' 'ＭＳ 明朝' 'ＭＳ Ｐ明朝' \
                'MS Mincho' 'MS PMincho' 'MS UI Gothic' 'メイリオ' 'Meiryo'; do
      timeout 60 wine reg add "$sub" /v "$face" /t REG_SZ /d 'IPAGothic' /f >/dev/null 2>&1
    done
    timeout 60 wineserver -w || true
    touch "$WINEPREFIX/.game-prefix-ready-5"
    echo "$WINEARCH" > "$WINEPREFIX/.game-arch"
  fi
}

wine_env_start() {
  local said n=
  # The server takes the first display nobody holds (its lock is made in one
  # step) and writes its number once it takes connections: two runs on one
  # machine, started at the same moment, never share a display, as they could
  # when the number was chosen here by looking for a free one first.
  # The display's list of OpenGL pixel formats without the ones no program
  # here can use: Wine asks for every attribute of every format each time a
  # program brings Direct3D or DirectDraw up (several times per display), each
  # question a system call or two, and its cost grows with the list. The
  # server's own renderer only lists the formats (the programs draw with
  # their own): the simpler one lists none that are multisampled (the game
  # asks for none), and without the 10-bit formats (none of them is a window
  # format of this 24-bit display) 330 of the 840 remain, in the same order,
  # each as it was.
  said=$(mktemp)
  allow_rgb10_configs=false GALLIUM_DRIVER=softpipe Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
    3>"$said" >/dev/null 2>&1 &
  WINE_ENV_XVFB=$!
  for _ in $(seq 1 200); do
    read -r n <"$said" || true
    [ -z "$n" ] && kill -0 "$WINE_ENV_XVFB" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$said"
  if [ -z "$n" ]; then
    echo "wine-env: the virtual display did not start" >&2
    return 1
  fi
  export DISPLAY=":$n"
  wine_env_prefix
  wineserver -p
  # Start Wine's own services now, on no output of anybody's.
  timeout 120 wine cmd /c exit >/dev/null 2>&1 </dev/null || true
  echo "wine-env: display $DISPLAY, prefix $WINEPREFIX"
}

wine_env_stop() {
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  if [ -n "${WINE_ENV_XVFB:-}" ]; then kill "$WINE_ENV_XVFB" 2>/dev/null || true; wait "$WINE_ENV_XVFB" 2>/dev/null || true; fi
}

# Wine starts the desktop's own process (explorer.exe) for the first program
# that reaches the desktop, as nearly every test program does, and ends it
# soon after the last one has ended: run one after another, each test program
# started and ended one, much of a small test's cost. A program that reaches
# the desktop and waits keeps it up for all of them.
wine_env_hold_desktop() {
  LD_PRELOAD="${LD_PRELOAD:+$LD_PRELOAD }${WINE_ENV_PID_CACHE:-}" \
    wine "$WINE_ENV_BUILD/tests/hold_desktop.exe" >/dev/null 2>&1 </dev/null &
  WINE_ENV_HOLDER=$!
}

# The programs under test ask for their process number a hundred thousand
# times each as they bring Direct3D or DirectDraw up (the GL dispatch checks
# for a fork at every call; tools/pid_cache.c): a getpid() preloaded into
# them asks the kernel once. Both forms are built (Wine's loader and its
# libraries are 64-bit or 32-bit, and the dynamic loader picks the one of
# its own form by its library folder, $LIB) and each is checked, in a forked
# child too, where the kernel runs its form. The graphics tests of one
# program took 33-34 s of processor time with it and 39 s without; the tests
# under Wine on two cores (two runs at the same moment, again with their
# cores exchanged) 42 s less of about 1,010 s, and ended 20 s sooner. A
# fault in the cache fails here, before any test runs. Not for the game
# (tools/run.sh).
wine_env_pid_cache() {
  local dir="$WINE_ENV_BUILD/pid-cache" form lib bits rc forms="x86_64-linux-gnu:64"
  [ "$GAME_ARCH" != win32 ] || forms="$forms i386-linux-gnu:32"
  local options=(-O2 -Wall -Wextra -Werror -ffreestanding -nostdlib -fno-stack-protector)
  for form in x86_64-linux-gnu:64 i386-linux-gnu:32; do
    lib=${form%%:*} bits=${form##*:}
    mkdir -p "$dir/lib/$lib"
    gcc -m"$bits" "${options[@]}" -fPIC -shared -fvisibility=hidden -o "$dir/lib/$lib/libpid_cache.so" \
      tools/pid_cache.c || return 1
    gcc -m"$bits" "${options[@]}" -static -fno-pie -no-pie -o "$dir/check-$bits" tools/pid_cache_check.c || return 1
  done
  for form in $forms; do
    bits=${form##*:}
    rc=0
    "$dir/check-$bits" || rc=$?
    if [ "$rc" -ne 0 ]; then
      echo "wine-env: the $bits-bit process-number cache failed its check (step $rc, tools/pid_cache_check.c)"
      return 1
    fi
  done
  export WINE_ENV_PID_CACHE="$dir/\$LIB/libpid_cache.so"
}

# wine_env_pid_cache_loaded: whether the desktop's holder (started after
# wine_env_pid_cache) has the cache loaded, as every test program does.
wine_env_pid_cache_loaded() {
  for _ in $(seq 1 100); do
    grep -q '/libpid_cache\.so$' "/proc/$WINE_ENV_HOLDER/maps" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "wine-env: the desktop's holder runs without the process-number cache ($WINE_ENV_PID_CACHE)"
  return 1
}

wine_env_copy_prefix() {
  local to="$WINE_ENV_BUILD/$1"
  rm -rf "$to"
  cp -a "$WINEPREFIX" "$to"
}
