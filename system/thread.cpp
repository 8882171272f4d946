#include "system/thread.h"

#include <process.h>

#include <exception>
#include <memory>

#include "base/close_request.h"
#include "base/log.h"
#include "base/machine.h"

namespace {

// How long a thread that was asked to quit is given: one that may only be
// slow is given seconds (and the 200 rounds of 1 ms, whatever a round takes).
constexpr DWORD QUIT_GRACE_MS = 5000;
constexpr int QUIT_GRACE_ROUNDS = 200;

struct ThreadStart {
    cThread::PROC proc;
    void* arg;
};

unsigned __stdcall GuardedThreadProc(void* p)
{
    const ThreadStart start = *std::unique_ptr<ThreadStart>(static_cast<ThreadStart*>(p));
    try {
        return start.proc(start.arg);
    } catch (const std::exception& e) {
        ReportLog("%s", e.what());
    } catch (...) {
        ReportLog("%s", "unknown exception");
    }
    PostCloseToMainWindow();
    return 0;
}

}  // namespace

int cThread::Start(PROC proc, void* arg)
{
    const std::lock_guard<std::mutex> hold(m_StartLock);
    if (m_bShut || !Machine.StartThread) return 0;
    auto start = std::make_unique<ThreadStart>(ThreadStart{proc, arg});
    unsigned id = 0;
    // Made suspended: a thread running before it is known could be missed
    // by the shut-down, which would then neither ask it to quit nor wait
    // for it, and a thread posting to it would post to nobody.
    const uintptr_t made = Machine.StartThread(GuardedThreadProc, start.get(), CREATE_SUSPENDED, &id);
    if (made == 0) {
        m_hThread = nullptr;
        return 0;
    }
    HANDLE handle = reinterpret_cast<HANDLE>(made);
    m_nThreadId = id;
    m_nStarterId = GetCurrentThreadId();
    m_hThread = handle;
    if (ResumeThread(handle) == static_cast<DWORD>(-1)) {
        // It never ran: nothing of it holds anything.
        TerminateThread(handle, 0);
        WaitForSingleObject(handle, INFINITE);
        Forget(handle);
        return 0;
    }
    start.release();  // the new thread owns it now
    return 1;
}

bool cThread::Shut()
{
    {
        const std::lock_guard<std::mutex> hold(m_StartLock);
        m_bShut = true;
    }
    return End(false);
}

void cThread::Wait()
{
    HANDLE handle = m_hThread;
    if (!handle) return;
    while (WaitForSingleObject(handle, 0) == WAIT_TIMEOUT) Sleep(1);
    Forget(handle);
}

void cThread::Forget(HANDLE handle)
{
    if (!m_hThread.exchange(nullptr)) return;
    CloseHandle(handle);
    // The id of an ended thread may be given to a new one: a message posted
    // to it from now on would reach a stranger.
    m_nThreadId = 0;
    m_nStarterId = 0;
}

void cThread::Exit() { End(true); }

bool cThread::End(bool force)
{
    HANDLE handle = m_hThread;
    if (!handle) return true;
    if (m_nStarterId != 0 && m_nStarterId != GetCurrentThreadId()) {
        // The starter is waiting for this thread and closes its handle once
        // the thread has ended: this caller works on a handle of its own.
        HANDLE own = nullptr;
        if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &own, 0, FALSE, DUPLICATE_SAME_ACCESS))
            return true;  // closed meanwhile: the thread has ended
        const bool ended = EndThread(own, force);
        CloseHandle(own);
        return ended;
    }
    if (!EndThread(handle, force)) return false;
    TraceLog("Exit D");
    Forget(handle);
    TraceLog("Exit E");
    return true;
}

bool cThread::EndThread(HANDLE handle, bool force)
{
    TraceLog("Exit A");
    PostThreadMessageA(m_nThreadId, WM_QUIT, 0, 0);
    TraceLog("Exit B");
    TraceLog("Exit C");
    const DWORD start = GetTickCount();
    for (int round = 0; WaitForSingleObject(handle, 0) == WAIT_TIMEOUT; ++round) {
        // Messages sent to this thread are served meanwhile: the thread may be
        // inside a call that waits for this thread's windows (a request of
        // its own, or the display's present). Ended by force there, it would
        // leave what it held (the display's lock) locked for good, and the
        // shut-down would hang on it.
        MsgWaitForMultipleObjects(1, &handle, FALSE, 1, QS_SENDMESSAGE);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        PostThreadMessageA(m_nThreadId, WM_QUIT, 0, 0);
        // A thread that is only slow (loading pictures on a busy machine) is
        // given time first.
        if (round + 1 < QUIT_GRACE_ROUNDS || GetTickCount() - start < QUIT_GRACE_MS) continue;
        if (!force) return false;
        TerminateThread(handle, 0);
    }
    return true;
}

bool cThread::PostStartMessage(bool sleepBetweenTries)
{
    HANDLE handle = m_hThread;
    if (!handle) return false;
    while (!PostThreadMessageA(m_nThreadId, WM_APP, 0, 0)) {
        if (WaitForSingleObject(handle, 0) != WAIT_TIMEOUT) return false;
        if (sleepBetweenTries) Sleep(0);
    }
    return true;
}

cFrameHold::cFrameHold() : m_hReleased(CreateEventA(nullptr, TRUE, TRUE, nullptr)) {}

cFrameHold::~cFrameHold()
{
    if (m_hReleased) CloseHandle(m_hReleased);
}

void cFrameHold::Hold()
{
    m_bOn = true;
    if (m_hReleased) ResetEvent(m_hReleased);
}

void cFrameHold::Release()
{
    m_bOn = false;
    if (m_hReleased) SetEvent(m_hReleased);
}

void cFrameHold::Pass()
{
    if (!m_bOn) return;
    ++m_nHeldFrames;
    TraceLog("a game thread came to its frame while the name entry was open; it waits");
    if (m_hReleased) WaitForSingleObject(m_hReleased, INFINITE);
}
