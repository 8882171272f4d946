#!/usr/bin/env python3
"""Counts the mutable globals of the game's code: every object with static
storage duration that is not const. It reads the declarations themselves
(comments and literals taken out, the scopes followed brace by brace), so it
sees what a tag index does not: pointers to functions (`HRESULT(WINAPI* p)()`),
references (`T& r = *new T`), arrays, brace and paren initialisers, statics
inside functions and templates, static data members, thread_locals, and the
file-scope objects of unnamed namespaces. It needs no compiler.

Constant objects are not counted: constexpr ones, `const T`, `T* const` (a
`const char* p` is a changeable pointer and is counted), and the constant data
of a `static const` member. A static data member is counted once, where the
class declares it. A const object still changes, and is counted, when its
class (named, an alias of one, or anonymous: `const struct {...} x;`) has a
`mutable` member, a pointer or reference member to what is not const, an
owner member (`std::unique_ptr<T>`), a member or base of such a class; the
classes are read across the product's files at once.

  python3 tools/count-globals.py            # one line per folder and a total
  python3 tools/count-globals.py -v gfx     # also list each one in gfx/
  python3 tools/count-globals.py --check    # fails when the total is above CEILING,
                                            # or when the scanner misreads a case of CASES
  python3 tools/count-globals.py --check --objects build
                                            # also fails on an object with static storage in
                                            # build/'s object files that no declaration names
  python3 tools/count-globals.py --rev main # the same for a commit (read from git)

The test command runs it with --check --objects after the build: a new global
has to find an owner, or the ceiling is raised in the same change, where a
reviewer sees it; and a declaration the scanner cannot read shows up as an
object the compiler made that it did not see.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # no cache beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layer_list  # noqa: E402
from layer_list import LAYERS, ROOT  # noqa: E402

# The product's folders, from the one layer list: its top-level layers (the
# tests and the tools around the game, the sample's generator among them, are
# not the product).
FOLDERS = list(dict.fromkeys(layer.split("/")[0] for layer in LAYERS if not layer.startswith("tools/")))
# The product's own files among the tools: the native build's wiring.
FOLDERS += ["tools/native_wiring.cpp", "tools/native_wiring.h"]
SUFFIXES = layer_list.SOURCE_SUFFIXES
# The most mutable globals the product may hold (see --check).
CEILING = 22

TOKEN = re.compile(r"""
    (?P<id>[A-Za-z_]\w*)
  | (?P<num>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<str>"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
  | (?P<op>::|->\*?|\.\.\.|<<=?|>>=?|[-+*/%&|^!=<>]=|&&|\|\||\+\+|--|[][{}();,.:?~!%^&*+\-=/<>|#])
""", re.VERBOSE)


# What strip_source stops at: the start of a comment, a literal, a raw
# string (its prefix) or a line.
PLAIN_STOPS = "/\"'\nuULR"
NEXT_STOP = re.compile(r'[/"\'\n]|(?:u8|u|U|L)?R"')
RAW_STRING = re.compile(r'(?:u8|u|U|L)?R"([^(\s]*)\(')


def strip_source(text):
    """The text with comments, raw strings and preprocessor lines blanked
    (newlines kept, so that lines still count right)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # A directive, with its continuation lines.
            j = i
            while j < n:
                k = text.find("\n", j)
                if k < 0:
                    k = n
                if text[j:k].rstrip().endswith("\\") and k < n:
                    j = k + 1
                    continue
                j = k
                break
            out.append("\n" * text.count("\n", i, j))
            i = j
            continue
        line_start = False
        if c not in PLAIN_STOPS:
            # A run of plain code, up to what may start a comment, a
            # literal or a line.
            m = NEXT_STOP.search(text, i)
            j = n if m is None else m.start()
            out.append(text[i:j])
            i = j
            continue
        if text.startswith("//", i):
            k = text.find("\n", i)
            i = n if k < 0 else k
            continue
        if text.startswith("/*", i):
            k = text.find("*/", i + 2)
            k = n if k < 0 else k + 2
            out.append("\n" * text.count("\n", i, k))
            i = k
            continue
        m = RAW_STRING.match(text, i, i + 40)
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + m.group(1) + '"', i + m.end())
            end = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            # A literal: kept whole (the tokenizer reads it as one token).
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
            continue
        if c == "\n":
            line_start = True
        out.append(c)
        i += 1
    return "".join(out)


class Tok:
    __slots__ = ("text", "kind", "line")

    def __init__(self, text, kind, line):
        self.text, self.kind, self.line = text, kind, line

    def __repr__(self):
        return self.text


def tokenize(text):
    toks = []
    line = 1
    pos = 0
    for m in TOKEN.finditer(text):
        line += text.count("\n", pos, m.start())
        pos = m.start()
        toks.append(Tok(m.group(), m.lastgroup, line))
    return toks


def drop_attributes(toks):
    """Without [[...]], alignas(...), __declspec(...), __attribute__((...))."""
    out = []
    i = 0
    while i < len(toks):
        t = toks[i].text
        if t == "[" and i + 1 < len(toks) and toks[i + 1].text == "[":
            depth, j = 0, i
            while j < len(toks):
                depth += {"[": 1, "]": -1}.get(toks[j].text, 0)
                j += 1
                if depth == 0:
                    break
            i = j
            continue
        if t in ("alignas", "__declspec", "__attribute__") and i + 1 < len(toks) and toks[i + 1].text == "(":
            i = match(toks, i + 1) + 1
            continue
        out.append(toks[i])
        i += 1
    return out


OPEN = {"(": ")", "[": "]", "{": "}"}


def match(toks, i):
    """The index of the bracket that closes toks[i]."""
    depth = 0
    for j in range(i, len(toks)):
        t = toks[j].text
        if t in OPEN:
            depth += 1
        elif t in (")", "]", "}"):
            depth -= 1
            if depth == 0:
                return j
    return len(toks) - 1


def skip_template_head(toks, i):
    """After `template <...>` (any number of them)."""
    while i < len(toks) and toks[i].text == "template" and i + 1 < len(toks) and toks[i + 1].text == "<":
        depth, j = 0, i + 1
        while j < len(toks):
            t = toks[j].text
            if t in OPEN:
                j = match(toks, j) + 1
                continue
            if t == "<":
                depth += 1
            elif t == ">":
                depth -= 1
            elif t == ">>":
                depth -= 2
            j += 1
            if depth <= 0:
                break
        i = j
    return i


CLASS_KEYS = ("class", "struct", "union", "enum")
NOT_DECLARATIONS = ("typedef", "using", "namespace", "static_assert", "friend", "return", "template",
                    "asm", "extern", "operator", "public", "private", "protected", "concept")
FUNCTION_TAIL = ("const", "noexcept", "override", "final", "volatile", "&", "&&", "throw", "->", "=", "requires")
VALUE_WORDS = ("nullptr", "true", "false", "this", "new", "sizeof", "static_cast", "reinterpret_cast",
               "const_cast", "dynamic_cast")


def split_top(toks, sep=","):
    """toks split at separators outside brackets and template arguments."""
    parts, cur, angle = [], [], 0
    i = 0
    while i < len(toks):
        t = toks[i].text
        if t in OPEN:
            j = match(toks, i)
            cur.extend(toks[i:j + 1])
            i = j + 1
            continue
        if t == "<" and cur and cur[-1].kind == "id":
            angle += 1
        elif t == ">" and angle:
            angle -= 1
        elif t == ">>" and angle:
            angle = max(0, angle - 2)
        if t == sep and angle == 0:
            parts.append(cur)
            cur = []
        else:
            cur.append(toks[i])
        i += 1
    if cur:
        parts.append(cur)
    return parts


BUILTIN_TYPES = ("int", "char", "bool", "void", "float", "double", "long", "short", "unsigned", "signed",
                 "size_t", "wchar_t", "auto")


def looks_like_parameters(inner):
    """Whether the tokens inside `name( ... )` declare parameters (True) or
    pass constructor arguments (False); None where each is a lone name, which
    may be a type (`f(HWND)`) as well as a value (`v(SAVE_SLOT_COUNT)`)."""
    if not inner or [t.text for t in inner] == ["void"]:
        return True
    lone = True
    for part in split_top(inner):
        # The part's own tokens up to a default argument, without what
        # brackets hold (`int v[4]`, `RGBQUAD (&table)[256]`).
        top, k = [], 0
        while k < len(part) and part[k].text != "=":
            if part[k].text in OPEN and top:
                top.append(part[k])
                k = match(part, k) + 1
                continue
            if part[k].text == "<" and top and top[-1].kind == "id":
                # Template arguments (`std::array<int, 5>`): the type's own.
                top.append(part[k])
                depth = 0
                while k < len(part):
                    depth += {"<": 1, ">": -1, ">>": -2}.get(part[k].text, 0)
                    k += 1
                    if depth <= 0:
                        break
                continue
            top.append(part[k])
            k += 1
        texts = [t.text for t in top]
        if not texts:
            return False
        if any(t.kind in ("num", "str") for t in top) or texts[0] in VALUE_WORDS or \
                texts[0] in ("&", "*", "-", "!", "~", "(", "{"):
            return False
        if texts == ["..."]:
            continue
        if re.fullmatch(r"\w+( :: \w+)*", " ".join(texts)) and texts[-1] not in BUILTIN_TYPES:
            continue
        lone = False
        ids = [t for t in texts if re.match(r"[A-Za-z_]", t)]
        # `int a`, `const char*`, `T&`, `int v[4]` declare.
        if len(ids) >= 2 or texts[-1] in ("*", "&", "&&", "[", "(") or len(texts) == 1 or "<" in texts:
            continue
        return False
    return None if lone else True


def declarator(part):
    """(name, is_function, qualified, tokens before the name) of one
    declarator of a declaration, or None where it declares no object."""
    texts = [t.text for t in part]
    # The declarator's name: the identifier before the first `=`, `{`, `[` or
    # parameter list at the top level, or the one inside `(* name)`.
    i, angle = 0, 0
    name_at = None
    pointer_paren = False
    while i < len(part):
        t = texts[i]
        if t == "<" and i and part[i - 1].kind == "id":
            angle += 1
        elif t == ">" and angle:
            angle -= 1
        elif t == ">>" and angle:
            angle = max(0, angle - 2)
        elif angle == 0 and t == "(":
            j = match(part, i)
            inner = part[i + 1:j]
            inner_texts = texts[i + 1:j]
            pointer = re.fullmatch(r"(\w+ )*(\w+ :: )*[*&] (const )?\w+", " ".join(inner_texts))
            if pointer and name_at is None and j + 1 < len(texts) and texts[j + 1] in ("(", "["):
                # `T (*name)(...)`, `T (WINAPI* name)(...)`, `T (&name)[n]`.
                name_at = i + 1 + len(inner) - 1
                pointer_paren = True
                i = j + 1
                break
            if name_at is not None or (i and part[i - 1].kind == "id"):
                if name_at is None:
                    name_at = i - 1
                break
            i = j + 1
            continue
        elif angle == 0 and t in ("=", "{", "[", ":"):
            if name_at is None and i and part[i - 1].kind == "id":
                name_at = i - 1
            break
        i += 1
    else:
        if part and part[-1].kind == "id":
            name_at = len(part) - 1
    if name_at is None:
        return None
    name = texts[name_at]
    if name in ("operator",) or (name_at and texts[name_at - 1] in ("operator", "~")):
        return None
    prefix = texts[:name_at - (1 if pointer_paren else 0)]
    if pointer_paren:
        # Up to the `(` that holds the name, with what is inside before it.
        k = name_at
        while k >= 0 and texts[k] != "(":
            k -= 1
        prefix = texts[:k] + texts[k + 1:name_at]
    qualified = name_at >= 2 and texts[name_at - 1] == "::"
    after = name_at + 1 + (1 if pointer_paren else 0)
    is_function = False
    if not pointer_paren and after < len(texts) and texts[after] == "(":
        j = match(part, after)
        is_function = looks_like_parameters(part[after + 1:j])
    return name, is_function, qualified, prefix


# The classes of the product whose const objects still change
# (product_mutable_classes), read before a count.
MUTABLE_CLASSES = set()
# Owners whose constness does not reach what they own.
OWNERS = ("unique_ptr", "shared_ptr")
# A class's head: its name, and what stands between it and its body (its bases).
CLASS_HEAD = re.compile(r"\b(?:class|struct|union)\s+(\w+)\b(?!\s*[,>=;])([^;{()<>]*(?:<[^;{}]*>[^;{()<>]*)*)\{")
ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*([^;]+);|\btypedef\s+([^;{}]+?)\s*\b(\w+)\s*;")
# A changing anonymous class, as the type of the objects declared with it.
CHANGING = "$changing"


def class_bodies(text):
    """(name, bases, body tokens) of each named class of a text, nested ones too."""
    for m in CLASS_HEAD.finditer(text):
        depth, i = 1, m.end()
        while i < len(text) and depth:
            depth += {"{": 1, "}": -1}.get(text[i], 0)
            i += 1
        head = m.group(2)
        bases = re.findall(r"\w+", re.sub(r"<[^<>]*>", "", head.split(":", 1)[1])) if ":" in head.replace("::", "") \
            else []
        yield m.group(1), [b for b in bases if b not in ("public", "protected", "private", "virtual", "std")], \
            drop_attributes(tokenize(text[m.end():i - 1]))


def member_changes(stmt):
    """For the tokens of one member declaration of a class: (whether it
    changes in a const object by itself, the words of its type). A
    `mutable` member changes; so does what a pointer or reference member
    points at, unless it is const at every level (`const T*`, `const T*
    const*`), and what an owner member owns (`std::unique_ptr<T>`); a
    static member, a function, a type or a friend is no part of the object."""
    texts = [t.text for t in stmt]
    if not texts or texts[0] in ("using", "typedef", "friend", "static_assert", "template", "static", "enum",
                                 "constexpr", "inline") or "static" in texts[:3]:
        return False, set()
    head = texts[:next((k for k, t in enumerate(texts) if t in ("(", "=", "{")), len(texts))]
    if "mutable" in head:
        return True, set()
    if texts[0] in CLASS_KEYS and "{" not in texts:
        return False, set()  # a class declared ahead
    got = declarator(split_top(stmt)[0])
    if got is None:
        return False, set()
    name, is_function, _, prefix = got
    if is_function:
        return False, set()
    words = {t for t in prefix if re.match(r"[A-Za-z_$]", t)}
    if re.search(r"\( (?:\w+ (?::: )?)*[*&]", " ".join(texts)):
        return False, set()  # a pointer to a function or a member function (or to an array)
    if re.search(r":: \*", " ".join(prefix)):
        return False, set()  # a pointer to a data member (`int T::*`) points at no object
    levels = " ".join(prefix).replace("&&", "&").replace("&", "*").split("*")
    if len(levels) > 1:
        # What a pointer or reference points at is no part of the object:
        # it changes through it unless it is const (at every level).
        return not all("const" in level.split() for level in levels[:-1]), set()
    if any(t in OWNERS for t in prefix):
        opened = next(k for k, t in enumerate(prefix) if t in OWNERS)
        return "const" not in prefix[opened:], words
    return False, words


def class_members(toks):
    """(whether a const object of the class changes by one of its members
    alone, the words of its members' types) for the tokens of a class's body."""
    changes, words = False, set()
    stmt = []
    i = 0
    while i < len(toks):
        t = toks[i].text
        if not stmt and t in ("public", "private", "protected") and i + 1 < len(toks) and toks[i + 1].text == ":":
            i += 2
            continue
        if t in OPEN:
            j = match(toks, i)
            texts = [x.text for x in stmt]
            if t == "{" and texts and texts[0] in CLASS_KEYS + ("typedef",) and "=" not in texts:
                # A nested class: with objects declared after it, a member of its type.
                inner = class_members(toks[i + 1:j])
                k = j + 1
                while k < len(toks) and toks[k].text != ";":
                    k = match(toks, k) + 1 if toks[k].text in OPEN else k + 1
                if any(x.kind == "id" for x in toks[j + 1:k]):
                    changes, words = changes or inner[0], words | inner[1]
                stmt = []
                i = k + 1
                continue
            if t == "{" and "(" in texts and "=" not in texts[:texts.index("(")]:
                stmt = []  # a function's body
                i = j + 1
                continue
            stmt.extend(toks[i:j + 1])
            i = j + 1
            continue
        if t == ";":
            change, named = member_changes(stmt)
            changes, words = changes or change, words | named
            stmt = []
        else:
            stmt.append(toks[i])
        i += 1
    if stmt:
        change, named = member_changes(stmt)
        changes, words = changes or change, words | named
    return changes, words


def mutable_classes(text, known=()):
    """The classes of a text (and the aliases of them) whose const objects
    still change: one with a member that changes in a const object
    (member_changes), a member of such a class (or of one of known), or
    such a base."""
    classes = [(name, bases) + class_members(body) for name, bases, body in class_bodies(text)]
    # (An alias of a function's type, or a pointer to one, changes nothing.)
    aliases = [(m.group(1) or m.group(4), set(re.findall(r"\w+", m.group(2) or m.group(3)))) for m in ALIAS.finditer(text)
               if "(" not in (m.group(2) or m.group(3))]
    changing = set(known)
    while True:
        grown = {name for name, bases, changes, words in classes if name not in changing and (
            changes or (words | set(bases)) & changing)}
        grown |= {alias for alias, words in aliases if alias not in changing and words & changing}
        if not grown:
            return changing - set(known)
        changing |= grown


def function_aliases(text):
    """The aliases of a text that name a function's type or a pointer to
    one (`using F = void (*)(int);`, templates too, `typedef void (*F)();`)."""
    return set(re.findall(r"\busing\s+(\w+)\s*=[^;]*\(", text)) | set(
        re.findall(r"\btypedef\b[^;{}]*?\(\s*(?:\w+\s*)?\*\s*(\w+)\s*\)", text))


# The product's aliases of functions' types (function_aliases), read before a count.
FUNCTION_ALIASES = set()
SPECIFIERS = ("const", "static", "inline", "constexpr", "thread_local", "extern", "volatile")


def is_const(prefix, changing=(), functions=()):
    """Whether an object declared with these tokens before its name is
    constant and holds nothing that changes: `constexpr`, `const T`,
    `const T* const`; not `const T*`, `T* const` (what it points at
    changes), a const owner of a changing object (`const
    std::unique_ptr<T>`) nor a const object of a class whose const objects
    change (changing: a mutable member, a pointer or reference member to
    what is not const, ...). An object of an alias of a function pointer
    (functions) is a const pointer to code when it is const."""
    head = [t for t in prefix if t not in SPECIFIERS][:1]
    if head and head[0] in functions and not any(t in ("*", "&", "&&") for t in prefix):
        return "const" in prefix
    if "constexpr" in prefix:
        return not any(t in changing for t in prefix)
    star = max((i for i, t in enumerate(prefix) if t in ("*", "&", "&&")), default=-1)
    if star >= 0:
        return "const" in prefix[star + 1:] and "const" in prefix[:star]
    if any(t in OWNERS for t in prefix):
        opened = next(i for i, t in enumerate(prefix) if t in OWNERS)
        return "const" in prefix[:opened] and "const" in prefix[opened:]
    return "const" in prefix and not any(t in changing for t in prefix)


class Found:
    """One object with static storage: where it is declared, its name, the
    key that tells it from others of its name, and what it is."""

    def __init__(self, path, line, name, key, thread_local, constant, maybe_function, text):
        self.path, self.line, self.name, self.key = path, line, name, key
        self.thread_local, self.constant, self.text = thread_local, constant, text
        # Declared `T name(Lone);`: an object unless the file defines a function of that name.
        self.maybe_function = maybe_function


def scan(text, path):
    """The objects with static storage declared in one source file, mutable
    and constant."""
    stripped = strip_source(text)
    changing = MUTABLE_CLASSES | mutable_classes(stripped, MUTABLE_CLASSES) | {CHANGING}
    functions = FUNCTION_ALIASES | function_aliases(stripped)
    toks = drop_attributes(tokenize(stripped))
    lines = text.splitlines()
    found = []
    bodies = set()   # the functions this file defines
    # Each scope: (kind, name, the tokens that opened it); kinds 'namespace',
    # 'anon' (an unnamed namespace), 'class', 'enum', 'function' (a function
    # body or any block inside one).
    scopes = [("namespace", "", [])]

    def names():
        return "::".join(s[1] for s in scopes if s[1] and s[0] in ("namespace", "class"))

    def internal():
        return any(s[0] == "anon" for s in scopes)

    def note(decl_toks, at_function, member):
        first = skip_template_head(decl_toks, 0)
        body = decl_toks[first:]
        texts = [t.text for t in body]
        if not texts or texts[0] in NOT_DECLARATIONS or (texts[0] in ("inline", "static") and len(texts) > 1 and
                                                          texts[1] in ("namespace",)):
            return
        static = "static" in texts[:texts.index("=")] if "=" in texts else "static" in texts
        thread_local = "thread_local" in texts
        if at_function and not (texts[0] in ("static", "thread_local", "constexpr", "const", "inline") and
                                (static or thread_local)):
            return
        if member and not (static or thread_local):
            return
        if texts[0] in CLASS_KEYS:
            rest = texts[2:] if len(texts) > 1 and texts[1] in ("class", "struct") else texts[1:]
            if len(rest) == 1 or rest[1:2] == [":"]:
                return  # `class X;`, `enum class E : int;`
        # The declaration's own specifiers apply to every declarator.
        parts = split_top(body)
        shared = None
        for n, part in enumerate(parts):
            got = declarator(part if n == 0 else shared + part)
            if got is None:
                continue
            name, is_function, qualified, prefix = got
            if n == 0:
                # What the later declarators share: the specifiers and type,
                # without the first one's `*` and `&`.
                shared = [t for t in part[:len(prefix)] if t.text not in ("*", "&", "&&")]
                shared_texts = [t.text for t in shared]
                while shared and shared_texts[-1] == "const" and "const" in shared_texts[:-1]:
                    shared.pop()
                    shared_texts.pop()
            if name in CLASS_KEYS or not prefix or is_function:
                continue
            if is_function is None and (path.endswith(".h") or at_function):
                # `T name(Lone);`: a header declares functions; a source file
                # defines objects, or declares ahead a function it defines.
                continue
            if qualified and not at_function:
                continue  # a static member's definition: counted where the class declares it
            if "typedef" in prefix or "using" in prefix or "extern" in prefix or "friend" in prefix:
                continue
            constant = is_const(prefix, changing, functions)
            if len(prefix) == 1 and prefix[0] in ("static", "inline", "thread_local", "virtual", "explicit",
                                                  "constexpr"):
                continue  # a constructor or a name without a type
            line = part[0].line if part else decl_toks[0].line
            scope = names()
            key = (scope + "::" if scope else "") + name
            if at_function or static and not member or internal():
                key = path + ":" + key + (":" + str(line) if at_function else "")
            found.append(Found(path, line, name, key, thread_local, constant, is_function is None,
                               lines[line - 1].strip() if 0 < line <= len(lines) else ""))

    i = 0
    stmt = []
    n = len(toks)
    while i < n:
        t = toks[i]
        kind = scopes[-1][0]
        text = t.text
        if text == ";":
            if stmt and kind in ("namespace", "anon", "class", "function"):
                note(stmt, kind == "function", kind == "class")
            stmt = []
            i += 1
            continue
        if text == "}":
            if stmt and kind in ("namespace", "anon", "class"):
                note(stmt, False, kind == "class")
            stmt = []
            closed = scopes.pop() if len(scopes) > 1 else scopes[0]
            i += 1
            if closed[0] in ("class", "enum") and scopes[-1][0] != "function":
                # `struct {...} name;`: the rest, to the `;`, declares objects.
                j = i
                while j < n and toks[j].text != ";":
                    j = match(toks, j) + 1 if toks[j].text in OPEN else j + 1
                rest = toks[i:j]
                if rest and any(x.kind == "id" for x in rest):
                    specifiers = [x for x in closed[2] if x.text in ("typedef", "static", "const", "constexpr",
                                                                      "thread_local", "inline", "extern")]
                    # Its type: the class, judged by its members (it may have no name).
                    kind_name = CHANGING if closed[0] == "class" and (
                        class_members(toks[closed[3] + 1:i - 1])[0] or closed[1] in changing) else "T"
                    note(specifiers + [Tok(kind_name, "id", toks[i].line)] + rest, False, scopes[-1][0] == "class")
                i = j + 1
            continue
        if text in (":",) and not stmt and kind == "class":
            i += 1
            continue
        if kind == "class" and not stmt and text in ("public", "private", "protected") and i + 1 < n and \
                toks[i + 1].text == ":":
            i += 2
            continue
        if text == "(" or text == "[":
            j = match(toks, i)
            stmt.extend(toks[i:j + 1])
            i = j + 1
            continue
        if text != "{":
            stmt.append(t)
            i += 1
            continue
        # A brace: a scope of its own, or an initialiser inside the statement.
        texts = [x.text for x in stmt]
        head = texts[skip_template_head(stmt, 0):]
        if kind == "function":
            if texts and texts[0] in ("static", "thread_local") or "=" in texts or (texts and stmt[-1].kind == "id"
                                                                                    and len(texts) >= 2 and
                                                                                    texts[0] not in ("return",
                                                                                                     "else", "do",
                                                                                                     "try")
                                                                                    and "(" not in texts):
                j = match(toks, i)
                stmt.extend(toks[i:j + 1])
                i = j + 1
                continue
            scopes.append(("function", "", []))
            stmt = []
            i += 1
            continue
        if kind == "enum":
            j = match(toks, i)
            i = j + 1
            continue
        if head and head[0] == "namespace":
            name = head[1] if len(head) > 1 and head[1] != "{" else ""
            scopes.append(("namespace" if name else "anon", name, []))
            stmt = []
            i += 1
            continue
        if head[:1] == ["extern"] and len(head) == 2 and stmt[-1].kind == "str":
            scopes.append(("namespace", "", []))
            stmt = []
            i += 1
            continue
        lead = [x for x in head if x not in ("typedef", "static", "inline", "const", "constexpr", "thread_local")]
        if lead and lead[0] in CLASS_KEYS and "=" not in head and "(" not in head:
            name = ""
            for x in lead[1:]:
                if re.match(r"[A-Za-z_]", x) and x not in ("class", "struct", "final"):
                    name = x
                    break
                if x == ":":
                    break
            scopes.append(("enum" if lead[0] == "enum" else "class", name, list(stmt), i))
            stmt = []
            i += 1
            continue
        function = False
        if "(" in texts and "=" not in texts[:texts.index("(")]:
            # `) {`, `) const {`, `) -> T {`, `) : member(x), other{y} {`
            close = len(texts) - 1 - texts[::-1].index(")") if ")" in texts else -1
            tail = texts[close + 1:]
            if not tail or tail[0] in FUNCTION_TAIL or tail[0] == ":" or "->" in tail:
                function = True
            elif ":" in texts and stmt[-1].kind == "id":
                # A member initialiser in braces: `X() : a{1} {`.
                j = match(toks, i)
                stmt.extend(toks[i:j + 1])
                i = j + 1
                continue
        if function:
            opened = texts.index("(")
            if opened and stmt[opened - 1].kind == "id":
                bodies.add(texts[opened - 1])
            scopes.append(("function", "", []))
            stmt = []
            i += 1
            continue
        # `T x = {...};`, `T x{...};`, a lambda in an initialiser.
        j = match(toks, i)
        stmt.extend(toks[i:j + 1])
        i = j + 1
    return [g for g in found if not (g.maybe_function and g.name in bodies)]


def mutable(found):
    return [g for g in found if not g.constant]


# The forms the scanner must tell apart: (source, the names it must count[,
# the file's name]).
CASES = [
    ("int a; int b = 1, c{2};", "a b c"),
    ("static int a; namespace { int b; } namespace n { int c; }", "a b c"),
    ("std::vector<cInput> Inputs(1); std::map<int, int> m; std::atomic<HWND> h{nullptr};", "Inputs m h"),
    ("SHORT(WINAPI* lpReadKey)(int virtualKey) = GetAsyncKeyState; int (*p)(const char* t, UINT u) = nullptr;",
     "lpReadKey p"),
    ("std::list<Font*>& FontList = *new std::list<Font*>; BYTE Table[kSize]; const char* name = \"x\";",
     "FontList Table name"),
    ("const int a = 1; constexpr int b = 2; const char* const c = \"x\"; static const T d[] = {{1, 2}};", ""),
    ("extern int a; typedef int b; using c = int; struct d; enum class e : int; int f(int, char*);", ""),
    ("template <class T, class L> concept a = sizeof(T) > 1 && !sizeof(L);", ""),
    ("std::vector<int> Slots(SLOT_COUNT); int Ahead(HWND); int Ahead(HWND) { return 0; }", "Slots"),
    ("int g(HWND); void h(int v[4], RGBQUAD (&colours)[256]); int k(UINT m, WPARAM w = 0) GAME_PRINTF(1, 2);"
     " void s(const std::array<int, 5>& a);", "",
     "case.h"),
    ("struct S { static int a; static const int b = 1; int c; static void f(int x); S() : c{1} {} }; int S::a = 2;",
     "a"),
    ("template <class T> T& Spare() { thread_local T spare{}; return spare; }", "spare"),
    ("void f() { static std::set<int> seen; static const int n = 2; int local = 3; if (x) { static int deep; } }",
     "seen deep"),
    ("auto run = [](int x) { return x; }; int after;", "run after"),
    ("struct { int x; } anonymous; enum E { A, B } current;", "anonymous current"),
    ("[[maybe_unused]] const bool bDone = (Install(), true); [[maybe_unused]] bool bOther = true;", "bOther"),
    ("#define X(a) int hidden_##a;\n// int commented;\n/* int block; */ int kept;", "kept"),
    ("int* const p = nullptr; const std::unique_ptr<int> u; const std::unique_ptr<const int> v; const char* const c;",
     "p u"),
    ("struct Cache { mutable int hits; }; const Cache cache{}; auto f = [n]() mutable { return ++n; };"
     " struct Plain { int n; }; const Plain plain{};", "cache f"),
    ("struct Record { int* p; }; const Record record{nullptr}; struct Ref { int& r; }; const Ref ref{target};"
     " struct Outer { Record inner; }; const Outer outer{}; using Alias = Record; const Alias alias{};"
     " struct Derived : Record { int k; }; const Derived derived{}; struct Owner { std::shared_ptr<int> p; };"
     " const Owner owner{}; struct Fine { const int* p; const char* const* n; void (Record::*run)();"
     " int Record::*field; }; const Fine fine{}; using Run = void (*)(Record& r); const Run runs[] = {nullptr};",
     "record ref outer alias derived owner"),
    ("const struct { mutable int n; } Counter{}; const struct { int n; } Plain{}; const struct { int* p; } Pointing{};",
     "Counter Pointing"),
]


def self_test():
    """Runs CASES; a list of the ones that fail."""
    faults = []
    for source, names, *path in CASES:
        got = " ".join(g.name for g in mutable(scan(source, path[0] if path else "case.cpp")))
        if got != names:
            faults.append(f"count-globals: {source!r}: found [{got}], should be [{names}]")
    return faults


def source_files(folder):
    """The sources of a folder of the product, or the one file named."""
    if Path(folder).is_file():
        return [str(folder)]
    return sorted(str(p) for p in Path(folder).rglob("*") if p.suffix in SUFFIXES and p.is_file())


def product_mutable_classes():
    """The classes (and aliases) the product declares whose const objects
    still change (mutable_classes), read across all its files at once (a
    member's class may be another file's), and its aliases of functions'
    types."""
    texts = []
    for folder in FOLDERS:
        for path in source_files(os.path.join(ROOT, folder)):
            with open(path, encoding="utf-8", errors="replace") as f:
                texts.append(strip_source(f.read()))
    return mutable_classes("\n".join(texts)), function_aliases("\n".join(texts))


def globals_in(folder, constant=False):
    """The folder's mutable globals (with constant, its constant ones too)."""
    found = {}
    for path in source_files(folder):
        with open(path, encoding="utf-8", errors="replace") as f:
            for g in scan(f.read(), path):
                if constant or not g.constant:
                    found.setdefault(g.key, g)
    return sorted(found.values(), key=lambda g: (g.path, g.line))


def product_batch(build, obj):
    """Whether an object is a batch of the unity build (tools/unity_batches.py)
    whose sources are all of the product's folders, as the objects of the
    files alone would be."""
    m = re.search(r"\.dir/unity/([^/]+)/(batch_\d+)\.cpp\.obj$", str(obj))
    if not m:
        return False
    with open(os.path.join(build, "unity", m.group(1), m.group(2) + ".cpp"), encoding="utf-8") as f:
        files = re.findall(r'^#include "([^"]+)"', f.read(), re.M)
    rel = [os.path.relpath(f, ROOT).replace(os.sep, "/") for f in files]
    return bool(rel) and all(r.split("/")[0] in FOLDERS and not os.path.basename(r).startswith("vorbis") for r in rel)


def object_symbols(build):
    """(object, name) of every object with static storage that the compiler
    put into the product's object files under build: the last part of each
    data, zero-filled or thread-local symbol's name."""
    objects = sorted(str(p) for p in Path(build).glob("CMakeFiles/*.dir/**/*.obj")
                     if (re.search(r"\.dir/(%s)/" % "|".join(FOLDERS), str(p)) and not p.name.startswith("vorbis"))
                     or product_batch(build, p))
    if not objects:
        return None
    # The first symbol lister that reads the objects (32- or 64-bit ones).
    out = None
    for nm in ("i686-w64-mingw32-nm", "x86_64-w64-mingw32-nm", "nm"):
        if shutil.which(nm):
            listed = subprocess.run([nm] + objects, capture_output=True, text=True)
            if listed.returncode == 0:
                out = listed.stdout
                break
    if out is None:
        return None
    # 32-bit Windows objects put an underscore before every C++ name.
    underscore = "\n__Z" in out or " __Z" in out
    raw = []
    obj = None
    for row in out.splitlines():
        if row.endswith(":") and row[:-1] in objects:
            obj = row[:-1]
            continue
        parts = row.split()
        if len(parts) != 3 or parts[1] not in "BbDd" or parts[2].startswith("."):
            continue
        name = parts[2]
        if underscore and name.startswith("_"):
            name = name[1:]
        name = name.replace("__emutls_v.", "").replace("_emutls_v.", "")
        if name.startswith(("_ZGV", ".", "__", "_ZTV", "_ZTI", "_ZTS")) or "$" in name:
            continue
        raw.append((obj, name))
    demangled = subprocess.run(["c++filt"], input="\n".join(n for _, n in raw), capture_output=True, text=True,
                               check=True).stdout.splitlines()
    symbols = []
    for (obj, _), name in zip(raw, demangled):
        name = re.sub(r"\[abi:\w+\]", "", name)
        # The last part outside brackets: `f(int)::x`, `T<a::b>::x`.
        depth, cut = 0, 0
        for k, ch in enumerate(name):
            if ch in "(<":
                depth += 1
            elif ch in ")>":
                depth -= 1
            elif depth == 0 and name.startswith("::", k):
                cut = k + 2
        symbols.append((obj, name[cut:]))
    return symbols


def main():
    args = sys.argv[1:]
    os.chdir(Path(__file__).resolve().parent.parent)
    if len(args) >= 2 and args[0] == "--rev":
        rev, rest = args[1], args[2:]
        with tempfile.TemporaryDirectory() as tree:
            archive = subprocess.run(["git", "archive", rev], capture_output=True, check=True).stdout
            subprocess.run(["tar", "-x", "-C", tree], input=archive, check=True)
            os.chdir(tree)
            return run(rest)
    return run(args)


def run(args):
    global MUTABLE_CLASSES, FUNCTION_ALIASES
    MUTABLE_CLASSES, FUNCTION_ALIASES = product_mutable_classes()
    check = "--check" in args
    build = args[args.index("--objects") + 1] if "--objects" in args[:-1] else None
    if build:
        at = args.index("--objects")
        args = args[:at] + args[at + 2:]
    args = [a for a in args if a != "--check"]
    verbose = bool(args) and args[0] == "-v"
    folders = args[1:] if verbose and len(args) > 1 else (args if args and not verbose else FOLDERS)
    total = total_tl = 0
    for folder in folders:
        found = globals_in(folder)
        tl = sum(1 for f in found if f.thread_local)
        total += len(found)
        total_tl += tl
        print(f"{folder:8} {len(found):4}  (thread_local {tl})")
        if verbose:
            for g in found:
                print(f"    {g.path}:{g.line}  {g.name}  | {g.text}")
    print(f"{'total':8} {total:4}  (thread_local {total_tl})")
    faults = self_test() if check else []
    if build:
        faults += unseen_objects(build)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    if check and total > CEILING:
        print(f"count-globals: {total} mutable globals, more than the ceiling of {CEILING}: give the new one "
              f"an owner (python3 tools/count-globals.py -v lists them)")
        return 1
    return 0


def unseen_objects(build):
    """The compiler's objects with static storage in the product that the
    declarations read here do not name, mutable or constant: a form of
    declaration the scanner does not know, which the count would miss."""
    symbols = object_symbols(build)
    if symbols is None:
        return [f"count-globals: no object files of the product under {build}, or none a symbol lister reads"]
    known = {g.name for folder in FOLDERS for g in globals_in(folder, constant=True)}
    faults = []
    for obj, name in symbols:
        if name not in known:
            faults.append(f"count-globals: {obj}: the compiler made an object `{name}` that no declaration "
                          f"read here names")
    return sorted(set(faults))


if __name__ == "__main__":
    sys.exit(main())
