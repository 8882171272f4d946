#pragma once
// The thin wrapper through which the runtime starts, joins and stops its
// worker threads, and the hold that stops them between two frames. Each object owns its thread handle: it cannot
// be copied, and only the thread that started it closes the handle (in Wait,
// or in Exit when it ends the thread itself). Another thread may end it at
// shut-down with Exit, which then leaves the handle to its starter.
#include <windows.h>

#include <atomic>
#include <mutex>

class cThread {
public:
    typedef unsigned(__stdcall* PROC)(void*);

    cThread() = default;
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;
    // A thread still running when its object goes (at process exit) is
    // stopped as Exit stops it.
    ~cThread() { Exit(); }

    // Creates the thread (through the machine, base/machine.h) and lets it
    // run once its handle and id are published: whoever sees it run (the
    // shut-down, a thread posting to it, a test) knows it. 1, or 0 when no
    // thread was created, or the object was shut (Shut) and starts no more.
    // An exception that escapes the procedure is reported to the report log
    // and closes the main window instead of ending the process.
    int Start(PROC proc, void* arg);
    // Joins the thread (polling, 1 ms sleeps, no message pumping) and closes its handle.
    void Wait();
    // Asks the thread to quit with WM_QUIT, waits for it and ends it by
    // force (TerminateThread) after 200 rounds of 1 ms and at least five
    // seconds, serving the messages sent to the calling thread meanwhile;
    // called by a thread other than the starter, it closes only its own
    // duplicate of the handle, as the starter (waiting in Wait) closes the
    // handle once the thread has ended. A thread ended by force runs no
    // destructors and releases no lock it holds (the heap's, a stdio file's,
    // the logs'), so the program's own shut-down never forces one (Shut);
    // this is for a thread still running as its object goes.
    void Exit();
    // The shut-down's end of the thread: the object starts no thread from
    // now on (a Start under way finishes first, so its thread is known and
    // asked here), then the thread is asked to quit and given the time Exit
    // gives it, but never ended by force. True once it has ended (or there
    // was none); false when it still runs after that time, its handle kept.
    bool Shut();
    // Start hand-shake: posts WM_APP until the new thread's queue takes it.
    // False when there is no thread or it ended before taking the message.
    bool PostStartMessage(bool sleepBetweenTries);
    // True on the object's own thread.
    bool IsCurrent() const { return m_hThread && m_nThreadId == GetCurrentThreadId(); }

    // Both published by Start before the thread runs, so the thread itself
    // and any thread that sees it run read them set; both cleared with the
    // handle once the thread has ended.
    std::atomic<unsigned> m_nThreadId{0};
    // Written by the starter; read by the window thread at shut-down.
    std::atomic<HANDLE> m_hThread{nullptr};
    // The thread that started the thread, the one that closes its handle.
    std::atomic<DWORD> m_nStarterId{0};
    // Set by Shut (the window thread, under the start lock); a program shuts
    // each object once. A test keeps it, so that its next window's game
    // threads start again.
    std::atomic<bool> m_bShut{false};

private:
    // Asks the thread behind handle, which the caller owns, to quit and
    // waits the time given; with force, ends it by force after it. True once
    // the thread has ended.
    bool EndThread(HANDLE handle, bool force);
    // Exit's and Shut's end of the thread, with or without the force.
    bool End(bool force);
    // Closes the handle of the ended thread, unless another caller did, and
    // clears its id and starter with it.
    void Forget(HANDLE handle);

    // Start and Shut exclude each other.
    std::mutex m_StartLock;
};

// The hold the window thread puts on the game's frames while a dialog that
// a game thread asked for is open (the name entry). A thread is never
// stopped wherever it happens to stand, since one stopped inside the heap,
// a log line or the display would hold that lock against the window thread
// for as long as the dialog is open: each game thread passes the hold at
// the start of every frame, where it holds nothing, and waits there while
// the hold is on. A frame under way when the hold goes on is finished.
// Threads: the window thread puts the hold on and takes it off; the game
// threads pass it.
class cFrameHold {
public:
    cFrameHold();
    ~cFrameHold();
    cFrameHold(const cFrameHold&) = delete;
    cFrameHold& operator=(const cFrameHold&) = delete;

    void Hold();
    void Release();
    // At the start of a frame: returns at once unless the hold is on, and
    // when it is, once it has been taken off.
    void Pass();
    // The frames that came to the hold while it was on, since the start: 0
    // as long as every game thread is in a wait of its own while the window
    // thread holds them.
    int HeldFrames() const { return m_nHeldFrames; }

private:
    HANDLE m_hReleased = nullptr;  // a manual-reset event, set while the hold is off
    std::atomic<bool> m_bOn{false};
    std::atomic<int> m_nHeldFrames{0};
};

// Threads: thGame is started by the window thread; thPause, thRanking and
// thLoadStage by the thread that waits for them (the game thread, or the
// window thread for a stage loaded at start-up). The window thread ends them
// all at shut-down (Shut) and holds their frames around the name entry.
// Each stops its thread if one still runs at exit.
struct GAMETHREADS {
    cThread thGame;
    cThread thPause;
    cThread thRanking;
    cThread thLoadStage;
    cFrameHold FrameHold;
};
extern GAMETHREADS Threads;
