#pragma once
// Whether a frame repeated unchanged has settled (draw_queue.h): drawing its
// entries once more leaves every buffer of the flip chain as it was.
//
// Promises of this seam:
// - Each buffer of the chain is judged by itself: a repeated frame is read
//   back from the buffer it was drawn into, and compared with that buffer's
//   last reading; the unused byte of X8R8G8B8 is not compared.
// - A frame whose first draw that touches the back buffer paints all of it
//   opaquely (a clear, a fill, or a quad whose alpha is its opaque vertex
//   colour) does not depend on what the buffer held: it has settled in every
//   buffer it was drawn into once, and nothing is read back.
// - Any other frame is read back, and the read-backs are bounded: one every
//   kReadEvery repeats (an odd number, so that the readings take the buffers
//   of a chain of two in turn), none once every buffer has settled, none for
//   a frame that is not a repeat. A buffer is settled when two readings of
//   it, several drawings of the same entries apart, are equal: each pixel's
//   blend moves one way only, so a picture that came back after several
//   drawings has stopped moving.
#include "gfx/draw_queue.h"

constexpr int kReadEvery = 5;

// The frame changed, or the screen's picture is unknown: nothing is settled.
void DTForgetSettling(FRAMESETTLING& settling);
// Every buffer of the chain holds the frame as it settles.
bool DTFrameSettled(const FRAMESETTLING& settling);
// The frame (shown) has just been drawn, before its present; repeat: it is
// the frame presented before, drawn again. Reads back when its turn comes,
// and moves on to the buffer the next frame is drawn into.
void DTSettleFrame(FRAMESETTLING& settling, const cDrawList& shown, bool repeat);
