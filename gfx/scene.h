#pragma once
// The Direct3D scene and render target that every draw goes through.
//
// Promises of this seam:
// - DDBeginScene is for a draw that goes to the device outside the queue
//   (draw_queue.h): it plays out what is queued first, then opens the device
//   scene once per frame (later calls return 1 at once). DDPresent and the
//   dialog mode close it with DDEndScene, which plays out the queue first.
// - DTOpenScene opens the scene for the queue's own play-out, where reaching
//   the device flushes nothing (direct3d_device.h).
// - DDSetRenderTarget makes a surface render target 0, or returns 0 (silently)
//   when the surface cannot be one: no Direct3D record, no surface, or no
//   render-target flag. A draw that gets 0 draws nothing. Outside the queue's
//   play-out it plays out the queue first.
// - All of them return 0 / do nothing without a device.
#include "gfx/surface_record.h"

int DDBeginScene();
int DTOpenScene();
void DDEndScene();
// index is not read: render target 0 is always set.
int DDSetRenderTarget(int index, DDSURFACEDATA* surface);
