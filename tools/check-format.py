#!/usr/bin/env python3
"""Fails on a source file that clang-format (version 14, the one Debian 12
installs) would change under the tree's .clang-format: every C and C++ file
the other checks read (tools/layer_list.py), but the third-party decoder.
Fails as well when clang-format itself fails (a .clang-format it cannot
read), in both modes.

  python3 tools/check-format.py          # from anywhere; exit 1 on a file to format
  python3 tools/check-format.py --fix    # formats those files in place
"""
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no cache beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layer_list  # noqa: E402
from layer_list import ROOT  # noqa: E402

# Not ours, kept as its authors wrote it.
THIRD_PARTY = ('vox/vorbis_decoder.c',)
FORMATTER = ('clang-format-14', 'clang-format')


def main():
    fix = '--fix' in sys.argv[1:]
    formatter = next((f for f in FORMATTER if shutil.which(f)), None)
    if formatter is None:
        print('check-format: clang-format is not installed (bash tools/setup.sh)')
        return 1
    files = [p for p in layer_list.source_files(ROOT) if p not in THIRD_PARTY]
    unformatted = []
    for start in range(0, len(files), 100):
        chunk = files[start:start + 100]
        command = [formatter, '-i'] if fix else [formatter, '--dry-run', '--Werror', '--ferror-limit=1']
        done = subprocess.run(command + chunk, cwd=ROOT, capture_output=True, text=True)
        found = sorted({line.split(':')[0] for line in done.stderr.splitlines()
                        if ': error: code should be clang-formatted' in line})
        # A failure that names no file to format is clang-format's own (a
        # .clang-format it cannot read, an option it does not know): it has
        # formatted nothing, and nothing is known to be in the format.
        if done.returncode != 0 and not found:
            print(f'check-format: {formatter} failed (exit {done.returncode}):\n{done.stderr.strip()}')
            return 1
        unformatted += found
    if fix:
        print(f'check-format: formatted {len(files)} files')
        return 0
    for path in unformatted:
        print(f'{path}: not in the house format (python3 tools/check-format.py --fix)')
    if unformatted:
        print(f'check-format: {len(unformatted)} of {len(files)} files to format')
        return 1
    print(f'check-format: the {len(files)} files are in the house format')
    return 0


if __name__ == '__main__':
    sys.exit(main())
