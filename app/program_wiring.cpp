#include "app/program_wiring.h"

#include "app/program_services.h"
#include "app/system/message_box.h"
#include "files/file_error_box.h"
#include "stage/scene/stage_host.h"

void WireProgram()
{
    SceneLinks = ProgramSceneLinks();
    DataServices = ProgramDataServices();
    lpFullScreenMesBox = RoutedMessageBox;
    lpFileErrorBox = ErrorBox;
    SetProgramStageHost(&ShellStageHost());
}
