// Bodies against block characters: standing and riding on them, pushed
// from both sides, crushed between two, landings refused, flying bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "records/flow_labels.h"
#include "stage/hits/hits.h"
#include "stage/objects/npc.h"
#include "stage/objects/stage_containers.h"
#include "stage/scene/stage_scene.h"
#include "tests/stage/harness_hits.h"
#include "tests/stage/stage_harness.h"
#include "tests/stage/trigger_watch.h"

namespace {

constexpr double X0 = 640, Y0 = 640;

// A walking computer-side character watching its contact triggers, its
// rectangle's corner at (left, top), its position saved as at the start of
// a sub-step.
cNpc& Walker(cStageWorld& world, double left, double top)
{
    // Built like the block characters below, but the walker watches the two contact triggers it
    // fires itself, so Fired can report them after a collision.
    cCharaData def = HarnessCharaDef(1, 10);
    WatchTriggers(def, {TRIGGER_HIT_BLOCK_CHARA, TRIGGER_ON_BLOCK_CHARA});
    // Passed 1 here where Block passes 0; that argument is the only difference in how the two
    // kinds are placed.
    cNpc& c = HarnessLayeredNpc(world, def, 1, left, top);
    // Saved at once, so the saved position matches the current one; tests that move the walker
    // after this save again before colliding.
    c.SavePosition();
    return c;
}

// A block character watching the ridden trigger.
cNpc& Block(cStageWorld& world, double left, double top, double vy = 0)
{
    cCharaData def = HarnessCharaDef(1, 10);
    // Set for every block character these tests make.
    def.m_bFullCellBoxes = 1;
    WatchTriggers(def, {TRIGGER_RIDDEN_BY_CHARA});
    cNpc& x = HarnessLayeredNpc(world, def, 0, left, top);
    x.SavePosition();
    // Set after the position is saved; the tests pass -1 for a rising lift and 1 for one that
    // sinks or comes down.
    x.m_dVy = vy;
    return x;
}

// A new sub-step: the contact flags cleared, the positions saved.
void NextSubStep(cStageWorld& world)
{
    // Each character gets the same reset, so the next collision starts with no left, right, up or
    // down contact from the earlier sub-step.
    for (cNpc& c : world.m_CharaList) {
        c.ClearLRUD();
        c.SavePosition();
        // Clears what the earlier sub-step marked, so a trigger already fired there is not counted
        // again when Fired is checked after the next collision.
        c.ResetFlowMarks();
    }
}

// A stage whose objects may go anywhere in it.
HarnessStage Open(std::vector<std::string> blocks = {})
{
    HarnessStage stage;
    // The object limits are set to the whole stage in pixels, the width and height in cells times
    // 32.
    stage.nObjectLimitX = stage.nWidth * 32;
    stage.nObjectLimitY = stage.nHeight * 32;
    stage.Blocks = std::move(blocks);
    return stage;
}

struct ContactStage {
    StageHarness harness;
    // Every contact stage starts at sub-step 1.
    explicit ContactStage(const HarnessStage& stage = Open()) : harness(stage) { harness.Scene().m_nSubStep = 1; }
};

}  // namespace

TEST(Contacts, StandingOnARisingBlockCharaThenCrushedFromAbove)
{
    ContactStage stage;
    cNpc& lift = Block(stage.harness.Scene(), X0, Y0 + 64, -1);
    cNpc& c = Walker(stage.harness.Scene(), X0 + 4, 0);
    // The walker is placed 2 pixels into the lift's top, and that position is saved, so the
    // collision has to lift it out to exactly the lift's top minus its height.
    c.SetPosition(X0 + 4, lift.m_dTop - c.m_nHitH + 2);
    c.SavePosition();
    EXPECT_EQ(CollideWithCharacters(stage.harness.Scene(), c, stage.harness.Scene().m_CharaList), OUTCOME_NONE);
    EXPECT_EQ(c.m_dTop, lift.m_dTop - c.m_nHitH);
    EXPECT_TRUE(c.m_Ride.IsOn());
    EXPECT_EQ(c.m_Ride.CarrierRef(), lift.m_nRef);
    EXPECT_TRUE(c.LRUD[LRUD_DOWN]);
    EXPECT_TRUE(Fired(c, TRIGGER_HIT_BLOCK_CHARA));
    EXPECT_TRUE(Fired(c, TRIGGER_ON_BLOCK_CHARA));
    EXPECT_TRUE(Fired(lift, TRIGGER_RIDDEN_BY_CHARA));

    // The lift rises a pixel: down contact again, the ride remembered anew,
    // no second ridden trigger.
    NextSubStep(stage.harness.Scene());
    // The lift moves 2 pixels right and 1 up; the ride's carrier rectangle is expected to follow
    // both coordinates.
    lift.SetPosition(lift.m_dLeft + 2, lift.m_dTop - 1);
    EXPECT_EQ(CollideWithCharacters(stage.harness.Scene(), c, stage.harness.Scene().m_CharaList), OUTCOME_NONE);
    EXPECT_TRUE(c.LRUD[LRUD_DOWN]);
    EXPECT_EQ(c.m_Ride.CarrierRect().top, lift.m_dTop);
    EXPECT_EQ(c.m_Ride.CarrierRect().left, lift.m_dLeft);
    EXPECT_FALSE(Fired(lift, TRIGGER_RIDDEN_BY_CHARA));

    // A block character coming down onto its head crushes it.
    NextSubStep(stage.harness.Scene());
    lift.SetPosition(lift.m_dLeft, lift.m_dTop - 1);
    // A second block character placed 30 pixels above the walker's top, moving down, while the
    // lift below keeps rising: caught between them, the walker is killed and gets an up contact.
    Block(stage.harness.Scene(), X0, c.m_dTop - 30, 1);
    EXPECT_EQ(CollideWithCharacters(stage.harness.Scene(), c, stage.harness.Scene().m_CharaList), OUTCOME_KILLED);
    EXPECT_TRUE(c.LRUD[LRUD_UP]);
}

TEST(Contacts, OnlyLiveActiveOtherBlockCharasTakePart)
{
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        ContactStage stage;
        cNpc& lift = Block(stage.harness.Scene(), X0, Y0 + 64, -1);
        cNpc& c = Walker(stage.harness.Scene(), X0 + 4, 0);
        c.SetPosition(X0 + 4, lift.m_dTop - c.m_nHitH + 2);
        c.SavePosition();
        if (which == 0) lift.m_bDead = 1;
        if (which == 1) lift.m_bActive = 0;
        // Giving the lift the walker's own reference makes it count as the walker itself, not as
        // another body.
        if (which == 2) lift.m_nRef = c.m_nRef;
        EXPECT_EQ(CollideWithCharacters(stage.harness.Scene(), c, stage.harness.Scene().m_CharaList), OUTCOME_NONE);
        EXPECT_FALSE(c.m_Ride.IsOn());
        EXPECT_FALSE(c.LRUD[LRUD_DOWN]);
        EXPECT_FALSE(Fired(c, TRIGGER_HIT_BLOCK_CHARA));
    }
}

TEST(Contacts, PushedFromBothSidesIsNotCrushedButPutUnderTheFirst)
{
    {
        ContactStage stage;
        cNpc& c = Walker(stage.harness.Scene(), X0, Y0);
        const double w = c.m_nHitW;
        // Both blocks start 20 pixels above the walker, so it is moved under the first one found
        // rather than pushed sideways; its left edge stays at X0.
        cNpc& left = Block(stage.harness.Scene(), X0 - 29, Y0 - 20);  // reaches 3 pixels into its left edge
        Block(stage.harness.Scene(), X0 + w - 3, Y0 - 20);            // and 3 into its right edge
        EXPECT_EQ(CollideWithCharacters(stage.harness.Scene(), c, stage.harness.Scene().m_CharaList), OUTCOME_NONE);
        EXPECT_FALSE(c.LRUD[LRUD_LEFT]);
        EXPECT_FALSE(c.LRUD[LRUD_RIGHT]);
        EXPECT_EQ(c.m_dLeft, X0);
        EXPECT_EQ(c.m_dTop, left.m_dBottom + 1);
        EXPECT_TRUE(c.m_bJumpLocked && c.m_bJumping && c.m_bJumpCut);
    }
    {
        // With every corner inside the two it is enclosed: crushed.
        ContactStage stage;
        cNpc& c = Walker(stage.harness.Scene(), X0, Y0);
        Block(stage.harness.Scene(), X0 - 29, Y0 - 4);
        Block(stage.harness.Scene(), X0 + c.m_nHitW - 3, Y0 - 4);
        // Guards this case's geometry: with the blocks' tops only 4 pixels above the walker, its
        // lower corners lie inside them only while it is shorter than 28 pixels.
        ASSERT_LT(c.m_nHitH, 28);
        EXPECT_EQ(CollideWithCharacters(stage.harness.Scene(), c, stage.harness.Scene().m_CharaList), OUTCOME_KILLED);
    }
    // Pushed from one side only it moves out.
    ContactStage single;
    cNpc& d = Walker(single.harness.Scene(), X0, Y0);
    cNpc& wall = Block(single.harness.Scene(), X0 - 29, Y0 - 5);
    EXPECT_EQ(CollideWithCharacters(single.harness.Scene(), d, single.harness.Scene().m_CharaList), OUTCOME_NONE);
    EXPECT_TRUE(d.LRUD[LRUD_LEFT]);
    // Pushed out to 1.5 pixels past the wall's right edge, not to a whole pixel.
    EXPECT_EQ(d.m_dLeft, wall.m_dRight + 1.5);
    EXPECT_TRUE(d.m_bStoppedByChara);
}

TEST(Contacts, LandingOnASinkingBlockCharaIsRefusedInsideASolidBlock)
{
    for (bool solid : {false, true}) {
        SCOPED_TRACE(solid);
        ContactStage stage(
            Open(solid ? std::vector<std::string>{"", "", "", "", "", "     #"} : std::vector<std::string>{}));
        cNpc& c = Walker(stage.harness.Scene(), StageHarness::CellPixel(5) + 2, StageHarness::CellPixel(5) + 1);
        // It rides another block character, far off.
        ASSERT_TRUE(HarnessBoard(stage.harness.Scene(), c, Block(stage.harness.Scene(), X0 + 400, Y0)));
        cNpc& lift = Block(stage.harness.Scene(), StageHarness::CellPixel(5), c.m_dBottom - 1, 1);
        const double top = c.m_dTop;
        EXPECT_EQ(CollideWithCharacters(stage.harness.Scene(), c, stage.harness.Scene().m_CharaList), OUTCOME_NONE);
        EXPECT_EQ(c.m_Ride.IsOn(), !solid);
        // Inside the solid cell the landing is refused and the walker keeps its top; otherwise it
        // is set onto the sinking lift.
        EXPECT_EQ(c.m_dTop, solid ? top : lift.m_dTop - c.m_nHitH);
    }
}

TEST(Contacts, RidingEndsOrMovesToAnotherBlockCharaUnderTheFeet)
{
    for (bool another : {false, true}) {
        SCOPED_TRACE(another);
        ContactStage stage;
        cNpc& c = Walker(stage.harness.Scene(), X0, Y0);
        // It rides a block character that has moved away from its feet.
        ASSERT_TRUE(HarnessBoard(stage.harness.Scene(), c, Block(stage.harness.Scene(), X0 + 400, Y0)));
        // The second carrier is placed 3 pixels below the walker's feet and 8 pixels to its left,
        // close enough to take over the ride.
        cNpc* under = another ? &Block(stage.harness.Scene(), X0 - 8, c.m_dBottom + 3) : nullptr;
        EXPECT_EQ(CollideWithCharacters(stage.harness.Scene(), c, stage.harness.Scene().m_CharaList), OUTCOME_NONE);
        EXPECT_EQ(c.m_Ride.IsOn(), another);
        // m_bStoppedByChara is set only when the ride ends with nothing under the feet.
        EXPECT_EQ(c.m_bStoppedByChara, another ? 0 : 1);
        if (under) {
            EXPECT_EQ(c.m_Ride.CarrierRef(), under->m_nRef);
        }
    }
}

TEST(Contacts, FlyingBodiesByBlockMode)
{
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        ContactStage stage;
        cNpc& c = Walker(stage.harness.Scene(), X0, Y0);
        c.m_bNoGravity = 1;
        c.m_cBlockMode = static_cast<uint8_t>(mode);
        // The wall starts 3 pixels inside the flying walker's right edge.
        cNpc& wall = Block(stage.harness.Scene(), X0 + c.m_nHitW - 3, Y0);
        EXPECT_EQ(CollideWithCharacters(stage.harness.Scene(), c, stage.harness.Scene().m_CharaList),
                  mode == BLOCKMODE_KILL ? OUTCOME_KILLED : OUTCOME_NONE);
        // Mode 0 reports no right contact and leaves the walker where it was; mode 1 pushes it
        // back to the wall's left edge minus its width; BLOCKMODE_KILL kills it.
        EXPECT_EQ(c.LRUD[LRUD_RIGHT], mode != 0);
        EXPECT_EQ(c.m_dLeft, mode == 1 ? wall.m_dLeft - c.m_nHitW : X0);
    }
}
