/*
 * Stands in for palette hardware at 16 and 32 bits, with Display.lpDTCon choosing between the
 * DirectDraw and Direct3D paths. DDSetPalette_UnPal locks one surface and passes its view to
 * ReadPaletteGrid. DDFade_UnPal locks a target and source pair and passes both views to
 * FadePixels. DDChangeColor forwards to DDChangeColorBlt with the surface as both target and
 * source, and that worker queues one coloured quad instead of touching pixels.
 */
#include "gfx/colour_ops.h"

#include <cstring>

#include "base/log.h"
#include "gfx/d3d_backend.h"
#include "gfx/draw_queue.h"
#include "gfx/display.h"
#include "gfx/pixel_format.h"
#include "gfx/quad.h"
#include "gfx/render_state.h"
#include "gfx/scene.h"
#include "gfx/surface_lock.h"

namespace {

// Where the 16 x 16 colour grid sits in a palette image.
constexpr int kGridTop = 8;
// Rows kGridTop..kGridTop+15 (8..23) and columns 0..15 hold the 256 entries.
constexpr int kGridSize = 16;

}  // namespace

// The table must hold 256 entries; for example, the pixel at column 3, row 10 fills entry 16 x (10
// - 8) + 3 = 35.
void ReadPaletteGrid(PALETTEENTRY* table, const PIXELVIEW& image)
{
    for (int row = kGridTop; row < kGridTop + kGridSize; ++row)
        for (int col = 0; col < kGridSize; ++col)
            if (image.Inside(col, row))
                PaletteEntryFromPixel(image.Layout, image.Read(col, row), &table[kGridSize * (row - kGridTop) + col]);
}

void FadePixels(const PIXELVIEW& target, const PIXELVIEW& source, int level, int red, int green, int blue)
{
    const PIXELLAYOUT& layout = target.Layout;
    // Layouts other than the 16- and 32-bit DirectDraw kinds leave the target untouched.
    if (layout.nKind != PIXEL_DD16 && layout.nKind != PIXEL_DD32) return;
    // Each source pixel is decoded with the target's layout, so the pixel sizes must match.
    if (source.Layout.nBytes != layout.nBytes) return;
    // The loop runs over the target's size; a smaller source leaves the pixels beyond it
    // unchanged.
    for (int y = 0; y < target.nHeight; ++y)
        for (int x = 0; x < target.nWidth; ++x)
            if (source.Inside(x, y))
                target.Write(x, y, FadePixel(layout, source.Read(x, y), target.Read(x, y), level, red, green, blue));
}

bool DDSetPalette_UnPal(PALETTEENTRY* table, DDSURFACEDATA* surface)
{
    // A null table reads nothing but still reports success.
    if (!table) return true;
    cSurfaceLock lock(surface);
    // The trace line is written only under Direct3D; either way the table is left as it was.
    if (!lock.Locked()) {
        if (Display.lpDTCon) TraceLog("DDSetPalette_UnPal Lock Err");
        return true;
    }
    ReadPaletteGrid(table, lock.View());
    return true;
}

bool DDFade_UnPal(DDSURFACEDATA* target, int level, BYTE red, BYTE green, BYTE blue, DDSURFACEDATA* source)
{
    if (Display.lpDTCon) {
        TraceLog("D3DではDDFade_UnPalは未対応");
        return true;
    }
    // Both surfaces stay locked for the whole fade.
    cSurfaceLockPair locks(target, source);
    if (!locks.Locked()) return false;
    FadePixels(locks.Target().View(), locks.Source().View(), level, red, green, blue);
    return true;
}

bool DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                   BYTE bBlue)
{
    // The rectangle is passed on but the worker ignores it, so the whole surface is recoloured.
    return DDChangeColorBlt(lpDstSD, x, y, nWidth, nHeight, lpDstSD, nAlpha, bRed, bGreen, bBlue);
}

bool DDChangeColorBlt(DDSURFACEDATA* target, int x, int y, int width, int height, DDSURFACEDATA* source, int alpha,
                      BYTE red, BYTE green, BYTE blue)
{
    (void)x, (void)y, (void)width, (void)height;
    if (!Display.lpDTCon) {
        TraceLog(
            "DDrawでは DDChangeColor(DDSURFACEDATA *lpDstSD,int x,int y,int nWidth,int "
            "nHeight,int nAlpha,BYTE bRed,BYTE bGreen,BYTE bBlue) は未対応");
        return true;
    }
    if (!target || !source || !Display.Device) return true;
    // Both records are resolved, and redirected from the back buffer where that applies, before
    // their Direct3D parts are tested below.
    DDGetShareSD(&target);
    DDGetShareSD(&source);
    DDRedirectBackBuffer(&target);
    DDRedirectBackBuffer(&source);
    if (!target->lpDT || !source->lpDT || !source->lpDT->lpVertexBuffer) return true;

    // The colour's opacity is the complement of the given transparency.
    const DWORD diffuse =
        static_cast<DWORD>(~alpha & 0xFF) << 24 | static_cast<DWORD>(red) << 16 | static_cast<DWORD>(green) << 8 | blue;
    // The ratio limits sampling to the used part of the texture: a 640-wide target over a
    // 1024-wide texture gives 0.625. A zero texture size gives 0.
    const float u1 = source->nTexWidth ? static_cast<float>(target->nWidth) / source->nTexWidth : 0.0f;
    const float v1 = source->nTexHeight ? static_cast<float>(target->nHeight) / source->nTexHeight : 0.0f;
    QUADVERTEX v[4];
    DTSetPlainQuad(v, 0, 0, target->nWidth, target->nHeight, diffuse, u1, v1);
    // BackBuffer has no texture: the plain colour is drawn.
    DTQueueTexturedQuad(target, source, v, QUAD_OPS, D3DTOP_MODULATE, D3DTOP_MODULATE, 0);
    return true;
}
