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
    case QUEUED_TEXT: draw.Text.lpFont->DrawQueuedText(draw.Text, draw.strText.c_str()); break;
    }
}

// The entries from first on in their order, then the default target set back.
void PlayAll(DRAWQUEUE& queue, const cDrawList& draws, size_t first = 0)
{
    if (first >= draws.size()) return;
    queue.bPlaying = 1;
    // Nothing is added to the list meanwhile (what the entries draw is drawn
    // at once), and a dropped list keeps its room: the entries stay where they are.
    for (size_t k = first; k < draws.size(); ++k) Play(draws[k]);
    if (Display.lpDTCon->lpDefaultTarget) DDSetRenderTarget(0, Display.lpDTCon->lpDefaultTarget);
    queue.bPlaying = 0;
}

// The first entry of Draws not yet drawn.
size_t FirstUndrawn(const DRAWQUEUE& queue) { return queue.bStepSkipped ? 0 : queue.nPlayed; }

// The frame's step is over: Draws is drawn from the start again when needed.
void ForgetStep(DRAWQUEUE& queue)
{
    queue.nPlayed = 0;
    queue.bStepSkipped = 0;
}

// A new entry: written down (write(queue) adds it to Draws) once entries wait
// for the flush, else drawn at once (play draws it), or drawn as part of the
// entry being played out, which then sets the default target back itself.
template <class WRITE, class PLAY>
void Enter(WRITE write, PLAY play)
{
    DRAWQUEUE* queue = Queue();
    if (!queue) return;
    if (queue->bDeferring && !queue->bPlaying) {
        write(*queue);
        return;
    }
    const int playing = queue->bPlaying;
    queue->bPlaying = 1;
    play();
    if (!playing && Display.lpDTCon->lpDefaultTarget) DDSetRenderTarget(0, Display.lpDTCon->lpDefaultTarget);
    queue->bPlaying = playing;
}

}  // namespace

bool QUEUEDDRAW::operator==(const QUEUEDDRAW& other) const
{
    if (nKind != other.nKind) return false;
    switch (nKind) {
    case QUEUED_QUAD: return Quad == other.Quad;
    case QUEUED_SPRITES: return Sprites == other.Sprites;
    case QUEUED_TEXT: return Text == other.Text && strText == other.strText;
    default: return Rects == other.Rects;
    }
}

QUEUEDDRAW& cDrawList::Add(int kind)
{
    if (m_nCount == m_Entries.size()) m_Entries.emplace_back();
    QUEUEDDRAW& draw = m_Entries[m_nCount++];
    draw.nKind = kind;
    draw.Rects.clear();
    draw.Sprites.clear();
    draw.strText.clear();
    return draw;
}

void cDrawList::swap(cDrawList& other) noexcept
{
    m_Entries.swap(other.m_Entries);
    std::swap(m_nCount, other.m_nCount);
}

bool cDrawList::operator==(const cDrawList& other) const
{
    return std::equal(begin(), end(), other.begin(), other.end());
}

void DTQueueQuad(const QUEUEDQUAD& quad)
{
    Enter([&](DRAWQUEUE& queue) { queue.Draws.Add(QUEUED_QUAD).Quad = quad; }, [&] { PlayQuad(quad); });
}

void DTQueueClear(DDSURFACEDATA* target, int x, int y, int width, int height, DWORD color)
{
    const BATCHRECT rect = {target, x, y, width, height, color};
    Enter([&](DRAWQUEUE& queue) { queue.Draws.Add(QUEUED_CLEAR).Rects.push_back(rect); }, [&] { PlayClear(rect); });
}

void DTQueueFill(DDSURFACEDATA* target, int x, int y, int width, int height, DWORD color)
{
    const BATCHRECT rect = {target, x, y, width, height, color};
    Enter(
        [&](DRAWQUEUE& queue) {
            // Fills one after another are drawn together, unless the frame's
            // step has drawn the last entry already: a fill added to it would
            // never be drawn.
            cDrawList& draws = queue.Draws;
            if (draws.size() > FirstUndrawn(queue) && draws.back().nKind == QUEUED_FILLS)
                draws.back().Rects.push_back(rect);
            else
                draws.Add(QUEUED_FILLS).Rects.push_back(rect);
        },
        [&] {
            DTDrawFills({&rect, 1});
        });
}

void DTQueueRects(std::span<const BATCHRECT> rects)
{
    Enter([&](DRAWQUEUE& queue) { queue.Draws.Add(QUEUED_RECTS).Rects.assign(rects.begin(), rects.end()); },
          [&] { DTDrawRects(rects); });
}

void DTQueueSprites(std::span<const BATCHSPRITE> sprites)
{
    Enter([&](DRAWQUEUE& queue) { queue.Draws.Add(QUEUED_SPRITES).Sprites.assign(sprites.begin(), sprites.end()); },
          [&] { DTDrawSprites(sprites); });
}

void DTQueueText(const QUEUEDTEXT& text, const char* chars)
{
    Enter(
        [&](DRAWQUEUE& queue) {
            QUEUEDDRAW& draw = queue.Draws.Add(QUEUED_TEXT);
            draw.Text = text;
            draw.strText.assign(chars);
        },
        [&] { text.lpFont->DrawQueuedText(text, chars); });
}

void DTFlushQueue()
{
    DRAWQUEUE* queue = Queue();
    if (!queue || queue->bPlaying) return;
    // The frame goes on to the device otherwise than through the queue: it
    // cannot be compared with the one shown.
    queue->bWhole = 0;
    if (queue->Draws.empty()) return;
    const size_t first = FirstUndrawn(*queue);
    ForgetStep(*queue);
    PlayAll(*queue, queue->Draws, first);
    queue->Draws.clear();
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
                       std::equal(queue->Draws.begin(), queue->Draws.end(), queue->Shown.begin());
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
    ForgetStep(*queue);
    queue->Draws.swap(queue->Shown);
    queue->Draws.clear();
    if (same && DTFrameSettled(*queue) && !repaint) return false;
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
