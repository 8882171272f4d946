// The messages' surfaces and drawing through the graphics library, with the
// message font (the second of the game's fonts).
#include <windows.h>

#include <iterator>

#include "base/close_request.h"
#include "system/main_window_handle.h"
#include "gfx/blit.h"
#include "gfx/fill.h"
#include "gfx/surface.h"
#include "gfx/surface_lock.h"
#include "gfx/surface_tables.h"
#include "stage/draw/chip_source_draw.h"
#include "stage/draw/display_memory_draw.h"
#include "stage/draw/message_draw.h"
#include "stage/objects/message.h"
#include "stage/objects/stage_world.h"

namespace {

Font& MessageFont() { return SurfaceTables.Fonts[1]; }

int PitchExtent(const std::string& text, int* width, int* height)
{
    if (!MessageFont().m_nPitchX) return 0;
    SIZE size = MessageFont().GetPitchTextExtent(text.c_str());
    *width = size.cx;
    *height = size.cy;
    return 1;
}

// A line measured with the font's GDI font on the main window's context.
int LineWidth(const std::string& line)
{
    if (line.empty()) return 0;
    HWND window = hMainWnd.load();
    HDC dc = GetDC(window);
    if (!dc) return 0;
    HGDIOBJ old = SelectObject(dc, MessageFont().m_hFont);
    SIZE size = {};
    GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size.cx;
}

int LineHeight() { return MessageFont().m_nPitchY; }

DDSURFACEDATA* CreateSurface(int width, int height)
{
    // The list keeps the record even when the surface cannot be made; a
    // message that cannot be shown ends the program in order.
    if (!DDAddSurfaceToList(SurfaceTables.Off_Msg, SurfaceTables.Off_MsgParam, width, height, 1,
                            StageSurfaceInSystemMemory(0), 0, 0))
        PostCloseToMainWindow();
    return &SurfaceTables.Off_Msg.back();
}

void ReleaseSurface(DDSURFACEDATA* surface)
{
    DDRemoveSurfaceFromList(SurfaceTables.Off_Msg, SurfaceTables.Off_MsgParam, surface);
}

void Render(const cMessage& m)
{
    if (m.m_bWindow) {
        MessageFont().DrawTextWindow(m.m_lpSurface, 1, 1, 0, 0, m.m_strText.c_str(), 0);
    } else {
        DDFillPal(m.m_lpSurface, 0);
        MessageFont().DrawText(m.m_lpSurface, 1, 1, m.m_strText.c_str(), 0);
    }
    // Shown from now on by copies of the surface: its text must be in it.
    DDSettleRenderTarget(m.m_lpSurface);
}

}  // namespace

void UseMessageGraphics(cStageWorld& world)
{
    world.m_MessageGfx = {PitchExtent, LineWidth, LineHeight, CreateSurface, ReleaseSurface, Render};
}

void PaintMessage(const cStageWorld& world, DDSURFACEDATA* target, cMessage& message, int x, int y)
{
    switch (message.m_nMode) {
    case MSGMODE_TEXT:
        if (message.m_lpSurface && message.m_lpSurface->bLost) {
            message.Render(world);
            message.m_lpSurface->bLost = 0;
        }
        if (message.m_strText.empty() || !message.m_lpSurface) break;
        if (message.m_bGrowIn && (message.m_dGrow += 1) < 10) {
            if (!message.m_bWindow) break;
            double k = message.m_dGrow * 0.1;
            MessageFont().DrawWindow(target, static_cast<int>(x + message.m_nWidth / 2 - k * message.m_nWidth / 2),
                                     static_cast<int>(y + message.m_nHeight / 2 - k * message.m_nHeight / 2),
                                     static_cast<int>(k * message.m_nWidth), static_cast<int>(k * message.m_nHeight));
            break;
        }
        DDBlt(target, x, y, message.m_nWidth, message.m_nHeight, message.m_lpSurface, 0, 0, 1);
        break;
    // The pop-ups rise a pixel every four frames of their thirty.
    case MSGMODE_CHIP:
        DrawChipIcon(world.Data(), target, x, y - (30 - message.m_nFrames) / 4, message.m_nValue1, message.m_nValue2,
                     message.m_nValue3);
        break;
    case MSGMODE_ICON:
        DDBlt(target, x, y - (30 - message.m_nFrames) / 4, 16, 16, &SurfaceTables.Surface[SURFACE_ACCESSORY], 0, 48, 1);
        break;
    default: break;
    }
}
