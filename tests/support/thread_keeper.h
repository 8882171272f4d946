#pragma once
// What a game thread's object still says after a test ran the thread (or a
// screen that starts one): its ids and marks, put back when the keeper goes.
// The thread itself must have ended by then; the keeper ends none.
#include "system/thread.h"
#include "tests/support/program_state.h"

inline void KeepThread(ProgramState& state, cThread& thread)
{
    state.Keep(thread.m_nThreadId);
    state.Keep(thread.m_hThread);
    state.Keep(thread.m_nStarterId);
    state.Keep(thread.m_bShut);
    state.Keep(thread.m_nInRequest);
}

// The game's four threads.
inline void KeepGameThreads(ProgramState& state)
{
    for (cThread* thread : {&Threads.thGame, &Threads.thPause, &Threads.thRanking, &Threads.thLoadStage})
        KeepThread(state, *thread);
}
