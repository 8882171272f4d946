/*
 * Draws two things with the font, label texts and indicator cell gathered in a RANKINGVIEW. The
 * first is the board of one genre's ranking: DrawRankingBoard picks the set's ranking and hands it
 * to DrawRanking. The second is the end-of-play score panel, whose genres ScorePanelGenres chooses
 * and whose totals DrawScorePanel lays out from the game progress. FillRankingView must fill the
 * view before either draw, since both go through its font pointer. Genre 2 is shown as a time in
 * both; other values are numbers, right-ended on the board.
 */
#include "stage/draw/ranking_draw.h"

#include <algorithm>

#include "base/checked.h"
#include "base/format.h"
#include "base/sjis.h"
#include "system/system_ini.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/number_text.h"
#include "files/system_data.h"
#include "gfx/blit.h"
#include "gfx/font.h"
#include "gfx/surface_tables.h"

namespace {

// One cell of the font is 16 pixels; rows and columns step by it.
constexpr int kCell = 16;
// Indices into the system text list: the five genre labels start at 5, the footnote is 24.
constexpr int GENRE_LABEL_TEXT = 5, BOARD_FOOTNOTE_TEXT = 24;

// The indicator is the 16 by 16 cell at (16, 48) of the accessory sheet, put at (x, y).
void DrawIndicator(const RANKINGVIEW& view, DDSURFACEDATA* target, int x, int y)
{
    DDBlt(target, x, y, kCell, kCell, view.lpAccessory, 16, 48, 1);
}

// Text whose letters a to z stay letters: the font's icon letters are off
// for this one text, and on again afterwards.
void DrawPlainLetters(Font& font, DDSURFACEDATA* target, int x, int y, const char* text)
{
    // Kept so that the caller's icon setting comes back unchanged.
    const int icons = font.m_bIcon;
    font.m_bIcon = 0;
    font.DrawText(target, x, y, text, 0);
    font.m_bIcon = icons;
}

// A genre outside 0 to 4 gets an empty label; it is static so the returned reference outlives the
// call.
const std::string& Label(const RANKINGVIEW& view, int genre)
{
    static const std::string none;
    return genre >= 0 && genre < 5 ? view.GenreLabels[genre] : none;
}

}  // namespace

void FillRankingView(const cSystemData& settings, RANKINGVIEW& view, int playMode)
{
    view.lpFont = &SurfaceTables.Fonts[1];
    view.lpAccessory = &SurfaceTables.Surface[SURFACE_ACCESSORY];
    view.bEnglish = SystemIni.English;
    for (int g = 0; g < 5; ++g) view.GenreLabels[g] = CheckedAt(settings.m_TextList, GENRE_LABEL_TEXT + g);
    view.BoardFootnote = CheckedAt(settings.m_TextList, BOARD_FOOTNOTE_TEXT);
    // The footnote of the board depends on this count.
    view.nModeGenres = settings.CountModeGenres(playMode);
}

int DrawRankingBoard(const RANKINGVIEW& view, DDSURFACEDATA* target, const cRankingSet& set, int x, int y, int genre,
                     int highlight)
{
    return DrawRanking(view, target, CheckedAt(set.m_Rankings, genre), x, y, genre, highlight);
}

int DrawRanking(const RANKINGVIEW& view, DDSURFACEDATA* target, const cRanking& ranking, int x, int y, int genre,
                int highlight)
{
    const std::vector<cRankingEntry>& entries = ranking.m_Entries;
    Font& font = *view.lpFont;
    // The window sits one pixel in from (x, y); the title row is drawn at y itself.
    font.DrawWindow(target, x + 1, y + 1, 270, 350);
    std::string title = FormatText(view.bEnglish ? "Ranking     %s" : "ランキング    %s", Label(view, genre).c_str());
    // The English title is spelled in letters; the Japanese one keeps the
    // font's icon letters (a label may show them).
    if (view.bEnglish)
        DrawPlainLetters(font, target, x, y, title.c_str());
    else
        font.DrawText(target, x, y, title.c_str(), 0);

    // Digit count of entry 0 sets the width that every score is aligned to, so entry 0 must exist
    // even when it is unused; a time takes a fixed 8 cells.
    int width = genre == 2 ? 8 : GetDigitCount(CheckedAt(entries, 0).m_nScore);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const cRankingEntry& entry = CheckedAt(entries, i);
        if (!entry.m_bUsed) continue;
        // Row i + 1 below the title, so a skipped unused entry leaves its row empty and places
        // keep their rows.
        int row = y + kCell * (i + 1);
        font.DrawText(target, x + 16, row, FormatText("%d", i + 1).c_str(), 0);
        DrawPlainLetters(font, target, x + 64, row, entry.m_strName.c_str());
        std::string value;
        if (genre == 2) {
            FormatTime(value, entry.m_nScore);
            font.DrawText(target, x + 144, row, value.c_str(), 0);
        } else {
            // Every value ends at the same right edge.
            int column = width - (GetDigitCount(entry.m_nScore) - 1) + 8;
            font.DrawText(target, x + kCell * column, row, FormatText("%d", entry.m_nScore).c_str(), 0);
        }
    }
    // Only when the mode ranks more than one genre; it ends at x + 136, counting 8 pixels per
    // display character, on the row after the last entry slot.
    if (view.nModeGenres > 1) {
        const char* text = view.BoardFootnote.c_str();
        font.DrawText(target, x + 136 - 8 * CountDisplayChars(text),
                      y + kCell + kCell * static_cast<int>(entries.size()), text, 0);
    }
    // Row highlight + 1, since row 0 holds the title.
    if (highlight == -1) return -1;
    DrawIndicator(view, target, x, y + kCell * (highlight + 1));
    return highlight;
}

void ScorePanelGenres(int directPlay, const std::vector<int32_t>& stageRanks, const std::vector<uint8_t>& modeGenres,
                      int shown[5])
{
    for (size_t g = 0; g < 5; ++g) {
        bool stage = g < stageRanks.size() && stageRanks[g] != 0;
        bool mode = g < modeGenres.size() && modeGenres[g] != 0;
        // Example: stage ranks {1,0,1}, mode genres {0,1,1}, no direct play: only genre 2 is
        // shown; genres 3 and 4 are missing from both lists and stay hidden.
        shown[g] = stage && (directPlay || mode);
    }
}

void DrawScorePanel(const cGameProgress& p, const RANKINGVIEW& view, DDSURFACEDATA* target, int x, int y,
                    const int shown[5], const int positions[5])
{
    // Indexed by genre, so the g-th label stands beside the g-th total; genre 2 is formatted as a
    // time.
    const int totals[5] = {p.m_nTotalScore, p.m_nTotalTimeLeft, p.m_nTotalClearTime, p.m_nTotalHp, p.m_nTotalSp};
    // Widths are in cells and start at 1, so the window keeps some width.
    int rows = 0, labelWidth = 1, valueWidth = 1;
    for (int g = 0; g < 5; ++g) {
        if (!shown[g]) continue;
        ++rows;
        labelWidth = std::max(labelWidth, CountDisplayChars(Label(view, g).c_str()));
        valueWidth = std::max(valueWidth, g == 2 ? 8 : GetDigitCount(totals[g]));
    }
    if (!rows) return;
    Font& font = *view.lpFont;
    // One cell of margin, the label column, one cell of gap, the value column, one cell at the
    // right: labels of 4 and values of 6 give 13 cells, 208 pixels.
    font.DrawWindow(target, x, y, kCell * (valueWidth + labelWidth + 3), kCell * rows);
    int row = y;
    for (int g = 0; g < 5; ++g) {
        if (!shown[g]) continue;
        font.DrawText(target, x + 16, row, Label(view, g).c_str(), 0);
        std::string value;
        if (g == 2)
            FormatTime(value, totals[g]);
        else
            value = FormatText("%d", totals[g]);
        font.DrawText(target, x + 32 + kCell * labelWidth, row, value.c_str(), 0);
        row += kCell;
    }
    // k counts only the genres that reached a place, so the indicators fill rows 0, 1 and onward
    // regardless of which rows their totals took.
    int k = 0;
    for (int g = 0; g < 5; ++g)
        if (positions[g] != -1) DrawIndicator(view, target, x, y + kCell * k++);
}
