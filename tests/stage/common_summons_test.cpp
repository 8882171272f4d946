// A definition of the common palette whose commands name rows of the stage
// palette: start-up reads the palette before any stage exists, and the stage
// played then gets those rows, never its empty row 0. (Start-up's reader
// runs in the Windows program only.)
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <string>

#include "shell/load_stage.h"
#include "shell/palette_startup.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "records/command_labels.h"
#include "stage/scene/stage_scene.h"
#include "tests/stage/sample_plays.h"
#include "tests/support/message_sink.h"
#include "tests/support/test_dir.h"
#include "tools/sample/definitions.h"
#include "records/data_record.h"
#include "tests/support/program_state.h"

namespace {

const char STAGE_BLOCK[] = "ステージのレンガ";
const char STAGE_CHARA[] = "ステージのリフト";
const char STAGE_ITEM[] = "ステージのコイン";
const int STAGE_COIN_SCORE = 777;

// A summon of row 1 of the stage palette's block, character or item list,
// offset pixels ahead of a hero facing right.
cCommandData SummonFirstStageRow(int kind, int offset)
{
    cCommandData c;
    c.m_cKind = static_cast<int8_t>(kind);
    c.m_Params.resize(static_cast<size_t>(aCommandLabel[kind].nParams));
    NewEdShot(c.m_pShot);
    c.m_pShot->m_cCount = 1;
    c.m_pShot->m_cPalette = PALETTE_STAGE;
    c.m_pShot->m_sPaletteIndex = 1;
    c.m_pShot->m_sOffsetX = static_cast<int16_t>(-offset);
    return c;
}

}  // namespace

TEST(CommonPaletteSummons, ACommonHeroSummonsAndTakesTheFirstRowsOfTheStagePlayed)
{
    ScopedTestDir dir;
    ScopedMainWindow window;
    ProgramState state;
    state.Keep(RecordReading);  // the stage files read
    SampleGame game;
    ASSERT_TRUE(CreateDirectoryA("data", nullptr));
    ASSERT_TRUE(CreateDirectoryA("data\\stg4", nullptr));

    // The stage: the sample's flat meadow, with a first row of its own in
    // each list of its palette.
    cStageData stage = *game.Stage("Meadow.stg4_000");
    stage.m_Blocks.resize(2);
    stage.m_Blocks[1] = GameData.CommonPalette.m_Blocks[ROW_BRICK];
    stage.m_Blocks[1].m_sName = STAGE_BLOCK;
    stage.m_Charas.resize(2);
    stage.m_Charas[1] = GameData.CommonPalette.m_Charas[ROW_LIFT];
    stage.m_Charas[1].m_sName = STAGE_CHARA;
    stage.m_Items.resize(2);
    stage.m_Items[1] = GameData.CommonPalette.m_Items[ROW_COIN];
    stage.m_Items[1].m_sName = STAGE_ITEM;
    stage.m_Items[1].m_Commands[0].m_Params[7] = STAGE_COIN_SCORE;  // its "ステータスの操作" adds this score

    // The common palette: the hero's button 2 summons the stage's first
    // block, character and item ahead of it, and takes the stage's first item.
    cPaletteData palette = GameData.CommonPalette;
    cCommandData take;
    take.m_cKind = FLOWCMD_GET_ITEM;
    take.m_Params = {PALETTE_STAGE, 1};
    palette.m_Charas[ROW_HERO].m_Flows[3].m_Commands = {SummonFirstStageRow(FLOWCMD_SUMMON_BLOCK, 64),
                                                        SummonFirstStageRow(FLOWCMD_SUMMON_CHARA, 160),
                                                        SummonFirstStageRow(FLOWCMD_SUMMON_ITEM, 256), take};
    // Written as the editor writes it, with a stage open.
    RegisterPalette(PALETTE_STAGE, stage.Lists());
    ASSERT_EQ(palette.SaveFile("data\\CommonPalette.cplt4"), 1);

    // Start-up: no stage read yet.
    GameData.StageData = cStageData();
    ASSERT_TRUE(LoadCommonPalette("data\\CommonPalette.cplt4"));
    const cFlowData& read = GameData.CommonPalette.m_Charas[ROW_HERO].m_Flows[3];
    ASSERT_EQ(read.m_Commands.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read.m_Commands[i].m_pShot->m_sPaletteIndex, 1) << i;
    EXPECT_EQ(read.m_Commands[3].m_Params[1], 1);

    // The stage read for play, its hero taking its flows from the common palette.
    ASSERT_EQ(stage.SaveFile("data\\stg4\\Summons.stg4_000"), 1);
    ASSERT_EQ(LoadStage("data\\stg4\\Summons.stg4_000", false, &GameData.PlayStageData), 1);

    bool block = false, chara = false, item = false;
    int score = -1;
    game.m_lpAfterFrame = [&](const cStageScene& scene, int) {
        for (size_t i = 0; i < scene.m_BlockMap.Size(); ++i)
            block = block || scene.m_BlockMap[i].m_sName == STAGE_BLOCK;
        for (const cNpc& c : scene.m_CharaList) chara = chara || c.m_Def.m_sName == STAGE_CHARA;
        for (const cItem& i : scene.m_ItemList) item = item || i.m_ItemData.m_sName == STAGE_ITEM;
        score = GameData.GameProgress.m_nScore;
    };
    game.m_nMaxPlayFrames = 40;
    game.Play(".10 F3 .20", StageFileModes(), 0);
    EXPECT_TRUE(block);
    EXPECT_TRUE(chara);
    EXPECT_TRUE(item);
    EXPECT_EQ(score, STAGE_COIN_SCORE);
}

#endif
