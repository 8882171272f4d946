#pragma once
// printf-style formatting into standard strings. The text is never cut: the
// string grows to whatever the format produces. Beside it, what stands in
// for the C library's unchecked string calls: a copy into a fixed buffer
// that always fits, and the reading of a number from text.
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <string>

// GCC checks against the C99 formats it knows on every target (gnu_printf);
// clang knows only printf.
#if defined(__clang__)
#define GAME_PRINTF(fmt_index, first_arg) __attribute__((format(printf, fmt_index, first_arg)))
#else
#define GAME_PRINTF(fmt_index, first_arg) __attribute__((format(gnu_printf, fmt_index, first_arg)))
#endif

// Formats into out (replacing what it held) and returns out's length.
int FormatString(std::string& out, const char* format, ...) GAME_PRINTF(2, 3);
// The same, returning the text.
std::string FormatText(const char* format, ...) GAME_PRINTF(1, 2);
std::string FormatTextV(const char* format, va_list args);

// Copies text into a fixed buffer: at most N - 1 bytes of it (a longer text
// is cut there, byte-wise), the rest of the buffer zeroed, so the buffer
// always ends in a terminator.
template <size_t N>
void CopyText(char (&out)[N], const char* text)
{
    static_assert(N > 0);
    size_t length = 0;
    while (text && length < N - 1 && text[length]) ++length;
    if (length) std::memcpy(out, text, length);
    std::memset(out + length, 0, N - length);
}

// The decimal number at the start of text, read as the Windows runtime's
// atoi reads it: white space skipped (space, tab, line feed, vertical tab,
// form feed, carriage return), then one optional sign and the digits up to
// the first other character; 0 without digits. A number beyond the int range
// wraps round modulo 2^32, as there.
int ParseLeadingInt(const char* text);
