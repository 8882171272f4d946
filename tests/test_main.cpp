// The entry of the test programs of the game's code above the data layer:
// the tests run with the program's own wiring, as the game does
// (app/program_wiring.h); a test that needs a stand-in puts it into one
// entry for its own length (tests/support/program_state.h). Globals are
// watched over each test (tests/support/global_watch.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/program_wiring.h"
#include "app/shell_stage_host.h"
#include "tests/stage/harness_host.h"
#include "tests/support/global_watch.h"

cStageHost& BuildStageHost() { return ShellStageHost(); }

namespace {

// The globals that some tests of a program still leave changed, left out of
// its watch until they are kept (each program is told its name as it is
// built: TEST_PROGRAM). A failure of the watch names the parts that differ;
// a program whose tests keep everything has no row.
struct NOTYETKEPT {
    const char* lpProgram;
    std::vector<std::string> Globals;
};
const NOTYETKEPT kNotYetKept[] = {
    {"system", {"SoundEffects"}},
    {"shell",
     {"Inputs", "SurfaceTables", "SceneManager", "RecordReading", "Display", "MainWindow", "WindowRegistry",
      "GameData.DataBase"}},
    {"app",
     {"GameData.DataBase",
      "GameData.SystemData",
      "GameData.CommonPalette",
      "GameData.StageData",
      "GameData.PlayStageData",
      "GameData.GameProgress",
      "GameData.ReplayProgress",
      "GameData.Replay",
      "GameData.SaveSlotList",
      "GameData.FrameTables",
      "GameData.WorldMap",
      "RecordReading",
      "RecordContext",
      "SoundEffects",
      "SurfaceTables",
      "SceneManager",
      "WindowRegistry",
      "Display",
      "MainWindow",
      "Inputs"}},
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    WireProgram();
    cGlobalWatch watch;
    WatchDataGlobals(watch);
    WatchDesktopGlobals(watch);
    for (const NOTYETKEPT& row : kNotYetKept)
        if (std::string_view(row.lpProgram) == TEST_PROGRAM)
            for (const std::string& name : row.Globals)
                if (!watch.LeaveOut(name)) {
                    std::fprintf(stderr, "test_main: no global %s is watched\n", name.c_str());
                    return 1;
                }
    InstallGlobalWatch(std::move(watch));
    return RUN_ALL_TESTS();
}
