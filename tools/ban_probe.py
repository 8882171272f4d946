"""The compiler's half of the ban (tools/banned_calls.h), tried rather than
read: a small source that calls every banned function is compiled with a
given command, and the compiler must stop at each call with the ban's
message. Whatever takes the ban back (an option that silences or weakens the
deprecations, a file of options, a macro however it is defined, a header
read before the ban) lets a call through, and the probe says which.

The calls of Windows alone are made where the compiler targets Windows (the
probe asks the compiler itself, by a line that only it then reads).
"""
import os
import re
import subprocess
import tempfile

# The banned calls, each with arguments of the types its declaration takes.
# Those of Windows' C runtime and of Windows alone are in the second table.
CALLS = {
    'sprintf': 's, "%d", 1', 'vsprintf': 's, "%d", v', 'swprintf': 'w, 8, L"%d", 1',
    'strcpy': 's, "a"', 'strncpy': 's, "a", 2', 'wcscpy': 'w, L"a"', 'wcsncpy': 'w, L"a", 2',
    'strcat': 's, "a"', 'strncat': 's, "ab", 1', 'wcscat': 'w, L"a"', 'wcsncat': 'w, L"ab", 1',
    'gets': 's', 'atoi': 's', 'atol': 's', 'atoll': 's', 'atof': 's', 'strtok': 's, ","',
    'scanf': '"%d", &n', 'sscanf': 's, "%d", &n', 'fscanf': 'f, "%d", &n',
    'vscanf': '"%d", v', 'vsscanf': 's, "%d", v', 'vfscanf': 'f, "%d", v',
    '__builtin_strcpy': 's, "a"', '__builtin_strcat': 's, "a"', '__builtin_sprintf': 's, "%d", 1',
    'wcstok': 'w, L"," GAME_BAN_PROBE_WCSTOK_END', 'gcvt': '1.0, 4, s', 'ecvt': '1.0, 4, &n, &m', 'fcvt': '1.0, 4, &n, &m',
}
WINDOWS_CALLS = {
    '_snprintf': 's, 8, "%d", 1', '_vsnprintf': 's, 8, "%d", v', '_wtoi': 'w', '_atoi64': 's',
    'wsprintfA': 's, "%d", 1', 'wsprintfW': 'w, L"%d", 1',
    'wvsprintfA': 's, "%d", v', 'wvsprintfW': 'w, L"%d", v',
    'lstrcpyA': 's, "a"', 'lstrcpyW': 'w, L"a"', 'lstrcatA': 's, "a"', 'lstrcatW': 'w, L"a"',
    '_itoa': '1, s, 10', '_ltoa': '1L, s, 10', '_ultoa': '1UL, s, 10', '_i64toa': '1LL, s, 10',
    '_ui64toa': '1ULL, s, 10', 'itoa': '1, s, 10', 'ltoa': '1L, s, 10', 'ultoa': '1UL, s, 10',
    '_itow': '1, w, 10', '_ltow': '1L, w, 10', '_ultow': '1UL, w, 10', '_i64tow': '1LL, w, 10',
    '_ui64tow': '1ULL, w, 10',
    '_gcvt': '1.0, 4, s', '_ecvt': '1.0, 4, &n, &m', '_fcvt': '1.0, 4, &n, &m',
    '_wtol': 'w', '_wtoi64': 'w', '_wtof': 'w',
    '_splitpath': '"a", s, s, s, s', '_wsplitpath': 'L"a", w, w, w, w',
    '_makepath': 's, "a", "b", "c", "d"', '_wmakepath': 'w, L"a", L"b", L"c", L"d"',
    '_mbscat': 'u, u', '_mbscpy': 'u, u', '_mbsncpy': 'u, u, 2', '_mbsnbcpy': 'u, u, 2', '_mbsncat': 'u, u, 2',
    '_mbsnbcat': 'u, u, 2', '_mbstok': 'u, u', '_getws': 'w',
    '_vsnwprintf': 'w, 8, L"%d", v', '_snwprintf': 'w, 8, L"%d", 1', '__mingw_sprintf': 's, "%d", 1',
}
# The names <windows.h> makes macros for the calls above: tried where the
# probe includes it.
WINDOWS_HEADER_CALLS = {
    'wsprintf': 's, "%d", 1', 'wvsprintf': 's, "%d", v', 'lstrcpy': 's, "a"', 'lstrcat': 's, "a"',
}
NAMES = set(CALLS) | set(WINDOWS_CALLS) | set(WINDOWS_HEADER_CALLS)

HEAD = '''#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#ifdef _WIN32
#include <mbstring.h>
#endif
// wcstok takes the place to go on from, but on Windows' older runtime.
#if defined(_WIN32) && !defined(_UCRT)
#define GAME_BAN_PROBE_WCSTOK_END
#else
#define GAME_BAN_PROBE_WCSTOK_END , &p
#endif
void GameBanProbe(std::va_list v) {
  char s[8] = {};
  wchar_t w[8] = {};
  unsigned char u[8] = {};
  wchar_t* p = nullptr;
  FILE* f = stdin;
  int n = 0;
  int m = 0;
  (void)s; (void)w; (void)u; (void)p; (void)f; (void)n; (void)m; (void)v;
'''
WINDOWS_MARK = 'game ban probe: Windows'
NAME = 'game_ban_probe.cpp'


# The C library's number readers that the header leaves to the script where
# clang meets the GNU C library's inline definitions of them.
INLINE_NUMBERS = ('atoi', 'atol', 'atoll', 'atof')
INLINES_MARK = 'game ban probe: the C library inlines its number readers'
# Where the compiler stops after so many errors (clang: 20), the calls after
# the last it reported are tried again in a probe of their own.
TOO_MANY = 'too many errors emitted'


def source(windows_headers=False, only=None):
    """(the probe's text, {line: call} of the portable calls, {line: call}
    of Windows' calls). With windows_headers it includes Windows' headers
    too (which cost the compiler a second and more) and calls the macros
    they define; without, it calls what tools/banned_calls.h declares."""
    portable = sorted(CALLS.items()) + [('std::' + n, CALLS[n]) for n in ('strcpy', 'atoi')]
    windows = sorted(WINDOWS_CALLS.items())
    lines = HEAD.splitlines()
    if windows_headers:
        windows += sorted(WINDOWS_HEADER_CALLS.items())
        lines[:0] = ['#ifdef _WIN32', '#include <windows.h>', '#include <shlwapi.h>', '#endif']
    if only is not None:
        portable = [c for c in portable if c[0] in only]
        windows = [c for c in windows if c[0] in only]
    on = {}, {}, {}

    def call(name, args, where):
        lines.append(f'  (void){name}({args});')
        where[len(lines)] = name

    for name, args in portable:
        if name.split('::')[-1] not in INLINE_NUMBERS:
            call(name, args, on[0])
    lines += ['#if defined(__clang__) && defined(__USE_EXTERN_INLINES)', f'#error "{INLINES_MARK}"', '#else']
    for name, args in portable:
        if name.split('::')[-1] in INLINE_NUMBERS:
            call(name, args, on[2])
    lines.append('#endif')
    lines.append('#ifdef _WIN32')
    lines.append(f'#error "{WINDOWS_MARK}"')
    for name, args in windows:
        call(name, args, on[1])
    lines.append('#endif')
    lines.append('}')
    return '\n'.join(lines) + '\n', {**on[0], **on[2]}, on[1], on[2]


def verdict(code, errors, portable, windows, inline):
    """(calls let through, the compiler's other errors) of one compile of
    the probe."""
    name = re.escape(NAME)
    refused = {int(m.group(1)) for m in re.finditer(
        name + r':(\d+):\d+: error: (?:.* is deprecated: unchecked; use|.*deleted function .*game_banned_)', errors)}
    # A banned name that is a macro (the compiler's own copy) is refused
    # where the macro stands; the note names the probe's line.
    refused |= {int(m.group(1)) for m in re.finditer(name + r':(\d+):\d+: note: in expansion of macro', errors)}
    on_windows = WINDOWS_MARK in errors
    expected = {**portable, **(windows if on_windows else {})}
    if INLINES_MARK in errors:
        expected = {line: call for line, call in expected.items() if line not in inline}
    let_through = sorted({call for line, call in expected.items() if line not in refused})
    other = [line for line in errors.splitlines() if ': error:' in line and 'is deprecated' not in line
             and 'game_banned_' not in line
             and WINDOWS_MARK not in line and INLINES_MARK not in line]
    if code == 0 and not let_through:
        let_through = ['(the compile succeeded)']
    return let_through, other


def replaced(words, source_file, probe, folder):
    """The words of a compile command with its source made the probe and
    its outputs moved into folder; None where the source is not found."""
    out, found, i = [], False, 0
    while i < len(words):
        word = words[i]
        if word in ('-o', '-MF', '-MT', '-MQ') and i + 1 < len(words):
            out += [word, os.path.join(folder, 'probe' + {'-o': '.o'}.get(word, '.d'))]
            i += 2
            continue
        if word == source_file:
            out.append(probe)
            found = True
        else:
            out.append(word)
        i += 1
    return out if found else None


# A line of the compiler's list of the headers it reads (-H): dots, one for
# each level of inclusion, then the header's path.
HEADER_READ = re.compile(r'^\.+ (\S.*)$', re.M)


def run(words, source_file, directory, windows_headers=False, read=None):
    """(calls let through, other errors, the command run) of a compile
    command (its words, its source as the command names it, the folder it
    runs in) made with the probe for its source. Given a list as read, the
    compiler lists the headers it reads, which are added to it (each path as
    the compiler names it, relative to directory or full)."""
    only, others = None, []
    with tempfile.TemporaryDirectory(prefix='ban-probe-') as folder:
        probe = os.path.join(folder, NAME)
        command = replaced(words, source_file, probe, folder)
        if command is None:
            return [f'(the command does not name its source {source_file})'], [], words
        if read is not None:
            command.append('-H')
        while True:
            text, portable, windows, inline = source(windows_headers, only)
            with open(probe, 'w', encoding='utf-8') as f:
                f.write(text)
            done = subprocess.run(command, cwd=directory, capture_output=True, text=True)
            if read is not None:
                read += HEADER_READ.findall(done.stderr)
            let_through, other = verdict(done.returncode, done.stderr, portable, windows, inline)
            others += other
            if TOO_MANY not in done.stderr or not let_through or (only is not None and set(let_through) == only):
                return let_through, others, command
            only = set(let_through)
