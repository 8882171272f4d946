#include <gtest/gtest.h>

#include <string>

#include "base/sjis.h"

TEST(ShiftJis, PairsAndDisplayCharacters)
{
    // "ソ" ends in the byte 0x5C, the code of "\".
    const std::string so = "\x83\x5C";
    EXPECT_EQ(IsDBCSPair(so.c_str()), 1);
    EXPECT_EQ(IsDBCSPair("\x83"), 0);      // lead byte at the end of the text
    EXPECT_EQ(IsDBCSPair("\x83\x20"), 0);  // no valid trail byte
    EXPECT_EQ(IsDBCSPair("a\\"), 0);
    EXPECT_EQ(CountDisplayChars("ソ表あ\n"), 3);
    EXPECT_EQ(CountDisplayChars("ab\x83"), 3);
    EXPECT_EQ(CountDisplayChars(""), 0);

    std::string text = "aソb";
    EXPECT_EQ(SjisCutLength(text.c_str(), text.size(), 2), 1u);  // never inside the pair
    EXPECT_EQ(SjisCutLength(text.c_str(), text.size(), 3), 3u);
    EXPECT_EQ(SjisCutLength(text.c_str(), text.size(), 10), 4u);
}
