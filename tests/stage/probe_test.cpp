// The block probe, screen and range tests, reach, impacts and waves.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "base/log.h"
#include "files/game_data.h"
#include "files/stage_file.h"
#include "records/stage_sub_records.h"
#include "stage/objects/play_links.h"
#include "stage/objects/stage_object.h"
#include "stage/scene/stage_scene.h"
#include "tests/stage/stage_harness.h"
#include "tests/support/test_dir.h"
#include "stage/scene/stage_scene.h"

// Each case places an object with its top left at left, top and asks whether it meets a solid or
// deadly block. Cells are 32 pixels, so x0 + 64, y0 + 32 is the '#' in column 2 of the second
// listed row, and x0 + 160, y0 + 64 is the '!' in column 5 of the third row.
TEST(StageObjectProbe, CornersFindSolidAndDeadlyBlocksAndOffMapCellsAreEmpty)
{
    ScopedTestDir dir;
    // The report log is opened first so the last check can show that the off-map probes wrote no
    // error line to it.
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    HarnessStage stage;
    stage.nWidth = 8;
    stage.nHeight = 6;
    stage.Blocks = {"........", "..#.....", ".....!..", "........"};
    StageHarness h(stage);
    const double x0 = StageHarness::CellPixel(0), y0 = StageHarness::CellPixel(0);
    struct Case {
        const char* what;
        double left, top;
        int w, h, layer;
        bool hits;
    };
    // For a 16-pixel box, left x0 + 49 puts the right edge at x0 + 49 + 15 = x0 + 64, the solid
    // cell's first pixel, while x0 + 48 stops at x0 + 63, one short. The bottom-edge case works
    // the same way on y. The last four cases place the box far outside the map on each side and
    // expect no hit.
    const Case cases[] = {
        {"inside the solid cell", x0 + 64 + 8, y0 + 32 + 8, 16, 16, 0, true},
        {"right edge one pixel into it", x0 + 64 - 15, y0 + 32, 16, 16, 0, true},
        {"right edge one pixel short of it", x0 + 64 - 16, y0 + 32, 16, 16, 0, false},
        {"bottom edge one pixel into it", x0 + 64, y0 + 32 - 15, 16, 16, 0, true},
        {"deadly cell", x0 + 5 * 32, y0 + 64, 32, 32, 0, true},
        {"empty cell", x0, y0, 32, 32, 0, false},
        {"left of the map", -100, y0, 32, 32, 0, false},
        {"above the map", x0, -3000, 32, 32, 0, false},
        {"right of the pitch", 40000, y0, 32, 32, 0, false},
        {"below the map", x0, 90000, 32, 32, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh object for each case, so nothing from the previous placement carries over.
        cStageObject o;
        PlaceObject(h.Scene(), o, c.left, c.top, c.w, c.h, MOTION_GRAVITY);
        o.m_nHitLayer = c.layer;
        EXPECT_EQ(o.HitsBlock(h.Scene()), c.hits);
    }
    // A block lets through the hit layer of its pass-through number.
    cBlockData* block = OwnBlockMapCell(h.Scene(), 12, 11);
    // The cell fetched must be the solid one the 32 by 32 object below covers exactly; the
    // assertion checks its kind before its pass-through number is changed.
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->m_cCollision, BLOCK_SOLID);
    // With pass-through number 3, the object goes through the block on hit layer 3 but still hits
    // it on layer 2.
    block->m_cPassThrough = 3;
    cStageObject o;
    PlaceObject(h.Scene(), o, x0 + 64, y0 + 32, 32, 32, MOTION_GRAVITY);
    o.m_nHitLayer = 3;
    EXPECT_FALSE(o.HitsBlock(h.Scene()));
    o.m_nHitLayer = 2;
    EXPECT_TRUE(o.HitsBlock(h.Scene(), 0));
    // Off-map cells never went through the checked access.
    EXPECT_EQ(ReadFileText("Report_Game.txt").find("err V["), std::string::npos);
}

// The view at 400.7, 300.2 is used as 400, 300, as the worked numbers show.
TEST(StageObjectScreen, ScreenRectangleAndViewTests)
{
    StageHarness h(HarnessStage{});
    h.SetView(400.7, 300.2);
    cStageObject o;
    o.Setup(1, Side::Player, 0, 0, 0, nullptr, 0, 4, 8, 24, 24, 32, 32, Facing::Left, MOTION_FREE, 0);
    o.SetPosition(450.9, 350.5);
    o.UpdateScreenPos(h.Scene());
    // trunc(450.9 - 4 - 400) = 46; trunc(350.5 - 8 - 300) = 42.
    EXPECT_EQ(o.m_nScreenLeft, 46);
    // Right and bottom are inclusive: 46 + 32 - 1 = 77 and 42 + 32 - 1 = 73.
    EXPECT_EQ(o.m_nScreenRight, 77);
    EXPECT_EQ(o.m_nScreenTop, 42);
    EXPECT_EQ(o.m_nScreenBottom, 73);

    h.SetView(400, 300);
    struct Case {
        double left, top;
        bool on, onSkipX, onSkipY;
    };
    // The view spans 400 to 1039 across and 300 to 779 down. Left 377 and top 277 just touch it,
    // left 1040 starts past it, and top 780 starts one row below its last row.
    const Case cases[] = {
        {500, 400, true, true, true},    {377, 400, true, true, true},   // right edge 400 touches the view
        {376, 400, false, true, false},  {1039, 400, true, true, true},  // left edge below 400 + 640
        {1040, 400, false, true, false}, {500, 277, true, true, true},
        {500, 276, false, false, true},  {500, 780, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ", " << c.top);
        o.SetPosition(c.left, c.top);
        EXPECT_EQ(o.IsOnScreen(h.Scene()), c.on);
        // Passing 1, 0 leaves x unchecked, so the x-only misses (376, 1040) count as on screen.
        // Passing 0, 1 does the same for y (276, 780).
        EXPECT_EQ(o.IsOnScreenAxes(h.Scene(), 1, 0), c.onSkipX);
        EXPECT_EQ(o.IsOnScreenAxes(h.Scene(), 0, 1), c.onSkipY);
    }
}

TEST(StageObjectScreen, InsideBoundsAndOutOfRange)
{
    HarnessStage stage;
    stage.nWidth = 40;
    stage.nHeight = 30;
    stage.nObjectLimitX = 1000;  // outer limits 1640, 1640
    stage.nObjectLimitY = 1000;
    StageHarness h(stage);
    cStageObject o;
    PlaceObject(h.Scene(), o, 320, 320, 32, 32, MOTION_FREE);
    EXPECT_TRUE(o.IsInsideBounds(h.Scene(), 0));
    // Left 319 fails the check with argument 0 but passes it with 1, so the two arguments give
    // different lower bounds here.
    o.SetPosition(319, 320);
    EXPECT_FALSE(o.IsInsideBounds(h.Scene(), 0));
    EXPECT_TRUE(o.IsInsideBounds(h.Scene(), 1));
    o.SetPosition(1608, 1608);  // right 1639 < 1640
    EXPECT_TRUE(o.IsInsideBounds(h.Scene(), 1));
    // Left 1609 puts the right edge at 1609 + 31 = 1640, the first pixel past the outer limit.
    o.SetPosition(1609, 1000);
    EXPECT_FALSE(o.IsInsideBounds(h.Scene(), 1));

    h.SetView(640, 480);
    cScreenEdgeData edge;
    edge.m_bLeft = 1;
    edge.m_nLeft = 1;  // out once the right edge is at 608 or less
    struct Case {
        double left, top;
        int onScreen;
        bool out;
    };
    // Left 577 gives a right edge of 577 + 31 = 608, which is out, while 578 stays in. A set
    // m_bOnScreen keeps a case in range even at left 0. On y, tops 0 and 1608 are out and tops 1
    // and 1607 are in, although only the left side is set in edge.
    const Case cases[] = {
        {577, 600, 0, true},   {578, 600, 0, false},
        {577, 600, 1, false},  {0, 600, 0, true},  // at the stage's outer left
        {0, 600, 1, false},                        // never while on screen
        {800, 0, 0, true},     {800, 1, 0, false},
        {800, 1607, 0, false}, {800, 1608, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ", " << c.top << " on " << c.onScreen);
        o.SetPosition(c.left, c.top);
        o.m_bOnScreen = c.onScreen;
        EXPECT_EQ(o.IsOutOfRange(h.Scene(), edge), c.out);
    }
}

// The object is at 0 with size 10, so its centre is 5. A range holding 5 is in reach with no other
// settings. Setting whole also lets 6..9 reach, but not 11..20. Back 3 reaches down to -3 but not
// -4, and front 3 reaches 12 but not 14.
TEST(StageObjectReach, IntervalsAroundTheCentre)
{
    cStageObject o;
    struct Case {
        int low, high, inset, back, front, whole;
        bool in;
    };
    // Position 0, size 10: centre 5.
    const Case cases[] = {
        {5, 5, 0, 0, 0, 0, true},    {6, 9, 0, 0, 0, 0, false},    {6, 9, 0, 0, 0, 1, true},
        {11, 20, 0, 0, 0, 1, false}, {12, 20, 0, 0, 3, 0, true},   {14, 20, 0, 0, 3, 0, false},
        {-10, -3, 0, 3, 0, 0, true}, {-10, -4, 0, 3, 0, 0, false}, {0, 20, 16, 0, 0, 1, false},
        {0, 20, 5, 0, 0, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(o.IsInReach(0, 10, c.low, c.high, c.inset, c.back, c.front, c.whole), c.in)
            << c.low << ".." << c.high << " inset " << c.inset << " back " << c.back << " front " << c.front;
}

TEST(StageObjectImpact, StartSpeedsThatCoverTheDistance)
{
    StageHarness h(HarnessStage{});  // speed scale 1
    cStageObject o;
    double x = 7, y = 8;
    // With an amount of 0 the speeds are left exactly as they came in.
    o.ImpactSpeeds(GameData.StageData, x, y, 0, 1, 1);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    // A non-zero amount with both direction arguments 0 sets both speeds to 0.
    o.ImpactSpeeds(GameData.StageData, x, y, 4, 0, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // (sqrt(1 + 4 x 128) - 1) / 2 with sqrt(513) = 22.64950330581225.
    o.ImpactSpeeds(GameData.StageData, x, y, 4, -3, 0);
    EXPECT_NEAR(x, -10.824751652906125, 1e-12);
    EXPECT_EQ(y, 0);
    // Split 2 and 2: (sqrt(257) - 1) / 2, sqrt(257) = 16.0312195418814.
    o.ImpactSpeeds(GameData.StageData, x, y, 4, 5, -5);
    EXPECT_NEAR(x, 7.5156097709407, 1e-12);
    EXPECT_NEAR(y, -7.5156097709407, 1e-12);
}

TEST(StageObjectWave, VelocityAndAccelerationOfASineMotion)
{
    StageHarness h(HarnessStage{});
    double acc = 0;
    // Rate 90: w = pi / 2; at phase 0 the velocity is 10 x pi / 2.
    EXPECT_NEAR(WaveCos(GameData.StageData, 10, 90, acc, 1, 0), 15.707963267948966, 1e-12);
    EXPECT_EQ(acc, 1);
    // One step on: theta = pi / 2, acceleration -10 x (pi / 2)^2.
    EXPECT_NEAR(WaveSin(GameData.StageData, 10, 90, acc, 1, 0), -24.674011002723397, 1e-12);
    EXPECT_EQ(acc, 2);
    // Each call advances acc by the step of 1 and wraps it past 360: 359.5 + 1 gives 0.5.
    acc = 359.5;
    WaveCos(GameData.StageData, 10, 90, acc, 1, 0);
    EXPECT_EQ(acc, 0.5);
    // 120 sub-steps give 2 seconds, so this stage data counts 60 sub-steps a second.
    EXPECT_NEAR(SubStepsToSeconds(GameData.StageData, 120), 2.0, 1e-12);
}
