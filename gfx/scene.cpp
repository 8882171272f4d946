/*
 * Opens and closes the device scene and switches render target 0. bInScene on the Direct3D context
 * records whether BeginScene succeeded, so the scene opens at most once until DDEndScene clears
 * the flag. DDBeginScene and DDEndScene flush the draw queue first, so queued draws reach the
 * device ahead of direct draws and before the scene closes.
 */
#include "gfx/scene.h"

#include "base/log.h"
#include "gfx/d3d_backend.h"
#include "gfx/draw_queue.h"

int DDBeginScene()
{
    if (!Display.Device || !Display.lpDTCon) return 0;
    // Whatever opens the scene by hand draws after what is queued.
    if (cDrawQueue* queue = DTDrawQueue()) queue->Flush();
    return DTOpenScene();
}

int DTOpenScene()
{
    if (!Display.Device || !Display.lpDTCon) return 0;
    // When the scene is already open, this returns 1 without calling BeginScene again.
    if (Display.lpDTCon->bInScene) return 1;
    HRESULT hr = Display.Device.Use()->BeginScene();
    if (FAILED(hr)) {
        ReportLogAndTrace("BeginScene Err %x", static_cast<unsigned>(hr));
        return 0;
    }
    // The flag is set only after BeginScene succeeds, so a failed call is tried again on the next
    // request.
    Display.lpDTCon->bInScene = 1;
    return 1;
}

void DDEndScene()
{
    // The flush runs before the checks, even when no scene is open.
    if (cDrawQueue* queue = DTDrawQueue()) queue->Flush();
    if (!Display.Device || !Display.lpDTCon || !Display.lpDTCon->bInScene) return;
    Display.Device.Use()->EndScene();
    Display.lpDTCon->bInScene = 0;
}

int DDSetRenderTarget(int index, DDSURFACEDATA* surface)
{
    if (!Display.Device || !surface || !surface->lpDT) return 0;
    DTSURFACEDATA* dt = surface->lpDT.get();
    if (!dt->bRenderTarget || !dt->lpSurface) return 0;
    // Whatever is drawn next comes after what is queued (the device flushes it).
    HRESULT hr = Display.Device.Use()->SetRenderTarget(0, dt->lpSurface);
    if (FAILED(hr)) {
        ReportLogAndTrace("SetRenderTarget Err %x (%s)", static_cast<unsigned>(hr), surface->szFileName);
        return 0;
    }
    return 1;
}
