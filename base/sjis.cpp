/*
 * Walks Shift-JIS text one character at a time through IsDBCSPair: a lead byte followed by a
 * non-null trail byte is one two-byte character, and any other byte is a character of its own.
 */
#include "base/sjis.h"

#include <cstring>

int IsDBCSPair(const char* p)
{
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    return IsSjisLeadByte(u[0]) && u[1] != 0 && IsSjisTrailByte(u[1]) ? 1 : 0;
}

int CountDisplayChars(const char* text)
{
    int count = 0;
    for (const char* p = text; *p;) {
        if (IsDBCSPair(p)) {
            ++count;
            p += 2;
        } else {
            if (*p != '\n') ++count;
            ++p;
        }
    }
    return count;
}

size_t SjisCutLength(const char* text, size_t len, size_t limit)
{
    if (len <= limit) return len;
    size_t i = 0;
    while (i < limit) {
        // A pair is tested only when both its bytes lie inside len, and a pair that would end past
        // limit stops the cut before it: with 'a','b',lead,trail,'c', len 5 and limit 3, the cut
        // is 2.
        size_t step = (i + 1 < len && IsDBCSPair(text + i)) ? 2 : 1;
        if (i + step > limit) break;
        i += step;
    }
    return i;
}

size_t SjisFindLastOf(const std::string& text, const char* chars)
{
    // Walk forward by characters so that the trail byte of a pair is never
    // taken for one of the characters.
    size_t last = std::string::npos;
    for (size_t i = 0; i < text.size();) {
        if (IsDBCSPair(text.c_str() + i)) {
            i += 2;
            continue;
        }
        // The '\0' test is needed because strchr finds the null byte as the terminator of chars.
        if (text[i] != '\0' && std::strchr(chars, text[i])) last = i;
        ++i;
    }
    return last;
}
