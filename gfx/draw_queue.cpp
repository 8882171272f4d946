/*
 * Records each draw of a frame as an entry in a cDrawList, or plays it out at once, and decides at
 * the frame's step and at its present whether the frame must reach the device at all. Every Queue
 * method goes through Enter, which either writes the entry into m_Draws or plays it immediately.
 * Flush, DrawFrameStep and PresentFrame play entries out through PlayAll and Play, which send each
 * kind to PlayQuad, PlayClear, the batch drawers or the font. PresentFrame swaps the finished list
 * into m_Shown so the next frame can be compared with it entry by entry, and m_nState tracks
 * whether the frame is still whole enough for that comparison.
 */
#include "gfx/draw_queue.h"

#include <algorithm>
#include <utility>

#include "gfx/d3d_backend.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/frame_settle.h"
#include "gfx/scene.h"

namespace {

// Opens the scene and sets the entry's own target every time, since an earlier entry may have left
// another one; if either fails, the quad is dropped without drawing.
void PlayQuad(const QUEUEDQUAD& q)
{
    if (!DTOpenScene() || !DDSetRenderTarget(0, q.lpTarget)) return;
    IDirect3DDevice9* device = Display.Device.Use();
    switch (q.nStages) {
    case QUAD_OPS: DTSetTextureStages(q.nColorOp, q.nAlphaOp); break;
    // Stage 0 is set by hand here: colour blends texture and factor by the factor's alpha, and
    // alpha is taken from the texture alone.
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
    // A plain quad, or a source without a Direct3D texture, draws with no texture bound, so a
    // texture bound by an earlier entry cannot show through.
    const bool textured = q.nStages != QUAD_PLAIN && q.lpSource && q.lpSource->lpDT;
    device->SetTexture(0, textured ? q.lpSource->lpDT->lpTexture.Get() : nullptr);
    device->SetFVF(QUAD_FVF);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q.Vertices, sizeof(QUADVERTEX));
}

void PlayClear(const BATCHRECT& r)
{
    if (!DTOpenScene() || !DDSetRenderTarget(0, r.lpTarget)) return;
    // A negative width marks a clear of the whole target; otherwise only the rectangle is cleared.
    if (r.nWidth < 0)
        Display.Device.Use()->Clear(0, nullptr, D3DCLEAR_TARGET, r.dwColor, 1.0f, 0);
    else
        DTClearRect(r.x, r.y, r.nWidth, r.nHeight, r.dwColor);
}

void Play(const QUEUEDDRAW& draw)
{
    switch (draw.nKind) {
    case QUEUED_QUAD: PlayQuad(draw.Quad); break;
    // A clear entry holds exactly one rectangle, the one QueueClear pushed.
    case QUEUED_CLEAR: PlayClear(draw.Rects.front()); break;
    case QUEUED_FILLS: DTDrawFills(draw.Rects); break;
    case QUEUED_RECTS: DTDrawRects(draw.Rects); break;
    case QUEUED_SPRITES: DTDrawSprites(draw.Sprites); break;
    case QUEUED_TEXT: draw.Text.lpFont->DrawQueuedText(draw.Text, draw.strText.c_str()); break;
    }
}

}  // namespace

// Only the members of the entry's own kind are compared, because Add leaves Quad and Text from an
// earlier use of the slot; clears, fills and rectangle batches all keep their data in Rects, hence
// the default.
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
    // Room grows only when every slot is in use; otherwise the slot at m_nCount is reused with its
    // vectors' capacity, so once warmed up a repeated frame allocates nothing.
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
    // The four-iterator std::equal also checks the lengths, so lists of different counts are never
    // equal.
    return std::equal(begin(), end(), other.begin(), other.end());
}

cDrawQueue* DTDrawQueue() { return Display.lpDTCon ? &Display.lpDTCon->Queue : nullptr; }

template <class WRITE, class PLAY>
void cDrawQueue::Enter(WRITE write, PLAY play)
{
    // Entries are written down in any state but AtOnce, unless one is being played out. Then a
    // draw it makes itself is drawn at once instead, so the list never grows while PlayAll walks
    // it.
    if (m_nState != FrameState::AtOnce && !m_bPlaying) {
        write();
        return;
    }
    // The outer flag is kept so that a nested Enter leaves it as found; only the outermost call
    // sets the default target back.
    const bool playing = m_bPlaying;
    m_bPlaying = true;
    play();
    if (!playing && Display.lpDTCon->lpDefaultTarget) DDSetRenderTarget(0, Display.lpDTCon->lpDefaultTarget);
    m_bPlaying = playing;
}

void cDrawQueue::PlayAll(const cDrawList& draws, size_t first)
{
    if (first >= draws.size()) return;
    m_bPlaying = true;
    // Nothing is added to the list meanwhile (what the entries draw is drawn
    // at once), and a dropped list keeps its room: the entries stay where they are.
    for (size_t k = first; k < draws.size(); ++k) Play(draws[k]);
    // Entries switch render targets, so the default target is set back for drawing that follows
    // outside the queue.
    if (Display.lpDTCon->lpDefaultTarget) DDSetRenderTarget(0, Display.lpDTCon->lpDefaultTarget);
    m_bPlaying = false;
}

// Anything else the frame on screen drew after its step (the frame-rate text)
// may differ this time, and a step left undrawn would then be drawn in the
// present, outside the frame's work time.
bool cDrawQueue::OnlyThePresentFollows(size_t step) const
{
    // With a virtual back buffer, the present adds one quad copying VirBackBuffer onto BackBuffer.
    // The frame on screen must then have exactly one entry after the step, that copy; without one,
    // it must have none. Example: a step of 5 with 6 shown entries passes only if entry 5 is that
    // copy.
    const bool copies = Display.lpDTCon->bVirBackBuffer != 0;
    if (m_Shown.size() - step != (copies ? 1u : 0u)) return false;
    if (!copies) return true;
    const QUEUEDDRAW& last = m_Shown.back();
    return last.nKind == QUEUED_QUAD && last.Quad.lpSource == &Display.VirBackBuffer &&
           last.Quad.lpTarget == &Display.BackBuffer;
}

void cDrawQueue::ForgetShown()
{
    m_bShownKnown = false;
    m_Shown.clear();
    DTForgetSettling(m_Settling);
}

void cDrawQueue::QueueQuad(const QUEUEDQUAD& quad)
{
    Enter([&] { m_Draws.Add(QUEUED_QUAD).Quad = quad; }, [&] { PlayQuad(quad); });
}

void cDrawQueue::QueueClear(DDSURFACEDATA* target, int x, int y, int width, int height, DWORD color)
{
    const BATCHRECT rect = {target, x, y, width, height, color};
    // The rectangle is built once, so that the written entry and the drawing at once hold the same
    // clipped values.
    Enter([&] { m_Draws.Add(QUEUED_CLEAR).Rects.push_back(rect); }, [&] { PlayClear(rect); });
}

void cDrawQueue::QueueFill(DDSURFACEDATA* target, int x, int y, int width, int height, DWORD color)
{
    const BATCHRECT rect = {target, x, y, width, height, color};
    Enter(
        [&] {
            // Fills one after another are drawn together, unless the frame's
            // step has drawn the last entry already: a fill added to it would
            // never be drawn.
            if (m_Draws.size() > FirstUndrawn() && m_Draws.back().nKind == QUEUED_FILLS)
                m_Draws.back().Rects.push_back(rect);
            else
                m_Draws.Add(QUEUED_FILLS).Rects.push_back(rect);
        },
        [&] {
            DTDrawFills({&rect, 1});
        });
}

void cDrawQueue::QueueRects(std::span<const BATCHRECT> rects)
{
    // The rectangles are copied into the entry's own vector, so the caller's batch may reuse its
    // memory at once.
    Enter([&] { m_Draws.Add(QUEUED_RECTS).Rects.assign(rects.begin(), rects.end()); }, [&] { DTDrawRects(rects); });
}

void cDrawQueue::QueueSprites(std::span<const BATCHSPRITE> sprites)
{
    Enter([&] { m_Draws.Add(QUEUED_SPRITES).Sprites.assign(sprites.begin(), sprites.end()); },
          [&] { DTDrawSprites(sprites); });
}

void cDrawQueue::QueueText(const QUEUEDTEXT& text, const char* chars)
{
    Enter(
        [&] {
            QUEUEDDRAW& draw = m_Draws.Add(QUEUED_TEXT);
            draw.Text = text;
            // The characters are copied into strText, so the entry does not depend on the caller's
            // buffer.
            draw.strText.assign(chars);
        },
        [&] { text.lpFont->DrawQueuedText(text, chars); });
}

void cDrawQueue::Flush()
{
    if (m_bPlaying) return;
    // Read before the state changes. After a step that drew 3 of 5 entries, only entries 3 and 4
    // are played.
    const size_t first = FirstUndrawn();
    // The frame goes on to the device otherwise than through the queue: it
    // cannot be compared with the one shown.
    if (m_nState != FrameState::AtOnce) m_nState = FrameState::Flushed;
    // The frame counts as flushed even when nothing was queued.
    if (m_Draws.empty()) return;
    PlayAll(m_Draws, first);
    m_Draws.clear();
}

void cDrawQueue::DrawFrameStep()
{
    if (m_bPlaying) return;
    // A frame that is not whole cannot be compared, so its step only flushes.
    if (m_nState == FrameState::AtOnce || m_nState == FrameState::Flushed) {
        Flush();
        return;
    }
    const size_t first = FirstUndrawn(), n = m_Draws.size();
    // The step's entries must open the frame on screen. The size check keeps the three-iterator
    // std::equal from reading past m_Shown.
    const bool shown = m_bShownKnown && m_Shown.size() >= n &&
                       std::equal(m_Draws.begin(), m_Draws.end(), m_Shown.begin()) && OnlyThePresentFollows(n);
    // The repaint flag is only read here; the present takes and clears it.
    const bool skipped = shown && DTFrameSettled(m_Settling) && !m_bRepaint;
    if (!skipped) PlayAll(m_Draws, first);
    m_nState = skipped ? FrameState::StepSkipped : FrameState::StepDrawn;
    // Kept for both outcomes, but FirstUndrawn uses it only after StepDrawn.
    m_nStepEnd = n;
}

bool cDrawQueue::PresentFrame()
{
    // The exchange takes and clears the request in one step, so a request arriving after it waits
    // for the next frame.
    const bool repaint = m_bRepaint.exchange(0) != 0;
    if (m_nState == FrameState::AtOnce || m_nState == FrameState::Flushed) {
        // Drawn at once, in part at least: what it showed is not known.
        Flush();
        ForgetShown();
        return true;
    }
    // Compared before the swap, while m_Draws still holds this frame.
    const bool same = m_bShownKnown && m_Draws == m_Shown;
    const size_t first = FirstUndrawn();
    // Zero when the step was skipped or no step ran. A frame that differs after a skipped step is
    // then played from entry 0, its skipped start included.
    const size_t stepDrawn = m_nState == FrameState::StepDrawn ? m_nStepEnd : 0;
    m_nState = FrameState::Whole;
    // The finished frame becomes m_Shown; m_Draws takes the old entries with their room and is
    // emptied to count 0.
    m_Draws.swap(m_Shown);
    m_Draws.clear();
    if (same && DTFrameSettled(m_Settling) && !repaint) {
        // A step drawn over the settled picture is followed by the rest of
        // the frame, which brings the picture back as it holds.
        if (stepDrawn) PlayAll(m_Shown, stepDrawn);
        return false;
    }
    if (!same) {
        m_bShownKnown = true;
        DTForgetSettling(m_Settling);
    }
    // After a drawn step, only the entries queued after it are played here.
    PlayAll(m_Shown, first);
    DTSettleFrame(m_Settling, m_Shown, same);
    return true;
}

void cDrawQueue::BeginQueuedFrame()
{
    // From here on entries wait, even after AtOnce; the first present of a device leads here.
    m_Draws.clear();
    m_nState = FrameState::Whole;
}

void cDrawQueue::Drop()
{
    m_nState = FrameState::AtOnce;
    m_Draws.clear();
    ForgetShown();
    // The read-back surface is let go along with the rest of what the screen was known to show.
    m_Settling.lpReadBack.Reset();
}
