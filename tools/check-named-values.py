#!/usr/bin/env python3
"""Checks that every named value of the game's code has one definition: an
enumerator or a named constant (`constexpr` or `const`, in capitals or
`kCamelCase`) defined in two files of the game's folders is a fault, since
the two can drift apart; the value goes in one header that both include
(STYLE.md, Named values).

The folders are the layers of tools/layer_list.py (LAYERS); the tests, the
fuzz targets and the tools are not read. The reading is a pragmatic one, not
a compiler's: comments, literals and the preprocessor's lines are dropped;
the enumerators of an `enum class` are scoped by it and not counted; a name
defined twice in one file (in a class and at namespace scope, or on two
branches) is that file's affair.

  python3 tools/check-named-values.py       # from anywhere; exit 1 on a fault
  python3 tools/check-named-values.py -v    # also the counts
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # no cache beside the tools
import layer_list  # noqa: E402
from layer_list import ROOT  # noqa: E402

# Comments, literals and the preprocessor's lines, as check-definitions reads them.
NOT_CODE = layer_list.load_tool('check-definitions.py').NOT_CODE
ENUM = re.compile(r'\benum\b(\s+(?:class|struct)\b)?[^{;()]*\{([^{}]*)\}')
NAMED = re.compile(r'([A-Z][A-Z0-9_]*|k[A-Z]\w*)$')


def blank(text):
    """The text with what is not code blanked out, its lines kept."""
    return NOT_CODE.sub(lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text)


def split_top(text):
    """The pieces of a list split at its commas outside brackets, each with
    its offset."""
    depth, start = 0, 0
    for i, ch in enumerate(text):
        if ch in '([{':
            depth += 1
        elif ch in ')]}':
            depth -= 1
        elif ch == ',' and depth == 0:
            yield start, text[start:i]
            start = i + 1
    yield start, text[start:]


def namespace_scope(code):
    """For each offset of the code, whether it lies at namespace scope (in no
    class, function or initializer): a list of flags, one a character."""
    flags = []
    stack = []  # for each open brace: whether inside it is namespace scope
    last = 0
    for m in re.finditer(r'[{}]', code):
        flags.extend([not stack or stack[-1]] * (m.start() - last))
        if m.group(0) == '{':
            head = code[max(code.rfind(';', 0, m.start()), code.rfind('}', 0, m.start()),
                            code.rfind('{', 0, m.start())) + 1:m.start()]
            opens_namespace = re.search(r'\bnamespace\b', head) or re.search(r'\bextern\s*$', head)
            stack.append(bool(opens_namespace) and (not stack or stack[-1]))
        elif stack:
            stack.pop()
        flags.append(not stack or stack[-1])
        last = m.end()
    flags.extend([not stack or stack[-1]] * (len(code) - last))
    return flags


def definitions(text):
    """(name, value, offset) of the enumerators and named constants a file
    defines at namespace scope; an enumerator without a value counts on from
    the one before it."""
    code = blank(text)
    at_top = namespace_scope(code)
    for m in ENUM.finditer(code):
        if m.group(1) or not at_top[m.start()]:
            continue
        value = -1
        for offset, piece in split_top(m.group(2)):
            word = re.match(r'\s*([A-Za-z_]\w*)\s*(?:=\s*(.*\S))?', piece, re.DOTALL)
            if not word:
                continue
            given = word.group(2)
            if given is None:
                value = value + 1 if isinstance(value, int) else f'{value} + 1'
            else:
                value = int(given, 0) if re.fullmatch(r'-?(?:0x[0-9a-fA-F]+|\d+)', given) else given
            if NAMED.match(word.group(1)):
                yield word.group(1), str(value), m.start(2) + offset + word.start(1)
    for m in re.finditer(r'\b(?:constexpr|const)\b[^;{}]*(?:\{[^;{}]*\}[^;{}]*)*;', code):
        statement = m.group(0)
        before = code[max(code.rfind(c, 0, m.start()) for c in ';{}') + 1:m.start()]
        if not at_top[m.start()] or not re.fullmatch(r'(?:\s|\bstatic\b|\binline\b)*', before):
            continue  # within a statement: a parameter list, a cast
        if '(' in statement.split('=')[0] or re.search(r'\bextern\b', statement):
            continue  # a function's declaration, a declaration only
        for offset, piece in split_top(statement.rstrip(';')):
            name = re.match(r'[^=\[{]*?\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)?(?:=|(?=\{))\s*(.*)', piece, re.DOTALL)
            if name and NAMED.match(name.group(1)):
                start = m.start() + offset
                value = text[start + name.start(2):start + name.end(2)]
                yield name.group(1), ' '.join(value.split()), start + name.start(1)


def check(root):
    """(faults, names read) for the game's folders of a tree."""
    where = {}  # (name, value) -> {file: line}
    for path in layer_list.source_files(root):
        if layer_list.layer_of(path) in (None, 'tools/sample'):
            continue
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            text = f.read()
        for name, value, offset in definitions(text):
            where.setdefault((name, value), {}).setdefault(path, text.count('\n', 0, offset) + 1)
    faults = []
    for (name, value), files in sorted(where.items()):
        if len(files) < 2:
            continue
        places = ', '.join(f'{path}:{line}' for path, line in sorted(files.items()))
        faults.append(f'{name} = {value} is defined in {len(files)} files ({places}): give it one name in one header')
    return faults, len(where)


def main():
    faults, count = check(ROOT)
    faults = layer_list.unlisted_faults('check-named-values', ROOT) + faults
    if '-v' in sys.argv[1:]:
        print(f'check-named-values: {count} names read')
    for fault in faults:
        print(fault)
    if faults:
        print(f'check-named-values: {len(faults)} name(s) defined in more than one file')
        return 1
    print('check-named-values: every enumerator and named constant is defined in one file')
    return 0


if __name__ == '__main__':
    sys.exit(main())
