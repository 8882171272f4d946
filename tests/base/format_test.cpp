#include <gtest/gtest.h>

#include <cstring>

#include "base/format.h"

TEST(FormatString, FormatsIntoStringWithoutLimit)
{
    std::string out = "old";
    EXPECT_EQ(FormatString(out, "%d-%s", 42, "abc"), 6);
    EXPECT_EQ(out, "42-abc");

    std::string longText(20000, 'x');
    FormatString(out, "<%s>", longText.c_str());
    EXPECT_EQ(out.size(), 20002u);
    EXPECT_EQ(out.front(), '<');
    EXPECT_EQ(out.back(), '>');
}

TEST(FormatString, JapaneseTextIsShiftJis)
{
    // "エラー" in code page 932.
    EXPECT_EQ(FormatText("%s", "エラー"), std::string("\x83\x47\x83\x89\x81\x5B"));
}

// A copy into a fixed buffer always fits and always ends in a terminator;
// what follows the text is zeroed.
TEST(CopyText, CutsToTheBufferAndZeroesTheRest)
{
    const struct {
        const char* text;
        const char* kept;
    } rows[] = {
        {"ab", "ab"}, {"abcde", "abcde"}, {"abcdef", "abcde"}, {"abcdefghij", "abcde"}, {"", ""}, {nullptr, ""},
    };
    for (const auto& r : rows) {
        char out[6];
        std::memset(out, 'x', sizeof out);
        CopyText(out, r.text);
        EXPECT_STREQ(out, r.kept) << (r.text ? r.text : "null");
        for (size_t i = std::strlen(r.kept); i < sizeof out; ++i) EXPECT_EQ(out[i], '\0') << i;
    }
}

// Numbers are read from a file's text as the Windows runtime's atoi reads
// them, odd text included, so that every file gives the values it gave.
TEST(ParseLeadingInt, ReadsTextAsTheRuntimesAtoi)
{
    const struct {
        const char* text;
        int value;
    } rows[] = {
        {"42", 42},
        {" \t\n\v\f\r-17", -17},  // every white space of the C locale, then the sign
        {"+8", 8},
        {"007", 7},
        {"16/32", 16},  // the digits up to the first other character
        {"12 34", 12},
        {"0x10", 0},
        {"", 0},
        {"on", 0},
        {"--1", 0},
        {"+-1", 0},
        {"- 1", 0},
        {"\xA0"
         "5",
         0},  // no white space beyond the C locale's
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", -2147483647 - 1},  // beyond the range: modulo 2^32
        {"4294967312", 16},
        {"-4294967297", -1},
        {"99999999999999999999", 1661992959},
    };
    for (const auto& r : rows) EXPECT_EQ(ParseLeadingInt(r.text), r.value) << r.text;
    EXPECT_EQ(ParseLeadingInt(nullptr), 0);
}
