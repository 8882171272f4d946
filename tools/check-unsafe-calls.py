#!/usr/bin/env python3
"""Refuses the C library's unchecked string calls in the game's code: the
ones that write past a buffer they cannot measure (sprintf, strcpy, strcat,
gets, _itoa, _splitpath...), leave it without a terminator (strncpy) or read a
number with no defined result on overflow (atoi...), in their narrow, wide
and multibyte forms. The bounded copies that always end in
a terminator (snprintf, lstrcpyn) are not among them. Each has its checked stand-in, named in
the fault: the formatter and the helpers of base/format.h, std::string.
Comments and literals are not read; a member of that name (x.gets()) and a
name of another namespace (Foo::atoi) are not the library's. It reads every
folder of the layer list (tools/layer_list.py) and the free ones, and fails
on a folder of sources that is in neither. The compiler refuses the same
calls (tools/banned_calls.h); a pragma that silences its deprecations (or
marks a header as the system's) and the macro that switches it off are
refused here, the options that do the same by tools/check-build-flags.py.

  python3 tools/check-unsafe-calls.py      # from anywhere; exit 1 on a fault
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
sys.dont_write_bytecode = True  # no cache beside the tools
import layer_list  # noqa: E402

# The compiler's half of the ban: the same calls redeclared deprecated, read
# before every source; its declarations are not calls.
BANNED_CALLS_HEADER = 'tools/banned_calls.h'

FORMAT = 'FormatString or FormatText (base/format.h)'
COPY = 'CopyText (base/format.h) or std::string'
JOIN = 'std::string'
NUMBER = 'ParseLeadingInt (base/format.h)'
PATH = 'std::filesystem::path'
BANNED = {
    'sprintf': FORMAT, 'vsprintf': 'FormatTextV (base/format.h)', 'swprintf': FORMAT,
    'wsprintf': FORMAT, 'wsprintfA': FORMAT, 'wsprintfW': FORMAT,
    'wvsprintf': FORMAT, 'wvsprintfA': FORMAT, 'wvsprintfW': FORMAT, '_snprintf': FORMAT, '_vsnprintf': FORMAT,
    '_snwprintf': FORMAT, '_vsnwprintf': FORMAT, '__mingw_sprintf': FORMAT, '__builtin_sprintf': FORMAT,
    '_itoa': FORMAT, '_ltoa': FORMAT, '_ultoa': FORMAT, '_i64toa': FORMAT,
    'strcpy': COPY, '__builtin_strcpy': COPY, '_mbscpy': COPY, 'strncpy': COPY, 'wcscpy': COPY, 'wcsncpy': COPY,
    'lstrcpy': COPY, 'lstrcpyA': COPY, 'lstrcpyW': COPY,
    'strcat': JOIN, '__builtin_strcat': JOIN, '_mbscat': JOIN, 'strncat': JOIN, 'wcscat': JOIN, 'wcsncat': JOIN,
    'lstrcat': JOIN, 'lstrcatA': JOIN, 'lstrcatW': JOIN,
    'gets': 'std::getline or fgets',
    'atoi': NUMBER, 'atol': NUMBER, 'atoll': NUMBER, '_wtoi': NUMBER, '_atoi64': NUMBER,
    'atof': 'std::strtod',
    'strtok': 'std::string::find', 'wcstok': 'std::wstring::find', '_mbstok': 'std::string::find',
    '_ui64toa': FORMAT, 'itoa': FORMAT, 'ltoa': FORMAT, 'ultoa': FORMAT,
    '_itow': FORMAT, '_ltow': FORMAT, '_ultow': FORMAT, '_i64tow': FORMAT, '_ui64tow': FORMAT, 'gcvt': FORMAT, 'ecvt': FORMAT, 'fcvt': FORMAT, '_gcvt': FORMAT, '_ecvt': FORMAT, '_fcvt': FORMAT,
    '_wtol': NUMBER, '_wtoi64': NUMBER, '_wtof': 'std::wcstod',
    '_splitpath': PATH, '_wsplitpath': PATH, '_makepath': PATH, '_wmakepath': PATH,
    '_mbsncpy': COPY, '_mbsnbcpy': COPY, '_mbsncat': JOIN, '_mbsnbcat': JOIN,
    '_getws': 'std::getline or fgetws',
    'scanf': 'a reader of its own', 'sscanf': 'a reader of its own', 'fscanf': 'a reader of its own',
    'vscanf': 'a reader of its own', 'vsscanf': 'a reader of its own', 'vfscanf': 'a reader of its own',
}
# A name called (not within a longer name): one of the banned where it is
# among BANNED. Matching every name and looking it up takes half the time of
# an alternation of all the banned names, tried at every place of a file.
CALL = re.compile(r'(?<![\w$])([A-Za-z_]\w*)\s*\(')
# What is not code: comments, string and character literals (raw strings
# too). The preprocessor's lines are read: a macro may hide a call.
NOT_CODE = re.compile(r'''
    //[^\n]*
  | /\*.*?\*/
  | R"([^(\s]*)\(.*?\)\1"
  | "(?:\\.|[^"\\\n])*"
  | '(?:\\.|[^'\\\n])*'
''', re.VERBOSE | re.DOTALL | re.MULTILINE)


# What switches the compiler's half of the ban off for the code after it:
# the deprecation warning silenced or made a warning again by a pragma (or
# _Pragma), a header marked as the system's (whose warnings are never
# shown), and the macro that leaves tools/banned_calls.h empty.
SILENCING = re.compile(r'''
    \#\s*pragma\s+(?:GCC|clang)\s+diagnostic\s+(?:ignored|warning)\s+"-W(?:no-)?(?:error=)?deprecated[^"]*"
  | _Pragma\s*\(\s*"(?:GCC|clang)\s+diagnostic\s+(?:ignored|warning)\s+\\"-W(?:no-)?(?:error=)?deprecated
  | \#\s*pragma\s+(?:GCC|clang)\s+system_header
  | \bGAME_BANNED_CALLS_OFF\b
''', re.VERBOSE)
COMMENTS = re.compile(r'//[^\n]*|/\*.*?\*/', re.DOTALL)


def blank(m):
    # Keeps the line breaks, so that lines still count right.
    return re.sub(r'[^\n]', ' ', m.group(0))


def faults_in(path, text):
    found = []
    uncommented = COMMENTS.sub(blank, text)
    for m in SILENCING.finditer(uncommented):
        line = uncommented.count('\n', 0, m.start()) + 1
        found.append(f'{path}:{line}: {m.group(0).strip()}: switches the ban of tools/banned_calls.h off')
    code = NOT_CODE.sub(blank, text)
    for m in CALL.finditer(code):
        if m.group(1) not in BANNED:
            continue
        before = code[:m.start()].rstrip()
        if before.endswith(('.', '->')):
            continue
        if before.endswith('::'):
            qualifier = re.search(r'(\w*)\s*::$', before).group(1)
            if qualifier not in ('', 'std'):
                continue
        line = code.count('\n', 0, m.start()) + 1
        found.append(f'{path}:{line}: {m.group(1)}: use {BANNED[m.group(1)]}')
    return found


def main():
    faults = layer_list.unlisted_faults('check-unsafe-calls', ROOT)
    for path in layer_list.source_files(ROOT):
        if path == BANNED_CALLS_HEADER:
            continue
        with open(os.path.join(ROOT, path), encoding='utf-8', errors='replace') as f:
            faults += faults_in(path, f.read())
    for fault in faults:
        print(fault)
    if faults:
        print(f'check-unsafe-calls: {len(faults)} call(s) of unchecked string functions')
        return 1
    print('check-unsafe-calls: no unchecked string calls')
    return 0


if __name__ == '__main__':
    sys.exit(main())
