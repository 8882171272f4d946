#!/usr/bin/env python3
"""Checks that every named value of the game's code has one definition and
one name (STYLE.md, Named values). Three faults, each over two files of the
game's folders:

- one value defined twice: an enumerator, a named constant (`constexpr` or
  `const`, in capitals or `kCamelCase`) or a macro of a number with the same
  name and value in two files, since the two can drift apart; the value goes
  in one header that both include;
- one name, two values: a name in capitals defined with one value in one
  file and another in a second (a `kCamelCase` name is a file's own, and
  may mean another thing in another file);
- a second name for a value of a list: a number above 2 that an enumerator
  of a named list in a header gives (`SURFACE_ACCESSORY = 49` of
  `SurfaceSlot`), defined again in another file under a name that carries
  the enumerator's own words (`ACCESSORY_SHEET = 49`). Small numbers, and
  names that share only a list's prefix, are too common to judge by text;
  so is a list's count, its last enumerator (`JUMPPARAM_COUNT`).

The folders are the layers of tools/layer_list.py (LAYERS); the tests, the
fuzz targets and the tools are not read. The reading is a pragmatic one, not
a compiler's: comments, literals and the preprocessor's lines are dropped;
the enumerators of an `enum class` are scoped by it and not counted; a name
defined twice in one file (in a class and at namespace scope, or on two
branches) is that file's affair. The macros read are those whose whole
value is a number (`#define NAME 49`).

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
NAMED_LIST = re.compile(r'\benum\s+([A-Za-z_]\w*)[^{;()]*\{([^{}]*)\}')
NUMBER = re.compile(r'-?(?:0x[0-9a-fA-F]+|\d+)')
MACRO = re.compile(r'(?m)^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)[ \t]+\(?[ \t]*(-?(?:0x[0-9a-fA-F]+|\d+))[ \t]*\)?[ \t]*'
                   r'(?://.*|/\*.*)?$')
# The words of a list's last enumerator that make it the list's count.
COUNT_WORDS = {'COUNT', 'KINDS'}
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


def enumerators(body):
    """(name, value, offset) of the enumerators of an enum's body: the value
    a number, or the text that gives it (one without a value counts on from
    the one before it)."""
    value = -1
    for offset, piece in split_top(body):
        word = re.match(r'\s*([A-Za-z_]\w*)\s*(?:=\s*(.*\S))?', piece, re.DOTALL)
        if not word:
            continue
        given = word.group(2)
        if given is None:
            value = value + 1 if isinstance(value, int) else f'{value} + 1'
        else:
            value = int(given, 0) if NUMBER.fullmatch(given) else given
        yield word.group(1), value, offset + word.start(1)


def definitions(text):
    """(name, value, offset) of the enumerators and named constants a file
    defines at namespace scope; an enumerator without a value counts on from
    the one before it."""
    code = blank(text)
    at_top = namespace_scope(code)
    for m in ENUM.finditer(code):
        if m.group(1) or not at_top[m.start()]:
            continue
        for name, value, offset in enumerators(m.group(2)):
            if NAMED.match(name):
                yield name, str(value), m.start(2) + offset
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
                value = ' '.join(text[start + name.start(2):start + name.end(2)].split())
                yield name.group(1), str(int(value, 0)) if NUMBER.fullmatch(value) else value, start + name.start(1)
    for m in MACRO.finditer(text):
        if NAMED.match(m.group(1)) and not in_comment(text, m.start()):
            yield m.group(1), str(int(m.group(2), 0)), m.start(1)


def in_comment(text, offset):
    """Whether an offset of the text lies in a comment or a literal (not in a
    line of the preprocessor, which is where a macro is)."""
    return any(m.start() <= offset < m.end() and not m.group(0).lstrip().startswith('#')
               for m in NOT_CODE.finditer(text))


def own_words(name, prefix):
    """The words of an enumerator that its list's common prefix leaves."""
    return {w for w in name[len(prefix):].split('_') if w}


def words(name):
    """The words of a name: its parts between underscores, or those of a
    kCamelCase name in capitals."""
    if re.match(r'k[A-Z]', name):
        return {w.upper() for w in re.findall(r'[A-Z][a-z0-9]*', name[1:])}
    return set(name.split('_'))


def list_values(text):
    """(name, value, words) of the enumerators of the named lists a header
    declares, each with a number above 2 and the words its list's prefix
    leaves it."""
    code = blank(text)
    for m in NAMED_LIST.finditer(code):
        items = [(name, value if isinstance(value, int) else None) for name, value, _ in enumerators(m.group(2))]
        prefix = os.path.commonprefix([name for name, _ in items])
        prefix = prefix[:prefix.rfind('_') + 1]
        for i, (name, value) in enumerate(items):
            # The count that ends a list (JUMPPARAM_COUNT) counts it, and is
            # none of its values: any other list's count may equal it.
            if i == len(items) - 1 and own_words(name, prefix) <= COUNT_WORDS:
                continue
            if value is not None and value > 2 and NAMED.match(name) and own_words(name, prefix):
                yield name, value, own_words(name, prefix)


def check(root):
    """(faults, names read) for the game's folders of a tree."""
    where = {}  # (name, value) -> {file: line}
    lists = {}  # value -> [(enumerator, words, file, line)]
    for path in layer_list.source_files(root):
        if layer_list.layer_of(path) in (None, 'tools/sample'):
            continue
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            text = f.read()
        for name, value, offset in definitions(text):
            where.setdefault((name, value), {}).setdefault(path, text.count('\n', 0, offset) + 1)
        if path.endswith(layer_list.HEADER_SUFFIXES):
            for name, value, own in list_values(text):
                lists.setdefault(value, []).append((name, own, path))
    faults = []
    for (name, value), files in sorted(where.items()):
        if len(files) < 2:
            continue
        places = ', '.join(f'{path}:{line}' for path, line in sorted(files.items()))
        faults.append(f'{name} = {value} is defined in {len(files)} files ({places}): give it one name in one header')
    values = {}  # name -> {value: {file: line}}
    for (name, value), files in where.items():
        values.setdefault(name, {})[value] = files
    for name, by_value in sorted(values.items()):
        files = {path for paths in by_value.values() for path in paths}
        if len(by_value) < 2 or len(files) < 2 or name.startswith('k'):
            continue
        places = ', '.join(f'{value} at {path}:{line}' for value, paths in sorted(by_value.items())
                           for path, line in sorted(paths.items()))
        faults.append(f'{name} has {len(by_value)} values in {len(files)} files ({places}): one name means one thing')
    for (name, value), files in sorted(where.items()):
        if not NUMBER.fullmatch(value):
            continue
        for listed, own, header in lists.get(int(value), []):
            if listed != name and own <= words(name):
                for path, line in sorted(files.items()):
                    if path != header:
                        faults.append(f'{path}:{line}: {name} = {value} is a second name for {listed} ({header}): '
                                      f'use that name')
    return faults, len(where)


def main():
    faults, count = check(ROOT)
    faults = layer_list.unlisted_faults('check-named-values', ROOT) + faults
    if '-v' in sys.argv[1:]:
        print(f'check-named-values: {count} names read')
    for fault in faults:
        print(fault)
    if faults:
        print(f'check-named-values: {len(faults)} fault(s): a value defined in two files, a name with two values, a second name')
        return 1
    print('check-named-values: every enumerator and named constant is defined in one file')
    return 0


if __name__ == '__main__':
    sys.exit(main())
