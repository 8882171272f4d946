#include <gtest/gtest.h>

#include <windows.h>
#include <process.h>

#include <atomic>
#include <stdexcept>

#include "base/log.h"
#include "system/thread.h"
#include "tests/support/fake_machine.h"
#include "tests/support/message_sink.h"
#include "tests/support/test_dir.h"

namespace {

// A loop like the game's: takes the start hand-shake, ends on WM_QUIT.
struct LoopState {
    volatile LONG sawStart = 0;
    volatile LONG endedByQuit = 0;
};

unsigned __stdcall MessageLoop(void* arg)
{
    auto* state = static_cast<LoopState*>(arg);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        if (msg.message == WM_APP) InterlockedExchange(&state->sawStart, 1);
    InterlockedExchange(&state->endedByQuit, 1);
    return 0;
}

unsigned __stdcall IgnoresQuit(void*)
{
    for (;;) Sleep(1);
}

unsigned __stdcall ReturnsAtOnce(void*) { return 0; }

unsigned __stdcall Throws(void*) { throw std::runtime_error("broken thread"); }

// The machine's thread start on a busy machine: the thread is made, and its
// starter gets back only 50 ms later. Counts the threads made.
std::atomic<int> nMade{0};
uintptr_t StartLate(unsigned(__stdcall* proc)(void*), void* arg, unsigned flags, unsigned* id)
{
    const uintptr_t made = _beginthreadex(nullptr, 0, proc, arg, flags, id);
    if (made) ++nMade;
    Sleep(50);
    return made;
}

// What the thread saw of its own object as it began.
struct SELFSEEN {
    cThread* lpThread;
    std::atomic<int> bKnown{-1};
};

unsigned __stdcall SeesItself(void* p)
{
    auto& seen = *static_cast<SELFSEEN*>(p);
    seen.bKnown = seen.lpThread->m_hThread && seen.lpThread->m_nThreadId == GetCurrentThreadId() ? 1 : 0;
    return 0;
}

}  // namespace

TEST(Thread, StartHandshakeAndOrderedExit)
{
    cThread thread;
    LoopState state;
    ASSERT_EQ(thread.Start(MessageLoop, &state), 1);
    EXPECT_NE(thread.m_nThreadId, 0u);
    ASSERT_TRUE(thread.PostStartMessage(true));
    // A busy machine may take a while to run the new thread: wait for the
    // message to be taken, not for a fixed time.
    for (DWORD start = GetTickCount(); !state.sawStart && GetTickCount() - start < 30000;) Sleep(1);
    EXPECT_EQ(state.sawStart, 1);

    thread.Exit();
    EXPECT_EQ(thread.m_hThread, nullptr);
    EXPECT_EQ(state.endedByQuit, 1);

    // No thread: everything answers at once.
    thread.Exit();
    EXPECT_FALSE(thread.PostStartMessage(false));
}

TEST(Thread, ThreadIgnoringQuitIsEndedByForce)
{
    cThread thread;
    ASSERT_EQ(thread.Start(IgnoresQuit, nullptr), 1);
    DWORD start = GetTickCount();
    thread.Exit();
    DWORD took = GetTickCount() - start;
    EXPECT_EQ(thread.m_hThread, nullptr);
    EXPECT_GE(took, 150u);
    EXPECT_LT(took, 60000u);  // it does end, however slow the machine
}

TEST(Thread, WaitJoinsAndEscapedExceptionIsReportedAndCloses)
{
    ScopedTestDir dir;
    ScopedMainWindow main;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    cThread thread;
    ASSERT_EQ(thread.Start(Throws, nullptr), 1);
    thread.Wait();
    EXPECT_EQ(thread.m_hThread, nullptr);
    EXPECT_EQ(ReadFileText("Report_Game.txt"), "broken thread\r\n");
    EXPECT_EQ(main.sink.CountPosted(WM_CLOSE), 1);
}

TEST(Thread, HandshakeWithAThreadThatEndedFails)
{
    cThread thread;
    ASSERT_EQ(thread.Start(ReturnsAtOnce, nullptr), 1);
    ASSERT_EQ(WaitForSingleObject(thread.m_hThread, 60000), WAIT_OBJECT_0);
    EXPECT_FALSE(thread.PostStartMessage(true));
    thread.Wait();
}

// Once its thread has ended, joined or ended by the caller, the object holds
// nothing of it: its id may already name another thread of the machine.
TEST(Thread, AnEndedThreadIsForgotten)
{
    for (void (*end)(cThread&) : {+[](cThread& t) { t.Wait(); }, +[](cThread& t) { t.Exit(); }}) {
        cThread thread;
        ASSERT_EQ(thread.Start(ReturnsAtOnce, nullptr), 1);
        end(thread);
        EXPECT_EQ(thread.m_hThread, nullptr);
        EXPECT_EQ(thread.m_nThreadId, 0u);
        EXPECT_EQ(thread.m_nStarterId, 0u);
    }
}

// A thread is known before it runs, however late its starter gets back
// from making it: its handle and id are there for the thread itself, so for
// anyone who sees it run.
TEST(Thread, AThreadIsKnownBeforeItRuns)
{
    ProgramState state;
    OverrideMachine(state, &MACHINE::StartThread, StartLate);
    for (int round = 0; round < 3; ++round) {
        cThread thread;
        SELFSEEN seen{&thread};
        ASSERT_EQ(thread.Start(SeesItself, &seen), 1);
        thread.Wait();
        EXPECT_EQ(seen.bKnown, 1) << "round " << round;
    }
}

// Once the shut-down has passed an object, it starts no thread: none is
// made, and the starter is told so.
TEST(Thread, AShutObjectStartsNoThread)
{
    ProgramState state;
    OverrideMachine(state, &MACHINE::StartThread, StartLate);
    nMade = 0;
    cThread thread;
    thread.Shut();
    EXPECT_EQ(thread.Start(ReturnsAtOnce, nullptr), 0);
    EXPECT_EQ(thread.m_hThread, nullptr);
    EXPECT_EQ(nMade, 0);
}
