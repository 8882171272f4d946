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

// The back buffer as it is now into picture (its room kept), the unused byte
// of X8R8G8B8 cleared; false when it cannot be read.
bool ReadBackBuffer(FRAMESETTLING& settling, std::vector<BYTE>& picture)
{
    IDirect3DSurface9* back = Display.BackBuffer.lpDT ? Display.BackBuffer.lpDT->lpSurface.Get() : nullptr;
    D3DSURFACE_DESC desc{};
    if (!Display.Device || !back || FAILED(back->GetDesc(&desc))) return false;
    if (!settling.lpReadBack) {
        if (FAILED(Display.Device.Use()->CreateOffscreenPlainSurface(
                desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, settling.lpReadBack.Put(), nullptr))) {
            settling.lpReadBack.Abandon();
            return false;
        }
    }
    D3DLOCKED_RECT locked{};
    if (FAILED(Display.Device.Use()->GetRenderTargetData(back, settling.lpReadBack)) ||
        FAILED(settling.lpReadBack->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return false;
    const BYTE* bits = static_cast<const BYTE*>(locked.pBits);
    picture.assign(bits, bits + static_cast<size_t>(locked.Pitch) * desc.Height);
    settling.lpReadBack->UnlockRect();
    if (desc.Format == D3DFMT_X8R8G8B8)
        for (size_t at = 3; at < picture.size(); at += 4) picture[at] = 0;
    return true;
}

// Whether the rectangle holds the whole of the surface.
bool Whole(const DDSURFACEDATA* surface, float left, float top, float right, float bottom)
{
    return left <= 0.0f && top <= 0.0f && right >= static_cast<float>(surface->nWidth) &&
           bottom >= static_cast<float>(surface->nHeight);
}

bool Opaque(DWORD colour) { return (colour >> 24) == 0xFF; }

// Whether a fill paints all of its target opaquely.
bool FillCovers(const BATCHRECT& r)
{
    return Opaque(r.dwColor) && Whole(r.lpTarget, r.x, r.y, r.x + r.nWidth, r.y + r.nHeight);
}

// Whether a quad paints all of its target opaquely: an upright rectangle over
// all of it whose alpha is its opaque vertex colour (a plain quad, or stage 0
// passing the vertex colour on).
bool QuadCovers(const QUEUEDQUAD& q)
{
    const QUADVERTEX* v = q.Vertices;
    const bool vertexAlpha =
        q.nStages == QUAD_PLAIN ||
        (q.nStages == QUAD_OPS && (q.nAlphaOp == D3DTOP_DISABLE || q.nAlphaOp == D3DTOP_SELECTARG2));
    const bool upright = v[0].x == v[1].x && v[2].x == v[3].x && v[0].y == v[2].y && v[1].y == v[3].y;
    const bool opaque = vertexAlpha && std::all_of(v, v + 4, [](const QUADVERTEX& c) { return Opaque(c.diffuse); });
    return opaque && upright && Whole(q.lpTarget, v[0].x + 0.5f, v[0].y + 0.5f, v[3].x + 0.5f, v[3].y + 0.5f);
}

// Walks a frame's surfaces in drawing order, to tell whether what the frame
// shows is made by its own entries alone, or whether a reading of the back
// buffer can tell that it holds. Every surface starts as what the frames
// before left of it; a surface painted whole and opaquely is the frame's own
// from there on.
class cFrameSources {
public:
    enum class Judgement {
        Own,       // made by its own entries alone: settled once drawn
        ReadBack,  // built on what earlier frames left, as the back buffer shows it
        Hidden,    // builds on a render target that nothing of the frame shows
    };

    explicit cFrameSources(const cDrawList& draws) : m_Draws(draws) {}

    Judgement Judge()
    {
        // First the render targets the frame draws into, then the walk.
        m_bMarking = true;
        Walk();
        m_bMarking = false;
        for (int k = 0; k < m_nCount; ++k) m_Marks[k].bOwn = false;
        Walk();
        // A target drawn over what earlier frames left, and never copied
        // from in the frame, changes under the same entries where no
        // reading of the back buffer sees it: a later frame that shows it
        // must find every blend of the frames before.
        for (int k = 0; k < m_nCount; ++k)
            if (m_Marks[k].bBuiltOn && !m_Marks[k].bReadFrom) return Judgement::Hidden;
        return !m_bDependsOnEarlier && Own(&Display.BackBuffer) ? Judgement::Own : Judgement::ReadBack;
    }

private:
    struct MARK {
        const DDSURFACEDATA* lpSurface;
        bool bDrawnInto;  // somewhere in the frame
        bool bOwn;        // painted whole by the frame so far
        bool bBuiltOn;    // an off-screen target drawn into before it was painted whole
        bool bReadFrom;   // copied from somewhere in the frame
    };

    void Walk()
    {
        m_bDependsOnEarlier = false;
        for (const QUEUEDDRAW& draw : m_Draws) {
            switch (draw.nKind) {
            case QUEUED_CLEAR: {
                const BATCHRECT& r = draw.Rects.front();
                Draw(r.lpTarget, r.nWidth < 0 || Whole(r.lpTarget, r.x, r.y, r.x + r.nWidth, r.y + r.nHeight));
                break;
            }
            case QUEUED_FILLS:
            case QUEUED_RECTS:
                for (const BATCHRECT& r : draw.Rects) Draw(r.lpTarget, FillCovers(r));
                break;
            case QUEUED_QUAD:
                if (draw.Quad.nStages != QUAD_PLAIN) Read(draw.Quad.lpSource);
                Draw(draw.Quad.lpTarget, QuadCovers(draw.Quad));
                break;
            case QUEUED_SPRITES:
                for (const BATCHSPRITE& s : draw.Sprites) {
                    Read(s.lpSource);
                    Draw(s.lpTarget, false);
                }
                break;
            default: Draw(draw.Text.lpTarget, false); break;
            }
        }
    }

    MARK* Find(const DDSURFACEDATA* surface)
    {
        for (int k = 0; k < m_nCount; ++k)
            if (m_Marks[k].lpSurface == surface) return &m_Marks[k];
        return nullptr;
    }

    bool Own(const DDSURFACEDATA* surface)
    {
        const MARK* mark = Find(surface);
        return mark && mark->bOwn;
    }

    void Draw(const DDSURFACEDATA* target, bool covers)
    {
        if (!target) return;
        MARK* mark = Find(target);
        if (!mark) {
            // More render targets than the walk keeps: taken as left of earlier frames.
            if (m_nCount == kMostMarks) {
                m_bDependsOnEarlier = true;
                return;
            }
            mark = &m_Marks[m_nCount++];
            *mark = {target, false, false, false, false};
        }
        if (m_bMarking) mark->bDrawnInto = true;
        if (!m_bMarking && !covers && !mark->bOwn && target != &Display.BackBuffer) mark->bBuiltOn = true;
        if (covers) mark->bOwn = true;
    }

    // A copy from a render target that the frame draws into (the back buffer
    // among them) without having painted it whole first reads what earlier
    // frames left.
    void Read(const DDSURFACEDATA* source)
    {
        if (m_bMarking || !source) return;
        MARK* mark = Find(source);
        if (!mark) return;
        mark->bReadFrom = true;
        if (mark->bDrawnInto && !mark->bOwn) m_bDependsOnEarlier = true;
    }

    static constexpr int kMostMarks = 32;
    const cDrawList& m_Draws;
    MARK m_Marks[kMostMarks] = {};
    int m_nCount = 0;
    bool m_bMarking = false;
    bool m_bDependsOnEarlier = false;
};

// A frame built on what earlier frames left: read back every kReadEvery
// repeats, and settled in this buffer when the reading is the last one of it.
void ReadWhenDue(FRAMESETTLING& settling, bool repeat)
{
    if (!repeat || ++settling.nRepeats % kReadEvery != 0) return;
    std::vector<BYTE>& last = settling.Pictures[settling.nNextBuffer];
    if (!ReadBackBuffer(settling, settling.Reading)) {
        settling.bUnsettling = 1;
        return;
    }
    settling.Settled[settling.nNextBuffer] = !last.empty() && settling.Reading == last;
    std::swap(last, settling.Reading);
    if (++settling.nReads >= kMostReads && !DTFrameSettled(settling)) settling.bUnsettling = 1;
}

}  // namespace

void DTForgetSettling(FRAMESETTLING& settling)
{
    // The readings' room stays for the next frame's.
    for (std::vector<BYTE>& picture : settling.Pictures) picture.clear();
    std::fill(settling.Settled.begin(), settling.Settled.end(), 0);
    settling.nRepeats = 0;
    settling.nReads = 0;
    settling.bUnsettling = 0;
}

bool DTFrameSettled(const FRAMESETTLING& settling)
{
    return !settling.bUnsettling && !settling.Settled.empty() &&
           std::all_of(settling.Settled.begin(), settling.Settled.end(), [](int s) { return s; });
}

void DTSettleFrame(FRAMESETTLING& settling, const cDrawList& shown, bool repeat)
{
    const int length = ChainLength();
    if (static_cast<int>(settling.Pictures.size()) != length) {
        settling.Pictures.resize(length);
        for (std::vector<BYTE>& picture : settling.Pictures) picture.clear();
        settling.Settled.assign(length, 0);
    }
    settling.nNextBuffer %= length;
    // Once unsettling, read no more: drawn every frame until it changes.
    if (!settling.bUnsettling) {
        switch (cFrameSources(shown).Judge()) {
        case cFrameSources::Judgement::Own: settling.Settled[settling.nNextBuffer] = 1; break;
        case cFrameSources::Judgement::Hidden: settling.bUnsettling = 1; break;
        case cFrameSources::Judgement::ReadBack: ReadWhenDue(settling, repeat); break;
        }
    }
    settling.nNextBuffer = (settling.nNextBuffer + 1) % length;
}
