/*
 * Shared helpers for the text tests. They bring the display up with the font colours and clear the
 * back buffer to a known background. They also make fonts with one face and equal pitches, and
 * measure the drawn text. Every measurement reads pixels with ReadPixels and tests them with
 * IsInk, so CountInk, CountInkAround, InkMap and NearestInkDistance all share its kFaint
 * threshold.
 */
#include "tests/gfx/font_support.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/display.h"
#include "gfx/fill.h"
#include "gfx/palette_table.h"
#include "gfx/surface.h"

ScopedSurface::~ScopedSurface() { DDReleaseSurface(&sd); }

bool FontTest::UpWithText(int d3d, int windowed)
{
    Display.Palette[kTextColour] = {0xFF, 0xFF, 0x00, 0};
    Display.Palette[kFrameColour] = {0x00, 0xFF, 0xFF, 0};
    // When Up fails the function returns false without clearing the back buffer.
    if (!Up(d3d, 32, windowed)) return false;
    ClearBackBuffer();
    return true;
}

// Direct3D (lpDTCon set) gets an opaque alpha byte, giving 0xFF000040; DirectDraw gets plain
// 0x000040.
void FontTest::ClearBackBuffer() { DDFill(&Display.BackBuffer, (Display.lpDTCon ? 0xFF000000u : 0u) | kBackgroundRgb); }

void FontTest::MakeFont(Font& font, int height, int pitch, int fast, DDSURFACEDATA* window, DDSURFACEDATA* icons)
{
    // One pitch serves both axes. The window and icon surfaces may be null.
    font.Create("ＭＳ ゴシック", 0, height, pitch, pitch, kTextColour, window, 1, kFrameColour, icons, fast);
}

bool IsInk(uint32_t pixel, uint32_t background)
{
    // Shifts 0, 8 and 16 compare blue, green and red, ignoring alpha. For example, 0x000070
    // against 0x000040 differs by exactly 48 in blue, so it is not ink.
    for (int shift : {0, 8, 16})
        if (std::abs(int((pixel >> shift) & 255) - int((background >> shift) & 255)) > kFaint) return true;
    return false;
}

std::string InkMap(DDSURFACEDATA* surface, int x, int y, int columns, int rows, int pitchX, int pitchY,
                   uint32_t background)
{
    std::vector<uint32_t> pixels = ReadPixels(surface, x, y, columns * pitchX, rows * pitchY);
    std::string map;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            bool ink = false;
            // A glyph's edge may reach a pixel into the next cell.
            for (int py = 1; py < pitchY - 1 && !ink; ++py)
                for (int px = 1; px < pitchX - 1 && !ink; ++px)
                    ink = IsInk(pixels[(row * pitchY + py) * columns * pitchX + column * pitchX + px], background);
            map += ink ? '#' : '.';
        }
        map += '\n';
    }
    return map;
}

int CountInk(DDSURFACEDATA* surface, int x, int y, int width, int height, uint32_t background)
{
    std::vector<uint32_t> pixels = ReadPixels(surface, x, y, width, height);
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [&](uint32_t p) { return IsInk(p, background); }));
}

int CountInkAround(DDSURFACEDATA* surface, int x, int y, int width, int height, int band, uint32_t background)
{
    // This is the enlarged rectangle minus the inner one. For example, a 4 x 4 box with band 2
    // counts an 8 x 8 area less its middle 16 pixels.
    return CountInk(surface, x - band, y - band, width + 2 * band, height + 2 * band, background) -
           CountInk(surface, x, y, width, height, background);
}

int NearestInkDistance(DDSURFACEDATA* surface, int x, int y, int width, int height, uint32_t rgb, uint32_t background)
{
    // 256 exceeds any channel difference, so it is returned when no ink pixel is found.
    int best = 256;
    for (uint32_t p : ReadPixels(surface, x, y, width, height)) {
        if (!IsInk(p, background)) continue;
        int distance = 0;
        for (int shift : {0, 8, 16})
            distance = std::max(distance, std::abs(int((p >> shift) & 255) - int((rgb >> shift) & 255)));
        best = std::min(best, distance);
    }
    return best;
}
