#!/usr/bin/env python3
"""Checks that no object of a Windows build can be broken by another's copy
of a shared function.

An inline or template function (a std::string member, a formatting helper)
used by several objects is compiled into each of them, and the linker keeps
one copy, ours or the C++ runtime's. With -fipa-ra (on at -O2) GCC lets a
caller keep values in the registers that its own copy of the callee leaves
alone; when the kept copy is another one, those values are lost across the
call (fonts drawn in the wrong colour once did it, in a test program whose
own code was compiled at -Og). So:
  - every object is compiled with -fno-ipa-ra: a caller we compile trusts
    only the calling convention, whichever copy runs;
  - every object is compiled at one optimization level, the runtime
    libraries' (-O2): their callers, compiled with -fipa-ra, may get a copy
    from one of our objects, which is then compiled as theirs was.
This check reads the compile commands of a build folder and fails on any C
or C++ object that breaks either rule (a target or a flag set added later).

In every build, the Windows ones, the native one and the fuzz targets', each
C++ object of our own reads tools/banned_calls.h first (on the command line
or through its precompiled header) and is compiled with that header's
deprecations as errors (-Werror, or -Werror=deprecated-declarations where
the other warnings stay warnings): a banned call stops every build, not only
the Windows one.

An object that reads precompiled headers reads them first, fails the
build where it cannot use them, and reads a set compiled in this build with
the same code options as its own (the set's compile itself is an object
held to both rules above). --native checks that alone (a native build has no
register rule to keep).

  python3 tools/check-build-flags.py [--native] BUILD_DIR
"""
import os
import re
import sys

REQUIRED = '-fno-ipa-ra'
LEVEL = '-O2'


def optimization(words):
    """The optimization level the compiler uses: the last -O option."""
    levels = [w for w in words if re.fullmatch(r'-O[0-9sgz]?|-Ofast', w)]
    return levels[-1] if levels else '-O0'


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


# Objects that are not ours: GoogleTest's, CMake's own probes.
NOT_OURS = re.compile(r'(^|/)(googletest|CMakeFiles/(gtest|gmock)\w*\.dir)/')


def refuses_banned_calls(obj, words, flags):
    """Whether a C++ object of ours is compiled behind the ban: the header
    read first and its deprecations as errors."""
    if NOT_OURS.search(obj) or not re.search(r'\.(cc|cpp|cxx|c\+\+)\.o(bj)?$', obj):
        return True
    as_error = any(w in ('-Werror', '-Werror=deprecated-declarations', '-Werror=deprecated') for w in words) \
        and '-w' not in words
    read = 'banned_calls.h' in flags or 'cmake_pch' in flags
    return as_error and read


# The options that decide the code made from a header: one compiled
# precompiled with others than its reader's would bring code of another
# build into it.
CODE_OPTION = re.compile(r'-(O\S*|f\S+|m\S+|g\S*|std=\S+)$')


def pch_faults(commands):
    """Each object that reads precompiled headers reads them as its first
    header (else the compiler reads the headers anew, unseen), stops the
    build where it cannot use them (-Winvalid-pch as an error), and reads a
    set that this build compiles with the very code options of its own."""
    made = {obj: flags for obj, flags in commands if obj.endswith('.gch')}
    faults = []
    for obj, flags in commands:
        if obj.endswith('.gch'):
            continue
        words = flags.split()
        headers = []  # the -include headers, in the order read
        for i, w in enumerate(words):
            if w == '-include' and i + 1 < len(words):
                headers.append(words[i + 1])
            elif w.startswith('-include') and w != '-include':
                headers.append(w[len('-include'):])
        read = [h for h in headers if h.endswith('/cmake_pch.hxx')]
        if not read:
            continue
        if headers[0] != read[0]:
            faults.append(f'{obj}: reads {headers[0]} before its precompiled headers, which then go unused')
        if '-Winvalid-pch' not in words or '-Werror' not in words:
            faults.append(f'{obj}: would go on without its precompiled headers (no -Winvalid-pch with -Werror)')
        gch = next((g for g in made if read[0].endswith('/' + g[:-len('.gch')])), None)
        if gch is None:
            faults.append(f'{obj}: reads {read[0]}, which no compile of this build makes')
            continue
        own = {w for w in words if CODE_OPTION.match(w)}
        theirs = {w for w in made[gch].split() if CODE_OPTION.match(w)}
        if own != theirs:
            faults.append(f'{obj}: reads {gch}, compiled with other code options '
                          f'({" ".join(sorted(theirs - own))} against {" ".join(sorted(own - theirs))})')
    return faults


def main():
    args = sys.argv[1:]
    native = '--native' in args
    args = [a for a in args if a != '--native']
    if len(args) != 1:
        print(__doc__.strip().splitlines()[-1].strip())
        return 2
    ninja_file = os.path.join(args[0], 'build.ninja')
    if not os.path.isfile(ninja_file):
        print(f'check-build-flags: no {ninja_file}')
        return 1
    seen = 0
    faults = []
    unbanned = []
    commands = list(compile_commands(ninja_file))
    if not native:
        faults += pch_faults(commands)
    for obj, flags in commands:
        seen += 1
        words = flags.split()
        if not refuses_banned_calls(obj, words, flags):
            unbanned.append(obj)
        if native:
            continue
        if REQUIRED not in words or '-fipa-ra' in words[words.index(REQUIRED):]:
            faults.append(f'{obj}: without {REQUIRED}')
        level = optimization(words)
        if level != LEVEL:
            faults.append(f'{obj}: at {level}, not {LEVEL}')
    if seen == 0:
        print(f'check-build-flags: {ninja_file} holds no compile commands')
        return 1
    if unbanned:
        print(f'check-build-flags: {len(unbanned)} object(s) of ours compiled without the banned calls as errors '
              f'(tools/banned_calls.h read first, -Werror or -Werror=deprecated-declarations):')
        for obj in unbanned[:20]:
            print('  ' + obj)
    if faults:
        print(f'check-build-flags: {len(faults)} fault(s) in {seen} objects; a caller may trust'
              ' registers that the copy of an inline function kept by the linker does not leave alone:')
        for fault in faults[:20]:
            print('  ' + fault)
    return 1 if faults or unbanned else 0


if __name__ == '__main__':
    sys.exit(main())
