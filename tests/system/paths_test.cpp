/*
 * Checks the path helpers on plain and double-byte names: stripping the folder, changing, removing
 * and reading extensions, adding number suffixes, finding the highest numbered revision of a file,
 * and converting between absolute and relative paths. The tests that touch files use
 * ScopedTestDir, whose Path() the conversion test treats as the current folder.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "system/paths.h"
#include "tests/support/test_dir.h"

// "ソ" and "表" end in the byte 0x5C, the code of "\".
static const std::string kSo = "\x83\x5C";
static const std::string kHyo = "\x95\x5C";

TEST(StripDirectory, TrailByteOfADoubleByteCharacterIsNoSeparator)
{
    // Rows three to five put the backslash byte right after a lead byte. Only the lone backslash
    // between kSo and kHyo in row four is a separator, so kHyo comes back whole. The last row
    // shows that a trailing separator leaves an empty name.
    struct Row {
        std::string in, out;
    } rows[] = {
        {"data\\stg4\\abc.stg4", "abc.stg4"},
        {"abc.stg4", "abc.stg4"},
        {"data\\" + kSo + kHyo + ".bmp", kSo + kHyo + ".bmp"},
        {kSo + "\\" + kHyo, kHyo},
        {kHyo, kHyo},
        {"bmp\\", ""},
    };
    for (const Row& row : rows) {
        std::string path = row.in;
        StripDirectory(path);
        EXPECT_EQ(path, row.out) << row.in;
    }
}

TEST(FileNames, ExtensionsAndNumberSuffixes)
{
    std::string out;
    // ChangeExtension returns 1 when it replaced an extension and 0 when there was none, and then
    // out holds the path unchanged. A null extension drops the last one.
    EXPECT_EQ(ChangeExtension(out, "data\\stg4.old\\abc", "bak"), 1);
    EXPECT_EQ(out, "data\\stg4.bak");  // the last "." wins, even in a folder name
    EXPECT_EQ(ChangeExtension(out, "a.b.c", nullptr), 1);
    EXPECT_EQ(out, "a.b");
    EXPECT_EQ(ChangeExtension(out, "noext", "x"), 0);
    EXPECT_EQ(out, "noext");

    // kSo ends in the backslash byte, which must not be taken for a separator. The second call
    // finds no dot left and returns 0.
    std::string path = "x\\" + kSo + ".ogg";
    EXPECT_EQ(RemoveExtension(path), 1);
    EXPECT_EQ(path, "x\\" + kSo);
    EXPECT_EQ(RemoveExtension(path), 0);

    EXPECT_EQ(GetExtension(out, "music.mid"), 1);
    EXPECT_EQ(out, "mid");
    EXPECT_EQ(GetExtension(out, "music"), 0);

    // The two numbers go after "_" and before the extension, so 4 and 2 give "_42".
    EXPECT_EQ(AddNumberSuffix(out, "stage.stg4", 4, 2), 1);
    EXPECT_EQ(out, "stage_42.stg4");
    EXPECT_EQ(AddNumberSuffix(out, "stage", 0, 0), 0);
}

TEST(FindNumberedFile, FindsTheNewestRevision)
{
    // Before any file exists the search fails and leaves found alone. _012 is chosen over _000 and
    // _9x9, whatever suffix the name asked for carries.
    ScopedTestDir dir;
    std::string found = "untouched";
    EXPECT_EQ(FindNumberedFile(found, "abc.stg4_001", "stg4"), 0);
    EXPECT_EQ(found, "untouched");
    WriteFileText("abc.stg4_000", "");
    WriteFileText("abc.stg4_012", "");
    WriteFileText("abc.stg4_9x9", "");
    EXPECT_EQ(FindNumberedFile(found, "abc.stg4_001", "stg4"), 1);
    EXPECT_EQ(found, "abc.stg4_012");
    WriteFileText("plain_100", "");
    EXPECT_EQ(FindNumberedFile(found, "plain", "stg4"), 1);
    EXPECT_EQ(found, "plain_100");
}

TEST(PathConversion, RelativeAndAbsoluteAgainstTheCurrentFolder)
{
    ScopedTestDir dir;
    std::string path = "data\\x.dat";
    // The current folder is put in front, and the way back starts with ".\\". A name that is
    // already relative stays as it is, and the call still returns 1.
    EXPECT_EQ(ToAbsolutePath(path), 1);
    EXPECT_EQ(path, dir.Path() + "\\data\\x.dat");
    EXPECT_EQ(ToRelativePath(path), 1);
    EXPECT_EQ(path, ".\\data\\x.dat");
    std::string already = "y.dat";
    EXPECT_EQ(ToRelativePath(already), 1);
    EXPECT_EQ(already, "y.dat");
}
