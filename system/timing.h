#pragma once
// Frame timing on the machine's millisecond clock (Machine.Time,
// base/machine.h).
#include <windows.h>

#include "base/every_counter.h"

// The pacing of the frames of one frame loop: its stopwatch, counters, the
// frame rate measured and the work times of the frame-rate text. The screen
// manager owns the game's (SceneManager.m_Pacing); it belongs to the thread
// that runs the frames: the game thread, or a sub-loop while the game thread
// waits for it (one at a time, handed over by the thread's start and end).
// No other thread reads it. A new object is as at the start of a run: every
// first-call time forgotten.
class cFramePacing {
public:
    DWORD StartStopwatch();
    DWORD ReadStopwatch(int update);
    // The loop's every-n counter (base/every_counter.h).
    int CountEvery(EveryMode mode, unsigned n) { return m_EveryCounter.Step(mode, n); }
    // Frames counted in the last completed window of at least 1000 ms.
    int CountFps(int update);
    // True when the next frame is due (frames let through at most every 1000/fps ms).
    bool CheckFrameTime(unsigned fps);
    // The frame-rate text's measure: the work time (ms) of one frame into a
    // ring of 16; FpsAverage gives the average over the last full ring, 0
    // until 16 frames have been recorded. ResetFpsRing starts over.
    void RecordWorkTime(unsigned work);
    unsigned FpsAverage() const { return m_nFpsAverage; }
    void ResetFpsRing();
    // True when frame k of the current second is due. Only a Direct3D display
    // is paced this way (the caller says which display is up); else always true.
    bool PaceFrame(unsigned fps, bool direct3D);
    // Whole milliseconds until the frame PaceFrame waits for is due (0 when it
    // is due or nothing is paced): a wait may sleep that long at once.
    unsigned PaceWaitMs(unsigned fps) const;

private:
    static constexpr int FPS_RING_SIZE = 16;
    // The time (the machine's clock, ms) frame m_nPaceIndex of the paced second is due.
    double PaceDue(unsigned fps) const { return 1000.0 / fps * m_nPaceIndex + m_nPaceBase; }

    DWORD m_nStopwatchStart = 0, m_nStopwatchReading = 0;
    cEveryCounter m_EveryCounter;
    bool m_bFpsStarted = false;
    DWORD m_nFpsWindowStart = 0;
    int m_nFpsCount = 0, m_nFpsLast = 0;
    bool m_bFrameStarted = false;
    DWORD m_nFrameDue = 0;
    bool m_bPaceStarted = false;
    DWORD m_nPaceBase = 0;
    int m_nPaceIndex = 0;
    // The work times of the frame-rate text.
    unsigned m_FpsRing[FPS_RING_SIZE] = {};
    int m_nFpsRingPos = 0;
    unsigned m_nFpsAverage = 0;
};
