#include "app/program_wiring.h"

#include "app/program_services.h"
#include "shell/scene_manager.h"
#include "scenes/scene_factory.h"
#include "stage/objects/stage_host.h"

void WireProgram()
{
    Machine = WindowsMachine();
    // What the layers below call upward.
    // The stage-play screen is made with the Windows shell's host.
    SceneManager.m_Links = {[](int id) { return CreateScene(id, ShellStageHost()); }};
}
