/*
 * Writes each whole mirrorWidth-column cell of source into target reversed left to right, one
 * stretched blit per cell with a negative source width, after clearing a render-target target.
 */
#include "gfx/mirror.h"

#include "gfx/blit.h"
#include "gfx/d3d_backend.h"
#include "gfx/draw_queue.h"
#include "gfx/scene.h"

bool CreateMirror(DDSURFACEDATA* target, DDSURFACEDATA* source, int mirrorWidth, int mirrorHeight)
{
    if (!Display.lpDTCon || !target || !source || mirrorWidth <= 0 || mirrorHeight != 0) return true;
    if (target->lpDT && target->lpDT->bRenderTarget)
        Display.lpDTCon->Queue.QueueClear(target, 0, 0, -1, -1, Display.lpDTCon->dwTransmitTex);
    const int m = mirrorWidth, height = source->nHeight;
    for (int k = 0; k < source->nWidth / m; ++k)
        DDBltStretch(target, k * m, 0, m, height, source, k * m + m, 0, -m, height, 0);
    return true;
}
