/*
 * Builds the four pre-transformed vertices of a screen-space quad and either queues them as a
 * textured draw or clears a rectangle on the Direct3D device. DTDrawQuad checks the device, the
 * context and both records, queues a clear first for mode-0 copies of colour-keyed sources, fills
 * the vertices through DTSetQuad, and hands them to DTQueueTexturedQuad, which copies them into a
 * QUEUEDQUAD for the draw queue. DTSetQuad starts from DTSetPlainQuad and then overwrites every
 * texture coordinate. The two stage setters write texture stage 0 directly on the device rather
 * than through the queue.
 */
#include "gfx/quad.h"

#include <algorithm>

#include "gfx/d3d_backend.h"
#include "gfx/display.h"
#include "gfx/draw_queue.h"

void DTSetPlainQuad(QUADVERTEX v[4], int x, int y, int width, int height, DWORD diffuse, float u1, float v1)
{
    // Shifting by -0.5 lines pixel centres up with texel centres under Direct3D 9's rasterisation
    // rules; for example, x=10 and width=4 give left 9.5 and right 13.5.
    const float left = x - 0.5f, top = y - 0.5f;
    const float right = x + width - 0.5f, bottom = y + height - 0.5f;
    v[0] = {left, top, 0.0f, 1.0f, diffuse, 0.0f, 0.0f};
    v[1] = {left, bottom, 0.0f, 1.0f, diffuse, 0.0f, v1};
    v[2] = {right, top, 0.0f, 1.0f, diffuse, u1, 0.0f};
    v[3] = {right, bottom, 0.0f, 1.0f, diffuse, u1, v1};
}

void DTSetQuad(QUADVERTEX v[4], int x, int y, int width, int height, const DDSURFACEDATA* source, int sx, int sy,
               int sw, int sh, DWORD diffuse)
{
    DTSetPlainQuad(v, x, y, width, height, diffuse, 0.0f, 0.0f);
    // A zero texture size falls back to 1 so that the division is never by zero; the coordinates
    // are then texel counts rather than fractions.
    const float tw = source->nTexWidth ? static_cast<float>(source->nTexWidth) : 1.0f;
    const float th = source->nTexHeight ? static_cast<float>(source->nTexHeight) : 1.0f;
    // For example, sx=32, sw=64 and tw=256 give u0=0.125 and u1=0.375; a negative sw makes u1
    // smaller than u0.
    const float u0 = sx / tw, u1 = (sx + sw) / tw;
    const float v0 = sy / th, v1 = (sy + sh) / th;
    // The four assignments follow the corner order set by DTSetPlainQuad, so the near coordinates
    // go to the left and top vertices.
    v[0].u = u0, v[0].v = v0;
    v[1].u = u0, v[1].v = v1;
    v[2].u = u1, v[2].v = v0;
    v[3].u = u1, v[3].v = v1;
}

DWORD DTKeyClearColor(const DDSURFACEDATA* target)
{
    // A device Clear takes an ARGB colour and converts it to the target's
    // format itself, so the back buffer gets the ARGB form at either depth.
    if (target == &Display.BackBuffer) return Display.lpDTCon->dwTransmitBack;
    return Display.lpDTCon->dwTransmitTex;
}

void DTClearRect(int x, int y, int width, int height, DWORD color)
{
    if (!Display.Device) return;
    // D3DRECT takes exclusive right and bottom edges, so x=10 and width=4 clear columns 10 to 13.
    D3DRECT rect = {x, y, x + width, y + height};
    // The HRESULT is ignored, and the clear applies to whatever render target is currently set.
    Display.Device.Use()->Clear(1, &rect, D3DCLEAR_TARGET, color, 1.0f, 0);
}

bool DTDrawQuad(DDSURFACEDATA* target, int x, int y, int width, int height, DDSURFACEDATA* source, int sx, int sy,
                int sw, int sh, int mode)
{
    // Any missing piece returns false before anything is queued.
    if (!Display.Device || !Display.lpDTCon || !target || !source || !target->lpDT || !source->lpDT) return false;
    DTSURFACEDATA* src = source->lpDT.get();
    if (!src->lpTexture || !src->lpVertexBuffer) return false;
    // The clear is queued only on 16- and 32-bit displays, and ahead of the quad, so the keyed
    // quad is drawn over the cleared rectangle.
    if (mode == 0 && src->bColorKey && (Display.nBpp == 16 || Display.nBpp == 32))
        Display.lpDTCon->Queue.QueueClear(target, x, y, width, height, DTKeyClearColor(target));
    QUADVERTEX v[4];
    DTSetQuad(v, x, y, width, height, source, sx, sy, sw, sh, Display.lpDTCon->dwVertexColor);
    DTQueueTexturedQuad(target, source, v, QUAD_OPS, Display.lpDTCon->nColorOp, Display.lpDTCon->nAlphaOp, 0);
    return true;
}

void DTQueueTexturedQuad(DDSURFACEDATA* target, DDSURFACEDATA* source, const QUADVERTEX v[4], int stages, int colorOp,
                         int alphaOp, DWORD factor)
{
    QUEUEDQUAD quad;
    quad.lpTarget = target;
    quad.lpSource = source;
    // The vertices are copied by value, so the caller's array may be a temporary.
    std::copy(v, v + 4, quad.Vertices);
    quad.nStages = stages;
    quad.nColorOp = colorOp;
    quad.nAlphaOp = alphaOp;
    quad.dwFactor = factor;
    // When there is no draw queue, the quad is dropped without an error.
    if (cDrawQueue* queue = DTDrawQueue()) queue->QueueQuad(quad);
}

void DTSetTextureStages(int colorOp, int alphaOp)
{
    IDirect3DDevice9* device = Display.Device.Use();
    device->SetTextureStageState(0, D3DTSS_COLOROP, colorOp);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOp);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

void DTSetPlainStages(DWORD colourArg)
{
    IDirect3DDevice9* device = Display.Device.Use();
    // SELECTARG2 reads only argument 2, so no texture argument is set and any bound texture has no
    // effect.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, colourArg);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, colourArg);
}
