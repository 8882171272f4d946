/*
 * Tests the score rankings: where a score is placed and how ties fall, the reset to twenty places,
 * the exact bytes a set of five rankings saves, the loading of older, odd-sized and damaged files,
 * and the file path picked for each play mode. It also tests stage keys with multi-byte names, and
 * keeping a damaged file aside before it is overwritten. Filled builds a ranking from a list of
 * scores and UsedValues reads one back, so that expectations compare as plain lists. StoredRanking
 * writes one ranking in file form for the loader tests. The number-text helpers are checked at
 * their edges at the end.
 */
#include "files/number_text.h"
#include "files/ranking.h"
#include "tests/files/files_test_support.h"

namespace {

// Adds nothing of its own: the ranking tests run with FilesTest's setup under their own suite
// name.
class RankingTest : public FilesTest {};

// A ranking whose used places hold these values.
cRanking Filled(int highFirst, std::vector<int> values)
{
    // The values go in the order given, not sorted, so callers must pass them already in ranking
    // order. Places past values.size() keep whatever state a fresh cRanking has.
    cRanking r;
    r.m_bHighFirst = highFirst;
    for (size_t i = 0; i < values.size(); ++i) {
        r.m_Entries[i].m_bUsed = 1;
        r.m_Entries[i].m_nScore = values[i];
        r.m_Entries[i].m_strName = "p" + std::to_string(i);
    }
    return r;
}

// Skips unused places, so a ranking reads as the plain list of its scores in place order.
std::vector<int> UsedValues(const cRanking& r)
{
    std::vector<int> v;
    for (const cRankingEntry& e : r.m_Entries)
        if (e.m_bUsed) v.push_back(e.m_nScore);
    return v;
}

// FindRank gives the place a score would take, or -1; Insert must then put the score there. For
// high-first {900, 500, 100} with 500, the tie goes below the existing 500, at place 2. In a full
// ranking, a score equal to the last one returns -1 and leaves the ranking unchanged.
TEST_F(RankingTest, InsertionRanksTiesBelow)
{
    std::vector<int> full(20);
    for (int i = 0; i < 20; ++i) full[i] = 2000 - 100 * i;  // 2000 .. 100
    std::vector<int> fullLow(20);
    for (int i = 0; i < 20; ++i) fullLow[i] = 100 + 100 * i;  // 100 .. 2000
    struct Row {
        const char* what;
        int highFirst;
        std::vector<int> before;
        int score, place;
        std::vector<int> after;
    };
    // 1950 enters at place 1, between 2000 and 1900. The last score, 100, drops out, so the
    // ranking stays at twenty places.
    std::vector<int> fullAfter = full;
    fullAfter.insert(fullAfter.begin() + 1, 1950);
    fullAfter.pop_back();
    const Row rows[] = {
        {"tie goes below", 1, {900, 500, 100}, 500, 2, {900, 500, 500, 100}},
        {"empty ranking", 1, {}, -5, 0, {-5}},
        {"low first, below the first", 0, {2999}, 3000, 1, {2999, 3000}},
        {"low first, tie", 0, {3000}, 3000, 1, {3000, 3000}},
        {"low first, better", 0, {3000, 4000}, 2500, 0, {2500, 3000, 4000}},
        {"full, equal to the last", 1, full, 100, -1, full},
        {"full, worse than the last", 1, full, 50, -1, full},
        {"full, last drops out", 1, full, 1950, 1, fullAfter},
        {"full low first, equal to the last", 0, fullLow, 2000, -1, fullLow},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        cRanking r = Filled(row.highFirst, row.before);
        EXPECT_EQ(r.FindRank(row.score), row.place);
        r.Insert("new", row.score);
        EXPECT_EQ(UsedValues(r), row.after);
        EXPECT_EQ(r.m_Entries.size(), 20u);
        // The name is checked only where a place was found; -1 means Insert changed nothing.
        if (row.place >= 0) {
            EXPECT_EQ(r.m_Entries[row.place].m_strName, "new");
        }
    }
}

// As checked here, Reset sets the order flag to 0 and cuts 25 places back to 20. It keeps the used
// scores 7 and 6, so it does not clear entries.
TEST_F(RankingTest, ResetKeepsTwentyPlaces)
{
    cRanking r = Filled(1, {7, 6});
    r.m_Entries.resize(25);
    r.Reset();
    EXPECT_EQ(r.m_bHighFirst, 0);
    ASSERT_EQ(r.m_Entries.size(), 20u);
    EXPECT_EQ(UsedValues(r), (std::vector<int>{7, 6}));

    // A fresh set holds five rankings: the third is low-first and the others high-first.
    cRankingSet set;
    ASSERT_EQ(set.m_Rankings.size(), 5u);
    const int orders[5] = {1, 1, 0, 1, 1};
    for (int g = 0; g < 5; ++g) EXPECT_EQ(set.m_Rankings[g].m_bHighFirst, orders[g]);
}

// One stored ranking: its order flag and entries (first entry used).
FixtureBytes& StoredRanking(FixtureBytes& b, int highFirst, int entries, int firstScore)
{
    // Writes the ranking's words and then its entries. Only the first entry is marked used and
    // carries firstScore, with its name given as raw bytes. The others carry score 0 and the same
    // empty-name words that SavedFileBytes uses for unused places.
    b.u32(1).i32(highFirst).u32(0).u32(static_cast<uint32_t>(entries));
    for (int i = 0; i < entries; ++i) {
        b.u32(2).i32(i == 0).i32(i == 0 ? firstScore : 0);
        if (i == 0)
            b.u32(1).hex("04000000 41424300");
        else
            b.u32(1).u32(1);
    }
    return b;
}

TEST_F(RankingTest, SavedFileBytes)
{
    // Only the third ranking (index 2) gets an entry, so every other place in the expected body
    // has the unused form.
    cRankingSet set;
    set.m_Rankings[2].Insert("ABC", 12345);
    // Unused places store used 0, value 0 and the empty name.
    FixtureBytes unused;
    unused.u32(0).u32(0).u32(5);
    auto plain = [](FixtureBytes& f, int highFirst) {
        f.u32(1).i32(highFirst).u32(0).u32(20);
        for (int i = 0; i < 20; ++i) f.u32(2).i32(0).i32(0).u32(1).u32(1);
    };
    plain(unused, 1);
    plain(unused, 1);
    // This ranking's order word is 0 because a fresh set ranks it low-first.
    unused.u32(1).i32(0).u32(0).u32(20);
    unused.u32(2).i32(1).i32(12345).u32(1).hex("04000000 41424300");
    for (int i = 1; i < 20; ++i) unused.u32(2).i32(0).i32(0).u32(1).u32(1);
    plain(unused, 1);
    plain(unused, 1);
    EXPECT_EQ(SavedBody(set), unused.get());
}

// Older and damaged shapes: always five rankings of 20 places; files up to
// 180 rank HP and SP high-first and fill missing rankings low-first.
TEST_F(RankingTest, FilesOfEveryShapeGiveFiveOfTwenty)
{
    // Rankings are always padded or cut to five and their entries to twenty. With version 180 and
    // six stored rankings, the stored orders 1, 1, 0, 0, 0 come out as 1, 1, 0, 1, 1 and the sixth
    // ranking is dropped. Version 708 keeps 1, 1, 0, 0, 0 as stored. Twelve entries are padded to
    // 20, and 25 are cut to 20.
    struct Row {
        int version, rankings, entries;
        std::vector<int> orders;
    };
    const Row rows[] = {
        {180, 3, 20, {1, 1, 0, 1, 1}},  // the stored 1, 1, 0; then 0, 0 made high-first
        {181, 3, 20, {1, 1, 0, 1, 1}}, {180, 6, 20, {1, 1, 0, 1, 1}},
        {708, 5, 12, {1, 1, 0, 0, 0}},  // newer files keep their orders
        {708, 5, 25, {1, 1, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.version << " " << row.rankings << " x " << row.entries);
        FixtureBytes b;
        b.u32(0).u32(0).u32(static_cast<uint32_t>(row.rankings));
        // The order flags written for rankings 0 to 5; a row reads only its first row.rankings of
        // them.
        const int stored[6] = {1, 1, 0, 0, 0, 1};
        for (int k = 0; k < row.rankings; ++k) StoredRanking(b, stored[k], row.entries, 100 + k);
        WriteFileBytes("user_data\\story\\abc.rkg", WithHead(row.version, b.get()));
        cRankingSet set;
        // Emptying the set first shows the loader builds all five rankings itself rather than
        // relying on the set's defaults.
        set.m_Rankings.clear();
        // With mode 0, the key "data\\stg4\\abc." loads user_data\\story\\abc.rkg, because only
        // the name after the key's last folder is used.
        ASSERT_EQ(LoadRankingFile(set, 0, "data\\stg4\\abc."), 1);
        ASSERT_EQ(set.m_Rankings.size(), 5u);
        for (int g = 0; g < 5; ++g) {
            EXPECT_EQ(set.m_Rankings[g].m_bHighFirst, row.orders[g]) << g;
            EXPECT_EQ(set.m_Rankings[g].m_Entries.size(), 20u) << g;
            // The k-th stored ranking's first score was written as 100 + k. Rankings the loader
            // adds have no used entry, so their first score reads 0.
            int first = g < row.rankings ? 100 + g : 0;
            EXPECT_EQ(set.m_Rankings[g].m_Entries[0].m_nScore, first) << g;
        }
    }
}

// Modes 0, 1 and 2 pick the story, challenge and free folders under user_data. The key's own
// folders are dropped, whether split by backslash or slash, and "rkg" follows its trailing dot.
// Modes 3 and -1 fail, and the path is not checked for them.
TEST_F(RankingTest, PathsByPlayMode)
{
    struct Row {
        int mode;
        const char* key;
        bool ok;
        const char* path;
    };
    const Row rows[] = {
        {0, "abc.", true, "user_data\\story\\abc.rkg"},
        {1, "data\\stg4\\abc.", true, "user_data\\challenge\\abc.rkg"},
        {1, "data\\stg4\\c120.", true, "user_data\\challenge\\c120.rkg"},
        {2, "x/y.", true, "user_data\\free\\y.rkg"},
        {3, "abc.", false, ""},
        {-1, "abc.", false, ""},
    };
    for (const Row& row : rows) {
        std::string path;
        EXPECT_EQ(GetRankingFilePath(row.mode, row.key, path), row.ok) << row.mode;
        if (row.ok) {
            EXPECT_EQ(path, row.path);
        }
    }
}

TEST_F(RankingTest, SaveLoadAndFailures)
{
    // Mode 3 has no path, so saving with it returns 0 and writes nothing. The mode-1 file still
    // loads 900 into the first place.
    cRankingSet set;
    set.m_Rankings[0].Insert("ABC", 900);
    ASSERT_EQ(SaveRankingFile(set, 1, "abc."), 1);
    EXPECT_EQ(SaveRankingFile(set, 3, "abc."), 0);
    cRankingSet read;
    ASSERT_EQ(LoadRankingFile(read, 1, "abc."), 1);
    EXPECT_EQ(read.m_Rankings[0].m_Entries[0].m_nScore, 900);

    // Replays rank nothing, and a missing file leaves the reset set.
    EXPECT_EQ(LoadRankingFile(read, 3, "abc."), 0);
    // The failed mode-3 load still leaves the set reset, so the 900 loaded just before is gone.
    EXPECT_EQ(UsedValues(read.m_Rankings[0]), std::vector<int>{});
    read.m_Rankings[0].Insert("X", 1);
    // The score inserted by hand is gone after a load of a missing file too.
    EXPECT_EQ(LoadRankingFile(read, 0, "none."), 0);
    EXPECT_EQ(UsedValues(read.m_Rankings[0]), std::vector<int>{});
}

// "十" and "ソ" end in the byte of "\": a stage key is cut at its folder
// by characters, so "第十面" keeps its whole name and does not meet "第二十面"
// (or "面") in one file.
TEST_F(RankingTest, StagesWhoseNamesEndInTheSameBytesKeepTheirOwnFiles)
{
    // Each stage's key from SetStageName must name its own file. If two stages shared one file,
    // the later stage would load the earlier score and save both, and the second loop would then
    // find two values. The fourth row also shows that the key drops the "-1" after the name.
    struct Row {
        const char* stage;
        const char* file;
        int score;
    } rows[] = {
        {"data\\stg4\\第十面.stg4_000", "user_data\\story\\第十面.rkg", 100},
        {"data\\stg4\\第二十面.stg4_000", "user_data\\story\\第二十面.rkg", 200},
        {"data\\stg4\\面.stg4_003", "user_data\\story\\面.rkg", 300},
        {"data\\stg4\\ソ表-1.stg4_001", "user_data\\story\\ソ表.rkg", 400},
    };
    // Each clear saves its stage's set as the stage end does, from the key
    // the game progress takes from the stage file's name.
    for (const Row& row : rows) {
        cGameProgress progress;
        progress.SetStageName(row.stage);
        cRankingSet set;
        // A result of 0 here also shows that no earlier row's save wrote this stage's file.
        ASSERT_EQ(LoadRankingFile(set, PLAYMODE_STORY, progress.m_sStageKey), 0) << row.stage;
        set.m_Rankings[0].Insert("AAA", row.score);
        ASSERT_EQ(SaveRankingFile(set, PLAYMODE_STORY, progress.m_sStageKey), 1) << row.stage;
        EXPECT_TRUE(FileExists(row.file)) << row.file;
    }
    for (const Row& row : rows) {
        cGameProgress progress;
        progress.SetStageName(row.stage);
        cRankingSet read;
        ASSERT_EQ(LoadRankingFile(read, PLAYMODE_STORY, progress.m_sStageKey), 1) << row.stage;
        EXPECT_EQ(UsedValues(read.m_Rankings[0]), std::vector<int>{row.score}) << row.stage;
    }
}

TEST_F(RankingTest, DamagedRankingFiles)
{
    // A readable file is first saved and read back, so that each damaged copy below differs from a
    // good one in a single way.
    cRankingSet set;
    set.m_Rankings[1].Insert("ABC", 7);
    ASSERT_EQ(SaveRankingFile(set, 0, "abc."), 1);
    std::vector<unsigned char> good = ReadFileBytes("user_data\\story\\abc.rkg");
    const std::pair<const char*, std::vector<unsigned char>> rows[] = {
        {"cut", std::vector<unsigned char>(good.begin(), good.begin() + 300)},
        {"ranking count beyond the file", Patched(good, 12, "FFFFFFFF")},
        {"entry count beyond the file", Patched(good, 28, "00000010")},
        {"head only", HexBytes("C4020000")},
    };
    for (const auto& [what, bytes] : rows) {
        SCOPED_TRACE(what);
        WriteFileBytes("user_data\\story\\abc.rkg", bytes);
        // The report log is created again on each pass, so every damaged file must add exactly one
        // report.
        ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
        cRankingSet read;
        read.m_Rankings[0].Insert("OLD", 5);
        EXPECT_EQ(LoadRankingFile(read, 0, "abc."), 0);
        ASSERT_EQ(read.m_Rankings.size(), 5u);
        EXPECT_EQ(UsedValues(read.m_Rankings[0]), std::vector<int>{});
        EXPECT_EQ(DamageReports(), 1);
    }
}

// A clear saves the rankings of its stage on its own: a damaged file there is
// kept aside before the first save over it; a readable one is simply replaced.
TEST_F(RankingTest, DamagedRankingFileIsKeptAsideBeforeASave)
{
    // The first save over a file that failed to load copies it to .bak first. After that the file
    // is readable, so the second save replaces it and leaves .bak with the damaged bytes. Ranking
    // 0 is high-first, so 40 reads above 30.
    const std::string path = "user_data\\story\\abc.rkg";
    const std::vector<unsigned char> damaged = HexBytes("C4020000 00000000 00000000 FFFFFFFF");
    ASSERT_TRUE(WriteFileBytes(path, damaged));
    cRankingSet set;
    EXPECT_EQ(LoadRankingFile(set, 0, "abc."), 0);
    set.m_Rankings[0].Insert("NEW", 30);
    ASSERT_EQ(SaveRankingFile(set, 0, "abc."), 1);
    EXPECT_EQ(ReadFileBytes(path + ".bak"), damaged);
    cRankingSet read;
    ASSERT_EQ(LoadRankingFile(read, 0, "abc."), 1);
    EXPECT_EQ(UsedValues(read.m_Rankings[0]), std::vector<int>{30});

    set.m_Rankings[0].Insert("MORE", 40);
    ASSERT_EQ(SaveRankingFile(set, 0, "abc."), 1);
    EXPECT_EQ(ReadFileBytes(path + ".bak"), damaged);
    ASSERT_EQ(LoadRankingFile(read, 0, "abc."), 1);
    EXPECT_EQ(UsedValues(read.m_Rankings[0]), (std::vector<int>{40, 30}));
}

// ZeroPadNumber pads to digits with spaces, or with zeros when keepZeros is set. A minus goes
// before the padding, as in "-  5". Numbers longer than digits are not cut, and the most negative
// int prints in full.
TEST(NumberTextTest, ZeroPadNumber)
{
    struct Row {
        int value, digits, keepZeros, plusSign;
        const char* text;
    };
    const Row rows[] = {
        {5, 3, 0, 0, "  5"},       {5, 3, 1, 0, "005"},
        {-5, 3, 0, 0, "-  5"},     {5, 0, 0, 1, "+5"},
        {12345, 2, 1, 0, "12345"}, {0, 3, 0, 0, "  0"},
        {0, 2, 1, 1, "+00"},       {-2147483647 - 1, 0, 0, 0, "-2147483648"},
    };
    for (const Row& row : rows) {
        std::string out;
        ZeroPadNumber(out, row.value, row.digits, row.keepZeros, row.plusSign);
        EXPECT_EQ(out, row.text) << row.value;
    }
    // GetDigitCount ignores the sign: -999 has 3 digits and the most negative int has 10.
    const std::pair<int, int> digits[] = {{0, 1}, {9, 1}, {10, 2}, {-999, 3}, {2147483647, 10}, {-2147483647 - 1, 10}};
    for (const auto& [value, n] : digits) EXPECT_EQ(GetDigitCount(value), n) << value;
    EXPECT_EQ(CountValue({-1, 4, -1, 2, -1}, -1), 3);
}

TEST(NumberTextTest, FormatTime)
{
    // The value is in hundredths of a second. 12345 is 123 seconds, which reads "02:03.45".
    // Minutes are not capped at two digits (600000 reads "100:00.00"), and a negative value puts a
    // minus before each part.
    const std::pair<int, const char*> rows[] = {
        {0, "00:00.00"}, {12345, "02:03.45"}, {600000, "100:00.00"}, {5999, "00:59.99"}, {-12345, "-02:-03.-45"}};
    for (const auto& [t, text] : rows) {
        std::string out;
        FormatTime(out, t);
        EXPECT_EQ(out, text) << t;
    }
}

}  // namespace
