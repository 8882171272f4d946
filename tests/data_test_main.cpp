// The entry of the test programs of the data layers and below (base,
// records, files, the music player): nothing to wire; the data layers'
// globals are watched over each test (tests/support/global_watch.h).
#include <gtest/gtest.h>

#include <utility>

#include "tests/support/global_watch.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    cGlobalWatch watch;
    WatchDataGlobals(watch);
    InstallGlobalWatch(std::move(watch));
    return RUN_ALL_TESTS();
}
