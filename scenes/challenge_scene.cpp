/*
 * Runs the challenge select menu through three handlers, for fade in, select and fade out. Init
 * loads the surfaces, restores the row and scroll offset kept in SceneManager, counts the rows and
 * draws the whole menu once into an off-screen 640x480 surface. Each Select frame copies that
 * surface to the back buffer and draws the cursor on top. The surface is redrawn only after a
 * move, a ranking key or a lost surface. Confirm loads the chosen stage and fills GameProgress for
 * play before the stage scene takes over.
 */
#include "scenes/challenge_scene.h"

#include <algorithm>
#include <cstdio>

#include "base/checked.h"
#include "base/close_request.h"
#include "system/input.h"
#include "shell/load_stage.h"
#include "system/message_box.h"
#include "shell/palette_animation.h"
#include "shell/scene_manager.h"
#include "base/sjis.h"
#include "system/sound.h"
#include "files/data_path.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/ranking.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/surface.h"
#include "gfx/surface_tables.h"
#include "scenes/menu_cursor.h"
#include "scenes/menu_scene.h"
#include "stage/draw/ranking_draw.h"

namespace {

// Loaded in Init and released in the destructor.
const SurfaceSlot kChallengeSurfaces[] = {SURFACE_ACCESSORY, SURFACE_WINDOW};

// List geometry in pixels: the cursor's x, the first row's y, the row height and at most ten
// visible rows. The third visible row (index 2) sits at y 160 + 32 × 2 = 224.
constexpr int kListX = 32, kTop = 160, kRow = 32, kMaxRows = 10;
constexpr int kBoardX = 292, kBoardY = 108;

// True when the system data turns ranking on for challenge mode. Both the board and the two
// ranking keys depend on it.
bool ModeRanks() { return CheckedAt(GameData.SystemData.m_ModeSettings, PLAYMODE_CHALLENGE).m_bRanking != 0; }

}  // namespace

std::string ChallengeFileName(int number)
{
    // Number 7 prints as "07", and numbers of three or more digits simply print wider. snprintf
    // cuts a path longer than 299 characters instead of overflowing the buffer.
    char name[300];
    std::snprintf(name, sizeof name, "%s%02d-1.%s", DataPath[DATAPATH_CHALLENGE_STAGE], number, DataExt[DATAEXT_STAGE]);
    return name;
}

// The handlers are listed in the same order as STATE_FADEIN, STATE_SELECT and STATE_FADEOUT.
cChallengeSelectScene::cChallengeSelectScene()
    : cMenuScene({&cChallengeSelectScene::FadeIn, &cChallengeSelectScene::Select, &cChallengeSelectScene::FadeOut},
                 true)
{}

cChallengeSelectScene::~cChallengeSelectScene()
{
    ReleaseSurfaceSlots(kChallengeSurfaces);
    ReleaseScreenSurfaces();
}

void cChallengeSelectScene::CountRows()
{
    // Every challenge counts as open when the system data says so. Otherwise only as many count as
    // the progress has opened.
    m_nOpenCount = GameData.SystemData.m_bChallengeAllOpen ? GameData.SystemData.m_nChallengeCount
                                                           : GameData.GameProgress.m_nChallengeOpen;
    // At most ten rows, fewer near the end: 13 open with offset 5 gives 8 rows. With nothing open
    // and offset 0 the count is 0, and no row is drawn.
    m_nVisibleRows = std::min(kMaxRows, m_nOpenCount - m_nScrollOffset);
}

void cChallengeSelectScene::Init()
{
    RequestMenuBgm(2);
    // A failed load asks the main window to close, but Init still goes on to the following steps.
    if (!LoadSurfaceSlots(kChallengeSurfaces)) PostCloseToMainWindow();
    m_Cursor.Reset();
    // The row and scroll place of the last visit.
    const int row = SceneManager.m_nChallengeSelect[0];
    m_Cursor.m_lpCurrent->nRow = row;
    m_nScrollOffset = SceneManager.m_nChallengeSelect[1];
    CountRows();
    // Challenge numbers are one-based, so row r is challenge r + 1.
    UpdateStageInfo(row + 1);
    // The whole menu is drawn here once. Later frames only copy it, unless a redraw is triggered.
    m_lpScreen = NewScreenSurface(640, 480, 0);
    if (!m_lpScreen)
        PostCloseToMainWindow();
    else
        DrawSurface();
    m_nSubState = 0;
}

void cChallengeSelectScene::UpdateStageInfo(int number)
{
    GameData.GameProgress.SetStageName(ChallengeFileName(number).c_str());
    if (SceneManager.m_bRankingOn)
        LoadRankingFile(GameData.RankingSet, SceneManager.m_nPlayMode, GameData.GameProgress.m_sStageKey);
}

void cChallengeSelectScene::DrawSurface()
{
    // Does nothing without the surface, which NewScreenSurface may have failed to create.
    if (!m_lpScreen) return;
    DDSURFACEDATA* s = m_lpScreen;
    Font& large = SurfaceTables.Fonts[2];
    SurfaceTables.Fonts[2].DrawWindow(s, 1, 1, 638, 478);
    const char* heading = CheckedAt(GameData.SystemData.m_TitleMenu, 2).m_strText.c_str();
    // x is 320 minus 16 for each display character, so a heading of 6 characters starts at 224.
    // This centres it on 320 when each character is 32 pixels wide.
    large.DrawTextF(s, 320 - 16 * CountDisplayChars(heading), 32, "%s", heading);
    if (GameData.SystemData.m_bChallengeShowTotal && GameData.GameProgress.m_nBestTotal > 0) {
        const std::string& label = CheckedAt(GameData.SystemData.m_TextList, 4);
        // snprintf with no buffer only counts the digits of the best total. With 4 label
        // characters and 1234 the width is 16 × 8 = 128, and the text starts at 256.
        const int width = 16 * (CountDisplayChars(label.c_str()) +
                                std::snprintf(nullptr, 0, "%d", GameData.GameProgress.m_nBestTotal));
        SurfaceTables.Fonts[1].DrawTextF(s, 320 - width / 2, 88, "%s%d", label.c_str(),
                                         GameData.GameProgress.m_nBestTotal);
    }
    // With the board shown the best-score heading is left out, though each row's best score is
    // still drawn when enabled.
    const bool board = ModeRanks() && GameData.GameProgress.m_bShowRanking;
    if (!board && GameData.SystemData.m_bChallengeShowBest)
        large.DrawTextF(s, 32, 128, "         %s", CheckedAt(GameData.SystemData.m_TextList, 3).c_str());
    const std::string& name = CheckedAt(GameData.SystemData.m_TextList, 0);
    const int chars = CountDisplayChars(name.c_str());
    for (int i = 0; i < m_nVisibleRows; ++i) {
        const int n = m_nScrollOffset + i + 1;
        const int y = kTop + kRow * i;
        large.DrawTextF(s, 64, y, "%s%d", name.c_str(), n);
        // Rows past the stored records show only their name, with no cleared sign or score.
        if (n - 1 >= static_cast<int>(GameData.GameProgress.m_ChallengeRecords.size())) continue;
        const cIntPairData& record = GameData.GameProgress.m_ChallengeRecords[n - 1];
        // A non-zero first value draws the 32x32 sign from the accessory surface just after the
        // name, at x 32 × (chars + 4).
        if (record.m_nFirst) DDBlt(s, 32 * (chars + 4), y, 32, 32, &SurfaceTables.Surface[SURFACE_ACCESSORY], 96, 0, 1);
        if (GameData.SystemData.m_bChallengeShowBest) large.DrawTextF(s, 32 * chars + 192, y, "%d", record.m_nSecond);
    }
    if (board) {
        RANKINGVIEW view;
        FillRankingView(GameData.SystemData, view, SceneManager.m_nPlayMode);
        DrawRankingBoard(view, s, GameData.RankingSet, kBoardX, kBoardY, GameData.GameProgress.m_nRankingGenre, -1);
    }
}

void cChallengeSelectScene::FadeIn()
{
    // Redrawn on every fade frame only while IsPaletteDisplay holds.
    if (IsPaletteDisplay()) DrawSurface();
    if (m_lpScreen) DDBlt(&Display.BackBuffer, 0, 0, 640, 480, m_lpScreen, 0, 0, 0);
    CyclePalette();
    if (MenuFadeIn()) m_nState = STATE_SELECT;
}

void cChallengeSelectScene::FadeOut()
{
    // Once MenuFadeOut reports the fade done, the scene id and the cursor go to FinishMenuFadeOut.
    if (MenuFadeOut()) FinishMenuFadeOut(SCENE_CHALLENGE, m_Cursor);
}

void cChallengeSelectScene::Select()
{
    const cInput& input = CheckedAt(Inputs.Players, 0);
    // Counted again before the move, so a changed open count takes effect in the same frame.
    CountRows();
    // A vertical list with paging whose scroll offset is updated in place. Down from the last
    // visible row moves the offset on by one.
    m_Cursor.MoveList(input.m_wDirection, 1, m_nScrollOffset, kTop, kRow, kListX, m_nVisibleRows, m_nOpenCount, 1);
    DS_PlayCursorSE(input, 3, SE_CURSOR);
    const int row = m_Cursor.m_lpCurrent->nRow;
    // The stage info, the rankings and the surface are refreshed only on a direction input, not on
    // every frame.
    if (input.m_wDirection) {
        CountRows();
        UpdateStageInfo(row + 1);
        DrawSurface();
    }
    if (input.m_wButtons & MENU_CONFIRM) {
        const std::string name = ChallengeFileName(row + 1);
        // With no challenge open the cursor stands on the first one, and
        // confirm plays it all the same.
        if (!LoadStage(name, true, &GameData.PlayStageData)) {
            // A load the window's close ended is no fault of the file.
            if (SceneManager.m_bQuit) return;
            // Only a load that failed while no quit was requested gets the refusal sound and the
            // error box.
            PlaySE(SE_REFUSED);
            ErrorBoxF("ステージファイル %s が読み込めません！", name.c_str());
            return;
        }
        // After a good load the progress takes the loaded path, area 1 and the one-based challenge
        // number.
        PlaySE(SE_CONFIRM);
        GameData.GameProgress.SetStageName(GameData.StageData.m_sPath.c_str());
        GameData.GameProgress.m_nArea = 1;
        GameData.GameProgress.m_nStageNo = row + 1;
        // Infinite lives put INFINITE_LIVES in both counts. Otherwise the current count is one
        // less than the start, so a default of 3 leaves 2.
        if (CheckedAt(GameData.SystemData.m_InfiniteLives, PLAYMODE_CHALLENGE)) {
            GameData.GameProgress.m_nStartLives = GameData.GameProgress.m_nLives = INFINITE_LIVES;
        } else {
            GameData.GameProgress.m_nStartLives = CheckedAt(GameData.SystemData.m_DefaultLives, PLAYMODE_CHALLENGE);
            GameData.GameProgress.m_nLives = GameData.GameProgress.m_nStartLives - 1;
        }
        GameData.GameProgress.m_bLinked = 1;
        // Kept in SceneManager so the next Init puts the cursor and scroll back where they were.
        SceneManager.m_nChallengeSelect[0] = row;
        SceneManager.m_nChallengeSelect[1] = m_nScrollOffset;
        SceneManager.m_nNextScene = SCENE_STAGE;
        m_nState = STATE_FADEOUT;
        return;
    }
    if (input.m_wButtons & MENU_CANCEL) {
        PlaySE(SE_CANCEL);
        SceneManager.m_nNextScene = SCENE_TITLE;
        m_nState = STATE_FADEOUT;
        return;
    }
    if (input.m_wButtons & MENU_RANKING_SWITCH) {
        if (ModeRanks()) {
            PlaySE(SE_RANKING_VIEW);
            GameData.GameProgress.m_bShowRanking = !GameData.GameProgress.m_bShowRanking;
            DrawSurface();
        } else {
            // In a mode without ranking the key only clears the flag, with no sound and no redraw.
            GameData.GameProgress.m_bShowRanking = 0;
        }
    } else if ((input.m_wButtons & MENU_RANKING_GENRE) && ModeRanks()) {
        // The genre steps only when there are at least two genres, but the board is redrawn either
        // way.
        if (GameData.SystemData.CountModeGenres(SceneManager.m_nPlayMode) >= 2) {
            PlaySE(SE_RANKING_VIEW);
            GameData.GameProgress.StepRankingGenre(GameData.SystemData, SceneManager.m_nPlayMode, 1);
        }
        DrawSurface();
    }
    if (m_lpScreen) {
        // A lost surface is redrawn and its flag cleared before it is copied.
        if (m_lpScreen->bLost) {
            DrawSurface();
            m_lpScreen->bLost = 0;
        }
        DDBlt(&Display.BackBuffer, 0, 0, 640, 480, m_lpScreen, 0, 0, 0);
    }
    CyclePalette();
    // The cursor is drawn at its row relative to the scroll offset, from the accessory surface's
    // first 32x32 cell. Row 12 with offset 5 lands at y 160 + 32 × 7 = 384.
    DDBlt(&Display.BackBuffer, kListX, kTop + kRow * (row - m_nScrollOffset), 32, 32,
          &SurfaceTables.Surface[SURFACE_ACCESSORY], 0, 0, 1);
}
