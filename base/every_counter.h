#pragma once
// The every-n counter the frame loops share: it counts calls and says when
// the n-th has come, for a thing done once in n frames (the stage's
// every-second tick, the frame-rate text's refresh).

// What one call of the counter does.
enum class EveryMode {
    Reset,   // back to 0; gives 0
    Count,   // counts one; gives 1 (and starts over) on reaching n
    AtZero,  // gives 1 when the counter is at 0, changing nothing
};

class cEveryCounter {
public:
    int Step(EveryMode mode, unsigned n);

private:
    unsigned m_nCount = 0;
};
