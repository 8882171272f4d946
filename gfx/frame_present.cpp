#include "gfx/frame_present.h"

#include <algorithm>

#include "system/timing.h"
#include "gfx/blit.h"
#include "gfx/d3d_backend.h"
#include "gfx/ddraw_backend.h"
#include "gfx/display.h"
#include "gfx/draw_queue.h"
#include "gfx/recovery.h"
#include "gfx/scene.h"

namespace {

int PresentDirect3D(unsigned fps, cFramePacing& pacing)
{
    if (Display.lpDTCon->bVirBackBuffer) DDCopyVirBackBuffer(&Display.BackBuffer, &Display.VirBackBuffer);
    // Drawn before the wait, as a frame drawn at once would have been.
    const bool changed = Display.lpDTCon->Queue.PresentFrame();
    // Paced here with VSync on as well: a device asked to wait for the
    // display's refresh may not (a virtual display has none), and the game
    // would run as fast as it can draw, its frames and the driver's wait on a
    // full present queue taking every core they get. Where the refresh is
    // waited for, the frames keep its timing and the pacing only holds a
    // frame that comes early.
    // The wait sleeps what is left of the frame at once: a thread that woke
    // every millisecond to look at the clock would cost an idle game more
    // than its drawing.
    while (!pacing.PaceFrame(fps, true)) Sleep(std::max(1u, pacing.PaceWaitMs(fps)));
    HRESULT hr = D3D_OK;
    if (changed) {
        DDEndScene();
        if (Display.Device) hr = Display.Device.Use()->Present(nullptr, nullptr, nullptr, nullptr);
    } else {
        // The screen shows the frame already. A loss that a present would
        // have met is found all the same, so that the restore comes as soon.
        hr = DTQueryDeviceState();
        if (hr == D3DERR_DEVICENOTRESET) hr = D3DERR_DEVICELOST;
    }
    if (hr == D3DERR_DEVICELOST) {
        if (!Display.bWindowMode) ShowWindow(Display.hDDWnd, SW_SHOWMINNOACTIVE);
        return 0;
    }
    if (cDrawQueue* queue = DTDrawQueue()) queue->BeginQueuedFrame();
    return 1;
}

void PresentDirectDraw(PRESENTMODE mode)
{
    if (!Display.PrimarySD.lpDD || !Display.BackBuffer.lpDD) return;
    IDirectDrawSurface7* primary = Display.PrimarySD.lpDD->lpSurface;
    if (!primary) return;
    if (Display.bWindowMode) {
        if (!mode.bUnsynced) Display.lpDirectDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
        RECT client = Display.rcClient.Load();
        primary->Blt(&client, Display.BackBuffer.lpDD->lpSurface, nullptr, DDBLT_WAIT, nullptr);
    } else if (mode.bBlit || mode.bUnsynced) {
        DDBlt(&Display.PrimarySD, 0, 0, 640, 480, &Display.BackBuffer, 0, 0, 0);
    } else {
        primary->Flip(nullptr, DDFLIP_WAIT);
    }
}

}  // namespace

void DDPaceFrameStart(unsigned fps, cFramePacing& pacing)
{
    if (Display.lpDTCon) return;
    while (!pacing.CheckFrameTime(fps)) Sleep(1);
}

void DDDrawFrameStep()
{
    if (cDrawQueue* queue = DTDrawQueue()) queue->DrawFrameStep();
}

int DDPresent(unsigned fps, cFramePacing& pacing, PRESENTMODE mode)
{
    if (Display.lpDTCon) return PresentDirect3D(fps, pacing);
    if (Display.lpDDCon) PresentDirectDraw(mode);
    return 1;
}
