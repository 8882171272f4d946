#include "app/program_wiring.h"

#include "app/program_services.h"
#include "shell/scene.h"
#include "system/input.h"
#include "system/message_box.h"
#include "system/midi_stream.h"
#include "system/sound.h"
#include "system/timing.h"
#include "files/file_error_box.h"
#include "scenes/scene_factory.h"
#include "stage/objects/stage_host.h"

void WireProgram()
{
    // The machine's own services.
    lpTimeSource = timeGetTime;
    lpReadKey = GetAsyncKeyState;
    lpReadJoystick = joyGetPosEx;
    lpDirectSoundCreate = DirectSoundCreate;
    lpMidiStreamApi = WinmmMidiStreamApi();
    // What the layers below call upward.
    SceneLinks = {CreateScene};
    lpFullScreenMesBox = RoutedMessageBox;
    lpFileErrorBox = ErrorBox;
    SetProgramStageHost(&ShellStageHost());
}
