#include "gfx/draw_queue.h"

#include <algorithm>
#include <utility>

#include "gfx/d3d_backend.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/frame_settle.h"
#include "gfx/scene.h"

namespace {

DRAWQUEUE* Queue() { return Display.lpDTCon ? &Display.lpDTCon->Queue : nullptr; }

void PlayQuad(const QUEUEDQUAD& q)
{
    if (!DTOpenScene() || !DDSetRenderTarget(0, q.lpTarget)) return;
    IDirect3DDevice9* device = Display.lpDevice;
    switch (q.nStages) {
    case QUAD_OPS: DTSetTextureStages(q.nColorOp, q.nAlphaOp); break;
    case QUAD_TINT:
        device->SetRenderState(D3DRS_TEXTUREFACTOR, q.dwFactor);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_BLENDFACTORALPHA);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        break;
    default: DTSetPlainStages(D3DTA_DIFFUSE); break;
    }
    const bool textured = q.nStages != QUAD_PLAIN && q.lpSource && q.lpSource->lpDT;
    device->SetTexture(0, textured ? q.lpSource->lpDT->lpTexture.Get() : nullptr);
    device->SetFVF(QUAD_FVF);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q.Vertices, sizeof(QUADVERTEX));
}

void PlayClear(const BATCHRECT& r)
{
    if (!DTOpenScene() || !DDSetRenderTarget(0, r.lpTarget)) return;
    if (r.nWidth < 0)
        Display.lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, r.dwColor, 1.0f, 0);
    else
        DTClearRect(r.x, r.y, r.nWidth, r.nHeight, r.dwColor);
}

void Play(const QUEUEDDRAW& draw)
{
    switch (draw.nKind) {
    case QUEUED_QUAD: PlayQuad(draw.Quad); break;
    case QUEUED_CLEAR: PlayClear(draw.Rects.front()); break;
    case QUEUED_FILLS: DTDrawFills(draw.Rects); break;
    case QUEUED_RECTS: DTDrawRects(draw.Rects); break;
    case QUEUED_SPRITES: DTDrawSprites(draw.Sprites); break;
    case QUEUED_TEXT: draw.Text.lpFont->DrawQueuedText(draw.Text); break;
    }
}

// The entries from first on in their order, then the default target set back.
void PlayAll(DRAWQUEUE& queue, const std::vector<QUEUEDDRAW>& draws, size_t first = 0)
{
    if (first >= draws.size()) return;
    queue.bPlaying = 1;
    for (size_t k = first; k < draws.size(); ++k) Play(draws[k]);
    if (Display.lpDTCon->lpDefaultTarget) DDSetRenderTarget(0, Display.lpDTCon->lpDefaultTarget);
    queue.bPlaying = 0;
}

// The first entry of Draws not yet drawn.
size_t FirstUndrawn(const DRAWQUEUE& queue) { return queue.bStepSkipped ? 0 : queue.nPlayed; }

// Whether all that the frame on screen drew after its step is what the
// present adds to every frame: the copy of the virtual back buffer while it
// is on. Anything else (the frame-rate text) may differ this time, and a step
// left undrawn would then be drawn in the present, outside the frame's work
// time.
bool OnlyThePresentFollows(const DRAWQUEUE& queue, size_t step)
{
    const bool copies = Display.lpDTCon->bVirBackBuffer != 0;
    if (queue.Shown.size() - step != (copies ? 1u : 0u)) return false;
    if (!copies) return true;
    const QUEUEDDRAW& last = queue.Shown.back();
    return last.nKind == QUEUED_QUAD && last.Quad.lpSource == &Display.VirBackBuffer &&
           last.Quad.lpTarget == &Display.BackBuffer;
}

// The frame's step is over: Draws is drawn from the start again when needed.
void ForgetStep(DRAWQUEUE& queue)
{
    queue.nPlayed = 0;
    queue.bStepSkipped = 0;
}

void Push(QUEUEDDRAW&& draw)
{
    DRAWQUEUE* queue = Queue();
    if (!queue) return;
    if (queue->bDeferring && !queue->bPlaying) {
        queue->Draws.push_back(std::move(draw));
        return;
    }
    // Drawn at once, or drawn by an entry being played out.
    const int playing = queue->bPlaying;
    queue->bPlaying = 1;
    Play(draw);
    if (!playing && Display.lpDTCon->lpDefaultTarget) DDSetRenderTarget(0, Display.lpDTCon->lpDefaultTarget);
    queue->bPlaying = playing;
}

}  // namespace

void DTQueueQuad(const QUEUEDQUAD& quad)
{
    QUEUEDDRAW draw;
    draw.nKind = QUEUED_QUAD;
    draw.Quad = quad;
    Push(std::move(draw));
}

void DTQueueClear(DDSURFACEDATA* target, int x, int y, int width, int height, DWORD color)
{
    QUEUEDDRAW draw;
    draw.nKind = QUEUED_CLEAR;
    draw.Rects.push_back({target, x, y, width, height, color});
    Push(std::move(draw));
}

void DTQueueFill(DDSURFACEDATA* target, int x, int y, int width, int height, DWORD color)
{
    // Fills one after another are drawn together.
    DRAWQUEUE* queue = Queue();
    if (queue && queue->bDeferring && !queue->bPlaying && !queue->Draws.empty() &&
        queue->Draws.back().nKind == QUEUED_FILLS) {
        queue->Draws.back().Rects.push_back({target, x, y, width, height, color});
        return;
    }
    QUEUEDDRAW draw;
    draw.nKind = QUEUED_FILLS;
    draw.Rects.push_back({target, x, y, width, height, color});
    Push(std::move(draw));
}

void DTQueueRects(std::vector<BATCHRECT>& rects)
{
    QUEUEDDRAW draw;
    draw.nKind = QUEUED_RECTS;
    std::swap(draw.Rects, rects);
    Push(std::move(draw));
}

void DTQueueSprites(std::vector<BATCHSPRITE>& sprites)
{
    QUEUEDDRAW draw;
    draw.nKind = QUEUED_SPRITES;
    std::swap(draw.Sprites, sprites);
    Push(std::move(draw));
}

void DTQueueText(QUEUEDTEXT&& text)
{
    QUEUEDDRAW draw;
    draw.nKind = QUEUED_TEXT;
    draw.Text = std::move(text);
    Push(std::move(draw));
}

void DTFlushQueue()
{
    DRAWQUEUE* queue = Queue();
    if (!queue || queue->bPlaying) return;
    // The frame goes on to the device otherwise than through the queue: it
    // cannot be compared with the one shown.
    queue->bWhole = 0;
    if (queue->Draws.empty()) return;
    // Taken out first: whatever the entries draw is drawn at once.
    std::vector<QUEUEDDRAW> draws;
    std::swap(draws, queue->Draws);
    const size_t first = FirstUndrawn(*queue);
    ForgetStep(*queue);
    PlayAll(*queue, draws, first);
    // Their room serves the entries to come.
    draws.clear();
    if (queue->Draws.empty()) std::swap(draws, queue->Draws);
}

void DTDrawFrameStep()
{
    DRAWQUEUE* queue = Queue();
    if (!queue || queue->bPlaying) return;
    if (!queue->bDeferring || !queue->bWhole) {
        DTFlushQueue();
        return;
    }
    const size_t n = queue->Draws.size();
    const bool shown = queue->bShownKnown && queue->Shown.size() >= n &&
                       std::equal(queue->Draws.begin(), queue->Draws.end(), queue->Shown.begin()) &&
                       OnlyThePresentFollows(*queue, n);
    queue->bStepSkipped = shown && DTFrameSettled(*queue) && !queue->bRepaint;
    if (!queue->bStepSkipped) PlayAll(*queue, queue->Draws, queue->nPlayed);
    queue->nPlayed = n;
}

bool DTPresentFrame()
{
    DRAWQUEUE* queue = Queue();
    if (!queue) return true;
    const bool repaint = queue->bRepaint.exchange(0) != 0;
    if (!queue->bDeferring || !queue->bWhole) {
        // Drawn at once, in part at least: what it showed is not known.
        DTFlushQueue();
        queue->bShownKnown = 0;
        queue->Shown.clear();
        DTForgetSettling(*queue);
        return true;
    }
    const bool same = queue->bShownKnown && queue->Draws == queue->Shown;
    const size_t first = FirstUndrawn(*queue);
    const size_t stepDrawn = queue->bStepSkipped ? 0 : queue->nPlayed;
    ForgetStep(*queue);
    queue->Draws.swap(queue->Shown);
    queue->Draws.clear();
    if (same && DTFrameSettled(*queue) && !repaint) {
        // A step drawn over the settled picture is followed by the rest of
        // the frame, which brings the picture back as it holds.
        if (stepDrawn) PlayAll(*queue, queue->Shown, stepDrawn);
        return false;
    }
    if (!same) {
        queue->bShownKnown = 1;
        DTForgetSettling(*queue);
    }
    PlayAll(*queue, queue->Shown, first);
    DTSettleFrame(*queue, same);
    return true;
}

void DTBeginQueuedFrame()
{
    if (DRAWQUEUE* queue = Queue()) {
        queue->Draws.clear();
        ForgetStep(*queue);
        queue->bDeferring = 1;
        queue->bWhole = 1;
    }
}

void DTDropQueue()
{
    if (DRAWQUEUE* queue = Queue()) {
        queue->bDeferring = 0;
        queue->bWhole = 0;
        queue->Draws.clear();
        ForgetStep(*queue);
        queue->bShownKnown = 0;
        queue->Shown.clear();
        DTForgetSettling(*queue);
        queue->lpReadBack.Reset();
    }
}

void DTRepaintFrame()
{
    if (DRAWQUEUE* queue = Queue()) queue->bRepaint = 1;
}
