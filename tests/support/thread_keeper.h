#pragma once
// The game threads' marks that outlive their threads, put back when the
// keeper goes: whether the shut-down shut each object (a shut object starts
// no more threads, and the next test's window must start them again). A
// thread's id, starter and handle are not kept: once its thread has ended
// they are cleared, and a test that leaves them set has left a thread
// running, which the watch says.
#include "system/thread.h"
#include "tests/support/program_state.h"

inline void KeepThreads(ProgramState& state)
{
    for (cThread* thread : {&Threads.thGame, &Threads.thPause, &Threads.thRanking, &Threads.thLoadStage})
        state.Keep(thread->m_bShut);
}
