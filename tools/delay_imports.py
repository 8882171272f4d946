#!/usr/bin/env python3
"""Makes delay-load import libraries from the toolchain's import libraries:
a program linked against one loads the DLL at the first call into it, not
at its start. Every function the import library names (by name; not the
ones imported by number only) is in the delay-load library, under the same
symbols, so that it links in the regular one's place.

  python3 tools/delay_imports.py NM DLLTOOL OUT_DIR IMPORT_LIBRARY...

writes OUT_DIR/libNAME.a (and the NAME.def it is made from) for each
IMPORT_LIBRARY .../libNAME.a.
"""
import os
import re
import subprocess
import sys


def dll_name(library):
    """The DLL an import library imports from: the name its head member
    stores (the .dll string of the archive)."""
    with open(library, 'rb') as f:
        names = set(re.findall(rb'[A-Za-z0-9_.-]+\.(?:dll|DLL)(?=\x00)', f.read()))
    if len(names) != 1:
        raise SystemExit(f'delay_imports: {library} names {len(names)} DLLs, not one')
    return names.pop().decode()


def functions(nm, library):
    """The functions an import library names, as its thunks' symbols."""
    out = subprocess.run([nm, '-g', '--defined-only', library], check=True, capture_output=True, text=True).stdout
    return sorted({parts[2] for parts in (line.split() for line in out.splitlines())
                   if len(parts) == 3 and parts[1] == 'T' and not parts[2].startswith('ord_')})


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    nm, dlltool, out_dir = argv[1:4]
    # A 32-bit symbol carries the C prefix (_Direct3DCreate9@4); the DLL
    # exports the name bare (Direct3DCreate9), which --kill-at imports.
    thirty_two = 'i686' in os.path.basename(dlltool)
    os.makedirs(out_dir, exist_ok=True)
    for library in argv[4:]:
        name = re.fullmatch(r'lib(.+)\.a', os.path.basename(library)).group(1)
        names = functions(nm, library)
        if thirty_two:
            names = [n[1:] if n.startswith('_') else n for n in names]
        definition = os.path.join(out_dir, name + '.def')
        with open(definition, 'w') as f:
            f.write(f'LIBRARY "{dll_name(library)}"\nEXPORTS\n' + ''.join(f'  {n}\n' for n in names))
        subprocess.run([dlltool] + (['--kill-at'] if thirty_two else []) +
                       ['--input-def', definition, '--dllname', dll_name(library),
                        '--output-delaylib', os.path.join(out_dir, f'lib{name}.a')], check=True)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
