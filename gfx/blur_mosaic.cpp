/*
 * Runs the blur and the mosaic in software on pixels in memory. DDBlur and DDMosaic lock target
 * and source together through cSurfaceLockPair, take a PIXELVIEW of each, and pass them with the
 * display's transparent colour to BlurPixels or MosaicPixels. Those require pixels of one byte
 * size on both sides, bundle the arguments in a PIXELJOB, and pick the template instantiation
 * whose T fits the source's pixel size. Channels are split and summed in the source format and
 * converted to the target format once per written pixel or block.
 */
#include "gfx/blur_mosaic.h"

#include <algorithm>

#include "base/log.h"
#include "gfx/palette_table.h"
#include "gfx/surface_lock.h"

namespace {

// What one operation works with: the two views and the rectangles (target at
// x, y; source at sx, sy; both width x height).
struct PIXELJOB {
    // These are references to the caller's views, so a PIXELJOB lives only inside the call that
    // builds it.
    const PIXELVIEW& dst;
    const PIXELVIEW& src;
    int x, y, width, height, sx, sy, mode;
    DWORD transmit;

    // Only mode 1 ever skips a pixel; IsTransparentPixel decides by the source layout and
    // transmit.
    bool SkipsSource(DWORD pixel) const { return mode == 1 && IsTransparentPixel(src.Layout, pixel, transmit); }
};

struct CHANNELSUM {
    int r = 0, g = 0, b = 0, n = 0;
    void Add(PIXELRGB c) { r += c.r, g += c.g, b += c.b, ++n; }
    // This is a truncating integer average. Callers check n first, since n stays 0 when every
    // pixel was skipped.
    PIXELRGB Average() const { return {r / n, g / n, b / n}; }
};

template <class T>
void Blur(const PIXELJOB& job, int radiusX, int radiusY)
{
    const PIXELVIEW& src = job.src;
    const PIXELLAYOUT& sl = src.Layout;
    for (int r = 0; r < job.height; ++r) {
        const int ty = job.y + r;
        // Off-target rows and columns are skipped one at a time, so a rectangle partly outside
        // still draws the part inside.
        if (ty < 0 || ty >= job.dst.nHeight) continue;
        T* out = job.dst.Row<T>(ty);
        for (int c = 0; c < job.width; ++c) {
            const int tx = job.x + c;
            if (tx < 0 || tx >= job.dst.nWidth) continue;
            // In mode 1 the centre source pixel decides: if it is outside the source or
            // transparent, the target pixel keeps its old value.
            if (job.mode == 1) {
                const int cx = job.sx + c, cy = job.sy + r;
                if (!src.Inside(cx, cy) || job.SkipsSource(src.Row<T>(cy)[cx])) continue;
            }
            // The box reaches radius pixels up and left and radius - 1 down
            // and right, and never leaves the source rectangle.
            CHANNELSUM sum;
            // Example: radius 2 at rectangle row 0 tries offsets -2 to 1. Rows above the rectangle
            // are skipped, leaving rows 0 and 1. Rows past its end stop the loop, because rr only
            // grows.
            for (int dy = -radiusY; dy < radiusY; ++dy) {
                const int rr = r + dy;
                if (rr < 0) continue;
                if (rr >= job.height) break;
                const int py = job.sy + rr;
                if (py < 0 || py >= src.nHeight) continue;
                const T* in = src.Row<T>(py);
                for (int dx = -radiusX; dx < radiusX; ++dx) {
                    const int cc = c + dx;
                    if (cc < 0) continue;
                    if (cc >= job.width) break;
                    const int px = job.sx + cc;
                    if (px < 0 || px >= src.nWidth) continue;
                    // In mode 1, transparent pixels in the box are left out of the sum and the
                    // count.
                    if (job.SkipsSource(in[px])) continue;
                    sum.Add(SplitChannels(in[px], sl.Format));
                }
            }
            // A box with nothing counted writes nothing.
            if (!sum.n) continue;
            const PIXELRGB average = ConvertChannels(sum.Average(), sl.Format, job.dst.Layout.Format);
            out[tx] = static_cast<T>(PackOpaque(job.dst.Layout, average, out[tx]));
        }
    }
}

// The colour of one mosaic block: a pixel to copy as it is, or channels in
// the target's widths; false leaves the block untouched.
struct BLOCKCOLOUR {
    bool bRaw;
    DWORD dwPixel;
    PIXELRGB Channels;
};

template <class T>
bool BlockColour(const PIXELJOB& job, int left, int top, int width, int height, BLOCKCOLOUR* out)
{
    const PIXELVIEW& src = job.src;
    const PIXELLAYOUT& sl = src.Layout;
    const COLORSHIFTS& f = sl.Format;
    // The first three kinds sample one pixel per block. The others average every pixel of the
    // block that lies on the source surface.
    switch (sl.nKind) {
    case PIXEL_INDEX8:
    case PIXEL_D3D1555:
    case PIXEL_D3D565: {
        // The block's top-left pixel.
        if (!src.Inside(left, top)) return false;
        const DWORD pixel = src.Row<T>(top)[left];
        if (job.SkipsSource(pixel)) return false;
        // When both sides have the same kind, the pixel goes over unchanged with no channel round
        // trip.
        if (sl.nKind == job.dst.Layout.nKind)
            *out = {true, pixel, {}};
        else
            *out = {false, 0, ConvertChannels(SplitChannels(pixel, f), f, job.dst.Layout.Format)};
        return true;
    }
    case PIXEL_D3D32:
    case PIXEL_DD16:
    case PIXEL_DD32: {
        // DirectDraw 16-bit channels are averaged on the 0..255 scale.
        const bool scaled = sl.nKind == PIXEL_DD16;
        CHANNELSUM sum;
        for (int py = std::max(top, 0); py < std::min(top + height, src.nHeight); ++py) {
            const T* in = src.Row<T>(py);
            for (int px = std::max(left, 0); px < std::min(left + width, src.nWidth); ++px) {
                if (job.SkipsSource(in[px])) continue;
                const PIXELRGB c = SplitChannels(in[px], f);
                sum.Add(scaled ? ChannelsTo255(c, f) : c);
            }
        }
        if (!sum.n) return false;
        PIXELRGB c = sum.Average();
        if (scaled) c = ChannelsFrom255(c, f);
        // Under DirectDraw a block that averages out to the transparent
        // colour is left alone rather than drawn invisible.
        if (job.mode == 1 && sl.nKind != PIXEL_D3D32 &&
            PackChannels(c, f) == (job.transmit & (scaled ? 0xFFFFu : 0xFFFFFFu)))
            return false;
        *out = {false, 0, ConvertChannels(c, f, job.dst.Layout.Format)};
        return true;
    }
    default: return false;
    }
}

template <class T>
void Mosaic(const PIXELJOB& job, int blockSize)
{
    const PIXELVIEW& dst = job.dst;
    // Blocks start at the rectangle's top-left, and the last blocks in a row or column are cut
    // short: width 10 with block 4 gives blocks 4, 4 and 2 wide.
    for (int by = 0; by < job.height; by += blockSize) {
        const int bh = std::min(blockSize, job.height - by);
        for (int bx = 0; bx < job.width; bx += blockSize) {
            const int bw = std::min(blockSize, job.width - bx);
            BLOCKCOLOUR colour;
            // A block with no colour (off the source, all transparent, or of a kind without a
            // path) is skipped, and its target pixels stay as they were.
            if (!BlockColour<T>(job, job.sx + bx, job.sy + by, bw, bh, &colour)) continue;
            // The block's target rectangle is clipped to the target surface before any write.
            const int top = std::max(job.y + by, 0), bottom = std::min(job.y + by + bh, dst.nHeight);
            const int left = std::max(job.x + bx, 0), right = std::min(job.x + bx + bw, dst.nWidth);
            for (int ty = top; ty < bottom; ++ty) {
                T* out = dst.Row<T>(ty);
                for (int tx = left; tx < right; ++tx)
                    out[tx] =
                        static_cast<T>(colour.bRaw ? colour.dwPixel : PackOpaque(dst.Layout, colour.Channels, out[tx]));
            }
        }
    }
}

// Target and source must share a pixel size; the depth is one for the whole display.
bool SameWidth(const PIXELVIEW& target, const PIXELVIEW& source)
{
    // Views without pixels are rejected too, so an empty buffer draws nothing.
    return target.lpPixels && source.lpPixels && target.Layout.nBytes == source.Layout.nBytes;
}

}  // namespace

void BlurPixels(const PIXELVIEW& target, const PIXELVIEW& source, int x, int y, int width, int height, int radiusX,
                int radiusY, int sx, int sy, int mode, DWORD transmit)
{
    if (radiusX < 1 || radiusY < 1 || !SameWidth(target, source)) return;
    const PIXELJOB job = {target, source, x, y, width, height, sx, sy, mode, transmit};
    // 8-bit indexed and any kind not listed fall to default and draw nothing.
    switch (source.Layout.nKind) {
    case PIXEL_D3D1555:
    case PIXEL_D3D565:
    case PIXEL_DD16: Blur<WORD>(job, radiusX, radiusY); break;
    case PIXEL_D3D32:
    case PIXEL_DD32: Blur<DWORD>(job, radiusX, radiusY); break;
    default: break;
    }
}

void MosaicPixels(const PIXELVIEW& target, const PIXELVIEW& source, int x, int y, int width, int height, int blockSize,
                  int sx, int sy, int mode, DWORD transmit)
{
    if (blockSize < 1 || !SameWidth(target, source)) return;
    const PIXELJOB job = {target, source, x, y, width, height, sx, sy, mode, transmit};
    // Dispatching on byte size lets 8-bit pictures through as Mosaic<BYTE>. 3-byte pixels draw
    // nothing.
    switch (source.Layout.nBytes) {
    case 1: Mosaic<BYTE>(job, blockSize); break;
    case 2: Mosaic<WORD>(job, blockSize); break;
    case 4: Mosaic<DWORD>(job, blockSize); break;
    default: break;
    }
}

bool DDBlur(DDSURFACEDATA* target, int x, int y, int width, int height, int radiusX, int radiusY, DDSURFACEDATA* source,
            int sx, int sy, int mode)
{
    // This is checked before locking, so a radius below 1 takes no lock and still counts as
    // success.
    if (radiusX < 1 || radiusY < 1) return true;
    cSurfaceLockPair locks(target, source);
    if (!locks.Locked()) return false;
    const PIXELVIEW src = locks.Source().View();
    // The 8-bit source is caught here with a trace line and still reports true, as no software
    // path exists for it.
    if (src.Layout.nKind == PIXEL_INDEX8) {
        TraceLog("8ビットぼかしは不可能！");
        return true;
    }
    BlurPixels(locks.Target().View(), src, x, y, width, height, radiusX, radiusY, sx, sy, mode, Display.dwTransmit);
    return true;
}

bool DDMosaic(DDSURFACEDATA* target, int x, int y, int width, int height, int blockSize, DDSURFACEDATA* source, int sx,
              int sy, int mode)
{
    if (blockSize < 1) return true;
    cSurfaceLockPair locks(target, source);
    // A failed lock is the only false result.
    if (!locks.Locked()) return false;
    MosaicPixels(locks.Target().View(), locks.Source().View(), x, y, width, height, blockSize, sx, sy, mode,
                 Display.dwTransmit);
    return true;
}
