#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/log.h"
#include "system/timing.h"
#include "gfx/d3d_backend.h"
#include "gfx/ddraw_backend.h"
#include "gfx/dialog_mode.h"
#include "gfx/display.h"
#include "gfx/frame_present.h"
#include "gfx/frame_settle.h"
#include "gfx/display_report.h"
#include "gfx/blit.h"
#include "gfx/fill.h"
#include "gfx/recovery.h"
#include "gfx/scene.h"
#include "gfx/surface_lock.h"
#include "gfx/surface.h"
#include "tests/support/fake_machine.h"
#include "tests/support/program_state.h"
#include "tests/gfx/font_support.h"
#include "tests/gfx/gfx_support.h"

TEST_F(DisplayTest, Direct3DWindowComesUpWithItsLinesAndRecordsAndGoesDownCompletely)
{
    ASSERT_TRUE(Up(1, 32, 1, 1));
    ASSERT_NE(Display.lpDTCon, nullptr);
    EXPECT_EQ(Display.lpDDCon, nullptr);
    EXPECT_EQ(Display.bDDInit, 1);
    const std::string report = ReportText();
    EXPECT_TRUE(Has(report, "VSync : 1\n")) << report;
    EXPECT_TRUE(Has(report, "Device HAL-HARD\nX8R8G8B8\n") || Has(report, "Device HAL-SOFT\nX8R8G8B8\n")) << report;
    EXPECT_TRUE(Has(report, "RefreshRate : ")) << report;

    EXPECT_EQ(Display.lpDTCon->fmtTexture, D3DFMT_A8R8G8B8);
    EXPECT_EQ(Display.SurfaceFormat.nRedShift, 16);
    EXPECT_EQ(Display.SurfaceFormat.nAlphaMask, 255);
    EXPECT_EQ(Display.lpDTCon->nAlphaOp, D3DTOP_SELECTARG1);
    EXPECT_EQ(Display.lpDTCon->dwVertexColor, 0xFFFFFFFFu);
    EXPECT_EQ(Display.lpDTCon->d3dpp.Flags, static_cast<DWORD>(D3DPRESENTFLAG_LOCKABLE_BACKBUFFER));

    EXPECT_STREQ(Display.BackBuffer.szSurfaceType, "BackBuffer");
    EXPECT_EQ(Display.BackBuffer.lpDT->nId, 0);
    EXPECT_EQ(Display.BackBuffer.nWidth, 640);
    EXPECT_EQ(Display.BackBuffer.nHeight, 480);
    EXPECT_STREQ(Display.VirBackBuffer.szSurfaceType, "VirBackBuffer");
    EXPECT_STREQ(Display.WorkSD.szSurfaceType, "WorkSD");
    EXPECT_EQ(Display.VirBackBuffer.lpDT->nId, 1);
    EXPECT_EQ(Display.WorkSD.lpDT->nId, 2);
    EXPECT_EQ(Display.lpDTCon->nSurfaceId, 3);
    EXPECT_TRUE(Display.VirBackBuffer.lpDT->bRenderTarget && Display.WorkSD.lpDT->bRenderTarget);
    EXPECT_EQ(Display.lpDTCon->lpDefaultTarget, &Display.VirBackBuffer);
    ASSERT_EQ(Display.RestoreList.size(), 2u);
    EXPECT_EQ(Display.RestoreList[0], &Display.VirBackBuffer);
    EXPECT_EQ(Display.RestoreList[1], &Display.WorkSD);

    // The frame: a fill, then the present closes the scene.
    DDFill(&Display.BackBuffer, 0xFF102030);
    EXPECT_EQ(Display.lpDTCon->bInScene, 1);
    EXPECT_EQ(DDPresent(60, m_Pacing), 1);
    EXPECT_EQ(Display.lpDTCon->bInScene, 0);

    DDUnInit();
    EXPECT_EQ(Display.lpDTCon, nullptr);
    EXPECT_FALSE(Display.Device);
    EXPECT_EQ(Display.lpDirect3D, nullptr);
    EXPECT_EQ(Display.BackBuffer.lpDT, nullptr);
    EXPECT_TRUE(Display.RestoreList.empty());
    DDUnInit();  // a second time does nothing
    EXPECT_EQ(Display.bDDInit, 1);
}

// Direct3D frames come at 60 a second with VSync on or off: a device asked
// to wait for the refresh that does not (the virtual display here has no
// refresh to wait for) must not let the game run as fast as it draws. 31
// presents span 30 frame times, 500 ms, and more only where the refresh
// adds its own wait.
TEST_F(DisplayTest, Direct3DPresentsAtTheFrameRateWhetherOrNotTheRefreshIsWaitedFor)
{
    for (int vsync : {1, 0}) {
        SCOPED_TRACE(vsync);
        ASSERT_TRUE(Up(1, 32, 1, vsync));
        const DWORD start = timeGetTime();
        m_Pacing = cFramePacing{};
        for (int frame = 0; frame < 31; ++frame) {
            DDFill(&Display.BackBuffer, 0xFF000000u | static_cast<DWORD>(frame));
            ASSERT_EQ(DDPresent(60, m_Pacing), 1);
        }
        EXPECT_GE(timeGetTime() - start, 500u);
        DDUnInit();
    }
}

TEST_F(DisplayTest, DirectDrawWindowComesUpWithAWindowedBackBufferAndClipper)
{
    ASSERT_TRUE(Up(0, 32, 1, 0));
    ASSERT_NE(Display.lpDDCon, nullptr);
    EXPECT_EQ(Display.lpDTCon, nullptr);
    EXPECT_TRUE(Has(ReportText(), "VSync : 0\n"));
    EXPECT_NE(Display.lpDirectDraw, nullptr);
    EXPECT_NE(Display.lpClipper, nullptr);
    EXPECT_NE(Display.lpDDPalette, nullptr);
    ASSERT_NE(Display.PrimarySD.lpDD, nullptr);
    ASSERT_NE(Display.BackBuffer.lpDD, nullptr);
    ASSERT_NE(Display.DDWorkSD.lpDD, nullptr);
    EXPECT_EQ(Display.BackBuffer.nWidth, 640);
    EXPECT_EQ(Display.BackBuffer.nHeight, 480);
    EXPECT_EQ(Display.DDWorkSD.nDDMemory, 1);
    EXPECT_EQ(Display.rcClient.Load().right - Display.rcClient.Load().left, 640);
    EXPECT_EQ(Display.nDesktopBpp, 32);
    // The desktop's 8-8-8 layout read from the primary surface.
    EXPECT_EQ(Display.SurfaceFormat.nRedShift, 16);
    EXPECT_EQ(Display.SurfaceFormat.nGreenShift, 8);
    EXPECT_EQ(Display.SurfaceFormat.nBlueShift, 0);
    EXPECT_EQ(Display.SurfaceFormat.nRedMask, 255);
    EXPECT_EQ(DDPresent(60, m_Pacing), 1);
    // A blank surface starts filled with palette colour 0.
    EXPECT_EQ(ReadPixel(&Display.BackBuffer, 639, 479) & 0xFFFFFF, 0u);

    DDUnInit();
    EXPECT_EQ(Display.lpDDCon, nullptr);
    EXPECT_EQ(Display.lpDirectDraw, nullptr);
    EXPECT_EQ(Display.lpClipper, nullptr);
    EXPECT_EQ(Display.BackBuffer.lpDD, nullptr);
    EXPECT_EQ(Display.PrimarySD.lpDD, nullptr);
}

TEST_F(DisplayTest, ADirectDrawObjectWithReferencesLeftIsReportedAndForgotten)
{
    ASSERT_TRUE(Up(0));
    IDirectDraw7* kept = Display.lpDirectDraw;
    kept->AddRef();
    DDUnInit();
    EXPECT_EQ(Display.lpDirectDraw, nullptr);
    EXPECT_EQ(Display.lpDDCon, nullptr);
    ASSERT_EQ(BoxCapture::texts.size(), 1u);
    EXPECT_EQ(BoxCapture::texts[0], "DirectDraw|解放漏れがあります");
    BoxCapture::texts.clear();
    EXPECT_EQ(kept->Release(), 0u);
}

// A second start while a display is up releases the old one first and leaves
// a working display, whichever back ends are involved.
TEST_F(DisplayTest, ASecondInitReleasesTheOldDisplayFirstAndKeepsTheNewOne)
{
    const struct {
        int first, second;
    } rows[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.first << " then " << row.second);
        ASSERT_TRUE(Up(row.first));
        ASSERT_TRUE(Up(row.second));
        EXPECT_EQ(Display.lpDTCon != nullptr, row.second == 1);
        EXPECT_EQ(Display.lpDDCon != nullptr, row.second == 0);
        DDFillRect(&Display.BackBuffer, 1, 2, 3, 4, 0xFF00FF00);
        EXPECT_EQ(ReadPixel(&Display.BackBuffer, 2, 3) & 0xFFFFFF, 0x00FF00u);
        EXPECT_EQ(Display.RestoreList.size(), row.second == 1 ? 2u : 0u);
        DDUnInit();
    }
}

TEST_F(DisplayTest, FailedDirect3DStartsLeaveNothingAndDirectDrawComesUpInstead)
{
    // A driver below DirectX 9, then a depth Direct3D does not offer.
    {
        ProgramState oldDriver;
        OverrideMachine(oldDriver, &MACHINE::DriverVersion, [] { return 8; });
        EXPECT_FALSE(Up(1, 32));
        EXPECT_TRUE(Has(ReportText(), "ビデオカードのドライバがDirectX9をサポートしていません！ 8\n"));
        EXPECT_EQ(Display.lpDirect3D, nullptr);
    }

    EXPECT_FALSE(Up(1, 24));
    EXPECT_NE(Display.lpDTCon, nullptr);  // what was made stays until DDUnInit
    DDUnInit();
    EXPECT_EQ(Display.lpDTCon, nullptr);
    EXPECT_EQ(Display.lpDirect3D, nullptr);
    ASSERT_TRUE(Up(0, 24));
    EXPECT_NE(Display.lpDDCon, nullptr);
    EXPECT_EQ(Display.nBpp, 24);
}

TEST_F(DisplayTest, InitResultCodesNameTheFailedStep)
{
    const struct {
        int code;
        bool ok;
        const char* name;
    } rows[] = {
        {0, true, nullptr},
        {1, false, "CREATEEX_ERR"},
        {2, false, "SETCOOPLEVEL_ERR"},
        {3, false, "SETDISPLAYMODE_ERR"},
        {4, false, "CREATESURFACE_ERR"},
        {5, false, "GETATTACHEDSURFACE_ERR"},
        {6, false, "CREATEPALETTE_ERR"},
        {7, false, "SETPALETTE_ERR"},
        {8, true, nullptr},
        {9, true, nullptr},
        {10, false, "CLIPPER_ERR"},
        {11, false, "SETHWND_ERR"},
        {12, false, "SETCLIPPER_ERR"},
        {13, true, nullptr},
    };
    std::string expected;
    for (const auto& row : rows) {
        EXPECT_EQ(DDCheckInitResult(row.code), row.ok) << row.code;
        if (row.name) expected += std::string(row.name) + "\n";
    }
    EXPECT_EQ(TraceText(), expected);
}

// The virtual display has one mode; full screen may be refused, which must be
// reported and leave a display that DDUnInit takes down. A display that
// accepts it is taken over: such tests run one at a time (*OnDesktop).
class FullScreenOnDesktop : public DisplayTest, public testing::WithParamInterface<int> {};

TEST_P(FullScreenOnDesktop, IsAttemptedAndARefusedModeIsReportedNotFatal)
{
    const int d3d = GetParam();
    if (Up(d3d, 32, 0)) {
        DDFillRect(&Display.BackBuffer, 0, 0, 8, 8, 0xFF0000FF);
        EXPECT_EQ(ReadPixel(&Display.BackBuffer, 7, 7) & 0xFFFFFF, 0x0000FFu);
    } else if (d3d) {
        EXPECT_TRUE(Has(TraceText(), "CreateDevice Err\n")) << ReportText() << "--" << TraceText();
    } else {
        EXPECT_TRUE(Has(ReportText(), "SetDisplayMode Err\n") || Has(TraceText(), "_ERR\n"))
            << ReportText() << "--" << TraceText();
    }
    DDUnInit();
    EXPECT_EQ(Display.lpDTCon, nullptr);
    EXPECT_EQ(Display.lpDDCon, nullptr);
    EXPECT_EQ(Display.lpDirectDraw, nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, FullScreenOnDesktop, testing::Values(1, 0));

// The name entry is asked for in the middle of a frame, the back buffer half
// drawn (red here over the blue frame shown). In a window the dialog mode
// switches nothing, and its end shows nothing: the window goes on showing the
// frame presented last until the next one, never the half-drawn one. Read off
// the screen, so one at a time (*OnDesktop).
class DialogModeOnDesktop : public DisplayTest, public testing::WithParamInterface<int> {};

TEST_P(DialogModeOnDesktop, EndingItInAWindowShowsNoHalfDrawnFrame)
{
    const int d3d = GetParam();
    ASSERT_TRUE(Up(d3d));
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    POINT centre{320, 240};
    ClientToScreen(m_hWnd, &centre);
    auto onScreen = [&] {
        HDC screen = GetDC(nullptr);
        const COLORREF c = GetPixel(screen, centre.x, centre.y);
        ReleaseDC(nullptr, screen);
        return c;
    };
    // Presented (under DirectDraw, copied to the window as the game does)
    // until it shows: Wine hands the present to a thread of its own, and the
    // window's first painting may come after it.
    const COLORREF shown = RGB(0x30, 0x60, 0xC0);
    for (DWORD start = GetTickCount(); onScreen() != shown && GetTickCount() - start < 5000; Sleep(50)) {
        DDFill(&Display.BackBuffer, 0xFF3060C0);
        if (d3d) {
            DDPresent(60, m_Pacing);
        } else {
            RECT client = Display.rcClient.Load();
            Display.PrimarySD.lpDD->lpSurface->Blt(&client, Display.BackBuffer.lpDD->lpSurface, nullptr, DDBLT_WAIT,
                                                   nullptr);
        }
    }
    ASSERT_EQ(onScreen(), shown);
    DDFillRect(&Display.BackBuffer, 0, 0, 640, 480, 0xFFFF0000);
    EXPECT_EQ(DDSetDialogBoxMode(1), 1);
    EXPECT_EQ(DDSetDialogBoxMode(0), 1);
    Sleep(500);
    EXPECT_EQ(onScreen(), shown);
    DDUnInit();
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, DialogModeOnDesktop, testing::Values(1, 0), BackEndName);

TEST_F(DisplayTest, DisplayReportDescribesEitherBackEnd)
{
    // Direct3D's start-up asks the diagnostics for the driver's version, as the
    // game's does (the tests' entry answers it without them).
    ProgramState driver;
    OverrideMachine(driver, &MACHINE::DriverVersion, GetDDIVersion);
    ASSERT_TRUE(Up(1));
    ASSERT_EQ(ReportDisplayInfo(1), 1);
    std::string report = ReportText();
    EXPECT_TRUE(Has(report, "Mode : Window\nBpp : 32\n")) << report;
    EXPECT_TRUE(Has(report, "TextureMem : ")) << report;
    EXPECT_TRUE(Has(report, "---デバイス0\n")) << report;
    EXPECT_TRUE(Has(report, "TextureMaxSize : (")) << report;
    EXPECT_TRUE(Has(report, "RE-SU○ RE-TE○ \n")) << report;
    EXPECT_FALSE(Has(report, "VRAM Total"));

    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    ASSERT_TRUE(Up(0));
    ASSERT_EQ(ReportDisplayInfo(1), 1);
    report = ReportText();
    EXPECT_TRUE(report.rfind("VSync : 0\nMode : Window\nBpp : 32\nVRAM Total : ", 0) == 0) << report;
    EXPECT_TRUE(Has(report, "\nRR : ")) << report;
    EXPECT_FALSE(Has(report, "TextureMem"));
    int total = -1, free = -1;
    GetVideoMemoryMB(&total, &free);
    EXPECT_GE(total, 0);
    EXPECT_LE(free, total);
    DDUnInit();
    GetVideoMemoryMB(&total, &free);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(free, 0);
    EXPECT_GT(GetDDIVersion(), 0);
}

TEST_F(DisplayTest, VirtualBackBufferCollectsTheFrameAndReachesTheBackBufferWhenTurnedOff)
{
    ASSERT_TRUE(Up(1));
    DDFill(&Display.BackBuffer, 0xFF000000);
    DDSetVirBackBuffer(1);
    EXPECT_EQ(Display.lpDTCon->lpDefaultTarget, &Display.BackBuffer);
    DDSURFACEDATA* target = &Display.BackBuffer;
    EXPECT_EQ(DDRedirectBackBuffer(&target), 1);
    EXPECT_EQ(target, &Display.VirBackBuffer);

    DDFillRect(&Display.BackBuffer, 10, 10, 20, 20, 0xFFFF0000);  // lands in VirBackBuffer
    EXPECT_EQ(ReadPixel(&Display.BackBuffer, 15, 15) & 0xFFFFFF, 0u);
    EXPECT_EQ(ReadPixel(&Display.VirBackBuffer, 15, 15), 0xFFFF0000u);

    DDSetVirBackBuffer(0);
    EXPECT_EQ(Display.lpDTCon->lpDefaultTarget, &Display.VirBackBuffer);
    EXPECT_EQ(ReadPixel(&Display.BackBuffer, 15, 15) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(ReadPixel(&Display.BackBuffer, 30, 30) & 0xFFFFFF, 0u);
    target = &Display.BackBuffer;
    EXPECT_EQ(DDRedirectBackBuffer(&target), 0);

    // Turning it on again copies nothing.
    DDFillRect(&Display.VirBackBuffer, 0, 0, 640, 480, 0xFF0000FF);
    DDSetVirBackBuffer(1);
    EXPECT_EQ(ReadPixel(&Display.BackBuffer, 15, 15) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(DDPresent(0, m_Pacing), 1);
}

// A VirBackBuffer that could not be made leaves its record without a texture:
// the display is kept, and a frame drawn with the virtual back buffer on (a
// screen effect's) draws nothing of what went to it, presents, and leaves
// the real back buffer as it was, without a fault.
TEST_F(DisplayTest, AVirtualBackBufferThatCouldNotBeMadeIsDrawnIntoSafely)
{
    ASSERT_TRUE(Up(1));
    DDFill(&Display.BackBuffer, 0xFF000000);
    // As its creation leaves a record that failed: allocated, with nothing behind it.
    Display.VirBackBuffer.lpDT->lpSurface.Reset();
    Display.VirBackBuffer.lpDT->lpTexture.Reset();
    DDSetVirBackBuffer(1);
    DDFillRect(&Display.BackBuffer, 10, 10, 20, 20, 0xFFFF0000);
    DDBlt(&Display.BackBuffer, 40, 40, 20, 20, &Display.WorkSD, 0, 0, 0);
    EXPECT_EQ(DDPresent(0, m_Pacing), 1);
    DDSetVirBackBuffer(0);
    EXPECT_EQ(DDPresent(0, m_Pacing), 1);
    EXPECT_EQ(ReadPixel(&Display.BackBuffer, 15, 15) & 0xFFFFFF, 0u);
}

// A game left on a menu draws the same frame sixty times a second: only the
// first ones are presented, until drawing the frame once more changes no
// pixel. The window, painted grey here behind the display's back, keeps the
// grey through frames that are the same after that; such a frame read back
// before its present holds all that was drawn of it; a frame that differs from
// the one shown (a cursor moved, a picture whose pixels changed) is on the
// screen at once; a translucent copy drawn over the frame before, which
// blends once more with every drawing, is shown as it holds at last.
// Read off the screen, so one at a time (*OnDesktop).
class UnchangedFramesOnDesktop : public DisplayTest {
protected:
    COLORREF OnScreen(int x, int y)
    {
        POINT at{x, y};
        ClientToScreen(m_hWnd, &at);
        HDC screen = GetDC(nullptr);
        const COLORREF c = GetPixel(screen, at.x, at.y);
        ReleaseDC(nullptr, screen);
        return c;
    }
    // Wine hands the present to a thread of its own: it shows a moment later.
    bool Shows(int x, int y, COLORREF colour)
    {
        for (DWORD start = GetTickCount(); OnScreen(x, y) != colour && GetTickCount() - start < 2000;) Sleep(20);
        return OnScreen(x, y) == colour;
    }
    static COLORREF Colour(DWORD argb) { return RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF); }
};
// The repeats of a frame drawn and presented to find that its picture holds:
// two readings of each buffer of a chain of two at most.
constexpr int SETTLING = 4 * kReadEvery;

TEST_F(UnchangedFramesOnDesktop, AreNotPresentedAgainAndAChangeIsShownAtOnce)
{
    ASSERT_TRUE(Up(1));
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    DDSURFACEDATA cursor;
    ASSERT_TRUE(DDCreateSurface(&cursor, 16, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    DDFill(&cursor, 0xFFFF0000);
    const DWORD background = 0xFF3060C0;
    // One frame as a menu draws it: the background, a window of fills, the cursor.
    auto draw = [&](int cursorX) {
        DDFill(&Display.BackBuffer, background);
        DDFillRect(&Display.BackBuffer, 300, 300, 100, 50, 0xFF00FF00);
        DDBlt(&Display.BackBuffer, cursorX, 100, 16, 16, &cursor, 0, 0, 0);
    };
    auto frame = [&](int cursorX) {
        draw(cursorX);
        return DDPresent(60, m_Pacing);
    };
    auto onScreen = [&](int x, int y) { return OnScreen(x, y); };
    auto shows = [&](int x, int y, COLORREF colour) { return Shows(x, y, colour); };
    auto paintGrey = [&] {
        HDC dc = GetDC(m_hWnd);
        RECT client{0, 0, 640, 480};
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        GdiFlush();
        ReleaseDC(m_hWnd, dc);
        return shows(320, 240, RGB(192, 192, 192));
    };
    const COLORREF blue = RGB(0x30, 0x60, 0xC0), red = RGB(255, 0, 0), green = RGB(0, 255, 0);

    // The first frames: the one drawn as the display came up, then the first
    // one written down whole, and the repeats that find the picture holds,
    // are presented.
    for (int k = 0; k < 2 + SETTLING; ++k) ASSERT_EQ(frame(100), 1);
    ASSERT_TRUE(shows(320, 240, blue));
    ASSERT_TRUE(paintGrey());
    for (int k = 0; k < 10; ++k) ASSERT_EQ(frame(100), 1);
    Sleep(300);
    EXPECT_EQ(onScreen(320, 240), RGB(192, 192, 192)) << "a frame the same as the one shown was presented";

    // The cursor moved.
    ASSERT_EQ(frame(200), 1);
    EXPECT_TRUE(shows(204, 104, red));
    EXPECT_TRUE(shows(320, 240, blue));
    EXPECT_TRUE(shows(310, 310, green));
    EXPECT_EQ(onScreen(104, 104), blue);
    for (int k = 0; k < SETTLING; ++k) ASSERT_EQ(frame(200), 1);
    ASSERT_TRUE(paintGrey());
    for (int k = 0; k < 3; ++k) ASSERT_EQ(frame(200), 1);
    Sleep(300);
    EXPECT_EQ(onScreen(204, 104), RGB(192, 192, 192));
    // The same frame again, read back before its present.
    draw(200);
    EXPECT_EQ(ReadPixel(&Display.BackBuffer, 320, 240) & 0xFFFFFF, background & 0xFFFFFF);
    EXPECT_EQ(ReadPixel(&Display.BackBuffer, 204, 104) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(ReadPixel(&Display.BackBuffer, 310, 310) & 0xFFFFFF, 0x00FF00u);
    ASSERT_EQ(DDPresent(60, m_Pacing), 1);

    // The same copies, of a picture whose pixels changed (as a palette step
    // changes them).
    DDFill(&cursor, 0xFF00FF00);
    ASSERT_EQ(frame(200), 1);
    EXPECT_TRUE(shows(204, 104, green));
    EXPECT_TRUE(shows(320, 240, blue));

    // Half-transparent white copied over the blue the frames before left,
    // and nothing else drawn: each drawing takes the square a step nearer
    // white. On the screen at last: the square as drawing it once more leaves it.
    DDSURFACEDATA glass;
    ASSERT_TRUE(DDCreateSurface(&glass, 16, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    DDFill(&glass, 0x80FFFFFF);
    for (int k = 0; k < 20; ++k) {
        DDBlt(&Display.BackBuffer, 500, 100, 16, 16, &glass, 0, 0, 0);
        ASSERT_EQ(DDPresent(60, m_Pacing), 1);
    }
    DDBlt(&Display.BackBuffer, 500, 100, 16, 16, &glass, 0, 0, 0);
    const DWORD held = ReadPixel(&Display.BackBuffer, 504, 104);
    EXPECT_NE(held & 0xFFFFFF, background & 0xFFFFFF);
    EXPECT_TRUE(shows(504, 104, RGB(held >> 16 & 0xFF, held >> 8 & 0xFF, held & 0xFF)))
        << std::hex << "the screen shows " << onScreen(504, 104) << ", the square holds at " << held;
    ASSERT_EQ(DDPresent(60, m_Pacing), 1);
    DDReleaseSurface(&glass);
    DDReleaseSurface(&cursor);
    DDUnInit();
}

// A frame whose entries are the same as the one shown is skipped only when
// all it shows holds. Glass copied into the virtual back buffer each frame
// over what the frames before left there, which the present then copies onto
// the screen whole and opaquely, builds up frame after frame: every frame
// shows what the same frames drawn at once show, until it holds at last. A
// copy of a picture over an opaque background holds at once, and shows the
// picture's new pixels after they were written through a lock, after the
// picture was loaded again from a changed file and after a device reset.
TEST_F(UnchangedFramesOnDesktop, AreSkippedOnlyWhenAllTheyShowHolds)
{
    ASSERT_TRUE(Up(1));
    SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const DWORD blue = 0xFF3060C0;
    const int frames = 2 + 10 * kReadEvery;
    {
        ScopedSurface glass;
        ASSERT_TRUE(DDCreateSurface(&glass.sd, 16, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
        DDFill(&glass.sd, 0x80FFFFFF);
        DDSetVirBackBuffer(1);
        auto startOver = [&] {
            DDFill(&Display.BackBuffer, blue);
            return DDPresent(60, m_Pacing);
        };
        auto buildUp = [&] { DDBlt(&Display.BackBuffer, 500, 100, 16, 16, &glass.sd, 0, 0, 0); };
        // Drawn at once: the reading draws what the frame queued.
        ASSERT_EQ(startOver(), 1);
        std::vector<DWORD> atOnce;
        for (int k = 0; k < frames; ++k) {
            buildUp();
            atOnce.push_back(ReadPixel(&Display.VirBackBuffer, 504, 104));
            ASSERT_EQ(DDPresent(60, m_Pacing), 1);
        }
        ASSERT_NE(atOnce[4], atOnce[2]) << "the glass does not build up";
        ASSERT_EQ(atOnce[frames - 1], atOnce[frames - 10 - 2 * kReadEvery]) << "the glass never holds";
        ASSERT_EQ(startOver(), 1);
        for (int k = 0; k < frames; ++k) {
            buildUp();
            ASSERT_EQ(DDPresent(60, m_Pacing), 1);
            ASSERT_TRUE(Shows(504, 104, Colour(atOnce[k])))
                << std::hex << "frame " << std::dec << k << ": the screen shows " << std::hex << OnScreen(504, 104)
                << ", drawn at once " << atOnce[k];
        }
        DDSetVirBackBuffer(0);
    }

    WriteBmp("picture.bmp", 16, 16, 24, std::vector<uint32_t>(16 * 16, 0xFF0000));
    ScopedSurface picture, target;
    ASSERT_EQ(DDCreateSurfaceFromFile(&picture.sd, "picture.bmp", 0, 32, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_TRUE(DDCreateSurface(&target.sd, 16, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    DDFill(&target.sd, 0xFFFF0000);
    struct CHANGE {
        const char* szName;
        DDSURFACEDATA* lpSource;
        std::function<void()> Change;
    };
    const CHANGE changes[] = {
        {"green written through a lock", &target.sd,
         [&] {
             cSurfaceLock lock(&target.sd);
             ASSERT_TRUE(lock.Locked());
             for (int y = 0; y < 16; ++y)
                 for (int x = 0; x < 16; ++x) lock.Row<DWORD>(y)[x] = 0xFF00FF00;
         }},
        {"loaded again from a green file", &picture.sd,
         [&] {
             WriteBmp("picture.bmp", 16, 16, 24, std::vector<uint32_t>(16 * 16, 0x00FF00));
             ASSERT_EQ(DDCreateSurfaceFromFile(&picture.sd, "picture.bmp", 0, 32, 0, 0, 0, 0, 0, 0, 0), 0);
         }},
        {"made green again by a device reset", &picture.sd,
         [&] {
             WriteBmp("picture.bmp", 16, 16, 24, std::vector<uint32_t>(16 * 16, 0x00FF00));
             OverrideMachine(m_DisplayState, &MACHINE::DeviceState, []() -> HRESULT { return D3DERR_DEVICENOTRESET; });
             ASSERT_EQ(DDRestoreSurface(), 1);
             OverrideMachine(m_DisplayState, &MACHINE::DeviceState, []() -> HRESULT { return D3D_OK; });
         }},
    };
    for (const CHANGE& c : changes) {
        WriteBmp("picture.bmp", 16, 16, 24, std::vector<uint32_t>(16 * 16, 0xFF0000));
        ASSERT_EQ(DDCreateSurfaceFromFile(&picture.sd, "picture.bmp", 0, 32, 0, 0, 0, 0, 0, 0, 0), 0);
        DDFill(&target.sd, 0xFFFF0000);
        auto frame = [&] {
            DDFill(&Display.BackBuffer, blue);
            DDBlt(&Display.BackBuffer, 200, 200, 16, 16, c.lpSource, 0, 0, 0);
            return DDPresent(60, m_Pacing);
        };
        for (int k = 0; k < 4; ++k) ASSERT_EQ(frame(), 1);
        ASSERT_TRUE(Shows(204, 204, RGB(255, 0, 0))) << c.szName;
        c.Change();
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(frame(), 1);
            EXPECT_TRUE(Shows(204, 204, RGB(0, 255, 0))) << c.szName << ", frame " << k;
        }
    }
    DDUnInit();
}

// A frame whose picture moves on under the same entries for ever (here for
// 640 frames: stripes copied through a work target one pixel further right
// each frame) is read back a bounded number of times: then it is drawn and
// presented every frame, and read no more, until its entries change.
TEST_F(DisplayTest, AFrameThatNeverHoldsIsReadBackABoundedNumberOfTimes)
{
    ASSERT_TRUE(Up(1));
    ScopedSurface work;
    ASSERT_TRUE(DDCreateSurface(&work.sd, 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    DDSetVirBackBuffer(1);
    DDFillRect(&Display.BackBuffer, 0, 0, 640, 480, 0xFF000000);
    for (int x = 0; x < 640; x += 16) DDFillRect(&Display.BackBuffer, x, 0, 8, 480, 0xFFFFFFFF);
    ASSERT_EQ(DDPresent(0, m_Pacing), 1);
    const FRAMESETTLING& settling = Display.lpDTCon->Queue.Settling();
    const int frames = 2 * kMostReads * kReadEvery;
    for (int k = 0; k < frames; ++k) {
        DDBlt(&work.sd, 1, 0, 639, 480, &Display.BackBuffer, 0, 0, 0);
        DDBlt(&Display.BackBuffer, 0, 0, 640, 480, &work.sd, 0, 0, 0);
        ASSERT_EQ(DDPresent(0, m_Pacing), 1);
    }
    EXPECT_EQ(settling.nReads, kMostReads);
    EXPECT_EQ(settling.bUnsettling, 1);
    // Every frame was drawn: the stripes moved on by one pixel each.
    for (int x = 400; x < 416; ++x)
        EXPECT_EQ(ReadPixel(&Display.VirBackBuffer, x, 240) & 0xFFFFFF, (x - frames) % 16 < 8 ? 0xFFFFFFu : 0u) << x;
    DDSetVirBackBuffer(0);
}
