#!/usr/bin/env python3
"""Checks the batches of a unity build against the sources as they are: no
file-local name of one file of a batch reaches another, a file that leaves
a macro, a using-directive or a #pragma behind it comes last, and a file
whose local name a macro of ours may expand to is compiled alone
(tools/unity_batches.py says why). The batches are made when the build is
configured; a source edited since then may break one, and then the build
stops here rather than compile something other than the files alone would
make. Also reads the batches of CMake's own unity build, if one is on.

  python3 tools/check-unity.py BUILD_DIR
"""
import glob
import os
import re
import sys

sys.dont_write_bytecode = True  # no cache beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import unity_batches  # noqa: E402


def batch_files(build_dir):
    # A walk that follows no link: the Wine prefix the tests make in the build
    # folder links its drive z: to the root of the whole machine.
    cmake_batches = [os.path.join(folder, name)
                     for folder, _, names in os.walk(build_dir) if os.path.basename(folder) == 'Unity'
                     for name in names if re.fullmatch(r'unity_.*\.cxx', name)]
    return sorted(glob.glob(os.path.join(build_dir, 'unity', '*', 'batch_*.cpp')) + cmake_batches)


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
        return 1
    print(f'check-unity: {len(batches)} batches, none shares a file-local name or follows a leaving file')
    return 0


if __name__ == '__main__':
    sys.exit(main())
