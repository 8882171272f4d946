/*
 * Drives the full-screen colour change: Set saves the current tint and loads the command's values,
 * and Step, called once a drawn frame, gives the level and colour to draw and moves the frame
 * count on unless the frame is frozen. The level runs from 255 (no tint) down towards 255 −
 * strength × 2.55, back up from the saved level for a return, or down again and again for flashes.
 */
#include "stage/objects/screen_tint.h"

namespace {

// Example: strength 50 over 60 frames gives 255 − 127.5 × 30 / 60 = 191 at frame 30 and 127 at
// frame 60; a duration of 0 or less jumps straight to the full tint.
int Ramp(int strength, int frame, int duration)
{
    const double full = strength * 2.55;
    return static_cast<int>(255 - (duration > 0 ? full * frame / duration : full));
}

}  // namespace

void cScreenTint::Set(const int values[8], int mode)
{
    const int back = values[4];
    // A return is ignored when there is nothing to return from: in blend mode no change is
    // running, and in palette mode no tint was ever set.
    if (back && mode == TINT_BLEND && !m_bRunning) return;
    if (back && mode == TINT_PALETTE && !m_bEverSet) return;
    m_nSavedRed = m_nRed;
    m_nSavedGreen = m_nGreen;
    m_nSavedBlue = m_nBlue;
    m_nSavedStrength = m_nStrength;
    m_nSavedAlpha = m_nAlpha;
    m_nRed = values[0];
    m_nGreen = values[1];
    m_nBlue = values[2];
    m_nStrength = values[3];
    m_bReturn = back;
    m_nDuration = values[5] * 6;
    m_nFlash = values[6];
    m_nRepeat = values[7];
    m_bRunning = 1;
    m_nFrame = 0;
    m_nRepeatsDone = 0;
    if (!back) {
        m_nAlpha = 0;
        m_bEverSet = 1;
    } else {
        m_nRed = m_nSavedRed;
        m_nGreen = m_nSavedGreen;
        m_nBlue = m_nSavedBlue;
        m_nStrength = m_nSavedStrength;
        m_nAlpha = m_nSavedAlpha;
    }
}

bool cScreenTint::Step(int frozen, int mode, int* level, int* red, int* green, int* blue)
{
    if (!m_bRunning) return false;
    if (mode == TINT_NONE) {
        m_bRunning = 0;
        return false;
    }
    // The display's palette keeps the tint last loaded into it.
    if (mode == TINT_PALETTE && frozen) return false;
    *red = m_nRed;
    *green = m_nGreen;
    *blue = m_nBlue;
    int l;
    if (m_nFlash) {
        l = Ramp(m_nStrength, m_nFrame, m_nDuration);
        if (m_nFrame >= m_nDuration) {
            l = 255;
            if (!frozen) {
                m_nFrame = 0;
                if (++m_nRepeatsDone >= m_nRepeat) m_bRunning = 0;
            }
        } else if (!frozen) {
            ++m_nFrame;
        }
    } else if (m_bReturn) {
        *red = m_nSavedRed;
        *green = m_nSavedGreen;
        *blue = m_nSavedBlue;
        // Example: saved level 100, duration 60, frame 30 gives 100 + 155 × 30 / 60 = 177,
        // reaching 255 at the last frame.
        l = m_nDuration > 0 ? m_nSavedAlpha + (255 - m_nSavedAlpha) * m_nFrame / m_nDuration : 255;
        if (m_nFrame >= m_nDuration)
            m_bRunning = 0;
        else if (!frozen)
            ++m_nFrame;
    } else {
        l = Ramp(m_nStrength, m_nFrame < m_nDuration ? m_nFrame : m_nDuration, m_nDuration);
        if (m_nFrame >= m_nDuration) {
            if (m_nStrength == 0) m_bRunning = 0;
        } else if (!frozen) {
            ++m_nFrame;
        }
    }
    m_nAlpha = l;
    *level = l;
    return true;
}
