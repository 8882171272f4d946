#!/usr/bin/env python3
"""The batches of the unity build: which sources of a target are compiled
together, as one file that includes them (tools/build-options.cmake).

A batch is one translation unit, so what one file of it declares for itself
alone reaches the files after it: a name in an unnamed namespace or declared
static (a second function of that name would be an overload the later file's
calls could pick), a using-directive, a macro. Files are put together only
where none of that can change what the compiler makes of another:
  - no file-local name of one file is a word of another file of the batch,
    nor of a header of ours either includes (directly or not);
  - a file that leaves a macro defined or undefined behind it, a
    using-directive or -declaration at namespace scope, or a #pragma, comes
    last in its batch, and a batch holds at most one such file;
  - a file whose file-local name is a word of a macro of our headers is
    compiled alone (a macro may expand to it anywhere).
Nothing else a batch shares changes the program; a header a file forgot
and an earlier one brought only compiles where it would not alone (see
README, Unity build). tools/check-unity.py holds a build's batches to the
same rules.

  python3 tools/unity_batches.py MANIFEST_DIR
reads every MANIFEST_DIR/<target>.sources (one source a line) and writes
MANIFEST_DIR/<target>/batch_<n>.cpp and MANIFEST_DIR/<target>.cmake, which
sets UNITY_BATCHES and UNITY_BATCHED (the sources the batches hold).

  python3 tools/unity_batches.py --windows LISTING
prints the targets of LISTING (lines of "target<TAB>source") all of whose
sources see Windows' headers.

  python3 tools/unity_batches.py --renamed OUT MACRO... -- FILE...
writes OUT, one batch of the files, each of which defines functions named
by the macros, renamed after it (the fuzz targets' replayer,
fuzz/regressions.cmake); where they cannot share a batch, says why and
fails.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
# The most files a batch holds. Each batch reads the headers and compiles the
# inline and template code its files share once: on two cores, batches of up
# to 64 rather than 16 (the game's libraries then in one or two each) took the
# Windows program and tests from 855 s to 779 s of processor time, the
# 32-bit program's beside build from 197 s to 172 s and the native sanitizer
# build from 460 s to 437 s, each pair built side by side.
BATCH_SIZE = int(os.environ.get('GAME_UNITY_BATCH_SIZE', '64'))

TOKEN = re.compile(r'''
    (?P<raw>R"(?P<delim>[^(\s]*)\((?:.|\n)*?\)(?P=delim)")
  | (?P<comment>//[^\n]*|/\*(?:.|\n)*?\*/)
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
  | (?P<pp>^[ \t]*\#(?:\\\n|[^\n])*)
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<punct>::|->|\S)
''', re.VERBOSE | re.MULTILINE)

KEYWORDS = frozenset('''alignas alignof auto bool break case catch char char8_t char16_t char32_t class const
consteval constexpr constinit const_cast continue decltype default delete do double dynamic_cast else enum
explicit export extern false float for friend goto if inline int long mutable namespace new noexcept nullptr
operator private protected public register reinterpret_cast return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid typename union unsigned
using virtual void volatile wchar_t while final override'''.split())


# The test framework's macros written at namespace scope, which the scan
# would otherwise take for functions of those names.
MACROS = frozenset('''TEST TEST_F TEST_P TYPED_TEST TYPED_TEST_P TYPED_TEST_SUITE INSTANTIATE_TEST_SUITE_P
REGISTER_TYPED_TEST_SUITE_P TYPED_TEST_SUITE_P MOCK_METHOD GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST'''.split())


class Source:
    """What a unity batch needs to know of one source file."""

    def __init__(self, path, text):
        self.path = path
        self.words = set()      # every identifier written in it
        self.local = set()      # its file-local names
        self.declared = set()   # the names it declares at namespace scope
        self.leaks = []         # what it leaves behind for the files after it
        self.includes = []      # its "..." includes
        self.system = []        # its <...> includes
        self._scan(text)

    def _scan(self, text):
        tokens = []
        defined, undefined = [], []
        for m in TOKEN.finditer(text):
            kind = m.lastgroup
            if kind in ('comment', 'raw', 'char', 'delim'):
                continue
            if kind == 'string':
                tokens.append(('string', m.group()))
                continue
            if kind == 'pp':
                self._directive(m.group(), defined, undefined)
                continue
            if kind == 'ident':
                self.words.add(m.group())
            tokens.append((kind, m.group()))
        for name in defined:
            if name not in undefined:
                self.leaks.append(f'#define {name} without #undef')
        for name in undefined:
            if name not in defined:
                self.leaks.append(f'#undef {name}')
        self._declarations(tokens)

    def _directive(self, line, defined, undefined):
        line = re.sub(r'\\\n', ' ', line)
        line = re.sub(r'/\*.*?\*/|//.*', ' ', line)
        self.words.update(re.findall(r'[A-Za-z_]\w*', line))
        m = re.match(r'\s*#\s*(\w+)\s*(.*)', line)
        if not m:
            return
        word, rest = m.groups()
        if word == 'define':
            defined.append(re.match(r'\w+', rest).group())
        elif word == 'undef':
            undefined.append(rest.split()[0])
        elif word == 'include':
            inc = re.match(r'"([^"]+)"', rest)
            if inc:
                self.includes.append(inc.group(1))
            inc = re.match(r'<([^>]+)>', rest)
            if inc:
                self.system.append(inc.group(1))
                if inc.group(1) == 'initguid.h':
                    self.leaks.append('#include <initguid.h>')
        elif word == 'pragma' and rest.split()[:1] != ['once']:
            self.leaks.append('#pragma ' + rest.strip())

    def _declarations(self, tokens):
        # The scopes open at each point: 'ns' (named namespace or extern "C"),
        # 'anon' (unnamed namespace), 'enum' (an unscoped enum's body at
        # namespace scope) or 'body' (anything else).
        stack = []
        statement = []
        for kind, text in tokens:
            at_namespace = all(s in ('ns', 'anon') for s in stack)
            if text == '{':
                if at_namespace:
                    head = [t for k, t in statement]
                    if head[:1] == ['namespace'] or (head[:1] == ['extern'] and len(head) == 2):
                        stack.append('anon' if head == ['namespace'] else 'ns')
                        statement = []
                        continue
                    self._declared(statement, 'anon' in stack)
                    enum = head[:1] == ['enum'] and head[1:2] != ['class'] and head[1:2] != ['struct']
                    stack.append(('anon-enum' if 'anon' in stack else 'enum') if enum else 'body')
                    statement = [] if not enum else ['enum-body']
                    continue
                stack.append('body')
                continue
            if text == '}':
                if stack:
                    stack.pop()
                if all(s in ('ns', 'anon') for s in stack):
                    statement = []
                continue
            if stack and stack[-1] in ('enum', 'anon-enum'):
                if kind == 'ident' and statement and statement[-1] in ('enum-body', ','):
                    (self.local if stack[-1] == 'anon-enum' else self.declared).add(text)
                statement.append(text if text == ',' else 'x')
                continue
            if not at_namespace:
                continue
            if text == ';':
                self._declared(statement, 'anon' in stack)
                statement = []
                continue
            statement.append((kind, text))

    def _declared(self, statement, in_anon):
        """Files the names a declaration at namespace scope makes: file-local
        in a source (unnamed namespace, static, an alias), declared in a
        header."""
        words = [t for k, t in statement]
        if not words:
            return
        local = in_anon or 'static' in words[:words.index('(') if '(' in words else len(words)]
        into = self.local if local or not self.path.endswith('.h') else self.declared
        if words[0] == 'using':
            if len(words) > 2 and words[2] == '=':
                into.add(words[1])
            else:
                self.leaks.append(' '.join(words))
            return
        if words[0] == 'namespace' and '=' in words:
            into.add(words[1])
            return
        if words[0] == 'typedef':
            into.add(next(w for w in reversed(words) if re.match(r'[A-Za-z_]', w) and w not in KEYWORDS))
            return
        if not local:
            into = self.declared
        # A test's or a mock's macro is no declaration of a name.
        if words[0] in MACROS:
            return
        # Leave out a template's parameter list.
        while words[:1] == ['template'] and len(words) > 1 and words[1] == '<':
            depth, i = 0, 1
            for i in range(1, len(words)):
                depth += {'<': 1, '>': -1}.get(words[i], 0)
                if depth == 0:
                    break
            words = words[i + 1:]
        for key in ('struct', 'class', 'union', 'enum'):
            if key in words[:3]:
                rest = [w for w in words[words.index(key) + 1:] if w not in ('class', 'struct')]
                name = next((w for w in rest if re.match(r'[A-Za-z_]', w) and w not in KEYWORDS), None)
                if name:
                    into.add(name)
                return
        if 'operator' in words:
            return
        # A function or variable: the name before the first '(', '=', '[' or
        # '{' not qualified by '::'; then each further declarator.
        for piece in self._declarators(words):
            for i, w in enumerate(piece):
                if w in ('(', '=', '[', '{'):
                    break
            else:
                i = len(piece)
            name_at = i - 1
            if name_at >= 0 and re.match(r'[A-Za-z_]', piece[name_at]) and piece[name_at] not in KEYWORDS:
                if name_at == 0 or piece[name_at - 1] != '::':
                    into.add(piece[name_at])

    @staticmethod
    def _declarators(words):
        pieces, piece, depth = [], [], 0
        for w in words:
            if w in ('(', '[', '{', '<'):
                depth += 1
            elif w in (')', ']', '}', '>'):
                depth -= 1
            if w == ',' and depth == 0:
                pieces.append(piece)
                piece = ['x']   # the type the first declarator named
                continue
            piece.append(w)
        pieces.append(piece)
        return pieces


_sources = {}


def source(path):
    path = os.path.normpath(path)
    if path not in _sources:
        with open(path, encoding='utf-8', errors='replace') as f:
            _sources[path] = Source(path, f.read())
    return _sources[path]


def resolve(include, including):
    """The file of ours a "..." include names, if any: from the folder of
    the file that includes it, or from the top of the tree."""
    for base in (os.path.dirname(including), ROOT):
        path = os.path.normpath(os.path.join(base, include))
        if os.path.isfile(path):
            return path
    return None


_reach = {}


def reached_words(path):
    """The words of a source and the names declared at namespace scope by
    every header of ours it includes, directly or not (a member, a
    parameter or a qualified name of a header binds to nothing of another
    file's)."""
    path = os.path.normpath(path)
    if path in _reach:
        return _reach[path]
    _reach[path] = set()
    words = set(source(path).words) if not path.endswith('.h') else set(source(path).declared)
    for include in source(path).includes:
        header = resolve(include, path)
        if header:
            words |= reached_words(header)
    _reach[path] = words
    return words


_reach_system = {}


def reached_system(path):
    """The system headers a source includes, itself or through ours."""
    path = os.path.normpath(path)
    if path in _reach_system:
        return _reach_system[path]
    _reach_system[path] = set()
    found = set(source(path).system)
    for include in source(path).includes:
        header = resolve(include, path)
        if header:
            found |= reached_system(header)
    _reach_system[path] = found
    return found


# The system headers that are no Windows header: the C library's, the
# POSIX ones the native build uses, and the libraries'.
NOT_WINDOWS = re.compile(r'''(assert|ctype|errno|fcntl|float|iconv|inttypes|limits|locale|math|setjmp|signal|
    stdarg|stddef|stdint|stdio|stdlib|string|time|unistd|wchar|wctype|cpuid|x86intrin|sys/.*|stb_.*)\.h$
    |^(gtest|gmock|boost)/|^[^.]*$''', re.X)


def windows(path):
    """Whether a source sees Windows' headers, whose many macros (near,
    far, small, DELETE, ...) a file that does not would see too in their
    batch."""
    return any(not NOT_WINDOWS.search(h) for h in reached_system(path))


_macro_words = None


def macro_words():
    """The words of the macros our headers define."""
    global _macro_words
    if _macro_words is None:
        _macro_words = set()
        for folder, dirs, files in os.walk(ROOT):
            dirs[:] = [d for d in dirs if not d.startswith(('build', '.'))]
            for name in files:
                if name.endswith(('.h', '.hpp')):
                    with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                        for m in re.finditer(r'^[ \t]*#[ \t]*define[ \t]+\w+(?:\([^)]*\))?((?:\\\n|[^\n])*)', f.read(), re.M):
                            _macro_words.update(re.findall(r'[A-Za-z_]\w*', m.group(1)))
    return _macro_words


def clashes(a, b):
    """The file-local names of one that the other can see, both ways, and
    the Windows headers one includes and the other does not."""
    sa, sb = source(a), source(b)
    names = sorted((sa.local & reached_words(b)) | (sb.local & reached_words(a)))
    if windows(a) != windows(b):
        names.append('macros of <windows.h>')
    return names


def alone(path):
    """Why the file cannot share a batch at all, or None."""
    names = sorted(source(path).local & macro_words())
    return f'its file-local {", ".join(names)} a macro of ours may name' if names else None


def batch_faults(files):
    """What breaks the rules in one batch (its files in the order included)."""
    faults = []
    for i, a in enumerate(files):
        why = alone(a)
        if why and len(files) > 1:
            faults.append(f'{a}: shares a batch, though {why}')
        if source(a).leaks and i != len(files) - 1:
            faults.append(f'{a}: is followed in its batch though it leaves behind: {"; ".join(source(a).leaks)}')
        for b in files[i + 1:]:
            names = clashes(a, b)
            if names:
                faults.append(f'{a} and {b} share a batch and {", ".join(names)}')
    return faults


def batches(files):
    """The batches of a target's sources, and the sources compiled alone."""
    groups, single = [], []
    files = sorted(set(files))
    # The files that clash with the most others find their batches first.
    degree = {a: sum(1 for b in files if b != a and clashes(a, b)) for a in files}
    for path in sorted(files, key=lambda f: (-degree[f], f)):
        if alone(path):
            single.append(path)
            continue
        leaks = bool(source(path).leaks)
        for group in groups:
            if (len(group) < BATCH_SIZE and not (leaks and any(source(f).leaks for f in group))
                    and not any(clashes(path, f) for f in group)):
                group.append(path)
                break
        else:
            groups.append([path])
    # A leaving file last; a batch of one is just the file.
    for group in groups:
        group.sort(key=lambda f: (bool(source(f).leaks), f))
    single += [g[0] for g in groups if len(g) == 1]
    return [g for g in groups if len(g) > 1], sorted(single)


def batch_text(files):
    return ''.join(f'#include "{f}"\n' for f in files)


def renamed_batch(out, macros, files):
    """One batch of files that each define functions of the same names, the
    macros, renamed after the file by a macro around its include (MACRO as
    MACRO_<the file's stem>), as a program that holds them all compiles
    them: written to out where the files may share a batch (those leaving
    something behind last), else the faults, out removed."""
    files = [os.path.normpath(os.path.abspath(f)) for f in files]
    files = [f for f in files if not source(f).leaks] + [f for f in files if source(f).leaks]
    faults = batch_faults(files)
    if faults:
        if os.path.exists(out):
            os.remove(out)
        return faults
    text = ''
    for f in files:
        stem = os.path.splitext(os.path.basename(f))[0]
        text += ''.join(f'#define {m} {m}_{stem}\n' for m in macros)
        text += f'#include "{f}"\n'
        text += ''.join(f'#undef {m}\n' for m in macros)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    write_if_changed(out, text)
    return []


def write_if_changed(path, text):
    old = None
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            old = f.read()
    if old != text:
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)


def macro_before_include(path, headers, seen=None):
    """Where a source, or a header of ours it includes, defines or undefines
    a macro before it includes one of the given system headers: a header
    read precompiled was read before that macro, which then does not reach
    it as it would in the file alone."""
    seen = set() if seen is None else seen
    path = os.path.normpath(path)
    if path in seen:
        return []
    seen.add(path)
    found = []
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    macro = None
    for m in re.finditer(r'^[ \t]*#[ \t]*(define|undef|include)[ \t]*(\S+)', text, re.M):
        word, what = m.groups()
        if word in ('define', 'undef'):
            # An include guard is a header's own business.
            if not (path.endswith('.h') and re.search(r'^[ \t]*#[ \t]*ifndef[ \t]+' + re.escape(what) + r'\b', text, re.M)):
                macro = macro or f'#{word} {what}'
        elif what.startswith('<') and what.strip('<>') in headers and macro:
            found.append(f'{path}: {macro} before #include {what}')
        elif what.startswith('"'):
            header = resolve(what.strip('"'), path)
            if header:
                found += macro_before_include(header, headers, seen)
    return found


def pch_faults(files, headers):
    """What a set of precompiled headers (system headers, by name) would
    change in the given sources compiled with it: Windows' macros in a file
    that does not see Windows, a macro of the file's that the set was read
    without."""
    faults = []
    brings_windows = any(not NOT_WINDOWS.search(h) for h in headers)
    for path in files:
        if brings_windows and not windows(path):
            faults.append(f'{path}: sees no Windows header but reads the precompiled ones')
        faults += macro_before_include(path, headers)
    return faults


def windows_targets(listing):
    """The targets all of whose sources see Windows' headers, from lines of
    "target<TAB>source": those may read Windows' headers precompiled
    (tools/precompiled-headers.cmake)."""
    seen = {}
    with open(listing, encoding='utf-8') as f:
        for line in f:
            if '\t' in line:
                target, path = line.rstrip('\n').split('\t', 1)
                seen[target] = seen.get(target, True) and windows(path)
    return sorted(t for t, all_windows in seen.items() if all_windows)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == '--windows':
        print('\n'.join(windows_targets(sys.argv[2])))
        return 0
    if len(sys.argv) > 4 and sys.argv[1] == '--renamed' and '--' in sys.argv[3:]:
        cut = sys.argv.index('--')
        faults = renamed_batch(sys.argv[2], sys.argv[3:cut], sys.argv[cut + 1:])
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    if len(sys.argv) != 2:
        print('usage: python3 tools/unity_batches.py MANIFEST_DIR | --windows LISTING'
              ' | --renamed OUT MACRO... -- FILE...')
        return 2
    folder = sys.argv[1]
    # The batches of a target that has none now (or is no more).
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.isdir(path) and not os.path.exists(path + '.sources'):
            for old in os.listdir(path):
                os.remove(os.path.join(path, old))
            os.rmdir(path)
    for name in sorted(os.listdir(folder)):
        if not name.endswith('.sources'):
            continue
        target = name[:-len('.sources')]
        with open(os.path.join(folder, name), encoding='utf-8') as f:
            files = [line.strip() for line in f if line.strip()]
        groups, _ = batches(files)
        out = os.path.join(folder, target)
        os.makedirs(out, exist_ok=True)
        made = []
        for n, group in enumerate(groups):
            path = os.path.join(out, f'batch_{n}.cpp')
            write_if_changed(path, batch_text(group))
            made.append(path)
        for old in os.listdir(out):
            if os.path.join(out, old) not in made:
                os.remove(os.path.join(out, old))
        write_if_changed(os.path.join(folder, target + '.cmake'),
                         'set(UNITY_BATCHES\n' + ''.join(f'  "{p}"\n' for p in made) + ')\n'
                         'set(UNITY_BATCHED\n' + ''.join(f'  "{p}"\n' for g in groups for p in g) + ')\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
