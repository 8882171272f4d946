#!/usr/bin/env python3
"""Checks that every object of a Windows build is compiled without
interprocedural register allocation.

The tests' own code is compiled at another optimization level than the
game's libraries it links. An inline or template function used on both sides
is compiled into objects of each kind, with a different body in each, and the
linker keeps one of them. With -fipa-ra (on at -O2) GCC lets a caller keep
values in the registers that its own copy of the callee leaves alone; when the
kept copy is the other one, those values are lost across the call. The build
compiles everything with -fno-ipa-ra (CMakeLists.txt): a caller then trusts
only the calling convention, whichever copy runs. This check reads the
compile commands of the build folder and fails on any C or C++ object
compiled without it (a target or a flag set added later that drops it).

  python3 tools/check-build-flags.py BUILD_DIR
"""
import os
import re
import sys

REQUIRED = '-fno-ipa-ra'


def compile_commands(ninja_file):
    """Yields (object, flags) for every C and C++ compile of a build.ninja."""
    obj, flags = None, None
    with open(ninja_file, encoding='utf-8', errors='replace') as f:
        for line in f:
            m = re.match(r'build (\S+): (C|CXX)_COMPILER__', line)
            if m:
                if obj is not None:
                    yield obj, flags or ''
                obj, flags = m.group(1), None
                continue
            if obj is not None and line.startswith('  FLAGS = '):
                flags = line[len('  FLAGS = '):]
            elif obj is not None and not line.startswith('  '):
                yield obj, flags or ''
                obj = None
    if obj is not None:
        yield obj, flags or ''


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip())
        return 2
    ninja_file = os.path.join(sys.argv[1], 'build.ninja')
    if not os.path.isfile(ninja_file):
        print(f'check-build-flags: no {ninja_file}')
        return 1
    seen = 0
    missing = []
    for obj, flags in compile_commands(ninja_file):
        seen += 1
        words = flags.split()
        if REQUIRED not in words or '-fipa-ra' in words[words.index(REQUIRED):]:
            missing.append(obj)
    if seen == 0:
        print(f'check-build-flags: {ninja_file} holds no compile commands')
        return 1
    if missing:
        print(f'check-build-flags: {len(missing)} of {seen} objects are compiled without {REQUIRED}'
              ' (or with -fipa-ra after it); a caller in them may trust registers that the'
              ' copy of an inline function kept by the linker does not leave alone:')
        for obj in missing[:20]:
            print('  ' + obj)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
