// The stage set-up: a stage built in memory (and the sample game's stages)
// set up in the stage-play screen, and the characters, items and blocks that
// summons bring in during play.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/replay.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "records/command_labels.h"
#include "records/condition_data.h"
#include "records/flow_data.h"
#include "records/flow_labels.h"
#include "records/palette_data.h"
#include "records/shot_data.h"
#include "stage/objects/play_links.h"
#include "stage/objects/random.h"
#include "stage/objects/stage_boxes.h"
#include "stage/objects/stage_containers.h"
#include "stage/scene/stage_scene.h"
#include "stage/script/shot_fire.h"
#include "tests/stage/harness_host.h"
#include "tests/stage/play_data.h"
#include "tests/stage/stage_harness.h"
#include "tools/sample/definitions.h"
#include "tools/sample/stages.h"

namespace {

int MapIndex(int column, int row, int shift) { return (column + 10) + ((row + 10) << shift); }

// The cell of the stage proper under an object's centre.
std::pair<int, int> CellOf(const cStageObject& o)
{
    return {(static_cast<int>((o.m_dLeft + o.m_dRight) / 2) >> 5) - 10,
            (static_cast<int>((o.m_dTop + o.m_dBottom) / 2) >> 5) - 10};
}

cCharaData Placed(int control, int column, int row, int copies = 0, int link = -1)
{
    cCharaData c;
    c.m_cControl = static_cast<int8_t>(control);
    c.m_sCellX = static_cast<int16_t>(column);
    c.m_sCellY = static_cast<int16_t>(row);
    c.m_cExtraCopies = static_cast<int8_t>(copies);
    c.m_sOffsetXStep = 32;
    c.m_nItemLink = link;
    c.m_nMaxHp = 5;
    return c;
}

cItemData PlacedItem(int column, int row)
{
    cItemData i;
    i.m_sCellX = static_cast<int16_t>(column);
    i.m_sCellY = static_cast<int16_t>(row);
    return i;
}

cBlockData SolidBlock(int column, int row, int graphic = 1)
{
    cBlockData b;
    b.m_sGraphic = static_cast<int16_t>(graphic);
    b.m_cCollision = BLOCK_SOLID;
    b.m_sCellX = static_cast<int16_t>(column);
    b.m_sCellY = static_cast<int16_t>(row);
    return b;
}

std::vector<std::pair<int, int>>* lpTunes = nullptr;

// The screen and the globals a set-up writes, put back when the test ends.
class StageSetup : public ::testing::Test {
protected:
    StageSetup()
    {
        KeepPlayData(m_State);
        m_Scene = std::make_unique<cStageScene>(GameData, m_Host);
        lpTunes = &m_Tunes;
        m_Host.onRequestBgm = [](int n, int loop) { lpTunes->push_back({n, loop}); };
        GameData.CommonPalette.m_Blocks.assign(2, cBlockData());
        GameData.CommonPalette.m_Blocks[0].m_sGraphic = 0;
        GameData.CommonPalette.m_Blocks[0].m_cCollision = BLOCK_PASSABLE;
        GameData.StageData.Reset();
        GameData.StageData.m_nWidth = 12;
        GameData.StageData.m_nHeight = 10;
        GameData.StageData.m_nObjectLimitX = GameData.StageData.m_nObjectLimitY = 2000;
        GameData.StageData.m_PlacedCharas = {Placed(CHARA_PLAYER, 2, 5)};
        GameData.StageData.m_PlacedItems.clear();
        GameData.StageData.m_PlacedBlocks.clear();
        GameData.GameProgress.m_bNextStart = 0;
        GameData.GameProgress.m_nBgm = 0;
        GameData.SystemData.m_bReplay = 0;
        GameData.SystemData.m_bLegacyStartTrigger = 0;
        GameData.SystemData.m_bPlaceIgnoresCond = 0;
    }
    ~StageSetup() override
    {
        m_Scene.reset();
        lpTunes = nullptr;
    }

    // Sets up the stage as a first start, the settings taken from the stage.
    bool SetUp(bool firstStart = true)
    {
        CopyPlaySettings(GameData.PlayStageData, GameData.StageData);
        return Scene().SetStage(true, firstStart);
    }
    cStageScene& Scene() { return *m_Scene; }
    int Shift() const { return m_Scene->m_ScrollX.m_nShift; }

    std::vector<std::pair<int, int>> m_Tunes;
    // Headless but for the tunes, which it records.
    cHarnessHost m_Host;

private:
    // The game's data a play writes, put back when the test ends.
    ProgramState m_State;
    std::unique_ptr<cStageScene> m_Scene;
};

}  // namespace

TEST_F(StageSetup, TheBlockMapIsPaddedToAPowerOfTwoAndHoldsThePlacedBlocks)
{
    const struct {
        int width, height, pitch;
    } cases[] = {{12, 10, 32}, {300, 15, 512}, {13, 10, 64}, {1, 3, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        GameData.StageData.m_nWidth = c.width;
        GameData.StageData.m_nHeight = c.height;
        // A block past the end of its padded row lands at the start of the
        // next row (its left margin), one before the start of its row at the
        // end of the row above.
        GameData.StageData.m_PlacedBlocks = {SolidBlock(0, 0), SolidBlock(c.width - 1, c.height - 1, 7),
                                             SolidBlock(c.pitch - 10, 0, 8), SolidBlock(-11, 0, 9)};
        ASSERT_TRUE(SetUp());
        EXPECT_EQ(Scene().m_ScrollX.m_nPitch, c.pitch);
        EXPECT_EQ(Scene().m_ScrollY.m_nPitch, c.height + 20);
        EXPECT_EQ(Scene().m_ScrollX.m_nDefaultUpper, (c.width + 10) * 32);
        ASSERT_EQ(Scene().m_BlockMap.Size(), static_cast<size_t>(c.pitch * (c.height + 20)));
        int solid = 0;
        for (size_t i = 0; i < Scene().m_BlockMap.Size(); ++i)
            solid += Scene().m_BlockMap[i].m_cCollision != BLOCK_PASSABLE;
        EXPECT_EQ(solid, 4);
        EXPECT_EQ(Scene().m_BlockMap[MapIndex(0, 0, Shift())].m_sGraphic, 1);
        EXPECT_EQ(Scene().m_BlockMap[MapIndex(c.width - 1, c.height - 1, Shift())].m_sGraphic, 7);
        EXPECT_EQ(BlockMapCell(Scene(), 0, 11)->m_sGraphic, 8);
        EXPECT_EQ(BlockMapCell(Scene(), c.pitch - 1, 9)->m_sGraphic, 9);
        EXPECT_EQ(BlockMapCell(Scene(), 10, 10), &Scene().m_BlockMap[MapIndex(0, 0, Shift())]);
    }
}

// The largest map play builds, 16364 by 44 cells (1,048,576 with the margins
// and the rows' padding): its empty cells share one record, so the set-up
// makes a record only for each placed block, at the start and at every
// restart; a summon gives the cell it changes a record of its own and leaves
// every other empty cell as it was.
TEST_F(StageSetup, TheLargestMapMakesARecordOnlyForTheCellsThatHoldBlocks)
{
    GameData.StageData.m_nWidth = 16364;
    GameData.StageData.m_nHeight = 44;
    GameData.StageData.m_PlacedBlocks = {SolidBlock(0, 0), SolidBlock(16363, 43, 7), SolidBlock(8000, 6, 3)};
    for (bool firstStart : {true, false}) {
        SCOPED_TRACE(firstStart ? "start" : "restart");
        ASSERT_TRUE(SetUp(firstStart));
        const cBlockMap& map = Scene().m_BlockMap;
        ASSERT_EQ(map.Size(), size_t(1) << 20);
        EXPECT_EQ(map.OwnRecords(), 3u);
        EXPECT_EQ(map[MapIndex(16363, 43, Shift())].m_sGraphic, 7);
        EXPECT_EQ(map[MapIndex(8000, 6, Shift())].m_sGraphic, 3);
        for (size_t i : {size_t(0), size_t(MapIndex(8001, 6, Shift())), map.Size() - 1}) {
            EXPECT_EQ(map[i].m_sGraphic, 0) << i;
            EXPECT_EQ(map[i].m_cCollision, BLOCK_PASSABLE) << i;
            EXPECT_EQ(map[i].m_bProtected, 0) << i;
        }
    }
    cEdShot shot;
    shot.m_cBlockSummonMode = 0;
    PlaceBlock(Scene(), (8001 + 10) * 32.0, (6 + 10) * 32.0, shot, SolidBlock(0, 0, 9));
    const cBlockMap& map = Scene().m_BlockMap;
    EXPECT_EQ(map.OwnRecords(), 4u);
    EXPECT_EQ(map[MapIndex(8001, 6, Shift())].m_sGraphic, 9);
    EXPECT_EQ(map[MapIndex(8002, 6, Shift())].m_sGraphic, 0);
    EXPECT_EQ(map[MapIndex(8002, 6, Shift())].m_cCollision, BLOCK_PASSABLE);
}

TEST_F(StageSetup, AMapBeyondWhatPlayBuildsIsRefusedWithItsBoxBeforeAnythingIsMade)
{
    // The loader refuses such stages; one made otherwise is refused here.
    static std::vector<std::string> boxes;
    boxes.clear();
    m_Host.onDataErrorBox = [](const char* text, int) { boxes.push_back(text); };
    const struct {
        int width, height;
    } cases[] = {{100000, 15}, {INT_MAX, 60}, {60, INT_MAX}, {1005, 1005}, {-1, 15}};
    const int width = GameData.StageData.m_nWidth, height = GameData.StageData.m_nHeight;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " by " << c.height);
        GameData.StageData.m_nWidth = width;
        GameData.StageData.m_nHeight = height;
        ASSERT_TRUE(SetUp());
        ASSERT_FALSE(Scene().m_BlockMap.Empty());
        GameData.StageData.m_nWidth = c.width;
        GameData.StageData.m_nHeight = c.height;
        boxes.clear();
        EXPECT_FALSE(SetUp());
        EXPECT_EQ(boxes, std::vector<std::string>{"メモリ不足により、ステージの初期設定に失敗しました！"});
        EXPECT_TRUE(Scene().m_BlockMap.Empty());
    }
}

TEST_F(StageSetup, PlayersCharactersAndItemsStandOnTheirCellsWithSerialsInOrder)
{
    GameData.StageData.m_PlacedCharas = {
        Placed(CHARA_PLAYER, 2, 5),         Placed(CHARA_COMPUTER, 4, 5, 0, 0),  // carries item 0
        Placed(CHARA_COMPUTER, 6, 5, 1),                                         // two instances side by side
        Placed(CHARA_COMPUTER, 8, 5, -1),                                        // none
        Placed(CHARA_COMPUTER, 10, 2, 2),                                        // the third instance falls outside
        Placed(CHARA_COMPUTER, 1, 1, 0, 9),  // a link beyond the items counts as none
        Placed(CHARA_PLAYER, 3, 3),          // a second player placement is neither hero nor spawned
    };
    GameData.StageData.m_PlacedItems = {PlacedItem(0, 0), PlacedItem(3, 7)};
    ASSERT_TRUE(SetUp());
    cStageScene& s = Scene();

    ASSERT_EQ(Scene().m_Player.size(), 1u);
    EXPECT_EQ(s.m_nPlayers, 1);
    EXPECT_EQ(Scene().m_Player[P1].m_nRef, 0);
    EXPECT_EQ(CellOf(Scene().m_Player[P1]), std::make_pair(2, 5));

    // The characters without items first, then those carrying one.
    std::vector<std::pair<int, int>> cells;
    std::vector<int> serials;
    for (const cNpc& c : Scene().m_CharaList) {
        cells.push_back(CellOf(c));
        serials.push_back(c.m_nRef);
    }
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{6, 5}, {7, 5}, {10, 2}, {11, 2}, {1, 1}, {4, 5}}));
    EXPECT_EQ(serials, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(s.m_nNextCharaSerial, 7);
    cNpc& carrier = Scene().m_CharaList.back();
    ASSERT_NE(carrier.GetItem(), nullptr);
    EXPECT_EQ(carrier.GetItem()->m_nRef, 0);
    EXPECT_EQ(Scene().m_CharaList.front().GetItem(), nullptr);

    ASSERT_EQ(Scene().m_ItemList.size(), 1u);
    EXPECT_EQ(Scene().m_ItemList.front().m_nRef, 1);
    EXPECT_EQ(CellOf(Scene().m_ItemList.front()), std::make_pair(3, 7));
    EXPECT_EQ(s.m_nNextItemSerial, 2);

    // Player 1 first in its hit layer, then the characters in list order.
    ASSERT_EQ(s.m_CharaLayers.size(), 8u);
    ASSERT_EQ(s.m_ShotLayers.size(), 8u);
    const std::list<cChara*>& layer = s.m_CharaLayers[Scene().m_Player[P1].m_nHitLayer];
    ASSERT_EQ(layer.size(), 7u);
    EXPECT_EQ(layer.front(), &Scene().m_Player[P1]);
    EXPECT_EQ(layer.back(), &carrier);

    EXPECT_EQ(s.m_StageVars, std::vector<int>(256, 0));
    EXPECT_EQ(s.m_ActiveGroups, std::vector<char>(60, 0));
}

TEST_F(StageSetup, ARestartEmptiesWhatThePlayLeftAndRestoresTheSettings)
{
    GameData.StageData.m_PlacedCharas.push_back(Placed(CHARA_COMPUTER, 4, 5));
    GameData.StageData.m_bTimeLimit = 1;
    GameData.StageData.m_nTimeLimit = 120;
    ASSERT_TRUE(SetUp());
    cStageScene& s = Scene();
    s.m_StageVars[7] = 3;
    s.m_ActiveGroups[2] = 1;
    s.m_nTime = 5;
    s.m_nFrame = 99;
    GameData.StageData.m_nTimeLimit = 1;  // changed by a command during play
    Scene().m_ItemList.emplace_back();
    Scene().m_CharaList.emplace_back();
    ASSERT_TRUE(s.SetStage(true, false));
    EXPECT_EQ(GameData.StageData.m_nTimeLimit, 120);
    EXPECT_EQ(s.m_nTime, 120);
    EXPECT_EQ(s.m_bTimerOff, 0);
    EXPECT_EQ(s.m_nFrame, 0);
    EXPECT_EQ(s.m_StageVars[7], 0);
    EXPECT_EQ(s.m_ActiveGroups[2], 0);
    EXPECT_EQ(Scene().m_CharaList.size(), 1u);
    EXPECT_TRUE(Scene().m_ItemList.empty());
    EXPECT_EQ(Scene().m_CharaList.front().m_nRef, 1);
}

// A world plays the data it is made with: the hit points carried into a
// stage follow its own settings, whatever the game data's say.
TEST_F(StageSetup, TheCarryOverFollowsTheSettingsOfTheWorldsData)
{
    const auto carriedHp = [this](bool keep) {
        auto data = std::make_unique<cGameData>();
        data->CommonPalette = GameData.CommonPalette;
        data->StageData = GameData.StageData;
        data->StageData.m_bCarryIn = 1;
        data->SystemData.m_CarryOverKeep.assign(25, 0);
        data->SystemData.m_CarryOverKeep[11] = keep ? 1 : 0;  // hit points
        data->GameProgress.m_bCarryOver = 1;
        data->GameProgress.m_CarryFlags.assign(25, 1);
        data->GameProgress.m_CarryOver.assign(1, cCarryOverData());
        data->GameProgress.m_CarryOver[0].m_nCarryHp = 3;
        CopyPlaySettings(data->PlayStageData, data->StageData);
        cStageScene scene(*data, m_Host);
        EXPECT_TRUE(scene.SetStage(true, true));
        return scene.m_Player.empty() ? -1 : scene.m_Player[P1].m_nHp;
    };
    EXPECT_EQ(carriedHp(true), 3);
    EXPECT_NE(carriedHp(false), 3);
}

TEST_F(StageSetup, TheNextStartPointMovesTheHeroAndStaysForRestarts)
{
    GameData.GameProgress.m_bNextStart = 1;
    GameData.GameProgress.m_nNextStartX = 7;
    GameData.GameProgress.m_nNextStartY = 3;
    GameData.GameProgress.m_nNextStartDir = 1;
    ASSERT_TRUE(SetUp());
    EXPECT_EQ(CellOf(Scene().m_Player[P1]), std::make_pair(7, 3));
    EXPECT_EQ(Scene().m_Player[P1].m_nFacing, Facing::Right);
    EXPECT_EQ(GameData.StageData.m_PlacedCharas[0].m_sCellX, 7);
    GameData.GameProgress.m_bNextStart = 0;
    ASSERT_TRUE(Scene().SetStage(false, false));
    EXPECT_EQ(CellOf(Scene().m_Player[P1]), std::make_pair(7, 3));
}

// The facing a clear gives the next start is a whole number read by the rule
// of every stored facing: any but 0 is the right, 256 among them.
TEST_F(StageSetup, TheNextStartFacingIsTheRightUnlessItIsZero)
{
    GameData.GameProgress.m_bNextStart = 1;
    GameData.GameProgress.m_nNextStartX = 7;
    GameData.GameProgress.m_nNextStartY = 3;
    for (int stored : {0, 1, 2, 255, 256, -1}) {
        SCOPED_TRACE(stored);
        GameData.GameProgress.m_nNextStartDir = stored;
        ASSERT_TRUE(SetUp());
        EXPECT_EQ(Scene().m_Player[P1].m_nFacing, stored ? Facing::Right : Facing::Left);
    }
}

TEST_F(StageSetup, TheSeedRepeatsItsDrawsAndARecordedPlayTakesANewOne)
{
    Scene().m_nRandomSeed = 4242;
    ASSERT_TRUE(SetUp());
    cGameRandom& random = Scene().m_Random;
    int first[3] = {random.Draw(), random.Draw(), random.Draw()};
    ASSERT_TRUE(Scene().SetStage(true, false));
    int again[3] = {random.Draw(), random.Draw(), random.Draw()};
    EXPECT_EQ(std::vector<int>(first, first + 3), std::vector<int>(again, again + 3));
    cGameRandom seeded;
    seeded.Seed(4242);
    EXPECT_EQ(seeded.Draw(), first[0]);

    // Recording: the last play's replay is kept and the new one takes the new seed.
    GameData.SystemData.m_bReplay = 1;
    m_Host.onNewSeed = cHarnessHost::FixedSeed(777u);
    GameData.Replay.m_nSeed = 4242;
    GameData.Replay.RecordFrame(1, 2);
    ASSERT_TRUE(Scene().SetStage(true, false));
    EXPECT_EQ(Scene().m_nRandomSeed, 777);
    EXPECT_EQ(GameData.Replay.m_nSeed, 777);
    EXPECT_TRUE(GameData.Replay.m_DirValues.empty());
    EXPECT_EQ(GameData.LastReplay.m_nSeed, 4242);
    EXPECT_EQ(GameData.LastReplay.m_DirValues.size(), 1u);
    int recorded = random.Draw();
    seeded.Seed(777);
    EXPECT_EQ(seeded.Draw(), recorded);
}

TEST_F(StageSetup, TheTuneIsAskedForAsTheStartAndTheKeepSwitchSay)
{
    const struct {
        bool firstStart;
        int keep, stageTune, playing;
        std::vector<std::pair<int, int>> asked;
    } cases[] = {
        {true, 0, 3, 3, {{3, 1}}},  // keep off: always restarted
        {true, 1, 3, 3, {}},        {true, 1, 3, 2, {{3, 1}}},
        {true, 1, 0, 0, {{0, 1}}},  // a silent stage stops the music
        {false, 0, 3, 3, {}},       // a restart never restarts the tune playing
        {false, 1, 3, 2, {{3, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstStart << c.keep << c.stageTune << c.playing);
        GameData.StageData.m_bBgmKeep = c.keep;
        GameData.StageData.m_nBgm = c.stageTune;
        GameData.StageData.m_bBgmLoop = 1;
        GameData.GameProgress.m_nBgm = c.playing;
        m_Tunes.clear();
        ASSERT_TRUE(SetUp(c.firstStart));
        EXPECT_EQ(m_Tunes, c.asked);
    }
}

TEST_F(StageSetup, TheHitScheduleSpreadsTheShotPassesOverTheSubSteps)
{
    GameData.StageData.m_nShotHitPasses = 0;
    ASSERT_TRUE(SetUp());
    EXPECT_EQ(Scene().m_HitSchedule, std::vector<int>(GameData.StageData.m_nSubSteps, 1));
    GameData.StageData.m_nHitCheckLevel = 4;
    GameData.StageData.m_nShotHitPasses = 3;
    ASSERT_TRUE(SetUp());
    ASSERT_EQ(GameData.StageData.m_nSubSteps, 4);
    EXPECT_EQ(Scene().m_HitSchedule, (std::vector<int>{1, 1, 1, 0}));
}

// -- summons --

TEST_F(StageSetup, ASummonedCharacterStandsAtItsCornerInFrontOfItsLayer)
{
    ASSERT_TRUE(SetUp());
    cStageScene& s = Scene();
    cEdShot shot;
    shot.m_bNoScore = 1;
    shot.m_bLifetime = 1;
    shot.m_sLifetime = 5;
    cCharaData def = Placed(CHARA_COMPUTER, 0, 0, 1);
    def.m_nScore = 100;
    int serial = s.m_nNextCharaSerial;
    SpawnCharacter(s, Scene().m_CharaList, 15 * 32, 14 * 32, 3, 1, 0, shot, def, serial);
    ASSERT_EQ(Scene().m_CharaList.size(), 2u);
    EXPECT_EQ(serial, s.m_nNextCharaSerial + 2);
    const cNpc& first = Scene().m_CharaList.front();
    EXPECT_EQ(first.m_dLeft, 15 * 32 + first.m_nDrawOffX);
    EXPECT_EQ(first.m_dTop, 14 * 32 + first.m_nDrawOffY);
    EXPECT_EQ(Scene().m_CharaList.back().m_dLeft - first.m_dLeft, 32);
    EXPECT_EQ(first.m_nHitLayer, 3);
    EXPECT_EQ(first.m_nFacing, Facing::Right);
    EXPECT_EQ(first.m_Def.m_nScore, 0);
    EXPECT_EQ(first.m_nLife, 5 * GameData.StageData.m_nSubSteps6);
    ASSERT_EQ(s.m_CharaLayers[3].size(), 2u);
    EXPECT_EQ(s.m_CharaLayers[3].front(), &Scene().m_CharaList.back());

    // Outside the stage: nothing.
    SpawnCharacter(s, Scene().m_CharaList, 2 * 32, 14 * 32, 3, 1, 0, shot, Placed(CHARA_COMPUTER, 0, 0), serial);
    EXPECT_EQ(Scene().m_CharaList.size(), 2u);
}

TEST_F(StageSetup, ASummonedItemStandsAtItsCornerMovedByItsOffsets)
{
    ASSERT_TRUE(SetUp());
    cEdShot shot;
    cItemData def;
    def.m_sOffsetX = 3;
    def.m_sOffsetY = -2;
    int serial = 4;
    SpawnItem(Scene(), Scene().m_ItemList, 15 * 32, 14 * 32, 0, shot, def, serial);
    ASSERT_EQ(Scene().m_ItemList.size(), 1u);
    EXPECT_EQ(serial, 5);
    const cItem& item = Scene().m_ItemList.front();
    EXPECT_EQ(item.m_nRef, 4);
    EXPECT_EQ(item.m_dLeft, 15 * 32 + item.m_nDrawOffX + 3);
    EXPECT_EQ(item.m_dTop, 14 * 32 + item.m_nDrawOffY - 2);
    SpawnItem(Scene(), Scene().m_ItemList, -100, 0, 0, shot, def, serial);
    EXPECT_EQ(Scene().m_ItemList.size(), 1u);
    EXPECT_EQ(serial, 5);
}

TEST_F(StageSetup, BlockSummonsPlaceRemoveAndToggleEachCellOnce)
{
    GameData.StageData.m_PlacedBlocks = {SolidBlock(5, 2, 4)};
    ASSERT_TRUE(SetUp());
    cStageScene& s = Scene();
    cBlockData brick = SolidBlock(0, 0, 9);
    cEdShot shot;
    auto at = [&](int column, int row) -> cBlockData& { return Scene().m_BlockMap[MapIndex(column, row, Shift())]; };
    auto px = [](int cell) { return (cell + 10) * 32.0; };

    shot.m_cBlockSummonMode = 0;
    PlaceBlock(s, px(1), px(1), shot, brick);
    EXPECT_EQ(at(1, 1).m_sGraphic, 9);
    shot.m_cBlockSummonMode = 1;
    PlaceBlock(s, px(1), px(1), shot, brick);
    EXPECT_EQ(at(1, 1).m_sGraphic, 0);
    EXPECT_EQ(at(1, 1).m_cCollision, BLOCK_PASSABLE);

    // Toggle: the block there goes, and the same summon does not bring it back.
    shot.m_cBlockSummonMode = 2;
    s.m_SummonedBlocks.clear();
    PlaceBlock(s, px(5), px(2), shot, brick);
    PlaceBlock(s, px(5) + 3, px(2), shot, brick);
    EXPECT_EQ(at(5, 2).m_sGraphic, 0);
    PlaceBlock(s, px(6), px(2), shot, brick);
    EXPECT_EQ(at(6, 2).m_sGraphic, 9);
    EXPECT_EQ(s.m_SummonedBlocks.size(), 2u);

    // A protected block stays; so does every cell off the map.
    cBlockData guard = SolidBlock(0, 0, 5);
    guard.m_bProtected = 1;
    shot.m_cBlockSummonMode = 0;
    PlaceBlock(s, px(3), px(3), shot, guard);
    PlaceBlock(s, px(3), px(3), shot, brick);
    EXPECT_EQ(at(3, 3).m_sGraphic, 5);
    auto graphics = [&] {
        std::vector<int> g;
        for (size_t i = 0; i < Scene().m_BlockMap.Size(); ++i) g.push_back(Scene().m_BlockMap[i].m_sGraphic);
        return g;
    };
    const std::vector<int> before = graphics();
    const size_t own = Scene().m_BlockMap.OwnRecords();
    for (double x : {-40.0, 32.0 * 40, 0.0})
        for (double y : {-40.0, 32.0 * 40}) PlaceBlock(s, x, y, shot, brick);
    PlaceBlock(s, 32.0 * s.m_ScrollX.m_nPitch, 0, shot, brick);
    EXPECT_EQ(graphics(), before);
    EXPECT_EQ(Scene().m_BlockMap.OwnRecords(), own);
}

TEST_F(StageSetup, ABlockSummonOntoThePlayerGivesWayWhenTheShotSaysSo)
{
    ASSERT_TRUE(SetUp());
    cStageScene& s = Scene();
    cBlockData brick = SolidBlock(0, 0, 9);
    cEdShot shot;
    auto [column, row] = CellOf(Scene().m_Player[P1]);
    double x = (column + 10) * 32.0, y = (row + 10) * 32.0;
    auto cell = [&]() -> const cBlockData& { return Scene().m_BlockMap[MapIndex(column, row, Shift())]; };

    shot.m_cBlockSummonMode = 2;
    shot.m_bCancelOnPlayer = 1;
    s.m_SummonedBlocks.clear();
    PlaceBlock(s, x, y, shot, brick);
    EXPECT_EQ(cell().m_sGraphic, 0);
    EXPECT_TRUE(s.m_SummonedBlocks.empty());
    EXPECT_EQ(Scene().m_Player[P1].m_nSqueezeGrace, 2);

    Scene().m_Player[P1].m_nSqueezeGrace = 0;
    shot.m_bCancelOnPlayer = 0;
    PlaceBlock(s, x, y, shot, brick);
    EXPECT_EQ(cell().m_sGraphic, 9);
    EXPECT_EQ(s.m_SummonedBlocks.size(), 1u);
    EXPECT_EQ(Scene().m_Player[P1].m_nSqueezeGrace, 2);
}

// -- the sample game --

TEST_F(StageSetup, TheSampleStagesSetUpWithTheirHeroAndPlacedObjects)
{
    UseSampleDatabaseCounts();
    GameData.CommonPalette = MakeCommonPalette();
    std::vector<cStageFile> stages = MakeStages(GameData.CommonPalette);
    ASSERT_FALSE(stages.empty());
    for (const cStageFile& file : stages) {
        SCOPED_TRACE(file.sPath);
        GameData.StageData = file.Stage;
        int hero = GameData.StageData.FindHero();
        ASSERT_GE(hero, 0);
        size_t spawned = 0;
        for (const cCharaData& c : GameData.StageData.m_PlacedCharas)
            if (c.m_cControl != CHARA_PLAYER) spawned += c.m_cExtraCopies >= 0 ? c.m_cExtraCopies + 1 : 0;
        ASSERT_TRUE(SetUp());
        const cCharaData& h = GameData.StageData.m_PlacedCharas[hero];
        EXPECT_EQ(CellOf(Scene().m_Player[P1]), std::make_pair(int{h.m_sCellX}, int{h.m_sCellY}));
        EXPECT_EQ(Scene().m_CharaList.size(), spawned);
        // No sample character carries an item: every placed item is in play.
        EXPECT_EQ(Scene().m_ItemList.size(), GameData.StageData.m_PlacedItems.size());
        for (const cBlockData& b : GameData.StageData.m_PlacedBlocks)
            EXPECT_EQ(Scene().m_BlockMap[MapIndex(b.m_sCellX, b.m_sCellY, Shift())].m_sGraphic, b.m_sGraphic);
        // One record for each cell that holds a block; the empty ones share theirs.
        EXPECT_EQ(Scene().m_BlockMap.OwnRecords(), GameData.StageData.m_PlacedBlocks.size());
        // The view shows the hero.
        EXPECT_GE(Scene().m_Player[P1].m_nScreenLeft, 0);
        EXPECT_LT(Scene().m_Player[P1].m_nScreenLeft, 640);
        EXPECT_GE(Scene().m_Player[P1].m_nScreenTop, 0);
        EXPECT_LT(Scene().m_Player[P1].m_nScreenTop, 480);
    }
}

// After the before-start flows a character out of hit points leaves the
// stage; only characters whose conditions hold are tried (on screen or not),
// unless the settings ask for the old order that tries every one.
TEST_F(StageSetup, CharactersOutOfHitPointsLeaveAfterTheBeforeStartFlows)
{
    GameData.StageData.m_nWidth = 100;
    GameData.StageData.m_nObjectLimitX = 4000;
    cCharaData near = Placed(CHARA_COMPUTER, 4, 5), far = Placed(CHARA_COMPUTER, 90, 5),
               hidden = Placed(CHARA_COMPUTER, 6, 5);
    near.m_nMaxHp = far.m_nMaxHp = hidden.m_nMaxHp = 0;
    hidden.m_Conditions = {StageVarIs(0, 1)};
    GameData.StageData.m_PlacedCharas.push_back(near);
    GameData.StageData.m_PlacedCharas.push_back(far);
    GameData.StageData.m_PlacedCharas.push_back(hidden);
    GameData.StageData.m_PlacedCharas.push_back(Placed(CHARA_COMPUTER, 5, 5));
    for (int legacy : {0, 1}) {
        SCOPED_TRACE(legacy);
        GameData.SystemData.m_bLegacyStartTrigger = legacy;
        ASSERT_TRUE(SetUp());
        std::vector<int> left;
        for (const cNpc& c : Scene().m_CharaList) left.push_back(CellOf(c).first);
        EXPECT_EQ(left, (legacy ? std::vector<int>{5} : std::vector<int>{6, 5}));
        size_t layered = 0;
        for (const auto& layer : Scene().m_CharaLayers) layered += layer.size();
        EXPECT_EQ(layered, Scene().m_CharaList.size() + 1);
    }
}

// A character whose before-start flows take its last hit point is beaten as
// in play, off screen too: its death flows run, its score counts and the
// player gets the item it carries; then it leaves the stage.
TEST_F(StageSetup, ACharacterBeatenByItsBeforeStartFlowsIsDefeated)
{
    GameData.StageData.m_nWidth = 100;
    GameData.StageData.m_nObjectLimitX = 4000;
    cItemData item = PlacedItem(90, 4);
    item.m_sGraphic = 1;
    cCommandData itemCommand = SetStageVar(6, 1);
    itemCommand.m_bItemCommand = 1;
    itemCommand.m_cKind = static_cast<int8_t>(int{FLOWCMD_STATUS_OP} - int{ITEMCMD_TO_FLOWCMD});
    item.m_Commands = {itemCommand};
    GameData.StageData.m_PlacedItems = {item};
    cCharaData beaten = Placed(CHARA_COMPUTER, 90, 5, 0, 0);
    beaten.m_nScore = 150;
    cCommandData noHp = SetStageVar(0, 0);
    noHp.m_Params[0] = 0;  // a status of
    noHp.m_Params[3] = 0;  // the character itself:
    noHp.m_Params[4] = 1;  // its HP
    beaten.m_Flows = {Flow(TRIGGER_BEFORE_STAGE_START, {noHp}), Flow(TRIGGER_DIED, {SetStageVar(5, 1)})};
    GameData.StageData.m_PlacedCharas.push_back(beaten);
    GameData.StageData.m_PlacedCharas.push_back(Placed(CHARA_COMPUTER, 5, 5));
    ASSERT_TRUE(SetUp());
    ASSERT_EQ(Scene().m_CharaList.size(), 1u);
    EXPECT_EQ(CellOf(Scene().m_CharaList.front()).first, 5);
    EXPECT_EQ(Scene().m_StageVars[5], 1);
    EXPECT_EQ(Scene().m_StageVars[6], 1);
    EXPECT_EQ(GameData.GameProgress.m_nScore, 150);
    EXPECT_EQ(Scene().m_Player[P1].m_bDead, 0);
    EXPECT_TRUE(Scene().m_ItemList.empty());
    size_t layered = 0;
    for (const auto& layer : Scene().m_CharaLayers) layered += layer.size();
    EXPECT_EQ(layered, 2u);
}
