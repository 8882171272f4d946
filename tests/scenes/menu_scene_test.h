#pragma once
// The fixture of the menu screens' tests: a Direct3D display in the test
// window, the data version as start-up sets it, and player 1's input with the
// menus' key repeat; the display goes down afterwards, and the program state
// the test changed (m_State) comes back.
#include <gtest/gtest.h>

#include <string>

#include "system/input.h"
#include "shell/scene_base.h"
#include "shell/main_window.h"
#include "shell/scene_manager.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/ranking_genres.h"
#include "gfx/display.h"
#include "records/data_record.h"
#include "records/stage_data.h"
#include "tests/gfx/gfx_support.h"
#include "tests/support/display_keeper.h"
#include "tests/support/program_state.h"
#include "tests/support/thread_keeper.h"

class MenuScreenTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The screens load their pictures into the program's surface tables
        // and hand stage loading to its thread.
        KeepSurfaceTables(m_State);
        KeepThreads(m_State);
        ASSERT_TRUE(Up(1));
        m_State.Set(RecordContext.nDataVersion, DATA_VERSION);
        // The version of the last file a screen read or saved.
        m_State.Keep(RecordReading.nFileVersion);
        m_State.Keep(Inputs.Players).assign(1, cInput());
        Inputs.Players[0].SetRepeat(18, 6);
        // The stand-in window threads of the tests answer requests here.
        m_State.Keep(MainWindow.Replies.bNameEntryDone);
        m_State.Keep(MainWindow.Replies.bDialogDone);
        m_State.Keep(MainWindow.Replies.bDialogLoaded);
        m_State.Keep(MainWindow.Replies.bDialogRefused);
        // What the screens under test write as they hand over to the next:
        // left behind, the next test would start from another screen.
        m_State.Keep(SceneManager.m_nCurrentScene);
        m_State.Keep(SceneManager.m_nPreviousScene);
        m_State.Keep(SceneManager.m_nNextScene);
        m_State.Keep(SceneManager.m_nChallengeSelect);
        m_State.Keep(SceneManager.m_nPlayMode);
        m_State.Keep(SceneManager.m_bRankingOn);
        m_State.Keep(SceneManager.m_Pacing);
        m_State.Keep(SceneManager.m_PaletteAnimation);
        // The palettes a map or stage read brings.
        m_State.Keep(RecordContext.nPaletteBlocks);
        m_State.Keep(RecordContext.nPaletteCharas);
        m_State.Keep(RecordContext.nPaletteItems);
        m_State.Keep(RecordContext.Palettes);
        m_State.Keep(GameData.GameProgress);
    }
    void TearDown() override
    {
        DDUnInit();
        DisplayTest::TearDown();
    }
    // One frame with the direction and button words held, then one with
    // everything released.
    void Press(cScene& screen, int direction, int buttons)
    {
        Hold(direction, buttons);
        screen.Run();
        Hold(0, 0);
        screen.Run();
    }
    // One press of the buttons held for that many frames, then one frame
    // with everything released.
    void HoldFor(cScene& screen, int buttons, int frames)
    {
        Hold(0, buttons);
        for (int k = 0; k < frames; ++k) screen.Run();
        Hold(0, 0);
        screen.Run();
    }
    // Buttons 3 and 4 of a screen that shows a ranking board, each pressed
    // and held for eight frames: one press of button 3 shows the board and
    // a second hides it, one press of button 4 steps one genre on.
    void CheckRankingButtonsActOncePerPress(cScene& screen)
    {
        GameData.GameProgress.m_bShowRanking = 0;
        HoldFor(screen, MENU_RANKING_SWITCH, 8);
        EXPECT_EQ(GameData.GameProgress.m_bShowRanking, 1);
        HoldFor(screen, MENU_RANKING_SWITCH, 8);
        EXPECT_EQ(GameData.GameProgress.m_bShowRanking, 0);
        const int genre = GameData.GameProgress.m_nRankingGenre;
        HoldFor(screen, MENU_RANKING_GENRE, 8);
        EXPECT_EQ(GameData.GameProgress.m_nRankingGenre, (genre + 1) % RANKING_GENRES);
    }
    // A stage file with its hero, as the editor writes one.
    static void WritePlayableStage(const std::string& path)
    {
        cStageData stage;
        stage.m_PlacedCharas.resize(1);
        stage.m_PlacedCharas[0].m_cControl = CHARA_PLAYER;
        ASSERT_EQ(stage.SaveFile(path), 1) << path;
    }
    // Player 1's direction and button words from now on.
    void Hold(int direction, int buttons)
    {
        m_State.Set(Inputs.Players[0].m_wDirection, static_cast<int16_t>(direction));
        m_State.Set(Inputs.Players[0].m_wButtons, static_cast<int16_t>(buttons));
    }

    ProgramState m_State;
};
