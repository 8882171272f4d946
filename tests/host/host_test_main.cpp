// The native tests' entry: the native build's wiring, then the tests, with
// the data layers' globals watched over each (tests/support/global_watch.h).
#include <gtest/gtest.h>

#include <utility>

#include "tests/stage/harness_host.h"
#include "tests/support/global_watch.h"
#include "tools/native_wiring.h"

cStageHost& BuildStageHost() { return HeadlessStageHost(); }

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    WireNativeBuild();
    cGlobalWatch watch;
    WatchDataGlobals(watch);
    InstallGlobalWatch(std::move(watch));
    return RUN_ALL_TESTS();
}
