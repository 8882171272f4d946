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
import functools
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
# Folders whose code may include any layer (the tests, the fuzz targets and
# the scripts and programs around the game, but the layers among them); their
# includes must still exist, and they call no unchecked string function.
FREE = ('tests', 'fuzz', 'tools')
# What a source file is, to the checks: every suffix of C and C++ a
# compiler reads, so that a header named .hpp or an inline part named .inl
# is read as its neighbours are.
SOURCE_SUFFIXES = ('.c', '.cc', '.cpp', '.cxx', '.c++', '.h', '.hh', '.hpp', '.hxx', '.h++', '.inl', '.ipp', '.tcc')
HEADER_SUFFIXES = ('.h', '.hh', '.hpp', '.hxx', '.h++', '.inl', '.ipp', '.tcc')
# Folders at the top of the tree that are not sources, by their exact names:
# the builds' output (tools/build.sh, test.sh, host-build.sh, fuzz.sh), the
# version control's. A folder that only starts like one ("builder") is read.
NOT_SOURCES = ('build', 'build-win32', 'build-host', 'build-fuzz', '.git')


@functools.lru_cache(maxsize=None)
def layer_of(path):
    """The layer of a file or folder (a path from the top of the tree), or
    None when it is in no layer's folder. Remembered: the checks ask it of
    every include of every file."""
    best = None
    folder = os.path.dirname(path)
    for layer in LAYERS:
        if (path + '/').startswith(layer + '/') or folder == layer:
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


def top_files(root=ROOT, suffixes=SOURCE_SUFFIXES):
    """The source files at the top of the tree itself, sorted."""
    return sorted(name for name in os.listdir(root)
                  if name.endswith(suffixes) and os.path.isfile(os.path.join(root, name)))


def source_files(root=ROOT, suffixes=SOURCE_SUFFIXES):
    """The source files the checks read, as paths from the top of the tree,
    in a fixed order: those at the top itself (each one a fault of
    unlisted_faults, read all the same), then those under the folders."""
    yield from top_files(root, suffixes)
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
        if name in read or name in NOT_SOURCES:
            continue
        if not os.path.isdir(os.path.join(root, name)):
            continue
        for _, _, files in os.walk(os.path.join(root, name)):
            if any(f.endswith(SOURCE_SUFFIXES) for f in files):
                found.append(name)
                break
    return found


def unlisted_faults(check, root=ROOT):
    """The lines a check prints for unlisted_folders and for a source file
    at the top of the tree, which is in no layer."""
    return [f'{name}/: holds sources but is in no layer of tools/layer_list.py (LAYERS) nor free (FREE): '
            f'add it there, so that {check} reads it' for name in unlisted_folders(root)] + [
        f'{name}: a source at the top of the tree is in no layer: move it into its layer\'s folder'
        for name in top_files(root)]


def cmake_files(root=ROOT):
    """Every build file of the tree (CMakeLists.txt and *.cmake, outside the
    builds' output), as paths from the top, in a fixed order: each may make
    or link a library, or hand a target an include folder."""
    found = []
    for folder, dirs, files in os.walk(root):
        if os.path.normpath(folder) == os.path.normpath(root):
            dirs[:] = [d for d in dirs if d not in NOT_SOURCES]
        dirs.sort()
        for name in sorted(files):
            if name == 'CMakeLists.txt' or name.endswith('.cmake'):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/'))
    return found


CMAKE_CALL = re.compile(r'\b(game_layer_library|game_stage_library|game_include_folder|target_link_libraries)'
                        r'\s*\(((?:[^()]|\([^()]*\))*)\)')
INCLUDE_CALL = re.compile(r'\b(include_directories|target_include_directories)\s*\(((?:[^()]|\([^()]*\))*)\)')
# A library name inside a generator expression ($<$<BOOL:...>:game_files>)
# links as a plain one does.
LIBRARY_NAME = re.compile(r'(?<![\w$])(game_\w+|vox_\w+|sample_lib)\b')
# What names a folder of the sources in a build file.
SOURCE_FOLDER_VARIABLES = re.compile(r'\$\{(GAME_ROOT|CMAKE_SOURCE_DIR|PROJECT_SOURCE_DIR|CMAKE_CURRENT_SOURCE_DIR|'
                                     r'CMAKE_CURRENT_LIST_DIR|CMAKE_HOME_DIRECTORY)\}')


def cmake_text(root, build_file):
    with open(os.path.join(root, build_file), encoding='utf-8') as f:
        return re.sub(r'#[^\n]*', '', f.read())


def cmake_libraries(root=ROOT):
    """{library: (its folder or None, {libraries it links}, where)} from the
    calls with plain names in CMAKE_FILES (those with variables are the
    functions' own bodies)."""
    libraries = {}

    def library(name, where):
        return libraries.setdefault(name, [None, set(), where])

    for build_file in cmake_files(root):
        text = cmake_text(root, build_file)
        for m in CMAKE_CALL.finditer(text):
            where = f'{build_file}:{text.count(chr(10), 0, m.start()) + 1}'
            command, args = m.group(1), m.group(2).split()
            # The functions' own bodies name their target by a variable.
            if not args or '$' in args[0] or (command == 'game_include_folder' and '$' in ' '.join(args[:3])):
                continue
            links = set(LIBRARY_NAME.findall(' '.join(args[1:]))) if command != 'game_include_folder' else set()
            if command == 'game_layer_library':
                entry = library('game_' + args[0], where)
                entry[0] = args[1] if len(args) > 1 else None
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


def include_folder_faults(root=ROOT):
    """An include folder that names the sources (the top of the tree or a
    folder of it) handed to every target of a build file
    (include_directories) or to a library of the game: it would let that
    library's files include any layer's headers, past the libraries' own
    include folders (game_include_folder, the one way a layer's folder is
    seen). A free target (the fuzz targets' support) may see the tree."""
    faults = []
    for build_file in cmake_files(root):
        text = cmake_text(root, build_file)
        for m in INCLUDE_CALL.finditer(text):
            where = f'{build_file}:{text.count(chr(10), 0, m.start()) + 1}'
            args = m.group(2).split()
            if m.group(1) == 'target_include_directories':
                if not args or not LIBRARY_NAME.fullmatch(args[0]):
                    continue
                args = args[1:]
            for arg in args:
                relative = not arg.startswith(('$', '/')) and arg not in ('SYSTEM', 'BEFORE', 'AFTER', 'PUBLIC',
                                                                          'PRIVATE', 'INTERFACE')
                if SOURCE_FOLDER_VARIABLES.search(arg) or relative and m.group(1) == 'include_directories':
                    faults.append(f'{where}: {m.group(1)} names the sources ({arg}): '
                                  f'a folder is seen through game_include_folder')
    return faults


def cmake_faults(root=ROOT):
    """A library of the build whose folder is in no layer and not free, a
    library of a layer that links one of a layer LAYERS puts above it, and
    an include folder that names the sources."""
    faults = include_folder_faults(root)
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
