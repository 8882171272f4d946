#!/usr/bin/env python3
"""Makes delay-load import libraries from the toolchain's import libraries:
a program linked against one loads the DLL at the first call into it, not
at its start. Every function the import library names (by name; not the
ones imported by number only) is in the delay-load library, under the same
symbols, so that it links in the regular one's place.

  python3 tools/delay_imports.py [--kill-at] NM DLLTOOL OUT_DIR IMPORT_LIBRARY...

writes OUT_DIR/libNAME.a (and the NAME.def it is made from) for each
IMPORT_LIBRARY .../libNAME.a. --kill-at for the 32-bit libraries: their
symbols carry the C prefix and the stdcall decoration (_Direct3DCreate9@4),
the DLLs export the bare name (Direct3DCreate9).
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
    kill_at = argv[1:2] == ['--kill-at']
    args = argv[2:] if kill_at else argv[1:]
    if len(args) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    nm, dlltool, out_dir = args[:3]
    os.makedirs(out_dir, exist_ok=True)
    for library in args[3:]:
        name = re.fullmatch(r'lib(.+)\.a', os.path.basename(library)).group(1)
        dll = dll_name(library)
        names = functions(nm, library)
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
