#include "gfx/display.h"

#include "base/log.h"
#include "system/message_box.h"
#include "gfx/batch.h"
#include "gfx/d3d_backend.h"
#include "gfx/display_preparation.h"
#include "gfx/ddraw_backend.h"
#include "gfx/dialog_mode.h"
#include "gfx/draw_queue.h"
#include "gfx/quad.h"
#include "gfx/recovery.h"
#include "gfx/render_state.h"
#include "gfx/scene.h"
#include "gfx/surface.h"

bool DDInit(int bD3D, HWND hwnd, int width, int height, int bpp, int vsync, int windowed, int backBuffers,
            int refreshRate, int setRefreshRate, DDSURFACEDATA* surfaces, DDSURFACEPARAM* params, int count,
            int reserved)
{
    ReportLog("VSync : %d", vsync);

    // A display that is still up is released before anything new is created,
    // with the surface array it was given, so that nothing new is torn down
    // with it.
    if (Display.lpDTCon || Display.lpDDCon || Display.lpDirect3D || Display.lpDirectDraw) {
        if (Display.lpDirectDraw && !bD3D && windowed) Display.lpDirectDraw->RestoreDisplayMode();
        DDUnInit();
    }

    Display.bDirect3D = bD3D;
    Display.hDDWnd = hwnd;
    Display.nScreenWidth = width;
    Display.nScreenHeight = height;
    Display.nBpp = bpp;
    Display.bVSync = vsync;
    Display.bWindowMode = windowed;
    Display.nRefreshRate = refreshRate;
    Display.bSetRefreshRate = setRefreshRate;
    Display.lpSurfaceArray = surfaces;
    Display.lpSurfaceParams = params;
    Display.nSurfaceCount = surfaces ? count : 0;

    if (bD3D) {
        if (!DTInit(hwnd, width, height, bpp, backBuffers)) return false;
    } else {
        // A Direct3D object made ahead is of no use to DirectDraw.
        if (IDirect3D9* unused = TakePreparedDirect3D()) unused->Release();
        CreateDDContext();
        if (!windowed) {
            SetWindowLongA(hwnd, GWL_EXSTYLE, WS_EX_TOPMOST);
            SetWindowLongA(hwnd, GWL_STYLE, WS_POPUP);
            if (!DDCheckInitResult(DDInitFullScreen(hwnd, width, height, bpp, backBuffers))) return false;
        } else {
            if (!DDCheckInitResult(DDInitWindow(hwnd))) return false;
        }
    }
    Display.bDDInit = 1;
    Display.bDDCreated = 1;
    // Over a full-screen display a box shows only in the display's dialog mode.
    if (!windowed) Display.bFullScreenBoxes = 1;
    return true;
}

void DDUnInit()
{
    // Boxes from here on (the leak report among them) must not reach a display
    // that is going.
    Display.bFullScreenBoxes = 0;
    if (Display.lpDirectDraw) {
        for (int i = 0; i < Display.nSurfaceCount; ++i) DDReleaseSurface(&Display.lpSurfaceArray[i]);
        Display.lpClipper.Reset();
        Display.lpDDPalette.Reset();
        DDReleaseSurface(&Display.BackBuffer);
        DDReleaseSurface(&Display.PrimarySD);
        DDReleaseSurface(&Display.DDWorkSD);
        // A reference still held elsewhere is reported, and the object forgotten all the same.
        if (Display.lpDirectDraw.Detach()->Release() != 0) MesBox("解放漏れがあります", "DirectDraw", MB_ICONHAND);
    }
    // The context goes even when the DirectDraw object was never created.
    DeleteDDContext();

    if (Display.lpDirect3D) {
        if (cDrawQueue* queue = DTDrawQueue()) queue->Drop();
        for (int i = 0; i < Display.nSurfaceCount; ++i) DDReleaseSurface(&Display.lpSurfaceArray[i]);
        DDReleaseSurface(&Display.WorkSD);
        DDReleaseSurface(&Display.VirBackBuffer);
        DDReleaseSurface(&Display.BackBuffer);
        Display.Device.Release();
        Display.lpDirect3D.Reset();
        // Ids start again with the next device: nothing of this one may stay listed.
        Display.RestoreList.clear();
    }
    DeleteDTContext();
}

void DDSetVirBackBuffer(int on)
{
    if (!Display.lpDTCon) return;
    if (Display.lpDTCon->bVirBackBuffer && !on && Display.VirBackBuffer.lpDT && Display.VirBackBuffer.lpDT->lpSurface)
        DDCopyVirBackBuffer(&Display.BackBuffer, &Display.VirBackBuffer);
    // Only the draws made from here on go elsewhere: nothing reaches the
    // device here, and the queue's play-out sets the default target back.
    Display.lpDTCon->bVirBackBuffer = on;
    Display.lpDTCon->lpDefaultTarget = on ? &Display.BackBuffer : &Display.VirBackBuffer;
}

int DDRedirectBackBuffer(DDSURFACEDATA** surface)
{
    if (Display.lpDTCon && Display.lpDTCon->bVirBackBuffer && *surface == &Display.BackBuffer) {
        *surface = &Display.VirBackBuffer;
        return 1;
    }
    return 0;
}

void DDCopyVirBackBuffer(DDSURFACEDATA* target, DDSURFACEDATA* source)
{
    if (!Display.lpDTCon || !target || !source) return;
    Display.lpDTCon->bCopyVirBackBuffer = 1;
    DDSetAlphaOp(D3DTOP_DISABLE);
    // An opaque copy at the source's own size; the copying flag keeps the
    // target from being redirected to the source itself.
    DTDrawQuad(target, 0, 0, source->nWidth, source->nHeight, source, 0, 0, source->nWidth, source->nHeight, 0);
    DDResetAlphaOp();
    Display.lpDTCon->bCopyVirBackBuffer = 0;
}
