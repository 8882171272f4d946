#include "app/program_wiring.h"

#include "app/program_services.h"
#include "shell/scene_manager.h"
#include "scenes/scene_factory.h"
#include "stage/objects/stage_host.h"

void WireProgram()
{
    Machine = WindowsMachine();
    // What the layers below call upward.
    SceneManager.m_Links = {CreateScene};
    SetProgramStageHost(&ShellStageHost());
}
