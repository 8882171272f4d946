/*
 * Runs the world map: a walker moved cell by cell, stage entries that ask to be played, and fades
 * out to a stage or to the world-map menu. The constructor's table gives one handler per state:
 * FadeIn, Map, ConfirmStage and FadeOut. RedrawMap paints the map into the work surface, and it is
 * repainted only when the view shifts or the surface is lost. Each frame, DrawScreen copies the
 * work surface and adds the walker, lives, caption, best value and a ranking board kept on a
 * surface of its own. The current cursor level holds the walker's cell; AskStage pushes a level
 * for the yes/no question and ConfirmStage pops it. m_StepOrigin, the safe cell in the progress
 * data and the held cell decide where the walker goes back to when a stage is refused or cannot
 * load.
 */
#include "scenes/world_map_scene.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/checked.h"
#include "base/close_request.h"
#include "system/input.h"
#include "shell/load_stage.h"
#include "system/message_box.h"
#include "shell/scene_manager.h"
#include "base/sjis.h"
#include "system/sound.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/ranking.h"
#include "files/stage_file.h"
#include "files/system_data.h"
#include "files/world_map.h"
#include "gfx/batch.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/fill.h"
#include "gfx/surface.h"
#include "gfx/surface_tables.h"
#include "scenes/menu_scene.h"
#include "stage/draw/ranking_draw.h"

namespace {

// Loaded in Init and released in the destructor; SURFACE_WORK holds the painted map.
const SurfaceSlot kMapSurfaces[] = {SURFACE_MAP_BACK,  SURFACE_MAP_CHIP, SURFACE_MAP_EVENT,
                                    SURFACE_ACCESSORY, SURFACE_WINDOW,   SURFACE_WORK};

// Cells are 32 pixels and the view is 20 x 15 cells, the whole 640 x 480 screen. The walker always
// stands on view cell (9, 7), at pixel (288, 224).
constexpr int kCell = 32;
constexpr int kWalkerX = 288, kWalkerY = 224;
constexpr int kViewColumns = 20, kViewRows = 15;
constexpr int kQuestionY = 260, kRankingX = 367, kRankingY = 64;
constexpr int kRankingWidth = 272, kRankingHeight = 352;
constexpr int kCaptionCentre = 304;

// True when the story mode's settings turn rankings on; the ranking board and its buttons depend
// on it.
bool StoryRanks() { return CheckedAt(GameData.SystemData.m_ModeSettings, PLAYMODE_STORY).m_bRanking != 0; }

// The number of characters printf gives the value: 1234 gives 4, and -5 gives 2.
int CountDigits(int value) { return std::snprintf(nullptr, 0, "%d", value); }

}  // namespace

cWorldMapScene::cWorldMapScene()
    : cMenuScene(
          {&cWorldMapScene::FadeIn, &cWorldMapScene::Map, &cWorldMapScene::ConfirmStage, &cWorldMapScene::FadeOut},
          true)
{}

cWorldMapScene::~cWorldMapScene()
{
    ReleaseSurfaceSlots(kMapSurfaces);
    // Frees the ranking board made by NewScreenSurface.
    ReleaseScreenSurfaces();
}

cWorldMapStage* cWorldMapScene::FindActiveStage(cWorldMapPoint* point)
{
    if (!point) return nullptr;
    // A point can hold several entries. The first one in force under the clear flags, common
    // variables and best total wins, so their order sets the priority. No point, or none in force,
    // gives null.
    for (cWorldMapStage& entry : point->m_Stages)
        if (entry.IsInForce(GameData.GameProgress.m_ClearFlags, GameData.GameProgress.m_CommonVars,
                            GameData.GameProgress.m_nBestTotal))
            return &entry;
    return nullptr;
}

bool cWorldMapScene::IsEntryCleared(const cWorldMapStage* entry)
{
    if (!entry) return false;
    // A negative or out-of-range clear number counts as not cleared.
    const int n = entry->m_nClearNo;
    return n >= 0 && static_cast<size_t>(n) < GameData.GameProgress.m_ClearFlags.size() &&
           GameData.GameProgress.m_ClearFlags[n] != 0;
}

bool cWorldMapScene::IsEntryOpen(const cWorldMapStage* entry)
{
    // Open means the walker may stand on or pass the entry without being asked, either because the
    // setting makes it passable or because it is already cleared.
    return entry && (entry->m_bPassable || IsEntryCleared(entry));
}

void cWorldMapScene::LookUp()
{
    const MENUCURSOR& cursor = *m_Cursor.m_lpCurrent;
    m_lpPoint = GameData.WorldMap.FindPointAt(cursor.nColumn, cursor.nRow);
    m_lpEntry = FindActiveStage(m_lpPoint);
}

void cWorldMapScene::FollowCursor()
{
    // Keeps the walker's cell at view cell (9, 7). For example, cursor cell (3, 2) gives view (-6,
    // -5), and RedrawMap leaves the cells left of and above the map empty.
    m_nViewX = m_Cursor.m_lpCurrent->nColumn - 9;
    m_nViewY = m_Cursor.m_lpCurrent->nRow - 7;
}

void cWorldMapScene::Init()
{
    RequestMenuBgm(1);
    DDSURFACEPARAM& back = SurfaceTables.SurfaceParam[SURFACE_MAP_BACK];
    // The back picture's file name must be set before LoadSurfaceSlots, so that this map's own
    // picture is what loads.
    std::snprintf(back.szFileName, sizeof back.szFileName, "%s", GameData.WorldMap.m_sBackFile.c_str());
    if (!LoadSurfaceSlots(kMapSurfaces)) PostCloseToMainWindow();
    m_Cursor.Reset();
    // Best values are summed before LookUp and RedrawMap test which entries are in force.
    GameData.GameProgress.SumBestValues(GameData.WorldMap);

    MENUCURSOR& cursor = *m_Cursor.m_lpCurrent;
    cursor.nColumn = GameData.GameProgress.m_nMapX;
    cursor.nRow = GameData.GameProgress.m_nMapY;
    // nX and nY stay on the walker's fixed screen spot; only the cell changes as it walks.
    cursor.nX = kWalkerX;
    cursor.nY = kWalkerY;
    FollowCursor();
    m_nFacing = GameData.GameProgress.m_nMapFacing;
    LookUp();
    // The start cell becomes the step origin, so a refused first step returns the walker here.
    m_StepOrigin = cursor;
    m_bUnreadHere = false;

    // The ranking board gets a 272 x 352 surface of its own. It is drawn here and again whenever
    // the stage or genre changes. Failing to make it asks the window to close.
    m_lpRanking = NewScreenSurface(kRankingWidth, kRankingHeight, 1);
    if (!m_lpRanking)
        PostCloseToMainWindow();
    else
        DrawRanking();
    // When the walker starts on a stage, its caption, best value and ranking are read now.
    // m_InfoCell keeps Map from reading them again on the same cell.
    if (m_lpEntry && m_lpEntry->m_nKind == WORLD_STAGE) {
        UpdateEntryInfo();
        m_InfoCell = cursor;
    }
    // Coming back from a stage with automatic saving on, the progress is saved into the slot in
    // use. A failure only plays the refused sound.
    if (GameData.GameProgress.m_bAutoSave && SceneManager.m_nPreviousScene == SCENE_STAGE &&
        !GameData.GameProgress.SaveSlot(GameData.GameProgress.m_nSlot, GameData.GameProgress.m_bAutoSave,
                                        RecordContext.nDataVersion, GameData.SaveSlotList))
        PlaySE(SE_REFUSED);
    // The map is painted once here, and later frames copy it.
    RedrawMap();
    m_nSubState = 0;
}

void cWorldMapScene::FadeIn()
{
    // With IsPaletteDisplay true, the ranking board is redrawn on every fade frame.
    if (IsPaletteDisplay()) DrawRanking();
    // Caption, best value and ranking are left off while the fade follows a return from a stage.
    DrawScreen(!GameData.GameProgress.m_bBackFromStage);
    if (!MenuFadeIn()) return;
    // A stage under the walker acts only after the fade ends.
    if (m_lpEntry && m_lpEntry->m_nKind == WORLD_STAGE) {
        MENUCURSOR& cursor = *m_Cursor.m_lpCurrent;
        if (GameData.GameProgress.m_bBackFromStage) {
            GameData.GameProgress.m_bBackFromStage = 0;
            // Back from a stage that was not cleared, the walker goes to the safe cell: either the
            // cell it stepped from, or the stage's own cell when the stage started by itself on
            // arrival.
            if (!IsEntryCleared(m_lpEntry)) {
                cursor.nColumn = GameData.GameProgress.m_nMapSafeX;
                cursor.nRow = GameData.GameProgress.m_nMapSafeY;
                RedrawMap();
            }
        } else if (SceneManager.m_nPreviousScene != SCENE_WORLDMAP_MENU && !IsEntryOpen(m_lpEntry)) {
            // A stage that cannot be walked past starts by itself.
            if (LoadStage(m_lpEntry->m_sStageFile, true, &GameData.PlayStageData)) {
                PrepareStage();
                // The stage's own cell becomes the safe cell, so failing the stage brings the
                // walker back onto it.
                GameData.GameProgress.m_nMapSafeX = cursor.nColumn;
                GameData.GameProgress.m_nMapSafeY = cursor.nRow;
                m_nSubState = 0;
                m_nState = STATE_FADEOUT;
                SceneManager.m_nNextScene = SCENE_STAGE;
                return;
            }
            // A load the window's close ended is no fault of the file.
            if (SceneManager.m_bQuit) return;
            ErrorBoxF("ステージファイル %s が読み込めません！", m_lpEntry->m_sStageFile.c_str());
            // The game stays on the map, on the cell the walker came from,
            // so that a save standing here can still be continued. A new
            // story came from its start cell, the stage's own: the walker
            // stays on it, and the stage is not asked for again until it
            // has stepped off.
            HoldQuestionOn(cursor);
            // The progress position, step origin, view and painted map all follow the walker to
            // the safe cell, and LookUp then finds what stands there.
            cursor.nColumn = GameData.GameProgress.m_nMapSafeX;
            cursor.nRow = GameData.GameProgress.m_nMapSafeY;
            GameData.GameProgress.m_nMapX = cursor.nColumn;
            GameData.GameProgress.m_nMapY = cursor.nRow;
            m_StepOrigin = cursor;
            FollowCursor();
            RedrawMap();
            LookUp();
        }
    }
    m_nState = STATE_MAP;
}

void cWorldMapScene::FadeOut()
{
    DrawScreen(true);
    if (MenuFadeOut()) FinishMenuFadeOut(SCENE_WORLDMAP, m_Cursor);
}

void cWorldMapScene::MoveCursor(MENUCURSOR& cursor, int direction)
{
    // Any direction first records the cell being left, as both the safe cell and the step origin.
    if (direction) {
        GameData.GameProgress.m_nMapSafeX = cursor.nColumn;
        GameData.GameProgress.m_nMapSafeY = cursor.nRow;
        m_StepOrigin = cursor;
    }
    // Only one direction is taken per call, in the order left, right, up, down. The cell is
    // clamped to the map: from column 0, left stays on column 0.
    if (direction & INPUT_LEFT) {
        m_nFacing = FACE_LEFT;
        cursor.nColumn = std::max(0, cursor.nColumn - 1);
    } else if (direction & INPUT_RIGHT) {
        m_nFacing = FACE_RIGHT;
        cursor.nColumn = std::min(GameData.WorldMap.m_nWidth - 1, cursor.nColumn + 1);
    } else if (direction & INPUT_UP) {
        m_nFacing = FACE_UP;
        cursor.nRow = std::max(0, cursor.nRow - 1);
    } else if (direction & INPUT_DOWN) {
        m_nFacing = FACE_DOWN;
        cursor.nRow = std::min(GameData.WorldMap.m_nHeight - 1, cursor.nRow + 1);
    }
    cWorldMapPoint* point = GameData.WorldMap.FindPointAt(cursor.nColumn, cursor.nRow);
    const cWorldMapStage* entry = FindActiveStage(point);
    // An entry in force decides alone and refuses only as a wall; with none, the map's own
    // passability decides. The check also runs with no direction, on the cell already held.
    const bool refused =
        entry ? entry->m_nKind == WORLD_WALL : !GameData.WorldMap.IsCellPassable(cursor.nColumn, cursor.nRow);
    if (refused) {
        // A refused step returns to the cell that was left. The facing still turns on screen but
        // is not stored in the progress.
        cursor = m_StepOrigin;
    } else {
        m_nViewX = cursor.nColumn - 9;
        m_nViewY = cursor.nRow - 7;
        GameData.GameProgress.m_nMapFacing = m_nFacing;
        // Each accepted step shifts the view by one cell, so the map is repainted. A refused step
        // or no move repaints nothing.
        if (m_nViewX != m_nDrawnViewX || m_nViewY != m_nDrawnViewY) RedrawMap();
    }
    cursor.nX = kWalkerX;
    cursor.nY = kWalkerY;
}

void cWorldMapScene::AskStage()
{
    // The walker's cell is stored as the map position before the question level is pushed above
    // it.
    GameData.GameProgress.m_nMapX = m_Cursor.m_lpCurrent->nColumn;
    GameData.GameProgress.m_nMapY = m_Cursor.m_lpCurrent->nRow;
    m_Cursor.Push(0);
    m_nSubState = 0;
    m_nState = STATE_CONFIRM;
}

void cWorldMapScene::HoldQuestionOn(const MENUCURSOR& cell)
{
    // The question stays silent on this one cell until the walker leaves it, at which point Map
    // clears the hold.
    m_bUnreadHere = true;
    m_UnreadCell = cell;
}

bool cWorldMapScene::QuestionHeld() const
{
    const MENUCURSOR& cursor = *m_Cursor.m_lpCurrent;
    return m_bUnreadHere && cursor.nColumn == m_UnreadCell.nColumn && cursor.nRow == m_UnreadCell.nRow;
}

void cWorldMapScene::ExtraButtons(int buttons)
{
    // The switch toggles the board only when story rankings are on. With them off, a board still
    // shown is turned off without a sound.
    if (buttons & MENU_RANKING_SWITCH) {
        if (StoryRanks()) {
            PlaySE(SE_RANKING_VIEW);
            GameData.GameProgress.m_bShowRanking = !GameData.GameProgress.m_bShowRanking;
            DrawRanking();
        } else if (GameData.GameProgress.m_bShowRanking) {
            GameData.GameProgress.m_bShowRanking = 0;
            DrawRanking();
        }
    } else if ((buttons & MENU_RANKING_GENRE) && StoryRanks()) {
        // The genre steps only when the play mode has two or more genres; the board is redrawn
        // either way.
        if (GameData.SystemData.CountModeGenres(SceneManager.m_nPlayMode) >= 2) {
            PlaySE(SE_RANKING_VIEW);
            GameData.GameProgress.StepRankingGenre(GameData.SystemData, SceneManager.m_nPlayMode, 1);
        }
        DrawRanking();
    }
}

void cWorldMapScene::Map()
{
    const cInput& input = CheckedAt(Inputs.Players, 0);
    MENUCURSOR& cursor = *m_Cursor.m_lpCurrent;
    // The walker moves before LookUp, so the entry and the hold below are judged on the cell just
    // reached.
    MoveCursor(cursor, input.m_wDirection);
    DS_PlayCursorSE(input, 3, SE_CURSOR);
    LookUp();
    // Leaving the held cell ends the hold, so coming back to it later asks again.
    if (!QuestionHeld()) m_bUnreadHere = false;
    if (m_lpEntry && m_lpEntry->m_nKind == WORLD_STAGE) {
        // The caption, best value and ranking are read once per stage cell, not every frame.
        if (cursor.nColumn != m_InfoCell.nColumn || cursor.nRow != m_InfoCell.nRow) {
            UpdateEntryInfo();
            m_InfoCell = cursor;
        }
        // A closed stage asks as soon as the walker reaches it, without a button.
        if (!IsEntryOpen(m_lpEntry) && !m_bUnreadHere) {
            AskStage();
            return;
        }
        if (input.m_wButtons & MENU_CONFIRM) {
            // Confirm on a cleared stage that cannot be replayed does nothing, and this frame
            // draws nothing.
            if (!m_lpEntry->m_bReplayable && IsEntryCleared(m_lpEntry)) return;
            AskStage();
            return;
        }
        // The ranking buttons work only on a stage cell.
        ExtraButtons(input.m_wButtons);
    }
    // Cancel stores the walker's cell and fades out to the world-map menu.
    if (input.m_wButtons & MENU_CANCEL) {
        PlaySE(SE_PAUSE);
        GameData.GameProgress.m_nMapX = cursor.nColumn;
        GameData.GameProgress.m_nMapY = cursor.nRow;
        m_nSubState = 0;
        m_nState = STATE_FADEOUT;
        SceneManager.m_nNextScene = SCENE_WORLDMAP_MENU;
        return;
    }
    DrawScreen(true);
}

void cWorldMapScene::ConfirmStage()
{
    if (m_nSubState == 0) {
        PlaySE(SE_CONFIRM);
        // The stage file is loaded once, when the question opens, so the answer already knows
        // whether the stage can start. A load ended by the window closing shows no error.
        m_bStageLoaded = m_lpEntry && LoadStage(m_lpEntry->m_sStageFile, true, &GameData.PlayStageData);
        if (!m_bStageLoaded && !SceneManager.m_bQuit)
            ErrorBoxF("ステージファイル %s が読み込めません！", m_lpEntry ? m_lpEntry->m_sStageFile.c_str() : "");
        // The question starts on its second answer.
        m_Cursor.m_lpCurrent->nRow = 1;
        m_nSubState = 1;
        return;
    }
    const cInput& input = CheckedAt(Inputs.Players, 0);
    // Texts 10 and 11 are centred on x 304, with rows 16 pixels apart from y 260.
    const int x = GameData.SystemData.GetMenuLeft(kCaptionCentre, 10, 2, 1);
    m_Cursor.MoveGrid(input.m_wDirection, x, kQuestionY, 0, 16, 1, 2);
    DS_PlayCursorSE(input, 2, SE_CURSOR);
    bool leave = false;
    if (input.m_wButtons & MENU_CONFIRM) {
        PlaySE(SE_CONFIRM);
        // Only the first answer with a loaded stage starts it: the facing is stored and the fade
        // goes to the stage scene.
        if (m_Cursor.m_lpCurrent->nRow == 0 && m_bStageLoaded) {
            GameData.GameProgress.m_nMapFacing = m_nFacing;
            PrepareStage();
            m_nSubState = 0;
            m_nState = STATE_FADEOUT;
            SceneManager.m_nNextScene = SCENE_STAGE;
            return;
        }
        leave = true;
    } else if (input.m_wButtons & MENU_CANCEL) {
        PlaySE(SE_CANCEL);
        leave = true;
    }
    if (leave) {
        m_Cursor.Pop(1);
        // Without its file the stage would ask again at once on a walker
        // that cannot be put elsewhere (the map opened on it).
        if (!m_bStageLoaded) HoldQuestionOn(*m_Cursor.m_lpCurrent);
        // Leaving a closed stage, the walker goes back to the cell it stepped from; an open stage
        // keeps it where it stands.
        if (!IsEntryOpen(m_lpEntry)) *m_Cursor.m_lpCurrent = m_StepOrigin;
        m_nSubState = 0;
        m_nState = STATE_MAP;
        return;
    }
    ExtraButtons(input.m_wButtons);
    DrawScreen(true);
    DrawMenuTexts(x, kQuestionY, 10, 2, 1);
    DDBlt(&Display.BackBuffer, m_Cursor.m_lpCurrent->nX, m_Cursor.m_lpCurrent->nY, 16, 16,
          &SurfaceTables.Surface[SURFACE_ACCESSORY], 64, 0, 1);
}

void cWorldMapScene::PrepareStage()
{
    GameData.GameProgress.SetStageName(GameData.StageData.m_sPath.c_str());
    // Without an entry the stage number is 0.
    GameData.GameProgress.m_nStageNo = m_lpEntry ? m_lpEntry->m_nClearNo : 0;
    GameData.GameProgress.m_nArea = 1;
    // When the story keeps lives, the stage starts with the current lives plus one, or
    // INFINITE_LIVES when the story has infinite lives; 2 lives left give a start of 3. Otherwise
    // the stage starts with the story's default lives.
    if (GameData.SystemData.m_bStoryKeepLives)
        GameData.GameProgress.m_nStartLives = CheckedAt(GameData.SystemData.m_InfiniteLives, PLAYMODE_STORY)
                                                  ? INFINITE_LIVES
                                                  : GameData.GameProgress.m_nLives + 1;
    else
        GameData.GameProgress.m_nStartLives = CheckedAt(GameData.SystemData.m_DefaultLives, PLAYMODE_STORY);
    GameData.GameProgress.m_nMapStageRef = GameData.WorldMap.StageRef(m_lpEntry);
}

void cWorldMapScene::UpdateEntryInfo()
{
    if (!m_lpEntry) return;
    // The stage name is set from the entry's file before m_sStageKey is read for the best value
    // and the ranking file.
    GameData.GameProgress.SetStageName(m_lpEntry->m_sStageFile.c_str());
    m_nBestValue = GameData.GameProgress.GetBestValue(GameData.GameProgress.m_sStageKey);
    // Without rankings on, only the best value is refreshed.
    if (!SceneManager.m_bRankingOn) return;
    LoadRankingFile(GameData.RankingSet, SceneManager.m_nPlayMode, GameData.GameProgress.m_sStageKey);
    GameData.GameProgress.StepRankingGenre(GameData.SystemData, SceneManager.m_nPlayMode, 0);
    DrawRanking();
}

void cWorldMapScene::DrawRanking()
{
    if (!m_lpRanking) return;
    // The board is cleared to colour 0 before each draw.
    DDFillPal(m_lpRanking, 0);
    RANKINGVIEW view;
    FillRankingView(GameData.SystemData, view, SceneManager.m_nPlayMode);
    DrawRankingBoard(view, m_lpRanking, GameData.RankingSet, 0, 0, GameData.GameProgress.m_nRankingGenre, -1);
}

void cWorldMapScene::RedrawMap()
{
    DDSURFACEDATA* work = &SurfaceTables.Surface[SURFACE_WORK];
    const int vx = m_nViewX, vy = m_nViewY;
    DDFillPal(work, GameData.WorldMap.m_nBackColor);
    if (GameData.WorldMap.m_bBackPicture) {
        // The back picture lines up with the map's top-left corner. View x -3 draws it from x 96
        // on screen; view x 5 takes it from x 160 of the picture.
        const int x = vx < 0 ? -kCell * vx : 0, sx = vx < 0 ? 0 : kCell * vx;
        const int y = vy < 0 ? -kCell * vy : 0, sy = vy < 0 ? 0 : kCell * vy;
        DDBlt(work, x, y, 640, 480, &SurfaceTables.Surface[SURFACE_MAP_BACK], sx, sy, 0);
    }
    DDBeginSpriteBatch(0);
    for (int row = 0; row < kViewRows; ++row) {
        for (int column = 0; column < kViewColumns; ++column) {
            const int mx = vx + column, my = vy + row;
            // View cells off the map, and cells whose chip is outside the chip list, keep the back
            // colour or picture.
            if (mx < 0 || my < 0 || mx >= GameData.WorldMap.m_nWidth || my >= GameData.WorldMap.m_nHeight) continue;
            const int chip = GameData.WorldMap.CellAt(mx, my);
            if (chip < 0 || static_cast<size_t>(chip) >= GameData.WorldMap.m_Chips.size()) continue;
            // The chip sheet is 5 pictures wide: picture 7 sits at column 2, row 1, source (64,
            // 32). A negative picture uses 0.
            const int picture = std::max(0, GameData.WorldMap.m_Chips[static_cast<size_t>(chip)].m_nPicture);
            DDBlt(work, kCell * column, kCell * row, kCell, kCell, &SurfaceTables.Surface[SURFACE_MAP_CHIP],
                  kCell * (picture % 5), kCell * (picture / 5), 1);
        }
    }
    DDEndSpriteBatch();
    DDBeginSpriteBatch(0);
    // Every point with an entry in force draws its icon, taking source column 0 when not cleared
    // and 32 when cleared, and the source row from the icon number. Points outside the view are
    // not skipped here.
    for (cWorldMapPoint& point : GameData.WorldMap.m_Points) {
        const cWorldMapStage* entry = FindActiveStage(&point);
        if (!entry) continue;
        DDBlt(work, (point.m_nX - vx) * kCell, (point.m_nY - vy) * kCell, kCell, kCell,
              &SurfaceTables.Surface[SURFACE_MAP_EVENT], IsEntryCleared(entry) ? kCell : 0, kCell * entry->m_nIcon, 1);
    }
    DDEndSpriteBatch();
    // Recording the painted view lets MoveCursor skip repainting when the view has not moved.
    m_nDrawnViewX = vx;
    m_nDrawnViewY = vy;
}

void cWorldMapScene::DrawScreen(bool details)
{
    DDSURFACEDATA* work = &SurfaceTables.Surface[SURFACE_WORK];
    // A lost work surface is repainted before it is copied.
    if (work->bLost) {
        RedrawMap();
        work->bLost = 0;
    }
    DDBlt(&Display.BackBuffer, 0, 0, 640, 480, work, 0, 0, 0);

    static const int walker[4][2] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};
    // A facing outside 0..3 draws as facing down.
    const int facing = m_nFacing >= 0 && m_nFacing < 4 ? m_nFacing : FACE_DOWN;
    // The counter runs 0..79. Values 41 to 79 draw the cell 32 pixels to the right, so the walker
    // alternates between two poses over each 80 frames.
    const int step = m_nWalkFrame > 40 ? kCell : 0;
    m_nWalkFrame = (m_nWalkFrame + 1) % 80;
    DDBlt(&Display.BackBuffer, kWalkerX, kWalkerY, kCell, kCell, &SurfaceTables.Surface[SURFACE_ACCESSORY],
          walker[facing][0] + step, walker[facing][1], 1);

    if (GameData.SystemData.m_bMapShowLives) {
        const bool infinite = GameData.GameProgress.m_nLives == INFINITE_LIVES;
        // The lives window widens with the digits: 12 lives give n = 2, x = 605 - 32 = 573, and a
        // 48-pixel window holding the icon and the number. Infinite lives count as one character.
        const int n = infinite ? 1 : CountDigits(GameData.GameProgress.m_nLives);
        const int x = 605 - 16 * n;
        SurfaceTables.Fonts[1].DrawWindow(&Display.BackBuffer, x, 17, (n + 1) * 16, 20);
        DDBlt(&Display.BackBuffer, x, 19, 16, 16, &SurfaceTables.Surface[SURFACE_ACCESSORY], 0, 48, 1);
        if (infinite)
            SurfaceTables.Fonts[1].DrawText(&Display.BackBuffer, x + 16, 19, "∞", 0);
        else
            SurfaceTables.Fonts[1].DrawTextF(&Display.BackBuffer, x + 16, 19, "%d", GameData.GameProgress.m_nLives);
    }

    // Without details, or off a stage cell, only the map, walker and lives are drawn.
    if (!details || !m_lpEntry || m_lpEntry->m_nKind != WORLD_STAGE) return;
    if (StoryRanks() && GameData.GameProgress.m_bShowRanking && m_lpRanking) {
        if (m_lpRanking->bLost) {
            DrawRanking();
            m_lpRanking->bLost = 0;
        }
        DDBlt(&Display.BackBuffer, kRankingX, kRankingY, kRankingWidth, kRankingHeight, m_lpRanking, 0, 0, 1);
    }
    const bool showBest = GameData.SystemData.m_bMapShowBest && m_nBestValue > 0;
    // The caption moves up 20 pixels to make room for the best value under it.
    const int y = showBest ? 184 : 204;
    const std::string& caption = m_lpEntry->m_sCaption;
    if (!caption.empty()) {
        const int width = 16 * CountDisplayChars(caption.c_str());
        SurfaceTables.Fonts[1].DrawTextWindowF(&Display.BackBuffer, kCaptionCentre - width / 2, y, width, 16, "%s",
                                               caption.c_str());
    }
    if (showBest) {
        const std::string& label = CheckedAt(GameData.SystemData.m_TextList, 2);
        // Like the caption, this window is centred on x 304 and as wide as its text.
        const int width = 16 * (CountDisplayChars(label.c_str()) + CountDigits(m_nBestValue));
        SurfaceTables.Fonts[1].DrawTextWindowF(&Display.BackBuffer, kCaptionCentre - width / 2, y + 20, width, 16,
                                               "%s%d", label.c_str(), m_nBestValue);
    }
}
