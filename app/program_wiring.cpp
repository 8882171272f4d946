#include "app/program_wiring.h"

#include "app/program_services.h"
#include "app/shell/scene.h"
#include "app/system/message_box.h"
#include "files/file_error_box.h"
#include "scenes/scene_factory.h"
#include "stage/scene/stage_host.h"

void WireProgram()
{
    SceneLinks = {CreateScene};
    DataServices = ProgramDataServices();
    lpFullScreenMesBox = RoutedMessageBox;
    lpFileErrorBox = ErrorBox;
    SetProgramStageHost(&ShellStageHost());
}
