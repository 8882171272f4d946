#pragma once
// The Direct3D draw queue: every draw of a frame, onto any target, reaches
// the device through it, in drawing order. A game left on a menu or paused
// draws the same picture sixty times a second; the software renderers that
// many players have (and Wine's) pay for every pixel of it, so a frame the
// same as the one on screen is neither drawn nor presented again.
//
// Promises of this seam:
// - Each entry holds everything that decides its look: its target and source
//   (already clipped, shared and redirected), its vertices, its drawing states
//   (colour and alpha operations, tint factor), or, for a text, the font, its
//   colour, centring and icon letters. Playing an entry out draws exactly what
//   drawing it at once would have drawn; nothing else draws between entries,
//   and playing one out never ends a batch of the program's nor redirects.
// - Until the first present of a device every entry is played out as it is
//   queued: the frame is drawn at once. From then on entries wait for the
//   queue's Flush, which every other use of the device (a lock, a read-back,
//   a surface made, released or loaded, a scene opened or closed by hand, a
//   render target set outside the queue, a font made) calls first, and the
//   present: the device's owner flushes before it hands the device out
//   (direct3d_device.h), and what changes a resource without the device
//   flushes by hand. A device reset or loss drops the queue (Drop).
// - No entry writes a device resource before it is played out, and playing
//   out writes none but the device's own states: quads are drawn from memory.
// - PresentFrame (and DrawFrameStep before it) plays out a frame that was
//   queued whole (nothing flushed it before its present), unless it is the same as the last one presented,
//   entry by entry, and that picture has settled: then nothing is drawn and
//   the screen keeps showing the frame. Settled means drawing the same entries
//   once more changed no pixel of the back buffer (the unused byte of X8R8G8B8
//   aside), on every buffer of the flip chain: a copy with translucent pixels
//   (a text's soft edges) blends with the picture under it, so the same
//   entries drawn frame after frame change the picture a little each time
//   until it holds, and the screen must show it as it holds. A frame flushed
//   early, the first after a device was made or reset, and the first after
//   the window was asked to paint itself are always presented.
// - Only Direct3D queues; DirectDraw draws at once.
#include <windows.h>

#include <atomic>
#include <span>
#include <string>
#include <vector>

#include "gfx/batch.h"
#include "gfx/quad.h"
#include "system/com_ptr.h"

class Font;

// How a queued quad's texture stage 0 mixes its texture and colour.
enum {
    QUAD_OPS,    // nColorOp and nAlphaOp on the texture and the vertex colour
    QUAD_TINT,   // colour: texture x factor alpha + factor x (1 - it); alpha: the texture's
    QUAD_PLAIN,  // no texture: the vertex colour
};

struct QUEUEDQUAD {
    DDSURFACEDATA* lpTarget = nullptr;
    DDSURFACEDATA* lpSource = nullptr;  // its texture; none for QUAD_PLAIN
    QUADVERTEX Vertices[4] = {};        // a triangle strip
    int nStages = QUAD_OPS;
    int nColorOp = 0, nAlphaOp = 0;
    DWORD dwFactor = 0;  // QUAD_TINT: the texture factor
    bool operator==(const QUEUEDQUAD&) const = default;
};

// A text a font draws straight onto a render target: its glyphs only (the
// icon letters are copies queued after it). The font's id is new with every
// font made. The text's characters travel beside it (QUEUEDDRAW::strText).
struct QUEUEDTEXT {
    Font* lpFont = nullptr;
    int nFontId = 0;
    DDSURFACEDATA* lpTarget = nullptr;
    DWORD dwColor = 0;
    int bCenterGlyph = 0;
    int bIcons = 0;  // a to z are icon cells: their glyphs are not drawn
    int x = 0, y = 0;
    bool operator==(const QUEUEDTEXT&) const = default;
};

// One entry: a quad, a device clear of a rectangle (Rects[0]; a width below 0
// clears the whole target), fills drawn at once (in their order, blended by
// their alpha), a rectangle batch, a sprite batch (in drawing order) or a text.
// Two entries are the same when they draw the same: the members of another
// kind are left over from an earlier use of the entry's room.
enum { QUEUED_QUAD, QUEUED_CLEAR, QUEUED_FILLS, QUEUED_RECTS, QUEUED_SPRITES, QUEUED_TEXT };
struct QUEUEDDRAW {
    int nKind = QUEUED_QUAD;
    QUEUEDQUAD Quad;
    std::vector<BATCHRECT> Rects;
    std::vector<BATCHSPRITE> Sprites;
    QUEUEDTEXT Text;
    std::string strText;
    bool operator==(const QUEUEDDRAW& other) const;
};

// The entries of a frame, in their order. Emptying it keeps every entry with
// its room (its rectangles, sprites and characters): a frame drawn like the
// one before takes no memory, as no draw may.
class cDrawList {
public:
    const QUEUEDDRAW* begin() const { return m_Entries.data(); }
    const QUEUEDDRAW* end() const { return m_Entries.data() + m_nCount; }
    size_t size() const { return m_nCount; }
    bool empty() const { return m_nCount == 0; }
    QUEUEDDRAW& back() { return m_Entries[m_nCount - 1]; }
    const QUEUEDDRAW& back() const { return m_Entries[m_nCount - 1]; }
    const QUEUEDDRAW& operator[](size_t k) const { return m_Entries[k]; }
    // A new last entry of the kind, its containers empty.
    QUEUEDDRAW& Add(int kind);
    void clear() { m_nCount = 0; }
    void swap(cDrawList& other) noexcept;
    bool operator==(const cDrawList& other) const;

private:
    std::vector<QUEUEDDRAW> m_Entries;  // the room; the first m_nCount are the list
    size_t m_nCount = 0;
};

// What the settling of the frame on screen keeps (frame_settle.h): per
// buffer of the flip chain, in presenting order, the picture read back after
// the frame was last drawn into it, and whether drawing it once more left it
// so. nNextBuffer: the buffer the next frame draws into.
struct FRAMESETTLING {
    std::vector<std::vector<BYTE>> Pictures;
    std::vector<int> Settled;
    int nNextBuffer = 0;
    int nRepeats = 0;  // the frame presented again since it changed
    int nReads = 0;    // ...and read back
    // The frame is read no more (a reading failed, or it never held): it is
    // drawn and presented every time until it changes.
    int bUnsettling = 0;
    cComPtr<IDirect3DSurface9> lpReadBack;
    std::vector<BYTE> Reading;  // the latest reading, before it is compared
};

// The queue and what the screen shows: the Direct3D context's
// (DTCONTEXT::Queue; DTDrawQueue). Threads: the thread that runs the frame,
// but Repaint, which the window thread calls when the window must be painted.
class cDrawQueue {
public:
    // Queues an entry (played out at once while the frame is drawn at once).
    // The entry copies what it is given: a batch keeps its own room for the next.
    void QueueQuad(const QUEUEDQUAD& quad);
    void QueueClear(DDSURFACEDATA* target, int x, int y, int width, int height, DWORD color);
    void QueueFill(DDSURFACEDATA* target, int x, int y, int width, int height, DWORD color);
    void QueueRects(std::span<const BATCHRECT> rects);
    void QueueSprites(std::span<const BATCHSPRITE> sprites);
    void QueueText(const QUEUEDTEXT& text, const char* chars);
    // Plays out what is queued, in its order; the frame is then no longer
    // whole. Nothing while the queue is being played out.
    void Flush();
    // The end of a frame's step, before its work time is read: what is queued
    // so far is drawn, unless it is the start of the frame on screen, nothing
    // but the present's own copy of the virtual back buffer followed it there
    // (so that the rest of the frame is known to be the same), and that frame
    // has settled. The present then draws only what was queued after it (or,
    // when the window was asked to paint itself in between, the whole frame).
    void DrawFrameStep();
    // The end of a frame, before its pacing: true when it must be presented
    // (everything queued has then been drawn), false when the screen already
    // shows it.
    bool PresentFrame();
    // After the present: the next frame is queued.
    void BeginQueuedFrame();
    // The device is going or was reset: nothing queued is drawn, the screen's
    // picture is unknown, and frames are drawn at once until the next present.
    void Drop();
    // The window must be painted again: from any thread.
    void Repaint() { m_bRepaint = 1; }
    // How the frame on screen settles (frame_settle.h).
    const FRAMESETTLING& Settling() const { return m_Settling; }

private:
    // Where the frame being drawn stands. Only a whole frame (written down
    // since its start, nothing of it on the device before its step or its
    // present) can be compared with the one on screen.
    enum class FrameState {
        AtOnce,       // each entry is drawn as it comes: until a device's first present, and after a drop
        Whole,        // entries wait for the flush
        StepDrawn,    // ...and the frame's step drew the first m_nStepEnd of them
        StepSkipped,  // ...or found those the start of the frame on screen, settled, and drew none
        Flushed,      // entries wait, but the frame reached the device before its present
    };

    // A new entry: written down (write adds it to m_Draws) once entries wait,
    // else drawn at once (play draws it), or drawn as part of the entry being
    // played out, which then sets the default target back itself.
    template <class WRITE, class PLAY>
    void Enter(WRITE write, PLAY play);
    // The entries from first on in their order, then the default target set back.
    void PlayAll(const cDrawList& draws, size_t first);
    // The first entry of m_Draws not yet drawn.
    size_t FirstUndrawn() const { return m_nState == FrameState::StepDrawn ? m_nStepEnd : 0; }
    // What the screen shows is not known.
    void ForgetShown();
    // Whether all that the frame on screen drew after its first step entries
    // is what the present adds to every frame (draw_queue.cpp).
    bool OnlyThePresentFollows(size_t step) const;

    FrameState m_nState = FrameState::AtOnce;
    size_t m_nStepEnd = 0;       // StepDrawn, StepSkipped: the entries the step looked at
    bool m_bPlaying = false;     // entries are being played out: what they draw is drawn at once
    cDrawList m_Draws;           // the frame so far
    bool m_bShownKnown = false;  // m_Shown is what the screen shows
    cDrawList m_Shown;           // ...and this is it
    FRAMESETTLING m_Settling;
    std::atomic<int> m_bRepaint{0};  // set by the window thread, taken by the present
};

// The Direct3D context's draw queue; none without one.
cDrawQueue* DTDrawQueue();
