#include "tools/native_wiring.h"

#include "stage/objects/stage_host.h"

void WireNativeBuild()
{
    SetProgramStageHost(&HeadlessStageHost());
}
