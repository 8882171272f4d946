// The entry of the test programs of the game's code above the data layer:
// the tests run with the program's own wiring, as the game does
// (app/program_wiring.h); a test that needs a stand-in puts it into one
// entry for its own length (tests/support/program_state.h). Globals are
// watched over each test (tests/support/global_watch.h).
#include <gtest/gtest.h>

#include <utility>

#include "app/program_wiring.h"
#include "app/shell_stage_host.h"
#include "tests/stage/harness_host.h"
#include "tests/support/global_watch.h"

cStageHost& BuildStageHost() { return ShellStageHost(); }

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    WireProgram();
    cGlobalWatch watch;
    WatchDataGlobals(watch);
    WatchDesktopGlobals(watch);
    InstallGlobalWatch(std::move(watch));
    return RUN_ALL_TESTS();
}
