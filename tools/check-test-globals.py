#!/usr/bin/env python3
"""Fails on a test that writes a global of the program without the keeper.

A test (or its fixture) changes a program global only through ProgramState
(tests/support/program_state.h): Set for a value it gives, Keep for one it
goes on changing, so that everything comes back however the test ends. A
test that assigns a global by hand leaves its value to every test that runs
after it in the same program, and the tests then pass or fail by their order.

The globals are the program's mutable ones that a header declares extern
(tools/count-globals.py finds the mutable ones). A write is an assignment
(=, +=, ..., ++, --) to the global or to a part of it (GameData.WorldMap,
GameData.Options.m_nVolume, Inputs[0]), a call that changes a container
of it (push_back, clear, resize, assign, ...), a reference to it that is
not to const (what is written through it is not followed), a write through
a pointer to it, or a swap or exchange that names it. It is kept when the same file,
or a helper it includes from the tests (the header and its source beside
it, and what they include), keeps that part or one that holds it
(State.Keep(GameData.WorldMap) covers GameData.WorldMap.m_nStartX = 12).
The keeper itself (tests/support/program_state.*) is not read.

  python3 tools/check-test-globals.py      # from anywhere; exit 1 on a fault
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # no cache beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layer_list  # noqa: E402
from layer_list import ROOT  # noqa: E402

KEEPER = ('tests/support/program_state.h', 'tests/support/program_state.cpp')
# A part of a global: members and indices after its name.
PART = r'(?:\s*(?:\.|->)\s*\w+|\s*\[[^\]\n]*\])*'
ASSIGN = r'(?:=(?!=)|\+=|-=|\*=|/=|%=|\|=|&=|\^=|<<=|>>=|\+\+|--)'
CHANGE = (r'\.\s*(?:push_back|emplace_back|emplace|insert|erase|clear|resize|assign|swap|reset|store|pop_back'
          r'|Reset|Clear|SetDefault|Insert)\s*\(')


def program_globals():
    """The mutable globals of the program that a header of its layers
    declares extern: the ones a test can reach by name."""
    counter = layer_list.load_tool('count-globals.py')
    strip = counter.strip_source
    mutable = set()
    for folder in counter.FOLDERS:
        mutable |= {g.name for g in counter.globals_in(os.path.join(ROOT, folder))}
    declared = set()
    for path in layer_list.source_files(ROOT, layer_list.HEADER_SUFFIXES):
        if layer_list.is_free(path):
            continue
        with open(os.path.join(ROOT, path), encoding='utf-8', errors='replace') as f:
            code = strip(f.read())
        declared |= set(re.findall(r'\bextern\b[^;(){}]*?\b(\w+)\s*(?:\[[^\]]*\]\s*)*;', code))
    return sorted(mutable & declared)


def through_pointer(part):
    """A write through a pointer the global holds lands in the object
    pointed at (often one the test made), not in the global."""
    return '->' in part


def normal(part):
    """A part of a global as a path of names: no spaces, no indices."""
    return re.sub(r'\s+', '', re.sub(r'\[[^\]]*\]', '', part)).replace('->', '.')


def kept_parts(code, names):
    """The parts of globals a file keeps (Keep, Set and the like)."""
    part = r'((?:' + '|'.join(names) + r')\b' + PART + ')'
    kept = {normal(m.group(1)) for m in re.finditer(r'\b(?:Keep|Set\w*)\s*\(\s*(?:&\s*)?' + part, code)}
    # What a test puts back by hand (OnRestore), by the parts it names there.
    for m in re.finditer(r'\bOnRestore\s*\(', code):
        for p in re.finditer(part + r'(\s*\()?', code[m.end():balanced_end(code, m.end())]):
            # A call's name is no part: Fonts[1].Release() puts back Fonts.
            kept.add(normal(p.group(1)).rsplit('.', 1)[0] if p.group(2) else normal(p.group(1)))
    # A loop that keeps each of a list: for (T* p : {&A, &B}) state.Keep(*p);
    for m in re.finditer(r'\bfor\s*\([^;{}]*?:\s*\{([^{}]*)\}\s*\)[^;]*\b(?:Keep|Set\w*)\s*\(\s*\*', code):
        kept |= {normal(p.group(1)) for p in re.finditer(r'&\s*' + part, m.group(1))}
    return kept


def balanced_end(code, at):
    """Past the parenthesis that closes the one open before a place."""
    depth = 1
    while at < len(code) and depth:
        depth += {'(': 1, ')': -1}.get(code[at], 0)
        at += 1
    return at


def scope_end(code, at, parameter):
    """Where the block around a place in the code ends; for a parameter,
    the function's body that follows."""
    depth = 0
    for i in range(at, len(code)):
        if code[i] == '{':
            depth += 1
        elif code[i] == '}':
            depth -= 1
            if depth < 0 or (parameter and depth == 0):
                return i
    return len(code)


def writes(code, names):
    """(line, part) of every write to a part of a global: by assignment or
    a changing call, through a reference to it that is not to const (its
    binding counts as the write), through a pointer to it (a write through
    the pointer), and by a swap or exchange that names it."""
    name = r'(?<![\w.>:])(?:::\s*)?((?:' + '|'.join(names) + r')\b' + PART + r')'
    found = []

    def note(at, part):
        if not through_pointer(part):
            found.append((code.count('\n', 0, at) + 1, normal(part)))

    for pattern in (re.compile(name + r'\s*' + ASSIGN), re.compile(r'(?:\+\+|--)\s*' + name),
                    re.compile(name + r'\s*' + CHANGE)):
        for m in pattern.finditer(code):
            note(m.start(1), m.group(1))
    # A declaration that binds a name to the global, its type first (to
    # const or not): T& r = G, auto& r{G}, T* p = &G.
    declared = r'(?:^|[;{}(])\s*([\w:<>, \t]+?)\s*'
    for m in re.finditer(declared + r'&\s*\w+\s*(?:=|\{)\s*' + name, code, re.M):
        if not re.search(r'\bconst\b', m.group(1)):
            note(m.start(2), m.group(2))
    for m in re.finditer(declared + r'\*\s*(?:const\s+)?(\w+)\s*(?:=|\{)\s*&\s*' + name, code, re.M):
        if re.search(r'\bconst\b', m.group(1)):
            continue
        pointer = re.escape(m.group(2))
        through = r'(?:\*\s*' + pointer + r'\b|(?<![\w.>])' + pointer + r'\s*(?:->\s*\w+|\[[^\]\n]*\]))' + PART
        for w in re.finditer(r'(?:' + through + r')\s*(?:' + ASSIGN + '|' + CHANGE + r')|(?:\+\+|--)\s*' + through,
                             code[m.end():scope_end(code, m.end(), code[m.start()] == '(')]):
            note(m.start(3), m.group(3))
            break
    for m in re.finditer(r'(?<![\w.>])(?:std\s*::\s*)?(?:swap|exchange|iter_swap)\s*\(', code):
        for inner in re.finditer(name, code[m.end():balanced_end(code, m.end())]):
            note(m.end() + inner.start(1), inner.group(1))
    return sorted(set(found))


def covered(part, kept):
    return any(part == k or part.startswith(k + '.') for k in kept)


def main():
    strip = layer_list.load_tool('count-globals.py').strip_source
    names = program_globals()
    # The benchmarks (tests/bench) are programs of their own, one run each.
    files = [p for p in layer_list.source_files(ROOT)
             if p.startswith('tests/') and not p.startswith('tests/bench/') and p not in KEEPER]
    codes, texts = {}, {}
    for path in files:
        with open(os.path.join(ROOT, path), encoding='utf-8', errors='replace') as f:
            texts[path] = f.read()
        codes[path] = strip(texts[path])
    own = {path: kept_parts(code, names) for path, code in codes.items()}
    # The tests' headers are named from the top of the tree or of tests/.
    included = {path: [h if h.startswith('tests/') else 'tests/' + h
                       for h in re.findall(r'^\s*#\s*include\s+"([^"]+)"', text, re.MULTILINE)]
                for path, text in texts.items()}

    def helpers(path):
        """The tests' files a file draws its helpers from: the headers it
        includes, each with its source beside it, and theirs in turn."""
        seen, stack = set(), [path]
        while stack:
            for header in included.get(stack.pop(), ()):
                for helper in [header] + [os.path.splitext(header)[0] + s for s in ('.cpp', '.cc')]:
                    if helper in codes and helper not in seen:
                        seen.add(helper)
                        stack.append(helper)
        return seen

    # A helper (a file of the tests that is no test program's own, *_test)
    # writes for the tests that use it: what they keep covers it.
    users = {}
    for path in codes:
        for helper in helpers(path):
            users.setdefault(helper, set()).add(path)
    faults = []
    for path, code in codes.items():
        kept = set(own[path])
        for helper in helpers(path):
            kept |= own[helper]
        if not re.search(r"_test\.(cpp|cc|cxx|c\+\+)$", path):
            for user in users.get(path, ()):
                kept |= own[user]
                for helper in helpers(user):
                    kept |= own[helper]
        for line, part in writes(code, names):
            if not covered(part, kept):
                faults.append(f'{path}:{line}: writes {part} without the keeper: '
                              f'ProgramState Set or Keep (tests/support/program_state.h)')
    for fault in faults:
        print(fault)
    if faults:
        print(f'check-test-globals: {len(faults)} write(s) of program globals without the keeper')
        return 1
    print(f'check-test-globals: the tests change the {len(names)} program globals only through the keeper')
    return 0


if __name__ == '__main__':
    sys.exit(main())
