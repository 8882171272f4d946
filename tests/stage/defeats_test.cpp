// Defeats, the removal of a character and the goal's bookkeeping.
#include <gtest/gtest.h>

#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/ranking.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "stage/hits/hits.h"
#include "stage/objects/npc.h"
#include "stage/objects/shot.h"
#include "stage/objects/stage_containers.h"
#include "stage/scene/stage_scene.h"
#include "tests/stage/harness_hits.h"
#include "tests/stage/stage_harness.h"
#include "tests/support/program_state.h"

namespace {

// All characters and shots here are placed at the same point.
constexpr double X0 = 640, Y0 = 640;

// The settings, the progress, the stage and the rankings the defeats and the
// goal change are put back when it goes.
struct DefeatStage {
    // Declared first, so it is built before the harness and destroyed after it.
    ProgramState state;
    StageHarness harness{HarnessStage{}};
    // Members are built in declaration order, so the harness must stay above this log that takes
    // its host.
    SoundLog sounds{harness.Host()};
    DefeatStage()
    {
        state.Keep(GameData.SystemData);
        state.Keep(GameData.GameProgress);
        state.Keep(GameData.RankingSet);
        // A single player with HP above zero keeps CheckDefeats from counting the player as out
        // unless a test zeroes it.
        Scene().m_Player.assign(1, cPlayer{});
        Scene().m_Player[P1].m_nHp = 5;
        Scene().m_nState = STAGE_PLAY;
    }
    cStageScene& Scene() { return harness.Scene(); }
};

}  // namespace

// The first character has no HP left, the second vanishes and the third lives. When defeats are
// kept, only the one out of HP stays, marked dead, with sound 9. Otherwise both are removed
// silently. The layer list must shrink along with the character list.
TEST(Defeats, KeptOrRemovedByTheSetting)
{
    for (int keep : {0, 1}) {
        SCOPED_TRACE(keep);
        DefeatStage stage;
        GameData.SystemData.m_bKeepDefeatedChara = keep;
        HarnessLayeredNpc(stage.Scene(), HarnessCharaDef(1, 10), 1, X0, Y0).m_nHp = 0;
        HarnessLayeredNpc(stage.Scene(), HarnessCharaDef(1, 10), 1, X0, Y0).m_bVanish = 1;
        HarnessLayeredNpc(stage.Scene(), HarnessCharaDef(1, 10), 1, X0, Y0);
        EXPECT_EQ(CheckDefeats(stage.Scene()), 0);
        ASSERT_EQ(stage.Scene().m_CharaList.size(), keep ? 2u : 1u);
        EXPECT_EQ(stage.Scene().m_CharaLayers[1].size(), stage.Scene().m_CharaList.size());
        if (keep) {
            EXPECT_TRUE(stage.Scene().m_CharaList.front().m_bDead);
        }
        EXPECT_EQ(stage.sounds.se, keep ? std::vector<int>{9} : std::vector<int>{});
        // A character already dying is not defeated again.
        EXPECT_EQ(CheckDefeats(stage.Scene()), 0);
        EXPECT_EQ(stage.sounds.se.size(), keep ? 1u : 0u);
    }
}

// Defeating one of the player's side returns 2, downs the player and plays 8, but leaves that
// character unmarked. A defeat while a clear is pending returns 1, moves to STAGE_CLEAR and plays
// 14 first. The player running out of HP returns 1 and leaves the state at STAGE_PLAY.
TEST(Defeats, OutcomesOfTheSideAndOfAStageClearingDeath)
{
    {
        // One of the player's side: the player goes down.
        DefeatStage stage;
        cNpc& friendly = HarnessLayeredNpc(stage.Scene(), HarnessCharaDef(0, 10), 1, X0, Y0);
        EXPECT_EQ(DefeatCharacter(stage.Scene(), friendly, stage.Scene().m_CharaList), 2);
        EXPECT_TRUE(stage.Scene().m_Player[P1].m_bDead);
        EXPECT_FALSE(friendly.m_bDead);
        EXPECT_EQ(stage.sounds.se, std::vector<int>{8});
        // Once down, the player does not die a second time.
        EXPECT_EQ(DefeatCharacter(stage.Scene(), friendly, stage.Scene().m_CharaList), 2);
        EXPECT_EQ(stage.sounds.se, std::vector<int>{8});
    }
    {
        // A death that clears the stage: the goal, then the clear state.
        DefeatStage stage;
        cNpc& boss = HarnessLayeredNpc(stage.Scene(), HarnessCharaDef(1, 10), 1, X0, Y0);
        stage.Scene().m_nStageRequest = OUTCOME_CLEAR;
        EXPECT_EQ(DefeatCharacter(stage.Scene(), boss, stage.Scene().m_CharaList), 1);
        EXPECT_EQ(stage.Scene().m_nState, STAGE_CLEAR);
        ASSERT_FALSE(stage.sounds.se.empty());
        EXPECT_EQ(stage.sounds.se.front(), 14);
    }
    {
        // The player's own hit points ran out.
        DefeatStage stage;
        stage.Scene().m_Player[P1].m_nHp = 0;
        EXPECT_EQ(CheckDefeats(stage.Scene()), 1);
        EXPECT_TRUE(stage.Scene().m_Player[P1].m_bDead);
        EXPECT_EQ(stage.Scene().m_nState, STAGE_PLAY);
    }
}

// The removed character is first in the list, so the returned iterator must point at the one that
// stays.
TEST(Defeats, RemovalClearsEveryReference)
{
    DefeatStage stage;
    cNpc& gone = HarnessLayeredNpc(stage.Scene(), HarnessCharaDef(1, 10), 2, X0, Y0);
    cNpc& stays = HarnessLayeredNpc(stage.Scene(), HarnessCharaDef(1, 10), 2, X0, Y0);
    stays.m_lpTarget = &gone;  // targets it without being listed with it
    gone.m_lpTarget = &stays;
    stays.m_Followers.push_back(&gone);
    stage.Scene().m_Player[P1].m_lpTarget = &gone;
    gone.m_Followers.push_back(&stage.Scene().m_Player[P1]);
    cShot& aiming = HarnessShot(stage.Scene(), cEdShot{}, 1, X0, Y0);
    aiming.m_lpTarget = &gone;
    gone.m_ShotsAimingAtMe.push_back(&aiming);
    // The character listed twice must vanish from the hit list in both places, leaving only the
    // one that stays.
    aiming.m_HitList = {&stays, &gone, &gone};
    stage.Scene().m_lpCurChara = &gone;

    // Every pointer set up above is expected to be null or gone afterwards, including the scene's
    // current character.
    auto next = EraseObjectNode(stage.Scene(), stage.Scene().m_CharaList.begin());
    EXPECT_EQ(&*next, &stays);
    ASSERT_EQ(stage.Scene().m_CharaList.size(), 1u);
    EXPECT_EQ(stays.m_lpTarget, nullptr);
    EXPECT_TRUE(stays.m_Followers.empty());
    EXPECT_EQ(stage.Scene().m_Player[P1].m_lpTarget, nullptr);
    EXPECT_EQ(aiming.m_lpTarget, nullptr);
    EXPECT_EQ(aiming.m_HitList, std::list<cChara*>{&stays});
    EXPECT_EQ(stage.Scene().m_CharaLayers[2], std::list<cChara*>{&stays});
    EXPECT_EQ(stage.Scene().m_lpCurChara, nullptr);
}

// Rankings are used in direct play or with ranking on, but never in test play. A genre needs both
// the mode flag and the stage's rank list, so only 0 and 3 qualify. Ranking 0 is empty and takes
// position 0. In ranking 3 the new HP of 3 ranks behind the stored entry, at position 1. Unused
// genres stay at -1.
TEST(Goal, RankingPositionsByModeStageAndPlayKind)
{
    struct Case {
        int directPlay, rankingOn, testPlay;
        bool valuesTaken;
        int pos[5];
        int allowed;
    };
    const Case cases[] = {
        {0, 0, 0, false, {-1, -1, -1, -1, -1}, 0},
        {1, 0, 0, true, {0, -1, -1, 1, -1}, 1},
        {0, 1, 0, true, {0, -1, -1, 1, -1}, 1},  // not linked: the last of its chain
        {1, 0, 1, true, {-1, -1, -1, -1, -1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.directPlay << c.rankingOn << c.testPlay);
        DefeatStage stage;
        STAGEMODES& modes = stage.Scene().m_Modes;
        modes = STAGEMODES();
        modes.bDirectPlay = c.directPlay;
        modes.bRankingOn = c.rankingOn;
        modes.bTestPlay = c.testPlay;
        // Play mode 2 selects the third mode setting, which is why three are assigned.
        modes.nPlayMode = 2;
        GameData.SystemData.m_ModeSettings.assign(3, cModeSetting());
        GameData.SystemData.m_ModeSettings[2].m_Genres = {1, 1, 0, 1, 1};
        GameData.StageData.m_RankList = {1, 0, 1, 1, 0};
        GameData.GameProgress.m_nTotalScore = 500;
        GameData.GameProgress.m_nTotalTimeLeft = 7;
        GameData.GameProgress.m_nTotalClearTime = 900;
        GameData.GameProgress.m_nTotalHp = 3;
        GameData.GameProgress.m_nTotalSp = 1;
        GameData.RankingSet.Reset();
        // After the reset, only ranking 3 holds an entry, and that is what gives genre 3 position
        // 1 rather than 0.
        GameData.RankingSet.m_Rankings[3].m_Entries[0].m_bUsed = 1;
        GameData.RankingSet.m_Rankings[3].m_Entries[0].m_nScore = 100000;  // HP ranks high first: comes second
        GameData.GameProgress.m_bLinked = 0;
        stage.Scene().m_nNextLinkedStage = 0;
        stage.Scene().m_RankValue.assign(5, 0);

        Goal(stage.Scene());
        ASSERT_FALSE(stage.sounds.se.empty());
        EXPECT_EQ(stage.sounds.se.front(), 14);
        EXPECT_EQ(stage.Scene().m_RankPos, std::vector<int>(c.pos, c.pos + 5));
        EXPECT_EQ(stage.Scene().m_bRankingAllowed, c.allowed);
        // The totals as the stage's own were added to them.
        const std::vector<int> totals{GameData.GameProgress.m_nTotalScore, GameData.GameProgress.m_nTotalTimeLeft,
                                      GameData.GameProgress.m_nTotalClearTime, GameData.GameProgress.m_nTotalHp,
                                      GameData.GameProgress.m_nTotalSp};
        // When rankings are used, the rank values become the totals after the stage's own values
        // have been added. Otherwise they stay zero.
        EXPECT_EQ(stage.Scene().m_RankValue, c.valuesTaken ? totals : std::vector<int>(5, 0));
    }
}
