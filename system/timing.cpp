/*
 * Implements cFramePacing's clocks on the machine's millisecond clock: a stopwatch, a frame
 * counter over windows of at least 1000 ms, a minimum-interval frame gate, a 16-entry work-time
 * ring and a per-second pacing schedule. Each measure starts its clock on its own first call, not
 * at construction.
 */
#include "system/timing.h"

#include "base/machine.h"

DWORD cFramePacing::StartStopwatch()
{
    m_nStopwatchStart = Machine.Time();
    return m_nStopwatchStart;
}

DWORD cFramePacing::ReadStopwatch(int update)
{
    // Only an update takes a new reading; with update 0 the last reading comes back, so several
    // reads in one frame agree.
    if (update) m_nStopwatchReading = Machine.Time() - m_nStopwatchStart;
    return m_nStopwatchReading;
}

int cFramePacing::CountFps(int update)
{
    if (!m_bFpsStarted) {
        m_bFpsStarted = true;
        m_nFpsWindowStart = Machine.Time();
    }
    if (!update) return m_nFpsLast;
    DWORD now = Machine.Time();
    // Unsigned difference, so the test holds across the clock's wrap. The call that closes a
    // window is not itself counted.
    if (now - m_nFpsWindowStart >= 1000) {
        m_nFpsLast = m_nFpsCount;
        m_nFpsCount = 0;
        m_nFpsWindowStart = now;
        return m_nFpsLast;
    }
    ++m_nFpsCount;
    return m_nFpsLast;
}

bool cFramePacing::CheckFrameTime(unsigned fps)
{
    if (!m_bFrameStarted) {
        m_bFrameStarted = true;
        m_nFrameDue = Machine.Time();
    }
    DWORD now = Machine.Time();
    if (fps == 0) return true;
    // The int cast makes a due time still ahead read as negative, even across the wrap. At fps 60
    // the next frame is due 1000/60 = 16 ms later (integer division).
    if (static_cast<int>(now - m_nFrameDue) < 0) return false;
    m_nFrameDue = now + 1000 / fps;
    return true;
}

void cFramePacing::RecordWorkTime(unsigned work)
{
    m_FpsRing[m_nFpsRingPos++] = work;
    if (m_nFpsRingPos < FPS_RING_SIZE) return;
    m_nFpsRingPos = 0;
    unsigned sum = 0;
    for (unsigned entry : m_FpsRing) sum += entry;
    // The shift divides by 16, the ring size: 16 entries summing 320 give 20.
    m_nFpsAverage = sum >> 4;
}

void cFramePacing::ResetFpsRing()
{
    for (unsigned& entry : m_FpsRing) entry = 0;
    m_nFpsRingPos = 0;
    m_nFpsAverage = 0;
}

unsigned cFramePacing::PaceWaitMs(unsigned fps) const
{
    if (!m_bPaceStarted || fps == 0) return 0;
    // Less than 1 ms left, or already late (negative), gives 0.
    const double left = PaceDue(fps) - static_cast<double>(Machine.Time());
    return left >= 1.0 ? static_cast<unsigned>(left) : 0;
}

bool cFramePacing::PaceFrame(unsigned fps, bool direct3D)
{
    if (!direct3D || fps == 0) return true;
    if (!m_bPaceStarted) {
        m_bPaceStarted = true;
        m_nPaceBase = Machine.Time();
        m_nPaceIndex = 0;
    }
    DWORD now = Machine.Time();
    // Frame k is due at base + k*1000/fps: at fps 60, frame 3 is due 50 ms after the base. After
    // fps frames the base moves to now, so lateness never carries past one second.
    if (PaceDue(fps) > now) return false;
    if (++m_nPaceIndex >= static_cast<int>(fps)) {
        m_nPaceIndex = 0;
        m_nPaceBase = now;
    }
    return true;
}
