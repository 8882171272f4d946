// The pause loop on real threads: the starter never hangs, WM_QUIT ends the
// loop, a timed wait runs out by itself after drawing each of its frames
// (and, drawn by the game's own painter over a block whose conditions take
// a random value, leaves the play's random sequence where it was) and a
// button wait needs a new press.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "files/game_data.h"
#include "system/input.h"
#include "shell/main_window.h"
#include "shell/scene_manager.h"
#include "system/thread.h"
#include "scenes/sub_loops.h"
#include "records/block_data.h"
#include "records/condition_data.h"
#include "records/command_data.h"
#include "records/command_labels.h"
#include "stage/objects/message.h"
#include "stage/script/flow_commands.h"
#include "stage/objects/play_links.h"
#include "stage/objects/status_access.h"
#include "stage/scene/stage_scene.h"
#include "tests/stage/harness_host.h"
#include "tests/stage/play_data.h"
#include "tests/stage/recording_painter.h"
#include "tests/support/fake_machine.h"
#include "tests/support/program_state.h"
#include "tests/support/thread_keeper.h"
#include "tests/support/wait_until.h"

namespace {

std::atomic<int> bConfirmDown{0};
// The pause loop reads F last of its keys: the reads count the times it took
// the keys in, once before its frames and then once a frame.
std::atomic<int> nKeysRead{0};

SHORT WINAPI ReadKey(int key)
{
    const bool down = key == 'Z' && bConfirmDown;
    if (key == 'F') ++nKeysRead;
    return down ? static_cast<SHORT>(0x8000) : 0;
}

// Waits until the loop has taken the keys in frames more times as they are
// now; false when it stopped before. The reading under way as this starts is
// not counted: it may have read Z before the change.
bool LoopFrames(int frames)
{
    const int from = nKeysRead;
    return WaitUntil([&] { return nKeysRead > from + frames; }, 20000);
}

// The pause loop's start as the stage's host makes it: on the scene, with
// or without the handshake.
struct STARTER {
    cStageScene* lpScene;
    int nHandshake;
};

DWORD WINAPI StartWithHandshake(void* p)
{
    const STARTER& start = *static_cast<const STARTER*>(p);
    StartPauseLoop(*start.lpScene, start.nHandshake);
    return 0;
}

// Once the loop runs its frames (its message queue then exists), WM_QUIT.
DWORD WINAPI QuitThePauseLoop(void*)
{
    if (!WaitUntil([] { return nKeysRead >= 2; }, 20000)) return 1;
    return PostThreadMessageA(Threads.thPause.m_nThreadId, WM_QUIT, 0, 0) ? 0 : 1;
}

// As the window thread does when the window is closed and its WM_QUIT does
// not reach the loop: only the scene's quit flag is set, once the loop runs
// its frames.
DWORD WINAPI SetTheQuitFlag(void* scene)
{
    if (!WaitUntil([] { return nKeysRead >= 2; }, 20000)) return 1;
    static_cast<cStageScene*>(scene)->m_bQuit = 1;
    return 0;
}

// Lets the confirm button held from before go after the loop has run frames
// with it held, and presses it again after frames with it up. Fails when the
// loop ended before the new press.
DWORD WINAPI ReleaseAndPressAgain(void*)
{
    if (!LoopFrames(10)) return 1;
    bConfirmDown = 0;
    if (!LoopFrames(2)) return 1;
    bConfirmDown = 1;
    return 0;
}

class SubLoopTest : public ::testing::Test {
protected:
    SubLoopTest()
    {
        UseMachine(m_State, QuietMachine()).ReadKey = ReadKey;
        m_State.Set(SceneManager.m_nFrameRate, 60);
        // The waits pace their frames and run on the pause thread.
        m_State.Keep(SceneManager.m_Pacing);
        KeepThreads(m_State);
        m_State.Set(MainWindow.bAppActive, 1);
        bConfirmDown = 0;
        nKeysRead = 0;
        if (m_State.Keep(Inputs.Players).empty()) Inputs.Players.resize(1);
    }

    // Runs the starter on a thread of its own; false when it has not
    // returned within the time.
    bool StarterReturns(int handshake, DWORD ms)
    {
        STARTER start{&m_Stage, handshake};
        HANDLE starter = CreateThread(nullptr, 0, StartWithHandshake, &start, 0, nullptr);
        const bool returned = WaitForSingleObject(starter, ms) == WAIT_OBJECT_0;
        if (!returned) {
            bConfirmDown = 0;
            m_Stage.m_bQuit = 1;
            WaitForSingleObject(starter, 10000);
        }
        CloseHandle(starter);
        return returned;
    }

    // A block in the view's top left cells whose conditions take a random
    // value (from 0 to 3 against stage variable 200, which is 0) and latch
    // once they hold: every test of it draws from the play's sequence.
    cBlockData& BlockByChance()
    {
        cScrollAxis& ax = m_Stage.m_ScrollX;
        ax.m_nMargin = 10;
        ax.m_nLimitCells = 32;
        ax.m_nPitch = 32;
        ax.m_nShift = 5;
        cScrollAxis& ay = m_Stage.m_ScrollY;
        ay.m_nAxis = 1;
        ay.m_nMargin = 10;
        ay.m_nLimitCells = 20;
        ay.m_nPitch = 20;
        m_Stage.m_BlockMap.Assign(32 * 20);
        m_Stage.m_StageVars.assign(255, 0);
        cConditionData chance;
        chance.m_cKind = CONDITION_STATUS;
        chance.m_cLeftClass = 1;
        chance.m_cLeftScope = 1;
        chance.m_sIndex = 200;
        chance.m_cRightSource = SOURCE_RANDOM;
        chance.m_nRandomHigh = 3;
        cBlockData& block = *OwnBlockMapCell(m_Stage, 3, 2);
        block.m_sGraphic = 1;
        block.m_bCondLatch = 1;
        block.m_Conditions = {chance};
        return block;
    }

    // Made before the stage, whose making already writes the game's data,
    // and gone after it: what the stage leaves as it goes is put back too.
    cPlayDataKeeper m_State;
    // The program's own host, but for what a test hooks.
    cHarnessHost m_Host{&BuildStageHost()};
    cStageScene m_Stage{GameData, m_Host};
};

TEST_F(SubLoopTest, AQuitFlagSetOnEntryDoesNotHangTheStarter)
{
    m_Stage.m_bQuit = 1;
    SetModeTimer(m_Stage, 1, 1, 0, 0);
    EXPECT_TRUE(StarterReturns(1, 60000));
    EXPECT_EQ(Threads.thPause.m_hThread, nullptr);
}

TEST_F(SubLoopTest, ATimedWaitRunsOutByItselfDrawingEachOfItsFrames)
{
    BlockByChance();
    for (int frames : {0, 12}) {
        SCOPED_TRACE(frames);
        RecordingPainter painter;
        m_Host.onPainter = [&painter] { return &painter; };
        SetModeTimer(m_Stage, 0, 0, frames, 0);
        m_Stage.m_Random.Seed(99);
        EXPECT_TRUE(StarterReturns(0, 60000));
        EXPECT_EQ(m_Stage.m_Wait[3], -1);  // every frame counted
        EXPECT_EQ(painter.Count("frame"), frames);
        // The wait ran on its own thread and drew nothing of the play's sequence.
        EXPECT_EQ(m_Stage.m_Random.State(), 99u);
        EXPECT_EQ(Threads.thPause.m_hThread, nullptr);
    }
}

// A wait drawn by the game's own painter (the program's stage host; there
// is no display, so nothing reaches a screen) over a block in view whose
// conditions take a random value: the frames held still test no condition,
// so the play's sequence, the latch and what the block shows stay as the
// last frame of play left them, however long the wait.
TEST_F(SubLoopTest, AWaitDrawnByTheGameTestsNoBlockInView)
{
    cBlockData& block = BlockByChance();
    for (int frames : {1, 40}) {
        SCOPED_TRACE(frames);
        block.m_bCondShown = 1;
        SetModeTimer(m_Stage, 0, 0, frames, 0);
        m_Stage.m_Random.Seed(99);
        EXPECT_TRUE(StarterReturns(0, 60000));
        EXPECT_EQ(m_Stage.m_Wait[3], -1);
        EXPECT_EQ(m_Stage.m_Random.State(), 99u);
        EXPECT_EQ(block.m_bCondHeld, 0);
        EXPECT_EQ(block.m_bCondShown, 1);
    }
    // A frame of play tests it: one draw.
    m_Stage.DrawPlayScreen(1, 0, 0, 0);
    EXPECT_NE(m_Stage.m_Random.State(), 99u);
}

// Writes down, for each frame, the cells (column) of the blocks it shows.
class BlocksShownPainter : public RecordingPainter {
public:
    void Blocks(cStageScene& scene, int layer) override
    {
        scene.ForEachBlockInView(layer, [this](cBlockData& block, int x, int) {
            if (cStageWorld::BlockShown(block) && !block.m_bHidden) Log.push_back("block " + std::to_string(x / 32));
        });
    }
};

// A flow opens a door (a block whose conditions read a stage variable) and
// says so in a timed message of two seconds: every frame the game holds
// still for it shows the blocks in view as they stand, the door open (the
// last frame of play showed it shut), a block by chance as the last frame
// of play left it, shown or not, and one latched for good; no frame draws
// from the play's random sequence or latches.
TEST_F(SubLoopTest, AMessageShowsTheBlocksInViewAsTheyStand)
{
    BlocksShownPainter painter;
    m_Host.onPainter = [&painter] { return &painter; };
    cBlockData& shownByChance = BlockByChance();
    shownByChance.m_bCondLatch = 0;
    shownByChance.m_bCondShown = 1;
    cBlockData& hiddenByChance = *OwnBlockMapCell(m_Stage, 4, 2);
    hiddenByChance = shownByChance;
    hiddenByChance.m_bCondShown = 0;
    cBlockData& latched = *OwnBlockMapCell(m_Stage, 5, 2);
    latched = shownByChance;
    latched.m_bCondLatch = latched.m_bCondHeld = latched.m_bCondShown = 1;
    cConditionData open;  // stage variable 5 equals 1
    open.m_cKind = CONDITION_STAGE_VAR;
    open.m_sIndex = 5;
    open.m_nValue = 1;
    cBlockData& door = *OwnBlockMapCell(m_Stage, 6, 2);
    door.m_sGraphic = 1;
    door.m_Conditions = {open};
    door.m_bCondShown = 0;
    m_Stage.m_StageVars[5] = 1;

    cCommandData message;
    message.m_cKind = FLOWCMD_MESSAGE;
    message.m_Params.assign(17, 0);
    message.m_Params[6] = SHOW_TIMED;
    message.m_Params[7] = 20;  // tenths of a second
    message.m_Params[8] = 1;   // the flow waits
    message.m_sText = "The door opened!";
    m_Stage.m_Random.Seed(99);
    CmdMessage(m_Stage, nullptr, &message, 0);

    std::vector<std::vector<std::string>> frames;
    for (const std::string& entry : painter.Log) {
        if (entry == "frame") frames.emplace_back();
        if (entry.compare(0, 6, "block ") == 0 && !frames.empty()) frames.back().push_back(entry);
    }
    ASSERT_EQ(frames.size(), 120u);
    for (size_t f = 0; f < frames.size(); ++f)
        ASSERT_EQ(frames[f], (std::vector<std::string>{"block 3", "block 5", "block 6"})) << "frame " << f;
    EXPECT_EQ(m_Stage.m_Random.State(), 99u);
    EXPECT_EQ(door.m_bCondHeld + shownByChance.m_bCondHeld + hiddenByChance.m_bCondHeld, 0);
}

TEST_F(SubLoopTest, WmQuitEndsAButtonWait)
{
    SetModeTimer(m_Stage, 1, 1, 0, 0);
    HANDLE quitter = CreateThread(nullptr, 0, QuitThePauseLoop, nullptr, 0, nullptr);
    EXPECT_TRUE(StarterReturns(1, 60000));
    DWORD code = 2;
    WaitForSingleObject(quitter, 60000);
    GetExitCodeThread(quitter, &code);
    CloseHandle(quitter);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(m_Stage.m_bHoldButtons, 0);  // not ended by the button
}

TEST_F(SubLoopTest, TheQuitFlagSetFromAnotherThreadEndsAButtonWait)
{
    SetModeTimer(m_Stage, 1, 1, 0, 0);
    HANDLE closer = CreateThread(nullptr, 0, SetTheQuitFlag, &m_Stage, 0, nullptr);
    EXPECT_TRUE(StarterReturns(1, 60000));
    WaitForSingleObject(closer, 60000);
    CloseHandle(closer);
    // It ended by the flag, without a WM_QUIT, not by the button.
    EXPECT_EQ(m_Stage.m_bHoldButtons, 0);
    EXPECT_EQ(Threads.thPause.m_hThread, nullptr);
}

TEST_F(SubLoopTest, AButtonHeldFromBeforeMustBePressedAnew)
{
    SetModeTimer(m_Stage, 3, 1, 0, 0);
    bConfirmDown = 1;
    HANDLE presser = CreateThread(nullptr, 0, ReleaseAndPressAgain, nullptr, 0, nullptr);
    EXPECT_TRUE(StarterReturns(1, 60000));
    DWORD code = 2;
    WaitForSingleObject(presser, 60000);
    GetExitCodeThread(presser, &code);
    CloseHandle(presser);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(m_Stage.m_bHoldButtons, 1);
}

}  // namespace
