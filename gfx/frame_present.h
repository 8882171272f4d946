#pragma once
// The end of a frame on whichever back end is up: the drawing of what the
// frame's step queued, the pacing to the frame loop's rate and the present of
// the back buffer. The frame loops (the screen manager's frame and the
// sub-loops) call these once a frame and do not know which back end draws.
//
// Promises of this seam:
// - DDDrawFrameStep, called when the frame's step is over and before its work
//   time is read: under Direct3D what the step queued is drawn now, unless the
//   screen shows it already (cDrawQueue::DrawFrameStep, draw_queue.h), so that
//   the work time holds the drawing; a frame whose step the screen shows
//   already but whose rest may differ (the frame-rate text) is drawn now as
//   well. Nothing under DirectDraw, which draws at once.
// - DDPaceFrameStart, called at the start of every frame before its input is
//   read: under DirectDraw, or with no display at all, waits until the next
//   frame of fps is due (CheckFrameTime, 1 ms sleeps), so that a frame loop
//   never spins. Nothing under Direct3D, which paces in its present.
// - DDPresent shows the back buffer:
//   - Direct3D: the virtual back buffer copied back and the rest of the frame
//     drawn first, then paced (PaceFrame, VSync on or off, sleeping what is
//     left at once), the scene closed and presented; a frame the same as the
//     one on screen is neither drawn nor presented (draw_queue.h), and the
//     next frame is queued. 0 when the device is lost: the caller has the
//     window thread restore it before it draws again.
//   - DirectDraw (paced at the frame's start): in a window waits for the
//     vertical blank (not for an unsynced frame) and blits the back buffer to
//     the client rectangle; full screen blits for an unsynced frame or bBlit,
//     else flips. Results are not looked at: 1. With no display: 1.
#include "gfx/surface_record.h"

class cFramePacing;

// How the frame loop wants its frames shown, whatever the back end.
struct PRESENTMODE {
    // The frame must not wait for the display's refresh (a stage faster than it).
    bool bUnsynced = false;
    // Full screen: a blit rather than a flip (VSync off, or a display slower
    // than the frame rate).
    bool bBlit = false;
};

void DDPaceFrameStart(unsigned fps, cFramePacing& pacing);
void DDDrawFrameStep();
int DDPresent(unsigned fps, cFramePacing& pacing, PRESENTMODE mode = {});
