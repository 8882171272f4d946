#pragma once
// The game's random numbers: the sequence every replay depends on.
//
// state = state x 214013 + 2531011 (mod 2^32); a draw is (state >> 16) & 0x7FFF.
//
// One generator per running stage (cStageWorld::m_Random), starting at 1:
// the stage set-up seeds it with the play's seed, and only the set-up and
// the frames of play draw from it, on the thread that runs the play. A frame
// that shows the stage held still (the fade-in, the banners, the menus, the
// end of a death that set the stage up again, and the pause, wait and
// ranking loops on threads of their own) tests no condition and draws
// nothing: the blocks in view are tested by the frames of play alone
// (cStageWorld::ShowBlocksInView), so however long the stage was held still,
// the sequence a replay depends on is where play left it.
#include <cstdint>

class cGameRandom {
public:
    void Seed(unsigned seed) { m_nState = seed; }
    // The next draw, 0..32767.
    int Draw();
    // The state, left as it is.
    unsigned State() const { return m_nState; }

private:
    uint32_t m_nState = 1;
};
