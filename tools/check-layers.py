#!/usr/bin/env python3
"""Checks the includes of the game's code against its layers.

Each source folder belongs to one layer; a layer may include its own headers
and those of the layers below it (LAYERS in tools/layer_list.py, the same
graph as tools/game-libraries.cmake, which enforces it at build time for what
it builds). This check also covers what a build leaves out (the Windows files
in the native build and the other way round) and fails on:
  - a folder that holds sources but is neither a layer's nor free (FREE: the
    tests, the fuzz targets, the tools but the sample game's generator);
  - a library of the build (tools/game-libraries.cmake and the files that
    call it) whose folder is in no layer, or that links the library of a
    layer the graph puts above its own;
  - an include of a header that does not exist under the tree;
  - an include whose path has a "." or ".." part (records/../files/x.h would
    reach past the layer its first folder names) or a backslash;
  - a header of the game's own included in angle brackets, which this check
    would not read;
  - an include from a layer that the graph does not allow, or from a layer
    into a free folder (the game's code includes nothing of the tests);
  - a header a layer may not reach, directly or through the headers it
    includes (BARRED: the portable stage builds natively, where there are no
    graphics; on Windows the shell's headers would hand it gfx/ unseen);
  - an include cycle between folders: each layer's folder one node (the
    subfolders of a layer's folder with it, but a layer of their own such as
    stage/draw), each other folder a node, an edge for every include from one
    folder into another;
  - the same among the subfolders of one layer (stage/objects, stage/hits,
    ...), each subfolder a node: a cycle names the include that closes it;
  - an include from a subfolder into one that SUBFOLDERS puts above it;
  - in a layer, an include by a macro (#include HEADER), which the text
    does not name.
With --build BUILD_DIR it holds the layers to what a built build saw
instead: the sources each library compiles, the files of the tree each of
its objects read (the compiler's dependency output: an object without one,
never compiled, is a fault) and what it links (CMake's graph), through
helpers of no layer: a target of a layer below it, or a library of the
system the compiler finds by its name; an archive named by its path, an
imported library, a linker option are faults (build_faults).

  python3 tools/check-layers.py        # from anywhere; exit 1 on a fault
  python3 tools/check-layers.py -v     # also the folder graphs that were found
  python3 tools/check-layers.py --build build   # what the build saw (after it is built)
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))

sys.dont_write_bytecode = True  # no cache beside the tools
from layer_list import BARRED, SUBFOLDERS, is_free, layer_of, reach, unlisted_faults  # noqa: E402
import layer_list  # noqa: E402

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ANGLE_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>')
OTHER_INCLUDE = re.compile(r'^\s*#\s*include\s*[^\s"<]')


def node_of(path):
    """The node of a file in the folder graph: its layer, or its folder."""
    if is_free(path):
        return os.path.dirname(path)
    return layer_of(path) or os.path.dirname(path)


def folder_cycles(edges):
    """The strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on, groups, counter = {}, {}, [], set(), [], [0]
    nodes = sorted(set(edges) | {b for targets in edges.values() for b in targets})

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in nodes:
        if v not in index:
            visit(v)
    return groups


def closing_cycle(group, edges):
    """A cycle through a group of folders, as a list of edges (a, b) whose
    last edge closes it: the edge most likely to go the wrong way (from a
    folder the others include much into one they include little, then the
    one made by the fewest includes), after the shortest way round to it."""
    inside = [(a, b) for a in group for b in sorted(edges.get(a, {})) if b in group]
    used = {v: sum(len(edges[x][v]) for x in group if v in edges.get(x, {})) for v in group}
    a, b = min(inside, key=lambda e: (used[e[1]] - used[e[0]], len(edges[e[0]][e[1]]), e))
    # The shortest way from b back to a within the group (breadth first).
    before, queue = {b: None}, [b]
    while queue and a not in before:
        nxt = []
        for v in queue:
            for w in sorted(edges.get(v, {})):
                if w in group and w not in before:
                    before[w] = v
                    nxt.append(w)
        queue = nxt
    way, v = [], a
    while before[v] is not None:
        way.append((before[v], v))
        v = before[v]
    return list(reversed(way)) + [(a, b)]


def barred_in(layer, target):
    """The entry of BARRED that target falls under for layer, or None."""
    for barred in BARRED.get(layer, ()):
        if target == barred or target.startswith(barred + '/'):
            return barred
    return None


def barred_chains(path, layer, includes):
    """For a file of a layer with BARRED entries: (line, the include, the
    chain of headers down to a barred one) for each of its includes that
    reaches one through the headers it includes."""
    found = []
    for number, target in includes.get(path, ()):
        if barred_in(layer, target):
            continue  # an include of a barred header itself is reported as such
        seen, stack = {target}, [(target, [target])]
        while stack:
            header, chain = stack.pop()
            hit = None
            for _, inner in includes.get(header, ()):
                if inner in seen:
                    continue
                seen.add(inner)
                if barred_in(layer, inner):
                    hit = chain + [inner]
                    break
                stack.append((inner, chain + [inner]))
            if hit:
                found.append((number, target, hit))
                break
    return found


def build_faults(build_dir):
    """The layers held to what a configured build saw: each library of a
    layer compiles the sources of that layer alone (target_sources, a
    variable, a generator expression: whatever put them there), every file
    of the tree its objects read is one the layer may include (however the
    include was written: a macro, an include folder of any form), and what
    it links, directly or through libraries of no layer (a helper of the
    tests, of the tools), is a layer below it (CMake's graph of the build)."""
    import build_reading
    faults = []
    commands = build_reading.compile_commands(build_dir)
    if not commands:
        return [f'{build_dir}: no compile commands in its build.ninja: nothing to check']
    sources = {}  # target -> {layer: a source of that layer}
    # A program of the tests, fuzz targets or tools may compile the game's
    # sources itself (the fuzz targets' regression program does, to build
    # them with its own options): it is no layer's library. A layer's own
    # library that compiles such a source is still held to its layer.
    layer_libraries = {name for name, (folder, _, _) in layer_list.cmake_libraries(ROOT).items()
                       if folder is not None and layer_of(folder) is not None}
    free_targets = set()
    for command in commands:
        for source in build_reading.batch_sources(command['source']):
            path = build_reading.tree_path(source, ROOT, build_dir)
            if path is not None and is_free(path) and command['target'] not in layer_libraries:
                free_targets.add(command['target'])
            elif path is not None and layer_of(path) is not None:
                sources.setdefault(command['target'], {}).setdefault(layer_of(path), path)
    layers = {}
    for target, found in sorted(sources.items()):
        if target in free_targets:
            continue
        if len(found) > 1:
            faults.append(f'{build_dir}: {target} compiles sources of the layers '
                          + ', '.join(f'{layer} ({path})' for layer, path in sorted(found.items()))
                          + ': a library builds one layer')
        layers[target] = min(found, key=lambda layer: len(reach(layer)))
    read = build_reading.headers_read(build_dir, ROOT)
    unrecorded = {}  # target -> its objects without a dependency record
    for command in commands:
        layer = layers.get(command['target'])
        if layer is None:
            continue
        if command['object'] not in read:
            unrecorded.setdefault(command['target'], []).append(command['object'])
        allowed = reach(layer) | {layer}
        for header, source in read.get(command['object'], ()):
            if header == 'tools/banned_calls.h':
                continue  # read before every source, by the build's own option
            into = layer_of(header)
            why = None
            if into is None and is_free(header):
                why = 'the game\'s code reads nothing of the tests, fuzz targets or tools'
            elif into is not None and into not in allowed:
                why = f'layer {into}'
            elif barred_in(layer, header):
                why = f'barred: {barred_in(layer, header)}'
            if why:
                faults.append(f'{command["object"]}: {command["target"]} (layer {layer}) read "{header}" ({why}), '
                              f'first in {source}')
    # The libraries' folders the build files name, for a library of no
    # sources (its headers alone).
    for name, (folder, _, _) in layer_list.cmake_libraries(ROOT).items():
        if name not in layers and folder is not None and layer_of(folder) is not None:
            layers[name] = layer_of(folder)
    # What was never compiled (a build configured and not built, an object
    # the build failed on) has read nothing that could be checked.
    for target, objects in sorted(unrecorded.items()):
        faults.append(f'{build_dir}: {objects[0]}' + (f' and {len(objects) - 1} more object(s)' if len(objects) > 1
                                                       else '')
                      + f' of {target}: no record of the headers it read (is the build built?)')
    graph = build_reading.link_graph(build_dir)
    own = build_reading.own_targets(build_dir)
    compiler = build_reading.cxx_compiler(build_dir)
    system = {}
    for target, layer in sorted(layers.items()):
        allowed = reach(layer) | {layer}
        seen, stack = {target}, [(target, [target])]
        while stack:
            at, chain = stack.pop()
            for linked in sorted(graph.get(at, ())):
                if linked in seen:
                    continue
                seen.add(linked)
                into = layers.get(linked)
                if into is not None and into not in allowed:
                    faults.append(f'{build_dir}: {target} (layer {layer}) links {linked} (layer {into}): '
                                  + ' -> '.join(chain + [linked]))
                elif into is None and linked in own:
                    stack.append((linked, chain + [linked]))
                elif into is None:
                    if linked not in system:
                        system[linked] = build_reading.system_library(linked, compiler)
                    if not system[linked]:
                        faults.append(f'{build_dir}: {target} (layer {layer}) links {linked}, which is neither a '
                                      f'target of a layer below it nor a library of the system: '
                                      + ' -> '.join(chain + [linked]))
    return sorted(set(faults))


def main():
    verbose = '-v' in sys.argv[1:]
    if '--build' in sys.argv[1:-1]:
        faults = build_faults(sys.argv[sys.argv.index('--build') + 1])
        for fault in faults:
            print(fault)
        if faults:
            print(f'check-layers: {len(faults)} fault(s) in what the build saw')
            return 1
        print('check-layers: what the build compiled, read and linked keeps to the layers')
        return 0
    faults = []
    edges = {}     # node -> {node: an include that makes the edge}
    inner = {}     # the same between the subfolders of one layer
    includes = {}  # file -> [(line, header)] of the includes that exist under the tree
    faults += unlisted_faults('check-layers', ROOT) + layer_list.cmake_faults(ROOT)
    paths = list(layer_list.source_files(ROOT, layer_list.SOURCE_SUFFIXES + ('.rc',)))
    tops = {p.split('/')[0] for p in paths}
    for path in paths:
        layer = layer_of(path)
        free = is_free(path)
        allowed = None if free or layer is None else reach(layer) | {layer}
        with open(os.path.join(ROOT, path), encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                m = ANGLE_INCLUDE.match(line)
                if m and m.group(1).split('/')[0] in tops and os.path.exists(os.path.join(ROOT, m.group(1))):
                    faults.append(f'{path}:{number}: <{m.group(1)}> is the game\'s own: include it in quotes')
                    continue
                m = INCLUDE.match(line)
                if not m:
                    if OTHER_INCLUDE.match(line) and not free:
                        faults.append(f'{path}:{number}: an include by a macro, which this check cannot read: '
                                      f'name the header in quotes')
                    continue
                target = m.group(1)
                if '\\' in target or any(part in ('.', '..', '') for part in target.split('/')):
                    faults.append(f'{path}:{number}: "{target}": name the header from the top of the tree, '
                                  f'without "." or ".." parts or backslashes')
                    continue
                if '/' not in target:
                    # Beside the including file (the resource script's own files).
                    if not os.path.exists(os.path.join(ROOT, os.path.dirname(path), target)):
                        faults.append(f'{path}:{number}: "{target}" does not exist beside it')
                    continue
                if not os.path.exists(os.path.join(ROOT, target)):
                    faults.append(f'{path}:{number}: "{target}" does not exist')
                    continue
                includes.setdefault(path, []).append((number, target))
                into = layer_of(target)
                if allowed is not None and into is None and target.split('/')[0] in layer_list.FREE:
                    faults.append(f'{path}:{number}: layer {layer} may not include "{target}": the game\'s code '
                                  f'includes nothing of the tests, fuzz targets or tools')
                elif allowed is not None and into is not None and into not in allowed:
                    faults.append(f'{path}:{number}: layer {layer} may not include "{target}" (layer {into})')
                elif not free and barred_in(layer, target):
                    faults.append(f'{path}:{number}: layer {layer} may not include "{target}" '
                                  f'(barred: {barred_in(layer, target)})')
                a, b = node_of(path), node_of(target)
                if a != b:
                    edges.setdefault(a, {}).setdefault(b, f'{path}:{number} "{target}"')
                a, b = os.path.dirname(path), os.path.dirname(target)
                if a != b and layer is not None and layer_of(target) == layer:
                    inner.setdefault(a, {}).setdefault(b, []).append(f'{path}:{number} "{target}"')
                    order = SUBFOLDERS.get(layer, [])
                    sa, sb = a[len(layer) + 1:], b[len(layer) + 1:]
                    if sa in order and sb in order and order.index(sb) > order.index(sa):
                        faults.append(f'{path}:{number}: {a} may not include "{target}": {b} is above it '
                                      f'({" < ".join(order)})')
    for path in paths:
        layer = layer_of(path)
        if layer in BARRED and not is_free(path):
            for number, target, chain in barred_chains(path, layer, includes):
                faults.append(f'{path}:{number}: layer {layer} may not reach "{chain[-1]}" '
                              f'(barred: {barred_in(layer, chain[-1])}): ' + ' includes '.join(
                                  f'"{h}"' for h in chain))
    for group in folder_cycles({a: set(t) for a, t in edges.items()}):
        faults.append('include cycle between the folders ' + ', '.join(group) + ':')
        for a in group:
            for b in group:
                if b in edges.get(a, {}):
                    faults.append(f'    {a} -> {b}: {edges[a][b]}')
    for group in folder_cycles({a: set(t) for a, t in inner.items()}):
        cycle = closing_cycle(group, inner)
        faults.append('include cycle between the subfolders ' + ' -> '.join([e[0] for e in cycle] + [cycle[0][0]])
                      + ', closed by ' + inner[cycle[-1][0]][cycle[-1][1]][0] + ':')
        for a, b in cycle:
            faults.append(f'    {a} -> {b} ({len(inner[a][b])} includes): {inner[a][b][0]}')
    if verbose:
        for a in sorted(edges):
            print(f'{a} -> {", ".join(sorted(edges[a]))}')
        for a in sorted(inner):
            print(f'{a} -> ' + ', '.join(f'{b} ({len(inner[a][b])})' for b in sorted(inner[a])))
    for fault in faults:
        print(fault)
    if faults:
        print(f'check-layers: {len(faults)} fault(s)')
        return 1
    print('check-layers: the includes keep to the layers')
    return 0


if __name__ == '__main__':
    sys.exit(main())
