#!/usr/bin/env python3
"""Checks the batches of a unity build against the sources as they are: no
file-local name of one file of a batch reaches another, a file that leaves
a macro, a using-directive or a #pragma behind it comes last, and a file
whose local name a macro of ours may expand to is compiled alone
(tools/unity_batches.py says why). The batches are made when the build is
configured; a source edited since then may break one, and then the build
stops here rather than compile something other than the files alone would
make. Also reads the batches of CMake's own unity build, if one is on.
Then holds every compile that reads precompiled headers
(tools/precompiled-headers.cmake) to what the files alone would be: no
Windows header reaches a file that does not include one, and no macro a
file defines before it includes a header of the set is lost on it.

  python3 tools/check-unity.py BUILD_DIR
"""
import glob
import os
import re
import sys

sys.dont_write_bytecode = True  # no cache beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_reading  # noqa: E402
import unity_batches  # noqa: E402


def batch_files(build_dir):
    # A walk that follows no link: the Wine prefix the tests make in the build
    # folder links its drive z: to the root of the whole machine.
    cmake_batches = [os.path.join(folder, name)
                     for folder, _, names in os.walk(build_dir) if os.path.basename(folder) == 'Unity'
                     for name in names if re.fullmatch(r'unity_.*\.cxx', name)]
    # Ours, and the one a folder of the build makes of its own (the fuzz
    # targets' replayer: fuzz/regressions.cmake).
    return sorted(glob.glob(os.path.join(build_dir, 'unity', '*', 'batch_*.cpp'))
                  + glob.glob(os.path.join(build_dir, '*', 'unity', '*', 'batch_*.cpp')) + cmake_batches)


def pch_faults(build_dir):
    """The precompiled headers' faults: each compile of the build that
    reads a set (tools/precompiled-headers.cmake), its source or its batch's
    files against the set's headers (unity_batches.pch_faults)."""
    if not os.path.isfile(os.path.join(build_dir, 'build.ninja')):
        return 0, []
    faults, readers = [], 0
    sets = {}
    for command in build_reading.compile_commands(build_dir):
        source = command['source']
        m = re.search(r'-include (\S+/cmake_pch\.hxx)(\s|$)', command['flags'])
        if not (m and source.endswith('.cpp')) or source.endswith('/tools/pch_owner.cpp'):
            continue
        header_file = m.group(1)
        if header_file not in sets:
            with open(header_file, encoding='utf-8') as h:
                sets[header_file] = set(re.findall(r'^#include <([^>]+)>', h.read(), re.M))
        readers += 1
        faults += [f'{os.path.relpath(header_file, build_dir)}: {fault}'
                   for fault in unity_batches.pch_faults(build_reading.batch_sources(source), sets[header_file])]
    return readers, faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip())
        return 2
    faults = []
    batches = batch_files(sys.argv[1])
    for batch in batches:
        with open(batch, encoding='utf-8') as f:
            files = re.findall(r'^#include\s+"([^"]+)"', f.read(), re.M)
        missing = [p for p in files if not os.path.isfile(p)]
        if missing:
            faults.append(f'{batch}: includes {", ".join(missing)}, which is no more')
            continue
        faults += [f'{os.path.relpath(batch, sys.argv[1])}: {fault}' for fault in unity_batches.batch_faults(files)]
    if faults:
        print(f'check-unity: {len(faults)} fault(s) in the unity build\'s batches; configure the build again '
              '(cmake BUILD_DIR) to make them anew, or rename the file-local name:')
        for fault in faults:
            print('  ' + fault)
    readers, pch = pch_faults(sys.argv[1])
    if pch:
        print(f'check-unity: {len(pch)} fault(s) of the precompiled headers; configure the build again to '
              'give the target the set it fits, or define the macro on the target:')
        for fault in pch:
            print('  ' + fault)
    if faults or pch:
        return 1
    print(f'check-unity: {len(batches)} batches, none shares a file-local name or follows a leaving file; '
          f'{readers} compiles read precompiled headers that change nothing of theirs')
    return 0


if __name__ == '__main__':
    sys.exit(main())
