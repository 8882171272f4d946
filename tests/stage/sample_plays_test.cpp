// The sample game's stages cleared by their scripted plays through the real
// stage-play screen, and the story played through over the world map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/scene_base.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "files/world_map.h"
#include "tests/stage/sample_plays.h"
#include "tests/support/test_dir.h"

namespace {

TEST(SamplePlayScript, RunsExpandToOneWordPairPerFrameAndABadRunEmptiesTheScript)
{
    using Frames = std::vector<std::pair<uint16_t, uint16_t>>;
    EXPECT_EQ(ExpandPlayScript("R2 LJ1 .1 UDF1"), (Frames{{2, 0}, {2, 0}, {1, 1}, {0, 0}, {12, 2}}));
    EXPECT_EQ(ExpandPlayScript(""), Frames{});
    for (const char* bad : {"R", "X3", "R2 J", "R99999999999"}) EXPECT_EQ(ExpandPlayScript(bad), Frames{}) << bad;
}

// What each stage shows on the way to its goal.
struct STAGESHOW {
    const char* sStage;
    bool bRide, bShotKill, bItem, bMessage;
};
const STAGESHOW SHOWS[] = {
    {"Meadow.stg4_001", false, true, true, true}, {"Caves.stg4_000", true, true, true, true},
    {"Castle.stg4_000", false, true, true, true}, {"c01-1.stg4_000", false, true, true, true},
    {"c02-1.stg4_000", false, false, true, true}, {"c03-1.stg4_000", false, false, true, true},
    {"c03-2.stg4_000", false, true, true, false},
};

TEST(SamplePlays, EveryStageIsClearedByItsScriptAndShowsItsMechanicsOnTheWay)
{
    SampleGame game;
    for (const STAGESHOW& show : SHOWS) {
        SCOPED_TRACE(show.sStage);
        const SamplePlayScript* play =
            std::find_if(std::begin(SAMPLE_PLAYS), std::end(SAMPLE_PLAYS),
                         [&](const SamplePlayScript& s) { return std::string(s.sStage) == show.sStage; });
        ASSERT_NE(play, std::end(SAMPLE_PLAYS));
        ASSERT_TRUE(game.Load(show.sStage));
        const SamplePlayReport r = game.Play(play->sInput, StageFileModes());
        EXPECT_TRUE(r.bCleared);
        EXPECT_EQ(r.nDeaths, 0);
        // A stage file played from the title is played again after its clear.
        EXPECT_EQ(r.HandOvers, std::vector<int>{SCENE_STAGE});
        EXPECT_EQ(r.nRideFrames >= 30, show.bRide) << r.nRideFrames;
        if (show.bShotKill) {
            EXPECT_GE(r.nShotKills, 1);
        }
        if (show.bItem) {
            EXPECT_GE(r.nItemsTaken, 1);
        }
        if (show.bMessage) {
            EXPECT_FALSE(r.Messages.empty());
        }
    }
}

// A new story from the title, then each stage on the road entered from the
// world map as its confirm does, its clear carried to the next.
TEST(SamplePlays, TheStoryIsPlayedThroughAndTheCastleEndsItAtTheTitle)
{
    SampleGame game;
    // The title's new game.
    GameData.GameProgress.Reset();
    GameData.GameProgress.m_nMapX = GameData.WorldMap.m_nStartX;
    GameData.GameProgress.m_nMapY = GameData.WorldMap.m_nStartY;
    GameData.GameProgress.m_nStartLives = GameData.SystemData.m_DefaultLives[0];
    GameData.GameProgress.m_nLives = GameData.GameProgress.m_nStartLives - 1;
    const int lives = GameData.GameProgress.m_nLives;

    const int expectedNext[] = {SCENE_WORLDMAP, SCENE_WORLDMAP, SCENE_TITLE};
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        // The point of the stage, its entry in force, and every stage before
        // it open for the walker to pass.
        const cWorldMapStage* entry = nullptr;
        for (const cWorldMapPoint& point : GameData.WorldMap.m_Points)
            for (const cWorldMapStage& e : point.m_Stages)
                if (e.m_nClearNo == stage &&
                    e.IsInForce(GameData.GameProgress.m_ClearFlags, GameData.GameProgress.m_CommonVars,
                                GameData.GameProgress.m_nBestTotal))
                    entry = &e;
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->m_nKind, WORLD_STAGE);
        for (int before = 1; before < stage; ++before) EXPECT_EQ(GameData.GameProgress.m_ClearFlags[before], 1);
        EXPECT_EQ(GameData.GameProgress.m_ClearFlags[stage], 0);

        // The map's confirm: the newest revision of the entry's file, the
        // stage number, the lives kept.
        const std::string file = entry->m_sStageFile.substr(entry->m_sStageFile.rfind('\\') + 1);
        const std::string name = game.NewestRevision(file);
        ASSERT_TRUE(game.Load(name)) << file;
        GameData.GameProgress.SetStageName(GameData.StageData.m_sPath.c_str());
        GameData.GameProgress.m_nStageNo = entry->m_nClearNo;
        GameData.GameProgress.m_nArea = 1;
        ASSERT_EQ(GameData.SystemData.m_bStoryKeepLives, 1);
        GameData.GameProgress.m_nStartLives = GameData.GameProgress.m_nLives + 1;
        GameData.GameProgress.m_nMapStageRef = GameData.WorldMap.StageRef(entry);

        const SamplePlayScript& play = SAMPLE_PLAYS[stage - 1];
        ASSERT_EQ(name, play.sStage);
        const SamplePlayReport r = game.Play(play.sInput, StoryModes());
        EXPECT_TRUE(r.bCleared);
        EXPECT_EQ(r.HandOvers, std::vector<int>{expectedNext[stage - 1]});
        EXPECT_EQ(GameData.GameProgress.m_ClearFlags[stage], 1);
        EXPECT_EQ(GameData.GameProgress.m_nLives, lives);
        EXPECT_GT(GameData.GameProgress.m_nTotalScore, 0);
        EXPECT_EQ(GameData.GameProgress.GetBestValue(GameData.GameProgress.m_sStageKey),
                  GameData.GameProgress.m_nTotalScore);
        GameData.GameProgress.SumBestValues(GameData.WorldMap);
    }
    // The lap is not restarted: the cleared stages stay cleared.
    EXPECT_EQ(GameData.GameProgress.m_nLap, 0);
    for (int stage = 1; stage <= 3; ++stage) EXPECT_EQ(GameData.GameProgress.m_ClearFlags[stage], 1);
}

// The third challenge as the challenge list starts it: its first area's goal
// reads the second file of the chain and plays on there, the score carried;
// only the second area's clear records the challenge, with the chain's total.
TEST(SamplePlays, TheThirdChallengePlaysOnIntoItsSecondAreaAndIsRecordedAtTheEndOfTheChain)
{
    // The clear saves the challenge progress into the current folder.
    ScopedTestDir dir;
    SampleGame game;
    GameData.SystemData.m_bReplay = 1;
    ASSERT_TRUE(game.Load("c03-1.stg4_000"));
    GameData.GameProgress.Reset();
    GameData.GameProgress.m_ChallengeRecords.assign(3, cIntPairData());
    GameData.GameProgress.SetStageName(GameData.StageData.m_sPath.c_str());
    GameData.GameProgress.m_nArea = 1;
    GameData.GameProgress.m_nStageNo = 3;
    GameData.GameProgress.m_nLives = GameData.GameProgress.m_nStartLives = 999999;
    GameData.GameProgress.m_bLinked = 1;
    STAGEMODES modes = StageFileModes();
    modes.nPlayMode = PLAYMODE_CHALLENGE;
    modes.nStartKind = 2;
    modes.nPreviousScene = SCENE_CHALLENGE;

    const SamplePlayReport first = game.Play(SAMPLE_PLAYS[5].sInput, modes);
    EXPECT_TRUE(first.bCleared);
    EXPECT_EQ(first.HandOvers, std::vector<int>{SCENE_STAGE});
    EXPECT_EQ(GameData.StageData.m_sPath, "data\\stg4\\c03-2.stg4_000");
    EXPECT_EQ(GameData.GameProgress.m_nArea, 2);
    EXPECT_EQ(GameData.GameProgress.m_sStageKey, "data\\stg4\\c03.");
    EXPECT_TRUE(GameData.Replay.m_DirValues.empty()) << "the first area's replay is not cleared";
    EXPECT_EQ(GameData.GameProgress.m_ChallengeRecords[2].m_nFirst, 0);
    // Two coins of 10 on the way.
    EXPECT_EQ(GameData.GameProgress.m_nTotalScore, 20);

    modes.nPreviousScene = SCENE_STAGE;
    const SamplePlayReport second = game.Play(SAMPLE_PLAYS[6].sInput, modes);
    EXPECT_TRUE(second.bCleared);
    EXPECT_EQ(second.HandOvers, std::vector<int>{SCENE_CHALLENGE});
    // A slime shot for 100.
    EXPECT_EQ(GameData.GameProgress.m_nScore, 100);
    EXPECT_EQ(GameData.GameProgress.m_nTotalScore, 120);
    EXPECT_EQ(GameData.GameProgress.m_ChallengeRecords[2].m_nFirst, 1);
    EXPECT_EQ(GameData.GameProgress.m_ChallengeRecords[2].m_nSecond, 120);
    EXPECT_EQ(
        GameData.GameProgress.m_ChallengeRecords[0].m_nFirst + GameData.GameProgress.m_ChallengeRecords[1].m_nFirst, 0);
}

}  // namespace
