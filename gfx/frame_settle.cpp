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
std::vector<BYTE> ReadBackBuffer(DRAWQUEUE& queue)
{
    IDirect3DSurface9* back = Display.BackBuffer.lpDT ? Display.BackBuffer.lpDT->lpSurface.Get() : nullptr;
    D3DSURFACE_DESC desc{};
    if (!Display.lpDevice || !back || FAILED(back->GetDesc(&desc))) return {};
    if (!queue.lpReadBack) {
        if (FAILED(Display.lpDevice->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format,
                                                                 D3DPOOL_SYSTEMMEM, queue.lpReadBack.Put(), nullptr))) {
            queue.lpReadBack.Abandon();
            return {};
        }
    }
    D3DLOCKED_RECT locked{};
    if (FAILED(Display.lpDevice->GetRenderTargetData(back, queue.lpReadBack)) ||
        FAILED(queue.lpReadBack->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return {};
    const BYTE* bits = static_cast<const BYTE*>(locked.pBits);
    std::vector<BYTE> picture(bits, bits + static_cast<size_t>(locked.Pitch) * desc.Height);
    queue.lpReadBack->UnlockRect();
    if (desc.Format == D3DFMT_X8R8G8B8)
        for (size_t at = 3; at < picture.size(); at += 4) picture[at] = 0;
    return picture;
}

}  // namespace

void DTForgetSettling(DRAWQUEUE& queue)
{
    queue.Pictures.clear();
    queue.Settled.clear();
    queue.nRepeats = 0;
}

bool DTFrameSettled(const DRAWQUEUE& queue)
{
    return !queue.Settled.empty() && std::all_of(queue.Settled.begin(), queue.Settled.end(), [](int s) { return s; });
}

void DTSettleFrame(DRAWQUEUE& queue, bool repeat)
{
    const int length = ChainLength();
    if (static_cast<int>(queue.Pictures.size()) != length) {
        queue.Pictures.assign(length, {});
        queue.Settled.assign(length, 0);
    }
    queue.nNextBuffer %= length;
    if (repeat && ++queue.nRepeats % kReadEvery == 0) {
        std::vector<BYTE> picture = ReadBackBuffer(queue);
        std::vector<BYTE>& last = queue.Pictures[queue.nNextBuffer];
        queue.Settled[queue.nNextBuffer] = !picture.empty() && picture == last;
        last = std::move(picture);
    }
    queue.nNextBuffer = (queue.nNextBuffer + 1) % length;
}
