"""What a configured build saw, for the checks that hold the code to it
rather than to its text: the compile commands of its build.ninja (each
object, its target, its source and options), the headers each object read
(the compiler's dependency output, as ninja keeps it: `ninja -t deps`), the
sources behind each object (a unity batch's files), and the libraries each
target links (CMake's own graph: `cmake --graphviz`).

Paths of the tree come back from the top of the tree (records/x.h), a header
seen through a library's include folder (build/include/<library>/<folder>,
tools/game-libraries.cmake) as the file it links to; what lies outside the
tree (the system's headers, the build's own files) is left out.
"""
import os
import re
import subprocess
import tempfile

# The rule names the target and the configuration (none where the build was
# configured without a type).
COMPILE = re.compile(r'build (\S+): (C|CXX)_COMPILER__(\S+?)_(?:unscanned_)?\w* (\S+)')


def compile_commands(build_dir):
    """[{object, target, source, flags, defines}] of every C and C++
    compile of the build, in the order of its build.ninja."""
    commands, current = [], None
    with open(os.path.join(build_dir, 'build.ninja'), encoding='utf-8', errors='replace') as f:
        for line in f:
            m = COMPILE.match(line)
            if m:
                target = re.search(r'(?:^|/)CMakeFiles/([^/]+)\.dir/', m.group(1))
                current = {'object': m.group(1), 'target': target.group(1) if target else m.group(3),
                           'source': m.group(4), 'flags': '', 'defines': ''}
                commands.append(current)
            elif current is not None and line.startswith('  FLAGS = '):
                current['flags'] = line[len('  FLAGS = '):].rstrip('\n')
            elif current is not None and line.startswith('  DEFINES = '):
                current['defines'] = line[len('  DEFINES = '):].rstrip('\n')
            elif not line.startswith('  '):
                current = None
    return commands


def tree_path(path, root, build_dir):
    """A path the build names, from the top of the tree, or None when it
    is not a file of the tree."""
    path = os.path.normpath(os.path.join(build_dir, path))
    include = os.path.join(os.path.abspath(build_dir), 'include') + os.sep
    if path.startswith(include):
        # build/include/<library>/<folder>/<file>: the folder's own file.
        parts = path[len(include):].split(os.sep)
        return '/'.join(parts[1:]) if len(parts) > 2 else None
    build = os.path.abspath(build_dir) + os.sep
    if path.startswith(build) or not path.startswith(os.path.abspath(root) + os.sep):
        return None
    return os.path.relpath(path, root).replace(os.sep, '/')


def batch_sources(source):
    """The files a unity batch includes (tools/unity_batches.py), or the
    source itself."""
    if not re.search(r'/unity/[^/]+/batch_\d+\.cpp$', source):
        return [source]
    with open(source, encoding='utf-8', errors='replace') as f:
        return re.findall(r'^#include\s+"([^"]+)"', f.read(), re.M)


def headers_read(build_dir, root):
    """{object: [(file of the tree, the source of the batch that read it
    first)]}: every file of the tree each object read, as the compiler
    reported it (the sources of a batch among them), in the order read."""
    done = subprocess.run(['ninja', '-C', build_dir, '-t', 'deps'], capture_output=True, text=True, check=True)
    found, obj, source = {}, None, None
    for line in done.stdout.splitlines():
        if line and not line.startswith(' '):
            obj = line.split(':')[0]
            found[obj] = []
            source = None
            continue
        path = tree_path(line.strip(), root, build_dir) if obj and line.strip() else None
        if path is None:
            continue
        if not path.endswith(('.h', '.hh', '.hpp', '.hxx', '.h++', '.inl', '.ipp', '.tcc')):
            source = path
        found[obj].append((path, source))
    return found


def link_graph(build_dir):
    """{target: {what it links directly}} from CMake's graph of the build
    (its configure is run again into a scratch folder; a few seconds): a
    target by its name (an alias by the target's), anything else (a path, a
    linker option, a library the linker finds) as the build names it."""
    with tempfile.TemporaryDirectory(prefix='build-graph-') as scratch:
        dot = os.path.join(scratch, 'graph.dot')
        subprocess.run(['cmake', f'--graphviz={dot}', os.path.abspath(build_dir)], cwd=scratch, check=True,
                       capture_output=True, text=True)
        with open(dot, encoding='utf-8') as f:
            text = f.read()
    # An alias is labelled "target\n(alias)".
    names = {node: label.split('\\n')[0] for node, label in re.findall(r'"(node\d+)" \[ label = "([^"]+)"', text)}
    graph = {name: set() for name in names.values()}
    for a, b in re.findall(r'"(node\d+)" -> "(node\d+)"', text):
        graph[names[a]].add(names[b])
    return graph


def own_targets(build_dir):
    """The targets the build makes itself (those it compiles or links),
    not the imported ones, which it only names."""
    with open(os.path.join(build_dir, 'build.ninja'), encoding='utf-8', errors='replace') as f:
        return set(re.findall(r'^# (?:Object|Link) build statements for \w+ target (\S+)$', f.read(), re.M))


def cxx_compiler(build_dir):
    """The C++ compiler the build was configured with (as CMake found it,
    from the cache or a toolchain file), or None."""
    import glob
    for path in sorted(glob.glob(os.path.join(build_dir, 'CMakeFiles', '*', 'CMakeCXXCompiler.cmake'))):
        with open(path, encoding='utf-8', errors='replace') as f:
            m = re.search(r'^set\(CMAKE_CXX_COMPILER "([^"]+)"\)', f.read(), re.M)
        if m:
            return m.group(1)
    return None


def system_library(name, compiler):
    """Whether a name the build links is one of the system's libraries: a
    plain name that the compiler finds as lib<name> among its own library
    folders."""
    if compiler is None or not re.fullmatch(r'[A-Za-z][A-Za-z0-9_+]*', name):
        return False
    for suffix in ('.a', '.so'):
        done = subprocess.run([compiler, f'-print-file-name=lib{name}{suffix}'], capture_output=True, text=True)
        if done.returncode == 0 and os.path.isabs(done.stdout.strip()) and os.path.isfile(done.stdout.strip()):
            return True
    return False
