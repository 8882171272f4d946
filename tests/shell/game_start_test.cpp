/*
 * Checks that StartStageFile refuses a stage file it cannot read (a plain text file, a short byte
 * run, a missing path) with exactly one box and a zero result, and leaves the game progress, the
 * working stage and the play copy untouched.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/stage_file.h"
#include "records/data_record.h"
#include "shell/game_start.h"
#include "tests/gfx/gfx_support.h"
#include "tests/support/program_state.h"
#include "tests/support/test_dir.h"
#include "records/record_context.h"

namespace {

// A stage file that cannot be played is refused with a box, and the game
// stays as it was: the progress, the working stage and the play copy.
TEST(StartStageFile, RefusedFileChangesNothing)
{
    ScopedTestDir dir;
    BoxCapture boxes;
    ProgramState state;
    // The record globals and game data kept here are put back after the test, so each row's
    // changes stay inside it.
    state.Keep(RecordContext);
    state.Keep(RecordReading);
    state.Set(RecordContext.nDataVersion, DATA_VERSION);
    state.Keep(GameData.GameProgress);
    state.Keep(GameData.StageData);
    state.Keep(GameData.PlayStageData);
    CreateDirectoryA("data", nullptr);
    CreateDirectoryA("data\\stg4", nullptr);
    CreateDirectoryA("user_data", nullptr);
    CreateDirectoryA("user_data\\rpl4", nullptr);
    // Plain text in place of a stage record; the first row expects the box that calls this exact
    // path damaged.
    ASSERT_TRUE(WriteFileText("user_data\\rpl4\\play.rpl4_708", "replay"));
    ASSERT_TRUE(WriteFileBytes("data\\stg4\\cut.stg4_708", HexBytes("c4020000 05000000 01")));
    struct Row {
        const char* path;
        const char* box;  // part of the box's text
    };
    const Row table[] = {
        {"user_data\\rpl4\\play.rpl4_708", "ステージファイル user_data\\rpl4\\play.rpl4_708 が破損しています！"},
        {"data\\stg4\\cut.stg4_708", "ステージファイル"},
        {"data\\stg4\\missing.stg4_708", "ステージファイル"},
    };
    for (const Row& t : table) {
        SCOPED_TRACE(t.path);
        // Cleared on each row, so the single-box check counts only this path's boxes.
        BoxCapture::texts.clear();
        // Known values that a refused start would have to change for the checks below to fail.
        GameData.GameProgress.Reset();
        GameData.GameProgress.m_nLap = 5;
        GameData.GameProgress.m_nLives = 2;
        GameData.StageData.m_sPath = "before";
        GameData.PlayStageData.m_sPath = "play before";
        EXPECT_EQ(StartStageFile(t.path, 0, 0), 0);
        ASSERT_EQ(BoxCapture::texts.size(), 1u);
        EXPECT_TRUE(Has(BoxCapture::texts[0], t.box)) << BoxCapture::texts[0];
        EXPECT_EQ(GameData.GameProgress.m_nLap, 5);
        EXPECT_EQ(GameData.GameProgress.m_nLives, 2);
        EXPECT_EQ(GameData.StageData.m_sPath, "before");
        EXPECT_EQ(GameData.PlayStageData.m_sPath, "play before");
    }
}

}  // namespace
