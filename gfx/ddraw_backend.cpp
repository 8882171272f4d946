/*
 * Sets up the DirectDraw display for full screen or a window. Both paths size PrimarySD,
 * BackBuffer and DDWorkSD, then create the DirectDraw object and the primary surface. The back
 * buffer is attached to the primary in full screen and is a separate surface in a window. The work
 * surface and a 256-entry palette come next. At 8 bits the palette is attached; at higher depths
 * the pixel layout is read instead. A window also gets a clipper. Each step returns its own error
 * code and stops the set-up, leaving what was already made. DDCheckInitResult turns those codes
 * into a trace line.
 */
#include "gfx/ddraw_backend.h"

#include "base/log.h"
#include "gfx/dialog_mode.h"
#include "gfx/display.h"
#include "gfx/surface.h"

namespace {

// Only DDWorkSD is marked with nDDMemory 1; the primary and the back buffer get 0.
void SetDisplaySurfaceSizes(int width, int height)
{
    for (DDSURFACEDATA* sd : {&Display.PrimarySD, &Display.BackBuffer, &Display.DDWorkSD}) {
        sd->nWidth = sd->nTexWidth = width;
        sd->nHeight = sd->nTexHeight = height;
    }
    Display.PrimarySD.nDDMemory = 0;
    Display.BackBuffer.nDDMemory = 0;
    Display.DDWorkSD.nDDMemory = 1;
}

int CreateDirectDrawObject(HWND hwnd, DWORD cooperation)
{
    if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(Display.lpDirectDraw.Put()), IID_IDirectDraw7,
                                  nullptr))) {
        Display.lpDirectDraw.Abandon();
        ReportLog("DirectDrawCreateEx Err");
        return CREATEEX_ERR;
    }
    // The cooperation level is the only difference at this step: exclusive full screen, or normal
    // for a window.
    if (FAILED(Display.lpDirectDraw->SetCooperativeLevel(hwnd, cooperation))) {
        ReportLog("SetCooperativeLevel Err");
        return SETCOOPLEVEL_ERR;
    }
    return DDINIT_OK;
}

int CreatePrimary(DDSURFACEDESC2& desc)
{
    DDAllocDT(&Display.PrimarySD);
    if (FAILED(Display.lpDirectDraw->CreateSurface(&desc, Display.PrimarySD.lpDD->lpSurface.Put(), nullptr))) {
        Display.PrimarySD.lpDD->lpSurface.Abandon();
        ReportLog("Primary CreateSurface Err");
        return CREATESURFACE_ERR;
    }
    return DDINIT_OK;
}

int CreatePaletteObject(PALETTEENTRY* entries)
{
    if (FAILED(Display.lpDirectDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, Display.lpDDPalette.Put(),
                                                   nullptr))) {
        Display.lpDDPalette.Abandon();
        ReportLog("CreatePalette Err");
        return CREATEPALETTE_ERR;
    }
    return DDINIT_OK;
}

// At 8 bits the palette object is the display's; above, the pixel layout is read.
int AttachPaletteOrReadFormat(int depth)
{
    // The depth is the requested one in full screen and the desktop's in a window.
    if (depth <= 8) {
        if (FAILED(Display.PrimarySD.lpDD->lpSurface->SetPalette(Display.lpDDPalette))) {
            ReportLog("SetPalette Err");
            return SETPALETTE_ERR;
        }
    } else {
        // The shifts are written into Display.SurfaceFormat, so DDGetColorShifts must find the
        // primary surface already made.
        DDGetColorShifts(&Display.SurfaceFormat);
    }
    return DDINIT_OK;
}

}  // namespace

int DDInitFullScreen(HWND hwnd, int width, int height, int bpp, int backBuffers)
{
    SetDisplaySurfaceSizes(width, height);
    int code = CreateDirectDrawObject(hwnd, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWREBOOT);
    if (code != DDINIT_OK) return code;

    HRESULT hr = DDERR_GENERIC;
    // hr starts as a failure, so without bSetRefreshRate the first attempt is skipped and the mode
    // is set at the default rate (0). With the flag, a refused rate falls back to the default.
    if (Display.bSetRefreshRate) hr = Display.lpDirectDraw->SetDisplayMode(width, height, bpp, Display.nRefreshRate, 0);
    if (FAILED(hr)) hr = Display.lpDirectDraw->SetDisplayMode(width, height, bpp, 0, 0);
    if (FAILED(hr)) {
        ReportLog("SetDisplayMode Err");
        return SETDISPLAYMODE_ERR;
    }

    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    // Any count other than 1, including 0, gives two back buffers.
    desc.dwBackBufferCount = backBuffers == 1 ? 1 : 2;
    if ((code = CreatePrimary(desc)) != DDINIT_OK) return code;

    // The record must exist before GetAttachedSurface writes the flipping chain's back buffer into
    // it.
    DDAllocDT(&Display.BackBuffer);
    DDSCAPS2 caps = {};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    if (FAILED(
            Display.PrimarySD.lpDD->lpSurface->GetAttachedSurface(&caps, Display.BackBuffer.lpDD->lpSurface.Put()))) {
        Display.BackBuffer.lpDD->lpSurface.Abandon();
        ReportLog("GetAttachedSurface Err");
        return GETATTACHEDSURFACE_ERR;
    }
    if (!DDCreateSurface(&Display.DDWorkSD, width, height, 0, 1, 0, 0, 0)) return CREATESURFACE_ERR;

    PALETTEENTRY entries[256];
    // Every entry is (i, i, 0) with PC_RESERVED; entry 0 alone then gets blue 255.
    for (int i = 0; i < 256; ++i) entries[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), 0, PC_RESERVED};
    entries[0].peBlue = 255;
    if ((code = CreatePaletteObject(entries)) != DDINIT_OK) return code;
    if ((code = AttachPaletteOrReadFormat(bpp)) != DDINIT_OK) return code;

    HideCursor();
    return DDINIT_OK;
}

int DDInitWindow(HWND hwnd)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    // RECT's left/top and right/bottom pairs are each converted as a POINT to screen coordinates.
    // Both corners shift by the same amount, so the width and height below are unchanged.
    ClientToScreen(hwnd, reinterpret_cast<POINT*>(&client.left));
    ClientToScreen(hwnd, reinterpret_cast<POINT*>(&client.right));
    Display.rcClient.Store(client);
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    SetDisplaySurfaceSizes(width, height);
    HDC dc = GetDC(hwnd);
    // The desktop depth, not a requested one, decides between the palette and the layout read
    // below.
    Display.nDesktopBpp = GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(hwnd, dc);

    int code = CreateDirectDrawObject(hwnd, DDSCL_NORMAL);
    if (code != DDINIT_OK) return code;

    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if ((code = CreatePrimary(desc)) != DDINIT_OK) return code;

    if (!DDCreateSurface(&Display.BackBuffer, width, height, 0, 0, 0, 0, 0)) return CREATESURFACE_ERR;
    if (!DDCreateSurface(&Display.DDWorkSD, width, height, 0, 1, 0, 0, 0)) return CREATESURFACE_ERR;

    // The entries outside 10..245 name the system palette's own colours.
    PALETTEENTRY entries[256];
    // With PC_EXPLICIT, the low word of an entry holds a hardware palette index, here i in peRed.
    for (int i = 0; i < 256; ++i) {
        if (i >= 10 && i <= 245)
            entries[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), 0, PC_RESERVED};
        else
            entries[i] = {static_cast<BYTE>(i), 0, 0, PC_EXPLICIT};
    }
    if ((code = CreatePaletteObject(entries)) != DDINIT_OK) return code;
    if ((code = AttachPaletteOrReadFormat(Display.nDesktopBpp)) != DDINIT_OK) return code;

    // The clipper is tied to the window and set on the primary, so drawing onto the screen stays
    // inside the window.
    if (FAILED(Display.lpDirectDraw->CreateClipper(0, Display.lpClipper.Put(), nullptr))) {
        Display.lpClipper.Abandon();
        ReportLog("CreateClipper Err");
        return CLIPPER_ERR;
    }
    if (FAILED(Display.lpClipper->SetHWnd(0, hwnd))) {
        ReportLog("SetHWnd Err");
        return SETHWND_ERR;
    }
    if (FAILED(Display.PrimarySD.lpDD->lpSurface->SetClipper(Display.lpClipper))) {
        ReportLog("SetClipper Err");
        return SETCLIPPER_ERR;
    }
    // Shows the cursor until its display count is no longer negative, however often it was hidden.
    while (ShowCursor(TRUE) < 0) {}
    return DDINIT_OK;
}

// Returns false, with the code's name traced, only for the listed error codes; DDINIT_OK and any
// unlisted value give true.
bool DDCheckInitResult(int code)
{
    const char* name = nullptr;
    switch (code) {
    case CREATEEX_ERR: name = "CREATEEX_ERR"; break;
    case SETCOOPLEVEL_ERR: name = "SETCOOPLEVEL_ERR"; break;
    case SETDISPLAYMODE_ERR: name = "SETDISPLAYMODE_ERR"; break;
    case CREATESURFACE_ERR: name = "CREATESURFACE_ERR"; break;
    case GETATTACHEDSURFACE_ERR: name = "GETATTACHEDSURFACE_ERR"; break;
    case CREATEPALETTE_ERR: name = "CREATEPALETTE_ERR"; break;
    case SETPALETTE_ERR: name = "SETPALETTE_ERR"; break;
    case CLIPPER_ERR: name = "CLIPPER_ERR"; break;
    case SETHWND_ERR: name = "SETHWND_ERR"; break;
    case SETCLIPPER_ERR: name = "SETCLIPPER_ERR"; break;
    default: return true;
    }
    TraceLog(name);
    return false;
}

void DDGetColorShifts(COLORSHIFTS* format)
{
    // Under Direct3D, without a primary surface, or when GetPixelFormat fails, the format is left
    // unchanged.
    if (Display.lpDTCon || !Display.PrimarySD.lpDD || !Display.PrimarySD.lpDD->lpSurface) return;
    DDPIXELFORMAT pf = {};
    pf.dwSize = sizeof pf;
    if (FAILED(Display.PrimarySD.lpDD->lpSurface->GetPixelFormat(&pf))) return;
    const DWORD masks[3] = {pf.dwRBitMask, pf.dwGBitMask, pf.dwBBitMask};
    int* shifts[3] = {&format->nRedShift, &format->nGreenShift, &format->nBlueShift};
    int* outMasks[3] = {&format->nRedMask, &format->nGreenMask, &format->nBlueMask};
    for (int c = 0; c < 3; ++c) {
        int shift = 0;
        // The shift is the count of zero bits below the mask's lowest set bit. For R5G6B5, red
        // 0xF800 gives shift 11 and mask 31; green 0x07E0 gives shift 5 and mask 63.
        for (DWORD bit = 0; bit < pf.dwRGBBitCount && bit < 32; ++bit) {
            if (masks[c] & (1u << bit)) break;
            ++shift;
        }
        *shifts[c] = shift;
        *outMasks[c] = static_cast<int>(shift < 32 ? masks[c] >> shift : 0);
    }
}
