// The player taking items: by the take kind, once a contact, the item's
// commands, pop-up and sound, and the outcome of its commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/game_data.h"
#include "files/game_progress.h"
#include "records/command_labels.h"
#include "stage/hits/hits.h"
#include "stage/objects/item.h"
#include "stage/objects/stage_containers.h"
#include "stage/scene/stage_scene.h"
#include "tests/stage/harness_hits.h"
#include "tests/stage/harness_items.h"
#include "tests/stage/stage_harness.h"

namespace {

// An item command of the last item kind carrying code text; the tests use it for assignments to
// common variables such as C1.
cCommandData ItemCode(const std::string& code)
{
    cCommandData c;
    c.m_bItemCommand = 1;
    c.m_cKind = ITEMCMD_COUNT - 1;
    c.m_sText = code;
    return c;
}

// An item command of the first shared kind; the outcome test shows it ends the pick-up with result
// 1 and stops the commands after it.
cCommandData ItemStageClear()
{
    cCommandData c;
    c.m_bItemCommand = 1;
    c.m_cKind = ITEMCMD_FIRST_SHARED;
    return c;
}

// Adds 1 to the common variable of its kind.
cItemData Counting(int takeKind)
{
    cItemData d;
    d.m_cTakeKind = static_cast<int8_t>(takeKind);
    d.m_sGraphic = 5;
    d.m_sSound = 12;
    // Take kind k adds 1 to C(k + 1); in the pick-up test the once, always and never kinds land in
    // Common(1), Common(2) and Common(3), and sound 12 is what the user-sound log records.
    d.m_Commands = {ItemCode("C" + std::to_string(takeKind + 1) + " = C" + std::to_string(takeKind + 1) + " + 1")};
    return d;
}

int Common(int i) { return GameData.GameProgress.m_CommonVars.at(static_cast<size_t>(i)); }

struct PickUpStage {
    StageHarness harness{HarnessStage{}};
    SoundLog sounds{harness.Host()};
    PickUpStage()
    {
        // Common variables live in the global game progress, so each stage clears them before use;
        // the scene gets a single player with 5 hp.
        GameData.GameProgress.m_CommonVars.assign(COMMON_VAR_COUNT, 0);
        Scene().m_Player.assign(1, cPlayer{});
        Scene().m_Player[P1].m_nHp = 5;
    }
    cStageScene& Scene() { return harness.Scene(); }
    // The player's item box over the cell, or far away.
    void BoxAt(int column, int row)
    {
        double x = StageHarness::CellPixel(column), y = StageHarness::CellPixel(row);
        // The box starts at the cell's corner pixel and spans 31 pixels each way.
        Scene().m_Player[P1].m_ItemBox.rect = {x, y, x + 31, y + 31};
    }
};

}  // namespace

TEST(ItemPickUp, ByTakeKindAndOncePerContact)
{
    PickUpStage stage;
    for (int kind : {ITEM_TAKE_ONCE, ITEM_TAKE_ALWAYS, ITEM_TAKE_NEVER})
        HarnessPlaceItem(stage.Scene(), Counting(kind), 4, 4);
    HarnessPlaceItem(stage.Scene(), Counting(ITEM_TAKE_ONCE), 4, 4).m_bActive = 0;
    HarnessPlaceItem(stage.Scene(), Counting(ITEM_TAKE_ONCE), 4, 4).m_bCarried = 1;
    stage.BoxAt(4, 4);

    EXPECT_EQ(PickUpItems(stage.Scene(), stage.Scene().m_Player[P1]), 0);
    EXPECT_EQ(Common(1), 1);
    EXPECT_EQ(Common(2), 1);
    EXPECT_EQ(Common(3), 0);
    EXPECT_EQ(stage.Scene().m_ItemList.size(), 4u);  // the one taken once has gone
    EXPECT_EQ(stage.sounds.userSe, (std::vector<int>{12, 12}));
    EXPECT_EQ(stage.Scene().m_MessageList.size(), 2u);  // the pop-ups

    // Still touching: not taken again; after leaving and coming back: taken.
    EXPECT_EQ(PickUpItems(stage.Scene(), stage.Scene().m_Player[P1]), 0);
    EXPECT_EQ(Common(2), 1);
    // Moving away empties the touched list, which is what lets the always item be taken again on
    // return, while the once item is already gone.
    stage.BoxAt(9, 9);
    EXPECT_EQ(PickUpItems(stage.Scene(), stage.Scene().m_Player[P1]), 0);
    EXPECT_TRUE(stage.Scene().m_Player[P1].m_TouchedItems.empty());
    stage.BoxAt(4, 4);
    EXPECT_EQ(PickUpItems(stage.Scene(), stage.Scene().m_Player[P1]), 0);
    EXPECT_EQ(Common(2), 2);
    EXPECT_EQ(Common(1), 1);
}

TEST(ItemPickUp, TheCommandsOutcomeEndsThePickUp)
{
    PickUpStage stage;
    cItemData goal = Counting(ITEM_TAKE_ONCE);
    goal.m_bPopUp = 0;
    // The stage-clear command sits between two assignments, so C1 ends at 7, not 9, and
    // PickUpItems returns 1.
    goal.m_Commands = {ItemCode("C1 = 7"), ItemStageClear(), ItemCode("C1 = 9")};
    HarnessPlaceItem(stage.Scene(), goal, 2, 2);
    HarnessPlaceItem(stage.Scene(), Counting(ITEM_TAKE_ALWAYS), 2, 2);
    stage.BoxAt(2, 2);
    EXPECT_EQ(PickUpItems(stage.Scene(), stage.Scene().m_Player[P1]), 1);
    EXPECT_EQ(Common(1), 7);
    EXPECT_EQ(Common(2), 0);  // the next item waits for the next sub-step
    // Only the once item has left the list; the always item was never reached.
    EXPECT_EQ(stage.Scene().m_ItemList.size(), 1u);
    EXPECT_TRUE(stage.Scene().m_MessageList.empty());
}

TEST(ItemPickUp, ItemsThatAreNotThereApplyNothing)
{
    PickUpStage stage;
    cItem item;
    item.Setup(stage.Scene(), 1, Counting(ITEM_TAKE_ONCE), 1);
    // A null item, graphic 0 and a plain cChara as taker each apply nothing; only the last call,
    // with graphic 5 and the player, runs the command, and it still returns 0.
    EXPECT_EQ(stage.Scene().ApplyItem(nullptr, &stage.Scene().m_Player[P1]), 0);
    item.m_nGraphic = 0;
    EXPECT_EQ(stage.Scene().ApplyItem(&item, &stage.Scene().m_Player[P1]), 0);
    item.m_nGraphic = 5;
    cChara notAPlayer;
    EXPECT_EQ(stage.Scene().ApplyItem(&item, &notAPlayer), 0);
    EXPECT_EQ(Common(1), 0);
    EXPECT_TRUE(stage.sounds.userSe.empty());
    EXPECT_EQ(stage.Scene().ApplyItem(&item, &stage.Scene().m_Player[P1]), 0);
    EXPECT_EQ(Common(1), 1);
}
