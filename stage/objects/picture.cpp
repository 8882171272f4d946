/*
 * Keeps the timing and screen placement of a picture the picture command shows. Set stores the
 * request, Step counts a timed picture down, and Place turns its stage position into a screen
 * position, freezing a screen-fixed one where it first appeared.
 */
#include "stage/objects/picture.h"

#include "stage/objects/message.h"
#include "stage/objects/stage_world.h"

void cPicture::Set(int picture, double x, double y, int width, int height, int screenFixed, int layer, int scale,
                   int timeMode, int frames, int countWhileFrozen, int hasId, int id)
{
    m_nPicture = static_cast<uint16_t>(picture);
    m_dX = x;
    m_dY = y;
    m_nWidth = width;
    m_nHeight = height;
    m_bScreenFixed = screenFixed;
    m_nLayer = layer;
    // Only whether the scale differs from 100 is kept, not the scale itself.
    m_bScaled = scale != 100;
    m_nTimeMode = timeMode;
    m_nFrames = frames;
    m_bCountWhileFrozen = countWhileFrozen;
    m_bHasId = hasId;
    m_nId = id;
    // Clearing the latch makes a picture set again take its screen position anew.
    m_bLatched = 0;
}

int cPicture::Step(int frozen)
{
    // Ends once the count goes below zero: 2 frames gives 1, 0, then -1 and ends on the third
    // step. A frozen scene pauses the count unless it counts while frozen.
    if (m_nTimeMode == SHOW_TIMED && (m_bCountWhileFrozen || !frozen)) return --m_nFrames < 0;
    return 0;
}

void cPicture::Place(const cStageWorld& world, int* outX, int* outY)
{
    int x = static_cast<int>(m_dX) - static_cast<int>(world.m_ScrollX.m_dPos);
    int y = static_cast<int>(m_dY) - static_cast<int>(world.m_ScrollY.m_dPos);
    if (m_bScreenFixed) {
        // The first placed position is kept, so a screen-fixed picture stays put as the view
        // scrolls.
        if (!m_bLatched) {
            m_bLatched = 1;
            m_nLatchX = x;
            m_nLatchY = y;
        }
        x = m_nLatchX;
        y = m_nLatchY;
    }
    *outX = x;
    *outY = y;
}
