// Non-player characters: when they appear, their moves and their jump.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "files/stage_file.h"
#include "records/command_data.h"
#include "stage/objects/npc.h"
#include "stage/objects/running_command.h"
#include "stage/objects/stage_containers.h"
#include "stage/scene/stage_scene.h"
#include "tests/stage/harness_host.h"
#include "tests/stage/stage_harness.h"

namespace {

// The view is at (320, 320): x 320..959, y 320..799.
constexpr double ON = 400, FAR_X = 1400, FAR_Y = 1200;

// Builds an NPC from the harness definition with the given range, appear mode and flying flag,
// always in group 2, so a test marks or reads index 2 of its group list to reach it.
cNpc& SetUpNpc(cStageWorld& world, int range, int appearMode, int flying, double left, double top)
{
    cCharaData def = HarnessCharaDef(1, 10);
    def.m_cRange = static_cast<int8_t>(range);
    def.m_cAppear = static_cast<int8_t>(appearMode);
    def.m_cFlying = static_cast<int8_t>(flying);
    def.m_sGroup = 2;
    return HarnessNpc(world, def, left, top);
}

}  // namespace

// Each case makes a fresh APPEAR_WHILE NPC and checks the range test apart from the full appear
// test. The table shows which states let an NPC appear out of range: its own group being marked
// while it uses groups, a jump unless it flies, or being in the air after it was active. A
// standing NPC, or one that never appeared, drops out.
TEST(NpcAppear, RangeGroupAndFallingBodies)
{
    StageHarness h(HarnessStage{});
    HarnessScene scene(h);
    struct Case {
        const char* what;
        int range, groupOn, groupMarked, flying;
        double x, y;
        int jumping, wasActive, inAir;
        bool inRange, appears;
    };
    const Case cases[] = {
        {"on screen", RANGE_SCREEN, 0, 0, 0, ON, ON, 0, 0, 1, true, true},
        {"off to the right", RANGE_SCREEN, 0, 0, 0, FAR_X, ON, 0, 0, 1, false, false},
        {"x only, far below", RANGE_X_ONLY, 0, 0, 0, ON, FAR_Y, 0, 0, 1, true, true},
        {"x only, off to the right", RANGE_X_ONLY, 0, 0, 0, FAR_X, ON, 0, 0, 1, false, false},
        {"y only, off to the right", RANGE_Y_ONLY, 0, 0, 0, FAR_X, ON, 0, 0, 1, true, true},
        {"everywhere", RANGE_EVERYWHERE, 0, 0, 0, FAR_X, FAR_Y, 0, 0, 1, true, true},
        {"its group is marked", RANGE_SCREEN, 1, 1, 0, FAR_X, ON, 0, 0, 1, false, true},
        {"a marked group it does not use", RANGE_SCREEN, 0, 1, 0, FAR_X, ON, 0, 0, 1, false, false},
        {"jumping", RANGE_SCREEN, 0, 0, 0, FAR_X, ON, 1, 0, 1, false, true},
        {"jumping but flying", RANGE_SCREEN, 0, 0, 1, FAR_X, ON, 1, 0, 1, false, false},
        {"falling after it appeared", RANGE_SCREEN, 0, 0, 0, FAR_X, ON, 0, 1, 1, false, true},
        {"standing after it appeared", RANGE_SCREEN, 0, 0, 0, FAR_X, ON, 0, 1, 0, false, false},
        {"falling, never appeared", RANGE_SCREEN, 0, 0, 0, FAR_X, ON, 0, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cNpc& npc = SetUpNpc(scene.Scene(), c.range, APPEAR_WHILE, c.flying, c.x, c.y);
        npc.m_Def.m_bGroupOn = static_cast<int8_t>(c.groupOn);
        npc.m_bJumping = c.jumping;
        npc.m_bWasActive = c.wasActive;
        npc.m_bInAir = c.inAir;
        // Four groups with only index 2, the NPC's group, marked or not per case.
        std::vector<char> groups(4, 0);
        groups[2] = static_cast<char>(c.groupMarked);
        EXPECT_EQ(npc.CheckAppearRange(scene.Scene(), groups), c.inRange);
        EXPECT_EQ(npc.CheckAppear(scene.Scene(), groups), c.appears);
        // CheckAppear also records its answer in m_bAppeared as 1 or 0.
        EXPECT_EQ(npc.m_bAppeared, c.appears ? 1 : 0);
    }
}

// When an NPC that uses groups is in range, the range check writes 1 into its group's entry.
TEST(NpcAppear, InRangeTheGroupSwitchMarksTheGroup)
{
    StageHarness h(HarnessStage{});
    HarnessScene scene(h);
    cNpc& npc = SetUpNpc(scene.Scene(), RANGE_SCREEN, APPEAR_WHILE, 0, ON, ON);
    npc.m_Def.m_bGroupOn = 1;
    std::vector<char> groups(4, 0);
    EXPECT_TRUE(npc.CheckAppearRange(scene.Scene(), groups));
    EXPECT_EQ(groups, (std::vector<char>{0, 0, 1, 0}));
    // A group past the scene's list marks nothing and is never marked.
    npc.m_Def.m_sGroup = 9;
    // Every entry is already marked, yet group 9 lies past these four entries, so its mark is
    // never found.
    std::vector<char> few(4, 1);
    npc.CheckAppearRange(scene.Scene(), few);
    npc.SetPosition(FAR_X, ON);
    npc.CheckAppearRange(scene.Scene(), few);
    // Clearing both flags stops the after-active falling rule from keeping the NPC.
    npc.m_bWasActive = npc.m_bInAir = 0;
    EXPECT_FALSE(npc.CheckAppear(scene.Scene(), few));
}

TEST(NpcAppear, OnceAppearedModeOneStaysWhenTheViewLeaves)
{
    StageHarness h(HarnessStage{});
    HarnessScene scene(h);
    // Mode 2 is tried as well and is expected to behave like APPEAR_WHILE.
    for (int mode : {int{APPEAR_WHILE}, int{APPEAR_ONCE}, 2}) {
        cNpc& npc = SetUpNpc(scene.Scene(), RANGE_SCREEN, mode, 1, ON, ON);
        std::vector<char> groups(4, 0);
        npc.CheckAppearRange(scene.Scene(), groups);
        ASSERT_TRUE(npc.CheckAppear(scene.Scene(), groups));
        // Moving the view to (1200, 800) leaves the NPC at (400, 400) out of range, so only
        // APPEAR_ONCE keeps it.
        h.SetView(1200, 800);
        npc.CheckAppearRange(scene.Scene(), groups);
        EXPECT_EQ(npc.CheckAppear(scene.Scene(), groups), mode == APPEAR_ONCE) << "mode " << mode;
        // Resets the view so that the next mode's NPC starts on screen.
        h.SetView(320, 320);
    }
}

TEST(NpcJump, InTheAirTheFlagIsTheAnswerAndNothingChanges)
{
    StageHarness h(HarnessStage{});
    HarnessScene scene(h);
    cNpc& npc = SetUpNpc(scene.Scene(), RANGE_SCREEN, APPEAR_WHILE, 0, ON, ON);
    cCommandData def;
    cRunningCommand jump;
    jump.m_lpCommandData = &def;
    jump.m_dSpeed = -5;
    npc.m_dVy = 1;
    ASSERT_EQ(npc.m_bInAir, 1);
    // While in the air, Jump returns 1 and leaves the speed and the jumping flag as they were.
    EXPECT_EQ(npc.Jump(scene.Scene(), &jump), 1);
    EXPECT_EQ(npc.m_dVy, 1);
    EXPECT_EQ(npc.m_bJumping, 0);

    // Static, so the captureless lambda handed to the host can push to it.
    static std::vector<int> sounds;
    sounds.clear();
    scene.Host().onPlayUserSE = [](int n) { sounds.push_back(n); };
    def.m_sSound = 5;
    def.m_bSoundOnScreen = 1;  // off screen: heard all the same
    npc.m_bOnScreen = 0;
    // Standing on a block character puts the NPC on the ground, so the next Jump really jumps.
    ASSERT_TRUE(HarnessBoard(scene.Scene(), npc, HarnessBlockChara(scene.Scene(), 0, 0)));
    EXPECT_EQ(npc.Jump(scene.Scene(), &jump), 1);
    // Clearing the lock and the flag lets the same command jump a second time.
    npc.m_bJumpLocked = npc.m_bJumping = 0;
    def.m_bSoundOnScreen = 0;
    EXPECT_EQ(npc.Jump(scene.Scene(), &jump), 1);
    scene.Host().onPlayUserSE = nullptr;
    // The sound plays on both jumps, whether or not it is restricted to the screen, while the NPC
    // is off screen.
    EXPECT_EQ(sounds, (std::vector<int>{5, 5}));
    EXPECT_EQ(npc.m_dVy, -5);
    // After a ground jump the vertical speed is the command's speed, both flags are set and the
    // NPC no longer rides.
    EXPECT_EQ(npc.m_bJumping + npc.m_bJumpLocked, 2);
    EXPECT_FALSE(npc.m_Ride.IsOn());
}

TEST(NpcItem, OnlyACarriedItemIsGiven)
{
    StageHarness h(HarnessStage{});
    HarnessScene scene(h);
    cNpc& none = SetUpNpc(scene.Scene(), RANGE_SCREEN, APPEAR_WHILE, 0, ON, ON);
    // Without an item, GetItem gives null.
    EXPECT_EQ(none.GetItem(), nullptr);
    cItem carried;
    carried.m_bCarried = 1;
    cNpc& bearer = scene.Scene().m_CharaList.emplace_back();
    bearer.Setup(scene.Scene(), 2, HarnessCharaDef(1, 10), &carried, ON, ON, 0);
    // A carried item is returned as the NPC's own m_Item member, not as the item passed to Setup.
    EXPECT_EQ(bearer.GetItem(), &bearer.m_Item);
    cNpc copy = bearer;
    // A copy answers with its own member, not the original's.
    EXPECT_EQ(copy.GetItem(), &copy.m_Item);
}

TEST(NpcMove, LeavingTheGridSidewaysOrFallingOut)
{
    HarnessStage stage;
    // The limits work out to 60*32-640 = 1280 across and 50*32-640 = 960 down.
    stage.nObjectLimitX = (40 + 20) * 32 - 640;
    stage.nObjectLimitY = (30 + 20) * 32 - 640;
    StageHarness h(stage);
    HarnessScene scene(h);
    struct Case {
        int flying;
        double x, y, vx, vy;
        int codeX, codeY;
    };
    const Case cases[] = {
        {0, 2, 400, -5, 0, EDGE_LEFT_GRID, 0},     {0, 400, 1290, 0, 3, 0, EDGE_FELL_OUT},  // below the stage proper
        {1, 400, 1290, 0, 3, 0, EDGE_STAGE_BELOW},  // a flyer is only off the stage
        {1, 400, 1590, 0, 3, 0, EDGE_LEFT_GRID_Y}, {1, 400, 2, 0, -5, 0, EDGE_LEFT_GRID_Y},
    };
    for (const Case& c : cases) {
        cNpc& npc = SetUpNpc(scene.Scene(), RANGE_EVERYWHERE, APPEAR_WHILE, c.flying, c.x, c.y);
        npc.m_dVx = c.vx;
        npc.m_dVy = c.vy;
        EXPECT_EQ(npc.MoveX(scene.Scene()), c.codeX) << c.x << "," << c.y;
        EXPECT_EQ(npc.MoveY(scene.Scene()), c.codeY) << c.x << "," << c.y;
    }
}

// Every IconFrame call advances one frame of a 96-frame cycle: 63 hidden frames, then 33 shown.
TEST(NpcItem, TheIconIsHiddenSixtyThreeFramesThenShownThirtyThree)
{
    StageHarness h(HarnessStage{});
    HarnessScene scene(h);
    cItem carried;
    carried.m_bCarried = 1;
    cNpc& npc = scene.Scene().m_CharaList.emplace_back();
    npc.Setup(scene.Scene(), 2, HarnessCharaDef(1, 10), &carried, ON, ON, 0);
    npc.m_bOnScreen = 1;
    std::vector<int> shown;
    for (int frame = 0; frame < 96 * 2; ++frame) shown.push_back(npc.IconFrame());
    std::vector<int> expected;
    for (int cycle = 0; cycle < 2; ++cycle) {
        expected.insert(expected.end(), 63, 0);
        expected.insert(expected.end(), 33, 1);
    }
    EXPECT_EQ(shown, expected);

    cNpc& plain = SetUpNpc(scene.Scene(), RANGE_SCREEN, APPEAR_WHILE, 0, ON, ON);
    plain.m_bOnScreen = 1;
    // An NPC without a carried item never shows the icon.
    for (int frame = 0; frame < 96; ++frame) EXPECT_FALSE(plain.IconFrame());
}
