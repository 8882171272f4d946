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

In every build, the Windows ones, the native one and the fuzz targets', a
banned call stops the compile of every C++ object of our own, not only in
the Windows build: for each distinct command the build compiles such
objects with (the same compiler, every option, macro, include folder, file
of options), a probe that calls every banned function (tools/ban_probe.py)
is compiled with that very command, and the compiler must refuse each call
with the ban's message. Whatever takes the ban back fails here, however it
is spelled. Commands that differ in their include folders alone share one
compile of the probe, with all of their folders, where none of those
folders gives it a header (the compiler lists those it reads); otherwise
each compiles it on its own. As a quick first word on the options, each
such object reads tools/banned_calls.h (on the command line or through its
precompiled header, which must include it), is compiled with -Werror or
-Werror=deprecated-declarations and without an option known to take the
deprecations back (-w, -Wno-error, -Wno-error=deprecated-declarations,
-Wno-deprecated-declarations, the macro GAME_BANNED_CALLS_OFF). A native build (--native: the sanitizer build and the fuzz
targets') has no register rule to keep; instead every object of it, ours,
GoogleTest's and the precompiled headers alike, is compiled with the
address and undefined-behaviour sanitizers.

A precompiled header is compiled with the options of the objects that read
it: the same code generation (-f, -m, -O, -g), language standard and
macros (an object may define macros of its own, a source's path for one,
but none the standard library or GoogleTest read: no name with a leading
underscore or GTEST_), and each such object is compiled with -Winvalid-pch
(where the compiler is GCC) so that a header it cannot use stops the build
rather than being read as text.

An object of a Windows build that reads precompiled headers reads them
first, fails the build where it cannot use them (-Winvalid-pch with
-Werror), and reads a set compiled in this build with the same code options
as its own (the set's compile itself is an object held to the rules above).

  python3 tools/check-build-flags.py [--native] BUILD_DIR
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # no cache beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ban_probe  # noqa: E402
import build_reading  # noqa: E402

REQUIRED = '-fno-ipa-ra'
LEVEL = '-O2'


def optimization(words):
    """The optimization level the compiler uses: the last -O option."""
    levels = [w for w in words if re.fullmatch(r'-O[0-9sgz]?|-Ofast', w)]
    return levels[-1] if levels else '-O0'


def compile_commands(ninja_file, with_defines=False):
    """(object, flags) for every C and C++ compile of a build.ninja; with
    with_defines, (object, flags, defines)."""
    return [(c['object'], c['flags'], c['defines']) if with_defines else (c['object'], c['flags'])
            for c in build_reading.compile_commands(os.path.dirname(ninja_file))]


SANITIZERS = ('address', 'undefined')


def sanitized(words):
    """Whether the compile turns on both sanitizers of the native builds."""
    on = set()
    for w in words:
        if w.startswith('-fsanitize='):
            on.update(w[len('-fsanitize='):].split(','))
    return all(s in on for s in SANITIZERS)


PCH_OBJECT = re.compile(r'cmake_pch\.hxx\.(gch|pch)$')
PCH_READ = re.compile(r'-include(?:\s+|)(\S*cmake_pch\.hxx)(?=\s|$)')


def generation_options(flags, defines):
    """What of a compile changes what a header compiles to: code generation,
    language, macros."""
    words = flags.split() + defines.split()
    return {w for w in words if re.match(r'-(f|m|O|g|std=|D|U)', w)}


def library_macro(option):
    """Whether a -D or -U option names a macro the standard library or
    GoogleTest may read."""
    name = option[2:].split('=', 1)[0]
    return name.startswith('_') or name.startswith('GTEST_')


def pch_faults(commands):
    """Faults of the precompiled headers: compiled with other options than
    an object that reads them, or read without -Winvalid-pch."""
    headers = {}
    for obj, flags, defines in commands:
        if PCH_OBJECT.search(obj):
            headers[re.sub(r'\.(gch|pch)$', '', obj)] = (obj, generation_options(flags, defines), flags)
    faults = []
    for obj, flags, defines in commands:
        if PCH_OBJECT.search(obj):
            continue
        for header in PCH_READ.findall(flags):
            found = [h for h in headers if header.endswith('/' + h) or header == h]
            if not found:
                continue
            pch, pch_options, pch_flags = headers[found[0]]
            gcc = '-Winvalid-pch' in pch_flags.split()
            if gcc and '-Winvalid-pch' not in flags.split():
                faults.append(f'{obj}: reads {pch} without -Winvalid-pch')
            options = generation_options(flags, defines)
            missing = sorted(pch_options - options)
            extra = sorted(w for w in options - pch_options if not (w[:2] in ('-D', '-U') and not library_macro(w)))
            if missing or extra:
                faults.append(f'{obj}: its precompiled header {pch} was compiled'
                              + (f' with {" ".join(missing)}' if missing else '')
                              + (' and' if missing and extra else '')
                              + (f' without {" ".join(extra)}' if extra else ''))
    return faults


# Objects that are not ours: GoogleTest's, CMake's own probes.
NOT_OURS = re.compile(r'(^|/)(googletest|CMakeFiles/(gtest|gmock)\w*\.dir)/')


# The options that decide the code made from a header: one compiled
# precompiled with others than its reader's would bring code of another
# build into it.
CODE_OPTION = re.compile(r'-(O\S*|f\S+|m\S+|g\S*|std=\S+)$')


def pch_read_faults(commands):
    """Each object that reads precompiled headers reads them as its first
    header (else the compiler reads the headers anew, unseen), stops the
    build where it cannot use them (-Winvalid-pch as an error), and reads a
    set that this build compiles with the very code options of its own."""
    made = {obj: flags for obj, flags, _ in commands if obj.endswith('.gch')}
    faults = []
    for obj, flags, _ in commands:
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


# The options that take the ban's deprecations back: silenced, made warnings
# again, or the header emptied (its macro).
UNBANNING = re.compile(r'-w|-Wno-error|-Wno-(?:error=)?deprecated(?:-declarations)?|-DGAME_BANNED_CALLS_OFF(?:=.*)?')


def unbanning(words):
    """The options of a compile that switch the ban off."""
    found = [w for w in words if UNBANNING.fullmatch(w)]
    found += [f'-D {words[i + 1]}' for i, w in enumerate(words[:-1])
              if w == '-D' and words[i + 1].split('=')[0] == 'GAME_BANNED_CALLS_OFF']
    return found


def pch_holds_ban(header, build_dir):
    """Whether a precompiled set's header (its path as the compile names
    it) includes tools/banned_calls.h."""
    path = header if os.path.isabs(header) else os.path.join(build_dir, header)
    try:
        with open(path, encoding='utf-8', errors='replace') as f:
            return re.search(r'^\s*#\s*include\s+["<][^">]*\bbanned_calls\.h[">]', f.read(), re.M) is not None
    except OSError:
        return False


def refuses_banned_calls(obj, words, flags, defines='', build_dir='.'):
    """Whether a C++ object of ours is compiled behind the ban: the header
    read first (on the command line, or in the precompiled set it reads),
    its deprecations as errors, and nothing that takes them back."""
    if NOT_OURS.search(obj) or not re.search(r'\.(cc|cpp|cxx|c\+\+)\.o(bj)?$', obj):
        return True
    as_error = any(w in ('-Werror', '-Werror=deprecated-declarations') for w in words)
    pch = PCH_READ.findall(flags)
    read = 'banned_calls.h' in flags or (pch and all(pch_holds_ban(h, build_dir) for h in pch))
    return as_error and read and not unbanning(words + defines.split())


def ours(obj):
    """Whether an object is a C++ object of our own code (not a
    precompiled header's, not GoogleTest's)."""
    return (not NOT_OURS.search(obj) and not PCH_OBJECT.search(obj)
            and re.search(r'\.(cc|cpp|cxx|c\+\+)\.o(bj)?$', obj) is not None)


def folders_apart(words):
    """(the words of a compile command without its include folders, the
    folders' options: ('-I' or '-isystem', folder) in order)."""
    rest, folders, i = [], [], 0
    while i < len(words):
        word = words[i]
        if word in ('-I', '-isystem') and i + 1 < len(words):
            folders.append((word, words[i + 1]))
            i += 2
            continue
        if word.startswith('-isystem') and word != '-isystem':
            folders.append(('-isystem', word[len('-isystem'):]))
        elif word.startswith('-I') and word not in ('-I', '-I-'):
            folders.append(('-I', word[2:]))
        else:
            rest.append(word)
        i += 1
    return rest, folders


def read_from(headers, folders, directory):
    """The headers (as the compiler lists them) read from one of the
    folders, a path relative to directory or a full one."""
    places = [os.path.normpath(os.path.join(directory, folder)) for _, folder in folders]
    return [h for h in headers if any(os.path.normpath(os.path.join(directory, h)).startswith(place + os.sep)
                                      for place in places)]


def probe_faults(build_dir, commands):
    """(how many distinct commands there were, how many compiles tried
    them, the faults): each command the build compiles an object of ours
    with (as ninja runs it, from the build folder) compiles the probe of the
    ban and must refuse every banned call.
    Commands that differ in their include folders alone (each library's
    view of the tree, GoogleTest's and other libraries' folders) compile the
    probe once, with all of their folders, where no header it reads comes
    from one of them: the probe reads the same headers with any of those
    folders or none, and so compiles alike under each command. Where one
    does, each command compiles it on its own. The compiles run in
    parallel."""
    import shlex
    import subprocess
    from concurrent.futures import ThreadPoolExecutor
    done = subprocess.run(['ninja', '-C', build_dir, '-t', 'compdb'], capture_output=True, text=True)
    if done.returncode != 0:
        return 0, 0, [f'{build_dir}: its compile commands cannot be read (ninja -t compdb): {done.stderr.strip()}']
    import json
    entries = {e.get('output'): e for e in json.loads(done.stdout)}
    # the command without its folders -> the command with the probe's place
    # for its source -> [(object, its words, its source)]
    faults, families = [], {}
    for obj, _, _ in commands:
        if not ours(obj):
            continue
        entry = entries.get(obj)
        if entry is None:
            faults.append(f'{obj}: no compile command to try the ban with')
            continue
        words = shlex.split(entry['command'])
        key = ban_probe.replaced(words, entry['file'], '<probe>', '<folder>')
        if key is None:
            faults.append(f'{obj}: its compile command does not name its source {entry["file"]}')
            continue
        family = families.setdefault((tuple(folders_apart(key)[0]), entry['directory']), {})
        family.setdefault(tuple(key), []).append((obj, words, entry['file']))
    jobs = int(os.environ.get('BUILD_JOBS') or os.cpu_count() or 2)

    def alone(directory, objects):
        _, words, source = objects[0]
        return ban_probe.run(words, source, directory)

    def probe(family):
        """([(the objects of one command, its verdict)] of a family, how
        many compiles of the probe it took)."""
        (_, directory), alike = family
        if len(alike) > 1:
            folders = []
            for objects in alike.values():
                folders += [f for f in folders_apart(objects[0][1])[1] if f not in folders]
            _, words, source = next(iter(alike.values()))[0]
            read = []
            found = ban_probe.run(folders_apart(words)[0] + [w for f in folders for w in f], source, directory,
                                  read=read)
            if not read_from(read, folders, directory):
                return [(objects, found) for objects in alike.values()], 1
        return [(objects, alone(directory, objects)) for objects in alike.values()], len(alike) + (len(alike) > 1)

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        tried = list(pool.map(probe, families.items()))
    results = [verdict for found, _ in tried for verdict in found]
    for objects, (let_through, other, command) in results:
        if not let_through:
            continue
        obj = objects[0][0]
        more = f' (and {len(objects) - 1} more object(s) compiled alike)' if len(objects) > 1 else ''
        shown = ', '.join(let_through[:6]) + (f', ... {len(let_through)} in all' if len(let_through) > 6 else '')
        faults.append(f'{obj}{more}: its compile command lets banned calls through ({shown})'
                      + ''.join(f'\n      {line}' for line in other[:3])
                      + f'\n      tried: {shlex.join(command)}')
    return len(results), sum(compiles for _, compiles in tried), faults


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
    commands = list(compile_commands(ninja_file, with_defines=True))
    faults = pch_faults(commands)
    if not native:
        faults += pch_read_faults(commands)
    unbanned = []
    for obj, flags, defines in commands:
        seen += 1
        words = flags.split()
        if not PCH_OBJECT.search(obj) and not refuses_banned_calls(obj, words, flags, defines, args[0]):
            unbanned.append(obj + ''.join(f' ({w})' for w in unbanning(words + defines.split())))
        if native:
            if not sanitized(words):
                faults.append(f'{obj}: without -fsanitize={",".join(SANITIZERS)}')
            continue
        if REQUIRED not in words or '-fipa-ra' in words[words.index(REQUIRED):]:
            faults.append(f'{obj}: without {REQUIRED}')
        level = optimization(words)
        if level != LEVEL:
            faults.append(f'{obj}: at {level}, not {LEVEL}')
    if seen == 0:
        print(f'check-build-flags: {ninja_file} holds no compile commands')
        return 1
    probed, compiles, refusing = probe_faults(args[0], commands)
    print(f'check-build-flags: {probed} distinct compile command(s) of our code tried with a call of every banned'
          f' function, in {compiles} compile(s) of it')
    faults += refusing
    if unbanned:
        print(f'check-build-flags: {len(unbanned)} object(s) of ours compiled without the banned calls as errors '
              f'(tools/banned_calls.h read first, -Werror or -Werror=deprecated-declarations):')
        for obj in unbanned[:20]:
            print('  ' + obj)
    if faults:
        print(f'check-build-flags: {len(faults)} fault(s) in {seen} objects (see the rules: python3 -m pydoc'
              ' tools/check-build-flags.py):')
        for fault in faults[:20]:
            print('  ' + fault)
    return 1 if faults or unbanned else 0


if __name__ == '__main__':
    sys.exit(main())
