// The Direct3D draw queue: a frame written down between presents and played
// out at the next use of the device is the frame drawn at once, pixel for
// pixel. Every case draws its frame twice on one display: first before any
// present (drawn at once), then after one (written down), each read back
// before its present. The cases are the draws that share a device resource
// with what is written down ahead of them (a picture's vertices), or whose
// look the program changes around them (a font's icon letters, the virtual
// back buffer, an open batch, a font made again).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gfx/alpha_blit.h"
#include "gfx/batch.h"
#include "gfx/bitmap_text.h"
#include "gfx/blit.h"
#include "gfx/d3d_backend.h"
#include "gfx/display.h"
#include "gfx/frame_present.h"
#include "gfx/fill.h"
#include "gfx/shaped_blit.h"
#include "gfx/surface.h"
#include "tests/gfx/allocation_count.h"
#include "tests/gfx/font_support.h"

namespace {

struct QUEUECASE {
    const char* szName;
    std::function<void()> Prepare;  // the frame before: what the case starts from
    std::function<void()> Draw;
};

// The first pixel where two pictures of the back buffer differ, as text.
std::string FirstDifference(const std::vector<uint32_t>& atOnce, const std::vector<uint32_t>& later)
{
    for (size_t i = 0; i < atOnce.size() && i < later.size(); ++i)
        if (atOnce[i] != later[i])
            return testing::PrintToString(i % 640) + "," + testing::PrintToString(i / 640) + ": drawn at once " +
                   testing::PrintToString(atOnce[i]) + ", written down " + testing::PrintToString(later[i]);
    return atOnce.size() == later.size() ? "" : "sizes differ";
}

class DrawQueue : public FontTest {};

TEST_F(DrawQueue, AFrameWrittenDownIsTheFrameDrawnAtOnce)
{
    ASSERT_TRUE(UpWithText(1));
    std::vector<uint32_t> sheet(26 * 16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 26 * 16; ++x) sheet[y * 26 * 16 + x] = 0x100000u * (x / 16 + 1) | 0x80;
    WriteBmp("icons.bmp", 26 * 16, 16, 24, sheet);
    {
        // A picture of a red and a green half, a work target, an icon sheet and a font.
        ScopedSurface picture, work, icons;
        ASSERT_TRUE(DDCreateSurface(&picture.sd, 64, 32, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
        DDFillRect(&picture.sd, 0, 0, 32, 32, 0xFFFF0000);
        DDFillRect(&picture.sd, 32, 0, 32, 32, 0xFF00FF00);
        ASSERT_TRUE(DDCreateSurface(&work.sd, 32, 32, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
        ASSERT_EQ(DDCreateSurfaceFromFile(&icons.sd, "icons.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
        Font font;
        MakeFont(font, 16, 16, 0, nullptr, &icons.sd);
        ASSERT_EQ(font.m_bIcon, 1);
        Font remade;
        const PALETTEENTRY tints[2] = {{0, 0, 0, 0}, {0x20, 0x40, 0xFF, 0}};
        DDSURFACEDATA* back = &Display.BackBuffer;
        auto plainRed = [&] { DDBlt(back, 10, 10, 32, 32, &picture.sd, 0, 0, 0); };

        const QUEUECASE cases[] = {
            {"a half copy after a plain copy of its picture", nullptr,
             [&] {
                 plainRed();
                 DDBltHalf(back, 100, 10, 32, 32, &picture.sd, 32, 0, 0, nullptr);
             }},
            {"an alpha copy after a plain copy of its picture", nullptr,
             [&] {
                 plainRed();
                 DDBltAlpha(back, 100, 10, 32, 32, &picture.sd, 32, 0, 0, nullptr, 64);
             }},
            {"a tinted copy after a plain copy of its picture", nullptr,
             [&] {
                 plainRed();
                 DDBltTint(back, 100, 10, 32, 32, &picture.sd, 32, 0, 0, tints, nullptr, 1, 2);
             }},
            {"a turned copy after a plain copy of its picture", nullptr,
             [&] {
                 plainRed();
                 DDBltRotate(back, 200, 100, 32, 32, 16, 16, 30, &picture.sd, 32, 0, 0);
             }},
            {"a copy onto another target after a plain copy of its picture", nullptr,
             [&] {
                 plainRed();
                 DDBlt(&work.sd, 0, 0, 32, 32, &picture.sd, 32, 0, 0);
                 DDBlt(back, 300, 10, 32, 32, &work.sd, 0, 0, 0);
             }},
            {"a text whose icon letters are off for it alone", nullptr,
             [&] {
                 font.m_bIcon = 0;
                 font.DrawText(back, 50, 200, "Xab", 0);
                 font.m_bIcon = 1;
             }},
            {"a text before the virtual back buffer is turned on and off",
             [&] {
                 DDSetVirBackBuffer(1);
                 DDFill(back, 0xFF000000);
                 DDSetVirBackBuffer(0);
             },
             [&] {
                 font.DrawText(back, 50, 200, "XY", 0);
                 DDSetVirBackBuffer(1);
                 DDSetVirBackBuffer(0);
             }},
            {"a fill after the frame's step, next to the fills it drew", nullptr,
             [&] {
                 DDFillRect(back, 10, 10, 32, 32, 0xFFFF0000);
                 DDDrawFrameStep();
                 DDFillRect(back, 50, 10, 32, 32, 0xFF00FF00);
             }},
            {"a text before its font is made again, larger", [&] { MakeFont(remade, 16, 16, 0); },
             [&] {
                 remade.DrawText(back, 50, 300, "XY", 0);
                 MakeFont(remade, 32, 32, 0);
             }},
            {"a text before a batch that a fill of its source's picture lies under",
             [&] { DDFill(&work.sd, 0xFFFF0000); },
             [&] {
                 font.DrawText(back, 50, 200, "XY", 0);
                 DDBeginSpriteBatch(0);
                 DDBlt(back, 400, 200, 32, 32, &work.sd, 0, 0, 0);
                 DDFill(&work.sd, 0xFF00FF00);
                 DDEndSpriteBatch();
             }},
        };
        auto frame = [&](const QUEUECASE& c) {
            ClearBackBuffer();
            c.Draw();
            return ReadPixels(back, 0, 0, 640, 480);
        };
        std::vector<std::vector<uint32_t>> atOnce;
        for (const QUEUECASE& c : cases) {
            if (c.Prepare) c.Prepare();
            atOnce.push_back(frame(c));
        }
        ASSERT_EQ(DDPresent(0, m_Pacing), 1);
        for (size_t k = 0; k < std::size(cases); ++k) {
            if (cases[k].Prepare) {
                cases[k].Prepare();
                ASSERT_EQ(DDPresent(0, m_Pacing), 1);
            }
            EXPECT_EQ(FirstDifference(atOnce[k], frame(cases[k])), "") << cases[k].szName;
            ASSERT_EQ(DDPresent(0, m_Pacing), 1);
        }
    }
    DDUnInit();
}

// Once a frame has been drawn, the same frame again takes no memory: its
// entries, a keyed copy's clear, the fills drawn together, the batches (a
// sorted one among them) and a text's characters all reuse the room the
// frames before left (two of them: the frame on screen keeps its own), and
// the formatted texts are formatted in place. Counted on this thread from the
// frame's first draw to the end of its step, which plays its entries out.
TEST_F(DrawQueue, AFrameDrawnAgainTakesNoMemory)
{
    ASSERT_TRUE(UpWithText(1));
    {
        ScopedSurface keyed, mark;
        ASSERT_TRUE(DDCreateSurface(&keyed.sd, 64, 32, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
        DDFillRect(&keyed.sd, 0, 0, 64, 32, 0xFF2040C0);
        ASSERT_TRUE(DDCreateSurface(&mark.sd, 32, 32, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
        DDFill(&mark.sd, 0xFFC04020);
        Font font;
        MakeFont(font, 16, 16, 0);
        DDSURFACEDATA* back = &Display.BackBuffer;
        auto frame = [&] {
            for (int k = 0; k < 3; ++k) DDFillRect(back, 10 + 40 * k, 10, 30, 30, 0x80FF0000);
            DDBlt(back, 10, 60, 32, 32, &keyed.sd, 0, 0, 0);
            DDBlt(back, 60, 60, 32, 32, &keyed.sd, 0, 0, 1);
            DDBeginSpriteBatch(0);
            for (int k = 0; k < 40; ++k) DDBlt(back, 10 + 12 * k, 120, 32, 32, &keyed.sd, 32, 0, 1);
            DDEndSpriteBatch();
            DDBeginRectBatch();
            for (int k = 0; k < 40; ++k) DDFillRect(back, 10 + 12 * k, 170, 10, 10, 0xFF00FF00);
            DDEndRectBatch();
            font.DrawText(back, 10, 200, "A text longer than a string keeps in itself", 0);
            // As the stage draws its blocks and items: the mark sheet's quads last.
            DDBeginSpriteBatch(1);
            DDSetSpriteOrder(&mark.sd);
            for (int k = 0; k < 40; ++k) DDBlt(back, 10 + 12 * k, 240, 32, 32, k % 2 ? &mark.sd : &keyed.sd, 0, 0, 1);
            DDEndSpriteBatch();
            const char* longer = "longer than a string keeps in itself";
            font.DrawTextF(back, 10, 280, "A formatted text %s: %d", longer, 42);
            font.DrawTextWindowF(back, 10, 300, 0, 0, "A text in a window %s: %d", longer, 43);
            DDDrawBitmapTextF(back, 10, 330, 4, 4, &keyed.sd, "A sheet's text %s: %d", longer, 44);
            DDDrawFrameStep();
        };
        ASSERT_EQ(DDPresent(0, m_Pacing), 1);
        for (int k = 0; k < 2; ++k) {
            frame();
            ASSERT_EQ(DDPresent(0, m_Pacing), 1);
        }
        const size_t before = ThreadAllocations();
        frame();
        EXPECT_EQ(ThreadAllocations() - before, 0u);
        ASSERT_EQ(DDPresent(0, m_Pacing), 1);
    }
    DDUnInit();
}

// A frame that blends into a render target it does not show (the screen is
// painted whole, the target is not copied from) is drawn every time, however
// often it repeats: a later frame that copies the target shows as many blends
// as the same frames drawn at once left there (30 of white at a quarter over
// black: far lighter than a few).
TEST_F(DrawQueue, ABlendIntoATargetTheFrameDoesNotShowIsNeverSkipped)
{
    ASSERT_TRUE(UpWithText(1));
    {
        ScopedSurface target;
        ASSERT_TRUE(DDCreateSurface(&target.sd, 16, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
        DDSURFACEDATA* back = &Display.BackBuffer;
        // The target after the frames (the copy shows it by its alpha), and
        // the copy; atOnce: each frame is read back before its present,
        // which draws it at once.
        auto shown = [&](bool atOnce) {
            DDFill(&target.sd, 0xFF000000);
            EXPECT_EQ(DDPresent(0, m_Pacing), 1);
            for (int k = 0; k < 30; ++k) {
                DDFill(back, 0xFF000000);
                DDFillRect(&target.sd, 0, 0, 16, 16, 0x40FFFFFF);
                if (atOnce) ReadPixel(&target.sd, 8, 8);
                EXPECT_EQ(DDPresent(0, m_Pacing), 1);
            }
            DDFill(back, 0xFF000000);
            DDBlt(back, 100, 100, 16, 16, &target.sd, 0, 0, 0);
            const std::vector<DWORD> pixels = {ReadPixel(&target.sd, 8, 8), ReadPixel(back, 108, 108) & 0xFFFFFF};
            EXPECT_EQ(DDPresent(0, m_Pacing), 1);
            return pixels;
        };
        const std::vector<DWORD> atOnce = shown(true);
        EXPECT_GT(atOnce[0] & 0xFF, 0xF0u) << std::hex << atOnce[0];
        EXPECT_EQ(shown(false), atOnce);
    }
    DDUnInit();
}

}  // namespace
