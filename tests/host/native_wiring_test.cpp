// The native build's wiring, run from nothing as the native programs run
// it: the machine has the clock of the save stamp, no box and no close
// request (no window to close).
#include <gtest/gtest.h>

#include "base/machine.h"
#include "files/game_progress.h"
#include "tests/support/program_state.h"
#include "tools/native_wiring.h"

static_assert(sizeof(MACHINE) == 3 * sizeof(void*), "a new service of the native machine needs its check");

TEST(NativeWiring, LeavesTheMachineWithItsClock)
{
    ProgramState state;
    state.Set(Machine, MACHINE{});
    WireNativeBuild();
    EXPECT_EQ(Machine.LocalTime, &LibraryLocalTime);
    EXPECT_EQ(Machine.FileErrorBox, nullptr);
    EXPECT_EQ(Machine.RequestClose, nullptr);
}
