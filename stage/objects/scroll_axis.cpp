/*
 * Keeps one view axis inside its limits, moves it by auto-scroll and sets the limits from stage
 * cells.
 */
#include "stage/objects/scroll_axis.h"

#include <algorithm>

#include "files/game_data.h"
#include "files/stage_file.h"

void cScrollAxis::SetAutoScroll(const cStageData& stage, bool on, int value)
{
    m_bAutoScroll = on ? 1 : 0;
    double scale = stage.m_dSpeedScale > 0 ? stage.m_dSpeedScale : 1;
    // Example: value 15 at speed scale 1.5 gives 15 × 0.1 / 1.5 = 1 pixel a sub-step; a scale of 0
    // or less counts as 1.
    m_dAutoSpeed = on ? value * 0.1 / scale : 0;
}

void cScrollAxis::Clamp()
{
    if (m_dPos < m_nLower) {
        m_dPos = m_nLower;
        m_bAtEdge = 1;
    } else if (m_dPos + m_nViewSize < m_nUpper) {
        m_bAtEdge = 0;
    } else {
        // Past the upper limit the view sits at upper − view size but never below lower, so a
        // stage shorter than the view stays at lower.
        m_dPos = std::max<double>(m_nLower, m_nUpper - m_nViewSize);
        m_bAtEdge = 1;
    }
}

void cScrollAxis::AutoScroll()
{
    m_dPos += m_dAutoSpeed;
    Clamp();
}

void cScrollAxis::SetRange(int lowerCell, int upperCell, bool useLower, bool useUpper)
{
    constexpr int CELL = 32;
    m_nLower = useLower ? m_nBase + lowerCell * CELL : m_nBase;
    // Example: base 64, upper cell 9 gives 64 + 10 × 32 = 384, the pixel after cell 9; it is never
    // below the lower limit.
    m_nUpper = useUpper ? std::max(m_nLower, m_nBase + (upperCell + 1) * CELL) : m_nDefaultUpper;
}
