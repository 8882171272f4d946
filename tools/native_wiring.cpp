#include "tools/native_wiring.h"

#include "base/machine.h"
#include "files/game_progress.h"
#include "stage/objects/stage_host.h"

void WireNativeBuild()
{
    Machine = MACHINE{};
    Machine.LocalTime = LibraryLocalTime;
    SetProgramStageHost(&HeadlessStageHost());
}
