#include "gfx/batch.h"

#include <algorithm>

#include "gfx/d3d_backend.h"
#include "gfx/display.h"
#include "gfx/draw_queue.h"
#include "gfx/quad.h"
#include "gfx/scene.h"

namespace {

// 16-bit indices reach this many quads; longer runs are drawn in parts.
constexpr int kQuadsPerDraw = 65536 / 4;

// The sort keys of a sorted sprite batch: a registered source's place in the
// order counts this many, and each quad adds its number in the batch.
constexpr int SPRITE_ORDER_STEP = 100000;

// The triangles of kQuadsPerDraw quads, each of the strip top-left,
// bottom-left, top-right, bottom-right. A function of its own, not a lambda:
// a lambda may be constexpr, and the compiler then runs all of it while
// compiling, to see whether the table could be a constant (seconds of every
// build).
std::vector<WORD> MakeQuadIndices()
{
    std::vector<WORD> out;
    out.reserve(6 * kQuadsPerDraw);
    for (int q = 0; q < kQuadsPerDraw; ++q)
        for (int c : {0, 1, 2, 2, 1, 3}) out.push_back(static_cast<WORD>(4 * q + c));
    return out;
}

const WORD* QuadIndices()
{
    static const std::vector<WORD> indices = MakeQuadIndices();
    return indices.data();
}

// One indexed triangle list for n quads (vertices from memory, four a quad),
// in parts of at most kQuadsPerDraw quads: the device keeps the order of its
// triangles.
void DrawQuads(const QUADVERTEX* v, int n)
{
    IDirect3DDevice9* device = Display.Device.Use();
    device->SetFVF(QUAD_FVF);
    for (int first = 0; first < n; first += kQuadsPerDraw) {
        const int count = std::min(kQuadsPerDraw, n - first);
        device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4 * count, 2 * count, QuadIndices(), D3DFMT_INDEX16,
                                       v + 4 * first, sizeof(QUADVERTEX));
    }
}

// Walks the entries in runs of `same` ones: fill(entry, vertices) writes an
// entry's four vertices, draw(run start, vertices, n) draws a run whose scene
// and target are set. A run whose scene or target cannot be had is tried
// again from its second entry.
template <class ENTRY, class SAME, class FILL, class DRAW>
void WalkRuns(std::span<const ENTRY> entries, SAME same, FILL fill, DRAW draw)
{
    size_t start = 0;
    while (start < entries.size()) {
        size_t end = start + 1;
        while (end < entries.size() && same(entries[start], entries[end])) ++end;
        const int n = static_cast<int>(end - start);
        Display.Batches.RunVertices.resize(4 * static_cast<size_t>(n));
        QUADVERTEX* v = Display.Batches.RunVertices.data();
        for (int k = 0; k < n; ++k) fill(entries[start + k], v + 4 * k);
        if (!DTOpenScene() || !DDSetRenderTarget(0, entries[start].lpTarget)) {
            ++start;
            continue;
        }
        draw(start, v, n);
        // The run is drawn, and the walk goes on after it even when the
        // default target cannot be set back (a virtual back buffer that had
        // to live in system memory is never a render target): walking it again
        // from its second entry would draw its later quads over themselves,
        // each once more than the one before, and translucent ones would darken.
        if (Display.lpDTCon->lpDefaultTarget) DDSetRenderTarget(0, Display.lpDTCon->lpDefaultTarget);
        start = end;
    }
}

}  // namespace

void DDBeginRectBatch()
{
    if (!Display.lpDTCon) return;
    // What an open batch holds is drawn, not lost.
    if (Display.Batches.RectBatch.bBatching) DDEndRectBatch();
    Display.Batches.RectBatch.bBatching = 1;
    Display.Batches.RectBatch.Rects.clear();
}

void DDCollectRect(DDSURFACEDATA* target, int x, int y, int width, int height, DWORD color)
{
    Display.Batches.RectBatch.Rects.push_back({target, x, y, width, height, color});
}

void DDEndRectBatch()
{
    if (!Display.lpDTCon || !Display.Device || Display.Batches.RectBatch.Rects.empty()) {
        Display.Batches.RectBatch.bBatching = 0;
        Display.Batches.RectBatch.Rects.clear();
        return;
    }
    // Collected fills go through the drawing below, never back into the batch.
    Display.Batches.RectBatch.bBatching = 0;
    Display.lpDTCon->Queue.QueueRects(Display.Batches.RectBatch.Rects);
    Display.Batches.RectBatch.Rects.clear();
}

void DTDrawFills(std::span<const BATCHRECT> fills)
{
    WalkRuns(
        fills, [](const BATCHRECT& a, const BATCHRECT& b) { return a.lpTarget == b.lpTarget; },
        [](const BATCHRECT& r, QUADVERTEX* v) {
            DTSetPlainQuad(v, r.x, r.y, r.nWidth, r.nHeight, r.dwColor, 0.0f, 0.0f);
        },
        [](size_t, const QUADVERTEX* v, int n) {
            DTSetPlainStages(D3DTA_DIFFUSE);
            DrawQuads(v, n);
        });
}

void DTDrawRects(std::span<const BATCHRECT> rects)
{
    WalkRuns(
        rects, [](const BATCHRECT& a, const BATCHRECT& b) { return a.lpTarget == b.lpTarget; },
        [](const BATCHRECT& r, QUADVERTEX* v) {
            DTSetPlainQuad(v, r.x, r.y, r.nWidth, r.nHeight, r.dwColor, static_cast<float>(r.nWidth),
                           static_cast<float>(r.nHeight));
        },
        [](size_t, const QUADVERTEX* v, int n) {
            IDirect3DDevice9* device = Display.Device.Use();
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
            device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
            device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            device->SetTexture(0, Display.WorkSD.lpDT ? Display.WorkSD.lpDT->lpTexture.Get() : nullptr);
            DrawQuads(v, n);
        });
}

void DDBeginSpriteBatch(int sort)
{
    if (!Display.lpDTCon) return;
    if (Display.Batches.SpriteBatch.bBatching) DDEndSpriteBatch();
    Display.Batches.SpriteBatch.bBatching = 1;
    Display.Batches.SpriteBatch.bSort = sort;
    Display.Batches.SpriteBatch.Sprites.clear();
    Display.Batches.SpriteBatch.Order.clear();
    Display.Batches.SpriteBatch.nCounter = 0;
}

int DDSetSpriteOrder(DDSURFACEDATA* source)
{
    if (!Display.lpDTCon || !Display.Batches.SpriteBatch.bBatching || !Display.Batches.SpriteBatch.bSort) return 0;
    for (const SPRITEORDER& entry : Display.Batches.SpriteBatch.Order)
        if (entry.lpSource == source) return 0;
    const int base = SPRITE_ORDER_STEP * (static_cast<int>(Display.Batches.SpriteBatch.Order.size()) + 1);
    Display.Batches.SpriteBatch.Order.push_back({source, base});
    return 1;
}

void DDCollectSprite(DDSURFACEDATA* target, int x, int y, int width, int height, DDSURFACEDATA* source, int sx, int sy,
                     int sw, int sh, int mode)
{
    if (!Display.lpDTCon || !target || !source || !target->lpDT || !source->lpDT || !source->lpDT->lpTexture) return;
    int base = 0;
    if (Display.Batches.SpriteBatch.bSort)
        for (const SPRITEORDER& entry : Display.Batches.SpriteBatch.Order)
            if (entry.lpSource == source) {
                base = entry.nBaseKey;
                break;
            }
    BATCHSPRITE s = {base + Display.Batches.SpriteBatch.nCounter++,
                     target,
                     source,
                     x,
                     y,
                     width,
                     height,
                     sx,
                     sy,
                     sw,
                     sh,
                     mode,
                     Display.lpDTCon->dwVertexColor,
                     Display.lpDTCon->nColorOp,
                     Display.lpDTCon->nAlphaOp,
                     0};
    Display.Batches.SpriteBatch.Sprites.push_back(s);
}

int DDEndSpriteBatch()
{
    if (!Display.lpDTCon || !Display.Device || Display.Batches.SpriteBatch.Sprites.empty()) {
        Display.Batches.SpriteBatch.bBatching = 0;
        Display.Batches.SpriteBatch.Sprites.clear();
        Display.Batches.SpriteBatch.Order.clear();
        Display.Batches.SpriteBatch.nCounter = 0;
        return 0;
    }
    Display.Batches.SpriteBatch.bBatching = 0;
    std::vector<BATCHSPRITE>& sprites = Display.Batches.SpriteBatch.Sprites;
    if (Display.Batches.SpriteBatch.bSort) {
        // No two quads share a key while the batch holds no more than one
        // order step of them: sorted in place then, with no room of its own
        // (every frame sorts the stage's blocks, items and cached texts), the
        // quads come in the order a stable sort gives. Past that (never in
        // the game) the equal keys keep the order they were collected in.
        auto byKey = [](const BATCHSPRITE& a, const BATCHSPRITE& b) { return a.nSortKey < b.nSortKey; };
        if (Display.Batches.SpriteBatch.nCounter <= SPRITE_ORDER_STEP)
            std::sort(sprites.begin(), sprites.end(), byKey);
        else
            std::stable_sort(sprites.begin(), sprites.end(), byKey);
    }
    // Fills made while the batch was open were queued ahead of it: they lie
    // under all of its quads.
    Display.lpDTCon->Queue.QueueSprites(sprites);
    sprites.clear();
    Display.Batches.SpriteBatch.Order.clear();
    Display.Batches.SpriteBatch.nCounter = 0;
    return 1;
}

void DTDrawSprites(std::span<const BATCHSPRITE> sprites)
{
    auto same = [](const BATCHSPRITE& a, const BATCHSPRITE& b) {
        return a.lpSource == b.lpSource && a.lpTarget == b.lpTarget && a.dwVertexColor == b.dwVertexColor &&
               a.nMode == b.nMode && a.nColorOp == b.nColorOp && a.nAlphaOp == b.nAlphaOp && a.nReserved == b.nReserved;
    };
    WalkRuns(
        sprites, same,
        [](const BATCHSPRITE& s, QUADVERTEX* v) {
            DTSetQuad(v, s.x, s.y, s.nWidth, s.nHeight, s.lpSource, s.sx, s.sy, s.sw, s.sh, s.dwVertexColor);
        },
        [&](size_t start, const QUADVERTEX* v, int n) {
            const BATCHSPRITE& first = sprites[start];
            DTSURFACEDATA* src = first.lpSource->lpDT.get();
            if (first.nMode == 0 && src && src->bColorKey && (Display.nBpp == 16 || Display.nBpp == 32))
                for (int k = 0; k < n; ++k) {
                    const BATCHSPRITE& s = sprites[start + k];
                    DTClearRect(s.x, s.y, s.nWidth, s.nHeight, DTKeyClearColor(first.lpTarget));
                }
            DTSetTextureStages(first.nColorOp, first.nAlphaOp);
            Display.Device.Use()->SetTexture(0, src ? src->lpTexture.Get() : nullptr);
            DrawQuads(v, n);
        });
}
