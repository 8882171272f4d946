"""The layers of the game's code: the one list that the source checks
(tools/check-layers.py, check-definitions.py, check-unsafe-calls.py) take
their folders from, so that none of them stops covering a folder the day it
is added or moved. The same graph as tools/game-libraries.cmake, which builds
one library per layer and enforces it at build time for what it builds.

A folder of the tree that holds sources is a layer's (its folder or below
it) or one of FREE; any other fails every check (unlisted_folders).
"""
import os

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
