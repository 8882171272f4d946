/*
 * Runs the title screen through four states: fade-in, the item menu, the slot list of a continue,
 * and fade-out. Init lists the items the system data marks visible and builds a menu window
 * surface from either a strip of item pictures or font text. It also puts the cursor back on the
 * item chosen last, using the manager's m_nGameKind. Choosing an item records its kind in the
 * manager, and for the five play items also the play mode and ranking switch. It then either
 * enters the slot list, waits on a file request, or sets the next scene and starts the fade-out.
 */
#include "scenes/title_scene.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "base/checked.h"
#include "base/close_request.h"
#include "system/game_messages.h"
#include "system/input.h"
#include "system/main_window_handle.h"
#include "shell/scene_manager.h"
#include "base/sjis.h"
#include "system/sound.h"
#include "shell/window_requests.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/save_slots.h"
#include "files/system_data.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/fill.h"
#include "gfx/surface.h"
#include "gfx/surface_tables.h"
#include "shell/palette_animation.h"
#include "scenes/file_request.h"
#include "shell/game_start.h"
#include "scenes/menu_cursor.h"
#include "scenes/menu_scene.h"
#include "scenes/save_slot_drawing.h"

namespace {

const SurfaceSlot kTitleSurfaces[] = {SURFACE_TITLE, SURFACE_GAMEMODE, SURFACE_ACCESSORY, SURFACE_WINDOW};

constexpr int kMenuY = 240;
constexpr int kRowHeight = 32;
constexpr int kOutlineColour = 240;

// The play mode each of the first five items starts.
const int kItemPlayMode[] = {PLAYMODE_STORY, PLAYMODE_STORY, PLAYMODE_CHALLENGE, PLAYMODE_FREE, PLAYMODE_REPLAY};

}  // namespace

// Handlers are reached through the STATE_ constants the code sets, so the order must stay fade-in,
// menu, slot list, fade-out.
cTitleScene::cTitleScene()
    : cMenuScene({&cTitleScene::FadeIn, &cTitleScene::Menu, &cTitleScene::LoadSlot, &cTitleScene::FadeOut})
{}

cTitleScene::~cTitleScene()
{
    ReleaseSurfaceSlots(kTitleSurfaces);
    ReleaseScreenSurfaces();
}

void cTitleScene::Init()
{
    RequestMenuBgm(0);
    if (!LoadSurfaceSlots(kTitleSurfaces)) PostCloseToMainWindow();
    m_Cursor.Reset();

    m_nVisibleCount = 0;
    // The count is bounded by TITLE_ITEMS and the data's length, so m_VisibleItems cannot
    // overflow.
    const int items = std::min<int>(TITLE_ITEMS, static_cast<int>(GameData.SystemData.m_TitleMenu.size()));
    for (int kind = 0; kind < items; ++kind)
        if (GameData.SystemData.m_TitleMenu[kind].m_bVisible) m_VisibleItems[m_nVisibleCount++] = kind;
    // With nothing visible, New Story alone is listed, so the menu keeps one row.
    if (m_nVisibleCount == 0) {
        m_VisibleItems[0] = START_NEW_STORY;
        m_nVisibleCount = 1;
    }

    // Back on the row of the item chosen last; a kind no longer listed keeps
    // its own number, which the first move brings into range.
    m_Cursor.m_lpCurrent->nRow = SceneManager.m_nGameKind;
    for (int row = 0; row < m_nVisibleCount; ++row)
        if (m_VisibleItems[row] == SceneManager.m_nGameKind) m_Cursor.m_lpCurrent->nRow = row;

    m_nMenuX = 192;
    // A picture menu is centred on x 288: a 192-pixel strip starts at x 192.
    if (GameData.SystemData.m_bTitleMenuImage) m_nMenuX = 288 - SurfaceTables.Surface[SURFACE_GAMEMODE].nWidth / 2;

    int width = SurfaceTables.Surface[SURFACE_GAMEMODE].nWidth + 32;
    if (!GameData.SystemData.m_bTitleMenuImage) {
        int widest = 0;
        for (int row = 0; row < m_nVisibleCount; ++row)
            widest = std::max(
                widest, CountDisplayChars(GameData.SystemData.m_TitleMenu[m_VisibleItems[row]].m_strText.c_str()));
        // The width is 32 pixels a counted character, plus 32 for the cursor column and 2 for the
        // outline: eight characters make 290.
        width = 32 * widest + 34;
    }
    // The height is 32 pixels a row, plus a 1-pixel outline at top and bottom.
    m_lpMenuWindow = NewScreenSurface(width, kRowHeight * m_nVisibleCount + 2, 1);
    if (!m_lpMenuWindow)
        PostCloseToMainWindow();
    else
        DrawMenuWindow();
    m_nSubState = 0;
}

void cTitleScene::DrawMenuWindow()
{
    DDSURFACEDATA* window = m_lpMenuWindow;
    const int width = window->nWidth, height = window->nHeight;
    if (GameData.SystemData.m_bTitleMenuImage) {
        DDFillPal(window, 0);
        // Each row copies the strip's band for its item kind, 32 pixels a kind: kind 3 is taken
        // from y 96.
        for (int row = 0; row < m_nVisibleCount; ++row)
            DDBlt(window, 32, kRowHeight * row, SurfaceTables.Surface[SURFACE_GAMEMODE].nWidth, kRowHeight,
                  &SurfaceTables.Surface[SURFACE_GAMEMODE], 0, kRowHeight * m_VisibleItems[row], 0);
        return;
    }
    // In text mode the window pattern fills the inside, then the four 1-pixel edges are drawn in
    // the outline colour.
    DDBlt(window, 1, 1, width - 2, height - 2, &SurfaceTables.Surface[SURFACE_WINDOW], 0, 0, 0);
    DDFillRectPal(window, 0, 0, width, 1, kOutlineColour);
    DDFillRectPal(window, 0, height - 1, width, 1, kOutlineColour);
    DDFillRectPal(window, 0, 0, 1, height, kOutlineColour);
    DDFillRectPal(window, width - 1, 0, 1, height, kOutlineColour);
    for (int row = 0; row < m_nVisibleCount; ++row)
        SurfaceTables.Fonts[2].DrawText(window, 32, kRowHeight * row,
                                        GameData.SystemData.m_TitleMenu[m_VisibleItems[row]].m_strText.c_str(), 0);
}

void cTitleScene::DrawScreen()
{
    DDBlt(&Display.BackBuffer, 0, 0, 640, 480, &SurfaceTables.Surface[SURFACE_TITLE], 0, 0, 0);
    if (m_lpMenuWindow) {
        if (m_lpMenuWindow->bLost) {
            DrawMenuWindow();
            m_lpMenuWindow->bLost = 0;
        }
        DDBlt(&Display.BackBuffer, m_nMenuX, kMenuY, m_lpMenuWindow->nWidth, m_lpMenuWindow->nHeight, m_lpMenuWindow, 0,
              0, 1);
    }
    CyclePalette();
}

void cTitleScene::FadeIn()
{
    // The null check is needed because DrawMenuWindow uses the window without one.
    if (IsPaletteDisplay() && m_lpMenuWindow) DrawMenuWindow();
    DrawScreen();
    if (MenuFadeIn()) m_nState = STATE_MENU;
}

void cTitleScene::FadeOut()
{
    if (MenuFadeOut()) FinishMenuFadeOut(SCENE_TITLE, m_Cursor);
}

void cTitleScene::Menu()
{
    const cInput& input = CheckedAt(Inputs.Players, 0);
    // The menu is one column of rows, 32 pixels apart, from y 240.
    m_Cursor.MoveGrid(input.m_wDirection, m_nMenuX, kMenuY, 0, kRowHeight, 1, m_nVisibleCount);
    DS_PlayCursorSE(input, 2, SE_CURSOR);
    if (!(input.m_wButtons & MENU_CONFIRM)) {
        DrawScreen();
        DDBlt(&Display.BackBuffer, m_Cursor.m_lpCurrent->nX, m_Cursor.m_lpCurrent->nY, 32, 32,
              &SurfaceTables.Surface[SURFACE_ACCESSORY], 0, 0, 1);
        return;
    }
    PlaySE(SE_CONFIRM);
    const int row = m_Cursor.m_lpCurrent->nRow;  // in range after the move
    Choose(m_VisibleItems[row]);
}

void cTitleScene::Choose(int kind)
{
    SceneManager.m_nGameKind = kind;
    // Only the five play kinds index kItemPlayMode; options and exit leave the mode and ranking
    // switch as they were.
    if (kind <= START_REPLAY) {
        const int mode = kItemPlayMode[kind];
        SceneManager.m_nPlayMode = mode;
        SceneManager.m_bRankingOn = CheckedAt(GameData.SystemData.m_ModeSettings, mode).m_bRanking;
    }
    int next = -1;
    switch (kind) {
    case START_NEW_STORY:
        NewGame();
        next = SCENE_WORLDMAP;
        break;
    case START_CONTINUE:
        // Continue goes straight to the slot list with a new cursor level, without a fade.
        m_Cursor.Push(0);
        m_nState = STATE_LOADSLOT;
        m_nSubState = 0;
        return;
    case START_CHALLENGE:
        // Without readable challenge progress, the progress starts afresh with one empty record a
        // challenge; a negative count gives none.
        if (!GameData.GameProgress.LoadChallenge(GameData.SystemData)) {
            GameData.GameProgress.Reset();
            GameData.GameProgress.m_ChallengeRecords.assign(std::max(0, GameData.SystemData.m_nChallengeCount),
                                                            cIntPairData());
        }
        next = SCENE_CHALLENGE;
        break;
    case START_STAGE_FILE:
    case START_REPLAY: {
        const int result = WaitFileRequest(kind == START_STAGE_FILE ? WM_GAME_LOADSTAGE : WM_GAME_LOADREPLAY);
        // A file that could not be played has been explained in a box; the
        // title stays as it was.
        if (result == FILE_REQUEST_REFUSED) PlaySE(SE_REFUSED);
        // Only a loaded file goes on to the stage; any other result keeps the title menu.
        if (result != FILE_REQUEST_LOADED) return;
        next = SCENE_STAGE;
        break;
    }
    case ITEM_OPTIONS: next = SCENE_OPTION; break;
    // Exit only asks for the close; the screen stays in its menu state.
    case ITEM_EXIT: PostCloseToMainWindow(); return;
    default: return;
    }
    SceneManager.m_nNextScene = next;
    m_nState = STATE_FADEOUT;
}

void cTitleScene::LoadSlot()
{
    const cInput& input = CheckedAt(Inputs.Players, 0);
    if (m_nSubState == 0) {
        *m_Cursor.m_lpCurrent = MENUCURSOR{};
        m_nSlotOffset = 0;
        m_nSubState = 1;
        ScanSaveSlots(GameData.SaveSlotList);
    }
    const int slots = static_cast<int>(GameData.SaveSlotList.size());
    // At most 10 rows show; with 99 slots the list scrolls through m_nSlotOffset.
    m_nSlotRows = std::min(slots, SAVE_SLOT_MAX_ROWS);
    m_Cursor.MoveList(input.m_wDirection, 1, m_nSlotOffset, SAVE_SLOTS_Y, SAVE_SLOT_ROW, SAVE_SLOTS_X, m_nSlotRows,
                      slots, 1);
    DS_PlayCursorSE(input, 3, SE_CURSOR);
    const int slot = m_Cursor.m_lpCurrent->nRow;
    if (input.m_wButtons & MENU_CONFIRM) {
        // An empty slot, and one whose file cannot be read, cannot be continued.
        const cSaveSlotData& entry = CheckedAt(GameData.SaveSlotList, slot);
        // The load is tried only for an existing, undamaged slot; a failed load is refused the
        // same way.
        if (!entry.m_bExists || entry.m_bDamaged || !GameData.GameProgress.LoadSlot(slot, GameData.SystemData)) {
            PlaySE(SE_REFUSED);
            return;
        }
        PlaySE(SE_CONFIRM);
        SceneManager.m_nNextScene = SCENE_WORLDMAP;
        m_nState = STATE_FADEOUT;
        return;
    }
    if (input.m_wButtons & MENU_CANCEL) {
        PlaySE(SE_CANCEL);
        // Cancel drops the slot level; sub-state 0 makes the next entry rescan.
        m_Cursor.Pop(1);
        m_nState = STATE_MENU;
        m_nSubState = 0;
        return;
    }
    // The slot list is drawn over the bare title picture, without the menu window.
    DDBlt(&Display.BackBuffer, 0, 0, 640, 480, &SurfaceTables.Surface[SURFACE_TITLE], 0, 0, 0);
    CyclePalette();
    DrawSaveSlots(SurfaceTables.Fonts[1], &Display.BackBuffer, SAVE_SLOTS_X, SAVE_SLOTS_Y, GameData.SaveSlotList,
                  m_nSlotOffset, m_nSlotRows);
    DDBlt(&Display.BackBuffer, m_Cursor.m_lpCurrent->nX, m_Cursor.m_lpCurrent->nY, 16, 16,
          &SurfaceTables.Surface[SURFACE_ACCESSORY], 64, 0, 1);
}
