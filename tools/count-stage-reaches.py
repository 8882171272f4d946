#!/usr/bin/env python3
"""Counts where the stage and the data files reach past what they are handed:
every `GameData` (the global that holds the game's data: read through it, as
`::GameData`, or bound to a reference or pointer of another name) and every
`StageHost()` (the lookup of the program's stage host) in the code of each
folder of the stage (every subfolder there is, those of the layer list of
tools/layer_list.py first) and of files/. The stage reaches both through its
world (cStageWorld::Data and Host); the records are handed what they need.
Comments are not counted; a macro's definition is (it reaches wherever it
is used), and so is every call of an accessor that hands out the global
(a function of the product's code whose body returns it). The files that
declare and define the global and the host's lookup are left out.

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
    ('cGameData& Data() { return GameData; } int a = TheData().StageData.m_nWidth + Data().x;', 2, 0, {'TheData'}),
    ('cGameData& TheData() { return GameData; }', 1, 0, {'TheData'}),
]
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
# An accessor: a function whose body hands out the global itself (or its
# address). A call of one reaches as the name does.
ACCESSOR = re.compile(r'(\w+)\s*\([^()]*\)\s*(?:const\s*)?(?:noexcept\s*)?\{\s*return\s*&?\s*(?:::\s*)?'
                      r'GameData\s*;\s*\}')


def accessors(strip):
    """The names of the accessors of the global that the product's code
    defines, the files left out (the global's own) among them."""
    names = set()
    for path in layer_list.source_files(ROOT):
        if layer_list.layer_of(path) is not None:
            names |= set(ACCESSOR.findall(strip(Path(ROOT, path).read_text(encoding='utf-8', errors='replace'))))
    return names


def count(text, strip, names=()):
    """(GameData, StageHost()) reaches of a text: by name, in the macros it
    defines, and by the calls of the accessors of the global (names)."""
    code = strip(text) + '\n' + '\n'.join(m.group(0) for m in DEFINE.finditer(strip_comments(text)))
    counts = [len(pattern.findall(code)) for _, pattern in REACHES]
    if names:
        accessor = re.compile(r'(?<![\w.>:])(?:::\s*)?(?:' + '|'.join(sorted(names)) + r')\s*\(')
        # The accessor's own definition is no reach of the file's.
        counts[0] += len(accessor.findall(code)) - len([n for n in ACCESSOR.findall(code) if n in names])
    return tuple(counts)


def strip_comments(text):
    return re.sub(r'//[^\n]*|/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.DOTALL)


def count_folder(folder, strip, names=()):
    """{path: (GameData, StageHost())} of the folder's files that reach (for
    stage itself, only the files directly in it)."""
    found = {}
    paths = Path(ROOT, folder).glob('*') if folder == 'stage' else Path(ROOT, folder).rglob('*')
    for path in sorted(paths):
        rel = path.relative_to(ROOT).as_posix()
        if path.suffix not in SUFFIXES or not path.is_file() or rel in LEFT_OUT:
            continue
        counts = count(path.read_text(encoding='utf-8', errors='replace'), strip, names)
        if any(counts):
            found[rel] = counts
    return found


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
    return [f'count-stage-reaches: {source!r}: counted {count(source, strip, names)}, should be {(data, host)}'
            for source, data, host, *names in CASES
            for names in [names[0] if names else ()] if count(source, strip, names) != (data, host)]


def main(args):
    strip = layer_list.load_tool('count-globals.py').strip_source
    verbose, check, lower = '-v' in args, '--check' in args, '--lower' in args
    faults = self_test(strip)
    names = accessors(strip)
    ceilings = read_ceilings()
    totals = [0] * len(REACHES)
    width = max(len(f) for f in folders())
    print(f'{"":{width}}  ' + '  '.join(f'{name:>11}' for name, _ in REACHES) + '  (ceilings)')
    lowered = dict(ceilings)
    for folder in folders():
        found = count_folder(folder, strip, names)
        counts = tuple(sum(c[i] for c in found.values()) for i in range(len(REACHES)))
        totals = [t + c for t, c in zip(totals, counts)]
        ceiling = ceilings.get(folder)
        shown = ' '.join(str(n) for n in ceiling) if ceiling else 'none'
        print(f'{folder:{width}}  ' + '  '.join(f'{n:>11}' for n in counts) + f'  ({shown})')
        if verbose:
            for path, c in found.items():
                print(f'  {path}: ' + ', '.join(f'{n} {name}' for n, (name, _) in zip(c, REACHES) if n))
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
