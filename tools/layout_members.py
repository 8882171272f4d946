#!/usr/bin/env python3
"""Holds each list of a type's members to the members the compiler gave
the type, read from the debug information of an object, and writes them as
a header of compile-time checks (static_assert). The lists are the
descriptions of the fingerprints (tests/support/fingerprint.h: T described
by its cDescription<T>) and the lists of a class's own members
(cOwnMembers<T>, tests/support/own_members.h); of each:

  - every non-static data member of T is a part of the list, or, where T
    keeps it to itself (not public), named among the list's Unshown; every
    name there is such a member of T;
  - every base of T is a part (cBase<B>), but a record's cDataRecord, which
    the walk takes by the fields it registers;
  - the parts name T's members in the order T declares them.

The object is tests/support/layout_probe.cpp compiled for the form being
built (the 32-bit or the 64-bit Windows program, or the native build) with
full debug information; the header is compiled in that same form
(tests/support/layout_check.cpp). It names the members, not their places:
no member can hide in padding, whatever the form lays out.

  python3 tools/layout_members.py OBJDUMP OBJECT HEADER
"""
import os
import re
import subprocess
import sys

DIE = re.compile(r'^\s*<(\d+)><([0-9a-f]+)>: Abbrev Number: (\d+)(?: \((DW_TAG_\w+)\))?')
ATTRIBUTE = re.compile(r'^\s*<[0-9a-f]+>\s+(DW_AT_\w+)\s*:\s?(.*)$')
TYPES = ('DW_TAG_class_type', 'DW_TAG_structure_type', 'DW_TAG_union_type')
SCOPES = TYPES + ('DW_TAG_namespace',)
PUBLIC = 1
# The lists of a type's members: a description, and a class's own members.
LIST = re.compile(r'^(cDescription|cOwnMembers)<(.+)>$')


class Entry:
    __slots__ = ('offset', 'tag', 'attrs', 'parent', 'children')

    def __init__(self, offset, tag, parent):
        self.offset, self.tag, self.attrs, self.parent, self.children = offset, tag, {}, parent, []

    def name(self):
        value = self.attrs.get('DW_AT_name')
        if value is None:
            return None
        # "(indirect string, offset: 0x1bd1): cSceneManager" or the name alone.
        return re.sub(r'^\((?:indirect|indexed) (?:line )?string[^)]*\):\s*', '', value).strip()

    def number(self, attr, default=None):
        value = self.attrs.get(attr)
        if value is None:
            return default
        match = re.match(r'(0x[0-9a-f]+|\d+)', value.strip())
        return int(match.group(1), 0) if match else default

    def reference(self):
        match = re.search(r'<0x([0-9a-f]+)>', self.attrs.get('DW_AT_type', ''))
        return int(match.group(1), 16) if match else None


# The entries the checks read; the attributes of any other are skipped.
READ = TYPES + SCOPES + ('DW_TAG_compile_unit', 'DW_TAG_member', 'DW_TAG_inheritance', 'DW_TAG_reference_type',
                         'DW_TAG_rvalue_reference_type')


OTHER = Entry(None, None, None)


def read_entries(objdump, obj):
    """The entries of the object's debug information that the checks read,
    by their offsets."""
    # Read as objdump writes it: the text of a probe runs to some 90 MB. Its
    # headings are translated in some languages ("Abbrev Number" among
    # them): it is read in its own.
    dump = subprocess.Popen([objdump, '--dwarf=info', obj], stdout=subprocess.PIPE, encoding='utf-8',
                            errors='replace', env={**os.environ, 'LC_ALL': 'C'})
    # An entry that is not read stands in the stack as OTHER: no type
    # within it can be named (qualified_name), and no checked entry has it
    # among its children (which are the read ones only).
    entries, stack, current = {}, [], None
    die, attribute = DIE.match, ATTRIBUTE.match
    for line in dump.stdout:
        if 'Abbrev Number:' in line:
            match = die(line)
            current = None
            if not match:
                continue
            depth, tag = int(match.group(1)), match.group(4)
            del stack[depth:]
            if tag is None:  # the end of a list of children
                continue
            if tag not in READ:  # its attributes are not read
                stack.append(OTHER)
                continue
            parent = stack[-1] if stack else None
            current = Entry(int(match.group(2), 16), tag, parent)
            if parent is not None and parent is not OTHER:
                parent.children.append(current)
            stack.append(current)
            entries[current.offset] = current
            continue
        if current is not None:
            match = attribute(line)
            if match:
                current.attrs[match.group(1)] = match.group(2)
    if dump.wait() != 0:
        raise subprocess.CalledProcessError(dump.returncode, dump.args)
    return entries


def qualified_name(entry):
    """The name C++ spells the type by, or None for one no other file can
    name (in an unnamed namespace or a function, or itself unnamed)."""
    parts = []
    while entry is not None and entry.tag != 'DW_TAG_compile_unit':
        if entry.tag not in SCOPES or entry.name() is None:
            return None
        parts.append(entry.name())
        entry = entry.parent
    return '::'.join(reversed(parts))


class Layout:
    """What the checks need of a type: its members (name, whether public,
    what keeps it from a member pointer) and its bases, in order."""

    def __init__(self, entry, entries):
        self.name = qualified_name(entry)
        default = PUBLIC if entry.tag != 'DW_TAG_class_type' else 3
        self.members, self.bases, self.faults = [], [], []
        for child in entry.children:
            access = child.number('DW_AT_accessibility', default)
            if child.tag == 'DW_TAG_inheritance':
                base = entries.get(child.reference())
                self.bases.append(qualified_name(base) if base else None)
            elif child.tag == 'DW_TAG_member':
                if 'DW_AT_external' in child.attrs or 'DW_AT_declaration' in child.attrs:
                    continue  # static
                if 'DW_AT_artificial' in child.attrs:
                    continue  # the table of virtual functions, taken with the object's type
                name = child.name()
                if name is None:
                    self.faults.append(f'{self.name}: an unnamed member (an anonymous union or structure): name it')
                elif 'DW_AT_bit_size' in child.attrs:
                    self.faults.append(f'{self.name}::{name}: a bit-field, which no member pointer names')
                else:
                    target = entries.get(child.reference())
                    if target is not None and target.tag in ('DW_TAG_reference_type', 'DW_TAG_rvalue_reference_type'):
                        self.faults.append(f'{self.name}::{name}: a reference, which no member pointer names')
                    self.members.append((name, access == PUBLIC))


def layouts(entries):
    """The layout of each described type, by its name; the faults found."""
    described, defined = {}, {}
    for entry in entries.values():
        if entry.tag not in TYPES or 'DW_AT_declaration' in entry.attrs:
            continue
        name = qualified_name(entry)
        if name is None:
            continue
        match = LIST.match(name)
        if match:
            described[name] = match.group(2)
        else:
            defined.setdefault(name, entry)
    found, faults = {}, []
    for members, name in sorted(described.items()):
        if name not in defined:
            faults.append(f'{name}: listed ({members}), but the debug information holds no definition of it')
            continue
        layout = Layout(defined[name], entries)
        faults += layout.faults
        found[members] = layout
    return found, faults


def c_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def header(found, obj):
    lines = ['// Made by tools/layout_members.py from the debug information of', f'// {obj}:',
             '// each list of a type\'s members held to the type in this form. Not to be edited.',
             '#pragma once', '#include "tests/support/description_check.h"', '']
    for members, layout in found.items():
        name = layout.name
        kind = 'its description' if members.startswith('cDescription<') else f'its list ({members})'
        lines.append(f'// {members}')
        shown = [member for member, public in layout.members if public]
        unshown = [member for member, public in layout.members if not public]
        named = 'kNamed_' + re.sub(r'\W', '_', members)
        lines.append(f'constexpr auto {named} = NamedMembers<' + ', '.join([members] + [f'&{name}::{member}'
                                                                                  for member in shown]) + '>();')
        for k, member in enumerate(shown):
            lines.append(f'static_assert({named}.bNamed[{k}], '
                         + c_string(f'{name}::{member} is no part of {kind}') + ');')
        lines.append(f'static_assert({named}.bInOrder, '
                     + c_string(f'{name}: {kind} names its members in another order than it declares them') + ');')
        for member in unshown:
            lines.append(f'static_assert(IsUnshown<{members}>({c_string(member)}), '
                         + c_string(f'{name}::{member}, its own, is neither a part of {kind} nor named among its '
                                    'Unshown') + ');')
        lines.append(f'static_assert(UnshownAreAmong<{members}>({{{", ".join(c_string(m) for m in unshown)}}}), '
                     + c_string(f'{name}: the Unshown of {kind} names a member that it does not keep to itself')
                     + ');')
        for base in layout.bases:
            lines.append(f'static_assert(IsBasePart<{members}, {base}>(), '
                         + c_string(f'{name}: its base {base} is no part of {kind}') + ');')
        lines.append('')
    return '\n'.join(lines)


def main(argv):
    if len(argv) != 4:
        print(__doc__)
        return 2
    objdump, obj, out = argv[1:]
    found, faults = layouts(read_entries(objdump, obj))
    for fault in faults:
        print(f'layout_members.py: {fault}', file=sys.stderr)
    if faults:
        return 1
    if not found:
        print(f'layout_members.py: {obj} holds no list of members (cDescription<T>, cOwnMembers<T>)',
              file=sys.stderr)
        return 1
    with open(out, 'w', encoding='utf-8') as f:
        f.write(header(found, obj))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
