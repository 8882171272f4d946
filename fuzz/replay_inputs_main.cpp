// Every fuzz target's replayer in one program, for the native tests: the
// first argument names the target, the rest are as for its own replayer
// (ReplayFuzzInputs). Each target's file is compiled with its two functions
// renamed after it (fuzz/regressions.cmake), which defines FUZZ_TARGETS for
// this file too: FUZZ_TARGET(name) for each target.
#include <cstdio>
#include <cstring>

#include "fuzz/fuzz_target.h"

#define FUZZ_TARGET(name)                                  \
    void FuzzOne_##name(const uint8_t* data, size_t size); \
    std::vector<FuzzSeed> FuzzSeeds_##name();
FUZZ_TARGETS
#undef FUZZ_TARGET

namespace {

struct ReplayTarget {
    const char* name;
    FuzzOneFunction one;
    FuzzSeedsFunction seeds;
};

const ReplayTarget replay_targets[] = {
#define FUZZ_TARGET(name) {#name, FuzzOne_##name, FuzzSeeds_##name},
    FUZZ_TARGETS
#undef FUZZ_TARGET
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2) {
        for (const ReplayTarget& target : replay_targets)
            if (std::strcmp(argv[1], target.name) == 0)
                return ReplayFuzzInputs(argc - 1, argv + 1, target.one, target.seeds);
    }
    std::fprintf(stderr, "usage: %s TARGET [--seeds FOLDER | INPUT...]; no target %s\n", argv[0],
                 argc >= 2 ? argv[1] : "named");
    return 2;
}
