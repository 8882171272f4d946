#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "system/input.h"
#include "base/log.h"
#include "shell/scene_manager.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/ranking_genres.h"
#include "files/save_slots.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "files/world_map.h"
#include "gfx/display.h"
#include "gfx/surface_tables.h"
#include "gfx/transparent_colour.h"
#include "records/data_record.h"
#include "records/stage_data.h"
#include "scenes/menu_cursor.h"
#include "scenes/world_map_menu_scene.h"
#include "scenes/title_scene.h"
#include "scenes/world_map_scene.h"
#include "tests/gfx/gfx_support.h"
#include "tests/scenes/menu_scene_test.h"
#include "tests/support/test_dir.h"

namespace {

// A map of 6 by 3 cells: row 1 is a road of passable chips between walls of
// impassable ones. On the road: a stage at (2, 1) that must be cleared before
// it can be walked over, a wall entry at (4, 1), and at (5, 1) a stage that
// may be passed.
//
//   col  0   1   2      3   4     5
//   row1 .   .   [S1]   .   [W]   [S2 passable]
class WorldMapScreenTest : public MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        if (HasFatalFailure()) return;
        CreateDirectoryA("data", nullptr);
        CreateDirectoryA("data\\stg4", nullptr);
        CreateDirectoryA("user_data", nullptr);
        CreateDirectoryA("user_data\\story", nullptr);

        m_State.Keep(GameData.WorldMap).SetDefault();
        ASSERT_EQ(GameData.WorldMap.SetSize(6, 3), 1);
        for (int x = 0; x < 6; ++x)
            GameData.WorldMap.m_Cells[static_cast<size_t>(x + (1 << GameData.WorldMap.m_nShift))] = 5;
        GameData.WorldMap.m_Points.clear();
        AddPoint(2, 1, WORLD_STAGE, 1, 0, "data\\stg4\\one.stg4");
        AddPoint(4, 1, WORLD_WALL, 0, 0, "");
        AddPoint(5, 1, WORLD_STAGE, 2, 1, "data\\stg4\\two.stg4");

        m_State.Keep(GameData.GameProgress).Reset();
        m_State.Keep(GameData.StageData);
        // Entering a stage makes its play copy.
        m_State.Keep(GameData.PlayStageData);
        m_State.Set(SceneManager.m_nPreviousScene, SCENE_TITLE);
        m_State.Set(SceneManager.m_nNextScene, -1);
        m_State.Set(SceneManager.m_nPlayMode, PLAYMODE_STORY);
        m_State.Set(SceneManager.m_bRankingOn, 0);
        m_State.Set(SceneManager.m_nFadeStep, 64);
        // The lives, the map's menu and the slots listed, which the tests
        // and the saves change.
        m_State.Keep(GameData.SystemData);
        m_State.Keep(GameData.SaveSlotList);
    }
    static void AddPoint(int x, int y, int kind, int clearNo, int passable, const char* file)
    {
        cWorldMapPoint point;
        point.m_nX = x;
        point.m_nY = y;
        point.m_Stages.assign(1, cWorldMapStage());
        cWorldMapStage& entry = point.m_Stages[0];
        entry.m_nKind = kind;
        entry.m_nClearNo = clearNo;
        entry.m_bPassable = passable;
        entry.m_sCaption = "caption";
        entry.m_sStageFile = file;
        GameData.WorldMap.m_Points.push_back(point);
    }
    // The map opened with the walker at (x, y), past its fade-in.
    void Open(cWorldMapScene& map, int x, int y)
    {
        GameData.GameProgress.m_nMapX = x;
        GameData.GameProgress.m_nMapY = y;
        map.Init();
        map.m_nState = cWorldMapScene::STATE_MAP;
    }
    // Runs frames until the fade-in is over.
    void FadeIn(cWorldMapScene& map)
    {
        map.Run();
        for (int k = 0; k < 100 && map.m_nState == cWorldMapScene::STATE_FADEIN; ++k) map.Run();
    }
    static int Column(const cWorldMapScene& map) { return map.m_Cursor.m_lpCurrent->nColumn; }
};

// One step from a cell: where the walker ends, which way it faces, and
// whether the stage question opened.
TEST_F(WorldMapScreenTest, WalkerStepsAndRefusals)
{
    struct Row {
        const char* what;
        int x, direction, cleared, wantX, wantY, wantFacing, wantState;
    };
    const Row table[] = {
        {"left edge", 0, INPUT_LEFT, 0, 0, 1, cWorldMapScene::FACE_LEFT, cWorldMapScene::STATE_MAP},
        {"road", 0, INPUT_RIGHT, 0, 1, 1, cWorldMapScene::FACE_RIGHT, cWorldMapScene::STATE_MAP},
        {"impassable chip", 1, INPUT_UP, 0, 1, 1, cWorldMapScene::FACE_UP, cWorldMapScene::STATE_MAP},
        {"wall entry", 3, INPUT_RIGHT, 0, 3, 1, cWorldMapScene::FACE_RIGHT, cWorldMapScene::STATE_MAP},
        {"uncleared stage", 3, INPUT_LEFT, 0, 2, 1, cWorldMapScene::FACE_LEFT, cWorldMapScene::STATE_CONFIRM},
        {"cleared stage", 3, INPUT_LEFT, 1, 2, 1, cWorldMapScene::FACE_LEFT, cWorldMapScene::STATE_MAP},
        {"bottom edge onto wall chips", 0, INPUT_DOWN, 0, 0, 1, cWorldMapScene::FACE_DOWN, cWorldMapScene::STATE_MAP},
    };
    for (const Row& t : table) {
        SCOPED_TRACE(t.what);
        GameData.GameProgress.Reset();
        GameData.GameProgress.m_ClearFlags[1] = t.cleared;
        m_State.Set(Inputs.Players[0], cInput());  // no key held over from the row before
        Inputs.Players[0].SetRepeat(18, 6);
        cWorldMapScene map;
        Open(map, t.x, 1);
        const int viewX = map.m_nViewX;
        m_State.Set(Inputs.Players[0].m_wDirection, static_cast<int16_t>(t.direction));
        map.Run();
        m_State.Set(Inputs.Players[0].m_wDirection, 0);
        EXPECT_EQ(map.m_nFacing, t.wantFacing);
        EXPECT_EQ(map.m_nState, t.wantState);
        if (t.wantState == cWorldMapScene::STATE_CONFIRM) {
            EXPECT_EQ(map.m_Cursor.m_Levels.size(), 2u);
            EXPECT_EQ(GameData.GameProgress.m_nMapX, t.wantX);
            continue;
        }
        EXPECT_EQ(Column(map), t.wantX);
        EXPECT_EQ(map.m_Cursor.m_lpCurrent->nRow, t.wantY);
        EXPECT_EQ(map.m_Cursor.m_lpCurrent->nX, 288);
        EXPECT_EQ(map.m_Cursor.m_lpCurrent->nY, 224);
        EXPECT_EQ(map.m_nViewX, t.wantX - 9);
        if (t.wantX == t.x) {
            EXPECT_EQ(map.m_nViewX, viewX);
        } else {
            EXPECT_EQ(GameData.GameProgress.m_nMapSafeX, t.x);
            EXPECT_EQ(GameData.GameProgress.m_nMapFacing, t.wantFacing);
        }
    }
}

// Stepping onto the uncleared stage asks at once; refusing, or a file that
// cannot be loaded, puts the walker back where it came from. A cleared stage
// that cannot be replayed ignores confirm; the passable one can be walked
// over and asked for.
TEST_F(WorldMapScreenTest, QuestionRefusedPutsTheWalkerBack)
{
    cWorldMapScene map;
    Open(map, 3, 1);
    Press(map, INPUT_LEFT, 0);
    ASSERT_EQ(map.m_nState, cWorldMapScene::STATE_CONFIRM);
    ASSERT_EQ(BoxCapture::texts.size(), 1u);  // the stage file is missing
    EXPECT_TRUE(Has(BoxCapture::texts[0], "one.stg4")) << BoxCapture::texts[0];
    EXPECT_EQ(map.m_Cursor.m_lpCurrent->nRow, 1);
    Press(map, INPUT_UP, 0);
    EXPECT_EQ(map.m_Cursor.m_lpCurrent->nRow, 0);
    Press(map, 0, 1);  // "play" without a stage loaded only leaves the question
    EXPECT_EQ(map.m_nState, cWorldMapScene::STATE_MAP);
    EXPECT_EQ(SceneManager.m_nNextScene, -1);
    EXPECT_EQ(map.m_Cursor.m_Levels.size(), 1u);
    EXPECT_EQ(Column(map), 3);

    GameData.GameProgress.m_ClearFlags[1] = 1;
    Press(map, INPUT_LEFT, 0);
    EXPECT_EQ(Column(map), 2);
    Press(map, 0, 1);
    EXPECT_EQ(map.m_nState, cWorldMapScene::STATE_MAP);
    GameData.GameProgress.m_ClearFlags[1] = 0;

    cWorldMapScene passable;
    Open(passable, 5, 1);
    EXPECT_EQ(passable.m_nState, cWorldMapScene::STATE_MAP);
    Press(passable, 0, 0);
    EXPECT_EQ(passable.m_nState, cWorldMapScene::STATE_MAP);
    Press(passable, 0, 1);
    EXPECT_EQ(passable.m_nState, cWorldMapScene::STATE_CONFIRM);
    Press(passable, 0, 2);
    EXPECT_EQ(passable.m_nState, cWorldMapScene::STATE_MAP);
    EXPECT_EQ(Column(passable), 5);
    EXPECT_EQ(BoxCapture::texts.size(), 2u);
    BoxCapture::texts.clear();
}

// Choosing the stage hands over to stage play with the progress set for it.
TEST_F(WorldMapScreenTest, EnteringAStageHandsOverToStagePlay)
{
    WritePlayableStage("data\\stg4\\one.stg4_003");
    GameData.SystemData.m_DefaultLives[PLAYMODE_STORY] = 4;
    GameData.SystemData.m_bStoryKeepLives = 0;
    GameData.GameProgress.m_nLives = 1;
    cWorldMapScene map;
    Open(map, 3, 1);
    Press(map, INPUT_LEFT, 0);
    ASSERT_EQ(map.m_nState, cWorldMapScene::STATE_CONFIRM);
    EXPECT_TRUE(BoxCapture::texts.empty());
    Press(map, INPUT_UP, 0);
    m_State.Set(Inputs.Players[0].m_wButtons, 1);
    map.Run();
    EXPECT_EQ(map.m_nState, cWorldMapScene::STATE_FADEOUT);
    EXPECT_EQ(SceneManager.m_nNextScene, SCENE_STAGE);
    EXPECT_EQ(GameData.GameProgress.m_nMapX, 2);
    EXPECT_EQ(GameData.GameProgress.m_nMapFacing, cWorldMapScene::FACE_LEFT);
    EXPECT_EQ(GameData.GameProgress.m_nStageNo, 1);
    EXPECT_EQ(GameData.GameProgress.m_nArea, 1);
    EXPECT_EQ(GameData.GameProgress.m_nStartLives, 4);
    EXPECT_EQ(GameData.GameProgress.m_sStageKey, "data\\stg4\\one.");
    EXPECT_EQ(GameData.WorldMap.FindStageRef(GameData.GameProgress.m_nMapStageRef),
              &GameData.WorldMap.m_Points[0].m_Stages[0]);
    for (int k = 0; k < 100 && SceneManager.m_nCurrentScene != SCENE_STAGE; ++k) map.Run();
    EXPECT_EQ(SceneManager.m_nCurrentScene, SCENE_STAGE);
    EXPECT_EQ(SceneManager.m_nPreviousScene, SCENE_WORLDMAP);
}

// A walker standing on a stage that cannot be walked over starts it as soon
// as the map has faded in, except when coming from the world-map menu; a
// forced stage whose file is missing leaves the walker on the cell it came
// from instead of ending the game.
TEST_F(WorldMapScreenTest, ForcedStageStartsAfterTheFadeIn)
{
    WritePlayableStage("data\\stg4\\one.stg4_000");
    struct Row {
        int previous;
        bool fileThere;
        int wantState, wantNext, wantX;
    };
    const Row table[] = {
        {SCENE_TITLE, true, cWorldMapScene::STATE_FADEOUT, SCENE_STAGE, 2},
        {SCENE_WORLDMAP_MENU, true, cWorldMapScene::STATE_MAP, -1, 2},
        {SCENE_TITLE, false, cWorldMapScene::STATE_MAP, -1, 3},
    };
    for (const Row& t : table) {
        SCOPED_TRACE(t.previous * 10 + t.fileThere);
        if (!t.fileThere) DeleteFileA("data\\stg4\\one.stg4_000");
        BoxCapture::texts.clear();
        GameData.GameProgress.Reset();
        GameData.GameProgress.m_nMapSafeX = 3;
        GameData.GameProgress.m_nMapSafeY = 1;
        GameData.GameProgress.m_nMapX = 2;
        GameData.GameProgress.m_nMapY = 1;
        m_State.Set(SceneManager.m_nPreviousScene, t.previous);
        m_State.Set(SceneManager.m_nNextScene, -1);
        cWorldMapScene map;
        FadeIn(map);
        EXPECT_EQ(map.m_nState, t.wantState);
        EXPECT_EQ(SceneManager.m_nNextScene, t.wantNext);
        EXPECT_EQ(Column(map), t.wantX);
        EXPECT_EQ(BoxCapture::texts.size(), t.fileThere ? 0u : 1u);
        if (!t.fileThere) {
            EXPECT_EQ(GameData.GameProgress.m_nMapX, 3);
            Press(map, 0, 0);
            EXPECT_EQ(map.m_nState, cWorldMapScene::STATE_MAP);
        }
    }
    BoxCapture::texts.clear();
}

// A new story from the title whose start cell holds the first stage, which
// cannot be walked over, and whose file is missing: after the box the walker
// stands on the start cell, not on some cell of an earlier game, and the
// stage is not asked for again while it stays there: cancel opens the
// world-map menu. Back from the menu the map asks once more (a second box),
// then the same holds; stepping off and back asks again.
TEST_F(WorldMapScreenTest, NewGameWithTheFirstStageMissingStaysOnTheStartWithTheMenuReachable)
{
    GameData.WorldMap.m_nStartX = 2;
    GameData.WorldMap.m_nStartY = 1;
    GameData.GameProgress.m_nMapSafeX = 5;  // left over from the game before
    GameData.GameProgress.m_nMapSafeY = 1;
    m_State.Set(SceneManager.m_nGameKind, START_NEW_STORY);
    {
        cTitleScene title;
        title.Init();
        title.m_nState = cTitleScene::STATE_MENU;
        Press(title, 0, MENU_CONFIRM);
        ASSERT_EQ(SceneManager.m_nNextScene, SCENE_WORLDMAP);
    }
    m_State.Set(SceneManager.m_nNextScene, -1);
    BoxCapture::texts.clear();
    {
        cWorldMapScene map;
        FadeIn(map);
        EXPECT_EQ(map.m_nState, cWorldMapScene::STATE_MAP);
        EXPECT_EQ(SceneManager.m_nNextScene, -1);
        ASSERT_EQ(BoxCapture::texts.size(), 1u);
        EXPECT_TRUE(Has(BoxCapture::texts[0], "one.stg4")) << BoxCapture::texts[0];
        EXPECT_EQ(Column(map), 2);
        EXPECT_EQ(map.m_Cursor.m_lpCurrent->nRow, 1);
        EXPECT_EQ(GameData.GameProgress.m_nMapX, 2);
        EXPECT_EQ(GameData.GameProgress.m_nMapY, 1);
        for (int k = 0; k < 5; ++k) Press(map, 0, 0);
        EXPECT_EQ(map.m_nState, cWorldMapScene::STATE_MAP);
        EXPECT_EQ(BoxCapture::texts.size(), 1u);
        Hold(0, MENU_CANCEL);
        map.Run();
        Hold(0, 0);
        EXPECT_EQ(map.m_nState, cWorldMapScene::STATE_FADEOUT);
        EXPECT_EQ(SceneManager.m_nNextScene, SCENE_WORLDMAP_MENU);
        EXPECT_EQ(BoxCapture::texts.size(), 1u);
    }

    m_State.Set(SceneManager.m_nPreviousScene, SCENE_WORLDMAP_MENU);
    m_State.Set(SceneManager.m_nNextScene, -1);
    cWorldMapScene again;
    FadeIn(again);
    Press(again, 0, 0);
    EXPECT_EQ(again.m_nState, cWorldMapScene::STATE_CONFIRM);
    EXPECT_EQ(BoxCapture::texts.size(), 2u);
    Press(again, 0, MENU_CANCEL);
    for (int k = 0; k < 5; ++k) Press(again, 0, 0);
    EXPECT_EQ(again.m_nState, cWorldMapScene::STATE_MAP);
    EXPECT_EQ(Column(again), 2);
    EXPECT_EQ(BoxCapture::texts.size(), 2u);
    Press(again, INPUT_RIGHT, 0);
    Press(again, INPUT_LEFT, 0);
    EXPECT_EQ(again.m_nState, cWorldMapScene::STATE_CONFIRM);
    EXPECT_EQ(BoxCapture::texts.size(), 3u);
    Press(again, 0, MENU_CANCEL);
    EXPECT_EQ(Column(again), 3);
    Hold(0, MENU_CANCEL);
    again.Run();
    EXPECT_EQ(again.m_nState, cWorldMapScene::STATE_FADEOUT);
    EXPECT_EQ(SceneManager.m_nNextScene, SCENE_WORLDMAP_MENU);
    BoxCapture::texts.clear();
}

// Buttons 3 and 4 act once per press however long they are held, on the map
// and in the stage question alike; confirm pressed while button 3 is still
// held asks for the stage all the same.
TEST_F(WorldMapScreenTest, RankingButtonsActOncePerPress)
{
    m_State.Keep(GameData.SystemData.m_ModeSettings);
    GameData.SystemData.m_ModeSettings[PLAYMODE_STORY].m_bRanking = 1;
    GameData.SystemData.m_ModeSettings[PLAYMODE_STORY].m_Genres.assign(RANKING_GENRES, 1);
    cWorldMapScene map;
    Open(map, 5, 1);  // on the stage that may be passed
    CheckRankingButtonsActOncePerPress(map);

    Hold(0, MENU_RANKING_SWITCH);
    map.Run();
    EXPECT_EQ(GameData.GameProgress.m_bShowRanking, 1);
    Hold(0, MENU_RANKING_SWITCH | MENU_CONFIRM);
    map.Run();
    ASSERT_EQ(map.m_nState, cWorldMapScene::STATE_CONFIRM);
    for (int k = 0; k < 8; ++k) map.Run();
    Hold(0, 0);
    map.Run();
    EXPECT_EQ(GameData.GameProgress.m_bShowRanking, 1);
    ASSERT_EQ(map.m_nSubState, 1);
    CheckRankingButtonsActOncePerPress(map);
    EXPECT_EQ(map.m_nState, cWorldMapScene::STATE_CONFIRM);
    BoxCapture::texts.clear();  // the stage file is missing
}

// Entries are in force whatever their clear number: a wall numbered -1
// stops the walker as any wall does, and a stage numbered 1000, past the
// clear flags, cannot be walked over and asks to be played.
TEST_F(WorldMapScreenTest, EntriesWithoutAClearFlagAreInForce)
{
    GameData.WorldMap.m_Points[1].m_Stages[0].m_nClearNo = -1;    // the wall at (4, 1)
    GameData.WorldMap.m_Points[0].m_Stages[0].m_nClearNo = 1000;  // the stage at (2, 1)
    struct Row {
        const char* what;
        int x, direction, wantX, wantState;
    };
    const Row table[] = {
        {"wall -1", 3, INPUT_RIGHT, 3, cWorldMapScene::STATE_MAP},
        {"stage 1000", 3, INPUT_LEFT, 2, cWorldMapScene::STATE_CONFIRM},
    };
    for (const Row& t : table) {
        SCOPED_TRACE(t.what);
        m_State.Set(Inputs.Players[0], cInput());
        Inputs.Players[0].SetRepeat(18, 6);
        cWorldMapScene map;
        Open(map, t.x, 1);
        Press(map, t.direction, 0);
        EXPECT_EQ(map.m_nState, t.wantState);
        EXPECT_EQ(GameData.GameProgress.m_nMapSafeX, t.x);
        // In the question the cursor level is the question's; the map's cell is kept.
        EXPECT_EQ(t.wantState == cWorldMapScene::STATE_MAP ? Column(map) : GameData.GameProgress.m_nMapX, t.wantX);
    }
    BoxCapture::texts.clear();  // the stage file is missing
}

// Back from a stage given up: the walker stands again on the cell it came
// from while the stage is not cleared.
TEST_F(WorldMapScreenTest, BackFromALostStageReturnsToTheSafeCell)
{
    for (int cleared : {0, 1}) {
        SCOPED_TRACE(cleared);
        GameData.GameProgress.Reset();
        GameData.GameProgress.m_ClearFlags[1] = cleared;
        GameData.GameProgress.m_bBackFromStage = 1;
        GameData.GameProgress.m_nMapX = 2;
        GameData.GameProgress.m_nMapY = 1;
        GameData.GameProgress.m_nMapSafeX = 1;
        GameData.GameProgress.m_nMapSafeY = 1;
        m_State.Set(SceneManager.m_nPreviousScene, SCENE_STAGE);
        cWorldMapScene map;
        FadeIn(map);
        EXPECT_EQ(GameData.GameProgress.m_bBackFromStage, 0);
        EXPECT_EQ(map.m_nState, cWorldMapScene::STATE_MAP);
        EXPECT_EQ(Column(map), cleared ? 2 : 1);
        Press(map, 0, 0);
        EXPECT_EQ(map.m_nState, cWorldMapScene::STATE_MAP);
        EXPECT_EQ(map.m_nViewX, (cleared ? 2 : 1) - 9);
    }
}

// With automatic saving on, the map writes the slot in use when it opens
// after a stage, and only then: a slot saved before the stage is rewritten
// with the progress the stage's clear brought; coming from the menu leaves
// it as it was. A save that fails is reported and the slot list keeps what
// it showed.
TEST_F(WorldMapScreenTest, AutoSaveAfterAStage)
{
    GameData.SaveSlotList.assign(SAVE_SLOT_COUNT, cSaveSlotData());
    struct Row {
        int previous;
        bool folder;
        bool savedBefore;  // the slot holds the save made before the stage (lap 2, stage 1 not cleared)
        int wantLap;       // the lap the slot's file holds after; -1 no file
    };
    const Row table[] = {{SCENE_STAGE, true, false, 6},
                         {SCENE_STAGE, true, true, 6},
                         {SCENE_WORLDMAP_MENU, true, false, -1},
                         {SCENE_WORLDMAP_MENU, true, true, 2},
                         {SCENE_STAGE, false, false, -1}};
    for (const Row& t : table) {
        SCOPED_TRACE(t.previous * 100 + t.folder * 10 + t.savedBefore);
        DeleteFileA(GetStorySlotPath(3).c_str());
        if (!t.folder) RemoveDirectoryA("user_data\\story");
        GameData.SaveSlotList[3] = cSaveSlotData();
        if (t.savedBefore) {
            GameData.GameProgress.Reset();
            GameData.GameProgress.m_nLap = 2;
            ASSERT_TRUE(GameData.GameProgress.SaveSlot(3, GameData.GameProgress.m_bAutoSave, RecordContext.nDataVersion,
                                                       GameData.SaveSlotList));
        }
        GameData.GameProgress.Reset();
        GameData.GameProgress.m_bAutoSave = 1;
        GameData.GameProgress.m_nSlot = 3;
        GameData.GameProgress.m_nLap = 6;
        GameData.GameProgress.m_ClearFlags[1] = 1;
        m_State.Set(SceneManager.m_nPreviousScene, t.previous);
        cWorldMapScene map;
        Open(map, 1, 1);
        EXPECT_EQ(FileExists(GetStorySlotPath(3)), t.wantLap >= 0);
        EXPECT_EQ(GameData.SaveSlotList[3].m_bExists, t.wantLap >= 0 ? 1 : 0);
        EXPECT_EQ(Has(ReportText(), "セーブデータ 4"), !t.folder) << ReportText();
        if (t.wantLap >= 0) {
            cGameProgress read;
            ASSERT_TRUE(read.LoadFile(GetStorySlotPath(3)));
            EXPECT_EQ(read.m_nLap, t.wantLap);
            EXPECT_EQ(read.m_ClearFlags[1], t.wantLap == 6 ? 1 : 0);
        }
        CreateDirectoryA("user_data\\story", nullptr);
    }
}

// Cancel leaves for the world-map menu with the cell kept.
TEST_F(WorldMapScreenTest, CancelOpensTheMenu)
{
    cWorldMapScene map;
    Open(map, 0, 1);
    Press(map, INPUT_RIGHT, 0);
    m_State.Set(Inputs.Players[0].m_wButtons, 2);
    map.Run();
    EXPECT_EQ(map.m_nState, cWorldMapScene::STATE_FADEOUT);
    EXPECT_EQ(SceneManager.m_nNextScene, SCENE_WORLDMAP_MENU);
    EXPECT_EQ(GameData.GameProgress.m_nMapX, 1);
    EXPECT_EQ(GameData.GameProgress.m_nMapY, 1);
}

// Pictures of solid 32 by 32 cells, each cell a colour of its own: the
// sheet's tag in the blue byte, the cell's column and row in red and green.
uint32_t CellColour(int tag, int column, int row)
{
    return static_cast<uint32_t>((column + 1) * 40) << 16 | static_cast<uint32_t>((row + 1) * 40) << 8 |
           static_cast<uint32_t>(tag);
}

void WriteCellSheet(const std::string& path, int columns, int rows, int tag)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(columns * rows * 32 * 32));
    for (int y = 0; y < rows * 32; ++y)
        for (int x = 0; x < columns * 32; ++x)
            pixels[static_cast<size_t>(y * columns * 32 + x)] = CellColour(tag, x / 32, y / 32);
    WriteBmp(path, columns * 32, rows * 32, 24, pixels);
}

// The frame as the player sees it: the walker in the middle facing the way
// of its last step, the chips of the cells around it and the stage icon on
// its point. A refused step at the map's edge turns the walker and scrolls
// nothing; the next step scrolls the map under it by one cell.
TEST_F(WorldMapScreenTest, FrameShowsTheWalkerOverTheScrolledMap)
{
    DDUnInit();
    InitSurfaceParams();
    ASSERT_TRUE(DDInit(1, m_hWnd, 640, 480, 32, 0, 1, 1, 60, 0, SurfaceTables.Surface.data(),
                       SurfaceTables.SurfaceParam.data(), SURFACE_COUNT, 0));
    DDSetTransmit(0xFF, 0x00, 0xFF);
    CreateDirectoryA("bmp", nullptr);
    WriteCellSheet("bmp\\Accessory.bmp", 4, 4, 0x11);
    WriteCellSheet("bmp\\WorldMapChip.bmp", 5, 2, 0x33);
    WriteCellSheet("bmp\\WorldEvent.bmp", 2, 2, 0x55);
    WriteCellSheet("bmp\\Window.bmp", 1, 1, 0x77);
    WriteCellSheet("bmp\\Symbol.bmp", 1, 1, 0x99);
    GameData.WorldMap.m_Chips[5].m_nPicture = 6;  // cell (1, 1) of the chip sheet
    const uint32_t road = CellColour(0x33, 1, 1), stage = CellColour(0x55, 0, 0);
    auto pixel = [](int x, int y) { return ReadPixel(&Display.BackBuffer, x, y) & 0xFFFFFF; };

    cWorldMapScene map;
    Open(map, 0, 1);
    ASSERT_TRUE(BoxCapture::texts.empty()) << BoxCapture::texts[0];
    Press(map, INPUT_LEFT, 0);
    EXPECT_EQ(pixel(300, 236), CellColour(0x11, 2, 3));  // facing left: accessory (64, 96)
    EXPECT_EQ(pixel(300 + 32, 236), road);
    EXPECT_EQ(pixel(300 + 64, 236), stage);
    EXPECT_NE(pixel(300 - 32, 236), road);  // left of the map's first column
    EXPECT_NE(pixel(300, 236 - 32), road);  // the wall chips above

    Press(map, INPUT_RIGHT, 0);
    EXPECT_EQ(pixel(300, 236), CellColour(0x11, 0, 3));  // facing right: accessory (0, 96)
    EXPECT_EQ(pixel(300 - 32, 236), road);
    EXPECT_EQ(pixel(300 + 32, 236), stage);
    EXPECT_NE(pixel(300 - 64, 236), road);

    // Saved into slot 1 from the menu, the game ended and continued from
    // that slot: the walker stands on the same cell facing the same way, and
    // the map looks as it did.
    const std::vector<uint32_t> before = ReadPixels(&Display.BackBuffer, 0, 0, 640, 480);
    m_State.Set(Inputs.Players[0].m_wButtons, 2);
    map.Run();
    m_State.Set(Inputs.Players[0].m_wButtons, 0);
    ASSERT_EQ(SceneManager.m_nNextScene, SCENE_WORLDMAP_MENU);
    const std::vector<cMenuItem> menuItems = GameData.SystemData.m_WorldMapMenu;
    for (cMenuItem& item : GameData.SystemData.m_WorldMapMenu) item.m_bVisible = 1;
    m_State.Set(Inputs.Players[0], cInput());  // the cancel key let go
    Inputs.Players[0].SetRepeat(18, 6);
    {
        cWorldMapMenuScene menu;
        menu.Init();
        menu.m_nState = cWorldMapMenuScene::STATE_MENU;
        Press(menu, 0, 1);  // save into a slot
        Press(menu, 0, 1);  // the first slot
        Press(menu, INPUT_UP, 0);
        Press(menu, 0, 1);  // "save"
    }
    GameData.SystemData.m_WorldMapMenu = menuItems;
    ASSERT_TRUE(FileExists(GetStorySlotPath(0)));
    GameData.GameProgress.Reset();
    ASSERT_EQ(GameData.GameProgress.LoadSlot(0, GameData.SystemData), 1);
    EXPECT_EQ(GameData.GameProgress.m_nMapX, 1);
    EXPECT_EQ(GameData.GameProgress.m_nMapY, 1);
    EXPECT_EQ(GameData.GameProgress.m_nMapFacing, cWorldMapScene::FACE_RIGHT);
    EXPECT_EQ(GameData.GameProgress.m_nSlot, 0);
    cWorldMapScene continued;
    continued.Init();
    continued.m_nState = cWorldMapScene::STATE_MAP;
    EXPECT_EQ(continued.m_Cursor.m_lpCurrent->nColumn, 1);
    for (int k = 0; k < 5; ++k) Press(continued, 0, 0);  // the walker on the same step of its animation
    EXPECT_EQ(ReadPixels(&Display.BackBuffer, 0, 0, 640, 480), before);
}

}  // namespace
