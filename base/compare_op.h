#pragma once
// The comparison operators that conditions name by number, for the stage's
// condition lists and the world map's stage entries alike.
#include <cstdint>
#include <cstdlib>

// v against c: 0 ==, 1 !=, 2 >=, 3 <=, 4 >, 5 <, 6 c is 0 or divides |v|,
// 7 c is not 0 and does not divide |v|; any other operator is false. Both
// are taken wide, so that the most negative int has a magnitude; a narrow
// value is compared at its own width by narrowing it before the call.
inline bool CompareByOp(int64_t v, int64_t c, int op)
{
    switch (op) {
    case 0: return v == c;
    case 1: return v != c;
    case 2: return v >= c;
    case 3: return v <= c;
    case 4: return v > c;
    case 5: return v < c;
    case 6: return c == 0 || std::llabs(v) % c == 0;
    case 7: return c != 0 && std::llabs(v) % c != 0;
    default: return false;
    }
}
