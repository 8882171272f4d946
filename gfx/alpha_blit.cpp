/*
 * Mixes a source rectangle into a target while copying, either half and half or pulled toward one
 * palette colour. DDBltAlpha and DDBltTint pick the path. When Display.lpDTCon is set,
 * PrepareD3DPair resolves the mirror, shares and the virtual back buffer, and then either
 * QueueMixQuad queues a textured quad or both surfaces are locked. Otherwise the callers' own
 * surfaces are locked directly. Either locked route ends in AlphaPixels or TintPixels, which hand
 * a per-pixel skip test and a mix functor (AlphaPixel, D3DTINT or DDTintPixel) to MixPixels.
 * MixPixels picks the pixel width and runs MixRect.
 */
#include "gfx/alpha_blit.h"

#include "gfx/blit.h"
#include "gfx/d3d_backend.h"
#include "gfx/draw_queue.h"
#include "gfx/display.h"
#include "gfx/palette_table.h"
#include "gfx/quad.h"
#include "gfx/render_state.h"
#include "gfx/scene.h"
#include "gfx/surface_lock.h"

namespace {

// Calls mix(source pixel, target pixel) for every pixel of the rectangle whose
// target and source positions both lie inside their pictures, and stores what
// it returns; in mode 1 the source pixels that skip() names are left out.
template <class T, class Skip, class Mix>
void MixRect(const PIXELVIEW& dst, const PIXELVIEW& src, int x, int y, int width, int height, int sx, int sy, int mode,
             Skip skip, Mix mix)
{
    for (int r = 0; r < height; ++r) {
        const int ty = y + r, cy = sy + r;
        // The clipping is done row by row against both pictures rather than by intersecting the
        // rectangles first; for example, y = -2 skips the first two rows.
        if (ty < 0 || ty >= dst.nHeight || cy < 0 || cy >= src.nHeight) continue;
        T* out = dst.Row<T>(ty);
        const T* in = src.Row<T>(cy);
        for (int c = 0; c < width; ++c) {
            const int tx = x + c, cx = sx + c;
            // The same per column: only pixels that lie inside both the target and the source are
            // touched.
            if (tx < 0 || tx >= dst.nWidth || cx < 0 || cx >= src.nWidth) continue;
            const DWORD s = in[cx];
            // Only mode 1 consults skip; in every other mode each source pixel is mixed.
            if (mode == 1 && skip(s)) continue;
            // The target pixel is widened to a DWORD for mix, and the result is narrowed back to
            // T, keeping only the pixel's own width.
            out[tx] = static_cast<T>(mix(s, static_cast<DWORD>(out[tx])));
        }
    }
}

template <class Skip, class Mix>
void MixPixels(const PIXELVIEW& dst, const PIXELVIEW& src, int x, int y, int width, int height, int sx, int sy,
               int mode, Skip skip, Mix mix)
{
    // Views whose pixel sizes differ, or that have no pixels, are left untouched.
    if (!dst.lpPixels || !src.lpPixels || dst.Layout.nBytes != src.Layout.nBytes) return;
    switch (dst.Layout.nBytes) {
    case 1: MixRect<BYTE>(dst, src, x, y, width, height, sx, sy, mode, skip, mix); break;
    case 2: MixRect<WORD>(dst, src, x, y, width, height, sx, sy, mode, skip, mix); break;
    case 4: MixRect<DWORD>(dst, src, x, y, width, height, sx, sy, mode, skip, mix); break;
    // Any other pixel size, such as 3 bytes, draws nothing.
    default: break;
    }
}

bool IsDirect3DLayout(int kind) { return kind == PIXEL_D3D32 || kind == PIXEL_D3D1555 || kind == PIXEL_D3D565; }

// Averages each channel, rounding down: 31 and 0 give 15.
PIXELRGB Half(PIXELRGB a, PIXELRGB b) { return {(a.r + b.r) >> 1, (a.g + b.g) >> 1, (a.b + b.b) >> 1}; }

DWORD AlphaPixel(const PIXELLAYOUT& tl, const PIXELLAYOUT& sl, DWORD s, DWORD t, DWORD transmit, const BYTE* table)
{
    switch (tl.nKind) {
    case PIXEL_INDEX8:
        // Index 0 holds nothing to mix with.
        if ((t & 0xFF) == 0) return s;
        // The table is read as [target index][source index]: t = 3, s = 5 reads entry 773. With no
        // table the target stays as it was.
        return table ? table[(t & 0xFF) * 256 + (s & 0xFF)] : t;
    case PIXEL_DD16:
        // The transparent colour is not a colour: the source replaces it.
        if ((t & 0xFFFF) == (transmit & 0xFFFF)) return s;
        // Both pixels are scaled to 0-255 from their own channel widths, averaged, then scaled
        // back to the target's widths and packed.
        return PackChannels(ChannelsFrom255(Half(ChannelsTo255(SplitChannels(s, sl.Format), sl.Format),
                                                 ChannelsTo255(SplitChannels(t, tl.Format), tl.Format)),
                                            tl.Format),
                            tl.Format);
    case PIXEL_DD32:
        // A transparent target keeps its own top byte and takes the source's low 24 bits.
        if (t == transmit) return (t & 0xFF000000) | (s & 0x00FFFFFF);
        // The channels are averaged as split, without scaling them to 0-255.
        return PackOpaque(tl, Half(SplitChannels(s, sl.Format), SplitChannels(t, tl.Format)), t);
    case PIXEL_D3D32:
    case PIXEL_D3D1555:
    case PIXEL_D3D565:
        // A texture's 5-bit green going into the full-screen back buffer's
        // 6-bit field counts double.
        return PackOpaque(
            tl, Half(ConvertChannels(SplitChannels(s, sl.Format), sl.Format, tl.Format), SplitChannels(t, tl.Format)),
            t);
    // Layouts without a software alpha path leave the target pixel as it was.
    default: return t;
    }
}

// The Direct3D software tint: the source keeps factor / 255 of itself, the
// tint colour (scaled into the source's channel widths) the rest.
struct D3DTINT {
    // These are references to the caller's layouts, so the functor must not outlive the views
    // passed to TintPixels.
    const PIXELLAYOUT& tl;
    const PIXELLAYOUT& sl;
    int level;
    float f;
    PIXELRGB c;   // the tint colour in the source's widths
    float cg[3];  // c x (1 - f), once per call

    D3DTINT(const PIXELLAYOUT& target, const PIXELLAYOUT& source, PALETTEENTRY tint, int lvl)
        : tl(target), sl(source), level(lvl)
    {
        int factor = 0;
        // Levels 1 to 4 keep 128, 64, 32 or 16 parts of 255 of the source. Any other level gives
        // factor 0, so f = 0 and the result is the tint colour alone; for example, level 2 gives f
        // = 64/255, about 0.25.
        switch (level) {
        case 1: factor = 128; break;
        case 2: factor = 64; break;
        case 3: factor = 32; break;
        case 4: factor = 16; break;
        default: break;
        }
        f = factor * (1.0f / 255.0f);
        const float g = 1.0f - f;
        const COLORSHIFTS& m = source.Format;
        c = ChannelsFrom255({tint.peRed, tint.peGreen, tint.peBlue}, m);
        // cGone is worked out once per blit instead of once per pixel.
        cg[0] = c.r * g, cg[1] = c.g * g, cg[2] = c.b * g;
    }
    int Channel(int s, int ci, float cGone) const
    {
        // Level 1 uses an integer average (s = 20, c = 11 gives 15); the other levels truncate s x
        // f + c x (1 - f).
        return level == 1 ? (s + ci) >> 1 : static_cast<int>(s * f + cGone);
    }
    DWORD operator()(DWORD s, DWORD t) const
    {
        const PIXELRGB v = SplitChannels(s, sl.Format);
        PIXELRGB out = {Channel(v.r, c.r, cg[0]), Channel(v.g, c.g, cg[1]), Channel(v.b, c.b, cg[2])};
        if (tl.nKind == PIXEL_D3D565 && sl.nKind == PIXEL_D3D1555) {
            // The texture's 5-bit green widened to the back buffer's 6 bits.
            out.g = level == 1 ? v.g + c.g : 2 * static_cast<int>(v.g * f + cg[1]);
            return PackOpaque(tl, out, t);
        }
        // In every other pairing, the channels computed in the source's widths are converted to
        // the target's widths before packing.
        return PackOpaque(tl, ConvertChannels(out, sl.Format, tl.Format), t);
    }
};

// The DirectDraw tint: level halvings toward the colour.
int HalveToward(int v, int c, int times)
{
    // Each step averages with c, rounding down, and stops once nothing changes: v = 0, c = 3,
    // times = 4 gives 1, then 2, then stops at 2. A zero or negative times returns v unchanged.
    for (int n = 0; n < times; ++n) {
        const int next = (v + c) >> 1;
        if (next == v) break;  // nothing changes any more
        v = next;
    }
    return v;
}

DWORD DDTintPixel(const PIXELLAYOUT& tl, const PIXELLAYOUT& sl, DWORD s, DWORD t, const BYTE* blendTable,
                  PALETTEENTRY tint, BYTE colourIndex, int level)
{
    switch (tl.nKind) {
    case PIXEL_INDEX8: {
        DWORD v = s & 0xFF;
        // Each step looks up blendTable[v][colourIndex], at most level times. With no table, or a
        // level of 0 or less, the source index is returned as it is.
        for (int n = 0; n < level && blendTable; ++n) {
            const DWORD next = blendTable[v * 256 + colourIndex];
            if (next == v) break;
            v = next;
        }
        return v;
    }
    case PIXEL_DD16: {
        const COLORSHIFTS& f = tl.Format;
        const PIXELRGB v = ChannelsTo255(SplitChannels(s, sl.Format), sl.Format);
        // The tint's channel values are read in the target's widths, while the source is read in
        // its own; both are scaled to 0-255, halved toward each other and scaled back.
        const PIXELRGB c = ChannelsTo255({tint.peRed, tint.peGreen, tint.peBlue}, f);
        return PackChannels(
            ChannelsFrom255({HalveToward(v.r, c.r, level), HalveToward(v.g, c.g, level), HalveToward(v.b, c.b, level)},
                            f),
            f);
    }
    case PIXEL_DD32: {
        // At 32 bits, the raw source channels are halved straight toward the tint's bytes.
        const PIXELRGB v = SplitChannels(s, sl.Format);
        return PackOpaque(tl,
                          {HalveToward(v.r, tint.peRed, level), HalveToward(v.g, tint.peGreen, level),
                           HalveToward(v.b, tint.peBlue, level)},
                          t);
    }
    // Other layouts return the target pixel unchanged.
    default: return t;
    }
}

// What the Direct3D blits work on after the source's mirror step and the
// resolution of duplicates and the virtual back buffer. quad: the pair gets
// a textured quad; sw, sh: the mirrored copies of the size for it.
struct D3DMIXPAIR {
    DDSURFACEDATA* target;
    DDSURFACEDATA* source;
    int sx, sy, sw, sh;
    bool quad;
};

// sx and sy are the caller's copies, so the mirrored coordinates reach the caller only through
// *pair. A false result means a null pointer, or a resolved surface with no lpDT.
bool PrepareD3DPair(DDSURFACEDATA* target, DDSURFACEDATA* source, int sx, int sy, int width, int height,
                    D3DMIXPAIR* pair)
{
    if (!target || !source) return false;
    int sw = width, sh = height;
    DDApplyMirror(source, sx, sy, sw, sh);
    DDGetShareSD(&target);
    DDGetShareSD(&source);
    DDRedirectBackBuffer(&target);
    DDRedirectBackBuffer(&source);
    if (!target->lpDT || !source->lpDT) return false;
    *pair = {target,
             source,
             sx,
             sy,
             sw,
             sh,
             target->lpDT->bRenderTarget && source->lpDT->nMemoryType != DTMEMORYTYPE_SYSTEM};
    return true;
}

// The pair's quad, queued with the given stages; nothing when it cannot be
// drawn (the target is then left as it was).
void QueueMixQuad(int x, int y, int width, int height, const D3DMIXPAIR& p, DWORD diffuse, int stages, DWORD factor)
{
    // With no device or no source texture, nothing is queued and nothing is reported.
    if (!Display.Device || !p.source->lpDT->lpTexture) return;
    QUADVERTEX v[4];
    DTSetQuad(v, x, y, width, height, p.source, p.sx, p.sy, p.sw, p.sh, diffuse);
    DTQueueTexturedQuad(p.target, p.source, v, stages, D3DTOP_MODULATE, D3DTOP_MODULATE, factor);
}

// Beyond level 1 these differ from D3DTINT's software factors: 80, 48 and 16 here against 64, 32
// and 16 there.
int QuadTintFactor(int level)
{
    switch (level) {
    case 1: return 128;
    case 2: return 80;
    case 3: return 48;
    case 4: return 16;
    default: return 0;
    }
}

}  // namespace

void AlphaPixels(const PIXELVIEW& target, const PIXELVIEW& source, int x, int y, int width, int height, int sx, int sy,
                 int mode, DWORD transmit, const BYTE* table)
{
    const PIXELLAYOUT& tl = target.Layout;
    const PIXELLAYOUT& sl = source.Layout;
    // A layout of PIXEL_NONE on either side draws nothing.
    if (tl.nKind == PIXEL_NONE || sl.nKind == PIXEL_NONE) return;
    // At 8 bits index 0 is the transparent source pixel.
    const DWORD skipKey = tl.nKind == PIXEL_INDEX8 ? 0 : transmit;
    MixPixels(
        target, source, x, y, width, height, sx, sy, mode, [&](DWORD s) { return IsTransparentPixel(sl, s, skipKey); },
        [&](DWORD s, DWORD t) { return AlphaPixel(tl, sl, s, t, transmit, table); });
}

void TintPixels(const PIXELVIEW& target, const PIXELVIEW& source, int x, int y, int width, int height, int sx, int sy,
                int mode, DWORD transmit, const BYTE* blendTable, PALETTEENTRY tint, BYTE colourIndex, int level)
{
    const PIXELLAYOUT& tl = target.Layout;
    const PIXELLAYOUT& sl = source.Layout;
    if (tl.nKind == PIXEL_NONE || sl.nKind == PIXEL_NONE || level == 0) return;
    auto skip = [&](DWORD s) { return IsTransparentPixel(sl, s, transmit); };
    if (IsDirect3DLayout(tl.nKind)) {
        // Under Direct3D a negative level draws nothing, while under DirectDraw it passes through
        // DDTintPixel and copies the source.
        if (level < 0) return;
        MixPixels(target, source, x, y, width, height, sx, sy, mode, skip, D3DTINT(tl, sl, tint, level));
        return;
    }
    MixPixels(target, source, x, y, width, height, sx, sy, mode, skip,
              [&](DWORD s, DWORD t) { return DDTintPixel(tl, sl, s, t, blendTable, tint, colourIndex, level); });
}

bool DDBltAlpha(DDSURFACEDATA* target, int x, int y, int width, int height, DDSURFACEDATA* source, int sx, int sy,
                int mode, const BYTE* table, int level)
{
    if (Display.lpDTCon) {
        D3DMIXPAIR p;
        // Even when the pair cannot be prepared, the Direct3D path reports success.
        if (!PrepareD3DPair(target, source, sx, sy, width, height, &p)) return true;
        if (p.quad) {
            // The alpha byte is the low byte of 255 - level.
            const DWORD diffuse = ~(static_cast<DWORD>(level) << 24);
            QueueMixQuad(x, y, width, height, p, diffuse, QUAD_OPS, 0);
            return true;
        }
        // The locks are taken on the resolved pair and read the mirrored source coordinates, while
        // x and y stay the caller's. A failed lock still returns true.
        cSurfaceLockPair locks(p.target, p.source);
        if (locks.Locked())
            AlphaPixels(locks.Target().View(), locks.Source().View(), x, y, width, height, p.sx, p.sy, mode,
                        Display.dwTransmit, table);
        return true;
    }
    // On the DirectDraw path, a null surface or a failed lock is the only way to get false.
    if (!target || !source) return false;
    cSurfaceLockPair locks(target, source);
    if (!locks.Locked()) return false;
    AlphaPixels(locks.Target().View(), locks.Source().View(), x, y, width, height, sx, sy, mode, Display.dwTransmit,
                table);
    return true;
}

bool DDBltHalf(DDSURFACEDATA* target, int x, int y, int width, int height, DDSURFACEDATA* source, int sx, int sy,
               int mode, const BYTE* table)
{
    // The software mix averages half and half whatever the level, so 128 matters only to the quad.
    return DDBltAlpha(target, x, y, width, height, source, sx, sy, mode, table, 128);
}

bool DDBltTint(DDSURFACEDATA* target, int x, int y, int width, int height, DDSURFACEDATA* source, int sx, int sy,
               int mode, const PALETTEENTRY* colours, const BYTE* /*table*/, BYTE colourIndex, int level)
{
    // With no colour table the tint is all zero channels.
    const PALETTEENTRY tint = colours ? colours[colourIndex] : PALETTEENTRY{};
    if (Display.lpDTCon) {
        // Levels of zero or less return before any preparation; on the DirectDraw side below, only
        // level 0 returns early.
        if (level <= 0) return true;
        D3DMIXPAIR p;
        if (!PrepareD3DPair(target, source, sx, sy, width, height, &p)) return true;
        if (p.quad) {
            const DWORD factor =
                static_cast<DWORD>(QuadTintFactor(level)) << 24 | tint.peRed << 16 | tint.peGreen << 8 | tint.peBlue;
            // Colour = texture x factor + tint x (1 - factor), the texture's alpha kept.
            QueueMixQuad(x, y, width, height, p, 0xFFFFFFFF, QUAD_TINT, factor);
            return true;
        }
        cSurfaceLockPair locks(p.target, p.source);
        if (locks.Locked())
            TintPixels(locks.Target().View(), locks.Source().View(), x, y, width, height, p.sx, p.sy, mode,
                       Display.dwTransmit, Display.BlendTable, tint, colourIndex, level);
        return true;
    }
    if (!target || !source) return false;
    if (level == 0) return true;
    cSurfaceLockPair locks(target, source);
    if (!locks.Locked()) return false;
    TintPixels(locks.Target().View(), locks.Source().View(), x, y, width, height, sx, sy, mode, Display.dwTransmit,
               Display.BlendTable, tint, colourIndex, level);
    return true;
}
