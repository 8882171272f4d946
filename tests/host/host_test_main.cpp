// The native tests' entry: the native build's wiring, then the tests.
#include <gtest/gtest.h>

#include "tests/stage/harness_host.h"
#include "tools/native_wiring.h"

cStageHost& BuildStageHost() { return HeadlessStageHost(); }

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    WireNativeBuild();
    return RUN_ALL_TESTS();
}
