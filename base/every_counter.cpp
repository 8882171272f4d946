/*
 * Count adds one and goes back to 0 on reaching n, so an n of 0 or 1 gives 1 on every call.
 */
#include "base/every_counter.h"

int cEveryCounter::Step(EveryMode mode, unsigned n)
{
    switch (mode) {
    case EveryMode::Reset: m_nCount = 0; return 0;
    case EveryMode::AtZero: return m_nCount == 0 ? 1 : 0;
    case EveryMode::Count: break;
    }
    if (++m_nCount >= n) {
        m_nCount = 0;
        return 1;
    }
    return 0;
}
