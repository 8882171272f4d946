/*
 * Reference models of pixel-level behaviour for tests: each image is held as one uint32_t per
 * pixel in a REFIMAGE, and per-kind helpers read channels, test transparency and write channels
 * back. ToView packs such an image into a padded byte buffer with a PIXELLAYOUT, and FromView and
 * ReadRef turn views and surfaces back into images. RefBlur, RefMosaic, RefLens and RefRotate
 * compute in place the target image an effect should produce. SameImage compares two images, so a
 * test can build the expected image with these functions and check the real output against it.
 */
#include "tests/gfx/pixel_reference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/gfx/gfx_support.h"

namespace {

// Channel values in the pixel's own bit widths, not scaled to 0..255; RefMosaic alone rescales
// DD16 values.
struct RGB3 {
    int r, g, b;
};

// Bytes of storage per pixel kind; any kind not listed, including both 32-bit kinds, counts as
// four.
int BytesOf(int kind)
{
    switch (kind) {
    case PIXEL_INDEX8: return 1;
    case PIXEL_D3D1555:
    case PIXEL_D3D565:
    case PIXEL_DD16: return 2;
    default: return 4;
    }
}

// Returns raw field values, e.g. a D3D565 pixel 0xFFE0 gives {31, 63, 0}; any other kind, INDEX8
// included, reads the low three bytes.
RGB3 Channels(const REFIMAGE& im, uint32_t p)
{
    switch (im.nKind) {
    case PIXEL_D3D1555: return {int(p >> 10) & 31, int(p >> 5) & 31, int(p) & 31};
    case PIXEL_D3D565: return {int(p >> 11) & 31, int(p >> 5) & 63, int(p) & 31};
    case PIXEL_DD16:
        return {int(p >> im.dd16.nRedShift) & im.dd16.nRedMask, int(p >> im.dd16.nGreenShift) & im.dd16.nGreenMask,
                int(p >> im.dd16.nBlueShift) & im.dd16.nBlueMask};
    default: return {int(p >> 16) & 255, int(p >> 8) & 255, int(p) & 255};
    }
}

// D3D32 is transparent when its top byte is zero, D3D1555 when bits 15 and 13 are both clear;
// INDEX8 and DD16 compare only their storage width with the key, DD32 the whole word, and D3D565
// is never transparent.
bool Transparent(int kind, uint32_t p, uint32_t t)
{
    switch (kind) {
    case PIXEL_D3D32: return (p >> 24) == 0;
    case PIXEL_D3D1555: return !(p & 0x8000) && !(p & 0x2000);
    case PIXEL_INDEX8: return (p & 255) == (t & 255);
    case PIXEL_DD16: return (p & 0xFFFF) == (t & 0xFFFF);
    case PIXEL_DD32: return p == t;
    default: return false;
    }
}

// Channels of the source's widths written into the target's layout.
uint32_t Write(const REFIMAGE& dst, int sourceKind, RGB3 c, uint32_t old)
{
    switch (dst.nKind) {
    case PIXEL_D3D32: return 0xFF000000u | c.r << 16 | c.g << 8 | c.b;
    case PIXEL_D3D1555:
        // A 6-bit green is halved into 5 bits, so 63 becomes 31.
        if (sourceKind == PIXEL_D3D565) c.g /= 2;
        return 0x8000u | (c.r & 31) << 10 | (c.g & 31) << 5 | (c.b & 31);
    case PIXEL_D3D565:
        // A 5-bit green is doubled into 6 bits, so 31 becomes 62.
        if (sourceKind == PIXEL_D3D1555) c.g *= 2;
        return (c.r & 31) << 11 | (c.g & 63) << 5 | (c.b & 31);
    case PIXEL_DD16:
        return uint32_t(c.r & dst.dd16.nRedMask) << dst.dd16.nRedShift |
               uint32_t(c.g & dst.dd16.nGreenMask) << dst.dd16.nGreenShift |
               uint32_t(c.b & dst.dd16.nBlueMask) << dst.dd16.nBlueShift;
    // The target's fourth byte is kept from the old pixel.
    case PIXEL_DD32: return (old & 0xFF000000u) | c.r << 16 | c.g << 8 | c.b;
    // INDEX8 and unknown kinds have no channels to write, so the old pixel stays.
    default: return old;
    }
}

}  // namespace

const COLORSHIFTS kRefFormat565 = {11, 5, 0, 0, 31, 63, 31, 0};
const COLORSHIFTS kRefFormat555 = {10, 5, 0, 0, 31, 31, 31, 0};

// Builds a repeatable pseudo-random image from seed, marking about one pixel in four as
// transparent for its kind; the other pixels are forced opaque for D3D32 and D3D1555, while for
// INDEX8, DD16 and DD32 they stay random and may match transmit by chance. D3D565 pixels are never
// cleared.
REFIMAGE MakeRefImage(int kind, int width, int height, uint32_t seed, uint32_t transmit, const COLORSHIFTS& dd16)
{
    REFIMAGE im;
    im.nKind = kind;
    im.nWidth = width;
    im.nHeight = height;
    im.dd16 = dd16;
    uint32_t state = seed;
    const int bytes = BytesOf(kind);
    for (int i = 0; i < width * height; ++i) {
        state = state * 214013 + 2531011;
        uint32_t v = state ^ (state >> 13) * 2654435761u;
        // The value is cut to the storage width before the kind's alpha or key rule is applied.
        if (bytes == 1) v &= 255;
        if (bytes == 2) v &= 0xFFFF;
        // Decided from the top bits of the state, so it does not depend on the masked value.
        const bool clear = (state >> 27) % 4 == 0;
        switch (kind) {
        case PIXEL_D3D32: v = clear ? v & 0x00FFFFFF : v | 0xFF000000; break;
        case PIXEL_D3D1555: v = clear ? v & 0x5FFF : v | 0x8000; break;
        case PIXEL_INDEX8:
        case PIXEL_DD16:
        case PIXEL_DD32:
            if (clear) v = transmit;
            break;
        default: break;
        }
        im.pixels.push_back(v);
    }
    return im;
}

VIEWBUFFER ToView(const REFIMAGE& image)
{
    VIEWBUFFER out;
    const int bytes = BytesOf(image.nKind);
    // The pitch is three pixels wider than the image, so code that ignores the pitch reads the
    // filler bytes instead of the next row.
    const int pitch = image.nWidth + 3;
    // Padding and 16 spare bytes at the end keep the 0xCD filler, so any write outside the image
    // shows up.
    out.bytes.assign(pitch * image.nHeight * bytes + 16, 0xCD);
    for (int y = 0; y < image.nHeight; ++y)
        for (int x = 0; x < image.nWidth; ++x)
            std::memcpy(&out.bytes[(y * pitch + x) * bytes], &image.pixels[y * image.nWidth + x], bytes);
    PIXELLAYOUT layout = {};
    switch (image.nKind) {
    case PIXEL_D3D32: layout = kPixelD3D32; break;
    case PIXEL_D3D1555: layout = kPixelD3D1555; break;
    case PIXEL_D3D565: layout = kPixelD3D565; break;
    case PIXEL_INDEX8: layout = kPixelIndex8; break;
    case PIXEL_DD16: layout = PixelLayoutDD16(image.dd16); break;
    case PIXEL_DD32: layout = kPixelDD32; break;
    default: break;
    }
    // The view points into out.bytes, so the view is only usable while that vector's storage
    // lives.
    out.view = {out.bytes.data(), pitch, image.nWidth, image.nHeight, layout};
    return out;
}

REFIMAGE ReadRef(DDSURFACEDATA* surface, int kind)
{
    REFIMAGE image;
    image.nKind = kind;
    image.nWidth = surface->nWidth;
    image.nHeight = surface->nHeight;
    image.pixels = ReadPixels(surface, 0, 0, surface->nWidth, surface->nHeight);
    // Only the low byte is kept for INDEX8.
    if (kind == PIXEL_INDEX8)
        for (uint32_t& p : image.pixels) p &= 0xFF;
    return image;
}

REFIMAGE FromView(const VIEWBUFFER& buffer, const REFIMAGE& like)
{
    // Size and kind come from like, not from the view; each pixel is read at the view's pitch into
    // a zeroed word, so bytes beyond the storage width are zero.
    REFIMAGE out = like;
    const int bytes = BytesOf(like.nKind);
    for (int y = 0; y < like.nHeight; ++y)
        for (int x = 0; x < like.nWidth; ++x) {
            uint32_t v = 0;
            std::memcpy(&v, &buffer.bytes[(y * buffer.view.nPitch + x) * bytes], bytes);
            out.At(x, y) = v;
        }
    return out;
}

// For each pixel of the width x height rectangle at (x, y), averages the source window from
// -radius to radius - 1 on each axis, e.g. offsets -2..1 for radius 2, clipped to the rectangle as
// well as to the source. A radius of 0 gives an empty window and changes nothing. In mode 1 a
// pixel whose own source pixel is missing or transparent is skipped, and transparent neighbours
// are left out of the average.
void RefBlur(REFIMAGE& target, const REFIMAGE& source, int x, int y, int width, int height, int radiusX, int radiusY,
             int sx, int sy, int mode, uint32_t transmit)
{
    const int kind = source.nKind;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            if (!target.Inside(x + c, y + r)) continue;
            if (mode == 1 && (!source.Inside(sx + c, sy + r) || Transparent(kind, source.At(sx + c, sy + r), transmit)))
                continue;
            long sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -radiusY; dy < radiusY; ++dy) {
                // Rows above the rectangle are skipped, but the first row below it ends the loop,
                // because dy only grows.
                if (r + dy < 0) continue;
                if (r + dy >= height) break;
                for (int dx = -radiusX; dx < radiusX; ++dx) {
                    if (c + dx < 0) continue;
                    if (c + dx >= width) break;
                    if (!source.Inside(sx + c + dx, sy + r + dy)) continue;
                    const uint32_t p = source.At(sx + c + dx, sy + r + dy);
                    if (mode == 1 && Transparent(kind, p, transmit)) continue;
                    const RGB3 ch = Channels(source, p);
                    sum[0] += ch.r, sum[1] += ch.g, sum[2] += ch.b, ++n;
                }
            }
            // With no pixel counted the target pixel keeps its value.
            if (!n) continue;
            uint32_t& out = target.At(x + c, y + r);
            // The average is truncated in the source's widths; Write converts green only between
            // D3D1555 and D3D565.
            out = Write(target, kind, {int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)}, out);
        }
}

// Tiles the rectangle into blockSize squares, the last row and column of blocks being narrower.
// INDEX8 and D3D 16-bit sources take each block's top-left source pixel, copied raw when the
// target has the same kind so alpha and index bits survive. Other kinds average the block's source
// pixels, DD16 through 0..255 with truncation each way: greens 1 and 2 of mask 31 become 8 and 16,
// average 12, and 12 * 31 / 255 gives 1.
void RefMosaic(REFIMAGE& target, const REFIMAGE& source, int x, int y, int width, int height, int blockSize, int sx,
               int sy, int mode, uint32_t transmit)
{
    // A block size below 1 would never advance the loops.
    if (blockSize < 1) return;
    const int kind = source.nKind;
    for (int by = 0; by < height; by += blockSize)
        for (int bx = 0; bx < width; bx += blockSize) {
            const int bw = std::min(blockSize, width - bx), bh = std::min(blockSize, height - by);
            bool raw = false;
            uint32_t pixel = 0;
            RGB3 colour = {};
            if (kind == PIXEL_INDEX8 || kind == PIXEL_D3D1555 || kind == PIXEL_D3D565) {
                if (!source.Inside(sx + bx, sy + by)) continue;
                pixel = source.At(sx + bx, sy + by);
                if (mode == 1 && Transparent(kind, pixel, transmit)) continue;
                raw = kind == target.nKind;
                colour = Channels(source, pixel);
            } else {
                long sum[3] = {0, 0, 0}, n = 0;
                for (int j = 0; j < bh; ++j)
                    for (int i = 0; i < bw; ++i) {
                        if (!source.Inside(sx + bx + i, sy + by + j)) continue;
                        const uint32_t p = source.At(sx + bx + i, sy + by + j);
                        if (mode == 1 && Transparent(kind, p, transmit)) continue;
                        RGB3 ch = Channels(source, p);
                        if (kind == PIXEL_DD16) {
                            ch.r = ch.r * 255 / source.dd16.nRedMask;
                            ch.g = ch.g * 255 / source.dd16.nGreenMask;
                            ch.b = ch.b * 255 / source.dd16.nBlueMask;
                        }
                        sum[0] += ch.r, sum[1] += ch.g, sum[2] += ch.b, ++n;
                    }
                if (!n) continue;
                colour = {int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)};
                if (kind == PIXEL_DD16) {
                    colour.r = colour.r * source.dd16.nRedMask / 255;
                    colour.g = colour.g * source.dd16.nGreenMask / 255;
                    colour.b = colour.b * source.dd16.nBlueMask / 255;
                    // In mode 1 a DD16 block whose average packs to the key is dropped, so the
                    // mosaic never paints a pixel that reads as transparent.
                    if (mode == 1 && Write(target, kind, colour, 0) == (transmit & 0xFFFF)) continue;
                }
                // DD32 compares only the low 24 bits with the key here.
                if (kind == PIXEL_DD32 && mode == 1 &&
                    uint32_t(colour.r << 16 | colour.g << 8 | colour.b) == (transmit & 0xFFFFFF))
                    continue;
            }
            for (int j = 0; j < bh; ++j)
                for (int i = 0; i < bw; ++i) {
                    if (!target.Inside(x + bx + i, y + by + j)) continue;
                    uint32_t& out = target.At(x + bx + i, y + by + j);
                    out = raw ? pixel : Write(target, kind, colour, out);
                }
        }
}

namespace {

// A source pixel as the target stores it.
uint32_t Copied(const REFIMAGE& target, const REFIMAGE& source, uint32_t p, uint32_t old)
{
    // Same kind copies the raw pixel; otherwise the channels are converted, keeping what Write
    // keeps from old.
    return target.nKind == source.nKind ? p : Write(target, source.nKind, Channels(source, p), old);
}

}  // namespace

// Draws a lens of the given radius centred on (tcx, tcy) by sampling the source around (scx, scy)
// through a sphere of radius big. With radius 3 and depth 4, big is 5; at (3, 0) z is 4 and col =
// 3 * 4 / 4 + 0.5 truncates to 3, while at (1, 0) z is about 4.9 and col becomes 1.
void RefLens(REFIMAGE& target, const REFIMAGE& source, int tcx, int tcy, int radius, int depth, int scx, int scy,
             int mode, int clear, uint32_t transmit)
{
    const int big = static_cast<int>(std::sqrt(double(radius * radius + depth * depth)));
    const bool d3d32 = target.nKind == PIXEL_D3D32;
    const bool d3d16 = target.nKind == PIXEL_D3D1555 || target.nKind == PIXEL_D3D565;
    for (int j = -radius; j <= radius; ++j)
        for (int i = -radius; i <= radius; ++i) {
            if (!target.Inside(tcx + i, tcy + j)) continue;
            uint32_t& out = target.At(tcx + i, tcy + j);
            // What a pixel left undrawn becomes: transparent black when the
            // 32-bit lens clears, else what it was.
            const uint32_t undrawn = d3d32 && clear ? 0 : out;
            // Square pixels outside the circle are also reset to undrawn, so a clearing 32-bit
            // lens blanks the corners too.
            if (i * i + j * j > radius * radius) {
                out = undrawn;
                continue;
            }
            const double z = std::sqrt(double(big * big - i * i - j * j));
            // The z == 0 case, reached when big * big equals i * i + j * j, avoids a division by
            // zero by using the offset unchanged.
            const int col = z == 0 ? i : static_cast<int>(i * depth / z + 0.5);
            const int row = z == 0 ? j : static_cast<int>(j * depth / z + 0.5);
            if (!source.Inside(scx + col, scy + row)) {
                out = undrawn;
                continue;
            }
            const uint32_t p = source.At(scx + col, scy + row);
            // Only D3D 16-bit targets honour mode; any other target always treats transparent
            // source pixels as holes.
            const bool keyed = d3d16 ? mode == 1 : true;
            if (keyed && Transparent(source.nKind, p, transmit)) {
                out = undrawn;
                continue;
            }
            out = Copied(target, source, p, out);
        }
}

void RefRotate(REFIMAGE& target, const REFIMAGE& source, int x, int y, int width, int height, int pivotX, int pivotY,
               int angle, int sx, int sy, int mode, uint32_t transmit)
{
    const double a = angle * 0.017453292519943278;
    // Sines and cosines as integers scaled by 1024 and truncated toward zero.
    const int sf = static_cast<int>(std::sin(a) * 1024), cf = static_cast<int>(std::cos(a) * 1024);
    const int ci = static_cast<int>(std::cos(-a) * 1024), si = static_cast<int>(std::sin(-a) * 1024);
    // >> 10 rounds toward minus infinity.
    auto shift = [](long v) { return static_cast<int>(std::floor(v / 1024.0)); };
    // Bounds start outside any real coordinate so the first corner sets them.
    int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
    // The four rectangle corners, rotated forward about the pivot, give the box that the target
    // scan is limited to.
    for (int cx : {0, width - 1})
        for (int cy : {0, height - 1}) {
            const int dx = cx - pivotX, dy = cy - pivotY;
            const int fx = pivotX + shift(long(cf) * dx - long(sf) * dy);
            const int fy = pivotY + shift(long(sf) * dx + long(cf) * dy);
            minX = std::min(minX, fx), maxX = std::max(maxX, fx);
            minY = std::min(minY, fy), maxY = std::max(maxY, fy);
        }
    for (int ty = 0; ty < target.nHeight; ++ty)
        for (int tx = 0; tx < target.nWidth; ++tx) {
            // The rectangle position of this target pixel, inside the widened scan box.
            const int u = tx - x + pivotX, v = ty - y + pivotY;
            // The box is widened by two pixels each way; with the exclusive upper test that
            // reaches maxX + 1.
            if (u < minX - 2 || u >= maxX + 2 || v < minY - 2 || v >= maxY + 2) continue;
            const int dx = u - pivotX, dy = v - pivotY;
            // The inverse rotation maps back to a rectangle column and row; at angle 0, cf and ci
            // are 1024, sf and si are 0, so target (tx, ty) takes source (sx + tx - x, sy + ty -
            // y).
            const int col = pivotX + shift(long(ci) * dx - long(si) * dy);
            const int row = pivotY + shift(long(si) * dx + long(ci) * dy);
            if (col < 0 || col >= width || row < 0 || row >= height) continue;
            if (!source.Inside(sx + col, sy + row)) continue;
            const uint32_t p = source.At(sx + col, sy + row);
            if (mode == 1 && Transparent(source.nKind, p, transmit)) continue;
            target.At(tx, ty) = Copied(target, source, p, target.At(tx, ty));
        }
}

::testing::AssertionResult SameImage(const REFIMAGE& actual, const REFIMAGE& expected)
{
    // Every differing pixel over expected's size is counted, but only the first four are
    // described.
    int wrong = 0;
    std::string where;
    for (int y = 0; y < expected.nHeight; ++y)
        for (int x = 0; x < expected.nWidth; ++x)
            if (actual.At(x, y) != expected.At(x, y) && ++wrong <= 4) {
                char line[80];
                std::snprintf(line, sizeof line, " (%d,%d) %X want %X;", x, y, static_cast<unsigned>(actual.At(x, y)),
                              static_cast<unsigned>(expected.At(x, y)));
                where += line;
            }
    if (!wrong) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ:" << where;
}
