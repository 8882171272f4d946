/*
 * Formats integers as text: digit counts, fixed-width numbers with zeros or spaces in front and an
 * optional sign, and a minutes:seconds.hundredths clock. Magnitudes are taken as 64-bit, so the
 * most negative int formats like any other.
 */
#include "files/number_text.h"

#include <algorithm>

#include "base/format.h"

namespace {

// The magnitude, taken wide so that the most negative int has one.
int64_t Magnitude(int value) { return value < 0 ? -static_cast<int64_t>(value) : value; }

// At least two digits of the magnitude, "-" in front when negative.
std::string TwoDigits(int value)
{
    return FormatText("%s%02lld", value < 0 ? "-" : "", static_cast<long long>(Magnitude(value)));
}

}  // namespace

int GetDigitCount(int value)
{
    int n = 1;
    for (int64_t m = Magnitude(value); m >= 10; m /= 10) ++n;
    return n;
}

void ZeroPadNumber(std::string& out, int value, int digits, int keepZeros, int plusSign)
{
    int own = GetDigitCount(value);
    // A width of 0 or below, or one too narrow, becomes the number's own width, so no digit is
    // cut: 12345 in 3 digits still gives "12345".
    if (digits <= 0 || digits < own) digits = own;
    std::string text(static_cast<size_t>(digits), '0');
    int64_t m = Magnitude(value);
    for (int i = digits - 1; i >= 0 && m > 0; --i, m /= 10) text[i] = static_cast<char>('0' + m % 10);
    // Only leading zeros turn to spaces, and the last place never does: 7 in 3 digits gives "  7",
    // and 0 gives "  0".
    if (!keepZeros)
        for (int i = 0; i + 1 < digits && text[i] == '0'; ++i) text[i] = ' ';
    // The sign goes outside the width: -5 in 3 digits with zeros kept gives "-005".
    if (value < 0)
        text = "-" + text;
    else if (plusSign)
        text = "+" + text;
    out = text;
}

void FormatTime(std::string& out, int hundredths)
{
    int seconds = hundredths / 100;
    std::string part;
    ZeroPadNumber(part, hundredths % 100, 2, 1, 0);
    // Minutes do not wrap: 6543 hundredths is 65 seconds, which gives "01:05.43".
    out = TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60) + "." + part;
}

int CountValue(const std::vector<int>& list, int value)
{
    return static_cast<int>(std::count(list.begin(), list.end(), value));
}
