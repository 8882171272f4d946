#include "tools/native_wiring.h"

#include "stage/scene/stage_host.h"

void WireNativeBuild()
{
    SetProgramStageHost(&HeadlessStageHost());
}
