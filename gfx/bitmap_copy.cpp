/*
 * Copies a BMP file's pixels into a record's DirectDraw surface, and CopyBitmap picks one of three
 * paths. An 8-bit display gets a palette-index copy through a surface lock. A 24/32-bit picture on
 * a 16-bit display is reduced pixel by pixel to 16-bit words. Everything else goes through GDI
 * blits. The two lock paths read the DIB's own rows through DibRow and place each pixel at its
 * mirrored position with MirrorIndex, while the GDI path mirrors whole cells with negative
 * StretchBlt sizes. Afterwards CopyBitmap stores the size, mirror cells and file name on the
 * record, which DDReloadBitmap reads back to repeat the same copy.
 */
#include "gfx/bitmap_copy.h"

#include "base/log.h"
#include "base/whole_file.h"
#include "gfx/bmp_header.h"
#include "gfx/d3d_backend.h"
#include "gfx/ddraw_backend.h"
#include "gfx/display.h"
#include "gfx/palette_table.h"
#include "gfx/pixel_copy.h"
#include "gfx/pixel_format.h"
#include "gfx/surface_lock.h"

namespace {

// Position i inside cells of size m, turned around within its cell.
int MirrorIndex(int i, int m) { return m ? m * (i / m + 1) - (i % m) - 1 : i; }

// Row j of the picture. DIB rows are padded to whole 32-bit words and stored
// bottom-up unless the height is negative.
const BYTE* DibRow(const DIBSECTION& dib, int j)
{
    const BYTE* base = static_cast<const BYTE*>(dib.dsBm.bmBits);
    const LONG width = dib.dsBmih.biWidth, height = dib.dsBmih.biHeight;
    // Stride example: a 10-pixel 4-bit row is 40 bits, and (40 + 31) / 32 = 2 words, so 8 bytes.
    const size_t stride = (static_cast<size_t>(width) * dib.dsBmih.biBitCount + 31) / 32 * 4;
    // With a positive height, picture row j is stored row height - 1 - j, so j = 0 is read from
    // the last row in memory.
    const size_t row = height > 0 ? static_cast<size_t>(height - 1 - j) : static_cast<size_t>(j);
    return base + row * stride;
}

// Pixel i of a picture row as the 8-bit surface takes it: the palette index
// of a 1-, 4- or 8-bit picture; of a deeper one the row's byte i itself (its
// bytes copied unchanged, as an 8-bit picture's are).
BYTE IndexAt(const BYTE* row, int i, int depth)
{
    // A 1-bit pixel is taken most significant bit first, so pixel 9 is bit 6 of byte 1; for a
    // 4-bit picture the even pixel is the high nibble.
    if (depth == 1) return (row[i >> 3] >> (7 - (i & 7))) & 1;
    if (depth == 4) return (row[i >> 1] >> (i & 1 ? 0 : 4)) & 15;
    return row[i];
}

void CopyIndices(DDSURFACEDATA* record, const DIBSECTION& dib, int w, int h, int mw, int mh, const char* fileName)
{
    cSurfaceLock lock(record);
    if (!lock.Locked()) return;
    // This compares against the size already on the record, because CopyBitmap writes the new size
    // only after copying; a mismatch copies nothing.
    if (record->nWidth != w || record->nHeight != h) {
        TraceLogF("CopyBitmap Err %s Surface(%d,%d) Bmp(%d,%d)", fileName, record->nWidth, record->nHeight, w, h);
        return;
    }
    const int depth = dib.dsBm.bmBitsPixel;
    for (int j = 0; j < h; ++j) {
        const int tj = MirrorIndex(j, mh);
        // With mh = 4 and h = 10, row 8 maps to 11, beyond a 10-row surface, so the copy stops and
        // rows 8 and 9 of the partial cell are never written; the column break below treats a
        // partial last column cell the same way.
        if (tj >= lock.Height()) return;
        const BYTE* src = DibRow(dib, j);
        BYTE* dst = lock.Row<BYTE>(tj);
        for (int i = 0; i < w; ++i) {
            const int ti = MirrorIndex(i, mw);
            if (ti >= lock.Width()) break;
            dst[ti] = IndexAt(src, i, depth);
        }
    }
}

void CopyReducedTo16(DDSURFACEDATA* record, const DIBSECTION& dib, int w, int h, int mw, int mh)
{
    cSurfaceLock lock(record);
    if (!lock.Locked()) return;
    const COLORSHIFTS& f = Display.SurfaceFormat;
    const RGBTRIPLE key = Display.lpDDCon ? Display.lpDDCon->rgbKey_16 : RGBTRIPLE{};
    const int bytes = dib.dsBm.bmBitsPixel / 8;
    for (int j = 0; j < h; ++j) {
        const int tj = MirrorIndex(j, mh);
        if (tj >= lock.Height()) return;
        const BYTE* src = DibRow(dib, j);
        WORD* dst = lock.Row<WORD>(tj);
        for (int i = 0; i < w; ++i) {
            const int ti = MirrorIndex(i, mw);
            if (ti >= lock.Width()) break;
            // DIB pixels are stored blue, green, red, and the key is compared against these raw
            // 8-bit values before any reduction.
            const BYTE b = src[i * bytes], g = src[i * bytes + 1], r = src[i * bytes + 2];
            DWORD pixel;
            if (r == key.rgbtRed && g == key.rgbtGreen && b == key.rgbtBlue) {
                // A keyed pixel becomes dwTransmit exactly, whatever the key colour would have
                // reduced to.
                pixel = Display.dwTransmit;
            } else {
                // When reduction lands on dwTransmit, the step below moves the value by one: down
                // when the blue field read at its shift equals its mask, otherwise up, so the
                // result always differs from dwTransmit.
                pixel = PackChannels(ChannelsFrom255({r, g, b}, f), f);
                // An opaque pixel must never become the transparent one.
                if (pixel == Display.dwTransmit)
                    pixel += ((pixel >> f.nBlueShift) & f.nBlueMask) == static_cast<DWORD>(f.nBlueMask) ? -1 : 1;
            }
            // The 16-bit surface takes the low word of the packed value.
            dst[ti] = static_cast<WORD>(pixel);
        }
    }
}

void CopyThroughGdi(DDSURFACEDATA* record, HBITMAP bitmap, int w, int h, int m, int n)
{
    HDC surfaceDc = nullptr;
    if (FAILED(record->lpDD->lpSurface->GetDC(&surfaceDc))) return;
    HDC memoryDc = CreateCompatibleDC(surfaceDc);
    HGDIOBJ old = SelectObject(memoryDc, bitmap);
    if (!m && !n) {
        BitBlt(surfaceDc, 0, 0, w, h, memoryDc, 0, 0, SRCCOPY);
    } else {
        // The counts divide down, so a partial last cell is left unpainted; a zero m or n makes
        // that axis a single unmirrored cell of the full width or height.
        const int columns = m ? w / m : 1, rows = n ? h / n : 1;
        const int cw = m ? m : w, ch = n ? n : h;
        for (int k = 0; k < columns; ++k)
            for (int l = 0; l < rows; ++l) {
                const int x = k * cw, y = l * ch;
                // A negative target size anchored at the cell's far edge makes StretchBlt draw the
                // cell turned around on that axis only.
                StretchBlt(surfaceDc, m ? x + m - 1 : x, n ? y + n - 1 : y, m ? -m : cw, n ? -n : ch, memoryDc, x, y,
                           cw, ch, SRCCOPY);
            }
    }
    // The memory DC gets its original object back before deletion, and ReleaseDC pairs the surface
    // GetDC above.
    SelectObject(memoryDc, old);
    DeleteDC(memoryDc);
    record->lpDD->lpSurface->ReleaseDC(surfaceDc);
}

}  // namespace

HBITMAP LoadBitmapFile(const char* fileName)
{
    std::vector<uint8_t> image;
    // The file is read once so its header can be checked, then LoadImageA opens it again by name.
    if (!ReadWholeFile(fileName, image)) return nullptr;
    if (const char* fault = CheckBmpImage(image.data(), image.size())) {
        ReportLog("err picture file \"%s\": %s", fileName, fault);
        return nullptr;
    }
    // LR_CREATEDIBSECTION makes the result a DIB section, which the DIBSECTION queries in this
    // file need for bmBits and the header.
    return static_cast<HBITMAP>(
        LoadImageA(nullptr, fileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

bool ReadColourTable(HBITMAP bitmap, RGBQUAD (&colours)[256])
{
    DIBSECTION dib = {};
    // GetObjectA fills a whole DIBSECTION only for a DIB section, so this test rejects other
    // bitmaps as well as non-8-bit ones.
    if (GetObjectA(bitmap, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBitsPixel != 8) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // GetDIBColorTable needs the bitmap selected into a DC; a table shorter than 256 entries has
    // its tail zeroed by the loop below.
    const UINT count = GetDIBColorTable(dc, 0, 256, colours);
    SelectObject(dc, old);
    DeleteDC(dc);
    for (UINT i = count; i < 256; ++i) colours[i] = {};
    return true;
}

bool DDReadBitmapSize(const char* fileName, int* width, int* height)
{
    HBITMAP bitmap = fileName ? LoadBitmapFile(fileName) : nullptr;
    if (!bitmap) return false;
    BITMAP info = {};
    // A top-down bitmap reports a negative height, which is made positive below.
    GetObjectA(bitmap, sizeof info, &info);
    DeleteObject(bitmap);
    *width = info.bmWidth;
    *height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    return true;
}

bool CopyBitmap(DDSURFACEDATA* record, const char* fileName, int bpp, int pixelCopy, int mirrorWidth, int mirrorHeight)
{
    if (Display.lpDTCon || !fileName || !*fileName) return true;
    if (!record || !record->lpDD || !record->lpDD->lpSurface) return false;
    HBITMAP bitmap = LoadBitmapFile(fileName);
    if (!bitmap) return false;
    DIBSECTION dib = {};
    // When bmBits is null, the 8-bit path copies nothing and the 16-bit case falls through to GDI.
    GetObjectA(bitmap, sizeof dib, &dib);
    const int w = dib.dsBm.bmWidth;
    const int h = dib.dsBm.bmHeight < 0 ? -dib.dsBm.bmHeight : dib.dsBm.bmHeight;
    const int depth = dib.dsBm.bmBitsPixel;
    // In 8-bit colour the surface holds palette indices, which an 8-bit
    // picture holds as they are. Any other picture is still copied and the
    // game goes on: a 1- or 4-bit one gives its own indices, a deeper one its
    // bytes; the report line tells the author why it looks wrong.
    if (bpp == 8) {
        if (depth != 8) ReportLog("CopyBitmap Err %s Bpp(%d)", fileName, depth);
        if (dib.dsBm.bmBits) CopyIndices(record, dib, w, h, mirrorWidth, mirrorHeight, fileName);
    } else if (bpp == 16 && (depth == 24 || depth == 32) && dib.dsBm.bmBits)
        CopyReducedTo16(record, dib, w, h, mirrorWidth, mirrorHeight);
    else
        CopyThroughGdi(record, bitmap, w, h, mirrorWidth, mirrorHeight);
    DeleteObject(bitmap);
    // The record takes the new size and mirror cells even when the copy itself stopped early.
    record->nWidth = w;
    record->nHeight = h;
    record->nMirrorWidth = mirrorWidth;
    record->nMirrorHeight = mirrorHeight;
    // DDReloadBitmap passes the record's own name buffer, and the pointer test keeps it from being
    // copied onto itself.
    if (fileName != record->szFileName) lstrcpynA(record->szFileName, fileName, sizeof record->szFileName);
    // An 8-bit display never keeps a pixel copy, and the reset below drops one left from before.
    if (pixelCopy && bpp != 8) return DDMakePixelCopy(&record->lpDD->lpPixelCopy, record) != 0;
    record->lpDD->lpPixelCopy.reset();
    return true;
}

bool DDReloadBitmap(DDSURFACEDATA* record, int bpp)
{
    if (Display.lpDTCon) return true;
    if (!record || !record->lpDD) return false;
    // Whether lpPixelCopy is set becomes pixelCopy, so the copy is rebuilt exactly when the record
    // had one.
    return CopyBitmap(record, record->szFileName, bpp, record->lpDD->lpPixelCopy != nullptr, record->nMirrorWidth,
                      record->nMirrorHeight);
}

int DDCheckBitmapSize(int* larger, const char* fileName, int width, int height)
{
    if (Display.lpDTCon) return 1;
    int w = 0, h = 0;
    const bool loaded = DDReadBitmapSize(fileName, &w, &h);
    const int isLarger = loaded && (w > width || h > height);
    if (larger) *larger = isLarger;
    // The result is whether the file loaded; a load failure also makes isLarger 0.
    return loaded;
}
