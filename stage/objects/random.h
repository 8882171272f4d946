#pragma once
// The game's random numbers: the sequence every replay depends on.
//
// state = state x 214013 + 2531011 (mod 2^32); a draw is (state >> 16) & 0x7FFF.
//
// One generator per running stage (cStageWorld::m_Random), starting at 1:
// the stage set-up seeds it with the play's seed, and only play draws from
// it, on the thread that runs the play. The sub-loops that hold the game
// still (the pause and ranking loops, on threads of their own) run no game
// logic and draw nothing, so nothing outside play shifts the sequence.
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
