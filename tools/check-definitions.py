#!/usr/bin/env python3
"""Checks that every function of the game's code is defined in the folder of
the header that declares it, so that a reader who opens a header finds its
code beside it.

The folders are the layers of tools/layer_list.py (LAYERS): every product
folder and its subfolders (a folder of sources in no layer nor free fails);
the tests, the fuzz targets and the tools around the game define stand-ins
of their own and are not read. The reading is a pragmatic one, not a compiler's:
  - comments, literals and the preprocessor's lines are dropped;
  - a header declares the functions it names at namespace scope (free
    functions and friends, with their namespace) and the members of the
    classes it declares (with the class, nested classes by their path);
  - a source or header defines a function where a body follows a name
    outside any function: `Class::Name(...) {` or a free `Name(...) {` at
    namespace scope, but not in an unnamed namespace nor `static` (a file's
    own helpers);
  - a definition is matched to the headers that declare its qualified name
    (overloads by name alone): it is a fault when some header declares it
    and none of those is in the definition's folder;
  - a class or namespace named through another name is the one it names:
    an alias (`using P = cPlayer;`, `typedef cPlayer P;`, `typedef struct
    tag {...} P;`, a namespace's alias) and a macro that stands for a name
    (`#define P cPlayer`), those the definition's file sees (its own and
    those of the headers it includes), are resolved before the match, so
    `void P::Step() {}` is judged as `cPlayer::Step`;
  - a qualified definition (`X::Name`) that no file read declares, once
    resolved, is a fault: the check does not know what it defines (a name
    it cannot resolve), so it does not let it pass;
  - a definition in a header (inline, or in an .inl) is no declaration:
    one in another folder than the header that declares the function is
    a fault as any other;
  - a macro of the layers whose body defines a function is expanded where
    it is used, and what it defines is read there;
  - a source declares a function by hand when it names one at namespace
    scope without a body, or inside a function's body (`int Helper(int);`,
    each parameter a type), and defines no function of that name itself: a
    fault, since the compiler then checks nobody's declaration against the
    definition; the source includes the header that declares it.
The drawing of the portable code (files/ and the stage but draw/) is no
exception: its functions are declared in the drawing layer's headers, beside
their definitions.

  python3 tools/check-definitions.py       # from anywhere; exit 1 on a fault
  python3 tools/check-definitions.py -v    # also the counts
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))


sys.dont_write_bytecode = True  # no cache beside the tools
import layer_list  # noqa: E402


NOT_CODE = re.compile(r'''
    //[^\n]*
  | /\*.*?\*/
  | R"([^(\s]*)\(.*?\)\1"
  | "(?:\\.|[^"\\\n])*"
  | '(?:\\.|[^'\\\n])*'
  | ^[ \t]*\#(?:[^\n\\]|\\.)*
''', re.VERBOSE | re.DOTALL | re.MULTILINE)
TOKEN = re.compile(r'[A-Za-z_]\w*|\d[\w.]*|::|->|\S')
IDENT = re.compile(r'[A-Za-z_]\w*$')
# Words whose parentheses are not a parameter list.
ATTRIBUTES = {'__declspec', '__attribute__', 'alignas'}
NOT_FUNCTIONS = {'using', 'typedef', 'static_assert', 'template', 'return', 'if', 'while', 'for', 'switch'}


# A macro that defines a function: its body holds a name, a parameter list
# and a brace (`#define DEFINE_GETTER(n) int Get##n() { return n; }`).
DEFINING_MACRO = re.compile(r'^[ \t]*#[ \t]*define[ \t]+(\w+)(?:\(([^)]*)\))?((?:[^\n\\]|\\.)*)',
                            re.MULTILINE | re.DOTALL)


def defining_macros(texts):
    """{name: (parameters or None, body)} of the macros of the texts whose
    body defines a function."""
    found = {}
    for text in texts:
        for m in DEFINING_MACRO.finditer(text):
            body = re.sub(r'\\\n', ' ', m.group(3)).strip()
            if re.search(r'\w\s*\([^()]*\)\s*(?:const\s*)?(?:noexcept\s*)?\{', body):
                params = None if m.group(2) is None else [p.strip() for p in m.group(2).split(',') if p.strip()]
                found[m.group(1)] = (params, body)
    return found


def expand(code, macros):
    """The code with each use of a function-defining macro replaced by its
    body (on the line of the use), its arguments put in and pasted (##)."""
    if not macros:
        return code
    use = re.compile(r'\b(' + '|'.join(map(re.escape, macros)) + r')\b')
    out, at = [], 0
    for m in use.finditer(code):
        if m.start() < at:
            continue
        params, body = macros[m.group(1)]
        end = m.end()
        if params is not None:
            rest = re.match(r'\s*\(', code[end:])
            if not rest:
                continue
            close = past_pair(code, end + rest.end() - 1)
            args = [a.strip() for a in code[end + rest.end():close - 1].split(',')]
            for param, arg in zip(params, args):
                body = re.sub(r'\b' + re.escape(param) + r'\b', arg, body)
            end = close
        body = re.sub(r'\s*##\s*', '', body)
        out += [code[at:m.start()], body, '\n' * code.count('\n', m.start(), end)]
        at = end
    return ''.join(out) + code[at:]


def tokens(text, macros=None):
    """The tokens of a file with their line numbers; what is not code blanks
    out but keeps its lines; a macro that defines a function is expanded."""
    def blank(m):
        return '\n' * m.group(0).count('\n') + ' '
    code = expand(NOT_CODE.sub(blank, text), macros or {})
    out, line = [], 1
    for m in re.finditer(r'\n|' + TOKEN.pattern, code):
        if m.group(0) == '\n':
            line += 1
        else:
            out.append((m.group(0), line))
    return out


def skip_angles(toks, i):
    """From a '<' at i, the index past its closing '>'."""
    depth = 0
    while i < len(toks):
        t = toks[i]
        if t == '<':
            depth += 1
        elif t == '>':
            depth -= 1
            if depth == 0:
                return i + 1
        elif t in (';', '{', '}'):
            return i
        i += 1
    return i


def head_of(stmt):
    """For the tokens of a statement, (qualified name, index past the
    parameter list) when it is a function's head, else None."""
    toks = [t for t, _ in stmt]
    while toks and toks[0] == 'template':
        toks = toks[1:]
        if toks and toks[0] == '<':
            toks = toks[skip_angles(toks, 0):]
    if not toks or toks[0] in NOT_FUNCTIONS:
        return None
    offset = len(stmt) - len(toks)
    i = 0
    while i < len(toks):
        t = toks[i]
        if t == '=' or t in (':', ','):
            return None  # a variable, a base list, a list of names
        if t == '<' and i > 0 and IDENT.match(toks[i - 1]) and toks[i - 1] != 'operator':
            i = skip_angles(toks, i)
            continue
        if t == 'operator':
            # operator== (...), operator() (...), operator bool (...)
            j = i + 1
            if toks[j:j + 2] == ['(', ')']:
                j += 2
            while j < len(toks) and toks[j] != '(':
                j += 1
            name = 'operator' + ''.join(toks[i + 1:j])
            return qualified(toks, i, name), past_pair(toks, j) + offset
        if t == '(' and i > 0 and toks[i - 1] in ATTRIBUTES:
            i = past_pair(toks, i)
            continue
        if t == '(':
            if i == 0 or not IDENT.match(toks[i - 1]) or toks[i - 1] in ('decltype', 'alignas', 'sizeof'):
                return None  # a function pointer, a cast, a type's own parentheses
            if i + 1 < len(toks) and toks[i + 1] in ('*', '&', '^'):
                return None
            return qualified(toks, i - 1, None), past_pair(toks, i) + offset
        i += 1
    return None


def qualified(toks, i, name):
    """The qualified name ending at toks[i] (or named by an operator at i)."""
    parts = []
    if name is None:
        name = toks[i]
        if i > 0 and toks[i - 1] == '~':
            name = '~' + name
            i -= 1
    parts.append(name)
    while i >= 2 and toks[i - 1] == '::':
        j = i - 2
        if toks[j] == '>':  # Class<T>::Name
            depth = 0
            while j >= 0:
                if toks[j] == '>':
                    depth += 1
                elif toks[j] == '<':
                    depth -= 1
                    if depth == 0:
                        break
                j -= 1
            j -= 1
        if j < 0 or not IDENT.match(toks[j]):
            break
        parts.append(toks[j])
        i = j
    if i >= 1 and toks[i - 1] == '::':
        parts.append('')  # ::Name, the global one
    return list(reversed(parts))


def past_pair(toks, i, opening='(', closing=')'):
    """From an opening bracket at i, the index past the one that closes it;
    toks are tokens or (token, line) pairs."""
    depth = 0
    while i < len(toks):
        t = toks[i] if isinstance(toks[i], str) else toks[i][0]
        if t == opening:
            depth += 1
        elif t == closing:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


# Words that start a statement that is no declaration.
STATEMENT_WORDS = {'return', 'delete', 'throw', 'else', 'case', 'goto', 'new', 'co_return', 'co_await', 'co_yield',
                   'do', 'if', 'while', 'for', 'switch', 'using', 'typedef', 'static_assert', 'default', 'sizeof'}
TYPE_WORDS = {'void', 'bool', 'char', 'wchar_t', 'short', 'int', 'long', 'float', 'double', 'unsigned', 'signed',
              'const', 'volatile', 'auto', 'struct', 'class', 'enum'}


def local_declarations(body):
    """The functions a body declares by hand (`int Helper(int);`, `extern
    void Later();`) among its statements: a type, a name and a list of
    parameters that are types (empty, or each a type and perhaps a name),
    ended by ';'. A variable made with arguments (`Thing t(a, b);`) is none."""
    found, stmt = [], []
    for t, line in body:
        if t in ('{', '}'):
            stmt = []
            continue
        if t != ';':
            stmt.append((t, line))
            continue
        words = [w for w, _ in stmt]
        stmt, current = [], stmt
        if words[:1] == ['extern']:
            words = words[1:]
        if len(words) < 4 or '(' not in words or words[0] in STATEMENT_WORDS or words[-1] != ')' or any(
                w in ('=', '.', '->', '?', '<<', '>>', '"', "'") for w in words):
            continue
        open_at = words.index('(')
        name, before = words[open_at - 1], words[:open_at - 1]
        if not IDENT.match(name) or not before or not all(IDENT.match(w) or w in ('::', '*', '&', '<', '>', ',')
                                                          for w in before):
            continue
        if not IDENT.match(before[-1]) and before[-1] not in ('*', '&', '>'):
            continue
        params = words[open_at + 1:-1]
        if ')' in params or '(' in params:
            continue
        # Each parameter a type: a type word, or two words in a row (a
        # type and its name), or a type made a pointer or reference.
        parts, part = [], []
        for w in params + [',']:
            if w == ',':
                parts.append(part)
                part = []
            else:
                part.append(w)
        if params and not all(p and p[0] not in ('*', '&', '&&') and (
                any(w in TYPE_WORDS for w in p) or any(w in ('*', '&') for w in p[1:]) or
                sum(1 for w in p if IDENT.match(w) and w not in ('this', 'nullptr', 'true', 'false')) >= 2)
                for p in parts):
            continue
        found.append(((), name, current[0][1]))
    return found


def read(root, path, macros=None, bodies=None, text=None):
    """(declarations, definitions, declarations by hand, aliases) of one
    file: each (scope path, name, line), the scope path a tuple of namespace
    and class names (a definition's: its scope, its qualifier as written,
    name and line; an alias's: scope, name and what it names). The
    declarations are a header's and those of the classes of a source; those
    by hand, the functions a source declares at namespace scope without a
    body. With bodies, a list, each function defined (file-local ones too)
    is added to it as (qualified name, the tokens of its initializers and
    body)."""
    if text is None:
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            text = f.read()
    toks = tokens(text, macros)
    declared, defined, by_hand, aliases = [], [], [], []
    typedef_classes = {}  # the depth of a class opened by `typedef struct ... {`: its path
    typedef_of = None     # after its `}`: the path its names are aliases of
    braces = []           # the tokens of the braces the statement holds (its initializers)
    # Each scope: (kind, name); kind 'namespace', 'class', 'local' (an
    # unnamed namespace), 'block' (a linkage block) or 'mark' (the end of
    # `namespace a::b {`, with the count of names it opened).
    scopes = []
    stmt = []
    i = 0

    def path_of():
        return tuple(n for k, n in scopes if k in ('namespace', 'class'))

    def in_class():
        return bool(scopes) and scopes[-1][0] == 'class'

    def local():
        return any(k == 'local' for k, _ in scopes)

    def note(into, head, line, is_static, is_friend):
        parts = head
        scope = path_of()
        if is_friend:
            scope = tuple(n for k, n in scopes if k == 'namespace')
        if parts[0] == '':
            scope, parts = (), parts[1:]
        if local() or (is_static and not in_class()):
            return
        if into is defined:
            # Its scope as written, resolved against the aliases once all
            # files are read.
            into.append((scope, tuple(parts[:-1]), parts[-1], line))
        else:
            into.append((scope + tuple(parts[:-1]), parts[-1], line))

    def note_alias(name, target):
        """An alias of this scope (`using P = T;`, `typedef T P;`) that
        names a class or namespace: T's qualified name as written, template
        arguments left out (a member of cT<int> is cT's)."""
        words, k = [], 0
        while k < len(target):
            if target[k] == '<':
                k = skip_angles(target, k)
                continue
            if target[k] not in ('typename', 'class', 'struct', 'union', 'const', 'volatile', 'template'):
                words.append(target[k])
            k += 1
        # A pointer, a function's type, decltype: no class to define members of.
        if re.fullmatch(r'(?::: )?[A-Za-z_]\w*(?: :: [A-Za-z_]\w*)*', ' '.join(words)):
            parts = tuple(w for w in words if w != '::')
            aliases.append((path_of(), name, ('',) + parts if words[0] == '::' else parts))

    while i < len(toks):
        t, line = toks[i]
        if t == '{':
            words = [w for w, _ in stmt]
            if words[:1] == ['namespace'] or (len(words) >= 2 and words[:2] == ['inline', 'namespace']):
                names = [w for w in words if IDENT.match(w) and w not in ('namespace', 'inline')]
                if names:
                    for n in names:
                        scopes.append(('namespace', n))
                    scopes.append(('mark', len(names)))
                else:
                    scopes.append(('local', ''))
                stmt = []
                i += 1
                continue
            if words[:1] == ['extern'] and len(words) == 1:
                scopes.append(('block', ''))
                stmt = []
                i += 1
                continue
            kind = next((w for w in words if w in ('class', 'struct', 'union', 'enum')), None)
            head = head_of(stmt) if kind is None or (kind != 'enum' and '(' in words) else None
            if kind in ('class', 'struct', 'union') and '(' not in words:
                # class Name final : public Base {  -- the name before any ':'
                k = words.index(kind) + 1
                name = ''
                while k < len(words) and words[k] not in (':', 'final'):
                    if IDENT.match(words[k]) and words[k] not in ('alignas',):
                        name = words[k]
                    k += 1
                scopes.append(('class', name or '<unnamed>'))
                if words[0] == 'typedef':
                    # typedef struct tagName { ... } Name;  -- Name an alias of it.
                    typedef_classes[len(scopes)] = path_of()
                stmt = []
                i += 1
                continue
            depth = sum(1 if w == '(' else -1 if w == ')' else 0 for w in words)
            if head is not None and depth == 0:
                name, past = head
                rest = words[past:]
                # A constructor's initializers: m_a(1), m_b{2} {  -- a '{'
                # right after a name opens an initializer, not the body.
                if ':' in rest and words[-1] not in (')', '}'):
                    end = past_pair(toks, i, '{', '}')
                    stmt.append(('}', toks[end - 1][1]))
                    i = end
                    continue
                is_static = 'static' in words[:words.index(name[-1]) if name[-1] in words else 0]
                note(defined, name, stmt[0][1], is_static, 'friend' in words)
                end = past_pair(toks, i, '{', '}')
                if bodies is not None:
                    # From its parameters on: they name the types of what it calls.
                    opened = past - 1
                    while opened > 0 and (stmt[opened][0] != '(' or past_pair(stmt, opened) != past):
                        opened -= 1
                    bodies.append((path_of() + tuple(name), [w for w, _ in stmt[opened:]] + [w for w, _ in toks[i:end]],
                                   'file function' if local() or is_static and not in_class() else 'function'))
                by_hand += local_declarations(toks[i + 1:end - 1])
                i = end
                stmt = []
                continue
            # An initializer, an enum's body: skipped, the statement goes on.
            end = past_pair(toks, i, '{', '}')
            stmt.append(('{}', line))
            braces += [w for w, _ in toks[i:end]]
            i = end
            continue
        if t == '}':
            if scopes:
                typedef_of = typedef_classes.pop(len(scopes), None)
                top = scopes.pop()
                if top[0] == 'mark':
                    for _ in range(top[1]):
                        scopes.pop()
            stmt = []
            i += 1
            continue
        if t == ';':
            words = [w for w, _ in stmt]
            if typedef_of is not None:
                for k, w in enumerate(words):
                    if IDENT.match(w) and (k == 0 or words[k - 1] == ','):
                        aliases.append((path_of(), w, typedef_of))
                typedef_of = None
            elif words[:1] == ['using'] and len(words) >= 4 and IDENT.match(words[1]) and words[2] == '=':
                note_alias(words[1], words[3:])
            elif words[:1] == ['namespace'] and len(words) >= 4 and IDENT.match(words[1]) and words[2] == '=':
                note_alias(words[1], words[3:])
            elif words[:1] == ['typedef']:
                # typedef T A, B;  -- each plain name an alias of T.
                names = [k for k, w in enumerate(words) if IDENT.match(w) and k > 1 and
                         (k + 1 == len(words) or words[k + 1] == ',') and words[k - 1] not in ('*', '&', '::')]
                for k in names:
                    note_alias(words[k], words[1:names[0]])
            if stmt and bodies is not None and head_of(stmt) is None and not in_class() and \
                    words[0] not in ('using', 'typedef', 'namespace', 'static_assert', 'enum'):
                # A variable with an initializer: its name and what initializes it.
                at = next((k for k, w in enumerate(words) if w in ('=', '{}', '(')), None)
                if at and IDENT.match(words[at - 1]):
                    bodies.append((path_of() + (words[at - 1],), words[at:] + braces,
                                   'file variable' if local() or 'static' in words[:at] else 'variable'))
            braces = []
            if stmt:
                head = head_of(stmt)
                if head is not None:
                    name = head[0]
                    is_static = 'static' in words[:words.index(name[-1]) if name[-1] in words else 0]
                    if path.endswith(layer_list.HEADER_SUFFIXES) or in_class() and 'friend' not in words:
                        note(declared, name, stmt[0][1], is_static and not in_class(), 'friend' in words)
                    elif not in_class() and 'friend' not in words and '=' not in words[head[1]:]:
                        # (= default and = delete define the function.)
                        note(by_hand, name, stmt[0][1], is_static, False)
            stmt = []
            i += 1
            continue
        if t == ':' and len(stmt) == 1 and stmt[0][0] in ('public', 'private', 'protected'):
            stmt = []
            i += 1
            continue
        stmt.append((t, line))
        i += 1
    return declared, defined, by_hand, aliases


INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.MULTILINE)
def included(path, text, exists):
    """The files a file's text includes by quotes (beside it, or from the top
    of the tree), those that exist(path)."""
    found = []
    for name in INCLUDE.findall(text):
        beside = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, '/')
        found += [p for p in (beside, name) if exists(p)][:1]
    return found


def seen_from(path, includes):
    """The file and every file it includes, directly or not ({path: the
    files it includes})."""
    seen, todo = set(), [path]
    while todo:
        at = todo.pop()
        if at not in seen:
            seen.add(at)
            todo += includes.get(at, ())
    return seen


# A macro that stands for a (qualified) name: `#define PLAYER cPlayer`.
NAME_MACRO = re.compile(r'^[ \t]*#[ \t]*define[ \t]+(\w+)[ \t]+((?:::[ \t]*)?[A-Za-z_]\w*(?:[ \t]*::[ \t]*[A-Za-z_]\w*)*)'
                        r'[ \t]*$', re.MULTILINE)


def resolved(base, qualifier, function, aliases, depth=0):
    """The names a definition may define, (scope, name) each: its
    qualifier and name as written in the scope base, each macro that
    stands for a name put in, each alias of a class or namespace it names
    replaced by what it names (read in the alias's own scope); a qualified
    name looked up from base outward. A leading '' is the global scope."""
    parts = qualifier + (function,)
    for k, part in enumerate(parts):
        targets = aliases.get(('#', part))
        if targets and depth < 8:
            # A macro: the name it stands for in its place, in any scope.
            out = []
            for target in sorted(targets):
                new = parts[:k] + target + parts[k + 1:]
                scope = () if new[0] == '' else base
                new = tuple(n for n in new if n)
                out += resolved(scope, new[:-1], new[-1], aliases, depth + 1)
            return out
    for k in range(1, len(qualifier) + 1):
        for d in range(len(base), -1, -1):
            key = base[:d] + qualifier[:k]
            if key not in aliases or depth >= 8:
                continue
            out = []
            for target in sorted(aliases[key]):
                scope = key[:-1]
                if target[0] == '':
                    scope, target = (), target[1:]
                name = function
                if k == len(qualifier) and function in (key[-1], '~' + key[-1]):
                    name = function.replace(key[-1], target[-1])  # a constructor or destructor through the alias
                out += resolved(scope, target + qualifier[k:], name, aliases, depth + 1)
            return out
    if not qualifier:
        return [(base, function)]
    return [(base[:d] + qualifier, function) for d in range(len(base), -1, -1)]


def check(root, layers):
    """(faults, definitions read) for the folders under the layers' folders
    of a tree."""
    folders = set()
    for layer in layers:
        for folder, dirs, _ in os.walk(os.path.join(root, layer)):
            dirs.sort()
            folders.add(os.path.relpath(folder, root).replace(os.sep, '/'))
    declarations = {}  # (scope, name) -> {header folder: header:line}
    definitions = []   # (file, line, scope, name)
    faults = []
    paths = [f'{folder}/{name}' for folder in sorted(folders)
             for name in sorted(os.listdir(os.path.join(root, folder))) if name.endswith(layer_list.SOURCE_SUFFIXES)]
    texts = []
    for path in paths:
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            texts.append(f.read())
    macros = defining_macros(texts)
    # Each file's aliases and macros that stand for a name ((scope, name,
    # target) each; a macro's scope is '#', any) and the files it includes.
    own_aliases, includes = {}, {}
    for path, text in zip(paths, texts):
        directives = NOT_CODE.sub(lambda m: m.group(0) if m.group(0).lstrip().startswith('#') else ' ', text)
        own_aliases[path] = [(('#',), name, tuple(re.sub(r'\s', '', target).split('::')))
                             for name, target in NAME_MACRO.findall(directives)]
        includes[path] = included(path, directives, lambda p: os.path.isfile(os.path.join(root, p)))
    known = set()      # every (scope, name) some file declares, headers and sources
    for path in paths:
        folder = os.path.dirname(path)
        declared, defined, by_hand, found = read(root, path, macros)
        own_aliases[path] += found
        for scope, function, line in declared:
            known.add((scope, function))
            if path.endswith(layer_list.HEADER_SUFFIXES):
                declarations.setdefault((scope, function), {}).setdefault(folder, f'{path}:{line}')
        for enclosing, written, function, line in defined:
            definitions.append((path, line, enclosing, written, function))
        own = {(enclosing + written, function) for enclosing, written, function, _ in defined}
        for scope, function, line in by_hand:
            known.add((scope, function))
            if (scope, function) not in own:
                shown = '::'.join(scope + (function,))
                faults.append(f'{path}:{line}: {shown} is declared by hand: include the header that declares it')
    visible = {}
    for path, line, enclosing, written, function in definitions:
        folder = os.path.dirname(path)
        if path not in visible:
            # The aliases the compiler sees there: the file's own and those
            # of every header it includes, directly or not.
            aliases = {}
            for at in seen_from(path, includes):
                for scope, name, target in own_aliases.get(at, ()):
                    aliases.setdefault(scope + (name,), set()).add(target)
            visible[path] = aliases
        aliases = visible[path]
        # The names it may define: its scope as written, each alias (and
        # macro) it names taken for what it stands for; a qualified name
        # looked up from its namespace outward.
        candidates = resolved(enclosing, written, function, aliases)
        shown = '::'.join(enclosing + written + (function,))
        declared = [c for c in candidates if c in known]
        if written and not declared:
            faults.append(f'{path}:{line}: {shown} defines a member of a class or namespace that no file here '
                          f'declares: name it as its header does')
            continue
        for scope, name in declared[:1] if not written else declared:
            where = declarations.get((scope, name))
            if not where or folder in where:
                continue
            if (scope, name) != (enclosing + written, function):
                shown += ' (' + '::'.join(scope + (name,)) + ')'
            header_folder, header = sorted(where.items())[0]
            faults.append(f'{path}:{line}: {shown} is declared in {header}: define it in {header_folder}/')
            break
    return faults, len(definitions)


# The reading checked on a small tree: what must fail, what may pass.
SELF_TEST = {
    'stage/objects/thing.h': """
        #pragma once
        #define LONG_MACRO(x) \\
            void NotAFunction(x);
        class cThing : public cBase {
        public:
            cThing();
            ~cThing() override;
            bool operator==(const cThing& other) const;
            void Step(int n = Default{});
            void Draw() const;
            struct Part { int Size() const; };
            friend void Swap(cThing& a, cThing& b);
        private:
            int m_a = 0, m_b{0};
        };
        using Handler = void (*)(int);
        void FreeRule(int a);
        int Drawn();
        namespace rules { int Helper(); }
    """,
    'stage/objects/thing.cpp': """
        #include "stage/objects/thing.h"
        cThing::cThing() : m_a(1), m_b{2} { Step(); }
        cThing::~cThing() {}
        bool cThing::operator==(const cThing& other) const { return m_a == other.m_a; }
        void Swap(cThing& a, cThing& b) { /* void FreeRule(int a) { } */ }
    """,
    'stage/script/rule.cpp': """
        #include "stage/objects/thing.h"
        void FreeRule(int a) { const char* s = "int Drawn() {"; }
        int rules::Helper() { return 0; }
        namespace rules {
        int Helper2() { return 1; }
        }
        int cThing::Part::Size() const { return 4; }
        namespace {
        int Drawn() { return 1; }
        }
        static void Step(int) {}
        void NotAFunction(int) {}
    """,
    'stage/draw/thing_draw.cpp': """
        #include "stage/objects/thing.h"
        void cThing::Draw() const {}
        int Drawn() { return 2; }
    """,
    'app/step.cpp': """
        #include "stage/objects/thing.h"
        void cThing::Step(int n) { auto f = [](int x) { return x; }; }
        int Drawn();
        void Later(int);
        static void Quiet();
        namespace { void Hidden(); }
        struct cLocal { void Member(); friend void Swap(cThing& a, cThing& b); };
        void Later(int) {}
        cThing::~cThing() = default;
    """,
}
SELF_TEST_FAULTS = [
    'app/step.cpp:2: cThing::Step is declared in stage/objects/thing.h:9: define it in stage/objects/',
    'app/step.cpp:3: Drawn is declared by hand: include the header that declares it',
    'stage/draw/thing_draw.cpp:2: cThing::Draw is declared in stage/objects/thing.h:10: define it in stage/objects/',
    'stage/draw/thing_draw.cpp:3: Drawn is declared in stage/objects/thing.h:18: define it in stage/objects/',
    'stage/script/rule.cpp:2: FreeRule is declared in stage/objects/thing.h:17: define it in stage/objects/',
    'stage/script/rule.cpp:3: rules::Helper is declared in stage/objects/thing.h:19: define it in stage/objects/',
    'stage/script/rule.cpp:7: cThing::Part::Size is declared in stage/objects/thing.h:11: define it in stage/objects/',
]


def self_test():
    import tempfile
    import textwrap
    with tempfile.TemporaryDirectory() as root:
        for path, text in SELF_TEST.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                f.write(textwrap.dedent(text).lstrip('\n'))
        faults, _ = check(root, ['stage', 'app'])
    ok = sorted(faults) == SELF_TEST_FAULTS
    if not ok:
        print('check-definitions: the self-test read its tree wrongly:')
        for line in sorted(faults):
            print('  fault:   ' + line)
    return ok


def main():
    args = sys.argv[1:]
    if not self_test():
        return 1
    faults, count = check(ROOT, layer_list.product_folders())
    faults = layer_list.unlisted_faults('check-definitions', ROOT) + faults
    if '-v' in args:
        print(f'check-definitions: {count} definitions read')
    for fault in faults:
        print(fault)
    if faults:
        print(f'check-definitions: {len(faults)} function(s) defined outside the folder of their header or '
              f'declared by hand')
        return 1
    print('check-definitions: every function is defined in the folder of its header, none declared by hand')
    return 0


if __name__ == '__main__':
    sys.exit(main())
