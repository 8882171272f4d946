// Items of the running stage: their set-up and placement, the palette
// lookup, the item-command table and items taken in the harness's stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/stage_file.h"
#include "records/flow_data.h"
#include "records/palette_data.h"
#include "stage/hits/hits.h"
#include "stage/objects/command_tables.h"
#include "stage/objects/flow_list.h"
#include "stage/objects/item.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_containers.h"
#include "stage/scene/stage_scene.h"
#include "stage/script/evaluator.h"
#include "tests/stage/harness_items.h"
#include "tests/stage/stage_harness.h"
#include "tests/support/program_state.h"

namespace {

// The last kind in the item-command table. The tests give it an expression text such as "C1 = C1 +
// 1", and it changes the common variables.
constexpr int KIND_RUN_CODE = ITEMCMD_COUNT - 1;
constexpr int KIND_STAGE_CLEAR = ITEMCMD_FIRST_SHARED;
// Item kinds sit ITEMCMD_TO_FLOWCMD below the flow-command kinds with the same meaning. Both sides
// are made int so the subtraction is done on plain ints.
constexpr int KIND_MESSAGE = int{FLOWCMD_MESSAGE} - int{ITEMCMD_TO_FLOWCMD};

// Builds a command flagged as an item command. The kind is narrowed to int8_t, so it must fit that
// range.
cCommandData ItemCommand(int kind, const std::string& text = "", std::vector<int32_t> params = {})
{
    cCommandData c;
    c.m_bItemCommand = 1;
    c.m_cKind = static_cast<int8_t>(kind);
    c.m_sText = text;
    c.m_Params = params;
    return c;
}

// Only the size and the take kind are set. Every other field keeps its default.
cItemData ItemOfSize(int size, int takeKind = ITEM_TAKE_ONCE)
{
    cItemData d;
    d.m_cSize = static_cast<int8_t>(size);
    d.m_cTakeKind = static_cast<int8_t>(takeKind);
    return d;
}

// Gives a reference into the common variables with no bounds check. i must be below the size that
// ItemStage gives the vector (COMMON_VAR_COUNT).
int& Common(int i) { return GameData.GameProgress.m_CommonVars[static_cast<size_t>(i)]; }

// A stage whose objects may go anywhere in it.
HarnessStage OpenStage()
{
    HarnessStage stage;
    // Cells are 32 pixels, so these limits in pixels cover the whole width and height of the block
    // grid.
    stage.nObjectLimitX = stage.nWidth * 32;
    stage.nObjectLimitY = stage.nHeight * 32;
    return stage;
}

// The stage's default item size (28 x 28), the common variables cleared and
// no items.
struct ItemStage {
    StageHarness harness;
    cStageScene& scene;
    // scene is a reference into harness, so harness must be declared, and so built, before it.
    explicit ItemStage(const HarnessStage& stage = OpenStage()) : harness(stage), scene(harness.Scene())
    {
        // Every common variable starts at 0, so a sum such as C7 = C7 + 5 can be checked as 5.
        GameData.GameProgress.m_CommonVars.assign(COMMON_VAR_COUNT, 0);
        // Exactly one default player, so m_Player[P1] can be indexed.
        scene.m_Player.assign(1, cPlayer{});
    }
    // scene refers into this object's own harness. A copy would keep pointing at the other
    // object's harness.
    ItemStage(const ItemStage&) = delete;
    ItemStage& operator=(const ItemStage&) = delete;
};

TEST(Item, SetupSizesAndActivity)
{
    ItemStage stage;
    struct Row {
        int size, carried;
        int factor;  // the size the item is drawn at
        int active;
    } rows[] = {
        {0, 0, 1, 0}, {-3, 0, 1, 0}, {1, 0, 1, 0}, {3, 0, 3, 0}, {3, 1, 1, 1},
    };
    // Sizes below 1 become 1. A size-3 item that is not carried is drawn at 3 times the base: 96
    // wide, a hit box of 84 and an offset of (96 - 84) / 2 = 6. It stays inactive. Carried, the
    // same size is drawn at 1 and is active.
    for (const Row& r : rows) {
        cItem item;
        cItemData def = ItemOfSize(r.size);
        def.m_sGraphic = 17;
        item.Setup(stage.scene, 42, def, r.carried);
        // The trace tags each row as size x 10 + carried, so size 3 carried shows as 31.
        SCOPED_TRACE(r.size * 10 + r.carried);
        EXPECT_GE(item.m_ItemData.m_cSize, 1);
        EXPECT_EQ(item.m_nDrawW, 32 * r.factor);
        EXPECT_EQ(item.m_nDrawH, 32 * r.factor);
        EXPECT_EQ(item.m_nHitW, 28 * r.factor);
        EXPECT_EQ(item.m_nDrawOffX, 2 * r.factor);  // the hit box centred in the cell
        EXPECT_EQ(item.m_bActive, r.active);
        EXPECT_EQ(item.m_bCarried, r.carried);
        EXPECT_EQ(item.m_nRef, 42);
        EXPECT_EQ(item.m_nGraphic, 17);
        EXPECT_EQ(item.m_bScrollSync, 0);
    }
}

TEST(Item, PlacedOnACellItsPictureStandsOnTheCellBottom)
{
    ItemStage stage;
    for (int size = 1; size <= 4; ++size) {
        cItem item;
        item.Setup(stage.scene, 1, ItemOfSize(size), 0);
        item.SetBlockPos(stage.scene, 12, 15);
        SCOPED_TRACE(size);
        // The picture: left and top of the drawing, bottom inclusive.
        double drawLeft = item.m_dLeft - item.m_nDrawOffX;
        double drawTop = item.m_dTop - item.m_nDrawOffY;
        EXPECT_DOUBLE_EQ(drawLeft + item.m_nDrawW / 2.0, StageHarness::CellPixel(12) + 16.5);
        EXPECT_DOUBLE_EQ(drawTop + item.m_nDrawH - 1, StageHarness::CellPixel(15) + 31);
        EXPECT_DOUBLE_EQ(item.m_dRight, item.m_dLeft + item.m_nHitW - 1);
    }
}

TEST(Item, RescaleToTheSameFactorKeepsThePlace)
{
    ItemStage stage;
    cItem item;
    item.Setup(stage.scene, 1, ItemOfSize(2), 0);
    item.SetBlockPos(stage.scene, 5, 5);
    double left = item.m_dLeft, top = item.m_dTop;
    // The test shifts before it rescales. With the old and new factor both 2, neither call may
    // move the item.
    item.ShiftForRescale(stage.scene, 2, 2);
    item.Rescale(stage.scene, 2, 2);
    EXPECT_EQ(item.m_dLeft, left);
    EXPECT_EQ(item.m_dTop, top);
}

TEST(Item, AssignCopiesStateAndDefinition)
{
    ItemStage stage;
    cItem a, b;
    cItemData def = ItemOfSize(2, ITEM_TAKE_ALWAYS);
    def.m_Commands.push_back(ItemCommand(KIND_RUN_CODE, "C1 = 1"));
    a.Setup(stage.scene, 7, def, 0);
    a.SetBlockPos(stage.scene, 3, 4);
    // The copy carries the position, the reference, the take kind and the definition's command
    // list with its texts.
    b.Assign(a);
    EXPECT_EQ(b.m_dLeft, a.m_dLeft);
    EXPECT_EQ(b.m_nRef, 7);
    EXPECT_EQ(b.m_ItemData.m_cTakeKind, ITEM_TAKE_ALWAYS);
    ASSERT_EQ(b.m_ItemData.m_Commands.size(), 1u);
    EXPECT_EQ(b.m_ItemData.m_Commands[0].m_sText, "C1 = 1");
}

TEST(Item, PaletteLookup)
{
    ItemStage stage;
    ProgramState state;
    // Three entries in the common palette and two in the stage's, so index 3 and index 2 are just
    // past their ends.
    state.Keep(GameData.CommonPalette.m_Items).assign(3, cItemData{});
    GameData.StageData.m_Items.assign(2, cItemData{});
    struct Row {
        int source, index;
        const cItemData* expected;
    } rows[] = {
        {1, 0, &GameData.CommonPalette.m_Items[0]},
        {1, 2, &GameData.CommonPalette.m_Items[2]},
        {1, 3, nullptr},
        {1, -1, nullptr},
        {2, 1, &GameData.StageData.m_Items[1]},
        {2, 2, nullptr},
        {0, 0, nullptr},
        {3, 0, nullptr},
        {-1, 0, nullptr},
    };
    // The lookup must return the address of the entry itself, as the pointers are compared. Source
    // 1 is the common palette and 2 the stage's. Any other source, or any index outside the
    // vector, gives nullptr.
    for (const Row& r : rows)
        EXPECT_EQ(FindItemPaletteEntry(GameData, r.source, r.index), r.expected) << r.source << "," << r.index;
}

TEST(ItemCommands, StageClearStopsTheList)
{
    ItemStage stage;
    cItem item;
    cItemData def;
    def.m_Commands = {ItemCommand(KIND_RUN_CODE, "C1 = C1 + 1"), ItemCommand(KIND_STAGE_CLEAR),
                      ItemCommand(KIND_RUN_CODE, "C1 = C1 + 10")};
    item.Setup(stage.scene, 1, def, 1);
    // A player with 1 HP runs the list. The stage-clear command returns 1 and the list stops
    // there, so C1 is 1, not 11.
    stage.scene.m_Player[P1].m_nHp = 1;
    EXPECT_EQ(stage.scene.m_Player[P1].RunItemCommands(stage.scene, item.m_ItemData.m_Commands), 1);
    EXPECT_EQ(Common(1), 1);
    // Every other kind lets the list go on.
    for (int kind = 0; kind < ITEMCMD_COUNT; ++kind) {
        if (kind == KIND_STAGE_CLEAR) continue;
        // Twenty zero parameters, so every kind has parameters to read.
        cCommandData c = ItemCommand(kind, "", std::vector<int32_t>(20, 0));
        EXPECT_EQ(ItemCmdExecTable[kind](stage.scene, &stage.scene.m_Player[P1], &c), 0) << kind;
    }
}

TEST(ItemCommands, MessagesAfterTheFirstWaitForTheOneBefore)
{
    ItemStage stage;
    stage.scene.m_bItemAfterMessage = 0;
    cCommandData message = ItemCommand(KIND_MESSAGE, "hello", std::vector<int32_t>(17, 0));
    // The table entry is called directly, without a list. It marks the scene so that a later
    // message waits for this one.
    ItemCmdExecTable[KIND_MESSAGE](stage.scene, &stage.scene.m_Player[P1], &message);
    EXPECT_EQ(stage.scene.m_bItemAfterMessage, 1);
}

TEST(ItemCommands, ChangeFlowWaitsWhilePlayerOneFlowsRun)
{
    ItemStage stage;
    cCommandData change = ItemCommand(ITEMCMD_CHANGE_FLOW, "", {0, 3});
    cPlayer& p1 = stage.scene.m_Player[P1];

    // While player one is the running character, the change is not applied. It is queued with its
    // parameters, and 0 is returned.
    stage.scene.m_lpCurChara = &p1;
    EXPECT_EQ(ItemCmdExecTable[ITEMCMD_CHANGE_FLOW](stage.scene, &p1, &change), 0);
    ASSERT_EQ(p1.m_PendingFlowCmds.size(), 1u);
    EXPECT_EQ(p1.m_PendingFlowCmds[0].m_Params, change.m_Params);
    // Forced (the player runs its queue) or while another character runs: at once.
    ChangeFlowCommand(stage.scene, &p1, &change, 1);
    cChara other;
    stage.scene.m_lpCurChara = &other;
    // Neither the forced call nor the call while another character runs adds to the queue, so it
    // still holds only the first change.
    ChangeFlowCommand(stage.scene, &p1, &change, 0);
    EXPECT_EQ(p1.m_PendingFlowCmds.size(), 1u);
}

TEST(ItemCommands, ChangeFlowWithAnUnknownOperationDoesNothing)
{
    ItemStage stage;
    cCommandData change = ItemCommand(ITEMCMD_CHANGE_FLOW, "", {5, 0});
    // Operations 5 and -4 lie outside 0..2 and give results other than 1, 0 and -1. A null
    // character gives 0.
    EXPECT_EQ(ChangeFlowCommand(stage.scene, &stage.scene.m_Player[P1], &change, 1), 3);
    change.m_Params = {-4, 1};
    EXPECT_EQ(ChangeFlowCommand(stage.scene, &stage.scene.m_Player[P1], &change, 1), -6);
    EXPECT_EQ(ChangeFlowCommand(stage.scene, nullptr, &change, 1), 0);
}

cFlowData FlowWithId(int id)
{
    cFlowData f;
    // The ID is narrowed to uint8_t.
    f.m_cFlowId = static_cast<uint8_t>(id);
    return f;
}

// The flow IDs of a character's flows, in order, with its running flows
// checked to match them.
std::vector<int> FlowIds(const cChara& c)
{
    std::vector<int> ids;
    for (const cFlowData& f : c.m_Def.m_Flows) ids.push_back(f.m_cFlowId);
    // The running flows must point at the definitions in the same order, so after any change both
    // lists stay in step.
    EXPECT_EQ(c.m_Flows.size(), c.m_Def.m_Flows.size());
    for (size_t i = 0; i < c.m_Flows.size() && i < c.m_Def.m_Flows.size(); ++i)
        EXPECT_EQ(c.m_Flows[i].m_lpFlowData, &c.m_Def.m_Flows[i]);
    return ids;
}

TEST(ItemCommands, ChangeFlowAddsChangesAndDeletes)
{
    struct Row {
        int op, id;
        int result;
        std::vector<int> after;
    } rows[] = {
        {0, 0, 1, {1, 2, 1, 5}},                  // added at the end
        {1, 1, 1, {5, 2}},                        // flows A go, the new one takes the first's place
        {1, 2, 1, {1, 5, 1}},    {1, 0, 1, {5}},  // all go, the new one is first
        {1, 9, 1, {1, 2, 1, 5}},                  // none has the ID: added at the end
        {2, 1, 0, {2}},          {2, 0, 0, {}},  {2, 9, -1, {1, 2, 1}},  // none has the ID: nothing changes
    };
    // Each row needs a fresh stage and player, since the change rewrites the player's flows. ID 0
    // matches every flow: a replace leaves only the new one, and a delete leaves none.
    for (const Row& r : rows) {
        ItemStage stage;
        cPlayer& p1 = stage.scene.m_Player[P1];
        p1.m_Def.m_Flows = {FlowWithId(1), FlowWithId(2), FlowWithId(1)};
        // The running flows are built from the three definitions {1, 2, 1} before the change.
        p1.InsertFlows(GameData, p1.m_Def.m_Flows, Facing::Left, 0, -1);
        cCommandData change = ItemCommand(ITEMCMD_CHANGE_FLOW, "", {r.op, r.id});
        // The flow the command adds or puts in place, with ID 5.
        change.m_Flows = {FlowWithId(5)};
        SCOPED_TRACE(r.op * 100 + r.id);
        EXPECT_EQ(ChangeFlowCommand(stage.scene, &p1, &change, 0), r.result);
        EXPECT_EQ(FlowIds(p1), r.after);
    }
}

// The player falls through a column of items, taking them as the play step
// does after its move: the item taken once runs its code once and leaves,
// the one that cannot be taken stays and never runs.
TEST(ItemCommands, ItemsTakenInTheStageRunTheirCode)
{
    ItemStage stage;

    cItemData coin = ItemOfSize(1, ITEM_TAKE_ONCE);
    coin.m_sGraphic = 1;
    coin.m_Commands = {ItemCommand(KIND_RUN_CODE, "C7 = C7 + 5")};
    cItemData sign = ItemOfSize(1, ITEM_TAKE_NEVER);
    sign.m_sGraphic = 1;
    sign.m_Commands = {ItemCommand(KIND_RUN_CODE, "C7 = C7 + 100")};
    // The sign is at row 8 and the coin at row 10, both in column 5, in the path of the falling
    // player.
    HarnessPlaceItem(stage.scene, sign, 5, 8);
    HarnessPlaceItem(stage.scene, coin, 5, 10);

    cPlayer& body = stage.scene.m_Player[P1];
    body.m_nHp = 1;
    // A 24 x 30 box under gravity, 4 pixels into column 5, at row 2 above both items.
    PlaceObject(stage.scene, body, StageHarness::CellPixel(5) + 4, StageHarness::CellPixel(2), 24, 30, MOTION_GRAVITY);
    for (int frame = 0; frame < 90; ++frame)
        for (int s = 1; s <= GameData.StageData.m_nSubSteps; ++s) {
            CharaSubStep(stage.scene, body, s);
            // Taking items after each sub-step matches the play step. A 0 means no command asked
            // to stop.
            EXPECT_EQ(PickUpItems(stage.scene, body), 0);
        }

    EXPECT_GT(body.m_dTop, StageHarness::CellPixel(11));  // it fell past both
    // The coin adds 5 once. The sign's 100 never comes, as an item that cannot be taken never runs
    // its commands.
    EXPECT_EQ(Common(7), 5);
    // The coin taken once has left the list, so only the sign remains.
    ASSERT_EQ(stage.scene.m_ItemList.size(), 1u);
    EXPECT_EQ(stage.scene.m_ItemList.front().m_ItemData.m_cTakeKind, ITEM_TAKE_NEVER);
}

}  // namespace
