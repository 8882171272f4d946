// Read before every source file of the game's code (the builds pass it with
// -include): the C library's and Windows' unchecked string calls are
// redeclared deprecated, so that a call of one stops the build under -Werror
// wherever it is written, with the checked stand-in in the message.
// tools/check-unsafe-calls.py refuses the same names in the sources; both
// are tested with a planted call (tools/test-checks.py).
//
// Each is a redeclaration of the system's own function with the same type,
// which only adds the attribute: the system headers that declare and use
// them compile as before. The C headers come first, so that the C++
// redeclarations take the linkage the system gave each one. The Windows
// calls are declared as <windows.h> declares them (imported, their calling
// convention), before it: a file that includes it later redeclares them
// unchanged.
#pragma once
#if defined(__GNUC__) && !defined(GAME_BANNED_CALLS_OFF)

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#ifdef _WIN32
#include <mbstring.h>
#endif

#define GAME_BANNED(stand_in) __attribute__((__deprecated__("unchecked; use " stand_in)))
#define GAME_BANNED_FORMAT GAME_BANNED("FormatString or FormatText (base/format.h)")
#define GAME_BANNED_COPY GAME_BANNED("CopyText (base/format.h) or std::string")
#define GAME_BANNED_JOIN GAME_BANNED("std::string")
#define GAME_BANNED_NUMBER GAME_BANNED("ParseLeadingInt (base/format.h)")
#define GAME_BANNED_SCAN GAME_BANNED("a reader of its own")
#define GAME_BANNED_PATH GAME_BANNED("std::filesystem::path")

GAME_BANNED_FORMAT int sprintf(char*, const char*, ...);
GAME_BANNED("FormatTextV (base/format.h)") int vsprintf(char*, const char*, va_list);
GAME_BANNED_FORMAT int swprintf(wchar_t*, size_t, const wchar_t*, ...);
GAME_BANNED_COPY char* strcpy(char*, const char*);
GAME_BANNED_COPY char* strncpy(char*, const char*, size_t);
GAME_BANNED_COPY wchar_t* wcscpy(wchar_t*, const wchar_t*);
GAME_BANNED_COPY wchar_t* wcsncpy(wchar_t*, const wchar_t*, size_t);
GAME_BANNED_JOIN char* strcat(char*, const char*);
GAME_BANNED_JOIN char* strncat(char*, const char*, size_t);
GAME_BANNED_JOIN wchar_t* wcscat(wchar_t*, const wchar_t*);
GAME_BANNED_JOIN wchar_t* wcsncat(wchar_t*, const wchar_t*, size_t);
// With optimisation the GNU C library defines these four in its header
// (inline), and clang refuses an attribute added after a definition: there
// the script's check alone refuses them.
#if !(defined(__clang__) && defined(__USE_EXTERN_INLINES))
GAME_BANNED_NUMBER int atoi(const char*);
GAME_BANNED_NUMBER long atol(const char*);
GAME_BANNED_NUMBER long long atoll(const char*);
GAME_BANNED("std::strtod") double atof(const char*);
#ifdef __cplusplus
// The C++ library's <stdlib.h> has put these in std already, and clang reads
// a name of std as it was declared then: put there again, they are banned
// there too.
namespace std {
using ::atof;
using ::atoi;
using ::atol;
using ::atoll;
}  // namespace std
#endif
#endif
GAME_BANNED("std::string::find") char* strtok(char*, const char*);
// The wide one takes the place to go on from on the GNU C library and the
// universal C runtime, not on the older one.
#if defined(_WIN32) && !defined(_UCRT)
GAME_BANNED("std::wstring::find") wchar_t* wcstok(wchar_t*, const wchar_t*);
#else
GAME_BANNED("std::wstring::find") wchar_t* wcstok(wchar_t*, const wchar_t*, wchar_t**);
#endif
// A number written into a buffer of no size, or into one of the library's
// own that the next call overwrites.
GAME_BANNED_FORMAT char* gcvt(double, int, char*);
GAME_BANNED_FORMAT char* ecvt(double, int, int*, int*);
GAME_BANNED_FORMAT char* fcvt(double, int, int*, int*);
// The compiler's own copies and format cannot be redeclared: its name is made a call of
// a banned stand-in, which the message names. The compiler says nothing of a
// deprecation met in a macro of a system header, which this header is where a
// precompiled header reads it: in C++ the stand-ins are deleted, an error
// wherever the call is written.
#ifdef __cplusplus
template <class... Args> void game_banned_builtin_strcpy(Args&&...) = delete;
template <class... Args> void game_banned_builtin_strcat(Args&&...) = delete;
template <class... Args> void game_banned_builtin_sprintf(Args&&...) = delete;
#else
GAME_BANNED_COPY char* game_banned_builtin_strcpy(char*, const char*);
GAME_BANNED_JOIN char* game_banned_builtin_strcat(char*, const char*);
GAME_BANNED_FORMAT int game_banned_builtin_sprintf(char*, const char*, ...);
#endif
#define __builtin_strcpy(to, from) game_banned_builtin_strcpy(to, from)
#define __builtin_strcat(to, from) game_banned_builtin_strcat(to, from)
#define __builtin_sprintf(...) game_banned_builtin_sprintf(__VA_ARGS__)
GAME_BANNED_SCAN int scanf(const char*, ...);
GAME_BANNED_SCAN int sscanf(const char*, const char*, ...);
GAME_BANNED_SCAN int fscanf(FILE*, const char*, ...);
GAME_BANNED_SCAN int vscanf(const char*, va_list);
GAME_BANNED_SCAN int vsscanf(const char*, const char*, va_list);
GAME_BANNED_SCAN int vfscanf(FILE*, const char*, va_list);

#ifdef _WIN32
// The C runtime's own names (imported, as its headers declare them), and
// the overload of swprintf without a count.
GAME_BANNED("std::getline or fgets") char* gets(char*);
_CRTIMP GAME_BANNED_FORMAT int _snprintf(char*, size_t, const char*, ...);
_CRTIMP GAME_BANNED_FORMAT int _vsnprintf(char*, size_t, const char*, va_list);
_CRTIMP GAME_BANNED_NUMBER int _wtoi(const wchar_t*);
_CRTIMP GAME_BANNED_NUMBER long long _atoi64(const char*);
_CRTIMP GAME_BANNED_FORMAT char* _itoa(int, char*, int);
_CRTIMP GAME_BANNED_FORMAT char* _ltoa(long, char*, int);
_CRTIMP GAME_BANNED_FORMAT char* _ultoa(unsigned long, char*, int);
_CRTIMP GAME_BANNED_FORMAT char* _i64toa(long long, char*, int);
_CRTIMP GAME_BANNED_FORMAT char* _ui64toa(unsigned long long, char*, int);
_CRTIMP GAME_BANNED_FORMAT wchar_t* _itow(int, wchar_t*, int);
_CRTIMP GAME_BANNED_FORMAT wchar_t* _ltow(long, wchar_t*, int);
_CRTIMP GAME_BANNED_FORMAT wchar_t* _ultow(unsigned long, wchar_t*, int);
_CRTIMP GAME_BANNED_FORMAT wchar_t* _i64tow(long long, wchar_t*, int);
_CRTIMP GAME_BANNED_FORMAT wchar_t* _ui64tow(unsigned long long, wchar_t*, int);
GAME_BANNED_FORMAT char* itoa(int, char*, int);
GAME_BANNED_FORMAT char* ltoa(long, char*, int);
GAME_BANNED_FORMAT char* ultoa(unsigned long, char*, int);
_CRTIMP GAME_BANNED_FORMAT char* _gcvt(double, int, char*);
_CRTIMP GAME_BANNED_FORMAT char* _ecvt(double, int, int*, int*);
_CRTIMP GAME_BANNED_FORMAT char* _fcvt(double, int, int*, int*);
_CRTIMP GAME_BANNED_NUMBER long _wtol(const wchar_t*);
_CRTIMP GAME_BANNED_NUMBER long long _wtoi64(const wchar_t*);
_CRTIMP GAME_BANNED("std::wcstod") double _wtof(const wchar_t*);
_CRTIMP GAME_BANNED_PATH void _splitpath(const char*, char*, char*, char*, char*);
_CRTIMP GAME_BANNED_PATH void _wsplitpath(const wchar_t*, wchar_t*, wchar_t*, wchar_t*, wchar_t*);
_CRTIMP GAME_BANNED_PATH void _makepath(char*, const char*, const char*, const char*, const char*);
_CRTIMP GAME_BANNED_PATH void _wmakepath(wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*);
_CRTIMP GAME_BANNED_COPY unsigned char* _mbsncpy(unsigned char*, const unsigned char*, size_t);
_CRTIMP GAME_BANNED_COPY unsigned char* _mbsnbcpy(unsigned char*, const unsigned char*, size_t);
_CRTIMP GAME_BANNED_JOIN unsigned char* _mbsncat(unsigned char*, const unsigned char*, size_t);
_CRTIMP GAME_BANNED_JOIN unsigned char* _mbsnbcat(unsigned char*, const unsigned char*, size_t);
_CRTIMP GAME_BANNED("std::string::find") unsigned char* _mbstok(unsigned char*, const unsigned char*);
_CRTIMP GAME_BANNED("std::getline or fgetws") wchar_t* _getws(wchar_t*);
_CRTIMP GAME_BANNED_FORMAT int _snwprintf(wchar_t*, size_t, const wchar_t*, ...);
_CRTIMP GAME_BANNED_FORMAT int _vsnwprintf(wchar_t*, size_t, const wchar_t*, va_list);
_CRTIMP GAME_BANNED_COPY unsigned char* _mbscpy(unsigned char*, const unsigned char*);
_CRTIMP GAME_BANNED_JOIN unsigned char* _mbscat(unsigned char*, const unsigned char*);
// What the C runtime's sprintf stands on when it formats as C99 does.
GAME_BANNED_FORMAT int __mingw_sprintf(char*, const char*, ...);
#ifdef __cplusplus
GAME_BANNED_FORMAT int swprintf(wchar_t*, const wchar_t*, ...);
#endif
#elif defined(__cplusplus)
// The C library leaves gets out of C++: declared here, a call still names
// its stand-in.
extern "C" GAME_BANNED("std::getline or fgets") char* gets(char*);
#else
GAME_BANNED("std::getline or fgets") char* gets(char*);
#endif

#ifdef _WIN32
// Windows' own, as <windows.h> declares them (wsprintf, wvsprintf, lstrcpy
// and lstrcat are its macros for these).
#ifdef __cplusplus
extern "C" {
#endif
__declspec(dllimport) GAME_BANNED_FORMAT int __cdecl wsprintfA(char*, const char*, ...);
__declspec(dllimport) GAME_BANNED_FORMAT int __cdecl wsprintfW(wchar_t*, const wchar_t*, ...);
__declspec(dllimport) GAME_BANNED_FORMAT int __stdcall wvsprintfA(char*, const char*, va_list);
__declspec(dllimport) GAME_BANNED_FORMAT int __stdcall wvsprintfW(wchar_t*, const wchar_t*, va_list);
__declspec(dllimport) GAME_BANNED_COPY char* __stdcall lstrcpyA(char*, const char*);
__declspec(dllimport) GAME_BANNED_COPY wchar_t* __stdcall lstrcpyW(wchar_t*, const wchar_t*);
__declspec(dllimport) GAME_BANNED_JOIN char* __stdcall lstrcatA(char*, const char*);
__declspec(dllimport) GAME_BANNED_JOIN wchar_t* __stdcall lstrcatW(wchar_t*, const wchar_t*);
#ifdef __cplusplus
}
#endif
#endif

#undef GAME_BANNED_PATH
#undef GAME_BANNED_SCAN
#undef GAME_BANNED_NUMBER
#undef GAME_BANNED_JOIN
#undef GAME_BANNED_COPY
#undef GAME_BANNED_FORMAT
#undef GAME_BANNED

#endif
