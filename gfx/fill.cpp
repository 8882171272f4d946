/*
 * Fills a rectangle of a surface with a colour on either back end. Without a Direct3D context,
 * DDFillRect colour-fills the DirectDraw surface with a Blt. With one, it first resolves shared
 * and redirected surfaces. Render targets then go through the draw queue, as a clear, a batched
 * rectangle or a fill; other textures are locked and written pixel by pixel. The palette forms
 * turn an index into a colour or a pixel value and hand on to the same paths, and every path clips
 * to the surface first and returns when nothing is left.
 */
#include "gfx/fill.h"

#include <algorithm>

#include "base/log.h"
#include "gfx/batch.h"
#include "gfx/d3d_backend.h"
#include "gfx/draw_queue.h"
#include "gfx/ddraw_backend.h"
#include "gfx/display.h"
#include "gfx/palette_table.h"
#include "gfx/pixel_format.h"
#include "gfx/quad.h"
#include "gfx/render_state.h"
#include "gfx/scene.h"
#include "gfx/surface_lock.h"

namespace {

// Right and bottom are exclusive; a rectangle of zero or negative width or height is empty.
struct CLIPPEDRECT {
    int left, top, right, bottom;
    bool Empty() const { return right <= left || bottom <= top; }
};

// Each edge by itself: left and top not below 0, right and bottom not beyond the surface.
CLIPPEDRECT ClipToSurface(const DDSURFACEDATA* record, int x, int y, int width, int height)
{
    // Example: x -5 and width 20 on a surface 100 wide gives left 0 and right 15; x 90 and width
    // 20 gives right 100.
    return {std::max(x, 0), std::max(y, 0), std::min(x + width, record->nWidth), std::min(y + height, record->nHeight)};
}

void FillRenderTarget(DDSURFACEDATA* record, int x, int y, int width, int height, DWORD color)
{
    DTSURFACEDATA* dt = record->lpDT.get();
    CLIPPEDRECT r = ClipToSurface(record, x, y, width, height);
    if (r.Empty()) return;
    // The arguments are replaced by the clipped rectangle, so every path below gets clipped
    // values.
    x = r.left, y = r.top, width = r.right - r.left, height = r.bottom - r.top;

    // Filling a keyed surface with its transparent form makes those pixels
    // transparent again (alpha included), which only a Clear can do.
    if (dt->bColorKey && (Display.nBpp == 16 || Display.nBpp == 32) && color == DTKeyClearColor(record)) {
        Display.lpDTCon->Queue.QueueClear(record, x, y, width, height, color);
        return;
    }
    // While a rectangle batch is being collected, the fill joins it and is drawn with the batch.
    if (Display.Batches.RectBatch.bBatching) {
        DDCollectRect(record, x, y, width, height, color);
        return;
    }
    // Drawn with the fills next to it in one call.
    Display.lpDTCon->Queue.QueueFill(record, x, y, width, height, color);
}

template <class T>
void FillRows(const cSurfaceLock& lock, const CLIPPEDRECT& r, T pixel)
{
    // Row<T> gives the row's first pixel as T; pixels left up to, but not including, right are
    // written.
    for (int row = r.top; row < r.bottom; ++row)
        std::fill(lock.Row<T>(row) + r.left, lock.Row<T>(row) + r.right, pixel);
}

// Textures that cannot be rendered to get the colour written into their pixels.
void FillPixels(DDSURFACEDATA* record, int x, int y, int width, int height, DWORD color)
{
    const CLIPPEDRECT r = ClipToSurface(record, x, y, width, height);
    if (r.Empty()) return;
    cSurfaceLock lock(record);
    if (!lock.Locked()) return;
    // At 32 bits the ARGB colour is written as it is. At 16 bits each channel, alpha included, is
    // scaled into the surface format. At other depths nothing is written.
    if (Display.nBpp == 32) {
        FillRows<DWORD>(lock, r, color);
    } else if (Display.nBpp == 16) {
        const COLORSHIFTS& f = Display.SurfaceFormat;
        // Example: 0xFF804020 gives red 0x80, green 0x40 and blue 0x20, with alpha 0xFF taken
        // separately.
        const PIXELRGB c = {static_cast<int>((color >> 16) & 255), static_cast<int>((color >> 8) & 255),
                            static_cast<int>(color & 255)};
        FillRows<WORD>(lock, r,
                       static_cast<WORD>(ChannelFrom255(static_cast<int>(color >> 24), f.nAlphaMask) << f.nAlphaShift |
                                         PackChannels(ChannelsFrom255(c, f), f)));
    }
}

void FillDDraw(DDSURFACEDATA* record, int x, int y, int width, int height, DWORD value)
{
    if (!record->lpDD || !record->lpDD->lpSurface) return;
    CLIPPEDRECT r = ClipToSurface(record, x, y, width, height);
    if (r.Empty()) return;
    RECT rect = {r.left, r.top, r.right, r.bottom};
    DDBLTFX fx = {};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = value;
    // The fill value is a raw pixel value in the surface's format, not an ARGB colour; DDBLT_WAIT
    // makes the Blt wait while the surface is busy.
    record->lpDD->lpSurface->Blt(&rect, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}

}  // namespace

void DDFillRect(DDSURFACEDATA* record, int x, int y, int width, int height, DWORD color)
{
    if (!record) return;
    if (!Display.lpDTCon) {
        FillDDraw(record, x, y, width, height, color);
        return;
    }
    // Sharing and redirection may replace the record, so lpDT is checked only after both.
    DDGetShareSD(&record);
    DDRedirectBackBuffer(&record);
    if (!record->lpDT) return;
    if (record->lpDT->bRenderTarget)
        FillRenderTarget(record, x, y, width, height, color);
    else
        FillPixels(record, x, y, width, height, color);
}

void DDFill(DDSURFACEDATA* record, DWORD color)
{
    if (record) DDFillRect(record, 0, 0, record->nWidth, record->nHeight, color);
}

void DDFillRectPal(DDSURFACEDATA* record, int x, int y, int width, int height, int index)
{
    if (!record) return;
    if (Display.lpDTCon) {
        DWORD color = 0;
        // An out-of-range index is logged and fills with colour 0; index 0 takes the context's
        // dwTransmitTex instead of a palette entry.
        if (index < 0 || index > 255)
            TraceLogF("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %d", index);
        else if (index == 0)
            color = Display.lpDTCon->dwTransmitTex;
        else
            color = D3DCOLOR_ARGB(255, Display.Palette[index].peRed, Display.Palette[index].peGreen,
                                  Display.Palette[index].peBlue);
        DDFillRect(record, x, y, width, height, color);
        return;
    }
    // An index beyond the palette is held to its nearest entry.
    index = std::clamp(index, 0, 255);
    const PALETTEENTRY& entry = Display.Palette[index];
    DWORD value = 0;
    if (Display.nBpp == 8) {
        // At 8 bits the pixel value is the index itself.
        value = static_cast<DWORD>(index);
    } else if (Display.nBpp == 16) {
        value = PaletteEntryToPixel16(entry, Display.SurfaceFormat);
    } else if (Display.nBpp == 24 || Display.nBpp == 32) {
        // Packed as 0x00RRGGBB: red 255, green 128, blue 0 gives 0x00FF8000. At other depths the
        // value stays 0.
        value = static_cast<DWORD>(entry.peRed) << 16 | static_cast<DWORD>(entry.peGreen) << 8 | entry.peBlue;
    }
    FillDDraw(record, x, y, width, height, value);
}

void DDFillPal(DDSURFACEDATA* record, int index)
{
    if (record) DDFillRectPal(record, 0, 0, record->nWidth, record->nHeight, index);
}
