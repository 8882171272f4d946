"""The layers of the game's code: the one list that the source checks
(tools/check-layers.py, check-definitions.py, check-unsafe-calls.py) take
their folders from, so that none of them stops covering a folder the day it
is added or moved. The same graph as the libraries of
tools/game-libraries.cmake (one per layer, which enforce it at build time for
what they build): cmake_faults reads those and fails on a library whose
folder is not a layer or that links one the graph puts above it.

A folder of the tree that holds sources is a layer's (its folder or below
it) or one of FREE; any other fails every check (unlisted_folders).
"""
import os
import re
import types
from importlib.machinery import SourceFileLoader

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))

# Each layer and the layers directly below it; a layer may include any layer
# it reaches downward. A folder belongs to the longest layer path it starts with.
LAYERS = {
    'base': [],
    'records': ['base'],
    'files': ['records'],
    'vox': ['base'],
    'system': ['files', 'vox'],
    'gfx': ['system'],
    'shell': ['gfx'],
    'stage': ['shell'],
    'stage/draw': ['stage', 'gfx'],
    'scenes': ['stage/draw'],
    'app': ['scenes'],
    # The sample game's generator: a native program over the data files.
    'tools/sample': ['files'],
}
# The subfolders of a layer, lowest first: each may include those before it.
# A subfolder left out may include and be included by any, as long as no
# cycle forms.
SUBFOLDERS = {
    'stage': ['objects', 'physics', 'hits', 'script', 'scene'],
}
# What a layer may not reach although the graph leads there, directly or
# through the headers it includes: a layer or a header. The portable stage
# (stage/ but draw/) also builds natively, without the graphics library, and
# asks the program for sounds through its host (stage/objects/stage_host.h).
BARRED = {'stage': ['gfx', 'system/sound_request.h']}
# Files that belong to a layer outside its folder: the native build's stand-in
# for the close request.
FILE_LAYERS = {'tools/host_shell.cpp': 'base'}
# Folders whose code may include any layer (the tests, the fuzz targets and
# the scripts and programs around the game, but the layers among them); their
# includes must still exist, and they call no unchecked string function.
FREE = ('tests', 'fuzz', 'tools')
# What a source file is, to the checks.
SOURCE_SUFFIXES = ('.cpp', '.h', '.c')
# Folders of the tree that are not sources: the builds' output, the version
# control's, the sample game's data made at build time.
NOT_SOURCES = ('build', '.git')


def layer_of(path):
    """The layer of a file or folder (a path from the top of the tree), or
    None when it is in no layer's folder."""
    if path in FILE_LAYERS:
        return FILE_LAYERS[path]
    best = None
    for layer in LAYERS:
        if (path + '/').startswith(layer + '/') or os.path.dirname(path) == layer:
            if best is None or len(layer) > len(best):
                best = layer
    return best


def is_free(path):
    """Whether a file is in a FREE folder and no layer's: its includes are
    not held to the graph."""
    return path.split('/')[0] in FREE and layer_of(path) is None


def product_folders():
    """The layers' folders, sorted."""
    return sorted(LAYERS)


def source_folders():
    """The top folders the checks read: every layer's and every free one."""
    return sorted({layer.split('/')[0] for layer in LAYERS} | set(FREE))


def source_files(root=ROOT, suffixes=SOURCE_SUFFIXES):
    """The source files under the folders the checks read, as paths from
    the top of the tree, in a fixed order."""
    for top in source_folders():
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(suffixes):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')


def unlisted_folders(root=ROOT):
    """The folders at the top of the tree that hold sources (at any depth)
    but are neither a layer's nor free: a product folder the list has not
    been told of, which no check would read."""
    read = set(source_folders())
    found = []
    for name in sorted(os.listdir(root)):
        if name in read or name.startswith('.') or name.startswith(NOT_SOURCES):
            continue
        if not os.path.isdir(os.path.join(root, name)):
            continue
        for _, _, files in os.walk(os.path.join(root, name)):
            if any(f.endswith(SOURCE_SUFFIXES) for f in files):
                found.append(name)
                break
    return found


def unlisted_faults(check, root=ROOT):
    """The lines a check prints for unlisted_folders."""
    return [f'{name}/: holds sources but is in no layer of tools/layer_list.py (LAYERS) nor free (FREE): '
            f'add it there, so that {check} reads it' for name in unlisted_folders(root)]


# The build files that make the layers' libraries.
CMAKE_FILES = ('tools/game-libraries.cmake', 'tools/game-sources.cmake', 'tools/host-sources.cmake',
               'tools/sample/CMakeLists.txt')
CMAKE_CALL = re.compile(r'\b(game_layer_library|game_stage_library|game_include_folder|target_link_libraries)'
                        r'\s*\(([^()]*)\)')


def cmake_libraries(root=ROOT):
    """{library: (its folder or None, {libraries it links}, where)} from the
    calls with plain names in CMAKE_FILES (those with variables are the
    functions' own bodies)."""
    libraries = {}

    def library(name, where):
        return libraries.setdefault(name, [None, set(), where])

    for build_file in CMAKE_FILES:
        with open(os.path.join(root, build_file), encoding='utf-8') as f:
            text = re.sub(r'#[^\n]*', '', f.read())
        for m in CMAKE_CALL.finditer(text):
            where = f'{build_file}:{text.count(chr(10), 0, m.start()) + 1}'
            command, args = m.group(1), m.group(2).split()
            if any('$' in a for a in args[:3]):
                continue
            links = {a for a in args if re.fullmatch(r'game_\w+|vox_\w+|sample_lib', a)}
            if command == 'game_layer_library':
                entry = library('game_' + args[0], where)
                entry[0] = args[1]
                entry[1] |= links
            elif command == 'game_stage_library':
                entry = library('game_stage', where)
                entry[0] = 'stage'
                entry[1] |= links
            elif command == 'game_include_folder':
                library(args[0], where)[0] = args[2]
            else:
                library(args[0], where)[1] |= links - {args[0]}
    return {name: (folder, links, where) for name, (folder, links, where) in libraries.items()}


def reach(layer, seen=None):
    """The layers a layer may include, below it."""
    seen = set() if seen is None else seen
    for lower in LAYERS[layer]:
        if lower not in seen:
            seen.add(lower)
            reach(lower, seen)
    return seen


def cmake_faults(root=ROOT):
    """A library of the build whose folder is in no layer and not free, and
    a library of a layer that links one of a layer LAYERS puts above it."""
    faults = []
    libraries = cmake_libraries(root)
    for name, (folder, links, where) in sorted(libraries.items()):
        if folder is None:
            continue
        layer = layer_of(folder)
        if layer is None:
            if folder.split('/')[0] not in FREE:
                faults.append(f'{where}: {name} builds {folder}/, which is in no layer of tools/layer_list.py')
            continue
        allowed = reach(layer) | {layer}
        for link in sorted(links):
            into = libraries.get(link, (None,))[0]
            into_layer = layer_of(into) if into else None
            if into_layer is not None and into_layer not in allowed:
                faults.append(f'{where}: {name} ({layer}) links {link} ({into_layer}), '
                              f'which tools/layer_list.py does not put below it')
    return faults


def load_tool(file):
    """Another script of tools/ (a name with hyphens) as a module, to use its
    functions: check-unsafe-calls.py becomes check_unsafe_calls."""
    name = file.replace('-', '_')[:-len('.py')]
    module = types.ModuleType(name)
    module.__file__ = os.path.join(ROOT, 'tools', file)
    SourceFileLoader(name, module.__file__).exec_module(module)
    return module
