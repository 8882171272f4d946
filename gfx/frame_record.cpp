/*
 * Writes down the Direct3D frame's draws onto BackBuffer while recording is on, and at present
 * draws them or skips a frame equal to the one on screen. Each DTRecord function pushes one entry,
 * or returns false so that its caller draws at once. DTPresentFrame moves Draws into Shown and
 * compares the two lists. A repeated frame is drawn and read back until two readings match, and is
 * only skipped after that. DTBeginFrameRecord restarts recording after a present, DTEndFrameRecord
 * replays and stops it mid-frame, and DTDropFrameRecord forgets it all.
 */
#include "gfx/frame_record.h"

#include <algorithm>
#include <utility>

#include "gfx/d3d_backend.h"
#include "gfx/display.h"
#include "gfx/font.h"
#include "gfx/quad.h"

namespace {

// Null with no Direct3D context, so every function below does nothing under DirectDraw or with no
// display.
FRAMERECORD* Record() { return Display.lpDTCon ? &Display.lpDTCon->FrameRecord : nullptr; }

// The frame is being written down; the entries onto BackBuffer join it.
bool Recording()
{
    const FRAMERECORD* record = Record();
    return record && record->bRecording;
}

bool OntoBackBuffer(const DDSURFACEDATA* target) { return target == &Display.BackBuffer; }

// Each entry by the call that draws it at once, with the colour and
// operations it was made with.
void DrawEntries(std::vector<RECORDEDDRAW>& draws)
{
    DTCONTEXT& con = *Display.lpDTCon;
    for (RECORDEDDRAW& draw : draws) {
        switch (draw.nKind) {
        case RECORDED_QUAD: {
            // Quad and fill entries hold exactly one element, the one pushed by DTRecordQuad or
            // DTRecordFill.
            const BATCHSPRITE& s = draw.Sprites.front();
            const DWORD colour = con.dwVertexColor;
            const int colorOp = con.nColorOp, alphaOp = con.nAlphaOp;
            // The context's colour and operations are swapped for the recorded ones and restored
            // afterwards, so the replay leaves the frame's current states untouched.
            con.dwVertexColor = s.dwVertexColor, con.nColorOp = s.nColorOp, con.nAlphaOp = s.nAlphaOp;
            DTDrawQuad(s.lpTarget, s.x, s.y, s.nWidth, s.nHeight, s.lpSource, s.sx, s.sy, s.sw, s.sh, s.nMode);
            con.dwVertexColor = colour, con.nColorOp = colorOp, con.nAlphaOp = alphaOp;
            break;
        }
        case RECORDED_SPRITES:
            // Fills held so far are drawn before the batch, keeping the recorded order.
            DTDrawHeldFills();
            DTDrawSprites(draw.Sprites);
            break;
        case RECORDED_FILL: {
            const BATCHRECT& r = draw.Rects.front();
            DTHoldFill(r.lpTarget, r.x, r.y, r.nWidth, r.nHeight, r.dwColor);
            break;
        }
        case RECORDED_RECTS:
            DTDrawHeldFills();
            DTDrawRects(draw.Rects);
            break;
        case RECORDED_TEXT:
            draw.Text.lpFont->DrawText(&Display.BackBuffer, draw.Text.x, draw.Text.y, draw.Text.strText.c_str(),
                                       draw.Text.bNoIcons);
            break;
        }
    }
}

// The back buffer as it is now, or empty when it cannot be read.
std::vector<BYTE> ReadBackBuffer(FRAMERECORD& record)
{
    IDirect3DSurface9* back = Display.BackBuffer.lpDT ? Display.BackBuffer.lpDT->lpSurface.Get() : nullptr;
    D3DSURFACE_DESC desc{};
    if (!Display.lpDevice || !back || FAILED(back->GetDesc(&desc))) return {};
    // The system-memory surface is made once, with the back buffer's size and format, and kept
    // until DTDropFrameRecord resets it.
    if (!record.lpReadBack) {
        if (FAILED(Display.lpDevice->CreateOffscreenPlainSurface(
                desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, record.lpReadBack.Put(), nullptr))) {
            record.lpReadBack.Abandon();
            return {};
        }
    }
    // The fills held are part of the picture.
    DTDrawHeldFills();
    D3DLOCKED_RECT locked{};
    if (FAILED(Display.lpDevice->GetRenderTargetData(back, record.lpReadBack)) ||
        FAILED(record.lpReadBack->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return {};
    const BYTE* bits = static_cast<const BYTE*>(locked.pBits);
    // The copy takes Pitch bytes per row, padding included: 480 rows at pitch 2560 give 1,228,800
    // bytes.
    std::vector<BYTE> picture(bits, bits + static_cast<size_t>(locked.Pitch) * desc.Height);
    record.lpReadBack->UnlockRect();
    return picture;
}

// Shown has just been drawn again: settled when the back buffer is as the
// drawing before left it.
void Settle(FRAMERECORD& record)
{
    std::vector<BYTE> picture = ReadBackBuffer(record);
    // An empty reading never counts as settled, and it also empties Picture, so a failed read
    // keeps the frame drawn every time.
    record.bSettled = !picture.empty() && picture == record.Picture;
    record.Picture = std::move(picture);
}

}  // namespace

bool DTRecordQuad(DDSURFACEDATA* target, int x, int y, int width, int height, DDSURFACEDATA* source, int sx, int sy,
                  int sw, int sh, int mode)
{
    if (!Recording() || !OntoBackBuffer(target)) return false;
    const DTCONTEXT& con = *Display.lpDTCon;
    RECORDEDDRAW draw{RECORDED_QUAD, {}, {}, {}};
    draw.Sprites.push_back({0, target, source, x, y, width, height, sx, sy, sw, sh, mode, con.dwVertexColor,
                            con.nColorOp, con.nAlphaOp, 0});
    Record()->Draws.push_back(std::move(draw));
    return true;
}

bool DTRecordFill(DDSURFACEDATA* target, int x, int y, int width, int height, DWORD color)
{
    if (!Recording() || !OntoBackBuffer(target)) return false;
    RECORDEDDRAW draw{RECORDED_FILL, {}, {}, {}};
    draw.Rects.push_back({target, x, y, width, height, color});
    Record()->Draws.push_back(std::move(draw));
    return true;
}

bool DTRecordSprites(std::vector<BATCHSPRITE>& sprites)
{
    // All or nothing: one entry onto another target leaves the whole batch to be drawn at once; an
    // empty batch passes all_of and is written down.
    if (!Recording() ||
        !std::all_of(sprites.begin(), sprites.end(), [](const BATCHSPRITE& s) { return OntoBackBuffer(s.lpTarget); }))
        return false;
    RECORDEDDRAW draw{RECORDED_SPRITES, {}, {}, {}};
    std::swap(draw.Sprites, sprites);
    Record()->Draws.push_back(std::move(draw));
    return true;
}

bool DTRecordText(Font* font, DDSURFACEDATA* target, int x, int y, const char* text, int noIcons)
{
    if (!Recording() || !OntoBackBuffer(target)) return false;
    RECORDEDDRAW draw{RECORDED_TEXT, {}, {}, {}};
    // The font's id, colour and centring are kept, so the same words from a changed or new font do
    // not compare equal.
    draw.Text = {font, font->m_nId, font->m_dwColor, font->m_bCenterGlyph, x, y, noIcons, text};
    Record()->Draws.push_back(std::move(draw));
    return true;
}

bool DTRecordRects(std::vector<BATCHRECT>& rects)
{
    if (!Recording() ||
        !std::all_of(rects.begin(), rects.end(), [](const BATCHRECT& r) { return OntoBackBuffer(r.lpTarget); }))
        return false;
    RECORDEDDRAW draw{RECORDED_RECTS, {}, {}, {}};
    std::swap(draw.Rects, rects);
    Record()->Draws.push_back(std::move(draw));
    return true;
}

void DTEndFrameRecord()
{
    FRAMERECORD* record = Record();
    if (!record || !record->bRecording) return;
    // Taken out first: what is drawn below is drawn at once.
    record->bRecording = 0;
    std::vector<RECORDEDDRAW> draws;
    std::swap(draws, record->Draws);
    DrawEntries(draws);
}

bool DTPresentFrame()
{
    FRAMERECORD* record = Record();
    if (!record) return true;
    // The repaint request is consumed by the next present, whether or not that frame was written
    // down.
    const bool repaint = record->bRepaint.exchange(0) != 0;
    if (!record->bRecording) {
        // Drawn at once, in part at least: what it showed is not written down.
        record->bShownKnown = 0;
        record->Shown.clear();
        return true;
    }
    record->bRecording = 0;
    // Equal only when the last present was written down whole, compared entry by entry with
    // operator==.
    const bool same = record->bShownKnown && record->Draws == record->Shown;
    // After the swap, Shown is this frame and the old list is emptied out of Draws.
    record->Draws.swap(record->Shown);
    record->Draws.clear();
    // Skipped only when the frame repeats, its picture has settled and no repaint was asked for.
    if (same && record->bSettled && !repaint) return false;
    if (!same) {
        record->bShownKnown = 1;
        record->bSettled = 0;
        record->Picture.clear();
    }
    // Frame A presented four times: the first clears Picture and draws; the second draws and reads
    // P1, unequal to the empty Picture; the third reads P2 equal to P1 and settles; the fourth
    // returns false.
    DrawEntries(record->Shown);
    // A frame repeated is drawn until drawing it changes nothing: only the
    // frames of a still picture pay for reading it back.
    if (same && !record->bSettled) Settle(*record);
    return true;
}

void DTBeginFrameRecord()
{
    if (FRAMERECORD* record = Record()) {
        record->Draws.clear();
        record->bRecording = 1;
    }
}

void DTDropFrameRecord()
{
    if (FRAMERECORD* record = Record()) {
        record->bRecording = 0;
        record->Draws.clear();
        record->bShownKnown = 0;
        record->Shown.clear();
        record->bSettled = 0;
        record->Picture.clear();
        // The read-back surface was made by the device, so it is released here and made again at
        // the next reading.
        record->lpReadBack.Reset();
    }
}

void DTRepaintFrame()
{
    // Atomic store, taken by the exchange in DTPresentFrame on the frame's thread.
    if (FRAMERECORD* record = Record()) record->bRepaint = 1;
}
