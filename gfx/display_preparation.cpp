#include "gfx/display_preparation.h"

#include <windows.h>
#include <d3d9.h>

#include "gfx/display_report.h"

namespace {

// The thread, started and ended by the start thread. The object is written
// by the thread and read by the start thread only once the thread has ended.
struct {
    HANDLE hThread = nullptr;
    IDirect3D9* lpDirect3D = nullptr;
} Preparation;

void WaitForPreparation()
{
    if (!Preparation.hThread) return;
    WaitForSingleObject(Preparation.hThread, INFINITE);
    CloseHandle(Preparation.hThread);
    Preparation.hThread = nullptr;
}

DWORD WINAPI Prepare(void*)
{
    ReadDxDiag();
    Preparation.lpDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    return 0;
}

}  // namespace

void StartPreparingDisplay()
{
    if (!Preparation.hThread) Preparation.hThread = CreateThread(nullptr, 0, Prepare, nullptr, 0, nullptr);
}

IDirect3D9* TakePreparedDirect3D()
{
    WaitForPreparation();
    IDirect3D9* taken = Preparation.lpDirect3D;
    Preparation.lpDirect3D = nullptr;
    return taken;
}

void FinishPreparingDisplay()
{
    if (IDirect3D9* unused = TakePreparedDirect3D()) unused->Release();
}
