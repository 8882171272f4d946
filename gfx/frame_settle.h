#pragma once
// Whether a frame repeated unchanged has settled (draw_queue.h): drawing its
// entries once more leaves every buffer of the flip chain as it was.
//
// Promises of this seam:
// - Each buffer of the chain is judged by itself: a repeated frame is read
//   back from the buffer it was drawn into, and compared with that buffer's
//   last reading; the unused byte of X8R8G8B8 is not compared.
// - A frame whose picture is made by its own entries alone has settled in
//   every buffer it was drawn into once, and nothing is read back: it paints
//   the whole back buffer opaquely (a clear, a fill, or a quad whose alpha is
//   its opaque vertex colour) before anything else reads it or is left of an
//   earlier frame, and every render target it copies from was painted whole
//   and opaquely earlier in the frame or is not drawn into by it. A render
//   target that the frame draws into over what earlier frames left there (a
//   translucent copy into the virtual back buffer that builds up frame after
//   frame) and copies from changes under the same entries: such a frame is
//   read back like any other.
// - A frame that draws into an off-screen render target over what earlier
//   frames left there (not painted whole earlier in the frame) and never
//   copies from it in the frame changes where no reading of the back buffer
//   sees: it never settles, and is drawn and presented every time until it
//   changes, so that a later frame that shows the target finds every blend.
// - Any other frame is read back, and the read-backs are bounded: one every
//   kReadEvery repeats (an odd number, so that the readings take the buffers
//   of a chain of two in turn), none once every buffer has settled, none for
//   a frame that is not a repeat, and none after a reading failed or after
//   kMostReads readings of the same frame that did not find it settled: that
//   frame is then drawn and presented every time, until it changes. A buffer
//   is settled when two readings of it, several drawings of the same entries
//   apart, are equal: each pixel's blend moves one way only, so a picture that
//   came back after several drawings has stopped moving. The readings go into
//   room kept from one to the next.
#include "gfx/draw_queue.h"

constexpr int kReadEvery = 5;
// Two readings of each buffer of a chain of two take four; a translucent
// picture that builds up over a second and a half is still found to hold.
constexpr int kMostReads = 18;

// The frame changed, or the screen's picture is unknown: nothing is settled.
void DTForgetSettling(FRAMESETTLING& settling);
// Every buffer of the chain holds the frame as it settles.
bool DTFrameSettled(const FRAMESETTLING& settling);
// The frame (shown) has just been drawn, before its present; repeat: it is
// the frame presented before, drawn again. Reads back when its turn comes,
// and moves on to the buffer the next frame is drawn into.
void DTSettleFrame(FRAMESETTLING& settling, const cDrawList& shown, bool repeat);
