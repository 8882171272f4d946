/*
 * Support code for the display tests: a test window, pixel readback, BMP fixtures and the
 * DisplayTest fixture's lifetime. ReadPixel goes through ReadPixels, which picks the Direct3D or
 * DirectDraw reader by which surface pointer is loaded and locks the surface itself instead of
 * going through the code under test. SetUp must run before Up, because Up draws on the window
 * SetUp created. TearDown shuts the display down, checks that nothing was left registered, and
 * only then puts back the state captured in SetUp.
 */
#include "tests/gfx/gfx_support.h"

#include <d3d9.h>
#include <ddraw.h>

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "system/message_box.h"
#include "system/timing.h"
#include "gfx/d3d_backend.h"
#include "gfx/ddraw_backend.h"
#include "gfx/display.h"
#include "gfx/frame_present.h"
#include "gfx/display_report.h"
#include "gfx/palette_table.h"
#include "gfx/scene.h"
#include "gfx/surface.h"
#include "gfx/transparent_colour.h"
#include "tests/support/display_keeper.h"

HWND CreateTestWindow()
{
    // The class is registered once, by the first call; later windows reuse it.
    static ATOM atom = [] {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "GfxTestWindow";
        return RegisterClassExA(&wc);
    }();
    (void)atom;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    RECT rect = {0, 0, 640, 480};
    // AdjustWindowRect grows the rectangle by the caption and frame, so the client area stays 640
    // x 480.
    AdjustWindowRect(&rect, style, FALSE);
    HWND hwnd = CreateWindowExA(0, "GfxTestWindow", "gfx test", style, 20, 20, rect.right - rect.left,
                                rect.bottom - rect.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    return hwnd;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

namespace {

std::vector<uint32_t> ReadD3D(DDSURFACEDATA* sd, int x, int y, int width, int height)
{
    std::vector<uint32_t> out;
    IDirect3DSurface9* surface = sd->lpDT->lpSurface;
    D3DSURFACE_DESC desc = {};
    surface->GetDesc(&desc);
    IDirect3DSurface9* readable = surface;
    // A default-pool render target cannot be locked, so it is copied into a system-memory surface
    // first; the back buffer is excluded and locked directly.
    if (desc.Pool == D3DPOOL_DEFAULT && (desc.Usage & D3DUSAGE_RENDERTARGET) && sd != &Display.BackBuffer) {
        readable = nullptr;
        if (FAILED(Display.Device.Use()->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format,
                                                                     D3DPOOL_SYSTEMMEM, &readable, nullptr)) ||
            FAILED(Display.Device.Use()->GetRenderTargetData(surface, readable))) {
            ADD_FAILURE() << "GetRenderTargetData";
            if (readable) readable->Release();
            return out;
        }
    }
    D3DLOCKED_RECT lock = {};
    if (FAILED(readable->LockRect(&lock, nullptr, D3DLOCK_READONLY))) {
        ADD_FAILURE() << "LockRect";
    } else {
        // 32-bit formats give the whole pixel; any other format is read as a 16-bit word and
        // widened.
        const bool wide = desc.Format == D3DFMT_A8R8G8B8 || desc.Format == D3DFMT_X8R8G8B8;
        for (int row = y; row < y + height; ++row) {
            // Pitch is in bytes and can exceed width times pixel size, so rows are stepped by it.
            const BYTE* line = static_cast<const BYTE*>(lock.pBits) + row * lock.Pitch;
            for (int col = x; col < x + width; ++col)
                out.push_back(wide ? reinterpret_cast<const uint32_t*>(line)[col]
                                   : reinterpret_cast<const uint16_t*>(line)[col]);
        }
        readable->UnlockRect();
    }
    // Only the system-memory copy is released, never the surface that was passed in.
    if (readable != surface) readable->Release();
    return out;
}

std::vector<uint32_t> ReadDDraw(DDSURFACEDATA* sd, int x, int y, int width, int height)
{
    std::vector<uint32_t> out;
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    if (FAILED(sd->lpDD->lpSurface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr))) {
        ADD_FAILURE() << "DirectDraw Lock";
        return out;
    }
    const int bytes = desc.ddpfPixelFormat.dwRGBBitCount / 8;
    for (int row = y; row < y + height; ++row) {
        const BYTE* line = static_cast<const BYTE*>(desc.lpSurface) + row * desc.lPitch;
        for (int col = x; col < x + width; ++col) {
            uint32_t v = 0;
            // v starts at zero, so a 2- or 3-byte pixel fills only its low bytes, in little-endian
            // order.
            std::memcpy(&v, line + col * bytes, bytes);
            out.push_back(v);
        }
    }
    sd->lpDD->lpSurface->Unlock(nullptr);
    return out;
}

}  // namespace

std::vector<uint32_t> ReadPixels(DDSURFACEDATA* surface, int x, int y, int width, int height)
{
    // A scene may still be open, and it is ended before the surface is read.
    if (surface->lpDT && surface->lpDT->lpSurface) {
        DDEndScene();
        return ReadD3D(surface, x, y, width, height);
    }
    if (surface->lpDD && surface->lpDD->lpSurface) return ReadDDraw(surface, x, y, width, height);
    ADD_FAILURE() << "surface not loaded";
    // With no surface loaded, the result still has width x height entries, each the marker value.
    return std::vector<uint32_t>(width * height, 0xDEADBEEF);
}

uint32_t ReadPixel(DDSURFACEDATA* surface, int x, int y)
{
    std::vector<uint32_t> one = ReadPixels(surface, x, y, 1, 1);
    // An empty vector means the readback failed.
    return one.empty() ? 0xDEADBEEF : one[0];
}

void WriteBmp(const std::string& path, int width, int height, int bpp, const std::vector<uint32_t>& pixels,
              const std::vector<uint32_t>& palette)
{
    // Rows pad to 4 bytes: 20 pixels at 8 bits give (160 + 31) / 32 x 4 = 20, and 5 pixels at 24
    // bits give 16.
    const int stride = (width * bpp + 31) / 32 * 4;
    const int colours = bpp <= 8 ? 1 << bpp : 0;
    // 14-byte file header, 40-byte info header, then 4 bytes per table colour (256 at 8 bits, none
    // above 8).
    const int offset = 14 + 40 + colours * 4;
    std::vector<unsigned char> file(offset + stride * height, 0);
    auto put16 = [&](int at, int v) { file[at] = v & 255, file[at + 1] = (v >> 8) & 255; };
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = (v >> (8 * i)) & 255;
    };
    file[0] = 'B', file[1] = 'M';
    put32(2, file.size());
    put32(10, offset);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    put16(26, 1);
    put16(28, bpp);
    put32(34, stride * height);
    put32(46, colours);
    // Entries past the depth's colour count are dropped, and missing ones stay black.
    for (size_t i = 0; i < palette.size() && i < static_cast<size_t>(colours); ++i)
        put32(54 + 4 * i, palette[i] & 0xFFFFFF);
    for (int row = 0; row < height; ++row) {
        // BMP rows are bottom-up, so pixel row 0 goes to the last stored line.
        unsigned char* line = &file[offset + (height - 1 - row) * stride];
        for (int col = 0; col < width; ++col) {
            const uint32_t v = pixels[row * width + col];
            if (bpp < 8) {
                // Packed indices, the leftmost pixel in the high bits.
                const int shift = 8 - bpp - (col * bpp) % 8;
                // At 4 bits, column 0 gets shift 4 and column 1 gets shift 0; OR works because the
                // buffer starts zeroed.
                line[col * bpp / 8] |= static_cast<unsigned char>((v & ((1 << bpp) - 1)) << shift);
            } else if (bpp == 8) {
                line[col] = v & 255;
            } else {
                // At 32 bits only three bytes are written, and the fourth stays zero.
                const int b = bpp / 8;
                line[col * b] = v & 255;
                line[col * b + 1] = (v >> 8) & 255;
                line[col * b + 2] = (v >> 16) & 255;
            }
        }
    }
    // ASSERT_TRUE in a void function returns from it and fails the test when the write fails.
    ASSERT_TRUE(WriteFileBytes(path, file));
}

void WriteNoiseBmp(const std::string& path, int width, int height, uint32_t seed, int keyEvery, int keyAt)
{
    std::vector<uint32_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        // A linear congruential step, so the same seed always gives the same image.
        seed = seed * 1103515245 + 12345;
        pixels.push_back(i % keyEvery == keyAt ? 0 : (seed >> 8) & 0xFFFFFF);
    }
    WriteBmp(path, width, height, 24, pixels);
}

void DisplayTest::SetUp()
{
    // What the test's display leaves behind once it is down (the display
    // goes on pointing at the surface array it was given, the fixture's).
    KeepDisplay(m_DisplayState);
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    TraceLogInit(1, "EC_Game.txt");
    m_hWnd = CreateTestWindow();
    ASSERT_NE(m_hWnd, nullptr);
}

void DisplayTest::TearDown()
{
    // The display goes down before the checks, so they see what DDUnInit left behind.
    DDUnInit();
    EXPECT_EQ(Display.lpDTCon, nullptr);
    EXPECT_EQ(Display.lpDDCon, nullptr);
    EXPECT_TRUE(Display.RestoreList.empty());
    m_DisplayState.Restore();
    TraceLogInit(0, "EC_Game.txt");
    DestroyWindow(m_hWnd);
    // Nothing asked the player anything unless the test said so.
    EXPECT_TRUE(BoxCapture::texts.empty()) << BoxCapture::texts.front();
}

bool DisplayTest::Up(int d3d, int bpp, int windowed, int vsync)
{
    // DDInit's result goes straight to StartQueueing, which adds the first present only for the
    // queued case.
    return StartQueueing(
        d3d, DDInit(d3d != 0, m_hWnd, 640, 480, bpp, vsync, windowed, 1, 60, vsync, m_surfaces, m_params, 8, 0),
        m_Pacing);
}

bool DisplayTest::UpWithKey(int d3d)
{
    if (!Up(d3d)) return false;
    // Magenta as components is set after the display is up.
    DDSetTransmit(0xFF, 0x00, 0xFF);
    return true;
}

namespace {

// The logs are text files (CR LF on disk); the tests compare plain line feeds.
std::string WithoutCarriageReturns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

}  // namespace

std::string DisplayTest::ReportText() { return WithoutCarriageReturns(ReadFileText("Report_Game.txt")); }

std::string DisplayTest::TraceText()
{
    // A test that never traced gets an empty string.
    return FileExists("EC_Game.txt") ? WithoutCarriageReturns(ReadFileText("EC_Game.txt")) : std::string();
}

std::string BackEndName(const testing::TestParamInfo<int>& info)
{
    // 2 names the queued case, any other nonzero value Direct3D, and 0 DirectDraw.
    return info.param == kDirect3DQueued ? "Direct3DQueued" : info.param ? "Direct3D" : "DirectDraw";
}

bool StartQueueing(int d3d, bool up, cFramePacing& pacing)
{
    // In the queued case, coming up counts only if that first present returns 1.
    if (up && d3d == kDirect3DQueued) return DDPresent(0, pacing) == 1;
    return up;
}
