#include <gtest/gtest.h>

#include "files/game_progress.h"
#include "gfx/display.h"
#include "gfx/frame_present.h"
#include "gfx/fill.h"
#include "gfx/font.h"
#include "gfx/surface.h"
#include "stage/draw/ranking_draw.h"
#include "tests/gfx/gfx_support.h"

namespace {

constexpr uint32_t kIndicator = 0xFF0000;
constexpr uint32_t kIconMark = 0x00C000, kBoardBackground = 0x000040;

// Where the ranking indicator stands. The font is never created, so the
// indicators (red, from a blue accessory sheet) are all that is drawn.
class RankingDrawingTest : public DisplayTest {
protected:
    bool UpWithSheet(int d3d)
    {
        if (!Up(d3d)) return false;
        if (!DDCreateSurface(&m_sheet, 64, 64, 0, 0, d3d ? DTMEMORYTYPE_VIDEO_RT : 0, 0, 0)) return false;
        DDFill(&m_sheet, d3d ? 0xFF0000FF : 0x0000FF);
        DDFillRect(&m_sheet, 16, 48, 16, 16, d3d ? 0xFF000000 | kIndicator : kIndicator);
        m_view.lpFont = &m_font;
        m_view.lpAccessory = &m_sheet;
        DDFill(&Display.BackBuffer, d3d ? 0xFF000000 : 0);
        return true;
    }
    void Down()
    {
        DDReleaseSurface(&m_sheet);
        DDUnInit();
    }
    // Which of the first rows of 16 pixels at (x, y) hold the indicator
    // ('#', checked at both corners) or nothing ('.').
    std::string Rows(int x, int y, int rows)
    {
        std::string map;
        for (int k = 0; k < rows; ++k) {
            uint32_t a = ReadPixel(&Display.BackBuffer, x, y + 16 * k) & 0xFFFFFF;
            uint32_t b = ReadPixel(&Display.BackBuffer, x + 15, y + 16 * k + 15) & 0xFFFFFF;
            map += a == kIndicator && b == kIndicator ? '#' : a == 0 && b == 0 ? '.' : '?';
        }
        return map;
    }
    Font m_font;
    DDSURFACEDATA m_sheet;
    RANKINGVIEW m_view;
};

// The k-th indicator stands in row k, whichever genre reached its place.
TEST_F(RankingDrawingTest, ScorePanelIndicatorsStackFromTheTop)
{
    struct Row {
        std::vector<int32_t> stageRanks;
        std::vector<uint8_t> modeGenres;
        int directPlay;
        int positions[5];
        const char* rows;
    };
    const Row rows[] = {
        {{1, 1, 0, 0, 0}, {1, 1, 1, 1, 1}, 0, {-1, 4, -1, -1, -1}, "#..."},
        {{1, 1, 0, 0, 0}, {1, 1, 1, 1, 1}, 0, {0, 4, -1, -1, 2}, "###."},
        {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0}, "...."},      // the mode ranks nothing
        {{1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 1, {0, -1, -1, -1, -1}, "#..."},  // direct play: the stage's
    };
    for (int d3d : {1, 0}) {
        SCOPED_TRACE(d3d);
        for (const Row& row : rows) {
            ASSERT_TRUE(UpWithSheet(d3d));
            int shown[5];
            ScorePanelGenres(row.directPlay, row.stageRanks, row.modeGenres, shown);
            DrawScorePanel(cGameProgress{}, m_view, &Display.BackBuffer, 40, 100, shown, row.positions);
            EXPECT_EQ(Rows(40, 100, 4), row.rows);
            Down();
        }
    }
}

TEST_F(RankingDrawingTest, BoardHighlight)
{
    for (int d3d : {1, 0}) {
        SCOPED_TRACE(d3d);
        ASSERT_TRUE(UpWithSheet(d3d));
        cRankingSet set;
        EXPECT_EQ(DrawRankingBoard(m_view, &Display.BackBuffer, set, 200, 30, 2, -1), -1);
        EXPECT_EQ(Rows(200, 30, 5), ".....");
        EXPECT_EQ(DrawRankingBoard(m_view, &Display.BackBuffer, set, 200, 30, 2, 3), 3);
        EXPECT_EQ(Rows(200, 30, 5), "....#");  // row 0 is the title
        Down();
    }
}

// Icon letters on the board: the Japanese title keeps them (a genre label in
// letters a to z shows icons), the English title and the names show letters.
// Each icon is a green mark in its cell's corner over the transparent colour,
// so a letter drawn under an icon would show through.
TEST_F(RankingDrawingTest, IconLettersOnlyInTheJapaneseTitle)
{
    std::vector<uint32_t> sheet(26 * 16 * 16, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 26 * 16; ++x)
            if (x % 16 < 4) sheet[y * 26 * 16 + x] = kIconMark;
    WriteBmp("icons.bmp", 26 * 16, 16, 24, sheet);
    Display.Palette[241] = {0xFF, 0xFF, 0x00, 0};  // the text, yellow
    struct Look {
        int marks = 0;  // icon marks: green pixels
        int ink = 0;    // anything else drawn
    };
    auto look = [](int x, int y, int width) {
        Look found;
        for (uint32_t pixel : ReadPixels(&Display.BackBuffer, x, y, width, 16)) {
            pixel &= 0xFFFFFF;
            if (pixel == kIconMark)
                ++found.marks;
            else if (pixel != kBoardBackground)
                ++found.ink;
        }
        return found;
    };
    // Direct3D also with the board queued: each name is played out with the
    // icon letters off as they were for it.
    for (int d3d : {1, 0, kDirect3DQueued}) {
        for (int english : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "d3d " << d3d << " english " << english);
            ASSERT_TRUE(Up(d3d));
            DDSURFACEDATA icons;
            ASSERT_EQ(DDCreateSurfaceFromFile(&icons, "icons.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
            Font font;
            font.Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, nullptr, 1, 240, &icons, 0);
            ASSERT_EQ(font.m_bIcon, 1);
            // The board in a frame of its own, after the surfaces are made.
            if (d3d == kDirect3DQueued) {
                ASSERT_EQ(DDPresent(0, m_Pacing), 1);
            }
            DDFill(&Display.BackBuffer, (d3d ? 0xFF000000 : 0) | kBoardBackground);
            RANKINGVIEW view;
            view.lpFont = &font;
            view.bEnglish = english;
            view.GenreLabels[0] = "abc";
            cRankingSet set;
            set.m_Rankings[0].Insert("ab", 5);
            DrawRankingBoard(view, &Display.BackBuffer, set, 100, 40, 0, -1);

            // "ランキング    abc" or "Ranking     abc": the label from cell 9 or 12.
            const Look title = look(100, 40, 16 * 15);
            const Look label = look(100 + 16 * (english ? 12 : 9), 40, 16 * 3);
            const Look name = look(100 + 64, 56, 32);
            if (english) {
                EXPECT_EQ(title.marks, 0);
                EXPECT_GT(label.ink, 0);
            } else {
                EXPECT_EQ(title.marks, 3 * 16);  // one mark for each of a, b and c
                EXPECT_EQ(label.ink, 0);         // and no letters under them
            }
            EXPECT_EQ(name.marks, 0);
            EXPECT_GT(name.ink, 0);
            EXPECT_EQ(font.m_bIcon, 1);  // on again after the board
            font.Release();
            DDReleaseSurface(&icons);
            DDUnInit();
        }
    }
}

}  // namespace
