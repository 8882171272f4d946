// The Windows machine: each service of the machine (base/machine.h) by the
// system's own call.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
#include <process.h>

#include "app/program_services.h"
#include "files/file_error_box.h"
#include "files/game_progress.h"
#include "gfx/display_report.h"
#include "gfx/recovery.h"
#include "gfx/surface.h"
#include "system/main_window_handle.h"
#include "system/message_box.h"

namespace {

// The close request, posted to the main window. Before it exists nothing is
// posted: a null window would post the close to the caller's own thread
// queue, where a worker thread would take it for its own end.
void CloseMainWindow()
{
    HWND main = hMainWnd;
    if (main) PostMessageA(main, WM_CLOSE, 0, 0);
}

uintptr_t StartLibraryThread(unsigned(__stdcall* procedure)(void*), void* argument, unsigned flags, unsigned* id)
{
    return _beginthreadex(nullptr, 0, procedure, argument, flags, id);
}

void TerminateOwnProcess() { TerminateProcess(GetCurrentProcess(), 0); }

// The device's own texture capabilities, as it reports them.
DWORD DeviceTextureCaps(DWORD deviceCaps) { return deviceCaps; }

}  // namespace

MACHINE WindowsMachine()
{
    MACHINE machine{};
    machine.LocalTime = LibraryLocalTime;
    machine.FileErrorBox = ErrorBox;
    machine.RequestClose = CloseMainWindow;
    machine.LeaveProcess = TerminateOwnProcess;
    machine.StartThread = StartLibraryThread;
    machine.Time = timeGetTime;
    machine.ReadKey = GetAsyncKeyState;
    machine.ReadJoystick = joyGetPosEx;
    machine.CreateSoundDevice = DirectSoundCreate;
    machine.Midi = {
        midiStreamOpen,  midiStreamProperty, midiStreamOut, midiStreamRestart,    midiStreamStop,
        midiStreamPause, midiStreamClose,    midiOutReset,  midiOutPrepareHeader, midiOutUnprepareHeader,
    };
    machine.ShowBox = RoutedMessageBox;
    machine.DriverVersion = GetDDIVersion;
    machine.TextureCaps = DeviceTextureCaps;
    machine.DeviceState = DTQueryDeviceState;
    machine.SurfaceState = DDQuerySurfaceState;
    machine.CreateSystemSurface = DTCreateSystemSurface;
    return machine;
}
