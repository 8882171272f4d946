#include "gfx/display_preparation.h"

#include <windows.h>
#include <d3d9.h>

#include "gfx/display_report.h"

namespace {

// The thread, started and ended by the start thread. The object is written
// by the thread and read by the start thread only once the thread has ended.
HANDLE Preparation = nullptr;
IDirect3D9* PreparedDirect3D = nullptr;

void WaitForPreparation()
{
    if (!Preparation) return;
    WaitForSingleObject(Preparation, INFINITE);
    CloseHandle(Preparation);
    Preparation = nullptr;
}

DWORD WINAPI Prepare(void*)
{
    ReadDxDiag();
    PreparedDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    return 0;
}

} // namespace

void StartPreparingDisplay()
{
    if (!Preparation) Preparation = CreateThread(nullptr, 0, Prepare, nullptr, 0, nullptr);
}

IDirect3D9* TakePreparedDirect3D()
{
    WaitForPreparation();
    IDirect3D9* taken = PreparedDirect3D;
    PreparedDirect3D = nullptr;
    return taken;
}

void FinishPreparingDisplay()
{
    if (IDirect3D9* unused = TakePreparedDirect3D()) unused->Release();
}
