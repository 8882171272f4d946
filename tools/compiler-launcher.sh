# Sourced by the build scripts, from the top of the checkout: what runs in
# front of the compilers. compiler_launcher DIR sets COMPILER_LAUNCHER to the
# configure arguments that put it there for the build folder DIR (none where
# there is nothing to put); the build then runs it in front of every compile.

# ccache, where the machine has it, shares compiled objects between builds and
# checkouts.
if command -v ccache >/dev/null; then
  # Paths inside the checkout count relative to it, and the folder compiled
  # in does not count (it only names where the debug information was made):
  # another checkout, a fresh clone among them, hits too.
  export CCACHE_BASEDIR="$PWD"
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  # The tests' precompiled header is cached only when ccache may leave out
  # what it cannot see through it (its macros, its file times).
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi

# The compilers' own memory on huge pages, where the kernel gives them only to
# memory that asks for them: what they map themselves (tools/huge_pages.c)
# and what they take from the C library (its tunable). The 32-bit program's
# beside build took 22% less processor time with the first on two cores (two
# at the same moment, their cores exchanged: 112 s and 111 s against 145 s
# and 141 s), and 7% less again with the second (95 s and 98 s against 103 s
# and 105 s). The preload is built into DIR once, and checked: one that the
# dynamic loader refuses or that fails is left out, with a line to say so
# (the compilers then run as they are).
# compiler_huge_pages DIR: the preload's path, or nothing.
# Its path is a full one: the compilers run in the build folder.
compiler_huge_pages() {
  local lib said
  grep -qs '\[madvise\]' /sys/kernel/mm/transparent_hugepage/enabled || return 0
  mkdir -p "$1/huge-pages"
  lib="$(cd "$1/huge-pages" && pwd)/libhuge_pages.so"
  if [ ! -f "$lib" ] || [ tools/huge_pages.c -nt "$lib" ]; then
    if ! cc -O2 -Wall -Wextra -Werror -fPIC -shared -fvisibility=hidden -o "$lib" tools/huge_pages.c -ldl; then
      rm -f "$lib"
      echo "compiler-launcher: the huge-page preload did not build (above); the compilers run without it" >&2
      return 0
    fi
  fi
  if ! said=$(LD_PRELOAD="$lib" cc --version 2>&1 >/dev/null) || [ -n "$said" ]; then
    echo "compiler-launcher: the huge-page preload failed its check ($said); the compilers run without it" >&2
    return 0
  fi
  echo "$lib"
}

compiler_launcher() {
  local words=() lib joined
  COMPILER_LAUNCHER=()
  lib=$(compiler_huge_pages "$1")
  [ -z "$lib" ] || words+=(env "LD_PRELOAD=$lib" "GLIBC_TUNABLES=${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1")
  ! command -v ccache >/dev/null || words+=(ccache)
  [ ${#words[@]} -gt 0 ] || return 0
  joined=$(IFS=';'; echo "${words[*]}")
  COMPILER_LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER="$joined" -DCMAKE_CXX_COMPILER_LAUNCHER="$joined")
}
