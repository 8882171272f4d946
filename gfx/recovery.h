#pragma once
// Recovery after the display lost what was in video memory: a lost Direct3D
// device (DDRestoreSurface, on the window thread when the present reported
// the loss) or lost DirectDraw surfaces (DDRestore, on the game thread at the
// start of a frame). Both rebuild the surfaces the library knows from their
// files, mark the blank ones bLost so that their owners redraw them, and have
// every font render its glyphs again.
#include <windows.h>
#include <ddraw.h>

struct DDSURFACEDATA;

// Whether anything is lost, the recovery asks the machine (Machine.DeviceState
// and Machine.SurfaceState, base/machine.h); these are the Windows machine's
// answers, asked of the display's own device and of the surface.
HRESULT DTQueryDeviceState();
HRESULT DDQuerySurfaceState(IDirectDrawSurface7* surface);

// Direct3D: 1 when the device was reset and every listed surface and font
// made anew; 0 while the device cannot be reset yet or the reset failed (a
// later frame tries again; what was released stays released until then).
// The device is asked first, the video-memory resources are released once,
// the render target and textures are unbound before the reset, and the fonts'
// D3DX objects are reset before the glyphs are rendered again. File surfaces
// get their image (and keep their pixel copy), blank ones come back empty
// with bLost set. Under DirectDraw: a trace line and 1.
int DDRestoreSurface();
// DirectDraw: when the primary surface is lost, restores it, the back buffer
// and the lost surfaces of the surface array (DDRestoreLostSurface, the
// array's rule), shows ShownPalette again at 8 bits and restores the fonts.
// Always true; under Direct3D a trace line.
bool DDRestore();

// DirectDraw: whether the record's surface reports that it was lost (asked
// through the machine); false for a record without a DirectDraw surface.
bool DDSurfaceLost(const DDSURFACEDATA* record);

// What a lost DirectDraw surface gets back besides its memory.
enum {
    // The surface array's (DDRestore, which goes on past a failed reload): a
    // surface in video memory is reloaded from its file or, blank, flagged
    // bLost; one in system memory is only restored.
    DDLOST_ARRAY,
    // The screens' own surfaces (the scene manager's, which stops at a failed
    // reload): flagged bLost, and reloaded from its file when it has one.
    DDLOST_OWNED,
};
// The one recovery of a single DirectDraw surface, for both: a record whose
// surface reports the loss is restored, then its picture brought back as
// rule (DDLOST_*) says. False when its reload failed.
bool DDRestoreLostSurface(DDSURFACEDATA* record, int rule);
