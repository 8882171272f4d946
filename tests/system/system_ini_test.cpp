/*
 * Tests the System.ini reader and the defaults it starts from. Defaults fills a SYSTEMINI from the
 * default option list. ExpectSameIni compares two of them field by field through IniKeys, whose
 * rows point at either a number member or a text member. Each parsing case writes System.ini into
 * a fresh folder and reads it over the defaults. The result is compared with the defaults plus the
 * case's own changes, so a case states only what differs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "system/system_ini.h"
#include "tests/support/test_dir.h"

using namespace std::string_literals;

namespace {

SYSTEMINI Defaults()
{
    SYSTEMINI ini;
    SetSystemIniDefaults(ini, DefaultIniOptions());
    return ini;
}

// Every field, through its key's row (files/system_ini_keys.h).
void ExpectSameIni(const SYSTEMINI& a, const SYSTEMINI& b, const std::string& name)
{
    // Rows with lpNumber are compared as numbers and the rest through lpText, so one loop covers
    // every field in the table.
    for (const INIKEY& key : IniKeys) {
        if (key.lpNumber) {
            EXPECT_EQ(a.*key.lpNumber, b.*key.lpNumber) << name << ": " << key.szKey;
        } else {
            EXPECT_EQ(a.*key.lpText, b.*key.lpText) << name << ": " << key.szKey;
        }
    }
}

struct IniCase {
    const char* name;
    std::string text;
    int result;
    std::function<void(SYSTEMINI&)> expect;  // changes from the defaults
};

}  // namespace

TEST(SystemIni, DefaultsComeFromTheOptionList)
{
    SYSTEMINI ini = Defaults();
    EXPECT_EQ(ini.Direct3D, 2);
    EXPECT_EQ(ini.WindowMode, 0);
    EXPECT_EQ(ini.Bpp, 0);
    EXPECT_EQ(ini.VSync, 2);
    EXPECT_EQ(ini.D3D_FontCache, 0);
    EXPECT_EQ(ini.DD_FontCache, 1);
    EXPECT_EQ(ini.DD_VideoStretch, 0);
    EXPECT_EQ(ini.ShowFps, 1);
    EXPECT_EQ(ini.FreeStage, "");
    EXPECT_EQ(ini.English, 0);

    // A game's own list: each key starts at the game's default, except that
    // English always starts off; a number key at any position, ShowFps's
    // successors among them.
    std::vector<INIOPTION> options = DefaultIniOptions();
    // Each option gets a distinct value, 10 + i, so a value landing in the wrong field would show.
    for (int i = 0; i < INI_OPTION_COUNT; ++i) options[i].nValue = 10 + i;
    options[INI_FREESTAGE].strValue = "stage";
    SetSystemIniDefaults(ini, options);
    EXPECT_EQ(ini.Direct3D, 10);
    EXPECT_EQ(ini.ShowFps, 17);
    EXPECT_EQ(ini.FreeStage, "stage");
    EXPECT_EQ(ini.English, 0);
    for (int i = 0; i < INI_OPTION_COUNT; ++i) {
        const INIKEY& key = IniKeys[i];
        if (key.lpNumber) {
            // Keys without bGameDefault start at 0, whatever the game's list says.
            EXPECT_EQ(ini.*key.lpNumber, key.bGameDefault ? 10 + i : 0) << key.szKey;
        }
    }
}

TEST(SystemIni, EveryKeyIsReadIntoItsOwnField)
{
    // The new game's list names each key as its row does, and a line of the
    // key changes its field and no other.
    ASSERT_EQ(DefaultIniOptions().size(), static_cast<size_t>(INI_OPTION_COUNT));
    for (int i = 0; i < INI_OPTION_COUNT; ++i) {
        const INIKEY& key = IniKeys[i];
        EXPECT_EQ(DefaultIniOptions()[i].strKey, key.szKey);
        // A fresh folder for each key, so one key's file cannot leak into the next case.
        ScopedTestDir dir;
        ASSERT_TRUE(WriteFileText("System.ini", std::string(key.szKey) + "=77\nExit\n"));
        SYSTEMINI ini = Defaults();
        EXPECT_EQ(ReadSystemIni("System.ini", ini, DefaultIniOptions()), 1) << key.szKey;
        SYSTEMINI expected = Defaults();
        // For a text key the same line gives the text "77".
        if (key.lpNumber) expected.*key.lpNumber = 77;
        if (key.lpText) expected.*key.lpText = "77";
        ExpectSameIni(ini, expected, key.szKey);
    }
}

TEST(SystemIni, ParsingRules)
{
    // 259 letters is the longest FreeStage accepted. 260 letters, like a single letter, leave the
    // default.
    const std::string name259(259, 'n');
    // Numbers stop at the first character that is not a digit, so "16/32" reads 16 and "0x10"
    // reads 0. 4294967312 is 2^32 + 16 and reads as 16. A blank ends a value, and one line may
    // hold several assignments.
    const IniCase cases[] = {
        {"every key",
         "Direct3D=1\r\nWindowMode=1\r\nBpp=16\r\nVSync=0\r\nD3D_FontCache=3\r\n"
         "DD_FontCache=0\r\nDD_VideoStretch=1\r\nShowFps=2\r\nFreeStage=stage.stg4\r\n"
         "English=1\r\nExit\r\n",
         1,
         [](SYSTEMINI& e) {
             e.Direct3D = 1;
             e.WindowMode = 1;
             e.Bpp = 16;
             e.VSync = 0;
             e.D3D_FontCache = 3;
             e.DD_FontCache = 0;
             e.DD_VideoStretch = 1;
             e.ShowFps = 2;
             // Text values do not stop at "\r", so the CR of a CRLF line stays in FreeStage.
             e.FreeStage = "stage.stg4\r";
             e.English = 1;
         }},
        {"LF only", "Bpp=32\nExit\n", 1, [](SYSTEMINI& e) { e.Bpp = 32; }},
        // The blank after "=" ends the value at once; "1" is then a key without "=".
        {"blanks around =", "Direct3D = 1\r\nExit\r\n", 1, [](SYSTEMINI& e) { e.Direct3D = 0; }},
        {"blanks inside the key", " Wind owMode\t=1\r\nExit\r\n", 1, [](SYSTEMINI& e) { e.WindowMode = 1; }},
        {"comment after a value", "Direct3D=1 // comment\r\nExit\r\n", 1, [](SYSTEMINI& e) { e.Direct3D = 1; }},
        {"commented-out line", "//Direct3D=0\r\nExit\r\n", 1, [](SYSTEMINI&) {}},
        {"slash ends a value", "Bpp=16/32\r\nExit\r\n", 1, [](SYSTEMINI& e) { e.Bpp = 16; }},
        {"two assignments on a line", "Direct3D=1 Bpp=32\r\nExit\r\n", 1,
         [](SYSTEMINI& e) {
             e.Direct3D = 1;
             e.Bpp = 32;
         }},
        {"no number", "VSync=on\r\nExit\r\n", 1, [](SYSTEMINI& e) { e.VSync = 0; }},
        {"negative number", "VSync=-3\r\nExit\r\n", 1, [](SYSTEMINI& e) { e.VSync = -3; }},
        {"plus sign", "Bpp=+16\r\nExit\r\n", 1, [](SYSTEMINI& e) { e.Bpp = 16; }},
        {"hexadecimal is not read", "Bpp=0x10\r\nExit\r\n", 1, [](SYSTEMINI& e) { e.Bpp = 0; }},
        // As the Windows runtime reads it: beyond the int range modulo 2^32.
        {"number beyond the range", "Bpp=4294967312\r\nExit\r\n", 1, [](SYSTEMINI& e) { e.Bpp = 16; }},
        {"unknown key", "Volume=3\r\nExit\r\n", 1, [](SYSTEMINI&) {}},
        {"case matters", "direct3d=1\r\nExit\r\n", 1, [](SYSTEMINI&) {}},
        {"line without =", "hello world\r\nBpp=8\r\nExit\r\n", 1, [](SYSTEMINI& e) { e.Bpp = 8; }},
        {"later key wins", "Bpp=8\r\nBpp=16\r\nExit\r\n", 1, [](SYSTEMINI& e) { e.Bpp = 16; }},
        {"Exit stops reading", "Bpp=8\r\nExit\r\nBpp=16\r\n", 1, [](SYSTEMINI& e) { e.Bpp = 8; }},
        {"NUL stops reading", "Bpp=8\r\n\0Bpp=16\r\n"s, 1, [](SYSTEMINI& e) { e.Bpp = 8; }},
        {"NUL ends only a value", "Bpp=8\0ShowFps=0\r\nExit\r\n"s, 1,
         [](SYSTEMINI& e) {
             // The NUL ends the Bpp value, yet the rest of the line is still read as another
             // assignment. A NUL at the start of a line ends the whole file.
             e.Bpp = 8;
             e.ShowFps = 0;
         }},
        {"last line Exit without line feed", "Bpp=8\r\nExit", 1, [](SYSTEMINI& e) { e.Bpp = 8; }},
        {"English stays off unless set", "Exit\r\n", 1, [](SYSTEMINI&) {}},
        {"FreeStage of one letter", "FreeStage=a\nExit\n", 1, [](SYSTEMINI&) {}},
        {"FreeStage of two letters", "FreeStage=ab\nExit\n", 1, [](SYSTEMINI& e) { e.FreeStage = "ab"; }},
        {"FreeStage of 259 letters", std::string("FreeStage=").append(name259).append("\nExit\n"), 1,
         [&](SYSTEMINI& e) { e.FreeStage = name259; }},
        {"FreeStage of 260 letters", std::string("FreeStage=").append(name259).append("x\nExit\n"), 1,
         [](SYSTEMINI&) {}},
        {"over-long value", std::string("Bpp=16").append(5000, 'x').append("\nShowFps=0\nExit\n"), 1,
         [](SYSTEMINI& e) {
             // Only the leading digits of an over-long value count, and the next line is still
             // read.
             e.Bpp = 16;
             e.ShowFps = 0;
         }},
        {"over-long key", std::string(5000, 'k').append("=1\nShowFps=0\nExit\n"), 1,
         [](SYSTEMINI& e) { e.ShowFps = 0; }},
        // Reading stops, with success, after 10,000 rounds: the 10,001st line is not read.
        {"10,000 rounds",
         [] {
             // 10,000 lines of "Bpp=8" use up every round, so the final "ShowFps=0" is never
             // reached.
             std::string text;
             for (int i = 0; i < 10000; ++i) text += "Bpp=8\n";
             return text + "ShowFps=0\n";
         }(),
         1, [](SYSTEMINI& e) { e.Bpp = 8; }},
        // Without the end marker the read fails; the caller restores the defaults.
        {"no Exit", "Bpp=16\r\n", 0, [](SYSTEMINI& e) { e.Bpp = 16; }},
        {"empty file", "", 0, [](SYSTEMINI&) {}},
    };
    // A failed read keeps whatever it set before failing, as the "no Exit" case shows with Bpp at
    // 16.
    for (const IniCase& c : cases) {
        ScopedTestDir dir;
        ASSERT_TRUE(WriteFileText("System.ini", c.text));
        SYSTEMINI ini = Defaults();
        EXPECT_EQ(ReadSystemIni("System.ini", ini, DefaultIniOptions()), c.result) << c.name;
        SYSTEMINI expected = Defaults();
        c.expect(expected);
        ExpectSameIni(ini, expected, c.name);
    }
}

TEST(SystemIni, MissingFileFailsAndChangesNothing)
{
    ScopedTestDir dir;
    SYSTEMINI ini = Defaults();
    // 99 is no default value, so it shows that a missing file leaves the struct untouched.
    ini.Bpp = 99;
    EXPECT_EQ(ReadSystemIni("System.ini", ini, DefaultIniOptions()), 0);
    EXPECT_EQ(ini.Bpp, 99);
}

TEST(SystemIni, KeysFollowTheGamesOptionList)
{
    // A game whose option list names the keys differently is read by its names.
    ScopedTestDir dir;
    std::vector<INIOPTION> options = DefaultIniOptions();
    // With Bpp renamed "Colour", the line "Bpp=16" is an unknown key, and only "Colour=32" reaches
    // the Bpp field.
    options[INI_BPP].strKey = "Colour";
    ASSERT_TRUE(WriteFileText("System.ini", "Bpp=16\nColour=32\nExit\n"));
    SYSTEMINI ini = Defaults();
    EXPECT_EQ(ReadSystemIni("System.ini", ini, options), 1);
    EXPECT_EQ(ini.Bpp, 32);
}
