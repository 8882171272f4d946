// The watch over the program's globals (tests/support/global_watch.h): a
// test that leaves a global changed fails, however it changed it, and what
// the keeper put back is no change; the game data is watched by each of its
// parts. That each description names all of its type's members the build
// holds (tests/support/layout_check.cpp).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "files/game_data.h"
#include "records/record_context.h"
#include "tests/support/data_parts.h"
#include "tests/support/global_watch.h"
#include "tests/support/program_state.h"

namespace {

// A helper that puts the options it is given to their defaults, quiet: given
// the global's options, it writes the global through its reference.
void QuietOptions(cOptionData& options)
{
    options = cOptionData();
    options.m_bBgm = 0;
    options.m_nVolume = 0;
}

// A watch of the data layers' globals driven around part of a test as
// GoogleTest drives the installed one around a whole test.
cGlobalWatchListener* Inner = nullptr;
void (*Planted)() = nullptr;
void RunInner()
{
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    Inner->OnTestStart(test);
    Planted();
    Inner->OnTestEnd(test);
}

// The parts a description names.
struct PartCount {
    int nParts = 0;
    template <class... T>
    void operator()(const T&...)
    {
        nParts += sizeof...(T);
    }
};

}  // namespace

TEST(GlobalWatch, FailsATestThatLeavesAGlobalChangedHoweverItDidIt)
{
    ProgramState state;
    state.Keep(GameData.Options);
    state.Keep(GameData.SaveSlotList);
    state.Set(GameData.GameProgress.m_SaveTime, LOCALTIME{2024, 5, 3, 17, 12, 30, 45, 0});
    state.Keep(RecordContext.bStripCR);
    cGlobalWatch watch;
    WatchDataGlobals(watch);
    cGlobalWatchListener listener(std::move(watch));
    Inner = &listener;

    // Through a reference a helper was given.
    Planted = [] { QuietOptions(GameData.Options); };
    EXPECT_NONFATAL_FAILURE(RunInner(), "left the global GameData.Options changed");
    // Part of a member cleared by its bytes.
    Planted = [] { std::memset(static_cast<void*>(&GameData.GameProgress.m_SaveTime), 0, sizeof(SAVETIME)); };
    EXPECT_NONFATAL_FAILURE(RunInner(), "left the global GameData.GameProgress changed");
    // One character of a text.
    Planted = [] { GameData.Options.m_sRankingName.back() ^= 1; };
    EXPECT_NONFATAL_FAILURE(RunInner(), "left the global GameData.Options changed");
    // A list of the data given one more element.
    Planted = [] { GameData.SaveSlotList.emplace_back(); };
    EXPECT_NONFATAL_FAILURE(RunInner(), "left the global GameData.SaveSlotList changed");
    // Another global.
    Planted = [] { RecordContext.bStripCR = !RecordContext.bStripCR; };
    EXPECT_NONFATAL_FAILURE(RunInner(), "left the global RecordContext changed");

    // What a keeper puts back is no change, though the texts and lists it
    // moved back own other memory than before: a failure here fails this test.
    Planted = [] {
        ProgramState kept;
        kept.Set(GameData.Options.m_sRankingName, std::string(100, 'x'));
        kept.Keep(GameData.SaveSlotList).resize(40);
        kept.Keep(GameData.StageData).m_Texts.clear();
        kept.Set(GameData.GameProgress.m_nLives, 2);
    };
    RunInner();
}

TEST(GlobalWatch, WatchesTheGameDataByEachPartOfItsDescription)
{
    PartCount count;
    Parts(count, GameData);
    cGlobalWatch watch;
    WatchDataGlobals(watch);
    EXPECT_EQ(watch.Count(), 3 + static_cast<size_t>(count.nParts));
}
