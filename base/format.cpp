/*
 * Formats through a 512-byte stack buffer first and allocates only when the text is longer; also
 * reads a leading decimal number with unsigned wrap-around.
 */
#include "base/format.h"

#include <cstdint>
#include <cstdio>

std::string FormatTextV(const char* format, va_list args)
{
    char small[512];
    va_list copy;
    // vsnprintf uses up the list it is given, so the first pass works on a copy and leaves args
    // for the second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, n);
    // For example, 600 characters need 601 bytes for the terminator, which the resize then drops.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(n);
    return text;
}

std::string FormatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    va_end(args);
    return text;
}

int FormatString(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    out = FormatTextV(format, args);
    va_end(args);
    return static_cast<int>(out.size());
}

int ParseLeadingInt(const char* text)
{
    if (!text) return 0;
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + static_cast<uint32_t>(*text - '0');
    // The negation is done unsigned to avoid signed overflow: "-2147483648" reads as 2147483648u,
    // whose negation converts back to the most negative int.
    return static_cast<int>(negative ? 0u - value : value);
}
