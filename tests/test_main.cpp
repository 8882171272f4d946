// The entry of the test programs of the game's code above the data layer:
// the tests run with the program's own wiring, as the game does
// (app/program_wiring.h), but for the display driver's version (below); a
// test that needs a stand-in puts it into one
// entry for its own length (tests/support/program_state.h). Globals are
// watched over each test (tests/support/global_watch.h).
#include <gtest/gtest.h>

#include <utility>

#include "app/program_wiring.h"
#include "app/shell_stage_host.h"
#include "tests/stage/harness_host.h"
#include "tests/support/fake_machine.h"
#include "tests/support/global_watch.h"

cStageHost& BuildStageHost() { return ShellStageHost(); }

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    WireProgram();
    // The display driver's version, which Direct3D's start-up asks before it
    // trusts the device, is a DirectX 9 driver's here rather than the DirectX
    // diagnostics' answer: their provider surveys every device of the machine
    // (the sound's and the video's filters, the system's management service
    // and through it a second start of the drawing library), some 0.4 s of
    // processor time under Wine in each test program that brings Direct3D up.
    // The graphics', screens', shell's and sample's tests one a process took
    // 251 s of processor time so, against 370 s. The display report's test
    // brings Direct3D up on the diagnostics' answer, and so does every start
    // of the game.
    ProgramState driver;
    OverrideMachine(driver, &MACHINE::DriverVersion, [] { return 9; });
    cGlobalWatch watch;
    WatchDataGlobals(watch);
    WatchDesktopGlobals(watch);
    InstallGlobalWatch(std::move(watch));
    return RUN_ALL_TESTS();
}
