// Half, alpha and tinted blits against a reference written from their rules:
// in memory at every layout (the 8-bit mixes only there: a windowed test
// display under Wine keeps its surfaces at the desktop's depth), then through
// real surfaces on both back ends over a known background; and the 8-bit
// blend table file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "base/log.h"
#include "gfx/alpha_blit.h"
#include "gfx/blend_table.h"
#include "gfx/d3d_backend.h"
#include "gfx/display.h"
#include "gfx/fill.h"
#include "gfx/palette_table.h"
#include "gfx/surface.h"
#include "tests/gfx/gfx_support.h"
#include "tests/gfx/pixel_reference.h"

namespace {

// At 8 bits index 0 is the transparent colour of these blits.
const LAYOUTPAIR kLayouts[] = {
    {"D3D 32", PIXEL_D3D32, PIXEL_D3D32, {}, 0},
    {"D3D 16 texture", PIXEL_D3D1555, PIXEL_D3D1555, {}, 0},
    {"D3D 16 into the full-screen back buffer", PIXEL_D3D1555, PIXEL_D3D565, {}, 0},
    {"DirectDraw 16 565", PIXEL_DD16, PIXEL_DD16, kRefFormat565, 0xF81F},
    {"DirectDraw 16 555", PIXEL_DD16, PIXEL_DD16, kRefFormat555, 0x7C1F},
    {"DirectDraw 32", PIXEL_DD32, PIXEL_DD32, {}, 0x00FF00FF},
    {"DirectDraw 8", PIXEL_INDEX8, PIXEL_INDEX8, {}, 0},
};

// {x, y, width, height, sx, sy, mode}
struct RECTCASE {
    // Target position and size, source position, and mode; mode 1 skips transparent source pixels.
    int x, y, width, height, sx, sy, mode;
};

// Five cases, one with no clipping on either side and four that clip against the target, the
// source, or both.
const RECTCASE kCases[] = {
    {0, 0, 10, 8, 0, 0, 0},  {0, 0, 10, 8, 1, 1, 1},
    {-3, 5, 9, 6, 1, 1, 0},   // target rectangle partly outside the target
    {4, 2, 8, 7, 8, 4, 1},    // source rectangle reaching past the source
    {2, 2, 7, 5, -2, -3, 1},  // and starting before it
};

// A made-up 8-bit table: any fixed mapping serves to see it read as [t][s].
BYTE TableEntry(int t, int s) { return static_cast<BYTE>((t * 7 + s * 13 + 1) & 255); }

// Channels in the layout's own units: 5, 6 or 8 bits, or the DirectDraw 16 masks.
struct CH {
    int r, g, b;
};

// The DirectDraw 16 layouts take their shifts and masks from the pair. Every other kind, 8-bit
// indices included, reads the low three bytes.
CH Split(int kind, const COLORSHIFTS& dd16, uint32_t p)
{
    switch (kind) {
    case PIXEL_D3D1555: return {int(p >> 10) & 31, int(p >> 5) & 31, int(p) & 31};
    case PIXEL_D3D565: return {int(p >> 11) & 31, int(p >> 5) & 63, int(p) & 31};
    case PIXEL_DD16:
        return {int(p >> dd16.nRedShift) & dd16.nRedMask, int(p >> dd16.nGreenShift) & dd16.nGreenMask,
                int(p >> dd16.nBlueShift) & dd16.nBlueMask};
    default: return {int(p >> 16) & 255, int(p >> 8) & 255, int(p) & 255};
    }
}

// D3D32 forces an opaque top byte and D3D1555 sets bit 15; other 32-bit kinds keep the old pixel's
// top byte. For example, D3D1555 with {31, 0, 1} gives 0x8000 | 0x7C00 | 1 = 0xFC01.
uint32_t Pack(int kind, const COLORSHIFTS& dd16, CH c, uint32_t old)
{
    switch (kind) {
    case PIXEL_D3D32: return 0xFF000000u | c.r << 16 | c.g << 8 | c.b;
    case PIXEL_D3D1555: return 0x8000u | c.r << 10 | c.g << 5 | c.b;
    case PIXEL_D3D565: return uint32_t(c.r) << 11 | c.g << 5 | c.b;
    case PIXEL_DD16:
        return uint32_t(c.r) << dd16.nRedShift | uint32_t(c.g) << dd16.nGreenShift | uint32_t(c.b) << dd16.nBlueShift;
    default: return (old & 0xFF000000u) | c.r << 16 | c.g << 8 | c.b;
    }
}

// D3D32 is transparent on a zero alpha byte, and D3D1555 when bits 15 and 13 are both clear. The
// others compare with the transmit colour cut to their width.
bool SourceTransparent(int kind, uint32_t s, uint32_t transmit)
{
    switch (kind) {
    case PIXEL_D3D32: return (s >> 24) == 0;
    case PIXEL_D3D1555: return (s & 0xA000) == 0;
    case PIXEL_INDEX8: return s == (transmit & 255);
    case PIXEL_DD16: return s == (transmit & 0xFFFF);
    default: return s == transmit;
    }
}

// Calls f(s, t) -> new t for each pixel inside both pictures, mode 1 skipping
// transparent sources.
template <class F>
void RefEach(REFIMAGE& dst, const REFIMAGE& src, const RECTCASE& c, uint32_t transmit, F f)
{
    // Target and source are clipped separately. In the case at x = -3, columns k = 0 to 2 land
    // left of the target and are skipped, even though their source pixels exist.
    for (int r = 0; r < c.height; ++r)
        for (int k = 0; k < c.width; ++k) {
            const int tx = c.x + k, ty = c.y + r, cx = c.sx + k, cy = c.sy + r;
            if (!dst.Inside(tx, ty) || !src.Inside(cx, cy)) continue;
            const uint32_t s = src.At(cx, cy);
            if (c.mode == 1 && SourceTransparent(src.nKind, s, transmit)) continue;
            dst.At(tx, ty) = f(s, dst.At(tx, ty));
        }
}

// The reference for AlphaPixels and DDBltAlpha at level 0, following each layout's own half rule.
void RefHalf(REFIMAGE& dst, const REFIMAGE& src, const RECTCASE& c, uint32_t transmit)
{
    const COLORSHIFTS& m = dst.dd16;
    RefEach(dst, src, c, transmit, [&](uint32_t s, uint32_t t) -> uint32_t {
        const CH a = Split(src.nKind, m, s), b = Split(dst.nKind, m, t);
        switch (dst.nKind) {
        // At 8 bits, a target of index 0 takes the source index, and any other target is looked up
        // at [t][s] in the table.
        case PIXEL_INDEX8: return t == 0 ? s : TableEntry(t, s);
        // The source is 1555, so its 5-bit green is doubled to match the 6-bit target green. For
        // example, a.g = 31 and b.g = 63 give (62 + 63) / 2 = 62.
        case PIXEL_D3D565: return Pack(dst.nKind, m, {(a.r + b.r) / 2, (2 * a.g + b.g) / 2, (a.b + b.b) / 2}, t);
        case PIXEL_DD16: {
            // A target already at the transmit colour takes the source unchanged. Otherwise both
            // channels are scaled to 0 to 255, averaged and scaled back: with mask 31, 31 and 0
            // give (255 + 0) / 2 = 127, then 127 × 31 / 255 = 15.
            if (t == (transmit & 0xFFFF)) return s;
            auto mix = [](int x, int y, int mask) { return ((x * 255 / mask + y * 255 / mask) / 2) * mask / 255; };
            return Pack(dst.nKind, m,
                        {mix(a.r, b.r, m.nRedMask), mix(a.g, b.g, m.nGreenMask), mix(a.b, b.b, m.nBlueMask)}, t);
        }
        case PIXEL_DD32:
            // A DirectDraw 32 target at the transmit colour takes the source's colour but keeps
            // its own top byte.
            if (t == transmit) return (t & 0xFF000000u) | (s & 0xFFFFFF);
            [[fallthrough]];
        default: return Pack(dst.nKind, m, {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2}, t);
        }
    });
}

// The tint toward (red, green, blue) = palette entry colourIndex.
void RefTint(REFIMAGE& dst, const REFIMAGE& src, const RECTCASE& c, uint32_t transmit, CH tint, int colourIndex,
             int level, const BYTE* table)
{
    const COLORSHIFTS& m = dst.dd16;
    const bool d3d = dst.nKind == PIXEL_D3D32 || dst.nKind == PIXEL_D3D1555 || dst.nKind == PIXEL_D3D565;
    // Source weights out of 255 for levels 1 to 4. Any other level gets 0, so only the tint
    // remains.
    const int keep = level == 1 ? 128 : level == 2 ? 64 : level == 3 ? 32 : level == 4 ? 16 : 0;
    RefEach(dst, src, c, transmit, [&](uint32_t s, uint32_t t) -> uint32_t {
        const CH a = Split(src.nKind, m, s);
        if (d3d) {
            // The tint is scaled to the source's channel width. For example, red 200 into a 5-bit
            // source gives 200 × 31 / 255 = 24.
            const int wide = src.nKind == PIXEL_D3D32 ? 255 : 31;
            const CH k = {tint.r * wide / 255, tint.g * wide / 255, tint.b * wide / 255};
            auto mix = [&](int v, int w) {
                // Level 1 is an integer average; higher levels use the floating weights,
                // truncated.
                return level == 1 ? (v + w) / 2 : int(v * keep / 255.0 + w * (1 - keep / 255.0));
            };
            CH out = {mix(a.r, k.r), mix(a.g, k.g), mix(a.b, k.b)};
            // For a 565 target, green is doubled from the 5-bit source. At level 1, the sum a.g +
            // k.g stands in for twice the average without losing its half.
            if (dst.nKind == PIXEL_D3D565) out.g = level == 1 ? a.g + k.g : 2 * mix(a.g, k.g);
            return Pack(dst.nKind, m, out, t);
        }
        if (dst.nKind == PIXEL_INDEX8) {
            uint32_t v = s;
            // At 8 bits the table is applied level times, each time at [current
            // index][colourIndex], so level 0 leaves the source index.
            for (int n = 0; n < level; ++n) v = table[v * 256 + colourIndex];
            return v;
        }
        // DirectDraw tints halve toward the 8-bit tint level times. For example, with mask 31, v =
        // 31, tint 20 and level 2: 255 becomes 137, then 78, then 78 × 31 / 255 = 9.
        auto halve = [&](int v, int w, int mask) {
            v = v * 255 / mask, w = w * 255 / mask;
            for (int n = 0; n < level; ++n) v = (v + w) / 2;
            return v * mask / 255;
        };
        if (dst.nKind == PIXEL_DD16)
            return Pack(
                dst.nKind, m,
                {halve(a.r, tint.r, m.nRedMask), halve(a.g, tint.g, m.nGreenMask), halve(a.b, tint.b, m.nBlueMask)}, t);
        return Pack(dst.nKind, m, {halve(a.r, tint.r, 255), halve(a.g, tint.g, 255), halve(a.b, tint.b, 255)}, t);
    });
}

// Channels within tolerance (exact for palette indices and at 0).
void ExpectImageNear(const REFIMAGE& actual, const REFIMAGE& expected, int tolerance)
{
    int wrong = 0;
    for (int y = 0; y < expected.nHeight; ++y)
        for (int x = 0; x < expected.nWidth; ++x) {
            const uint32_t a = actual.At(x, y), e = expected.At(x, y);
            bool same = a == e;
            // Tolerance applies per channel, except for palette indices, which must match exactly.
            if (!same && tolerance && expected.nKind != PIXEL_INDEX8) {
                const CH p = Split(expected.nKind, expected.dd16, a), q = Split(expected.nKind, expected.dd16, e);
                // Bits outside the channels must match exactly: the top byte for 32-bit kinds. The
                // 16-bit kinds compare only their channels.
                const uint32_t rest = expected.nKind == PIXEL_D3D565 || expected.nKind == PIXEL_DD16 ? 0 : 0xFF000000u;
                same = (a & rest) == (e & rest) && std::abs(p.r - q.r) <= tolerance &&
                       std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
            }
            // Only the first three wrong pixels are reported; the total is checked after the loop.
            if (!same && ++wrong <= 3)
                ADD_FAILURE() << "(" << x << "," << y << ") " << std::hex << a << " expected " << e;
        }
    EXPECT_EQ(wrong, 0);
}

// Entry [t][s] sits at t × 256 + s, filling all 65536 entries.
std::vector<BYTE> MadeUpTable()
{
    std::vector<BYTE> table(kBlendTableSize);
    for (int t = 0; t < 256; ++t)
        for (int s = 0; s < 256; ++s) table[t * 256 + s] = TableEntry(t, s);
    return table;
}

}  // namespace

TEST(MixingBlits, HalfAndTintMatchTheReferenceAtEveryLayout)
{
    const std::vector<BYTE> table = MadeUpTable();
    for (const LAYOUTPAIR& pair : kLayouts) {
        for (const RECTCASE& c : kCases) {
            SCOPED_TRACE(testing::Message() << pair.name << " rect " << c.x << "," << c.y << " " << c.width << "x"
                                            << c.height << " from " << c.sx << "," << c.sy << " mode " << c.mode);
            // The 12 by 10 source is larger than the 10 by 8 target, so cases that start past its
            // origin run off its edge.
            const REFIMAGE source = MakeRefImage(pair.sourceKind, 12, 10, 7, pair.transmit, pair.dd16);
            const REFIMAGE background = MakeRefImage(pair.targetKind, 10, 8, 99, pair.transmit, pair.dd16);
            const VIEWBUFFER from = ToView(source);
            {
                REFIMAGE expected = background;
                VIEWBUFFER target = ToView(background);
                AlphaPixels(target.view, from.view, c.x, c.y, c.width, c.height, c.sx, c.sy, c.mode, pair.transmit,
                            table.data());
                RefHalf(expected, source, c, pair.transmit);
                // The half blit in memory must match exactly at every layout.
                ExpectImageNear(FromView(target, expected), expected, 0);
            }
            // Level 5 and more: the tint colour alone (Direct3D), five halvings (DirectDraw).
            const bool paletted = pair.targetKind == PIXEL_INDEX8;
            const bool dd16 = pair.targetKind == PIXEL_DD16;
            // DirectDraw 16 takes small 8-bit tint values, and the 8-bit layout takes black.
            const PALETTEENTRY tint = paletted ? PALETTEENTRY{0, 0, 0, 0}
                                      : dd16   ? PALETTEENTRY{20, 25, 5, 0}
                                               : PALETTEENTRY{200, 30, 120, 0};
            for (int level : {1, 2, 3, 4, 5}) {
                SCOPED_TRACE(testing::Message() << "tint level " << level);
                REFIMAGE expected = background;
                VIEWBUFFER target = ToView(background);
                TintPixels(target.view, from.view, c.x, c.y, c.width, c.height, c.sx, c.sy, c.mode, pair.transmit,
                           table.data(), tint, 77, level);
                RefTint(expected, source, c, pair.transmit, {tint.peRed, tint.peGreen, tint.peBlue}, 77, level,
                        table.data());
                // The Direct3D weights are single-precision floats.
                const bool floats = level > 1 && !paletted && !dd16 && pair.targetKind != PIXEL_DD32;
                // Level 1 uses the integer average, so only higher Direct3D levels allow a
                // difference of 1.
                ExpectImageNear(FromView(target, expected), expected, floats ? 1 : 0);
            }
        }
    }
}

// Levels that draw nothing, or (DirectDraw, negative) copy the source.
TEST(MixingBlits, TintLevelsOutsideOneToFour)
{
    const std::vector<BYTE> table = MadeUpTable();
    const RECTCASE whole = {0, 0, 10, 8, 0, 0, 0};
    for (int kind : {PIXEL_D3D32, PIXEL_DD32, PIXEL_INDEX8}) {
        SCOPED_TRACE(kind);
        const REFIMAGE source = MakeRefImage(kind, 10, 8, 5, 0);
        const REFIMAGE background = MakeRefImage(kind, 10, 8, 6, 0);
        const VIEWBUFFER from = ToView(source);
        for (int level : {0, -1}) {
            VIEWBUFFER target = ToView(background);
            // Mode 0 and transmit 0 are used here, so no source pixel is skipped as transparent.
            TintPixels(target.view, from.view, 0, 0, 10, 8, 0, 0, 0, 0, table.data(), {9, 9, 9, 0}, 3, level);
            REFIMAGE expected = background;
            // Level 0 leaves every target alone, and so does -1 under Direct3D. At -1, DirectDraw
            // copies the source: index for index at 8 bits, and with the target's top byte kept at
            // 32 bits.
            if (level < 0 && kind != PIXEL_D3D32)
                RefEach(expected, source, whole, 0, [&](uint32_t s, uint32_t t) {
                    return kind == PIXEL_DD32 ? (t & 0xFF000000u) | (s & 0xFFFFFF) : s;
                });
            ExpectImageNear(FromView(target, expected), expected, 0);
        }
    }
}

namespace {

// Weight w out of 255 goes to the source, and the rest to the background, or to the given colour
// when overBackground is false. Zero-alpha source pixels leave the background, and each channel is
// rounded. For example, w = 128, s = 255 and o = 0 give 128.
REFIMAGE RefQuad(const REFIMAGE& background, const REFIMAGE& source, int x, int y, int w, uint32_t other,
                 bool overBackground)
{
    REFIMAGE out = background;
    for (int r = 0; r < source.nHeight; ++r)
        for (int c = 0; c < source.nWidth; ++c) {
            if (!out.Inside(x + c, y + r) || (source.At(c, r) >> 24) == 0) continue;
            const uint32_t s = source.At(c, r);
            const uint32_t o = overBackground ? out.At(x + c, y + r) : other;
            uint32_t mixed = 0xFF000000u;
            for (int shift : {0, 8, 16}) {
                const double v = ((s >> shift) & 255) * w / 255.0 + ((o >> shift) & 255) * (255 - w) / 255.0;
                mixed |= uint32_t(std::lround(v)) << shift;
            }
            out.At(x + c, y + r) = mixed;
        }
    return out;
}

// Only RGB is compared: both images are given an opaque top byte and read as D3D32, so the
// tolerance applies per channel.
void ExpectRgbNear(const REFIMAGE& actual, const REFIMAGE& expected, int tolerance)
{
    REFIMAGE a = actual, e = expected;
    for (uint32_t& p : a.pixels) p = 0xFF000000u | (p & 0xFFFFFF);
    for (uint32_t& p : e.pixels) p = 0xFF000000u | (p & 0xFFFFFF);
    a.nKind = e.nKind = PIXEL_D3D32;
    ExpectImageNear(a, e, tolerance);
}

}  // namespace

using BothBackEndsAlphaBlit = OnBothBackEnds<DisplayTest>;

// The software paths on real surfaces: Direct3D onto a system-memory texture,
// DirectDraw at 32 bits; the pixels drawn equal the reference exactly.
TEST_P(BothBackEndsAlphaBlit, MixingBlitsThroughLocksMatchTheReference)
{
    const int d3d = GetParam();
    WriteNoiseBmp("source.bmp", 12, 10, 11, 5, 2);
    // The case starts two columns left of the target, and mode 1 skips the transparent source
    // pixels.
    const RECTCASE c = {-2, 1, 12, 10, 0, 0, 1};
    ASSERT_TRUE(Up(d3d));
    const int kind = d3d ? PIXEL_D3D32 : PIXEL_DD32;
    Display.dwTransmit = 0;
    // Palette entry 200 is the tint colour that RefTint receives as {250, 40, 10}.
    Display.Palette[200] = Display.ShownPalette[200] = {250, 40, 10, 0};
    DDSURFACEDATA source, target;
    ASSERT_EQ(DDCreateSurfaceFromFile(&source, "source.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
    // The target is in system memory, so the blits run through the software paths that lock the
    // surface.
    ASSERT_TRUE(DDCreateSurface(&target, 10, 8, 0, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    const REFIMAGE from = ReadRef(&source, kind);
    for (int level : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        // Under Direct3D the fill carries an opaque alpha byte, so the reference's top byte
        // matches.
        DDFill(&target, d3d ? 0xFF203040 : 0x203040);
        REFIMAGE expected = ReadRef(&target, kind);
        if (level == 0) {
            // The level does not matter on this path: always half and half.
            ASSERT_TRUE(DDBltAlpha(&target, c.x, c.y, c.width, c.height, &source, 0, 0, 1, Display.BlendTable, 0));
            RefHalf(expected, from, c, 0);
        } else {
            ASSERT_TRUE(DDBltTint(&target, c.x, c.y, c.width, c.height, &source, 0, 0, 1, Display.ShownPalette,
                                  Display.BlendTable, 200, level));
            RefTint(expected, from, c, 0, {250, 40, 10}, 200, level, Display.BlendTable);
        }
        // Only Direct3D tints above level 1 use float weights and so allow a difference of 1.
        ExpectImageNear(ReadRef(&target, kind), expected, d3d && level > 1 ? 1 : 0);
    }
    DDReleaseSurface(&source);
    DDReleaseSurface(&target);
    DDUnInit();
}

// Direct3D onto a render target: one quad, weighted by the level; the
// source's transparent pixels leave the background.
TEST_F(DisplayTest, MixingQuadsOnRenderTargets)
{
    WriteNoiseBmp("source.bmp", 12, 10, 11, 5, 2);
    ASSERT_TRUE(Up(1));
    DDSURFACEDATA source, target;
    ASSERT_EQ(DDCreateSurfaceFromFile(&source, "source.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
    // The target is a 16 by 14 render target, so the 12 by 10 quad at (3, 2) fits inside it.
    ASSERT_TRUE(DDCreateSurface(&target, 16, 14, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    const REFIMAGE from = ReadRef(&source, PIXEL_D3D32);
    const PALETTEENTRY tint = {250, 40, 10, 0};
    Display.ShownPalette[200] = tint;
    // The tint {250, 40, 10} as an RGB word: 0xFA, 0x28, 0x0A.
    const uint32_t tintRgb = 0xFA280A;
    // {level, alpha blit (else tint), weight of the source}
    const struct {
        int level;
        bool alpha;
        int weight;
    } kRows[] = {{128, true, 127}, {0, true, 255}, {200, true, 55}, {256, true, 255}, {-1, true, 0},
                 {1, false, 128},  {2, false, 80}, {3, false, 48},  {4, false, 16},   {5, false, 0}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(testing::Message() << (row.alpha ? "alpha " : "tint ") << row.level);
        DDFill(&target, 0xFF406080);
        const REFIMAGE background = ReadRef(&target, PIXEL_D3D32);
        if (row.alpha)
            EXPECT_TRUE(DDBltAlpha(&target, 3, 2, 12, 10, &source, 0, 0, 0, Display.BlendTable, row.level));
        else
            EXPECT_TRUE(DDBltTint(&target, 3, 2, 12, 10, &source, 0, 0, 0, Display.ShownPalette, Display.BlendTable,
                                  200, row.level));
        ExpectRgbNear(ReadRef(&target, PIXEL_D3D32), RefQuad(background, from, 3, 2, row.weight, tintRgb, row.alpha),
                      1);
    }
    // Level 0 tints nothing.
    DDFill(&target, 0xFF406080);
    const REFIMAGE background = ReadRef(&target, PIXEL_D3D32);
    EXPECT_TRUE(DDBltTint(&target, 3, 2, 12, 10, &source, 0, 0, 0, Display.ShownPalette, Display.BlendTable, 200, 0));
    EXPECT_EQ(ReadRef(&target, PIXEL_D3D32).pixels, background.pixels);
    DDReleaseSurface(&source);
    DDReleaseSurface(&target);
}

TEST_F(DisplayTest, BlendTableFile)
{
    std::vector<uint8_t> bytes(kBlendTableSize);
    // A pattern that varies across both bytes of the index.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31 + (i >> 8));
    WriteFileBytes("whole.dat", bytes);
    // The short file is one byte less than the table.
    WriteFileBytes("short.dat", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1));
    // Every entry starts at 0xAB, so entries a load leaves untouched can be seen.
    std::vector<BYTE> table(kBlendTableSize, 0xAB);

    // Under Direct3D there is nothing to load, not even a missing file.
    ASSERT_TRUE(Up(1));
    // Under Direct3D the call succeeds and the table stays all 0xAB.
    EXPECT_TRUE(DDLoadBlendTable(table.data(), "missing.dat"));
    EXPECT_TRUE(DDLoadBlendTable(table.data(), "whole.dat"));
    EXPECT_EQ(table, std::vector<BYTE>(kBlendTableSize, 0xAB));
    DDUnInit();

    // DirectDraw at 8 bits reads the file, and a missing one fails.
    ASSERT_TRUE(Up(0, 8));
    EXPECT_FALSE(DDLoadBlendTable(table.data(), "missing.dat"));
    // A short file gives what it holds, with a report line; its last entry
    // stays as it was.
    EXPECT_TRUE(DDLoadBlendTable(table.data(), "short.dat"));
    EXPECT_TRUE(std::equal(table.begin(), table.end() - 1, bytes.begin()));
    EXPECT_EQ(table.back(), 0xAB);
    // The report line gives the bytes read against the bytes wanted.
    EXPECT_NE(ReportText().find("short.dat (65535 / 65536"), std::string::npos) << ReportText();
    EXPECT_TRUE(DDLoadBlendTable(table.data(), "whole.dat"));
    EXPECT_TRUE(std::equal(table.begin(), table.end(), bytes.begin()));
}

// Runs the back-end test on both back ends.
INSTANTIATE_BACK_ENDS_AND_QUEUE(BothBackEndsAlphaBlit);
