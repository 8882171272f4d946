/*
 * Tests cFramePacing against a clock the test controls: the fixture points the machine's time at
 * FakeClock, which answers fakeNow, so each test moves time only by writing fakeNow. The tests
 * cover the CountEvery counter modes, the stopwatch's kept reading, frames-per-second counting
 * over whole seconds, the fixed-step CheckFrameTime and PaceFrame, which spreads a second's frames
 * evenly.
 */
#include <gtest/gtest.h>

#include "system/timing.h"
#include "tests/support/fake_machine.h"
#include "tests/support/program_state.h"

namespace {

DWORD fakeNow;
DWORD WINAPI FakeClock() { return fakeNow; }

struct TimingFixture : testing::Test {
    void SetUp() override
    {
        // Set before the override takes effect, so the first reading is 100000.
        fakeNow = 100000;
        OverrideMachine(clock, &MACHINE::Time, FakeClock);
    }
    ProgramState clock;
    cFramePacing pacing;
};

}  // namespace

TEST_F(TimingFixture, CountEveryModes)
{
    pacing.CountEvery(EveryMode::Reset, 0);
    EXPECT_EQ(pacing.CountEvery(EveryMode::AtZero, 0), 1);
    int hits = 0;
    for (int i = 1; i <= 180; ++i) {
        int hit = pacing.CountEvery(EveryMode::Count, 60);
        hits += hit;
        // With a step of 60, the hits fall at i = 60, 120 and 180, three in all.
        EXPECT_EQ(hit, i % 60 == 0 ? 1 : 0) << i;
    }
    EXPECT_EQ(hits, 3);
    pacing.CountEvery(EveryMode::Count, 60);
    // After 181 counts the counter stands one past a multiple of 60, so AtZero answers 0 until
    // Reset brings it back to zero.
    EXPECT_EQ(pacing.CountEvery(EveryMode::AtZero, 0), 0);
    EXPECT_EQ(pacing.CountEvery(EveryMode::Reset, 0), 0);
    EXPECT_EQ(pacing.CountEvery(EveryMode::AtZero, 0), 1);
}

TEST_F(TimingFixture, StopwatchKeepsItsLastReading)
{
    pacing.StartStopwatch();
    fakeNow += 25;
    EXPECT_EQ(pacing.ReadStopwatch(1), 25u);
    fakeNow += 10;
    // 0 returns the kept reading of 25; 1 reads anew from the start, 35.
    EXPECT_EQ(pacing.ReadStopwatch(0), 25u);
    EXPECT_EQ(pacing.ReadStopwatch(1), 35u);
}

TEST_F(TimingFixture, FpsIsZeroUntilTheFirstFullSecondAndSkipsTheBoundaryFrame)
{
    pacing.CountFps(0);
    int reported = -1;
    for (int frame = 0; frame < 60; ++frame) {
        reported = pacing.CountFps(1);
        EXPECT_EQ(reported, 0);
        // After the last frame fakeNow is 101000, a full second on, so the next call is the
        // boundary.
        fakeNow = 100000 + (frame + 1) * 1000 / 60;  // 60 frames in 1000 ms
    }
    EXPECT_EQ(pacing.CountFps(1), 60);  // the boundary call counts in neither window
    EXPECT_EQ(pacing.CountFps(0), 60);
}

TEST_F(TimingFixture, CheckFrameTimeLetsFramesThroughEvery16ms)
{
    // At 60 frames a second the step is 1000 / 60 = 16 ms, so 15 ms is too soon and 16 passes.
    EXPECT_TRUE(pacing.CheckFrameTime(60));
    fakeNow += 15;
    EXPECT_FALSE(pacing.CheckFrameTime(60));
    fakeNow += 1;
    EXPECT_TRUE(pacing.CheckFrameTime(60));
    fakeNow += 40;  // late: the next frame is timed from now, not from the due time
    EXPECT_TRUE(pacing.CheckFrameTime(60));
    fakeNow += 15;
    EXPECT_FALSE(pacing.CheckFrameTime(60));
    EXPECT_TRUE(pacing.CheckFrameTime(0));
}

TEST_F(TimingFixture, PaceFrameSpreadsFramesEvenlyOverTheSecond)
{
    EXPECT_TRUE(pacing.PaceFrame(60, false));  // not Direct3D: never holds a frame
    pacing = cFramePacing{};
    // Frame k is due at base + k * 16.67 ms.
    const DWORD base = fakeNow;
    for (int k = 0; k < 60; ++k) {
        // The due time is rounded up: k = 1 gives 16.67 + 0.999999, so 17 ms; k = 3 gives exactly
        // 50.
        DWORD due = base + static_cast<DWORD>(k * 1000.0 / 60 + 0.999999);
        fakeNow = due - 1;
        if (k > 0) {
            EXPECT_FALSE(pacing.PaceFrame(60, true)) << k;
        }
        fakeNow = due;
        EXPECT_TRUE(pacing.PaceFrame(60, true)) << k;
    }
    // The next second is anchored where its last frame was let through.
    DWORD anchor = fakeNow;
    EXPECT_TRUE(pacing.PaceFrame(60, true));
    fakeNow = anchor + 16;
    EXPECT_FALSE(pacing.PaceFrame(60, true));
    fakeNow = anchor + 17;
    EXPECT_TRUE(pacing.PaceFrame(60, true));
    // A rate of 0 lets the frame through at once, as it does for CheckFrameTime.
    EXPECT_TRUE(pacing.PaceFrame(0, true));
}
