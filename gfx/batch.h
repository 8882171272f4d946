#pragma once
// The two Direct3D draw batches: filled rectangles (RectBatch) and textured
// quads (SpriteBatch). Each run of consecutive entries with the same target
// (and, for quads, the same source and drawing states) is drawn by one indexed
// draw from the vertices in memory, with one set of state changes.
//
// Promises of this seam:
// - Under DirectDraw every operation does nothing (fills and blits draw at once).
// - Batches do not nest: opening one while it is open first draws what it
//   holds, and ending it ends it for every caller.
// - A run whose scene or render target cannot be had is tried again from its
//   second entry; an entry aimed at a surface that cannot be a render target
//   draws nothing. A run drawn is never drawn again, whether or not the
//   default target could be set back after it.
// - An ended batch goes into the draw queue (draw_queue.h) as one entry, after
//   everything drawn while it was open: a fill made while the batch is open
//   therefore still lands under the quads collected before it, as if it had
//   been drawn at once.
#include <windows.h>
#include <d3d9.h>

#include <span>
#include <vector>

#include "gfx/quad.h"
#include "gfx/surface_record.h"

struct BATCHRECT {
    DDSURFACEDATA* lpTarget;    // after the share and back-buffer redirection
    int x, y, nWidth, nHeight;  // already clipped to the target
    DWORD dwColor;              // ARGB
    bool operator==(const BATCHRECT&) const = default;
};

struct RECTBATCH {
    int bBatching = 0;
    std::vector<BATCHRECT> Rects;
};

struct BATCHSPRITE {
    int nSortKey;
    DDSURFACEDATA* lpTarget;
    DDSURFACEDATA* lpSource;
    int x, y, nWidth, nHeight;
    int sx, sy, sw, sh;  // a negative source size reads backwards
    int nMode;           // 1 skips the source's transparent pixels
    DWORD dwVertexColor;
    int nColorOp, nAlphaOp;
    int nReserved;  // always 0
    bool operator==(const BATCHSPRITE&) const = default;
};

struct SPRITEORDER {
    DDSURFACEDATA* lpSource;
    int nBaseKey;
};

struct SPRITEBATCH {
    int bBatching = 0;
    std::vector<BATCHSPRITE> Sprites;
    int nCounter = 0;  // quads collected since the batch began
    int bSort = 0;
    std::vector<SPRITEORDER> Order;
};

// The batches being collected and the vertices of the run being drawn (kept
// between runs for their room): the display's (Display.Batches).
struct DRAWBATCHES {
    RECTBATCH RectBatch;
    SPRITEBATCH SpriteBatch;
    std::vector<QUADVERTEX> RunVertices;
};

void DDBeginRectBatch();
void DDEndRectBatch();
// Collected by DDFillRect while RectBatch.bBatching is set.
void DDCollectRect(DDSURFACEDATA* target, int x, int y, int width, int height, DWORD color);

void DDBeginSpriteBatch(int sort);
// Registers a source so that its quads come after all others of a sorted
// batch, in the order of registration. Returns 1 when registered now.
int DDSetSpriteOrder(DDSURFACEDATA* source);
// Collected by the blit's GPU path while SpriteBatch.bBatching is set; takes
// the context's current vertex colour, colour and alpha operations.
void DDCollectSprite(DDSURFACEDATA* target, int x, int y, int width, int height, DDSURFACEDATA* source, int sx, int sy,
                     int sw, int sh, int mode);
int DDEndSpriteBatch();
// The drawing of queued entries, by the queue's play-out: the sprites in the
// order given, the rectangles of a batch in theirs (opaque), and fills drawn
// at once (blended by their alpha), one draw call for each run of entries on
// the same target; the default target is set back after each run.
void DTDrawSprites(std::span<const BATCHSPRITE> sprites);
void DTDrawRects(std::span<const BATCHRECT> rects);
void DTDrawFills(std::span<const BATCHRECT> fills);
