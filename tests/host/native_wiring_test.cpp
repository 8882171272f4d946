// The native build's wiring, run from nothing as the native programs run
// it: the stage has its host, the headless one, and the data layer's clock
// of the save stamp is there.
#include <gtest/gtest.h>

#include "files/game_progress.h"
#include "stage/objects/stage_host.h"
#include "tools/native_wiring.h"

TEST(NativeWiring, LeavesTheStageWithItsHost)
{
    cStageHost* before = ProgramStageHost();
    SetProgramStageHost(nullptr);
    WireNativeBuild();
    EXPECT_EQ(ProgramStageHost(), &HeadlessStageHost());
    EXPECT_NE(lpGetSaveTime, nullptr);
    SetProgramStageHost(before);
}
