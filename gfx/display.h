#pragma once
// The display: one 640 by 480 back buffer that the whole game draws into, over
// Direct3D 9 (d3d_backend.h) or DirectDraw 7 (ddraw_backend.h), chosen once by
// DDInit. Every graphics operation tests lpDTCon first: non-null means
// Direct3D is active, otherwise DirectDraw (lpDDCon) is, or nothing is up.
//
// Promises of this seam:
// - DDInit brings one back end up and sets the display state below; a failed
//   DDInit leaves what it created until DDUnInit, and DDUnInit releases all of
//   it (both context pointers null afterwards), so a fall-back to the other
//   back end starts from nothing. A DDInit while a display is up releases that
//   display first.
// - DDUnInit releases the surface array given to DDInit and the library's own
//   records; it is safe to call when nothing or only part was created.
// - Under Direct3D every draw of a frame goes through the draw queue
//   (draw_queue.h) and reaches the device inside one device scene, opened by
//   the first draw played out (scene.h) and closed by DDPresent
//   (frame_present.h); every draw
//   played out sets the render target to its own target, and the play-out
//   sets lpDTCon->lpDefaultTarget back at its end.
#include <windows.h>

#include <list>
#include <memory>
#include <vector>

#include "system/com_ptr.h"
#include "gfx/batch.h"
#include "gfx/blend_table.h"
#include "gfx/direct3d_device.h"
#include "gfx/fade.h"
#include "gfx/locked_value.h"
#include "gfx/surface_record.h"

// The back ends' contexts (display_context.h creates them; the records are
// defined in d3d_backend.h and ddraw_backend.h).
struct DTCONTEXT;
struct DDCONTEXT;
class Font;

// Shifts and masks of one pixel format: a component is (pixel >> shift) & mask.
struct COLORSHIFTS {
    int nRedShift, nGreenShift, nBlueShift, nAlphaShift;
    int nRedMask, nGreenMask, nBlueMask, nAlphaMask;
};

// Everything the graphics library knows of the display that is up: its
// settings, its back end's objects, the surfaces the game draws into and the
// colour tables. One object for the whole run (Display).
//
// Threads, unless a member says otherwise: written by the window thread
// (DDInit at start-up and in a restore the drawing thread waits for,
// DDUnInit at shut-down) while no other thread draws; read by every thread
// that draws or presents (the game thread, or the pause or ranking thread
// while the game thread waits for it).
struct DISPLAY {
    // Made and destroyed where the back ends' contexts are complete
    // (display_context.cpp).
    DISPLAY();
    ~DISPLAY();
    DISPLAY(const DISPLAY&) = delete;
    DISPLAY& operator=(const DISPLAY&) = delete;

    // Pixels of textures (Direct3D) or of every surface (DirectDraw).
    COLORSHIFTS SurfaceFormat = {};
    // The Direct3D back buffer at 16 bits (R5G6B5 in full screen).
    COLORSHIFTS DisplayFormat = {};

    // Display state, set by DDInit and read across the library.
    int bDirect3D = 0;      // back end asked of DDInit: decides which back-end record a surface gets
    HWND hDDWnd = nullptr;  // window the display belongs to
    int nScreenWidth = 0, nScreenHeight = 0;
    int nBpp = 0;                             // 8, 16, 24 or 32 (Direct3D: 16 or 32)
    int bWindowMode = 0;                      // 1 window, 0 full screen
    int bVSync = 0;                           // Direct3D clears it when the display cannot run at 60 Hz
    int nRefreshRate = 0;                     // DirectDraw full-screen refresh rate
    int bSetRefreshRate = 0;                  // DirectDraw: first ask the mode with nRefreshRate
    DDSURFACEDATA* lpSurfaceArray = nullptr;  // the game's fixed surfaces, kept for DDLoadSurfaces and DDUnInit
    DDSURFACEPARAM* lpSurfaceParams = nullptr;
    int nSurfaceCount = 0;
    int bDDInit = 0;      // 1 once DDInit has succeeded (stays 1 after DDUnInit)
    int bDDCreated = 0;   // likewise
    int nDesktopBpp = 0;  // DirectDraw window mode: the desktop's depth
    // 1 from a full-screen DDInit until DDUnInit: message boxes then go
    // through the display's dialog mode (dialog_mode.h).
    int bFullScreenBoxes = 0;
    // DirectDraw window mode: the client rectangle in screen coordinates, where
    // the back buffer is shown. Written by the window thread (DDInit, WM_MOVE);
    // read by every thread that presents (game, pause, ranking) and by WM_PAINT.
    cLockedValue<RECT> rcClient;

    // The active back end's context: exactly one is non-null while the
    // display is up, and every graphics operation tests lpDTCon (Direct3D)
    // first. Views of the contexts held below: set by the Create functions of
    // display_context.h, null after the Delete ones.
    DTCONTEXT* lpDTCon = nullptr;
    DDCONTEXT* lpDDCon = nullptr;

    // The back ends' objects, each held here alone: created by DDInit and
    // released by DDUnInit in a fixed order (a display never taken down goes
    // with this object at the program's end).
    // Direct3D: the device is reset by the window thread while the drawing
    // thread waits. It is reached through its owner only, which flushes the
    // draw queue first (direct3d_device.h).
    cComPtr<IDirect3D9> lpDirect3D;
    cDirect3DDevice Device;
    // DirectDraw: also used by the window thread's WM_PAINT and palette
    // realisation.
    cComPtr<IDirectDraw7> lpDirectDraw;
    cComPtr<IDirectDrawPalette> lpDDPalette;
    cComPtr<IDirectDrawClipper> lpClipper;  // window mode only
    // The owners of the contexts that lpDTCon and lpDDCon view; only
    // display_context.cpp changes them. After the objects above, so that a
    // display never taken down lets go of its context first.
    std::unique_ptr<DTCONTEXT> DTContext;
    std::unique_ptr<DDCONTEXT> DDContext;

    // What the game draws into. Changed by the window thread only at start-up,
    // in a restore the drawing thread waits for (WM_GAME_RESTORE) and at
    // shut-down.
    DDSURFACEDATA BackBuffer;
    // Direct3D: render-target textures of the back buffer's size. VirBackBuffer
    // stands in for BackBuffer while a screen effect transforms the whole frame.
    DDSURFACEDATA VirBackBuffer;
    DDSURFACEDATA WorkSD;
    // DirectDraw: the primary surface and a system-memory work surface of the screen's size.
    DDSURFACEDATA PrimarySD;
    DDSURFACEDATA DDWorkSD;

    // The game's colour tables (palette_table.h): {peRed, peGreen, peBlue,
    // peFlags}. Under DirectDraw at 16 bits the components are the display's
    // own channel values (0..31 / 0..63), packed unchanged. Changed by the
    // window thread only at start-up, in a restore and at shut-down; else by
    // the drawing thread.
    PALETTEENTRY Palette[256] = {};
    PALETTEENTRY ShownPalette[256] = {};
    // The transparent colour as a pixel value: DirectDraw 8-bit index, 16-bit
    // packed pixel, 32-bit pixel (the DirectDraw colour key); Direct3D 32-bit 0.
    DWORD dwTransmit = 0;

    // Direct3D: the surfaces to re-create after a device reset (surface.h).
    std::vector<DDSURFACEDATA*> RestoreList;

    // Direct3D: the batches being collected and the vertices of the run being
    // drawn (batch.h). Threads: the thread that runs the
    // frame (game, or pause or ranking while the game thread waits for it).
    DRAWBATCHES Batches;

    // The angles of the screen-change fades (fade.h). Threads: the thread
    // that runs the frame, as Batches.
    FADEANGLES FadeAngles;

    // The 8-bit mixing table (blend_table.h): all zero until a table is
    // loaded. Threads: loaded by the thread that loads a colour set (the
    // window thread at start-up, the game thread from the options) while
    // nothing draws with it; read by the drawing thread.
    BYTE BlendTable[kBlendTableSize] = {};

    // Every font created, in order of creation; the recovery walks it
    // (font.h). Fonts leave it when they are destroyed: the program's own
    // fonts (SurfaceTables) go before the display at the program's end
    // (gfx/global_objects.cpp). Threads: fonts are made and released by the
    // window thread at start-up and shut-down; the recovery walks the list on
    // the window thread while the drawing thread waits for it.
    std::list<Font*> FontList;
};
extern DISPLAY Display;

// bD3D 1 Direct3D, 0 DirectDraw; windowed 1 window, 0 full screen;
// backBuffers 1 asks DirectDraw for one back buffer, any other value for two;
// surfaces/params/count: the game's surface array and its descriptor table.
// Writes "VSync : %d" first. True when the display is up.
bool DDInit(int bD3D, HWND hwnd, int width, int height, int bpp, int vsync, int windowed, int backBuffers,
            int refreshRate, int setRefreshRate, DDSURFACEDATA* surfaces, DDSURFACEPARAM* params, int count,
            int reserved);
void DDUnInit();

// Direct3D only: turns the virtual back buffer on or off. Turning it off copies
// what was drawn into VirBackBuffer onto BackBuffer first. Draws take their
// target as it is redirected when they are made: the queue holds the surface
// they go to.
void DDSetVirBackBuffer(int on);
// While the virtual back buffer is on, replaces a pointer to BackBuffer by
// VirBackBuffer and returns 1; otherwise 0 and no change.
int DDRedirectBackBuffer(DDSURFACEDATA** surface);
// Copies source onto target, opaque (BackBuffer <- VirBackBuffer).
void DDCopyVirBackBuffer(DDSURFACEDATA* target, DDSURFACEDATA* source);
