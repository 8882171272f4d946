/*
 * Steps the 32-bit linear congruential state and returns bits 16 to 30.
 */
#include "stage/objects/random.h"

int cGameRandom::Draw()
{
    m_nState = m_nState * 214013u + 2531011u;
    return static_cast<int>((m_nState >> 16) & 0x7FFF);
}
