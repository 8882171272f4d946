#include "gfx/frame_settle.h"

#include <algorithm>
#include <utility>

#include "gfx/d3d_backend.h"
#include "gfx/display.h"

namespace {

// The buffers a present moves through: the one back buffer of a copying
// chain, or the back buffers and the front one of a flipping chain.
int ChainLength()
{
    const D3DPRESENT_PARAMETERS& pp = Display.lpDTCon->d3dpp;
    const int backBuffers = std::max<int>(1, pp.BackBufferCount);
    return pp.SwapEffect == D3DSWAPEFFECT_COPY ? backBuffers : backBuffers + 1;
}

// The back buffer as it is now, the unused byte of X8R8G8B8 cleared, or
// empty when it cannot be read.
std::vector<BYTE> ReadBackBuffer(FRAMESETTLING& settling)
{
    IDirect3DSurface9* back = Display.BackBuffer.lpDT ? Display.BackBuffer.lpDT->lpSurface.Get() : nullptr;
    D3DSURFACE_DESC desc{};
    if (!Display.lpDevice || !back || FAILED(back->GetDesc(&desc))) return {};
    if (!settling.lpReadBack) {
        if (FAILED(Display.lpDevice->CreateOffscreenPlainSurface(
                desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, settling.lpReadBack.Put(), nullptr))) {
            settling.lpReadBack.Abandon();
            return {};
        }
    }
    D3DLOCKED_RECT locked{};
    if (FAILED(Display.lpDevice->GetRenderTargetData(back, settling.lpReadBack)) ||
        FAILED(settling.lpReadBack->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return {};
    const BYTE* bits = static_cast<const BYTE*>(locked.pBits);
    std::vector<BYTE> picture(bits, bits + static_cast<size_t>(locked.Pitch) * desc.Height);
    settling.lpReadBack->UnlockRect();
    if (desc.Format == D3DFMT_X8R8G8B8)
        for (size_t at = 3; at < picture.size(); at += 4) picture[at] = 0;
    return picture;
}

// Whether the rectangle holds the whole back buffer.
bool Whole(float left, float top, float right, float bottom)
{
    return left <= 0.0f && top <= 0.0f && right >= static_cast<float>(Display.BackBuffer.nWidth) &&
           bottom >= static_cast<float>(Display.BackBuffer.nHeight);
}

bool Opaque(DWORD colour) { return (colour >> 24) == 0xFF; }

// What an entry does to the back buffer: 0 nothing (it neither draws onto it
// nor reads it), 1 paints all of it opaquely, -1 anything else.
int Covers(const QUEUEDDRAW& draw)
{
    const DDSURFACEDATA* back = &Display.BackBuffer;
    switch (draw.nKind) {
    case QUEUED_CLEAR: {
        const BATCHRECT& r = draw.Rects.front();
        if (r.lpTarget != back) return 0;
        return r.nWidth < 0 || Whole(r.x, r.y, r.x + r.nWidth, r.y + r.nHeight) ? 1 : -1;
    }
    case QUEUED_FILLS:
    case QUEUED_RECTS:
        for (const BATCHRECT& r : draw.Rects)
            if (r.lpTarget == back)
                return Opaque(r.dwColor) && Whole(r.x, r.y, r.x + r.nWidth, r.y + r.nHeight) ? 1 : -1;
        return 0;
    case QUEUED_QUAD: {
        const QUEUEDQUAD& q = draw.Quad;
        if (q.lpSource == back) return -1;
        if (q.lpTarget != back) return 0;
        const QUADVERTEX* v = q.Vertices;
        // The vertex colour is the alpha: a plain quad, or stage 0 passing it on.
        const bool vertexAlpha =
            q.nStages == QUAD_PLAIN ||
            (q.nStages == QUAD_OPS && (q.nAlphaOp == D3DTOP_DISABLE || q.nAlphaOp == D3DTOP_SELECTARG2));
        const bool upright = v[0].x == v[1].x && v[2].x == v[3].x && v[0].y == v[2].y && v[1].y == v[3].y;
        const bool opaque = vertexAlpha && std::all_of(v, v + 4, [](const QUADVERTEX& c) { return Opaque(c.diffuse); });
        return opaque && upright && Whole(v[0].x + 0.5f, v[0].y + 0.5f, v[3].x + 0.5f, v[3].y + 0.5f) ? 1 : -1;
    }
    case QUEUED_SPRITES:
        for (const BATCHSPRITE& s : draw.Sprites)
            if (s.lpTarget == back || s.lpSource == back) return -1;
        return 0;
    default: return draw.Text.lpTarget == back ? -1 : 0;
    }
}

// The frame paints the whole back buffer opaquely before anything else
// touches it.
bool CoversBackBuffer(const cDrawList& draws)
{
    for (const QUEUEDDRAW& draw : draws)
        if (const int covers = Covers(draw)) return covers > 0;
    return false;
}

}  // namespace

void DTForgetSettling(FRAMESETTLING& settling)
{
    settling.Pictures.clear();
    settling.Settled.clear();
    settling.nRepeats = 0;
}

bool DTFrameSettled(const FRAMESETTLING& settling)
{
    return !settling.Settled.empty() &&
           std::all_of(settling.Settled.begin(), settling.Settled.end(), [](int s) { return s; });
}

void DTSettleFrame(FRAMESETTLING& settling, const cDrawList& shown, bool repeat)
{
    const int length = ChainLength();
    if (static_cast<int>(settling.Pictures.size()) != length) {
        settling.Pictures.assign(length, {});
        settling.Settled.assign(length, 0);
    }
    settling.nNextBuffer %= length;
    if (CoversBackBuffer(shown)) {
        settling.Settled[settling.nNextBuffer] = 1;
    } else if (repeat && ++settling.nRepeats % kReadEvery == 0) {
        std::vector<BYTE> picture = ReadBackBuffer(settling);
        std::vector<BYTE>& last = settling.Pictures[settling.nNextBuffer];
        settling.Settled[settling.nNextBuffer] = !picture.empty() && picture == last;
        last = std::move(picture);
    }
    settling.nNextBuffer = (settling.nNextBuffer + 1) % length;
}
