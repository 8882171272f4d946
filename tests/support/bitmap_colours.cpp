/*
 * Loads a picture file with the system loader into a 32-bit top-down DIB and returns its pixels
 * masked to 0xRRGGBB. BitmapColours collects the distinct values of the whole picture or of one
 * cell. BitmapPixels copies one cell's pixels row by row.
 */
#include "tests/support/bitmap_colours.h"

#include <vector>

namespace {

// Every pixel of the picture file, 0xRRGGBB row by row from the top, and its
// size; empty when the file cannot be read.
std::vector<DWORD> ReadPixels(const std::string& path, int* width, int* height)
{
    std::vector<DWORD> pixels;
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap) return pixels;
    BITMAP shape{};
    GetObjectA(bitmap, sizeof shape, &shape);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = shape.bmWidth;
    // A negative height asks for rows from the top down, so row y starts at index y * width.
    info.bmiHeader.biHeight = -shape.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.resize(static_cast<size_t>(shape.bmWidth) * shape.bmHeight);
    HDC screen = GetDC(nullptr);
    // A zero-sized picture, or a copy of fewer rows than the picture holds, leaves the pixels
    // empty.
    if (pixels.empty() ||
        GetDIBits(screen, bitmap, 0, shape.bmHeight, pixels.data(), &info, DIB_RGB_COLORS) != shape.bmHeight)
        pixels.clear();
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    // The fourth byte of a 32-bit BI_RGB pixel holds no colour; masking it stops two equal colours
    // from landing in the set as different values.
    for (DWORD& p : pixels) p &= 0xFFFFFF;
    *width = shape.bmWidth;
    *height = shape.bmHeight;
    return pixels;
}

bool Inside(const RECT* cell, int x, int y)
{
    return !cell || (x >= cell->left && x < cell->right && y >= cell->top && y < cell->bottom);
}

}  // namespace

std::set<COLORREF> BitmapColours(const std::string& path, const RECT* cell)
{
    int width = 0, height = 0;
    const std::vector<DWORD> pixels = ReadPixels(path, &width, &height);
    std::set<COLORREF> colours;
    // The empty test guards the case where the size was set but the pixels were cleared.
    for (int y = 0; y < height && !pixels.empty(); ++y)
        for (int x = 0; x < width; ++x)
            if (Inside(cell, x, y)) colours.insert(pixels[static_cast<size_t>(y) * width + x]);
    return colours;
}

std::vector<COLORREF> BitmapPixels(const std::string& path, const RECT& cell)
{
    int width = 0, height = 0;
    const std::vector<DWORD> pixels = ReadPixels(path, &width, &height);
    std::vector<COLORREF> out;
    // When loading fails the size stays 0, so any cell with a positive right or bottom is refused.
    // For a 5-wide picture, the cell {2,1,4,3} gives indices 7, 8, 12 and 13.
    if (cell.left < 0 || cell.top < 0 || cell.right > width || cell.bottom > height) return out;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x) out.push_back(pixels[static_cast<size_t>(y) * width + x]);
    return out;
}
