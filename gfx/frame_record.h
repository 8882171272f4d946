#pragma once
// The Direct3D frame held back until its present, so that a frame the same as
// the one on screen is neither drawn nor presented again. A game left on a
// menu or paused draws the same picture sixty times a second; the software
// renderers that many players have (and Wine's) pay for every pixel of it.
//
// Promises of this seam:
// - From the end of one present to the next, the copies, fills, batches and
//   texts onto BackBuffer are written down instead of drawn, as long as the frame
//   does nothing else with the device; its first other use of it (a draw
//   onto another target, a lock, a surface released or made, a picture
//   loaded, a scene opened: all of them pass DDBeginScene, DTDrawHeldFills
//   or the surface's making) draws what was written down,
//   in its order, and the frame goes on drawn at once. The picture is the
//   same either way: each entry is drawn later by the very call that would
//   have drawn it, with the drawing states it was made with.
// - DTPresentFrame draws a frame that was written down whole, unless it is
//   the same as the last one presented (entry by entry, each with its
//   target, source, rectangles, mode, colour and operations, or its font and
//   words; a source's
//   pixels change only through the device uses above, which end the
//   writing down) and that picture has settled, in which case nothing is
//   drawn and the screen keeps showing the frame. Settled means drawing the
//   same entries once more changed no pixel of the back buffer: a copy with
//   translucent pixels (a text's soft edges) blends with the picture under
//   it, so the same entries drawn frame after frame change the picture a
//   little each time until it holds, and the screen must show it as it
//   holds. A frame drawn at once, the first after a device was made or
//   reset, and the first after the window was asked to paint itself are
//   always presented.
// - Only Direct3D writes frames down; DirectDraw draws at once.
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "gfx/batch.h"
#include "system/com_ptr.h"

class Font;

// What a text drawn by a font looks like besides its words: the font (its id
// is new with every font made), its colour and the centring of its glyphs.
struct RECORDEDTEXT {
    Font* lpFont = nullptr;
    int nFontId = 0;
    DWORD dwColor = 0;
    int bCenterGlyph = 0;
    int x = 0, y = 0;
    int bNoIcons = 0;
    std::string strText;
    bool operator==(const RECORDEDTEXT&) const = default;
};

// One entry of a frame written down: a copy (one sprite), a batch of copies
// (its sprites in drawing order), a fill (one rectangle), a batch of fills or
// a text a font draws through its sprite.
enum { RECORDED_QUAD, RECORDED_SPRITES, RECORDED_FILL, RECORDED_RECTS, RECORDED_TEXT };
struct RECORDEDDRAW {
    int nKind;  // RECORDED_...
    std::vector<BATCHSPRITE> Sprites;
    std::vector<BATCHRECT> Rects;
    RECORDEDTEXT Text;
    bool operator==(const RECORDEDDRAW&) const = default;
};

// The frame being written down and the last one presented whole: the Direct3D
// context's (DTCONTEXT::FrameRecord). Threads: the thread that runs the frame,
// but bRepaint, which the window thread sets when the window must be painted.
struct FRAMERECORD {
    int bRecording = 0;               // this frame has been written down so far
    std::vector<RECORDEDDRAW> Draws;  // ...and this is it
    int bShownKnown = 0;              // Shown is what the screen shows
    std::vector<RECORDEDDRAW> Shown;
    // Shown drawn once more over the screen's picture leaves it as it is, and
    // the picture read back after its last drawing (with the system-memory
    // surface it is read into).
    int bSettled = 0;
    std::vector<BYTE> Picture;
    cComPtr<IDirect3DSurface9> lpReadBack;
    std::atomic<int> bRepaint{0};
};

// True, and the copy written down, when the frame is being written down and
// the copy is onto BackBuffer. mode and the context's colour and operations
// are kept with it.
bool DTRecordQuad(DDSURFACEDATA* target, int x, int y, int width, int height, DDSURFACEDATA* source, int sx, int sy,
                  int sw, int sh, int mode);
// Likewise a fill of BackBuffer that would be held.
bool DTRecordFill(DDSURFACEDATA* target, int x, int y, int width, int height, DWORD color);
// Likewise a whole batch (sprites already in their drawing order): true and
// taken when every entry is onto BackBuffer.
bool DTRecordSprites(std::vector<BATCHSPRITE>& sprites);
// Likewise a text that the font would draw straight onto BackBuffer.
bool DTRecordText(Font* font, DDSURFACEDATA* target, int x, int y, const char* text, int noIcons);
bool DTRecordRects(std::vector<BATCHRECT>& rects);
// The frame uses the device otherwise: what was written down is drawn now
// and the rest of the frame at once.
void DTEndFrameRecord();
// The end of a frame, before its pacing: true when it must be presented
// (what was written down has then been drawn), false when the screen
// already shows it.
bool DTPresentFrame();
// After the present: the next frame is written down.
void DTBeginFrameRecord();
// The device is going or was reset: nothing is drawn of what was written
// down, and the screen's picture is unknown.
void DTDropFrameRecord();
// The window must be painted again: from any thread.
void DTRepaintFrame();
