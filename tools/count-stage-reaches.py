#!/usr/bin/env python3
"""Counts where the stage and the data files reach past what they are handed:
every `GameData` (the global that holds the game's data: read through it, as
`::GameData`, or bound to a reference or pointer of another name) and every
`StageHost()` (the lookup of the program's stage host) in the code of each
folder of the stage (every subfolder there is, those of the layer list of
tools/layer_list.py first) and of files/. The stage reaches both through its
world (cStageWorld::Data and Host); the records are handed what they need.
Comments are not counted; a macro's definition is (it reaches wherever it
is used). So is every use of a unit of the product's code (a function, a
variable's initializer, a macro) that reaches the global, by its own text or
through the units it uses, from another part of the tree (the stage, files/,
the rest; the global's own files are no part): a helper that writes it, an
accessor that hands it or a member of it out, a member function that reads
it (see Reaches). The files that declare and define the global and the
host's lookup are left out of the counts, not of the units.

The ceilings are kept in tools/stage-reaches.txt, one line a folder; they
only go down.

  python3 tools/count-stage-reaches.py           # one line per folder and the totals
  python3 tools/count-stage-reaches.py -v        # also each file that reaches
  python3 tools/count-stage-reaches.py --check   # fails on a folder above its ceiling
                                                 # (a folder missing from the file has none)
  python3 tools/count-stage-reaches.py --lower   # writes the counts that went down
                                                 # into the file as its new ceilings

The test command runs it with --check: a new reach fails the run, and a
change that removes some lowers the ceilings with --lower in the same commit.
"""
import os
import re
import sys
import textwrap
from pathlib import Path

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
CEILINGS = os.path.join(ROOT, 'tools', 'stage-reaches.txt')
# The game data's and the stage host's declaration and definition: they are
# the global and the lookup themselves.
LEFT_OUT = ('files/game_data.h', 'files/game_data.cpp', 'stage/objects/stage_host.h', 'stage/objects/stage_host.cpp')
# The global by its name, wherever it is named: `GameData.x`, `::GameData.x`,
# `cGameData& g = GameData;`; not a member or another scope's of that name.
REACHES = (('GameData', re.compile(r'(?<![\w.>:])(?:::\s*)?GameData\b')),
           ('StageHost()', re.compile(r'(?<![\w.>:])StageHost\s*\(\s*\)')))
# What the counting must see, and what it must not: (source, GameData, StageHost()).
CASES = [
    ('int a = GameData.StageData.m_nWidth;', 1, 0),
    ('int a = ::GameData.StageData.m_nWidth; int b = :: GameData.SystemData.m_nMode;', 2, 0),
    ('cGameData& data = GameData; const cGameData* p = &GameData; auto& g{GameData};', 3, 0),
    ('StageHost().PlaySE(1); StageHost ( ).RequestClose();', 0, 2),
    ('// GameData.StageData and StageHost() in a comment\n/* GameData. */', 0, 0),
    ('world.Data().StageData; data.GameData.x; gameData.x; MyGameData.x; p->GameData.x; a::GameData.x', 0, 0),
    ('struct cGameData; cGameData& Data(); GameDataView v; int GameDataSize;', 0, 0),
    ('world.Host(); ProgramStageHost(); cStageHost& StageHost(cStageWorld& w);', 0, 0),
    ('#define DATA GameData\n#define HOST() \\\n  StageHost()\nint a = DATA.StageData.m_nWidth;', 1, 1),
    ('#include "files/game_data.h" // GameData', 0, 0),
    ('cGameData& Data() { return GameData; } int a = TheData().StageData.m_nWidth + Data().x;', 1, 0),
]
# A small tree, and the units of other files each of its files reaches the
# global through: helpers that act on it, an accessor, one of a member,
# a member that calls another (on a derived class's object too), a macro of a
# header, a reference; not a member of another class of the same name, nor
# what a file does not see.
TREE = {
    'files/game_data.h': """
        #pragma once
        struct cGameData { int x; cStageData StageData; };
        extern cGameData GameData;
    """,
    'files/helpers.h': """
        #pragma once
        #include "files/game_data.h"
        void ResetData();
        cGameData& TheData();
        cStageData& TheStage();
        int& Width();
        struct cProgress { void Clear(); void Own(); void Apart(int n); };
        #define PLANTED_STAGE GameData.StageData
        extern cStageData& StageRef;
    """,
    'files/helpers.cpp': """
        #include "files/helpers.h"
        void ResetData() { GameData = {}; }
        cGameData& TheData() { return GameData; }
        cStageData& TheStage() { return ::GameData.StageData; }
        int& Width() { return TheData().x; }
        void cProgress::Clear() { ResetData(); }
        void cProgress::Own() { Clear(); }
        void cProgress::Apart(int n) { x = n; }
        static int Hidden() { return GameData.x; }
        cStageData& StageRef = GameData.StageData;
    """,
    'stage/scene/use.cpp': """
        #include "files/helpers.h"
        void A(cProgress& p) { ResetData(); p.Clear(); p.Own(); p.Apart(1); int w = Width(); }
        int B() { return PLANTED_STAGE.m + TheStage().m + StageRef.m; }
        int C(cGameData& data) { return data.GameData.x; }
        struct cLocal { void Clear(); };
        struct cMore : public cProgress {};
        void E(cLocal& local, cMore& more) { local.Clear(); more.Own(); }
    """,
    'stage/scene/blind.cpp': """
        struct cOther { void Clear(); void Own(); };
        void cOther::Own() { Clear(); }
        void D(cOther& o) { o.Clear(); Hidden(); }
    """,
}
TREE_REACHES = {
    'stage/scene/use.cpp': ['ResetData', 'Clear', 'Own', 'Width', 'PLANTED_STAGE', 'TheStage', 'StageRef', 'Own'],
    'stage/scene/blind.cpp': [],
    'files/helpers.cpp': [],
}
sys.dont_write_bytecode = True  # no cache beside the tools
sys.path.insert(0, os.path.join(ROOT, 'tools'))
import layer_list  # noqa: E402

SUFFIXES = layer_list.SOURCE_SUFFIXES


def folders():
    """files/ and the stage's subfolders: those of its layer and the layers
    under it in the layer list's order, then any other folder of stage/ (a
    new one is counted before it is listed), and stage itself for a file
    directly in it."""
    stage = ['stage/' + sub for sub in layer_list.SUBFOLDERS['stage']]
    stage += sorted(layer for layer in layer_list.LAYERS if layer.startswith('stage/') and layer not in stage)
    top = Path(ROOT, 'stage')
    present = sorted(p.relative_to(ROOT).as_posix() for p in top.iterdir() if p.is_dir()) if top.is_dir() else []
    stage += [folder for folder in present if folder not in stage]
    if top.is_dir() and any(p.suffix in SUFFIXES for p in top.iterdir() if p.is_file()):
        stage.append('stage')
    return ['files'] + stage


# A macro's body reaches where the macro is used: the definitions are read
# (their lines, continuations too), the other directives are not.
DEFINE = re.compile(r'^[ \t]*#[ \t]*define\b(?:[^\n\\]|\\.)*', re.MULTILINE | re.DOTALL)
DEFINED_NAME = re.compile(r'#[ \t]*define[ \t]+(\w+)')


def count(text, strip):
    """(GameData, StageHost()) named in a text: in its code and in the
    macros it defines."""
    code = strip(text) + '\n' + '\n'.join(m.group(0) for m in DEFINE.finditer(strip_comments(text)))
    return tuple(len(pattern.findall(code)) for _, pattern in REACHES)


def strip_comments(text):
    return re.sub(r'//[^\n]*|/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.DOTALL)


class Unit:
    """A function, a variable with an initializer or a macro of the product:
    where it is defined, its class (or namespace) path, its name, the
    headers that declare it and the tokens of its body (a function's
    initializers and body, a variable's initializer, a macro's text)."""

    def __init__(self, path, qualifier, name, body, kind):
        self.path, self.qualifier, self.name, self.body, self.kind = path, qualifier, name, body, kind
        self.headers = set()
        self.reaches = False


CLASS_HEAD = re.compile(r'\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;:]*(?:::[^{;:]*)*)\{')
EXTERN = re.compile(r'\bextern\b[^;{}()]*?(\w+)\s*(?:\[[^;]*\])?\s*;')
# Words after which `::Name` is the global one.
BEFORE_GLOBAL = {'return', 'case', 'else', 'throw', 'new', 'delete', 'co_return', 'co_yield', 'sizeof', 'const',
                 'volatile', 'static', 'inline', 'constexpr', 'extern', 'auto', 'void'}


def qualified(body, k):
    """Whether body[k] is named in another class or namespace (`a::Name`,
    `T<x>::Name`), not the global one (`::Name`)."""
    return k >= 2 and body[k - 1] == '::' and (body[k - 2] == '>' or bool(re.match(r'\w', body[k - 2]))
                                                and body[k - 2] not in BEFORE_GLOBAL)


def names_global(body, k):
    """Whether body[k] is the global itself: `GameData`, `::GameData`, not
    a member or another scope's of that name."""
    return body[k] == 'GameData' and (body[k - 1] if k else '') not in ('.', '->') and not qualified(body, k)


IDENT = re.compile(r'[A-Za-z_]\w*$')
# The words before a name that are no type of it.
NOT_TYPES = {'return', 'case', 'else', 'throw', 'delete', 'new', 'co_return', 'sizeof', 'goto', 'do'}


def declared_type(body, name):
    """The class of a variable or parameter of a body as its declaration
    names it (`cX x`, `const cX& x`, `cX* x`, `auto x = cX(...)`, `auto x =
    std::make_unique<cX>(...)`), or None where the body does not say."""
    for k in range(1, len(body) - 1):
        if body[k] != name or body[k + 1] not in ('=', ';', '(', '{', ',', ')', '['):
            continue
        j = k - 1
        while j >= 0 and body[j] in ('&', '*', '&&', 'const'):
            j -= 1
        if j < 0 or not IDENT.match(body[j]) or body[j] in NOT_TYPES:
            continue
        if body[j] != 'auto':
            return body[j]
        rest = body[k + 2:k + 12] if body[k + 1] == '=' else []
        if rest[:3] == ['std', '::', 'make_unique'] or rest[:3] == ['std', '::', 'make_shared']:
            return rest[4] if len(rest) > 4 and rest[3] == '<' else None
        return rest[0] if len(rest) > 1 and IDENT.match(rest[0]) and rest[1] in ('(', '{') else None
    return None


def calls(body, k, unit, owner, related):
    """Whether body[k], in the body of owner (a Unit), names unit: a free
    function, variable or macro by its name (not a member's of that name);
    a member by an object (`x.Name`, `p->Name`) whose class the body does
    not name or is related to the member's (related(a, b): one derives from
    the other, or they are one), by its class (`cX::Name`) or, in a member
    of the same class, by its name alone."""
    prev = body[k - 1] if k else ''
    if not unit.qualifier:
        return prev not in ('.', '->') and not qualified(body, k)
    if prev in ('.', '->'):
        if k >= 2 and IDENT.match(body[k - 2]) and (k < 3 or body[k - 3] not in ('.', '->', '::')):
            kind = declared_type(owner.body, body[k - 2])
            return kind is None or related(kind, unit.qualifier[-1])
        return True
    if prev == '::':
        return k >= 2 and body[k - 2] == unit.qualifier[-1]
    return owner.qualifier == unit.qualifier


class Reaches:
    """The product's units that reach the global, by the name and through
    the calls of each other: a unit reaches when its body names GameData or
    uses a unit that reaches and that its file sees (defines, or declares
    in a header it includes, directly or not). Calls are told by name and
    by what a file sees, not by the types of their objects: a call of
    another class's member of the same name counts too."""

    def __init__(self, texts, strip):
        cd = layer_list.load_tool('check-definitions.py')
        macros = cd.defining_macros(texts.values())
        self.includes = {path: cd.included(path, text, texts.__contains__) for path, text in texts.items()}
        self.units = []
        self.bases = {}   # a class -> the classes it derives from
        declared = {}
        for path, text in texts.items():
            for name, bases in CLASS_HEAD.findall(strip(text)):
                self.bases.setdefault(name, set()).update(
                    w for w in re.findall(r'\w+', re.sub(r'<[^<>]*>', '', bases))
                    if w not in ('public', 'protected', 'private', 'virtual'))
            bodies = []
            found = cd.read('', path, macros, bodies, text=text)
            if path.endswith(layer_list.HEADER_SUFFIXES):
                for scope, name, _ in found[0]:
                    declared.setdefault((scope, name), set()).add(path)
            self.units += [Unit(path, full[:-1], full[-1], body, kind) for full, body, kind in bodies]
            for m in DEFINE.finditer(strip_comments(text)):
                name = DEFINED_NAME.match(m.group(0))
                self.units.append(Unit(path, (), name.group(1), [t for t, _ in cd.tokens(m.group(0)[name.end():])],
                                       'macro'))
            # A variable is declared by `extern` (a header's).
            for m in EXTERN.finditer(strip(text) if path.endswith(layer_list.HEADER_SUFFIXES) else ''):
                declared.setdefault(((), m.group(1)), set()).add(path)
        for unit in self.units:
            unit.headers = declared.get((unit.qualifier, unit.name), set())
            unit.reaches = any(names_global(unit.body, k) for k, t in enumerate(unit.body) if t == 'GameData')
        self.cd, self.seen, self.by_name = cd, {}, {}
        pending = [u for u in self.units if not u.reaches]
        for unit in self.units:
            if unit.reaches:
                self.by_name.setdefault(unit.name, []).append(unit)
        while True:
            grown = [u for u in pending if set(u.body) & self.by_name.keys() and self.uses(u, u.path)]
            if not grown:
                break
            for unit in grown:
                unit.reaches = True
                self.by_name.setdefault(unit.name, []).append(unit)
            pending = [u for u in pending if not u.reaches]

    def related(self, one, other):
        """Whether two classes are one, or one derives from the other
        (a call through a base may reach a derived class's member)."""
        def ancestors(name):
            seen, todo = set(), [name]
            while todo:
                at = todo.pop()
                if at not in seen:
                    seen.add(at)
                    todo += self.bases.get(at, ())
            return seen
        return other in ancestors(one) or one in ancestors(other)

    def sees(self, path, unit):
        """Whether a file sees a unit: its own, one a header it includes
        declares (or defines); a function or variable of no class that no
        header declares, but not the file's own of another file, is taken
        as seen (a call of it needs a declaration the check does not see)."""
        if unit.path == path:
            return True
        if unit.kind.startswith('file '):
            return False
        if not unit.headers and not unit.qualifier and unit.kind != 'macro' and \
                not unit.path.endswith(layer_list.HEADER_SUFFIXES):
            return True
        if path not in self.seen:
            self.seen[path] = self.cd.seen_from(path, self.includes)
        return bool(self.seen[path] & (unit.headers | {unit.path}))

    def uses(self, owner, path, elsewhere=False):
        """The uses of reaching units in owner's body, by a file that sees
        them (with elsewhere, only of those defined in another file)."""
        found = []
        for k, t in enumerate(owner.body):
            for unit in self.by_name.get(t, ()):
                if unit is not owner and (not elsewhere or unit.path != path) and \
                        calls(owner.body, k, unit, owner, self.related) and self.sees(path, unit):
                    found.append(unit)
                    break
        return found

    def through(self, path):
        """The reaching units outside a file's part of the tree (the stage,
        files/) that its units use, once a use: a chain of calls inside the
        part is counted where it leaves it. The global's own files are
        outside every part (their helpers are counted where they are used)."""
        return [used for u in self.units if u.path == path for used in self.uses(u, path, elsewhere=True)
                if used.path.split('/')[0] != path.split('/')[0] or used.path in LEFT_OUT]


def count_folder(folder, strip, reaches):
    """{path: ((GameData, StageHost()), the units of other files it reaches
    through)} of the folder's files that reach (for stage itself, only the
    files directly in it)."""
    found = {}
    paths = Path(ROOT, folder).glob('*') if folder == 'stage' else Path(ROOT, folder).rglob('*')
    for path in sorted(paths):
        rel = path.relative_to(ROOT).as_posix()
        if path.suffix not in SUFFIXES or not path.is_file() or rel in LEFT_OUT:
            continue
        counts = count(path.read_text(encoding='utf-8', errors='replace'), strip)
        through = reaches.through(rel)
        counts = (counts[0] + len(through),) + counts[1:]
        if any(counts):
            found[rel] = (counts, through)
    return found


def product_reaches(strip):
    """The reaching units of the product's code (the files of its layers)."""
    texts = {path: Path(ROOT, path).read_text(encoding='utf-8', errors='replace')
             for path in layer_list.source_files(ROOT) if layer_list.layer_of(path) is not None}
    return Reaches(texts, strip)


def read_ceilings():
    ceilings = {}
    if not os.path.exists(CEILINGS):
        return ceilings
    with open(CEILINGS, encoding='utf-8') as f:
        for line in f:
            words = line.split('#', 1)[0].split()
            if len(words) == 1 + len(REACHES):
                ceilings[words[0]] = tuple(int(w) for w in words[1:])
    return ceilings


def write_ceilings(ceilings):
    lines = ['# The most reaches each folder may hold (tools/count-stage-reaches.py):',
             '# folder, then GameData and StageHost(). They only go down: after a change',
             '# that removes some, run the tool with --lower.']
    lines += [f'{folder} {" ".join(str(n) for n in counts)}' for folder, counts in ceilings.items()]
    with open(CEILINGS, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


def self_test(strip):
    faults = [f'count-stage-reaches: {source!r}: counted {count(source, strip)}, should be {(data, host)}'
              for source, data, host in CASES if count(source, strip) != (data, host)]
    reaches = Reaches({path: textwrap.dedent(text) for path, text in TREE.items()}, strip)
    for path, names in TREE_REACHES.items():
        got = sorted(unit.name for unit in reaches.through(path))
        if got != sorted(names):
            faults.append(f'count-stage-reaches: {path} of the self-test\'s tree reaches through {got}, should '
                          f'through {sorted(names)}')
    return faults


def main(args):
    strip = layer_list.load_tool('count-globals.py').strip_source
    verbose, check, lower = '-v' in args, '--check' in args, '--lower' in args
    faults = self_test(strip)
    reaches = product_reaches(strip)
    ceilings = read_ceilings()
    totals = [0] * len(REACHES)
    width = max(len(f) for f in folders())
    print(f'{"":{width}}  ' + '  '.join(f'{name:>11}' for name, _ in REACHES) + '  (ceilings)')
    lowered = dict(ceilings)
    for folder in folders():
        found = count_folder(folder, strip, reaches)
        counts = tuple(sum(c[i] for c, _ in found.values()) for i in range(len(REACHES)))
        totals = [t + c for t, c in zip(totals, counts)]
        ceiling = ceilings.get(folder)
        shown = ' '.join(str(n) for n in ceiling) if ceiling else 'none'
        print(f'{folder:{width}}  ' + '  '.join(f'{n:>11}' for n in counts) + f'  ({shown})')
        if verbose:
            for path, (c, through) in found.items():
                print(f'  {path}: ' + ', '.join(f'{n} {name}' for n, (name, _) in zip(c, REACHES) if n)
                      + ''.join(f'\n    through {"::".join(u.qualifier + (u.name,))} ({u.path})' for u in through))
        if ceiling is None:
            # A folder new to the file may bring no reach: its ceiling is
            # none at all until --lower writes it.
            ceiling = (0,) * len(REACHES)
        for n, top, (name, _) in zip(counts, ceiling, REACHES):
            if n > top:
                faults.append(f'count-stage-reaches: {folder} reaches {name} {n} times, more than its ceiling of '
                              f'{top}: hand the code what it needs through the world (cStageWorld::Data, Host)')
        lowered[folder] = tuple(min(n, top) for n, top in zip(counts, ceiling))
    print(f'{"total":{width}}  ' + '  '.join(f'{n:>11}' for n in totals))
    if lower:
        # A folder above its ceiling keeps the ceiling: it only goes down.
        write_ceilings({folder: lowered[folder] for folder in folders()})
        print(f'count-stage-reaches: ceilings written to {os.path.relpath(CEILINGS, ROOT)}')
    if faults and (check or lower):
        for fault in faults:
            print(fault, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
