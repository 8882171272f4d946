#!/usr/bin/env python3
"""Makes delay-load import libraries from the toolchain's import libraries:
a program linked against one loads the DLL at the first call into it, not
at its start. Every function the import library names (by name; not the
ones imported by number only) is in the delay-load library, under the same
symbols, so that it links in the regular one's place.

  python3 tools/delay_imports.py [--kill-at] DLLTOOL OUT_DIR IMPORT_LIBRARY...

writes OUT_DIR/libNAME.a (and the NAME.def it is made from) for each
IMPORT_LIBRARY .../libNAME.a. --kill-at for the 32-bit libraries: their
symbols carry the C prefix and the stdcall decoration (_Direct3DCreate9@4),
the DLLs export the bare name (Direct3DCreate9).
"""
import os
import re
import struct
import subprocess
import sys


def dll_name(library, data):
    """The DLL an import library (its path and bytes) imports from: the
    name its head member stores (the .dll string of the archive)."""
    names = set(re.findall(rb'[A-Za-z0-9_.-]+\.(?:dll|DLL)(?=\x00)', data))
    if len(names) != 1:
        raise SystemExit(f'delay_imports: {library} names {len(names)} DLLs, not one')
    return names.pop().decode()


def functions(library, data):
    """The functions an import library (its path and bytes) names, as its
    thunks' symbols: the names of its symbol index that have an import
    pointer (__imp_NAME) beside them; data imports have only the pointer.
    Read from the index alone (the archive's first member), not from each
    of the library's hundreds of members: nm took ten seconds of processor
    time for the eleven libraries."""
    # The ar format: the magic, then a 60-byte header per member (its name
    # in the first 16 bytes, its size in decimal at 48..57); the index is
    # the member named "/": a big-endian count, the members' offsets, then
    # the names, each ended by a zero.
    if data[:8] != b'!<arch>\n' or data[8:24].rstrip() != b'/':
        raise SystemExit(f'delay_imports: {library} is no archive with a symbol index')
    index = data[68:68 + int(data[56:66])]
    count = struct.unpack('>I', index[:4])[0]
    names = {n.decode() for n in index[4 + 4 * count:].split(b'\0')[:count]}
    return sorted(n for n in names if '__imp_' + n in names and not n.startswith('ord_'))


def main(argv):
    kill_at = argv[1:2] == ['--kill-at']
    args = argv[2:] if kill_at else argv[1:]
    if len(args) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    dlltool, out_dir = args[:2]
    os.makedirs(out_dir, exist_ok=True)
    for library in args[2:]:
        name = re.fullmatch(r'lib(.+)\.a', os.path.basename(library)).group(1)
        with open(library, 'rb') as f:
            data = f.read()
        dll = dll_name(library, data)
        names = functions(library, data)
        if kill_at:
            names = [n[1:] if n.startswith('_') else n for n in names]
        definition = os.path.join(out_dir, name + '.def')
        with open(definition, 'w') as f:
            f.write(f'LIBRARY "{dll}"\nEXPORTS\n' + ''.join(f'  {n}\n' for n in names))
        subprocess.run([dlltool] + (['--kill-at'] if kill_at else []) +
                       ['--input-def', definition, '--dllname', dll,
                        '--output-delaylib', os.path.join(out_dir, f'lib{name}.a')], check=True)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
