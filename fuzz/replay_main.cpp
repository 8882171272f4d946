// A target's program without libFuzzer: replays kept inputs, writes seeds
// (ReplayFuzzInputs, fuzz/fuzz_target.h).
#include "fuzz/fuzz_target.h"

int main(int argc, char** argv) { return ReplayFuzzInputs(argc, argv, FuzzOne, FuzzSeeds); }
