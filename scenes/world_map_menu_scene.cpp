/*
 * Runs the world-map menu as a state machine. The constructor's table gives one handler per state,
 * in enum order, and Menu turns the chosen item's kind into a state by adding STATE_SAVE_SLOT, so
 * the item enum and the state enum must keep the same order. Choosing an item pushes a cursor
 * level for its list or question, and BackToMenu pops it. A question opened over the slot list
 * pushes again and reads the chosen slot from the parent level. SaveToSlot, SaveToCurrent and
 * QuitToTitle enter at m_nSubState 0 to set up their level before they take input.
 */
#include "scenes/world_map_menu_scene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/checked.h"
#include "base/close_request.h"
#include "system/input.h"
#include "shell/palette_animation.h"
#include "shell/scene_manager.h"
#include "base/sjis.h"
#include "system/sound.h"
#include "files/game_data.h"
#include "files/game_progress.h"
#include "files/save_slots.h"
#include "files/system_data.h"
#include "gfx/blit.h"
#include "gfx/display.h"
#include "gfx/fill.h"
#include "gfx/frame.h"
#include "gfx/surface.h"
#include "gfx/surface_tables.h"
#include "scenes/menu_cursor.h"
#include "scenes/menu_scene.h"
#include "scenes/save_slot_drawing.h"

namespace {

// The surfaces Init loads and the destructor releases.
const SurfaceSlot kMenuSurfaces[] = {SURFACE_WINDOW, SURFACE_SYMBOL, SURFACE_ACCESSORY};

constexpr int kMenuX = 264, kMenuY = 192, kTextX = 280;
constexpr int kCentre = 320, kTotalY = 260;
constexpr int kSlotQuestionY = 400, kCurrentQuestionY = 224, kNoticeY = 232, kQuitQuestionY = 224;
constexpr int kFrameColour = 240;
// Cells of the accessory sheet, by x: the hand cursor, and the marker left on the chosen slot
// while its question is open.
constexpr int kListCursor = 64, kSlotCursor = 80;

// A question of the system texts first.. at y: the menu cursor moved over its rows.
int MoveQuestion(cMenuCursor& menu, const cInput& input, int firstText, int count, int cursor, int y)
{
    // The left edge comes from GetMenuLeft for these texts around kCentre. Returning it lets the
    // caller draw the texts at the same x the cursor rows use.
    const int x = GameData.SystemData.GetMenuLeft(kCentre, firstText, count, cursor);
    // One column of count rows, MENU_ROW apart. The cursor's row is the answer chosen, 0 for the
    // first text.
    menu.MoveGrid(input.m_wDirection, x, y, 0, MENU_ROW, 1, count);
    DS_PlayCursorSE(input, 2, SE_CURSOR);
    return x;
}

}  // namespace

cWorldMapMenuScene::cWorldMapMenuScene()
    : cMenuScene({&cWorldMapMenuScene::FadeIn, &cWorldMapMenuScene::Menu, &cWorldMapMenuScene::SaveToSlot,
                  &cWorldMapMenuScene::SaveToCurrent, &cWorldMapMenuScene::BackToMap, &cWorldMapMenuScene::QuitToTitle,
                  &cWorldMapMenuScene::FadeOut})
{}

// Frees the same slot list that Init loads.
cWorldMapMenuScene::~cWorldMapMenuScene() { ReleaseSurfaceSlots(kMenuSurfaces); }

void cWorldMapMenuScene::Init()
{
    RequestMenuBgm(1);
    // Without these pictures the screen cannot draw, so the main window is asked to close; Init
    // still carries on.
    if (!LoadSurfaceSlots(kMenuSurfaces)) PostCloseToMainWindow();
    m_nVisibleCount = 0;
    // Items beyond MENU_ITEMS or beyond the author's list are never offered, so m_VisibleItems
    // cannot overflow and every kind stored in it is a valid item.
    const int items = std::min<int>(MENU_ITEMS, static_cast<int>(GameData.SystemData.m_WorldMapMenu.size()));
    for (int kind = 0; kind < items; ++kind)
        if (GameData.SystemData.m_WorldMapMenu[kind].m_bVisible) m_VisibleItems[m_nVisibleCount++] = kind;
    // With every item hidden the menu would have no rows, so saving into a slot is offered alone.
    if (m_nVisibleCount == 0) {
        m_VisibleItems[0] = ITEM_SAVE_SLOT;
        m_nVisibleCount = 1;
    }
    m_Cursor.Reset();
    m_nSubState = 0;
}

void cWorldMapMenuScene::DrawScreen()
{
    DDFillPal(&Display.BackBuffer, MENU_EMPTY_COLOUR);
    // The frame is as wide as the longest visible text plus one cell, and one MENU_ROW tall per
    // item: texts of 6 and 8 characters give 16 * 9 = 144 pixels.
    int widest = 0;
    for (int row = 0; row < m_nVisibleCount; ++row)
        widest = std::max(widest,
                          CountDisplayChars(GameData.SystemData.m_WorldMapMenu[m_VisibleItems[row]].m_strText.c_str()));
    DDBltFrame(&Display.BackBuffer, kMenuX, kMenuY, 16 * (widest + 1), MENU_ROW * m_nVisibleCount,
               &SurfaceTables.Surface[SURFACE_WINDOW], 1, kFrameColour);
    for (int row = 0; row < m_nVisibleCount; ++row)
        SurfaceTables.Fonts[1].DrawText(&Display.BackBuffer, kTextX, kMenuY + MENU_ROW * row,
                                        GameData.SystemData.m_WorldMapMenu[m_VisibleItems[row]].m_strText.c_str(), 0);
    // The best total shows only when the author turns it on and a positive total exists. Its
    // window fits label and number: a 4-character label and total 1234 give 16 * 8 = 128 pixels,
    // drawn from x 320 - 64 = 256.
    if (GameData.SystemData.m_bMenuShowTotal && GameData.GameProgress.m_nBestTotal > 0) {
        const std::string& label = CheckedAt(GameData.SystemData.m_TextList, 4);
        const int width = 16 * (CountDisplayChars(label.c_str()) +
                                std::snprintf(nullptr, 0, "%d", GameData.GameProgress.m_nBestTotal));
        SurfaceTables.Fonts[1].DrawTextWindowF(&Display.BackBuffer, kCentre - width / 2, kTotalY, width, 16, "%s%d",
                                               label.c_str(), GameData.GameProgress.m_nBestTotal);
    }
    CyclePalette();
}

void cWorldMapMenuScene::DrawCursor(int cellX)
{
    // Draws cell cellX of the accessory sheet at the current cursor level's position, so after a
    // Push the hand follows the list or question, not the menu.
    DDBlt(&Display.BackBuffer, m_Cursor.m_lpCurrent->nX, m_Cursor.m_lpCurrent->nY, 16, 16,
          &SurfaceTables.Surface[SURFACE_ACCESSORY], cellX, 0, 1);
}

void cWorldMapMenuScene::DrawSlotList()
{
    DDFillPal(&Display.BackBuffer, MENU_EMPTY_COLOUR);
    DrawSaveSlots(SurfaceTables.Fonts[1], &Display.BackBuffer, SAVE_SLOTS_X, SAVE_SLOTS_Y, GameData.SaveSlotList,
                  m_nSlotOffset, m_nSlotRows);
}

void cWorldMapMenuScene::FadeIn()
{
    // Direction 0 only places the cursor on its row, so it is drawn in place during the fade.
    m_Cursor.MoveGrid(0, kMenuX, kMenuY, 0, MENU_ROW, 1, m_nVisibleCount);
    DrawScreen();
    DrawCursor(kListCursor);
    // Input starts only once MenuFadeIn reports the end of the fade.
    if (MenuFadeIn()) m_nState = STATE_MENU;
}

void cWorldMapMenuScene::FadeOut()
{
    if (!MenuFadeOut()) return;
    FinishMenuFadeOut(SCENE_WORLDMAP_MENU, m_Cursor);
    m_nState = -1;  // the next visit starts afresh
}

void cWorldMapMenuScene::BackToMenu()
{
    // Pops the one level the item pushed, so the menu level below still holds the row that was
    // chosen.
    m_Cursor.Pop(1);
    m_nSubState = 0;
    m_nState = STATE_MENU;
}

void cWorldMapMenuScene::Menu()
{
    const cInput& input = CheckedAt(Inputs.Players, 0);
    m_Cursor.MoveGrid(input.m_wDirection, kMenuX, kMenuY, 0, MENU_ROW, 1, m_nVisibleCount);
    DS_PlayCursorSE(input, 2, SE_CURSOR);
    if (input.m_wButtons & MENU_CONFIRM) {
        PlaySE(SE_CONFIRM);
        // Item kinds 0..3 become states 2..5: ITEM_SAVE_CURRENT (1) + STATE_SAVE_SLOT (2) gives
        // STATE_SAVE_CURRENT (3). Push gives the item its own cursor level, which BackToMenu pops.
        m_nState = m_VisibleItems[m_Cursor.m_lpCurrent->nRow] + STATE_SAVE_SLOT;
        m_nSubState = 0;
        m_Cursor.Push(0);
        return;
    }
    if (input.m_wButtons & MENU_CANCEL) {
        PlaySE(SE_CANCEL);
        // Cancel pushes no level, so BackToMap has nothing to pop.
        m_nState = STATE_BACK_TO_MAP;
        m_nSubState = 0;
        return;
    }
    DrawScreen();
    DrawCursor(kListCursor);
}

void cWorldMapMenuScene::SaveToSlot()
{
    const cInput& input = CheckedAt(Inputs.Players, 0);
    if (m_nSubState == 0) {
        *m_Cursor.m_lpCurrent = MENUCURSOR{};
        m_Cursor.m_lpCurrent->nRow = GameData.GameProgress.m_nSlot;
        // The slot list is read afresh each time the item opens, so it shows saves made since the
        // last visit.
        ScanSaveSlots(GameData.SaveSlotList);
        // At most SAVE_SLOT_MAX_ROWS rows show; MoveList scrolls m_nSlotOffset over the rest.
        m_nSlotRows = std::min(static_cast<int>(GameData.SaveSlotList.size()), SAVE_SLOT_MAX_ROWS);
        m_nSlotOffset = GameData.GameProgress.m_nSlot;
        m_nSubState = 1;
    }
    const int slots = static_cast<int>(GameData.SaveSlotList.size());
    if (m_nSubState == 1) {
        m_Cursor.MoveList(input.m_wDirection, 1, m_nSlotOffset, SAVE_SLOTS_Y, SAVE_SLOT_ROW, SAVE_SLOTS_X, m_nSlotRows,
                          slots, 1);
        DS_PlayCursorSE(input, 3, SE_CURSOR);
        if (input.m_wButtons & MENU_CONFIRM) {
            PlaySE(SE_CONFIRM);
            // The question gets a level of its own above the slot list and starts on its second
            // answer. The list level below keeps the chosen slot.
            m_Cursor.Push(0);
            m_Cursor.m_lpCurrent->nRow = 1;
            m_nSubState = 2;
            return;
        }
        if (input.m_wButtons & MENU_CANCEL) {
            PlaySE(SE_CANCEL);
            BackToMenu();
            return;
        }
        DrawSlotList();
        DrawCursor(kListCursor);
        return;
    }
    // Texts 12 and 13, with the cursor starting on the second.
    const int x = MoveQuestion(m_Cursor, input, 12, 2, 1, kSlotQuestionY);
    const bool confirm = (input.m_wButtons & MENU_CONFIRM) != 0;
    if (confirm || (input.m_wButtons & MENU_CANCEL)) {
        // Only the first answer saves. It writes into the slot under the parent level and keeps
        // the current automatic-saving switch. A refused save plays its own sound.
        if (confirm && m_Cursor.m_lpCurrent->nRow == 0) {
            cGameProgress& progress = GameData.GameProgress;
            const bool saved = progress.SaveSlot(m_Cursor.m_lpParent->nRow, progress.m_bAutoSave,
                                                 RecordContext.nDataVersion, GameData.SaveSlotList);
            PlaySE(saved ? SE_SAVED : SE_REFUSED);
        } else {
            PlaySE(confirm ? SE_CONFIRM : SE_CANCEL);
        }
        // Any answer closes the question and returns to the slot list rather than to the menu.
        m_Cursor.Pop(1);
        m_nSubState = 1;
        return;
    }
    DrawSlotList();
    DrawMenuTexts(x, kSlotQuestionY, 12, 2, 1);
    // The chosen slot stays marked with cell kSlotCursor while the hand moves over the answers.
    const MENUCURSOR& slot = *m_Cursor.m_lpParent;
    DDBlt(&Display.BackBuffer, slot.nX, slot.nY, 16, 16, &SurfaceTables.Surface[SURFACE_ACCESSORY], kSlotCursor, 0, 1);
    DrawCursor(kListCursor);
}

void cWorldMapMenuScene::SaveToCurrent()
{
    const cInput& input = CheckedAt(Inputs.Players, 0);
    if (m_nSubState == 0) {
        *m_Cursor.m_lpCurrent = MENUCURSOR{};
        // The answer starts on the first text when automatic saving is on.
        m_Cursor.m_lpCurrent->nRow = GameData.GameProgress.m_bAutoSave ? 0 : 1;
        // With no slot in use (m_nSlot -1) there is nothing to save into, so a one-line notice
        // (text 16) replaces the question. This setup frame draws nothing.
        m_nSubState = GameData.GameProgress.m_nSlot == -1 ? 2 : 1;
        return;
    }
    if (m_nSubState == 2) {
        const int x = MoveQuestion(m_Cursor, input, 16, 1, 0, kNoticeY);
        // Either button dismisses the notice.
        if (input.m_wButtons & (MENU_CONFIRM | MENU_CANCEL)) {
            PlaySE(input.m_wButtons & MENU_CONFIRM ? SE_CONFIRM : SE_CANCEL);
            BackToMenu();
            return;
        }
        DDFillPal(&Display.BackBuffer, MENU_EMPTY_COLOUR);
        DrawMenuTexts(x, kNoticeY, 16, 1, 0);
        return;
    }
    const int x = MoveQuestion(m_Cursor, input, 14, 2, 1, kCurrentQuestionY);
    if (input.m_wButtons & MENU_CONFIRM) {
        PlaySE(SE_CONFIRM);
        // The first answer saves into the slot in use, passing 1 as the switch. The second answer
        // turns automatic saving off and saves nothing. Both return to the menu.
        if (m_Cursor.m_lpCurrent->nRow == 0) {
            // The slot keeps the switch it was saved with.
            cGameProgress& progress = GameData.GameProgress;
            if (!progress.SaveSlot(progress.m_nSlot, 1, RecordContext.nDataVersion, GameData.SaveSlotList))
                PlaySE(SE_REFUSED);
        } else {
            GameData.GameProgress.m_bAutoSave = 0;
        }
        BackToMenu();
        return;
    }
    if (input.m_wButtons & MENU_CANCEL) {
        PlaySE(SE_CANCEL);
        BackToMenu();
        return;
    }
    DDFillPal(&Display.BackBuffer, MENU_EMPTY_COLOUR);
    DrawMenuTexts(x, kCurrentQuestionY, 14, 2, 1);
    DrawCursor(kListCursor);
}

void cWorldMapMenuScene::BackToMap()
{
    // Takes effect in a single frame: it fades out toward the world map without popping, because
    // Menu's cancel pushed no level.
    m_nSubState = 0;
    m_nState = STATE_FADEOUT;
    SceneManager.m_nNextScene = SCENE_WORLDMAP;
}

void cWorldMapMenuScene::QuitToTitle()
{
    const cInput& input = CheckedAt(Inputs.Players, 0);
    if (m_nSubState == 0) {
        *m_Cursor.m_lpCurrent = MENUCURSOR{};
        // The question starts on its second answer; only the first answer leaves.
        m_Cursor.m_lpCurrent->nRow = 1;
        m_nSubState = 1;
    }
    const int x = MoveQuestion(m_Cursor, input, 17, 2, 1, kQuitQuestionY);
    if (input.m_wButtons & MENU_CONFIRM) {
        PlaySE(SE_CONFIRM);
        // The first answer fades out to the title. Any other answer, or cancel, returns to the
        // menu.
        if (m_Cursor.m_lpCurrent->nRow == 0) {
            m_nState = STATE_FADEOUT;
            SceneManager.m_nNextScene = SCENE_TITLE;
            return;
        }
        BackToMenu();
        return;
    }
    if (input.m_wButtons & MENU_CANCEL) {
        PlaySE(SE_CANCEL);
        BackToMenu();
        return;
    }
    DDFillPal(&Display.BackBuffer, MENU_EMPTY_COLOUR);
    DrawMenuTexts(x, kQuitQuestionY, 17, 2, 1);
    DrawCursor(kListCursor);
}
