/*
 * Tests the challenge select screen: the file name a challenge number maps to, how far its list
 * cursor travels and scrolls, what confirm does when the stage file loads or not, and that the
 * ranking buttons act once per press. Each case builds a fresh cChallengeSelectScene, calls Init,
 * forces STATE_SELECT and drives it with the fixture's Press, one frame held and one released. The
 * fixture keeps the challenge settings and record state so that every change comes back after the
 * test.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "system/input.h"
#include "shell/scene_manager.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/ranking_genres.h"
#include "files/system_data.h"
#include "gfx/display.h"
#include "records/data_record.h"
#include "scenes/challenge_scene.h"
#include "scenes/menu_cursor.h"
#include "tests/gfx/gfx_support.h"
#include "tests/scenes/menu_scene_test.h"
#include "records/record_context.h"

namespace {

// Adds the challenge settings and the record reading state to what the menu fixture restores.
class ChallengeTest : public MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        // A fatal failure in the base setup, such as a display that did not come up, ends setup
        // here.
        if (HasFatalFailure()) return;
        m_State.Keep(GameData.SystemData.m_nChallengeCount);
        m_State.Keep(GameData.SystemData.m_bChallengeAllOpen);
        // A stage started reads its file.
        m_State.Keep(RecordContext);
        m_State.Keep(RecordReading);
    }
};

TEST(ChallengeFile, NumberInTwoDigits)
{
    // The number is padded to at least two digits: 7 gives 07, and 120 keeps all three.
    EXPECT_EQ(ChallengeFileName(7), "data\\stg4\\c07-1.stg4");
    EXPECT_EQ(ChallengeFileName(40), "data\\stg4\\c40-1.stg4");
    EXPECT_EQ(ChallengeFileName(120), "data\\stg4\\c120-1.stg4");
}

// The rows the list offers: the open challenges, or all of them; the cursor
// stops on the last. A missing file keeps the screen with a box.
TEST_F(ChallengeTest, ListStopsAtTheLastOpenChallengeAndAMissingFileKeepsTheScreen)
{
    struct Row {
        // Here allOpen chooses all challenges or only the open ones, downs counts down presses,
        // and wantRow and wantOffset are the zero-based cursor row and first shown row.
        int allOpen, count, open, downs, wantRow, wantOffset;
    };
    // Traced: with only 2 of 40 open, 5 downs stop at row 1. With all 40 open, 12 downs reach row
    // 12 at offset 3, nine rows below the top, the same distance as 105 at 96.
    const Row table[] = {
        {0, 40, 2, 5, 1, 0},       {1, 40, 2, 12, 12, 3},
        {1, 40, 2, 45, 39, 30},  // the last page shows 31 to 40
        {1, 150, 2, 105, 105, 96}, {0, 150, 120, 125, 119, 110},
    };
    for (const Row& t : table) {
        SCOPED_TRACE(testing::Message() << t.allOpen << " " << t.downs);
        GameData.SystemData.m_bChallengeAllOpen = t.allOpen;
        GameData.SystemData.m_nChallengeCount = t.count;
        GameData.GameProgress.Reset();
        GameData.GameProgress.m_nChallengeOpen = t.open;
        m_State.Set(SceneManager.m_nNextScene, -1);
        cChallengeSelectScene scene;
        scene.Init();
        scene.m_nState = cChallengeSelectScene::STATE_SELECT;
        for (int k = 0; k < t.downs; ++k) Press(scene, INPUT_DOWN, 0);
        EXPECT_EQ(scene.m_Cursor.m_lpCurrent->nRow, t.wantRow);
        EXPECT_EQ(scene.m_nScrollOffset, t.wantOffset);
        BoxCapture::texts.clear();
        // No stage file is written here, so confirm fails to load: the state stays, no next scene
        // is set, and one box names the 1-based challenge wantRow + 1.
        Press(scene, 0, 1);
        EXPECT_EQ(scene.m_nState, cChallengeSelectScene::STATE_SELECT);
        EXPECT_EQ(SceneManager.m_nNextScene, -1);
        ASSERT_EQ(BoxCapture::texts.size(), 1u);
        EXPECT_TRUE(Has(BoxCapture::texts[0], ChallengeFileName(t.wantRow + 1))) << BoxCapture::texts[0];
        BoxCapture::texts.clear();
        // Button 2 cancels to the title.
        Press(scene, 0, 2);
        EXPECT_EQ(scene.m_nState, cChallengeSelectScene::STATE_FADEOUT);
        EXPECT_EQ(SceneManager.m_nNextScene, SCENE_TITLE);
    }
}

// With no challenge open the cursor stands on challenge 1, and confirm plays
// it all the same; only a file that cannot be loaded keeps the list, with
// its box.
TEST_F(ChallengeTest, ConfirmWithNoChallengeOpenPlaysTheFirst)
{
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\stg4", nullptr);
    m_State.Keep(GameData.GameProgress);
    m_State.Keep(GameData.StageData);
    m_State.Keep(GameData.PlayStageData);
    m_State.Keep(GameData.SystemData.m_DefaultLives);
    m_State.Keep(GameData.SystemData.m_InfiniteLives);
    // Three lives, not infinite, so the lives count can be checked below.
    GameData.SystemData.m_bChallengeAllOpen = 0;
    GameData.SystemData.m_nChallengeCount = 3;
    GameData.SystemData.m_InfiniteLives[PLAYMODE_CHALLENGE] = 0;
    GameData.SystemData.m_DefaultLives[PLAYMODE_CHALLENGE] = 3;
    struct Row {
        bool fileThere;
        int wantState, wantNext;
        size_t wantBoxes;
    };
    const Row table[] = {
        {true, cChallengeSelectScene::STATE_FADEOUT, SCENE_STAGE, 0},
        {false, cChallengeSelectScene::STATE_SELECT, -1, 1},
    };
    for (const Row& t : table) {
        SCOPED_TRACE(t.fileThere);
        // The file written carries the suffix "_000", while the box on failure names the path
        // without it.
        if (t.fileThere)
            WritePlayableStage("data\\stg4\\c01-1.stg4_000");
        else
            DeleteFileA("data\\stg4\\c01-1.stg4_000");
        GameData.GameProgress.Reset();
        // No challenge open and no stage yet, so the cursor starts on challenge 1.
        GameData.GameProgress.m_nChallengeOpen = 0;
        GameData.GameProgress.m_nStageNo = 0;
        m_State.Set(SceneManager.m_nNextScene, -1);
        BoxCapture::texts.clear();
        cChallengeSelectScene scene;
        scene.Init();
        scene.m_nState = cChallengeSelectScene::STATE_SELECT;
        Press(scene, 0, MENU_CONFIRM);
        EXPECT_EQ(scene.m_nState, t.wantState);
        EXPECT_EQ(SceneManager.m_nNextScene, t.wantNext);
        ASSERT_EQ(BoxCapture::texts.size(), t.wantBoxes);
        if (t.fileThere) {
            // Challenge 1 is played as stage 1, and with a default of 3 lives the progress holds
            // 2.
            EXPECT_EQ(GameData.GameProgress.m_nStageNo, 1);
            EXPECT_EQ(GameData.GameProgress.m_nLives, 2);
        } else {
            EXPECT_TRUE(Has(BoxCapture::texts[0], "ステージファイル data\\stg4\\c01-1.stg4 が読み込めません！"))
                << BoxCapture::texts[0];
        }
    }
    // Removes the stage file so that later tests do not find it, and clears the boxes.
    DeleteFileA("data\\stg4\\c01-1.stg4_000");
    BoxCapture::texts.clear();
}

// Buttons 3 and 4 act once per press however long they are held.
TEST_F(ChallengeTest, RankingButtonsActOncePerPress)
{
    // Keep returns the kept object, so this Reset acts on the progress that will be restored.
    m_State.Keep(GameData.GameProgress).Reset();
    m_State.Keep(GameData.SystemData.m_ModeSettings);
    GameData.SystemData.m_ModeSettings[PLAYMODE_CHALLENGE].m_bRanking = 1;
    // Every genre is enabled so that a genre step always has a next genre.
    GameData.SystemData.m_ModeSettings[PLAYMODE_CHALLENGE].m_Genres.assign(RANKING_GENRES, 1);
    m_State.Set(SceneManager.m_nPlayMode, PLAYMODE_CHALLENGE);
    m_State.Set(SceneManager.m_bRankingOn, 0);
    GameData.SystemData.m_nChallengeCount = 3;
    cChallengeSelectScene scene;
    scene.Init();
    scene.m_nState = cChallengeSelectScene::STATE_SELECT;
    CheckRankingButtonsActOncePerPress(scene);
    // Neither ranking button leaves the selection state.
    EXPECT_EQ(scene.m_nState, cChallengeSelectScene::STATE_SELECT);
}

}  // namespace
