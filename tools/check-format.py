#!/usr/bin/env python3
"""Fails on a source file that clang-format (version 14, the one Debian 12
installs) would change under the tree's .clang-format: every C and C++ file
the other checks read (tools/layer_list.py), but the third-party decoder.
The one at the top of the tree is the only one: every file is formatted with
it, and a .clang-format (or _clang-format) anywhere else in the tree, which
would give its folder a format of its own, is refused. Fails as well when
clang-format itself fails (a .clang-format it cannot read), in both modes.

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
STYLE_NAMES = ('.clang-format', '_clang-format')


def other_styles(root):
    """The format settings of the tree other than its top one (the build
    folders and the version control's are not the tree's)."""
    found = []
    for folder, dirs, files in os.walk(root):
        if folder == root:
            dirs[:] = [d for d in dirs if d != '.git' and not os.path.isfile(os.path.join(root, d, 'CMakeCache.txt'))]
        dirs.sort()
        found += [os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')
                  for name in sorted(files) if name in STYLE_NAMES and folder != root]
    if os.path.isfile(os.path.join(root, STYLE_NAMES[1])):
        found.append(STYLE_NAMES[1])
    return found


def main():
    fix = '--fix' in sys.argv[1:]
    formatter = next((f for f in FORMATTER if shutil.which(f)), None)
    if formatter is None:
        print('check-format: clang-format is not installed (bash tools/setup.sh)')
        return 1
    others = other_styles(ROOT)
    for path in others:
        print(f'{path}: a format of its own: the tree has one, its top .clang-format')
    style = '--style=file:' + os.path.join(ROOT, STYLE_NAMES[0])
    files = [p for p in layer_list.source_files(ROOT) if p not in THIRD_PARTY]
    unformatted = []
    for start in range(0, len(files), 100):
        chunk = files[start:start + 100]
        command = [formatter, style, '-i'] if fix else [formatter, style, '--dry-run', '--Werror', '--ferror-limit=1']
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
    if others:
        print(f'check-format: {len(others)} format setting(s) besides the top .clang-format')
    if fix:
        print(f'check-format: formatted {len(files)} files')
        return 1 if others else 0
    for path in unformatted:
        print(f'{path}: not in the house format (python3 tools/check-format.py --fix)')
    if unformatted:
        print(f'check-format: {len(unformatted)} of {len(files)} files to format')
    if unformatted or others:
        return 1
    print(f'check-format: the {len(files)} files are in the house format')
    return 0


if __name__ == '__main__':
    sys.exit(main())
